// The command-line form of the subdiary work table, for the suite's report programs, users and
// tests. The suite's own keys connect as at every start ("@Server", "@DbName", "@Usuario",
// "@Password"...; none at all opens the embedded demo database); four more keys ask for the run:
//
//   @Subdiario=VE;             the subdiary code (TIPO_REG); required
//   @FechaDesde=01/01/2026;    first date, dd/mm/yyyy; omitted or blank: from 01/01/1990
//   @FechaHasta=31/12/2026;    last date, dd/mm/yyyy; required
//   @ArchivoLegal=SI;          SI (or S, 1, TRUE, VERDADERO) gives the legal file's banner title;
//                              NO (or 0, FALSE, FALSO) the report's; any other value is refused
//
// Keys are read from the line's structure (a value never holds another key); a piece that is no
// "@Clave=valor;", a key given twice or a key not known here is refused with status 3.
// The rows are written for the connected user, with the progress banner and its stop question.
// Exit status: 0 done, 1 stopped by the user (the rows of the entries before the stop kept),
// 2 failed (not connected, or an error rolled the run back), 3 the command line is incomplete or wrong.
#pragma once

#include "EstadoSalida.h"

#include <QString>
#include <QStringList>

class DB_Dll;

class SubdiariosLinea {
  public:
    using enum EstadoSalida::Estado;

    // Whether the program's arguments ask for the subdiary run (a piece "@Subdiario=").
    static bool EsLineaSubdiario(const QStringList& argumentos);
    // Every key of the mode, @Subdiario first.
    static const QStringList& Claves();
    // Connects the session through start-up and runs the subdiary for the connected user.
    // Needs the application object (the banner is a window). Messages go to the standard error.
    static int Ejecutar(const QStringList& argumentos, DB_Dll& db);
    // How to write the command line (printed when it is incomplete).
    static QString Uso();
};
