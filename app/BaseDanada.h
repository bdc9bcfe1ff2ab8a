// A SQLite database file that is not a database (damaged, or another kind of file): found before
// start-up, so that the user reads one clear message instead of one error for every query that
// start-up runs.
#pragma once

#include <QStringList>

// The file the command line (or, without connection keys, the embedded default) names when it
// is a SQLite file that exists, is not empty and does not start as a SQLite database does; the
// empty text otherwise.
QString BaseSQLiteDanada(const QStringList& argumentos);
// The message for it.
QString MensajeBaseDanada(const QString& ruta);
