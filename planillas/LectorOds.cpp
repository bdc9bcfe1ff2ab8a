// OpenDocument spreadsheets (.ods): content.xml of the zip container through QuaZip, streamed
// through QXmlStreamReader within LimitesLectura. One table is read: the one asked for by name, or
// the first one shown (a table whose style hides it is passed over); a cell spanned over others
// gives its value to the cells it covers. Cells keep what the document stores: the office:value of
// numbers, the office:date-value of dates, the paragraphs of texts. Repeated rows and cells are
// counted, and expanded only up to the last one that holds something.
#include "LectorHoja.h"

#include "CeldasCombinadas.h"
#include "LimitesLectura.h"
#include "ParteZip.h"

#include <QSet>

#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace {

// Namespace URIs for attribute lookups. Elements are mostly matched by local name only, so these
// matter where an attribute is read.
const QString EspacioTabla = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString EspacioOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString EspacioTexto = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// A repetition count: absent is 1; no value when it is not a whole number above zero.
std::optional<qint64> Repeticiones(QStringView texto) {
    // An absent attribute means one copy. The empty check comes before trimming, so a value of
    // blanks only trims to empty, fails toLongLong, and is refused.
    if (texto.isEmpty()) return 1;
    texto = texto.trimmed();
    // More than 12 characters is refused before parsing, which keeps any count below 10^12. A
    // text:s count multiplies a one-character piece, so agregar's size check stays far from qint64
    // overflow.
    if (texto.size() > 12) return std::nullopt;
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    if (!ok || n < 1) return std::nullopt;
    return n;
}

struct TextoCelda {
    QString texto;
    QString entidad; // an entity reference the document does not resolve
    // Set once an addition would pass LargoCelda. The text then stays short of the full cell, and
    // the caller stops reading the sheet.
    bool largo = false;
    bool invalido = false; // a text:s count that is no number
};

// The text of a cell: its paragraphs joined by line breaks; text:s and text:tab give blanks.
TextoCelda TextoDeCelda(QXmlStreamReader& r) {
    TextoCelda t;
    // profundidad starts at 1 for the table-cell the reader stands on, so the loop ends at that
    // cell's end element. parrafos puts a line break before every paragraph after the first:
    // paragraphs "a" and "b" give "a\nb".
    int parrafos = 0, profundidad = 1;
    const auto agregar = [&t](QStringView parte, qint64 veces) {
        // The whole addition is checked before anything is appended. So text:s with c="5" adds
        // five blanks or none, never part of them.
        if (t.texto.size() + parte.size() * veces > LimitesLectura::LargoCelda) {
            t.largo = true;
            return;
        }
        for (qint64 i = 0; i < veces; ++i)
            t.texto += parte;
    };
    while (profundidad > 0 && !r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++profundidad;
            if (r.name() == u"p") {
                if (parrafos++ > 0) agregar(u"\n", 1);
            } else if (r.name() == u"s") {
                // text:c sits in the text namespace. When it is absent, Repeticiones gives 1, so
                // one blank.
                const auto c = Repeticiones(r.attributes().value(EspacioTexto, QLatin1String("c")));
                if (!c)
                    t.invalido = true;
                else
                    agregar(u" ", *c);
            } else if (r.name() == u"tab") {
                agregar(u"\t", 1);
            } else if (r.name() == u"annotation") {
                // skipCurrentElement consumes the annotation's end element, which the loop never
                // sees. The depth it added is taken back here, and comment text stays out of the
                // cell.
                r.skipCurrentElement();
                --profundidad;
            }
        } else if (r.isEndElement()) {
            --profundidad;
        } else if (r.isEntityReference()) {
            // Only the first unresolved entity name is kept for the message.
            if (t.entidad.isEmpty()) t.entidad = r.name().toString();
        } else if (r.isCharacters()) {
            agregar(r.text(), 1);
        }
    }
    return t;
}

// Whether a formula cell keeps no result: its type says none, or the attribute of the type's
// value is missing (a string result is its paragraphs, an empty one included).
bool SinResultado(const QXmlStreamAttributes& a, const QString& tipo) {
    // A formula cell with no office:value-type keeps no result. Strings and unknown types count as
    // having one, because their result is the paragraphs.
    if (tipo.isEmpty()) return true;
    if (tipo == u"float" || tipo == u"currency" || tipo == u"percentage")
        return !a.hasAttribute(EspacioOffice, QLatin1String("value"));
    if (tipo == u"date") return !a.hasAttribute(EspacioOffice, QLatin1String("date-value"));
    if (tipo == u"boolean") return !a.hasAttribute(EspacioOffice, QLatin1String("boolean-value"));
    if (tipo == u"time") return !a.hasAttribute(EspacioOffice, QLatin1String("time-value"));
    return false;
}

