// The schedule of fixed assets from the command line, in the suite's key form with the
// connection keys (none at all opens the embedded database):
//
//   @Cuadro=SI;                 the schedule of the fiscal year before the active one: printed,
//                               and written as cuadro-bienes-<aaaa>.xlsx and .pdf in the user's
//                               documents folder. Instead of SI a folder, or a workbook
//                               (…/nombre.xlsx) beside which the PDF is written as nombre.pdf
//   @Ejercicio=2025;            the fiscal year (a PERIODO of MV_EJERCICIOS)
//   @Indices=/ruta/indices.csv; a monthly price index: the schedule restated in the currency of
//                               the year's closing month as well (LectorIndices.h)
//
// SI may also be written S, 1, TRUE or VERDADERO; "@Cuadro=NO;" asks for nothing. Exit status:
// 0 written, 2 failed (not connected, a year that does not exist, a file not written, an index
// series unreadable or without a month the figures need), 3 the line is wrong (a key not known
// here, a year that is not a number, @Ejercicio or @Indices without @Cuadro, a value of
// @Cuadro that is neither a yes/no word, a folder nor an .xlsx file): nothing is written.
#pragma once

#include <QStringList>

class DB_Dll;

class CuadroLinea {
  public:
    static int Ejecutar(const QStringList& argumentos, DB_Dll& db);
    static QString Uso();
};
