/*
 * Builds the refusal text, trimming the database's message before inserting it.
 */
#include "ExistenciaComprobada.h"

QString MensajeComprobacionFallida(const QString& mensajeBase) {
    return QStringLiteral("No se pudo comprobar el dato en la base de datos: %1").arg(mensajeBase.trimmed());
}
