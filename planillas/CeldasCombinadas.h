// Merged cells of a workbook: a spreadsheet program shows the value of a merge's first cell
// across the whole merge, and so does the load (a business unit or an account merged down a
// block of rows is that value in every row), instead of reading the other cells as empty. A merge
// that no spreadsheet program writes (a reference that is no range, a range drawn backwards or
// past the sheet's last row or column, two merges over the same cell) refuses the file: which
// value each cell has could only be guessed.
#pragma once

#include "Hoja.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

struct CeldaCombinada {
    int filaDesde = 0, filaHasta = 0;       // row numbers as the spreadsheet program shows them
    int columnaDesde = 0, columnaHasta = 0; // 0-based columns
    // "B2:C5"
    QString Referencia() const;
};

namespace CeldasCombinadas {

// The last column of a sheet (XFD, 0-based) as spreadsheet programs draw it.
constexpr int UltimaColumnaDeHoja = 16'383;

// Each merge's first cell's value in every empty cell of the merge, in the rows read (columns
// past LimitesLectura::Columnas hold nothing the load reads and are left alone); when the merge
// covers more than one row read, each of its cells names it (Celda::combinada), so that the
// load can refuse a figure shown once for several rows. Empty when done;
// otherwise the refusal of the file: two merges over the same cell, or merges that would fill
// more cells than a sheet may hold (LimitesLectura::Celdas).
QString Aplicar(QList<FilaHoja>& filas, const QList<CeldaCombinada>& combinadas);

// A merge from a reference such as "B2:C5"; no value, and why in *error, when the reference is
// no range of the sheet.
std::optional<CeldaCombinada> DeReferencia(QStringView referencia, QString* error = nullptr);

} // namespace CeldasCombinadas
