// Connecting the process-wide session for a command-line mode (the reconciliation, the export,
// the load...): the line, without the mode's own keys, goes through start-up as the suite's menu
// program writes it; start-up's end of the program when no connection can be made becomes an
// answer instead.
#pragma once

#include <QString>
#include <QStringList>

class DB_Dll;

namespace SesionDeLinea {

// False when the session could not be connected (the caller exits with its failure status).
bool Conectar(const QString& linea, const QStringList& clavesPropias, DB_Dll& db);

} // namespace SesionDeLinea
