// After the load, from the command line, in the suite's key form with the connection keys (none
// at all opens the embedded database):
//
//   @Conciliar=SI;              the reconciliation of the register with the books by account:
//                               the table is printed and written as conciliacion-<yyyy-mm-dd>.csv
//                               in the user's documents folder. Instead of SI a folder, or a file
//                               beside which the table is written (@Conciliar=/ruta/bienes.xlsx;)
//   @FechaCierre=31/12/2025;    the closing date; by default the last day of the fiscal year
//                               before the active one
//   @Exportar=/ruta/bienes.xlsx; the register written to a workbook in the load's own columns
//                               (register/carga/ExportacionBienes.h, run by the program above)
//
// SI may also be written S, 1, TRUE or VERDADERO; "@Conciliar=NO;" (or 0, FALSE, FALSO) asks
// for nothing. A value of @Conciliar that is neither these words nor a path (it holds a "/", or
// names a folder or file that exists) is refused, as are a key not known here, a key given twice
// and a piece that is no "@Clave=valor;". Both keys may go together: the export is written first.
// Exit status: 0 every account ties (or the export was written), 2 failed (not connected, the
// register or the journal unreadable, the file not written, a date in no fiscal year), 3 the
// command line is incomplete or wrong, its date is not a date or the export's file is not an
// .xlsx workbook (nothing is written), 4 some account differs.
#pragma once

#include "EstadoSalida.h"

#include <QDate>
#include <QString>
#include <QStringList>

class DB_Dll;

class ConciliacionLinea {
  public:
    using enum EstadoSalida::Estado;

    // The export of the register to a workbook: its exit status, its summary printed or its
    // failure written to the standard error.
    using Exportacion = int (*)(DB_Dll& db, const QString& ruta);
    // Connects the session through start-up and runs what the line asks for, the export through
    // exportacion. Needs the application object. Tables go to the standard output, failures to the
    // standard error.
    static int Ejecutar(const QStringList& argumentos, DB_Dll& db, Exportacion exportacion);
    // Every key of the mode: @Conciliar, @Exportar, @FechaCierre.
    static const QStringList& Claves();
    // On a connected session: the reconciliation at the date (the default one when invalid),
    // printed and written beside junto (a folder or a file; the documents folder when empty).
    static int Conciliar(DB_Dll& db, const QDate& fecha, const QString& junto);
    // What a real load ends with: the reconciliation at the default date added to the load's CSV
    // report, and its summary line and table printed (imprimir). Returns the summary line.
    static QString AlTerminarCarga(DB_Dll& db, const QString& rutaInforme, bool imprimir = true);
    static QString Uso();
};
