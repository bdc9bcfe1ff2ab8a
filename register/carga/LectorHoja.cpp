/*
 * Reads a load spreadsheet with a reader chosen by the lowercased extension: .xlsx and .xlsm
 * through LeerXlsx, .ods through LeerOds, and .csv and .txt through LeerCsv. Before anything is
 * read, Leer runs three checks in order: NaturalezaArchivo::NoEsArchivoComun, then the list of
 * five extensions, then NaturalezaArchivo::ContenidoDistinto. A check that returns non-empty text
 * ends the call, with that text as the sheet's only content. EntidadExterna and SepararEncabezado
 * are shared helpers for the readers.
 */
#include "LectorHoja.h"

#include "NaturalezaArchivo.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <new>

namespace {

HojaCarga ConError(const QString& error) {
    HojaCarga hoja;
    hoja.error = error;
    return hoja;
}

HojaCarga LeerSegunExtension(const QString& ruta, const QString& extension, const QString& nombreHoja) {
    // xlsm shares the xlsx reader. Any other extension that gets this far, csv or txt, is read as
    // CSV.
    if (extension == u"xlsx" || extension == u"xlsm") return LectorHoja::LeerXlsx(ruta, nombreHoja);
    if (extension == u"ods") return LectorHoja::LeerOds(ruta, nombreHoja);
    return LectorHoja::LeerCsv(ruta);
}

} // namespace

HojaCarga LectorHoja::Leer(const QString& ruta, const QString& nombreHoja) {
    const QString extension = QFileInfo(ruta).suffix().toLower();
    // This check runs before the extension check, so a path that fails both is reported by this
    // reason.
    if (const QString noEs = NaturalezaArchivo::NoEsArchivoComun(ruta); !noEs.isEmpty())
        return ConError(noEs);
    if (extension != u"xlsx" && extension != u"xlsm" && extension != u"ods" && extension != u"csv" &&
        extension != u"txt")
        return ConError(QStringLiteral("El archivo %1 no es .xlsx, .ods ni .csv.").arg(ruta));
    if (const QString distinto = NaturalezaArchivo::ContenidoDistinto(ruta, extension); !distinto.isEmpty())
        return ConError(distinto);
    // An allocation failure anywhere in the reader is turned into an error sheet instead of
    // leaving the call.
    try {
        return LeerSegunExtension(ruta, extension, nombreHoja);
    } catch (const std::bad_alloc&) {
        // the limits keep a file far from this; a machine short of memory still gets a sentence
        return ConError(QStringLiteral("No alcanza la memoria para leer %1.").arg(ruta));
    }
}

QString LectorHoja::FiltroArchivos() {
    return QStringLiteral("Planillas (*.xlsx *.xlsm *.ods *.csv *.txt);;Todos los archivos (*)");
}

QString LectorHoja::HojaLeida(const QString& nombre, const QString& pedida) {
    return (pedida.isEmpty() ? QStringLiteral("Hoja leída: la primera hoja visible (\"%1\").")
                             : QStringLiteral("Hoja leída: \"%1\", la pedida."))
        .arg(nombre);
}

QString LectorHoja::HojaNoHallada(const QString& ruta, const QString& pedida, const QStringList& nombres) {
    const QString lista = nombres.join(QStringLiteral(", "));
    return pedida.isEmpty() ? QStringLiteral("%1 no tiene ninguna hoja de cálculo visible (hojas: %2).").arg(ruta, lista)
                            : QStringLiteral("%1 no tiene una hoja de cálculo llamada \"%2\" (hojas: %3).")
                                  .arg(ruta, pedida.trimmed(), lista);
}

HojaCarga LectorHoja::LeerXlsx(const QString& ruta, const QString& pedida) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return ConError(
            QStringLiteral("No se pudo abrir el archivo %1: %2").arg(ruta, archivo.errorString()));
    return LeerXlsx(archivo, ruta, pedida);
}

HojaCarga LectorHoja::LeerOds(const QString& ruta, const QString& pedida) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return ConError(
            QStringLiteral("No se pudo abrir el archivo %1: %2").arg(ruta, archivo.errorString()));
    return LeerOds(archivo, ruta, pedida);
}

QString LectorHoja::EntidadExterna(const QXmlStreamReader& r, const QString& ruta) {
    // Looks only at a DTD token. The first entity declared with a system or public identifier
    // produces the message, with that identifier cut to 80 characters. A DTD with only internal
    // entities passes with empty text.
    if (!r.isDTD()) return {};
    for (const QXmlStreamEntityDeclaration& e : r.entityDeclarations())
        if (!e.systemId().isEmpty() || !e.publicId().isEmpty())
            return QStringLiteral(
                       "%1 declara la entidad externa &%2; (%3), que no se lee: sus celdas perderían ese "
                       "texto. Guarde el archivo de nuevo desde la planilla.")
                .arg(ruta, e.name().toString(),
                     (e.systemId().isEmpty() ? e.publicId() : e.systemId()).left(80).toString());
    return {};
}

void LectorHoja::SepararEncabezado(QList<FilaCarga>& filas, HojaCarga& hoja) {
    qsizetype i = 0;
    // Leading empty rows are skipped, so the first row with any content becomes the header. Empty
    // rows after it are dropped, and the rows that are kept retain their own numbers.
    while (i < filas.size() && filas.at(i).vacia())
        ++i;
    if (i == filas.size()) {
        // A sheet with no non-empty row, including one with no rows at all, ends with this error
        // and with neither a header nor rows set.
        hoja.error = QStringLiteral("La planilla está vacía: no tiene fila de títulos.");
        return;
    }
    hoja.encabezado = filas.at(i);
    for (++i; i < filas.size(); ++i)
        if (!filas.at(i).vacia()) hoja.filas.append(filas.at(i));
}
