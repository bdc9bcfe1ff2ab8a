// Error treatment of the database session: the Abort/Retry/Ignore dialog and the error log
// "ZKERR.LOG".
#include "DB_Dll.h"

#include "Dialogos.h"
#include "RegistroErrores.h"

#include <QDateTime>
#include <QFile>

namespace {

QString palabraRespuesta(int respuesta) {
    switch (respuesta) {
    case 4: return QStringLiteral("Reintentar");
    case 5: return QStringLiteral("Ignorar");
    case 3: return QStringLiteral("Abortar");
    case 2: return QStringLiteral("Cancelar");
    case 6: return QStringLiteral("Sí");
    case 7: return QStringLiteral("No");
    default: return {};
    }
}

} // namespace

QString LineaRegistroErrores(const QString& parteRutina, const QString& mensaje, int respuesta) {
    const QDateTime ahora = QDateTime::currentDateTime();
    return ahora.toString(QStringLiteral("MM-dd-yyyy")) + ' ' + ahora.toString(QStringLiteral("HH:mm:ss")) +
           QStringLiteral(" Rutina: ") + parteRutina.trimmed() + QStringLiteral(" Mensaje ") + mensaje.trimmed() +
           QStringLiteral(" Respondió : ") + palabraRespuesta(respuesta) + QStringLiteral("\r\n");
}

QString RutaLocal(const QString& ruta) {
    // The suite writes folders with "\"; here the separator is "/".
    return QString(ruta).replace('\\', '/');
}

qint16 DB_Dll::TratamientoErrores(const ErrorEjecucion& CodErr, const QVariant& Botones, const QVariant& Rutina) {
    QString ruta;
    if (gLogErr.isEmpty()) {
        ruta = CarpetaPrograma;
        if (!ruta.endsWith('\\') && !ruta.endsWith('/')) ruta += '\\';
        ruta += QStringLiteral("ZKERR.LOG");
    } else {
        ruta = gLogErr;
    }
    const QString mensaje = QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(CodErr.Number) +
                            QStringLiteral(") ") + CodErr.Description.trimmed();
    const QString parteRutina = Rutina.isValid() ? QStringLiteral(" - ") + Rutina.toString() : QString();
    const QString titulo = CodErr.Source + parteRutina + QStringLiteral(" Aviso al operador!!! - 5 ");
    const int botones = Botones.isValid() ? Botones.toInt() : Estilo::AnularReintentarIgnorar | Estilo::Critico;
    if (CodErr.Number == 0) return 0;
    const int respuesta = Dialogo().Mensaje(mensaje, botones, titulo);
    // A log that cannot be written leaves the answer as it is.
    QFile archivo(RutaLocal(ruta));
    if (archivo.open(QIODevice::Append | QIODevice::WriteOnly)) {
        archivo.write(LineaRegistroErrores(parteRutina, mensaje, respuesta).toUtf8());
    }
    return static_cast<qint16>(respuesta);
}
