/*
 * Builds and writes a freedesktop launcher for the program. NombreArchivo derives the file name
 * from the database, ArgumentoExec quotes each word of the command, and Contenido assembles the
 * keys, passing every value through valorTexto. Crear puts these together, writes the text through
 * QSaveFile into the desktop folder and marks it executable. Any failure to write surfaces as
 * ErrorEjecucion 75 naming the launcher's path.
 */
#include "AccesoDirecto.h"

#include "ErrorEjecucion.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// A value of type string: "\" and the control characters written as escapes.
QString valorTexto(const QString& valor) {
    // Other characters, non-ASCII included, pass unchanged; "a<TAB>b" becomes "a\tb".
    QString r;
    r.reserve(valor.size());
    for (const QChar c : valor) {
        switch (c.unicode()) {
        // A lone backslash is doubled so that it is not read as the start of an escape.
        case '\\':
            r += QStringLiteral("\\\\");
            break;
        case '\n':
            r += QStringLiteral("\\n");
            break;
        case '\r':
            r += QStringLiteral("\\r");
            break;
        case '\t':
            r += QStringLiteral("\\t");
            break;
        default:
            r += c;
        }
    }
    return r;
}

} // namespace

QString AccesoDirecto::CarpetaEscritorio() {
    // This is empty when the platform reports no desktop folder; Crear then throws.
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString AccesoDirecto::NombreArchivo(const QString& baseDeDatos) {
    QString nombre = baseDeDatos.trimmed();
    // Only a value containing "/" is taken as a path: "/data/contable.db" gives "contable", while
    // "Contable" stays whole.
    if (nombre.contains(u'/')) nombre = QFileInfo(nombre).completeBaseName();
    if (nombre.isEmpty()) return QStringLiteral("bienesdeuso.desktop");
    // "Mi Base" becomes "Mi_Base", giving "bienesdeuso-Mi_Base.desktop".
    for (QChar& c : nombre)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_' && c != u'.') c = u'_';
    return QStringLiteral("bienesdeuso-") + nombre + QStringLiteral(".desktop");
}

QString AccesoDirecto::ArgumentoExec(const QString& argumento) {
    // Inside double quotes, " ` $ and \ take a backslash; a literal % is written %%.
    QString r = QStringLiteral("\"");
    for (const QChar c : argumento) {
        // Inside the double quotes, "a$b" is written "a\$b".
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') r += u'\\';
        r += c;
        // A second "%" follows the first, so "50%" becomes "50%%" and is not read as a field code.
        if (c == u'%') r += u'%';
    }
    return r + u'"';
}

QString AccesoDirecto::Contenido(const QString& programa, const QStringList& argumentos,
                                 const QString& carpetaTrabajo, const QString& baseDeDatos) {
    const QString base = baseDeDatos.trimmed();
    // The program is the first word of Exec and is quoted like the arguments.
    QStringList exec{ArgumentoExec(programa)};
    for (const QString& a : argumentos)
        exec << ArgumentoExec(a);
    // Exec passes through ArgumentoExec and then valorTexto, so one backslash in an argument ends
    // up as four in the file; Name gains " - <database>" only when the database is not blank.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.0\n"
                          "Name=Bienes de Uso") +
           (base.isEmpty() ? QString() : QStringLiteral(" - ") + valorTexto(base)) + QStringLiteral("\nExec=") +
           valorTexto(exec.join(u' ')) + QStringLiteral("\nIcon=") +
           valorTexto(QFileInfo(programa).absoluteDir().filePath(QStringLiteral("bienesdeuso.png"))) +
           QStringLiteral("\nPath=") + valorTexto(carpetaTrabajo) + QStringLiteral("\nTerminal=false\n");
}

QString AccesoDirecto::Crear(const QString& carpetaEscritorio, const QString& programa,
                             const QStringList& argumentos, const QString& baseDeDatos) {
    // The path is built before the checks so that every error message can name it.
    const QString ruta = QDir(carpetaEscritorio).filePath(NombreArchivo(baseDeDatos));
    auto fallar = [&] {
        return ErrorEjecucion(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + ruta);
    };
    // A blank folder is refused rather than letting the path resolve against the working
    // directory.
    if (carpetaEscritorio.trimmed().isEmpty() || !QDir().mkpath(carpetaEscritorio)) throw fallar();
    QSaveFile archivo(ruta);
    // QSaveFile writes to a temporary file, so a launcher of the same name is replaced only when
    // commit succeeds.
    if (!archivo.open(QIODevice::WriteOnly)) throw fallar();
    archivo.write(Contenido(programa, argumentos, QFileInfo(programa).absolutePath(), baseDeDatos).toUtf8());
    if (!archivo.commit()) throw fallar();
    // Owner and user execute are added to whatever permissions the committed file already has.
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return ruta;
}
