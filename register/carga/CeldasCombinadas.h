// Merged cells of a workbook: a spreadsheet program shows the value of a merge's first cell
// across the whole merge, and so does the load (a business unit or an account merged down a
// block of rows is that value in every row), instead of reading the other cells as empty.
#pragma once

#include "HojaCarga.h"

#include <QList>
#include <QStringView>

#include <optional>

struct CeldaCombinada {
    int filaDesde = 0, filaHasta = 0;       // row numbers as the spreadsheet program shows them
    int columnaDesde = 0, columnaHasta = 0; // 0-based columns
};

namespace CeldasCombinadas {

// How many columns one merge fills at most (a merge drawn across a whole row is no data).
constexpr int ColumnasMaximas = 1024;

// Each merge's first cell's value in every empty cell of the merge, in the rows read. False when
// the merges would fill more cells than a sheet may hold (LimitesLectura::Celdas): the file is
// refused, as one past any other limit.
bool Aplicar(QList<FilaCarga>& filas, const QList<CeldaCombinada>& combinadas);

// A merge from a reference such as "B2:C5"; no value when the reference is not one.
std::optional<CeldaCombinada> DeReferencia(QStringView referencia);

} // namespace CeldasCombinadas
