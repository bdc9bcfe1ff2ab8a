// CSV files as a spreadsheet program in Spanish opens them as they are: UTF-8 with its byte-order
// mark, ";" between fields, a field quoted when it holds a separator, a quote or a line break,
// lines ended by CR LF. A text the program would run as a formula ("=HYPERLINK(…)", "+1+1",
// "@SUM(…)", "-2+3") is written with the apostrophe before it that makes it plain text there; a
// plain number ("-1.234,56") stays a number.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace EscritorCsv {

// The byte-order mark that starts the file.
inline constexpr char Marca[] = "\xEF\xBB\xBF";

// One line of fields.
QByteArray Linea(const QStringList& campos);

// The text as a cell of the file shows it (with the apostrophe before a formula).
QString SinFormula(const QString& texto);

} // namespace EscritorCsv
