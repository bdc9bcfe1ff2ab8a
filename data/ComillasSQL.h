// A value from outside (a user name, a command-line value, a typed key) written between '...'
// in a statement: its single quotes doubled, so that it can only be compared, never change
// what the statement does.
#pragma once

#include <QString>

inline QString ComillasDobladas(const QString& valor) { return QString(valor).replace(u'\'', QStringLiteral("''")); }
