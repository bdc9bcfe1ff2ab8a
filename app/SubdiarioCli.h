// The subdiary run from the command line (see accounting/ventanas/SubdiariosLinea.h for the keys and the
// exit status): the program's entry hands its arguments here when they ask for it.
#pragma once

#include <QStringList>

// Whether the arguments ask for the subdiary run ("@Subdiario=" anywhere in them).
bool EsLineaSubdiario(const QStringList& args);
// Connects the process-wide session with the same command line and runs the subdiary with its
// banner; returns the exit status (0 done, 1 stopped by the user, 2 failed, 3 incomplete line).
int EjecutarSubdiarioDesdeLinea(const QStringList& args);
