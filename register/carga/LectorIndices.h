// Reads a monthly price index from a text file (CSV): one line per month, the month and the
// index, with or without a title line. The month is written mm/aaaa, aaaa-mm or as a date
// dd/mm/aaaa; the index as a number with decimal comma or point, told from the file's figures
// as the initial load tells them (ConversionCarga), the user's separator when none shows it.
// The columns are separated by ";", a tab or "," (LectorHoja::LeerCsv).
//
// The file comes from outside: it is refused whole, with one sentence naming its line, when it
// passes a limit below (bytes, lines, characters of a line), when a line is neither a month with
// its index nor the title, when an index is not a number, not above zero or has more than eight
// decimals, and when a month is given twice.
#pragma once

#include "SerieIndices.h"

#include <QString>

namespace LectorIndices {

inline constexpr qint64 Bytes = 256 * 1024;
// two hundred years of months
inline constexpr int Lineas = 2400;
inline constexpr int LargoLinea = 200;

// The series; false, with *error, when the file cannot be taken.
bool Leer(const QString& ruta, SerieIndices& serie, QString* error);
bool Leer(const QByteArray& contenido, SerieIndices& serie, QString* error);

} // namespace LectorIndices
