/*
 * Runs the look-up with a slot for its failure and turns a filled slot into a refusal, so the
 * existence answer is returned only when the slot stayed empty.
 */
#include "ExistenciaComprobada.h"

#include "DB_Dll.h"
#include "ValidacionTexto.h"

bool ExisteComprobado(DB_Dll& db, const QString& tabla, const QString& valor, const QString& campo,
                      int tipo) {
    QString fallo;
    const bool existe = db.ExisteEnTabla(tabla, valor, campo, nullptr, tipo, QString(), true, &fallo);
    if (!fallo.isEmpty()) ValidacionTexto::Rechazar(MensajeComprobacionFallida(fallo));
    return existe;
}

QString MensajeComprobacionFallida(const QString& mensajeBase) {
    return QStringLiteral("No se pudo comprobar el dato en la base de datos: %1").arg(mensajeBase.trimmed());
}
