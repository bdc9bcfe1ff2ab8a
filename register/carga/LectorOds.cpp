// OpenDocument spreadsheets (.ods): content.xml of the zip container through QuaZip and
// QXmlStreamReader. Only the first table is read. Cells keep what the document stores: the
// office:value of numbers, the office:date-value of dates, the paragraphs of texts. Repeated
// rows and cells are expanded only up to the last one that holds something.
#include "LectorHoja.h"

#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

namespace {

// The text of a cell: its paragraphs joined by line breaks; text:s and text:tab give blanks.
QString TextoDeCelda(QXmlStreamReader& r) {
    QString texto;
    int parrafos = 0, profundidad = 1;
    while (profundidad > 0 && !r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++profundidad;
            if (r.name() == u"p") {
                if (parrafos++ > 0) texto += u'\n';
            } else if (r.name() == u"s") {
                const QStringView c =
                    r.attributes().value(QLatin1String("urn:oasis:names:tc:opendocument:xmlns:text:1.0"), QLatin1String("c"));
                texto += QString(c.isEmpty() ? 1 : c.toInt(), u' ');
            } else if (r.name() == u"tab") {
                texto += u'\t';
            } else if (r.name() == u"annotation") {
                r.skipCurrentElement();
                --profundidad;
            }
        } else if (r.isEndElement()) {
            --profundidad;
        } else if (r.isCharacters()) {
            texto += r.text();
        }
    }
    return texto;
}

} // namespace

HojaCarga LectorHoja::LeerOds(const QString& ruta) {
    HojaCarga hoja;
    QuaZip zip(ruta);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QStringLiteral("content.xml"))) {
        hoja.error = QStringLiteral("No se pudo abrir %1 como hoja de cálculo OpenDocument (.ods).").arg(ruta);
        return hoja;
    }
    QuaZipFile parte(&zip);
    if (!parte.open(QIODevice::ReadOnly)) {
        hoja.error = QStringLiteral("No se pudo leer el contenido de %1.").arg(ruta);
        return hoja;
    }
    QXmlStreamReader r(parte.readAll());

    QList<FilaCarga> filas;
    int numeroFila = 0, tablas = 0;
    QString nombreTabla;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"table" && r.namespaceUri().endsWith(u":table:1.0")) {
            if (++tablas > 1) break;
            nombreTabla = r.attributes().value(QLatin1String("urn:oasis:names:tc:opendocument:xmlns:table:1.0"), QLatin1String("name")).toString();
            continue;
        }
        if (r.isEndElement() && r.name() == u"table" && tablas == 1) break;
        if (!(r.isStartElement() && r.name() == u"table-row") || tablas != 1) continue;

        const QStringView repFilas = r.attributes().value(QLatin1String("urn:oasis:names:tc:opendocument:xmlns:table:1.0"), QLatin1String("number-rows-repeated"));
        const int repeticionesFila = repFilas.isEmpty() ? 1 : repFilas.toInt();
        FilaCarga fila;
        QList<CeldaCarga> pendientes; // empty cells kept only if something follows them
        while (!r.atEnd()) {
            r.readNext();
            if (r.isEndElement() && r.name() == u"table-row") break;
            if (!r.isStartElement()) continue;
            if (r.name() != u"table-cell" && r.name() != u"covered-table-cell") continue;
            const QXmlStreamAttributes a = r.attributes();
            const QString ns = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
            const QString tipo = a.value(ns, QLatin1String("value-type")).toString();
            const QStringView rep =
                a.value(QLatin1String("urn:oasis:names:tc:opendocument:xmlns:table:1.0"), QLatin1String("number-columns-repeated"));
            const int repeticiones = rep.isEmpty() ? 1 : rep.toInt();
            CeldaCarga celda;
            const QString texto = TextoDeCelda(r);
            if (tipo == u"float" || tipo == u"currency" || tipo == u"percentage")
                celda = CeldaCarga::DeNumero(a.value(ns, QLatin1String("value")).toString());
            else if (tipo == u"date")
                celda = CeldaCarga::DeFecha(QDate::fromString(a.value(ns, QLatin1String("date-value")).left(10).toString(), Qt::ISODate));
            else if (tipo == u"boolean")
                celda = CeldaCarga::DeTexto(a.value(ns, QLatin1String("boolean-value")) == u"true" ? QStringLiteral("VERDADERO")
                                                                                     : QStringLiteral("FALSO"));
            else
                celda = CeldaCarga::DeTexto(texto);
            if (celda.vacia()) {
                for (int i = 0; i < repeticiones && pendientes.size() < 1024; ++i)
                    pendientes.append(celda);
                continue;
            }
            fila.celdas += pendientes;
            pendientes.clear();
            for (int i = 0; i < repeticiones && i < 1024; ++i)
                fila.celdas.append(celda);
        }
        if (fila.celdas.isEmpty()) {
            numeroFila += repeticionesFila; // empty rows only move the count on
            continue;
        }
        for (int i = 0; i < repeticionesFila && i < 100000; ++i) {
            fila.numero = ++numeroFila;
            filas.append(fila);
        }
    }
    if (r.hasError()) {
        hoja.error = QStringLiteral("El contenido de %1 está dañado: %2").arg(ruta, r.errorString());
        return hoja;
    }
    hoja.supuestos << QStringLiteral("Hoja leída: la primera del documento (\"%1\").").arg(nombreTabla);
    hoja.supuestos << QStringLiteral("Números y fechas tal como los guarda el documento.");
    SepararEncabezado(filas, hoja);
    return hoja;
}
