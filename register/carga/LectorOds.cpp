// OpenDocument spreadsheets (.ods): content.xml of the zip container through QuaZip and
// QXmlStreamReader. One table is read: the one asked for by name, or the first one shown (a
// table whose style hides it is passed over); a cell spanned over others gives its value to the
// cells it covers. Cells keep what the document stores: the
// office:value of numbers, the office:date-value of dates, the paragraphs of texts. Repeated
// rows and cells are expanded only up to the last one that holds something.
#include "LectorHoja.h"

#include "CeldasCombinadas.h"

#include <QSet>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

namespace {

// The text of a cell: its paragraphs joined by line breaks; text:s and text:tab give blanks.
QString TextoDeCelda(QXmlStreamReader& r) {
    // Called with the reader on the cell's start element, which is why the depth starts at 1. The
    // loop stops once that element's end is read, so the caller goes on after the whole cell.
    QString texto;
    int parrafos = 0, profundidad = 1;
    while (profundidad > 0 && !r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++profundidad;
            // Each paragraph but the first begins with a line break: two paragraphs "a" and "b"
            // give "a\nb".
            if (r.name() == u"p") {
                if (parrafos++ > 0) texto += u'\n';
            } else if (r.name() == u"s") {
                const QStringView c =
                    r.attributes().value(QLatin1String("urn:oasis:names:tc:opendocument:xmlns:text:1.0"), QLatin1String("c"));
                // The c attribute counts the blanks: c="3" gives three, and no c gives one.
                texto += QString(c.isEmpty() ? 1 : c.toInt(), u' ');
            } else if (r.name() == u"tab") {
                texto += u'\t';
            } else if (r.name() == u"annotation") {
                // skipCurrentElement consumes the annotation up to its own end, which never
                // reaches the loop, so the depth added for its start is taken back here. The
                // note's text stays out of the cell.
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

HojaCarga LectorHoja::LeerOds(const QString& ruta, const QString& pedida) {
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

    const QString nsTabla = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
    const QString nsEstilo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
    QList<FilaCarga> filas;
    QList<CeldaCombinada> combinadas;
    QSet<QString> estilosOcultos; // table styles with table:display="false"
    QString estiloActual;
    QStringList nombres;
    int numeroFila = 0, tablas = 0; // tablas: 1 while inside the table read, 2 once it is done
    QString nombreTabla;
    while (!r.atEnd()) {
        r.readNext();
        // Remembers the style being read, so that a table-properties element inside it can mark
        // that style as hidden.
        if (r.isStartElement() && r.name() == u"style" && r.namespaceUri() == nsEstilo) {
            estiloActual = r.attributes().value(nsEstilo, QLatin1String("name")).toString();
            continue;
        }
        if (r.isStartElement() && r.name() == u"table-properties" &&
            r.attributes().value(nsTabla, QLatin1String("display")) == u"false") {
            estilosOcultos.insert(estiloActual);
            continue;
        }
        if (r.isStartElement() && r.name() == u"table" && r.namespaceUri() == nsTabla) {
            const QString nombre = r.attributes().value(nsTabla, QLatin1String("name")).toString();
            nombres << nombre;
            const bool oculta = estilosOcultos.contains(r.attributes().value(nsTabla, QLatin1String("style-name")).toString());
            // With no name asked, the first table not hidden by its style is taken. With a name,
            // the table whose name matches the trimmed name, ignoring case, is taken, hidden or
            // not.
            const bool esta = pedida.isEmpty() ? !oculta : nombre.compare(pedida.trimmed(), Qt::CaseInsensitive) == 0;
            if (tablas == 0 && esta) {
                tablas = 1;
                nombreTabla = nombre;
            } else {
                // Every other table, and any table after the chosen one, is consumed whole here,
                // so its rows never reach the row handling below. Its name is still listed for the
                // error message.
                r.skipCurrentElement();
            }
            continue;
        }
        if (r.isEndElement() && r.name() == u"table" && tablas == 1) {
            tablas = 2;
            continue;
        }
        if (!(r.isStartElement() && r.name() == u"table-row") || tablas != 1) continue;

        const QStringView repFilas = r.attributes().value(QLatin1String("urn:oasis:names:tc:opendocument:xmlns:table:1.0"), QLatin1String("number-rows-repeated"));
        const int repeticionesFila = repFilas.isEmpty() ? 1 : repFilas.toInt();
        FilaCarga fila;
        QList<CeldaCarga> pendientes; // empty cells kept only if something follows them
        while (!r.atEnd()) {
            r.readNext();
            // Reads the row's children up to its end element. Each cell is consumed whole by
            // TextoDeCelda, so elements nested in cells are not seen here.
            if (r.isEndElement() && r.name() == u"table-row") break;
            if (!r.isStartElement()) continue;
            // Covered cells are read like any other, so they keep their place and the columns
            // after them stay aligned.
            if (r.name() != u"table-cell" && r.name() != u"covered-table-cell") continue;
            const QXmlStreamAttributes a = r.attributes();
            const QString ns = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
            const QString tipo = a.value(ns, QLatin1String("value-type")).toString();
            const QStringView rep =
                a.value(QLatin1String("urn:oasis:names:tc:opendocument:xmlns:table:1.0"), QLatin1String("number-columns-repeated"));
            const int repeticiones = rep.isEmpty() ? 1 : rep.toInt();
            const int filasUnidas = a.value(nsTabla, QLatin1String("number-rows-spanned")).toInt();
            const int columnasUnidas = a.value(nsTabla, QLatin1String("number-columns-spanned")).toInt();
            if (filasUnidas > 1 || columnasUnidas > 1) {
                CeldaCombinada c;
                // numeroFila counts the rows before this one, so the current row is numeroFila +
                // 1. The column is the number of cells already in the row, counting the held-back
                // empty ones. For example, a third cell in row 5 spanning 2 rows and 3 columns
                // gives rows 5 to 6 and columns 2 to 4.
                c.filaDesde = numeroFila + 1;
                c.filaHasta = numeroFila + std::max(filasUnidas, 1);
                c.columnaDesde = int(fila.celdas.size() + pendientes.size());
                c.columnaHasta = c.columnaDesde + std::max(columnasUnidas, 1) - 1;
                combinadas.append(c);
            }
            CeldaCarga celda;
            // The text is read for every cell before its type is looked at, because reading it
            // also moves the reader past the cell. Numbers, dates and booleans then ignore it.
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
            // Empty cells wait in pendientes and join the row only when a non-empty cell comes
            // after them, so trailing empty cells are dropped. At most 1024 wait at a time.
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
        // A row with no non-empty cell is not stored, but the count moves on by its repetitions,
        // so later rows keep their sheet numbers. For example, 1000 repeated empty rows after row
        // 4 make the next stored row 1005.
        if (fila.celdas.isEmpty()) {
            numeroFila += repeticionesFila; // empty rows only move the count on
            continue;
        }
        // Each repetition is stored as its own numbered copy, up to 100000: a row repeated 3 times
        // after row 4 becomes rows 5, 6 and 7.
        for (int i = 0; i < repeticionesFila && i < 100000; ++i) {
            fila.numero = ++numeroFila;
            filas.append(fila);
        }
    }
    // A parse error ends the loop through atEnd, and the rows read so far are dropped with the
    // error.
    if (r.hasError()) {
        hoja.error = QStringLiteral("El contenido de %1 está dañado: %2").arg(ruta, r.errorString());
        return hoja;
    }
    if (tablas == 0) {
        hoja.error = HojaNoHallada(ruta, pedida, nombres);
        return hoja;
    }
    hoja.supuestos << HojaLeida(nombreTabla, pedida);
    hoja.supuestos << QStringLiteral("Números y fechas tal como los guarda el documento.");
    // Merges are filled in before the header is split off, so the rows passed on already carry the
    // covered cells' values, numbered as the merges are.
    CeldasCombinadas::Aplicar(filas, combinadas);
    SepararEncabezado(filas, hoja);
    return hoja;
}
