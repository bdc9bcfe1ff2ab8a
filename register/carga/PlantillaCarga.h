// The template of the initial load ("plantilla-carga-inicial.xlsx" and ".csv"): where the
// installed program keeps it (beside the program in a build, /usr/share/bienesdeuso in the
// package), and a copy of it saved where the user chooses.
#pragma once

#include <QString>

namespace PlantillaCarga {

// The template's path for the extension ("xlsx" or "csv"); empty when it is nowhere.
QString Ruta(const QString& extension);

// Copies the template whose extension the destination has (.csv, else the workbook; a name
// without extension gets ".xlsx") to the destination, replacing a file there. Returns the path
// written; empty when it could not, with the reason in *error.
QString GuardarCopia(const QString& destino, QString* error);

} // namespace PlantillaCarga
