/*
 * Reads one value from a settings file. Ubicar turns the name into a local path and finds the
 * file, first in the program's folder and then in the current folder. Leer decodes the whole text
 * and scans it line by line, tracking whether the latest section header matches until it meets the
 * key. Nothing is cached: each Leer call opens and rereads the file.
 */
#include "LibIni.h"

#include "Codificacion.h"
#include "LibFunciones.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// The file in the folder, its name matched ignoring case when not found as written.
QString EnCarpeta(const QDir& carpeta, const QString& nombre) {
    // A missing folder gives "", the same as a missing file.
    if (!carpeta.exists()) return {};
    const QString exacto = carpeta.filePath(nombre);
    // The exact name is tried first, so the folder is listed only when that is not a regular file.
    if (QFileInfo(exacto).isFile()) return exacto;
    // Only the last part of the name is matched ignoring case; the folders leading to it must
    // exist as written.
    const QFileInfo buscado(exacto);
    const QDir padre = buscado.dir();
    if (!padre.exists()) return {};
    // Hidden files are listed too, so a name starting with "." is still found.
    for (const QString& entrada : padre.entryList(QDir::Files | QDir::Hidden))
        if (entrada.compare(buscado.fileName(), Qt::CaseInsensitive) == 0) return padre.filePath(entrada);
    return {};
}

QString Texto(const QByteArray& bytes) { return Codificacion::DesdeUtf8OWindows1252(bytes); }

} // namespace

QString LibIni::Ubicar(const QString& archivo) {
    const QString nombre = LibFunciones::RutaLocal(archivo.trimmed());
    if (nombre.isEmpty()) return {};
    if (QDir::isAbsolutePath(nombre)) return EnCarpeta(QDir(QStringLiteral("/")), nombre);
    // Without an application object there is no program folder, so only the current folder is
    // tried.
    if (QCoreApplication::instance()) {
        const QString enPrograma = EnCarpeta(QDir(QCoreApplication::applicationDirPath()), nombre);
        if (!enPrograma.isEmpty()) return enPrograma;
    }
    return EnCarpeta(QDir::current(), nombre);
}

QString LibIni::Leer(const QString& archivo, const QString& seccion, const QString& clave,
                     const QString& predeterminado) {
    QFile f(Ubicar(archivo));
    // An unlocated or unreadable file gives the default, the same as a missing key.
    if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly)) return predeterminado;
    const QString texto = Texto(f.readAll());
    const QString seccionBuscada = seccion.trimmed();
    const QString claveBuscada = clave.trimmed();
    bool enSeccion = false;
    // Lines are split on line feeds only; the carriage return of a Windows line end is removed by
    // trimmed.
    for (QStringView linea : QStringView(texto).split(u'\n')) {
        linea = linea.trimmed();
        if (linea.isEmpty() || linea.startsWith(u';') || linea.startsWith(u'#')) continue;
        if (linea.startsWith(u'[')) {
            const qsizetype cierre = linea.indexOf(u']');
            // A header without "]" takes the rest of the line as its name.
            const QStringView nombre = linea.mid(1, cierre < 0 ? -1 : cierre - 1).trimmed();
            // Each header resets enSeccion, so keys are taken only between a matching header and
            // the next header, and a repeated section is searched again.
            enSeccion = nombre.compare(seccionBuscada, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!enSeccion) continue;
        const qsizetype igual = linea.indexOf(u'=');
        // The first matching key in a matching section is returned; later duplicates are never
        // read.
        if (igual < 0 || linea.left(igual).trimmed().compare(claveBuscada, Qt::CaseInsensitive) != 0) continue;
        QStringView valor = linea.mid(igual + 1).trimmed();
        // For key = "a b" the value is a b; a lone leading quote is kept.
        if (valor.size() >= 2 && valor.startsWith(u'"') && valor.endsWith(u'"')) valor = valor.mid(1, valor.size() - 2);
        return valor.toString();
    }
    return predeterminado;
}
