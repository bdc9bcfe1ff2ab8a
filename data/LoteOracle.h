// Splitting a batch of the suite's statements into the single statements Oracle runs one by one.
#pragma once

#include <QStringList>

// The batch normalised (SET NOCOUNT removed, GO separators, transaction words in Oracle form).
QString NormalizarLoteOracle(const QString& texto);
// The statements of a normalised batch, each trimmed, in order. Text before the first keyword is
// never part of a statement; a text without keywords gives none.
QStringList PartirLoteOracle(const QString& normalizado);
