// The reconciliation of the register with the books as a table: printed as text (one line per
// account, amounts right-aligned, in the user's format) and written as a CSV file through the
// load report's writer (UTF-8, ";" separated, no cell a formula; amounts with a decimal comma
// and no group separator whatever the locale: 34000000,00), named "conciliacion-<yyyy-mm-dd>.csv".
#pragma once

#include "ConciliacionBienes.h"

#include <QString>
#include <QStringList>

class InformeConciliacion {
  public:
    // The column titles, in the table's order.
    static const QStringList& Titulos();
    // Each row's cells as texts, in the order of Titulos().
    static QStringList Celdas(const FilaConciliacion& fila);
    // The same, with the CSV file's amounts.
    static QStringList CeldasCsv(const FilaConciliacion& fila);
    // The summary line and the table, as text.
    static QString Texto(const ConciliacionBienes& conciliacion);
    // The file name for the date: conciliacion-2025-12-31.csv.
    static QString NombreArchivo(const QDate& fecha);
    // Where the table is written: in the folder given, or beside the file given; without either,
    // in the user's documents folder.
    static QString Ruta(const QDate& fecha, const QString& junto = {});
    // Writes the table (titled with its summary line); with agregar, after what the file holds
    // (the load's report). False, with *error, when the file cannot be written.
    static bool EscribirCsv(const ConciliacionBienes& conciliacion, const QString& ruta, QString* error,
                            bool agregar = false);
};
