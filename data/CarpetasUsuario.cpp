#include "CarpetasUsuario.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString subcarpeta = QStringLiteral("bienesdeuso");

// The XDG variable when it holds an absolute path (a relative one is to be ignored), else the
// default under the home folder.
QString base(const char* variable, const QString& porDefecto) {
    const QString valor = qEnvironmentVariable(variable);
    if (!valor.isEmpty() && QDir::isAbsolutePath(valor)) return QDir::cleanPath(valor);
    return QDir::cleanPath(QDir::homePath() + u'/' + porDefecto);
}

} // namespace

namespace CarpetasUsuario {

QString Configuracion() {
    return base("XDG_CONFIG_HOME", QStringLiteral(".config")) + u'/' + subcarpeta;
}

QString Estado() {
    return base("XDG_STATE_HOME", QStringLiteral(".local/state")) + u'/' + subcarpeta;
}

bool Crear(const QString& carpeta) {
    if (QFileInfo(carpeta).isDir()) return true;
    if (!QDir().mkpath(carpeta)) return false;
    QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

} // namespace CarpetasUsuario
