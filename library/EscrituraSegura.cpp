/*
 * Writes a whole file by creating a new hidden file in the destination folder, writing and syncing
 * every byte, giving it the permissions a new file would get, and renaming it over the final name.
 * Comprobar makes the same name check and the same creation, then removes the file, so it fails
 * where Escribir would first fail. System error numbers become Spanish reasons in Motivo, and
 * Falla wraps them into the message returned in *error.
 */
#include "EscrituraSegura.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace EscrituraSegura {

namespace {

// What the system said, in the user's words.
QString Motivo(int numero) {
    switch (numero) {
    case EACCES:
    case EPERM:
        return QStringLiteral("no tiene permiso para escribir en ella");
    case EROFS:
        return QStringLiteral("está en un disco de solo lectura");
    case ENOENT:
        return QStringLiteral("la carpeta no existe");
    case ENOTDIR:
        return QStringLiteral("una parte de la ruta no es una carpeta");
    case ENAMETOOLONG:
        return QStringLiteral("el nombre del archivo es demasiado largo");
    case ENOSPC:
        return QStringLiteral("no queda espacio en el disco");
    case EDQUOT:
        return QStringLiteral("se agotó la cuota de disco del usuario");
    case ELOOP:
        return QStringLiteral("la ruta tiene demasiados enlaces simbólicos");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("hay demasiados archivos abiertos");
    case EIO:
        return QStringLiteral("falló la lectura o escritura del disco");
    default:
        break;
    }
    return QStringLiteral("error %1 del sistema (%2)")
        .arg(numero)
        .arg(QString::fromLocal8Bit(std::strerror(numero)));
}

bool Falla(QString* error, const QString& ruta, const QString& motivo) {
    if (error) *error = QStringLiteral("No se pudo escribir %1: %2").arg(ruta, motivo);
    return false;
}

// Why the final name cannot be written to, before anything is made: empty when it can.
QString NombreInvalido(const QFileInfo& destino) {
    // A symbolic link to a folder is not refused here, because rename() later replaces the link
    // itself.
    if (destino.isDir() && !destino.isSymLink()) return QStringLiteral("es una carpeta");
    // Bytes in the file system's encoding are counted, not characters: a name of 128 two-byte
    // characters is 256 bytes and is refused.
    if (QFile::encodeName(destino.fileName()).size() > LargoMaximoNombre) return Motivo(ENAMETOOLONG);
    return {};
}

// The new file of the folder the bytes go to first, ".<name>.XXXXXX" (the name cut so that the
// whole fits), made for this write only. Its descriptor, or -1 with errno set.
int CrearNuevo(const QFileInfo& destino, QByteArray& nombre) {
    const QString cola = QStringLiteral(".XXXXXX");
    // The leading "." and the seven-character tail take 8 bytes, so the name keeps at most 255 - 1
    // - 7 = 247 bytes and the whole stays within 255.
    nombre = QFile::encodeName(destino.absolutePath() + QStringLiteral("/.") +
                               Acortar(destino.fileName(), LargoMaximoNombre - 1 - cola.size()) + cola);
    // mkostemp replaces the six X with unique characters and creates the file exclusively, so an
    // existing file is never opened; O_CLOEXEC keeps the descriptor out of child processes.
    return ::mkostemp(nombre.data(), O_CLOEXEC);
}

// The permissions a new file gets from the user's file-creation mask.
mode_t PermisosNuevos() {
    // The mask can only be read by setting it, so it is set to 0 and restored at once; a mask of
    // 022 gives 0644.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}

bool EscribirTodo(int descriptor, const QByteArray& datos) {
    qsizetype hecho = 0;
    while (hecho < datos.size()) {
        const ssize_t n = ::write(descriptor, datos.constData() + hecho, size_t(datos.size() - hecho));
        // An interrupted write is retried; a write of zero bytes counts as a failure so the loop
        // cannot spin.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        hecho += n;
    }
    return true;
}

} // namespace

QString Acortar(const QString& nombre, qsizetype bytes) {
    QString corto = nombre;
    while (!corto.isEmpty() && QFile::encodeName(corto).size() > bytes)
        corto.chop(corto.size() >= 2 && corto.back().isLowSurrogate() ? 2 : 1);
    return corto;
}

bool Comprobar(const QString& ruta, QString* motivo) {
    const QFileInfo destino(ruta);
    QString razon = NombreInvalido(destino);
    if (razon.isEmpty()) {
        QByteArray nombre;
        // The check creates and deletes a real file, so missing permission, a read-only disk or a
        // missing folder show up just as Escribir would meet them.
        const int descriptor = CrearNuevo(destino, nombre);
        if (descriptor >= 0) {
            ::close(descriptor);
            ::unlink(nombre.constData());
            return true;
        }
        razon = Motivo(errno);
    }
    if (motivo) *motivo = razon;
    return false;
}

bool Escribir(const QString& ruta, const QByteArray& datos, QString* error) {
    const QFileInfo destino(ruta);
    if (const QString razon = NombreInvalido(destino); !razon.isEmpty()) return Falla(error, ruta, razon);
    QByteArray nombre;
    const int descriptor = CrearNuevo(destino, nombre);
    if (descriptor < 0) return Falla(error, ruta, Motivo(errno));
    // fsync comes before the rename so that the bytes are on disk before the final name points to
    // them.
    const bool escrito = EscribirTodo(descriptor, datos) && ::fsync(descriptor) == 0;
    // errno is kept here because fchmod and close can overwrite it before the failure is reported.
    const int numero = errno;
    ::fchmod(descriptor, PermisosNuevos());
    ::close(descriptor);
    // rename() replaces whatever stands at the name, a link included, without following it
    if (escrito &&
        std::rename(nombre.constData(), QFile::encodeName(destino.absoluteFilePath()).constData()) == 0)
        return true;
    // After a good write any failure is rename's, read from errno now; otherwise it is the number
    // kept after writing.
    const int fallo = escrito ? errno : numero;
    ::unlink(nombre.constData());
    return Falla(error, ruta, Motivo(fallo));
}

} // namespace EscrituraSegura
