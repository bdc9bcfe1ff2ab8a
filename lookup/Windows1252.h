// Single-byte text in the Windows-1252 code page, as the suite's query-definition files hold it.
#pragma once

#include <QByteArray>
#include <QString>

namespace Windows1252 {
// Every byte becomes one character; the five codes the code page leaves unassigned stay as the
// control characters of the same number.
QString Decodificar(const QByteArray& bytes);
// Every character becomes one byte; characters the code page cannot hold become "?".
QByteArray Codificar(const QString& texto);
} // namespace Windows1252