// Whether the container keeps its content encrypted (a document saved with a password).
bool Cifrado(ParteZip& parte) {
    // A container without a manifest counts as not encrypted. The same ParteZip is opened again
    // afterwards for content.xml.
    if (!parte.Abrir(QStringLiteral("META-INF/manifest.xml"))) return false;
    QXmlStreamReader r(&parte);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"encryption-data") return true;
    return false;
}

} // namespace

Hoja LectorHoja::LeerOds(QIODevice& dispositivo, const QString& ruta, const QString& pedida) {
    Hoja hoja;
    // A non-empty error from ContenedorDudoso ends the read before QuaZip touches the device.
    if (hoja.error = ContenedorDudoso(dispositivo, ruta); !hoja.error.isEmpty()) return hoja;
    QuaZip zip(&dispositivo);
    if (!zip.open(QuaZip::mdUnzip)) {
        hoja.error =
            QStringLiteral("No se pudo abrir %1 como hoja de cálculo OpenDocument (.ods).").arg(ruta);
        return hoja;
    }
    ParteZip parte(zip);
    if (Cifrado(parte)) {
        hoja.error =
            QStringLiteral("%1 es una hoja de cálculo protegida con contraseña (cifrada), que no se puede "
                           "leer: guárdela sin contraseña y vuelva a intentar.")
                .arg(ruta);
        return hoja;
    }
    if (!parte.Abrir(QStringLiteral("content.xml"))) {
        hoja.error =
            QStringLiteral("No se pudo abrir %1 como hoja de cálculo OpenDocument (.ods).").arg(ruta);
        return hoja;
    }
    // Sets the error and returns a copy of hoja, so each caller can write return danado(...).
    const auto danado = [&](const QString& que) {
        hoja.error = QStringLiteral("El contenido de %1 está dañado: %2").arg(ruta, que);
        return hoja;
    };
    QXmlStreamReader r(&parte);

    ControlLectura control;
    QList<FilaHoja> filas;
    qint64 numeroFila = 0;
    int tablas = 0; // 0 before the table read, 1 inside it, 2 after it
    QList<CeldaCombinada> combinadas;
    const QString nsEstilo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
    // A table counts as hidden only when its style was read, with table:display="false", before
    // the table element.
    QSet<QString> estilosOcultos; // table styles with table:display="false"
    // Name of the last style:style started. A table-properties inside it records this name as
    // hidden.
    QString estiloActual;
    QStringList nombres;
    QString nombreTabla;
    QList<int> filasOcultas; // collapsed, or hidden by a filter: read, and said
    QList<qint64> columnasOcultas;
    qint64 columnasVistas = 0;
    // Reading goes on after the chosen table ends. Only the names of later tables are gathered;
    // their contents are skipped whole.
    while (!r.atEnd() && !control.Excedido()) {
        r.readNext();
        if (const QString externa = EntidadExterna(r, ruta); !externa.isEmpty()) {
            hoja.error = externa;
            return hoja;
        }
        if (r.isStartElement() && r.name() == u"style" && r.namespaceUri() == nsEstilo) {
            estiloActual = r.attributes().value(nsEstilo, QLatin1String("name")).toString();
            continue;
        }
        if (r.isStartElement() && r.name() == u"table-properties" &&
            r.attributes().value(EspacioTabla, QLatin1String("display")) == u"false") {
            // Capped at 65536 names; styles past the cap are not taken as hidden.
            if (estilosOcultos.size() < 65536) estilosOcultos.insert(estiloActual);
            continue;
        }
        if (r.isStartElement() && r.name() == u"table" && r.namespaceUri().endsWith(u":table:1.0")) {
            const QString nombre = r.attributes().value(EspacioTabla, QLatin1String("name")).toString();
            // Names are kept, up to 1024, for HojaNoHallada's message.
            if (nombres.size() < 1024) nombres << nombre;
            const bool oculta =
                estilosOcultos.contains(r.attributes().value(EspacioTabla, QLatin1String("style-name")).toString());
            const bool esta =
                pedida.isEmpty() ? !oculta : nombre.compare(pedida.trimmed(), Qt::CaseInsensitive) == 0;
            if (tablas == 0 && esta) {
                tablas = 1;
                nombreTabla = nombre;
            } else {
                // Skipped whole: tables before the match, and every table after one is chosen, a
                // second of the same name included.
                r.skipCurrentElement();
            }
            continue;
        }
        // the rest is read only for the names of the other tables
        if (r.isEndElement() && r.name() == u"table" && tablas == 1) {
            tablas = 2;
            continue;
        }
        if (r.isStartElement() && r.name() == u"table-column" && tablas == 1) {
            const auto veces =
                Repeticiones(r.attributes().value(EspacioTabla, QLatin1String("number-columns-repeated")));
            const bool oculta =
                r.attributes().value(EspacioTabla, QLatin1String("visibility")) == u"collapse";
            // Columns are numbered from 0 in declaration order and capped at
            // LimitesLectura::Columnas. Example: from column 2, a collapsed column repeated 3
            // times marks 2, 3 and 4. A repeat count that is no number adds no columns.
            for (qint64 i = 0; veces && i < *veces && columnasVistas < LimitesLectura::Columnas;
                 ++i, ++columnasVistas)
                if (oculta) columnasOcultas << columnasVistas;
            continue;
        }
        if (!(r.isStartElement() && r.name() == u"table-row") || tablas != 1) continue;
        const QStringView visibilidad = r.attributes().value(EspacioTabla, QLatin1String("visibility"));
        // A row hidden by a filter counts as hidden, just like a collapsed one.
        const bool filaOculta = visibilidad == u"collapse" || visibilidad == u"filter";

        const auto repeticionesFila =
            Repeticiones(r.attributes().value(EspacioTabla, QLatin1String("number-rows-repeated")));
        if (!repeticionesFila)
            return danado(QStringLiteral("una fila se repite un número de veces que no es válido."));
        // The 1-based number of this row's first copy.
        const qint64 numero = numeroFila + 1;
        FilaHoja fila;
        qint64 pendientes = 0; // empty cells, made only if something follows them
        while (!r.atEnd() && !control.Excedido()) {
            r.readNext();
            if (r.isEndElement() && r.name() == u"table-row") break;
            if (!r.isStartElement()) continue;
            // Covered cells are read like any other. Their emptiness only advances the column, and
            // CeldasCombinadas::Aplicar later gives them the spanned value.
            if (r.name() != u"table-cell" && r.name() != u"covered-table-cell") continue;
            const QXmlStreamAttributes a = r.attributes();
            const QString tipo = a.value(EspacioOffice, QLatin1String("value-type")).toString();
            const auto repeticiones =
                Repeticiones(a.value(EspacioTabla, QLatin1String("number-columns-repeated")));
            if (!repeticiones)
                return danado(QStringLiteral("una celda se repite un número de veces que no es válido."));
            // The 0-based column of this cell's first copy. Example: two cells kept and three
            // blanks pending put the next cell at column 5.
            const qint64 columna = fila.celdas.size() + pendientes;
            // toInt gives 0 for an absent attribute, which counts as no span.
            const int filasUnidas = a.value(EspacioTabla, QLatin1String("number-rows-spanned")).toInt();
            const int columnasUnidas = a.value(EspacioTabla, QLatin1String("number-columns-spanned")).toInt();
            if ((filasUnidas > 1 || columnasUnidas > 1) && columna < LimitesLectura::Columnas) {
                CeldaCombinada c;
                c.filaDesde = int(numero);
                // a row repeated with a cell spanned across columns repeats the span in each copy
                const qint64 filasCubiertas = filasUnidas > 1 ? filasUnidas : *repeticionesFila;
                c.filaHasta = int(std::min<qint64>(numeroFila + filasCubiertas, LimitesLectura::NumeroDeFila));
                c.columnaDesde = int(columna);
                // Inclusive end column. A span of 3 at column 2 ends at column 4.
                c.columnaHasta = int(std::min<qint64>(columna + std::max(columnasUnidas, 1) - 1, LimitesLectura::Columnas));
                if (combinadas.size() >= LimitesLectura::Celdas) {
                    hoja.error = LimitesLectura::MensajeCeldas();
                    return hoja;
                }
                combinadas.append(c);
            }
            // TextoDeCelda consumes the cell's end element, so this loop never sees it.
            const TextoCelda texto = TextoDeCelda(r);
            if (texto.largo) {
                // control records the over-long cell. The row loop then ends, and the check after
                // it stops the whole read.
                control.Largo(numero, columna, LimitesLectura::LargoCelda + 1);
                break;
            }
            Celda celda;
            const QStringView formula = a.value(EspacioTabla, QLatin1String("formula"));
            if (texto.invalido) {
                return danado(
                    QStringLiteral("un espacio repetido (text:s) en la fila %1 no dice cuántas veces.")
                        .arg(numero));
            } else if (!formula.isEmpty() && SinResultado(a, tipo) &&
                       !Celda::EsError(texto.texto.trimmed())) {
                celda = Celda::Defectuosa(formula.left(200).toString(),
                                               FormulaSinResultado(columna, numero));
            } else if (!texto.entidad.isEmpty()) {
                celda = Celda::Defectuosa(texto.texto,
                                          QStringLiteral("La celda tiene la referencia &%1;, que el "
                                                         "archivo no define: no se sabe qué texto dice")
                                              .arg(texto.entidad));
            } else if (tipo == u"float" || tipo == u"currency" || tipo == u"percentage") {
                const QString valor = a.value(EspacioOffice, QLatin1String("value")).toString().trimmed();
                bool ok = false;
                const double numeroCelda = valor.toDouble(&ok);
                celda = ok && std::isfinite(numeroCelda)
                            ? Celda::DeNumero(valor, DecimalCompleto(valor))
                            : Celda::Defectuosa(
                                  valor, QStringLiteral("La celda guarda «%1» como número, pero no es "
                                                        "un número")
                                             .arg(valor.left(40)));
            } else if (tipo == u"date") {
                const QString valor = a.value(EspacioOffice, QLatin1String("date-value")).toString();
                // Only the first ten characters are read, the YYYY-MM-DD part, so a date-time
                // value keeps its date.
                const QDate fecha = QDate::fromString(valor.left(10), Qt::ISODate);
                celda = fecha.isValid()
                            ? Celda::DeFecha(fecha)
                            : Celda::Defectuosa(valor, QStringLiteral("La celda guarda «%1» como fecha, "
                                                                      "pero no es una fecha")
                                                           .arg(valor.left(40)));
            } else if (tipo == u"boolean") {
                // Any value but "true" gives FALSO.
                celda = Celda::DeTexto(a.value(EspacioOffice, QLatin1String("boolean-value")) == u"true"
                                           ? QStringLiteral("VERDADERO")
                                           : QStringLiteral("FALSO"));
            } else {
                celda = Celda::DeTexto(texto.texto);
            }
            // Empty cells are only counted. Blanks are made later, and only when a cell with
            // content follows, so trailing empties never exist.
            if (celda.vacia()) {
                pendientes += *repeticiones;
                continue;
            }
            // The last column of all the repeated copies is checked. A refusal ends the row's
            // reading.
            if (!control.Columna(numero, columna + *repeticiones - 1)) break;
            for (qint64 i = 0; i < pendientes; ++i)
                fila.celdas.append(Celda());
            pendientes = 0;
            for (qint64 i = 0; i < *repeticiones; ++i)
                fila.celdas.append(celda);
        }
        // A limit passed inside the row stops the whole read. The row is not kept.
        if (control.Excedido()) break;
        if (fila.celdas.isEmpty()) {
            // empty rows only move the count on (held below any row a file can have)
            numeroFila = std::min(numeroFila + *repeticionesFila, LimitesLectura::NumeroDeFila);
            continue;
        }
        // The row is copied once per repetition. Each copy gets its own number and is checked by
        // control.Fila, which can stop the copying.
        for (qint64 i = 0; i < *repeticionesFila; ++i) {
            if (!control.Fila(++numeroFila, fila.celdas.size())) break;
            fila.numero = int(numeroFila);
            filas.append(fila);
            if (filaOculta) filasOcultas << fila.numero;
        }
    }
    // Errors are chosen in order: a limit of control first, then a limit of the part, then an XML
    // error.
    if (control.Excedido()) {
        hoja.error = control.error;
        return hoja;
    }
    if (parte.Excedida())
        hoja.error = parte.Mensaje(QStringLiteral("El contenido (content.xml) de %1").arg(ruta));
    else if (r.hasError())
        return danado(r.errorString());
    if (!hoja.error.isEmpty()) return hoja;
    // The state is not 2 when no table matched or the chosen table never closed.
    if (tablas != 2) {
        hoja.error = HojaNoHallada(ruta, pedida, nombres);
        return hoja;
    }
    hoja.supuestos << HojaLeida(nombreTabla, pedida);
    hoja.supuestos << QStringLiteral("Números y fechas tal como los guarda el documento.");
    // Merges are applied only after every row is read, so covered cells can take their first
    // cell's value.
    if (const QString error = CeldasCombinadas::Aplicar(filas, combinadas); !error.isEmpty()) {
        hoja.error = error;
        return hoja;
    }
    SepararEncabezado(filas, hoja, nombreTabla, nombres);
    DecirOcultas(hoja, filasOcultas, columnasOcultas);
    return hoja;
}
