// The register's existence checks (a code, an identification): a look-up the database could not
// answer refuses the field with the database's own message, so that a failed check never reads as
// "not found" and lets a duplicate through.
#pragma once

#include <QString>

// The refusal's text for a look-up that failed with the database's message.
QString MensajeComprobacionFallida(const QString& mensajeBase);
