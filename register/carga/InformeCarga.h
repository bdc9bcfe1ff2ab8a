// The report of an initial load: what was assumed to read the file, every problem of every row
// (row number, column, message in the editor's words), the warnings, and the totals. Printed
// as text, and written as a CSV file beside the input ("<nombre>-informe.csv", UTF-8, ";"
// separated, which a spreadsheet program in Spanish opens as it is).
#pragma once

#include "CargaLote.h"

#include <QString>

class InformeCarga {
  public:
    // The report as text. prueba: the dry run (nothing was written).
    static QString Texto(const CargaLote& carga, bool prueba, CargaLote::Resultado resultado, bool todoONada);
    // The closing sentence: what was stored, refused, stopped.
    static QString Resumen(const CargaLote& carga, bool prueba, CargaLote::Resultado resultado, bool todoONada);
    // The CSV report's path for an input file (a base name too long to take the ending is cut at
    // a whole character so that the name fits the folder's limit).
    static QString RutaInforme(const QString& rutaEntrada);
    // Why the report (at ruta) cannot be written, said before a load stores anything: a run whose
    // report fails would end as a failure with its rows stored. Empty when it can be written.
    static QString NoSePuedeEscribir(const QString& ruta);
    // Writes the CSV report as a new file that takes the name in one rename (a link there is
    // replaced, not followed); texts a spreadsheet program would run as formulas are written as
    // plain text. False (and *error) when the file cannot be written.
    static bool EscribirCsv(const CargaLote& carga, const QString& ruta, QString* error = nullptr);
};
