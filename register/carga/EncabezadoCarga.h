// The header row of an initial-load sheet: the first row that holds anything, unless a title
// line stands above the headers ("Bienes de uso al 31/12/2025"); then, among the first rows, the
// one that holds the most recognised titles. The rows above it are not read.
#pragma once

#include "ColumnasCarga.h"
#include "Hoja.h"

namespace EncabezadoCarga {

// How far down the header is looked for.
constexpr int FilasBuscadas = 10;

// Finds the header in the sheet and the columns in it (columnas.Ubicar). When a later row is the
// header, the sheet is changed so that it holds that row as header and the rows after it as
// data, and the sentence for the report is given back; otherwise the sentence is empty.
QString Ubicar(Hoja& hoja, ColumnasCarga& columnas);

} // namespace EncabezadoCarga
