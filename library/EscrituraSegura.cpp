#include "EscrituraSegura.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace EscrituraSegura {

namespace {

bool Falla(QString* error, const QString& ruta, const QString& motivo) {
    if (error) *error = QStringLiteral("No se pudo escribir %1: %2").arg(ruta, motivo);
    return false;
}

// The permissions a new file gets from the user's file-creation mask.
QFileDevice::Permissions PermisosNuevos() {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    const mode_t modo = 0666 & ~mascara;
    QFileDevice::Permissions p;
    if (modo & S_IRUSR) p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (modo & S_IWUSR) p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (modo & S_IRGRP) p |= QFileDevice::ReadGroup;
    if (modo & S_IWGRP) p |= QFileDevice::WriteGroup;
    if (modo & S_IROTH) p |= QFileDevice::ReadOther;
    if (modo & S_IWOTH) p |= QFileDevice::WriteOther;
    return p;
}

} // namespace

bool Escribir(const QString& ruta, const QByteArray& datos, QString* error) {
    const QFileInfo destino(ruta);
    if (destino.isDir() && !destino.isSymLink()) return Falla(error, ruta, QStringLiteral("es una carpeta"));
    QTemporaryFile nuevo(destino.absolutePath() + QStringLiteral("/.") + destino.fileName() +
                         QStringLiteral(".XXXXXX"));
    if (!nuevo.open()) return Falla(error, ruta, nuevo.errorString());
    if (nuevo.write(datos) != datos.size() || !nuevo.flush() || ::fsync(nuevo.handle()) != 0)
        return Falla(error, ruta,
                     nuevo.errorString().isEmpty() ? QString::fromLocal8Bit(std::strerror(errno))
                                                   : nuevo.errorString());
    nuevo.setPermissions(PermisosNuevos());
    // rename() replaces whatever stands at the name, a link included, without following it
    if (std::rename(QFile::encodeName(nuevo.fileName()).constData(),
                    QFile::encodeName(destino.absoluteFilePath()).constData()) != 0)
        return Falla(error, ruta, QString::fromLocal8Bit(std::strerror(errno)));
    nuevo.setAutoRemove(false);
    return true;
}

} // namespace EscrituraSegura
