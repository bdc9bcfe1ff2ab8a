// Text files of the suite's workstations: written by this program in UTF-8, by the suite's
// Windows programs in the Windows-1252 code page. Reading takes either.
#pragma once

#include <QByteArray>
#include <QString>

namespace Codificacion {
// Every byte one character of the Windows-1252 code page (the five codes it leaves unassigned
// stay the control characters of the same number).
QString DesdeWindows1252(const QByteArray& bytes);
// Every character one byte of the Windows-1252 code page; characters it cannot hold become "?".
QByteArray HaciaWindows1252(const QString& texto);
// UTF-8 when the bytes are valid UTF-8, else Windows-1252. A leading byte-order mark is dropped.
QString DesdeUtf8OWindows1252(const QByteArray& bytes);
} // namespace Codificacion
