// Office Open XML workbooks (.xlsx): the zip container through QuaZip, its XML parts streamed
// through QXmlStreamReader, within LimitesLectura. One sheet is read: the one asked for by name, or
// the first visible worksheet (hidden sheets and chart sheets are passed over); merged cells take
// the value of the merge's first cell. Cells keep what the workbook stores: shared and inline
// strings as text, numbers as their stored decimal text, and numbers under a date format as dates
// converted from their serial day number exactly (1900 or 1904 system, as the workbook says), with
// no regional guessing. A cell whose value the workbook does not say plainly keeps the reason
// (Celda::defecto).
#include "LectorHoja.h"

#include "CeldasCombinadas.h"
#include "LimitesLectura.h"
#include "NumeroTexto.h"
#include "ParteZip.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <cmath>
#include <optional>

namespace {

using LimitesLectura::LargoCelda;

// Column index (0-based) of a cell reference such as "AB12"; -1 when it has no letters, -2 when
// it names no column a workbook can have (more than three letters: past XFD).
qint64 ColumnaDeReferencia(QStringView ref) {
    qint64 col = 0;
    int letras = 0;
    for (const QChar c : ref) {
        const char16_t l = c.toUpper().unicode();
        if (l < u'A' || l > u'Z') break;
        if (++letras > 3) return -2;
        col = col * 26 + (l - u'A' + 1);
    }
    return letras ? col - 1 : -1;
}

// A whole number written plainly (digits only, blanks around allowed); no value otherwise.
std::optional<qint64> Entero(QStringView texto) {
    texto = texto.trimmed();
    if (texto.isEmpty() || texto.size() > 18) return std::nullopt;
    for (const QChar c : texto)
        if (c < u'0' || c > u'9') return std::nullopt;
    return texto.toLongLong();
}

// The text of the element the reader stands on, up to its end: its characters, and for rich
// text (a shared or inline string) the runs of its <t> elements without the phonetic hints.
// An entity reference the file does not resolve leaves its name in *entidad; a text past the
// cell's length stops at it with *largo set.
struct TextoLeido {
    QString texto;
    QString entidad;
    bool largo = false;
};

TextoLeido LeerTexto(QXmlStreamReader& r) {
    TextoLeido t;
    int profundidad = 1, fonetica = 0;
    bool enT = false;
    const bool rico = r.name() == u"si" || r.name() == u"is";
    while (profundidad > 0 && !r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++profundidad;
            if (r.name() == u"rPh") ++fonetica;
            if (r.name() == u"t") enT = true;
        } else if (r.isEndElement()) {
            --profundidad;
            if (r.name() == u"rPh") --fonetica;
            if (r.name() == u"t") enT = false;
        } else if ((r.isCharacters() || r.isEntityReference()) && (!rico || (enT && fonetica == 0))) {
            if (r.isEntityReference()) {
                if (t.entidad.isEmpty()) t.entidad = r.name().toString();
                continue;
            }
            if (t.texto.size() + r.text().size() > LargoCelda) {
                t.largo = true;
                continue;
            }
            t.texto += r.text();
        }
    }
    return t;
}

QString MensajeEntidad(const QString& entidad) {
    return QStringLiteral(
               "La celda tiene la referencia &%1;, que el archivo no define: no se sabe qué texto dice")
        .arg(entidad);
}

// Whether a number format code shows a date: it has day, month or year letters outside quoted
// text, escaped characters and bracketed sections (colours, conditions, elapsed times).
bool FormatoDeFecha(const QString& codigo) {
    bool comillas = false;
    int corchetes = 0;
    for (qsizetype i = 0; i < codigo.size(); ++i) {
        const QChar c = codigo[i];
        if (c == u'"') comillas = !comillas;
        if (comillas) continue;
        if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
            continue;
        }
        if (c == u'[') ++corchetes;
        if (c == u']') --corchetes;
        if (corchetes > 0) continue;
        const QChar l = c.toLower();
        if (l == u'd' || l == u'm' || l == u'y') return true;
    }
    return false;
}

