// The initial load from the command line, in the suite's key form so that it goes with the
// connection keys ("@Server", "@DbName", "@Usuario", "@Password"...; none at all opens the
// embedded database):
//
//   @Importar=/ruta/bienes.xlsx;   the spreadsheet (.xlsx, .ods or .csv); required. Without a
//                                  path ("@Importar=;") the load window opens instead
//   @Prueba=SI;                    dry run: every row checked, nothing written
//   @Todo=SI;                      all or nothing: one refused row and nothing is written
//   @Hoja=nombre;                  the sheet of a workbook to read; without it, the first
//                                  visible worksheet
//
// SI may also be written S, 1, TRUE or VERDADERO, and NO as 0, FALSE or FALSO; any other value,
// a key the load does not know, a key given twice or a piece that is no "@Clave=valor;" (a path
// cut by a ";") is refused with status 3. Keys are read from the line's structure: a path that
// holds "@Prueba=NO" is only a path. The report is printed and written beside the input as
// "<nombre>-informe.csv" (checked to be writable before anything is stored). Progress shows in
// the banner with its stop question.
// Exit status: 0 done, 1 stopped by the user (the rows stored before the stop are kept, and
// counted), 2 failed (not connected, the file unreadable or without its required columns, the
// report not writable: then nothing is stored), 3 the command line is incomplete or wrong, 4 some
// rows were refused (and not stored).
#pragma once

#include "EstadoSalida.h"

#include <QString>
#include <QStringList>

class DB_Dll;

class CargaLinea {
  public:
    using enum EstadoSalida::Estado;

    // The key that asks for the load: "@Importar".
    static QString Clave();
    // Every key of the mode, @Importar first.
    static const QStringList& Claves();
    // Whether they ask for the load window ("@Importar=" without a path).
    static bool PideVentana(const QStringList& argumentos);
    // Connects the session through start-up and runs the load; a line without a path runs
    // abrirVentana on the connected session instead (the program opens the load window there)
    // and ends with its status. Needs the application object. The report goes to the standard
    // output, failures to the standard error.
    static int Ejecutar(const QStringList& argumentos, DB_Dll& db, int (*abrirVentana)(DB_Dll& db));
    // Runs the load on a connected session: the file, dry run or not, all or nothing.
    static int Cargar(DB_Dll& db, const QString& ruta, bool prueba, bool todoONada, const QString& hoja = {});
    static QString Uso();
};
