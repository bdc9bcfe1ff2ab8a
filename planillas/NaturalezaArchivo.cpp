/*
 * Classifies a path before any reader sees it: stat tells its kind, and the first bytes tell what
 * the content is against the format its extension names. The Extensiones table feeds both the
 * extension look-up and the file chooser's patterns, so a row added there is accepted and offered
 * at once. Each check answers with a sentence for the user, or an empty text when the path may go
 * on.
 */
#include "NaturalezaArchivo.h"

#include <QFile>
#include <QStringList>

#include <cerrno>

#include <sys/stat.h>

namespace NaturalezaArchivo {

namespace {
struct Extension {
    const char16_t* nombre;
    Formato formato;
};
constexpr Extension Extensiones[] = {
    {u"xlsx", Formato::Xlsx}, {u"xlsm", Formato::Xlsx}, {u"ods", Formato::Ods},
    {u"csv", Formato::Csv},   {u"txt", Formato::Csv},
};
} // namespace

Formato PorExtension(const QString& extension) {
    for (const Extension& e : Extensiones)
        if (extension.compare(QStringView(e.nombre), Qt::CaseInsensitive) == 0) return e.formato;
    return Formato::Ninguno;
}

QString Patrones() {
    QStringList patrones;
    for (const Extension& e : Extensiones)
        patrones << QStringLiteral("*.") + QStringView(e.nombre).toString();
    return patrones.join(u' ');
}

QString NoEsArchivoComun(const QString& ruta) {
    struct stat datos {};
    // stat follows links, so a link to a regular file passes as that file; QFile::encodeName turns
    // the name into the bytes the system uses.
    if (::stat(QFile::encodeName(ruta).constData(), &datos) != 0) {
        if (errno == ELOOP)
            return QStringLiteral(
                       "%1 es un enlace circular (un enlace que lleva a sí mismo): indique la planilla "
                       "misma.")
                .arg(ruta);
        // bytes that are no UTF-8 reach the program as U+FFFD: that name cannot be opened
        if (ruta.contains(QChar(0xFFFD)))
            return QStringLiteral(
                       "%1 es un nombre de archivo no válido en UTF-8 (los caracteres � son bytes de "
                       "otra codificación): renombre el archivo y vuelva a intentar.")
                .arg(ruta);
        return QStringLiteral("No existe el archivo %1.").arg(ruta);
    }
    const auto tipo = datos.st_mode & S_IFMT;
    if (tipo == S_IFREG) return {};
    if (tipo == S_IFDIR)
        return QStringLiteral("%1 es una carpeta, no un archivo: indique la planilla que contiene.")
            .arg(ruta);
    if (tipo == S_IFIFO)
        return QStringLiteral("%1 es una tubería (FIFO), no un archivo: indique una planilla guardada.")
            .arg(ruta);
    if (tipo == S_IFSOCK)
        return QStringLiteral("%1 es un socket, no un archivo: indique una planilla guardada.").arg(ruta);
    // Character and block devices, and any other kind left, end here.
    return QStringLiteral("%1 es un dispositivo, no un archivo: indique una planilla guardada.").arg(ruta);
}

QString ContenidoDistinto(const QString& ruta, const QString& extension) {
    QFile archivo(ruta);
    // A file that cannot be opened is not judged here.
    if (!archivo.open(QIODevice::ReadOnly)) return {};
    // A file shorter than eight bytes matches none of the signatures below and passes.
    const QByteArray inicio = archivo.read(8);
    // an OLE compound file: the old binary workbooks, and the container in which Excel and
    // LibreOffice keep a workbook encrypted with a password
    if (inicio == QByteArray::fromHex("D0CF11E0A1B11AE1")) {
        archivo.seek(0);
        // The search for the 28-byte UTF-16 stream name covers only the first 4 MiB; a protected
        // workbook whose name lies further reads as an old binary workbook.
        const QByteArray cabecera = archivo.read(4 * 1024 * 1024);
        const QByteArray cifrado = QByteArray::fromRawData("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28);
        if (cabecera.contains(cifrado))
            return QStringLiteral("%1 es un libro protegido con contraseña (cifrado), que no se puede leer: "
                                  "guárdelo sin contraseña y vuelva a intentar.")
                .arg(ruta);
        return QStringLiteral("%1 es un libro de Excel 97-2003 (.xls), formato que no se lee: guárdelo como "
                              ".xlsx, .ods o .csv.")
            .arg(ruta);
    }
    const Formato formato = PorExtension(extension);
    if (inicio.startsWith("PK\x03\x04") && formato == Formato::Csv)
        return QStringLiteral("%1 es un libro comprimido (.xlsx u .ods), no un archivo CSV de texto: "
                              "cámbiele la extensión por la que corresponde.")
            .arg(ruta);
    // For .xlsx or .ods without the zip signature, only an XML declaration, with or without a
    // UTF-8 byte-order mark, is named here; any other content passes.
    if (!inicio.startsWith("PK") && (formato == Formato::Xlsx || formato == Formato::Ods)) {
        if (inicio.startsWith("<?xml") || inicio.startsWith("\xEF\xBB\xBF<?xml"))
            return QStringLiteral(
                       "%1 es un documento XML (quizás una planilla XML de Excel 2003), no un libro "
                       ".%2: guárdelo como .xlsx, .ods o .csv.")
                .arg(ruta, extension);
    }
    return {};
}

} // namespace NaturalezaArchivo