bool FormatoIncorporadoDeFecha(int id) {
    return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

// The shared strings, each as read (with what made it unreadable). False, with *error, when
// the table goes past a limit.
struct Compartido {
    QString texto;
    QString defecto;
};

bool CadenasCompartidas(QIODevice& parte, const QString& ruta, QList<Compartido>& cadenas, QString* error) {
    QXmlStreamReader r(&parte);
    while (!r.atEnd()) {
        r.readNext();
        if (const QString externa = LectorHoja::EntidadExterna(r, ruta); !externa.isEmpty()) {
            *error = externa;
            return false;
        }
        if (!r.isStartElement() || r.name() != u"si") continue;
        if (cadenas.size() >= LimitesLectura::TextosCompartidos) {
            *error =
                QStringLiteral("El libro tiene más de %1 textos compartidos, más de los que se leen para una "
                               "carga inicial.")
                    .arg(LimitesLectura::Cifra(LimitesLectura::TextosCompartidos));
            return false;
        }
        const TextoLeido t = LeerTexto(r);
        Compartido c{t.texto, {}};
        if (!t.entidad.isEmpty()) c.defecto = MensajeEntidad(t.entidad);
        if (t.largo)
            c.defecto = QStringLiteral("El texto tiene más de %1 caracteres, el máximo de una celda")
                            .arg(LimitesLectura::Cifra(LargoCelda));
        cadenas.append(c);
    }
    return true;
}

// For each cell style (index of cellXfs), whether it shows a date.
QList<bool> EstilosDeFecha(QIODevice& xml) {
    QHash<int, QString> propios;
    QList<bool> estilos;
    QXmlStreamReader r(&xml);
    bool enCellXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == u"numFmt") {
                if (propios.size() < 65536)
                    propios.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                                   r.attributes().value(QLatin1String("formatCode")).toString());
            } else if (r.name() == u"cellXfs") {
                enCellXfs = true;
            } else if (r.name() == u"xf" && enCellXfs) {
                const int id = r.attributes().value(QLatin1String("numFmtId")).toInt();
                if (estilos.size() >= 65536) break; // Excel's own count of cell formats
                estilos.append(propios.contains(id) ? FormatoDeFecha(propios.value(id))
                                                    : FormatoIncorporadoDeFecha(id));
            }
        } else if (r.isEndElement() && r.name() == u"cellXfs") {
            enCellXfs = false;
        }
    }
    return estilos;
}

// The number as a spreadsheet program shows it at full precision: 15 significant digits (the
// binary form "0.30000000000000004" is the 0.3 that was typed), plain decimal text. No value
// when the workbook stores no number there ("1,5", a text under a number cell).
std::optional<QString> DecimalPlano(const QString& almacenado) {
    bool ok = false;
    const double valor = almacenado.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(valor)) return std::nullopt;
    return NumeroTexto::TextoDoble(valor, QLocale::c());
}

} // namespace

QDate LectorHoja::FechaDeSerie(double serie, bool sistema1904) {
    if (!std::isfinite(serie) || serie < 0 || serie > 3e6) return {};
    // the time of day rounded to the second first: a day's last instant shows as the next day
    const qint64 dias = qint64(std::floor(serie + 0.5 / 86400));
    if (sistema1904) return QDate(1904, 1, 1).addDays(dias);
    if (dias < 1 || dias == 60) return {};
    // up to day 59 (28/02/1900) the count starts at 31/12/1899; from day 61 on it carries the
    // extra day 60
    return dias < 60 ? QDate(1899, 12, 31).addDays(dias) : QDate(1899, 12, 30).addDays(dias);
}

