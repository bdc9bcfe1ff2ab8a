// Writes Office Open XML workbooks (.xlsx): the register exported in the initial load's columns,
// the load's template, the test fixtures and the benchmark's file. The parts are the ones a
// spreadsheet program writes: texts in the shared-strings table, numbers as numbers (the shortest
// text that reads back as the same double) each under its column's number format ("0.00"), dates
// as serial day numbers (1900 system) under a dd/mm/yyyy style, a column format for cells typed later ("@"
// keeps an identification such as 12/05/2020 as text). Zip container through QuaZip and XML through
// QXmlStreamWriter, as the load's reader reads them (libxlsxwriter carries its own minizip, whose symbols
// clash with QuaZip's in one process).
//
// Each cell is a QVariant: a QString is text, a double or an integer a number, a QDate a date,
// an invalid QVariant an empty cell.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct HojaEscrita {
    QString nombre;
    QStringList titulos;
    QList<QVariantList> filas;
    QStringList formatos; // per column: "@" text, "dd/mm/yyyy", "0.00"; empty for none
    QList<double> anchos; // per column, in characters; empty for the default
};

// Writes the workbook beside the path and puts it in place only when whole, so that a file that
// cannot be written leaves what was there. False when the file cannot be written.
bool EscribirXlsx(const QString& ruta, const QList<HojaEscrita>& hojas);
