// Lines for the terminal of a command-line run: the texts printed there come from the user's
// files and command line, so their control characters (an escape sequence in a cell, a carriage
// return that would write over a line) are shown as "\x1B" instead of reaching the terminal.
#pragma once

#include <QString>

#include <cstdio>

namespace Terminal {

// The text with its control characters other than line feed and tab written as "\xNN".
QString Limpio(const QString& texto);
// Writes the text (cleaned, in the locale's encoding) and a line feed, and flushes the stream.
void Escribir(FILE* destino, const QString& texto);

} // namespace Terminal
