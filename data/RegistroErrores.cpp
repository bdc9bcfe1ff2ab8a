/*
 * Builds and appends the lines of the per-user error log. LineaRegistroErrores formats one line
 * from the current local time, the trimmed routine part, the trimmed message and the answer word.
 * AgregarAlRegistroErrores turns the path into this platform's form with RutaLocal and appends the
 * text as UTF-8. When the append fails, it warns the user at most once per path and process, using
 * the avisados set.
 */
#include "RegistroErrores.h"

#include "CarpetasUsuario.h"
#include "Dialogos.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// Maps an answer code to the word written after "Respondió :". Any code other than the six listed
// gives an empty word, and the line still ends in CR LF.
QString palabraRespuesta(int respuesta) {
    switch (respuesta) {
    case 4:
        return QStringLiteral("Reintentar");
    case 5:
        return QStringLiteral("Ignorar");
    case 3:
        return QStringLiteral("Abortar");
    case 2:
        return QStringLiteral("Cancelar");
    case 6:
        return QStringLiteral("Sí");
    case 7:
        return QStringLiteral("No");
    default:
        return {};
    }
}

// The logs already said to be unwritable in this process.
QSet<QString>& avisados() {
    // Built on the first call and kept for the whole process. A path is added only when its
    // warning is actually shown, so a failure with avisar false does not stop a later warning.
    static QSet<QString> rutas;
    return rutas;
}

} // namespace

QString LineaRegistroErrores(const QString& parteRutina, const QString& mensaje, int respuesta) {
    const QDateTime ahora = QDateTime::currentDateTime();
    return ahora.toString(QStringLiteral("MM-dd-yyyy")) + ' ' + ahora.toString(QStringLiteral("HH:mm:ss")) +
           QStringLiteral(" Rutina: ") + parteRutina.trimmed() + QStringLiteral(" Mensaje ") +
           mensaje.trimmed() + QStringLiteral(" Respondió : ") + palabraRespuesta(respuesta) +
           QStringLiteral("\r\n");
}

QString RutaLocal(const QString& ruta) {
    // The suite writes folders with "\"; here the separator is "/".
    return QString(ruta).replace('\\', '/');
}

QString RutaRegistroErrores() {
    return CarpetasUsuario::Estado() + QStringLiteral("/ZKERR.LOG");
}

bool AgregarAlRegistroErrores(const QString& ruta, const QString& texto, bool avisar) {
    const QString local = RutaLocal(ruta);
    // Only the user's own log gets its folder created; any other path must already have its
    // folder.
    if (local == RutaRegistroErrores()) CarpetasUsuario::Crear(CarpetasUsuario::Estado());
    QFile archivo(local);
    const QByteArray bytes = texto.toUtf8();
    bool escrito = archivo.open(QIODevice::Append | QIODevice::WriteOnly);
    if (escrito && !bytes.isEmpty()) escrito = archivo.write(bytes) == bytes.size() && archivo.flush();
    if (escrito || !avisar || avisados().contains(local)) return escrito;
    avisados().insert(local);
    Dialogo().Mensaje(QStringLiteral("No se puede escribir el registro de errores ") + local +
                          QStringLiteral(" (") + archivo.errorString() +
                          QStringLiteral("). Los errores se siguen mostrando, pero no quedan registrados."),
                      Estilo::Exclamacion, QStringLiteral("Atención!!!"));
    return false;
}
