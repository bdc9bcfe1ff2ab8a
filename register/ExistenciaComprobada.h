// The register's existence checks (an identification, a code, a business unit, a fiscal year):
// a look-up the database could not answer refuses the field with the database's own message, so
// that a failed check never reads as "not found" and lets a duplicate through.
#pragma once

#include <QString>

class DB_Dll;

// Whether the value is in the table's column (ExisteEnTabla's look-up, tipo as there). When the
// look-up fails, the field being validated is refused (throws RechazoCampo).
bool ExisteComprobado(DB_Dll& db, const QString& tabla, const QString& valor, const QString& campo, int tipo);

// The refusal's text for a look-up that failed with the database's message.
QString MensajeComprobacionFallida(const QString& mensajeBase);