Hoja LectorHoja::LeerXlsx(QIODevice& dispositivo, const QString& ruta, const QString& pedida) {
    Hoja hoja;
    if (hoja.error = ContenedorDudoso(dispositivo, ruta); !hoja.error.isEmpty()) return hoja;
    QuaZip zip(&dispositivo);
    if (!zip.open(QuaZip::mdUnzip)) {
        hoja.error = QStringLiteral("No se pudo abrir %1 como libro de Excel (.xlsx).").arg(ruta);
        return hoja;
    }
    ParteZip parte(zip);
    const auto excedida = [&](const QString& nombre) {
        hoja.error = parte.Mensaje(QStringLiteral("La parte %1 del libro %2").arg(nombre, ruta));
        return hoja;
    };
    if (!parte.Abrir(QStringLiteral("xl/workbook.xml"))) {
        hoja.error =
            QStringLiteral("%1 no es un libro de Excel (.xlsx): no tiene xl/workbook.xml.").arg(ruta);
        return hoja;
    }

    // The sheets of the workbook (name, visibility, relationship) and the date system.
    struct HojaDelLibro {
        QString nombre, id;
        bool oculta = false;
    };
    QList<HojaDelLibro> hojas;
    bool sistema1904 = false;
    bool recalcular = false; // the workbook asks to compute every formula again when opened
    {
        QXmlStreamReader r(&parte);
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement()) continue;
            if (r.name() == u"workbookPr") {
                const QString v = r.attributes().value(QLatin1String("date1904")).toString();
                sistema1904 = v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
            } else if (r.name() == u"calcPr") {
                const QString v = r.attributes().value(QLatin1String("fullCalcOnLoad")).toString();
                recalcular = v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
            } else if (r.name() == u"sheet") {
                HojaDelLibro h;
                h.nombre = r.attributes().value(QLatin1String("name")).toString();
                const QStringView estado = r.attributes().value(QLatin1String("state"));
                h.oculta = estado == u"hidden" || estado == u"veryHidden";
                for (const QXmlStreamAttribute& a : r.attributes())
                    if (a.name() == u"id") h.id = a.value().toString();
                hojas.append(h);
            }
        }
    }
    if (parte.Excedida()) return excedida(QStringLiteral("xl/workbook.xml"));
    QHash<QString, QString> partes; // relationship → worksheet part (chart sheets left out)
    QSet<QString> graficos;         // relationships of chart sheets
    if (parte.Abrir(QStringLiteral("xl/_rels/workbook.xml.rels"))) {
        QXmlStreamReader r(&parte);
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement() || r.name() != u"Relationship") continue;
            // a chart sheet (or any part that is no worksheet) says so in its type
            const QStringView tipo = r.attributes().value(QLatin1String("Type"));
            if (tipo.endsWith(u"/chartsheet") && graficos.size() < 65536)
                graficos.insert(r.attributes().value(QLatin1String("Id")).toString());
            if (!tipo.isEmpty() && !tipo.endsWith(u"/worksheet")) continue;
            const QString destino = r.attributes().value(QLatin1String("Target")).toString();
            partes.insert(r.attributes().value(QLatin1String("Id")).toString(),
                          destino.startsWith(u'/') ? destino.mid(1) : QStringLiteral("xl/") + destino);
        }
        if (parte.Excedida()) return excedida(QStringLiteral("xl/_rels/workbook.xml.rels"));
    }
    QString parteHoja, nombrePrimera;
    QStringList nombres;
    for (const HojaDelLibro& h : hojas) {
        // a chart sheet is named for what it is: it has no cells to load
        const bool grafico = graficos.contains(h.id);
        nombres << (grafico ? h.nombre + QStringLiteral(" (gráfico)") : h.nombre);
        if (grafico && !pedida.isEmpty() && h.nombre.compare(pedida.trimmed(), Qt::CaseInsensitive) == 0) {
            hoja.error =
                QStringLiteral("La hoja \"%1\" de %2 es un gráfico, no una hoja de cálculo: no tiene celdas "
                               "que cargar.")
                    .arg(h.nombre, ruta);
            return hoja;
        }
        if (!parteHoja.isEmpty() || !partes.contains(h.id)) continue;
        if (pedida.isEmpty() ? !h.oculta : h.nombre.compare(pedida.trimmed(), Qt::CaseInsensitive) == 0) {
            parteHoja = partes.value(h.id);
            nombrePrimera = h.nombre;
        }
    }
    if (parteHoja.isEmpty() && hojas.isEmpty() && pedida.isEmpty())
        parteHoja = QStringLiteral("xl/worksheets/sheet1.xml"); // a workbook that lists no sheet
    if (parteHoja.isEmpty()) {
        hoja.error = HojaNoHallada(ruta, pedida, nombres);
        return hoja;
    }
    QList<Compartido> cadenas;
    if (parte.Abrir(QStringLiteral("xl/sharedStrings.xml"))) {
        QString error;
        const bool leidas = CadenasCompartidas(parte, ruta, cadenas, &error);
        if (parte.Excedida()) return excedida(QStringLiteral("xl/sharedStrings.xml"));
        if (!leidas) {
            hoja.error = error;
            return hoja;
        }
    }
    QList<bool> estilosFecha;
    if (parte.Abrir(QStringLiteral("xl/styles.xml"))) {
        estilosFecha = EstilosDeFecha(parte);
        if (parte.Excedida()) return excedida(QStringLiteral("xl/styles.xml"));
    }
    if (!parte.Abrir(parteHoja)) {
        hoja.error = QStringLiteral("No se encontró la hoja elegida del libro %1.").arg(ruta);
        return hoja;
    }
    hoja.sistema1904 = sistema1904;
    hoja.supuestos << HojaLeida(nombrePrimera, pedida);
    hoja.supuestos << QStringLiteral("Números y fechas tal como los guarda el libro; fechas del sistema %1.")
                          .arg(sistema1904 ? QStringLiteral("1904") : QStringLiteral("1900"));

    const auto danada = [&](const QString& que) {
        hoja.error = QStringLiteral("La hoja del libro %1 está dañada: %2").arg(ruta, que);
        return hoja;
    };
    ControlLectura control;
    QList<FilaHoja> filas;
    QList<CeldaCombinada> combinadas;
    QXmlStreamReader r(&parte);
    FilaHoja fila;
    qint64 numeroFila = 0, siguienteColumna = 0, filaAnterior = 0;
    bool filaOculta = false;
    QList<int> filasOcultas; // hidden by hand or by a filter: read, and said
    QList<qint64> columnasOcultas;
    QList<bool> columnaOculta(LimitesLectura::Columnas, false);
    int rangosOcultos = 0; // a sheet defines each column once: more ranges than columns are no sheet's
    while (!r.atEnd() && !control.Excedido()) {
        r.readNext();
        if (const QString externa = EntidadExterna(r, ruta); !externa.isEmpty()) {
            hoja.error = externa;
            return hoja;
        }
        const auto marcada = [](QStringView v) {
            return v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
        };
        if (r.isStartElement() && r.name() == u"col") {
            const auto desde = Entero(r.attributes().value(QLatin1String("min")));
            const auto hasta = Entero(r.attributes().value(QLatin1String("max")));
            if (desde && hasta && marcada(r.attributes().value(QLatin1String("hidden"))) &&
                ++rangosOcultos <= LimitesLectura::Columnas)
                for (qint64 c = std::max<qint64>(*desde, 1);
                     c <= std::min<qint64>(*hasta, LimitesLectura::Columnas); ++c)
                    columnaOculta[c - 1] = true;
        } else if (r.isStartElement() && r.name() == u"mergeCell") {
            QString error;
            const auto c = CeldasCombinadas::DeReferencia(r.attributes().value(QLatin1String("ref")), &error);
            if (!c) return danada(error);
            if (combinadas.size() >= LimitesLectura::Celdas) {
                hoja.error = LimitesLectura::MensajeCeldas();
                return hoja;
            }
            combinadas.append(*c);
        } else if (r.isStartElement() && r.name() == u"row") {
            fila = FilaHoja();
            const QStringView numero = r.attributes().value(QLatin1String("r"));
            if (numero.isEmpty()) {
                ++numeroFila;
            } else if (const auto n = Entero(numero); n && *n >= 1) {
                numeroFila = *n;
            } else {
                return danada(QStringLiteral("el número de fila «%1» no es válido.").arg(numero.left(40)));
            }
            // a row given twice, or out of its place, is shown once by one program and twice by another
            if (numeroFila == filaAnterior)
                return danada(QStringLiteral("la fila %1 figura dos veces.").arg(numeroFila));
            if (numeroFila < filaAnterior)
                return danada(QStringLiteral("la fila %1 figura después de la fila %2.")
                                  .arg(numeroFila)
                                  .arg(filaAnterior));
            filaAnterior = numeroFila;
            filaOculta = marcada(r.attributes().value(QLatin1String("hidden")));
            siguienteColumna = 0;
        } else if (r.isEndElement() && r.name() == u"row") {
            if (fila.vacia()) continue;
            if (!control.Fila(numeroFila, fila.celdas.size())) break;
            fila.numero = int(numeroFila);
            filas.append(fila);
            if (filaOculta) filasOcultas << fila.numero;
        } else if (r.isStartElement() && r.name() == u"c") {
            const QXmlStreamAttributes a = r.attributes();
            const QStringView referencia = a.value(QLatin1String("r"));
            qint64 columna = ColumnaDeReferencia(referencia);
            if (columna == -2 || columna >= 16384)
                return danada(
                    QStringLiteral("la referencia de celda «%1» no es válida.").arg(referencia.left(40)));
            if (columna < 0) columna = siguienteColumna;
            if (columna < siguienteColumna)
                return danada(QStringLiteral("la celda %1%2 figura dos veces, o fuera de su lugar.")
                                  .arg(LimitesLectura::LetrasColumna(columna))
                                  .arg(numeroFila));
            siguienteColumna = columna + 1;
            const QString tipo = a.value(QLatin1String("t")).toString();
            const int estilo =
                a.value(QLatin1String("s")).isEmpty() ? 0 : a.value(QLatin1String("s")).toInt();
            TextoLeido valor, enLinea, formula;
            bool hayValor = false, hayFormula = false;
            while (!(r.isEndElement() && r.name() == u"c") && !r.atEnd()) {
                r.readNext();
                if (r.isStartElement() && r.name() == u"v") {
                    valor = LeerTexto(r);
                    hayValor = true;
                } else if (r.isStartElement() && r.name() == u"is") {
                    enLinea = LeerTexto(r);
                    hayValor = true;
                } else if (r.isStartElement() && r.name() == u"f") {
                    formula = LeerTexto(r);
                    hayFormula = true;
                } else if (r.isStartElement()) {
                    r.skipCurrentElement();
                }
            }
            const qint64 numeroActual = numeroFila == 0 ? 1 : numeroFila;
            if (valor.largo || enLinea.largo) {
                control.Largo(numeroActual, columna, LargoCelda + 1);
                break;
            }
            Celda celda;
            // a formula shows its result; where the file keeps none (or one the workbook asks to
            // compute again) the value shown is unknown: an empty result is a text formula's only
            const bool sinResultado =
                !hayValor || (valor.texto.trimmed().isEmpty() && tipo != u"str" && tipo != u"inlineStr");
            if (hayFormula && (recalcular || sinResultado)) {
                celda = Celda::Defectuosa(u'=' + formula.texto.left(200),
                                               recalcular && !sinResultado
                                                   ? FormulaARecalcular(columna, numeroActual)
                                                   : FormulaSinResultado(columna, numeroActual));
            } else if (!valor.entidad.isEmpty() || !enLinea.entidad.isEmpty()) {
                celda = Celda::Defectuosa(
                    valor.texto + enLinea.texto,
                    MensajeEntidad(valor.entidad.isEmpty() ? enLinea.entidad : valor.entidad));
            } else if (tipo == u"s") {
                const auto i = Entero(valor.texto);
                if (!i || *i >= cadenas.size())
                    celda = Celda::Defectuosa(QString(),
                                              QStringLiteral("La celda remite al texto compartido «%1», "
                                                             "que el libro no tiene")
                                                  .arg(valor.texto.left(40)));
                else if (!cadenas.at(*i).defecto.isEmpty())
                    celda = Celda::Defectuosa(cadenas.at(*i).texto, cadenas.at(*i).defecto);
                else
                    celda = Celda::DeTexto(cadenas.at(*i).texto);
            } else if (tipo == u"inlineStr") {
                celda = Celda::DeTexto(enLinea.texto);
            } else if (tipo == u"str" || tipo == u"e") {
                celda = Celda::DeTexto(valor.texto);
            } else if (tipo == u"b") {
                celda = Celda::DeTexto(valor.texto.trimmed() == u"1" ? QStringLiteral("VERDADERO")
                                                                     : QStringLiteral("FALSO"));
            } else if (tipo == u"d") {
                const QDate fecha = QDate::fromString(valor.texto.trimmed().left(10), Qt::ISODate);
                celda = fecha.isValid()
                            ? Celda::DeFecha(fecha)
                            : Celda::Defectuosa(valor.texto, QStringLiteral("La celda guarda «%1» como "
                                                                            "fecha, pero no es una fecha")
                                                                 .arg(valor.texto.left(40)));
            } else if (hayValor && !valor.texto.trimmed().isEmpty()) {
                const auto decimal = DecimalPlano(valor.texto);
                if (!decimal) {
                    celda = Celda::Defectuosa(valor.texto,
                                              QStringLiteral("La celda guarda «%1» como número, pero "
                                                             "no es un número")
                                                  .arg(valor.texto.left(40)));
                } else {
                    const QDate fecha = estilo >= 0 && estilo < estilosFecha.size() && estilosFecha.at(estilo)
                                            ? FechaDeSerie(decimal->toDouble(), sistema1904)
                                            : QDate();
                    // a serial that is no day (0, or the 29/02/1900 that never was) stays a number
                    celda = fecha.isValid() ? Celda::DeFecha(fecha)
                                            : Celda::DeNumero(*decimal, DecimalCompleto(valor.texto));
                }
            }
            if (celda.vacia()) continue; // nothing to keep: no cells are made up to reach it
            if (!control.Columna(numeroActual, columna)) break;
            while (fila.celdas.size() <= columna)
                fila.celdas.append(Celda());
            fila.celdas[columna] = celda;
        }
    }
    if (control.Excedido()) {
        hoja.error = control.error;
        return hoja;
    }
    if (parte.Excedida()) return excedida(parteHoja);
    if (r.hasError()) return danada(r.errorString());
    if (const QString error = CeldasCombinadas::Aplicar(filas, combinadas); !error.isEmpty()) {
        hoja.error = error;
        return hoja;
    }
    SepararEncabezado(filas, hoja, nombrePrimera, nombres);
    for (qint64 c = 0; c < columnaOculta.size(); ++c)
        if (columnaOculta.at(c)) columnasOcultas << c;
    DecirOcultas(hoja, filasOcultas, columnasOcultas);
    return hoja;
}
