// Office Open XML workbooks (.xlsx): the zip container through QuaZip, its XML parts through
// QXmlStreamReader. One sheet is read: the one asked for by name, or the first visible
// worksheet (hidden sheets and chart sheets are passed over); merged cells take the value of
// the merge's first cell. Cells keep what the workbook stores: shared
// and inline strings as text, numbers as their stored decimal text, and numbers under a date
// format as dates converted from their serial day number exactly (1900 or 1904 system, as the
// workbook says), with no regional guessing.
#include "LectorHoja.h"

#include "CeldasCombinadas.h"
#include "NumeroTexto.h"

#include <QHash>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <cmath>

namespace {

QByteArray LeerParte(QuaZip& zip, const QString& nombre, bool* hallada) {
    *hallada = false;
    if (!zip.setCurrentFile(nombre, QuaZip::csInsensitive)) return {};
    QuaZipFile parte(&zip);
    if (!parte.open(QIODevice::ReadOnly)) return {};
    *hallada = true;
    return parte.readAll();
}

// Column index (0-based) of a cell reference such as "AB12"; -1 when it has no letters.
int ColumnaDeReferencia(QStringView ref) {
    int col = 0, letras = 0;
    for (const QChar c : ref) {
        if (!c.isLetter()) break;
        col = col * 26 + (c.toUpper().unicode() - 'A' + 1);
        ++letras;
    }
    return letras ? col - 1 : -1;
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

QStringList CadenasCompartidas(const QByteArray& xml) {
    QStringList cadenas;
    QXmlStreamReader r(xml);
    QString actual;
    bool enSi = false;
    int fonetica = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == u"si") {
                enSi = true;
                actual.clear();
            } else if (r.name() == u"rPh") {
                ++fonetica; // phonetic hints are not part of the text
            } else if (r.name() == u"t" && enSi && fonetica == 0) {
                actual += r.readElementText();
            }
        } else if (r.isEndElement()) {
            if (r.name() == u"si") {
                cadenas.append(actual);
                enSi = false;
            } else if (r.name() == u"rPh") {
                --fonetica;
            }
        }
    }
    return cadenas;
}

// For each cell style (index of cellXfs), whether it shows a date.
QList<bool> EstilosDeFecha(const QByteArray& xml) {
    QHash<int, QString> propios;
    QList<bool> estilos;
    QXmlStreamReader r(xml);
    bool enCellXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == u"numFmt") {
                propios.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                               r.attributes().value(QLatin1String("formatCode")).toString());
            } else if (r.name() == u"cellXfs") {
                enCellXfs = true;
            } else if (r.name() == u"xf" && enCellXfs) {
                const int id = r.attributes().value(QLatin1String("numFmtId")).toInt();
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
// binary form "0.30000000000000004" is the 0.3 that was typed), plain decimal text.
QString DecimalPlano(const QString& almacenado) {
    bool ok = false;
    const double valor = almacenado.trimmed().toDouble(&ok);
    if (!ok) return almacenado.trimmed();
    return NumeroTexto::TextoDoble(valor, QLocale::c());
}

} // namespace

QDate LectorHoja::FechaDeSerie(double serie, bool sistema1904) {
    if (!std::isfinite(serie) || serie < 0) return {};
    const qint64 dias = qint64(std::floor(serie));
    if (sistema1904) return QDate(1904, 1, 1).addDays(dias);
    if (dias < 1 || dias == 60) return {};
    // up to day 59 (28/02/1900) the count starts at 31/12/1899; from day 61 on it carries the
    // extra day 60
    return dias < 60 ? QDate(1899, 12, 31).addDays(dias) : QDate(1899, 12, 30).addDays(dias);
}

HojaCarga LectorHoja::LeerXlsx(const QString& ruta, const QString& pedida) {
    HojaCarga hoja;
    QuaZip zip(ruta);
    if (!zip.open(QuaZip::mdUnzip)) {
        hoja.error = QStringLiteral("No se pudo abrir %1 como libro de Excel (.xlsx).").arg(ruta);
        return hoja;
    }
    bool hallada = false;
    const QByteArray libro = LeerParte(zip, QStringLiteral("xl/workbook.xml"), &hallada);
    if (!hallada) {
        hoja.error = QStringLiteral("%1 no es un libro de Excel (.xlsx): no tiene xl/workbook.xml.").arg(ruta);
        return hoja;
    }

    // The sheets of the workbook (name, visibility, relationship) and the date system.
    struct Hoja {
        QString nombre, id;
        bool oculta = false;
    };
    QList<Hoja> hojas;
    bool sistema1904 = false;
    {
        QXmlStreamReader r(libro);
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement()) continue;
            if (r.name() == u"workbookPr") {
                const QString v = r.attributes().value(QLatin1String("date1904")).toString();
                sistema1904 = v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
            } else if (r.name() == u"sheet") {
                Hoja h;
                h.nombre = r.attributes().value(QLatin1String("name")).toString();
                const QStringView estado = r.attributes().value(QLatin1String("state"));
                h.oculta = estado == u"hidden" || estado == u"veryHidden";
                for (const QXmlStreamAttribute& a : r.attributes())
                    if (a.name() == u"id") h.id = a.value().toString();
                hojas.append(h);
            }
        }
    }
    QHash<QString, QString> partes; // relationship → worksheet part (chart sheets left out)
    {
        const QByteArray relaciones = LeerParte(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), &hallada);
        QXmlStreamReader r(relaciones);
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement() || r.name() != u"Relationship") continue;
            if (!r.attributes().value(QLatin1String("Type")).endsWith(u"/worksheet")) continue;
            const QString destino = r.attributes().value(QLatin1String("Target")).toString();
            partes.insert(r.attributes().value(QLatin1String("Id")).toString(),
                          destino.startsWith(u'/') ? destino.mid(1) : QStringLiteral("xl/") + destino);
        }
    }
    QString parteHoja, nombrePrimera;
    QStringList nombres;
    for (const Hoja& h : hojas) {
        nombres << h.nombre;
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
    const QStringList cadenas = CadenasCompartidas(LeerParte(zip, QStringLiteral("xl/sharedStrings.xml"), &hallada));
    const QList<bool> estilosFecha = EstilosDeFecha(LeerParte(zip, QStringLiteral("xl/styles.xml"), &hallada));
    const QByteArray datos = LeerParte(zip, parteHoja, &hallada);
    if (!hallada) {
        hoja.error = QStringLiteral("No se encontró la primera hoja del libro %1.").arg(ruta);
        return hoja;
    }
    hoja.supuestos << HojaLeida(nombrePrimera, pedida);
    hoja.supuestos << QStringLiteral("Números y fechas tal como los guarda el libro; fechas del sistema %1.")
                          .arg(sistema1904 ? QStringLiteral("1904") : QStringLiteral("1900"));

    QList<FilaCarga> filas;
    QList<CeldaCombinada> combinadas;
    QXmlStreamReader r(datos);
    FilaCarga fila;
    int siguienteFila = 1, siguienteColumna = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"mergeCell") {
            if (const auto c = CeldasCombinadas::DeReferencia(r.attributes().value(QLatin1String("ref"))))
                combinadas.append(*c);
        } else if (r.isStartElement() && r.name() == u"row") {
            fila = FilaCarga();
            const QStringView numero = r.attributes().value(QLatin1String("r"));
            fila.numero = numero.isEmpty() ? siguienteFila : numero.toInt();
            siguienteFila = fila.numero + 1;
            siguienteColumna = 0;
        } else if (r.isEndElement() && r.name() == u"row") {
            filas.append(fila);
        } else if (r.isStartElement() && r.name() == u"c") {
            const QXmlStreamAttributes a = r.attributes();
            int columna = ColumnaDeReferencia(a.value(QLatin1String("r")));
            if (columna < 0) columna = siguienteColumna;
            siguienteColumna = columna + 1;
            const QString tipo = a.value(QLatin1String("t")).toString();
            const int estilo = a.value(QLatin1String("s")).isEmpty() ? 0 : a.value(QLatin1String("s")).toInt();
            QString valor, enLinea;
            bool hayValor = false;
            while (!(r.isEndElement() && r.name() == u"c") && !r.atEnd()) {
                r.readNext();
                if (r.isStartElement() && r.name() == u"v") {
                    valor = r.readElementText();
                    hayValor = true;
                } else if (r.isStartElement() && r.name() == u"t") {
                    enLinea += r.readElementText();
                    hayValor = true;
                } else if (r.isStartElement() && r.name() == u"rPh") {
                    r.skipCurrentElement();
                }
            }
            CeldaCarga celda;
            if (tipo == u"s") {
                const int i = valor.toInt();
                celda = CeldaCarga::DeTexto(i >= 0 && i < cadenas.size() ? cadenas.at(i) : QString());
            } else if (tipo == u"inlineStr") {
                celda = CeldaCarga::DeTexto(enLinea);
            } else if (tipo == u"str" || tipo == u"e") {
                celda = CeldaCarga::DeTexto(valor);
            } else if (tipo == u"b") {
                celda = CeldaCarga::DeTexto(valor == u"1" ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO"));
            } else if (tipo == u"d") {
                celda = CeldaCarga::DeFecha(QDate::fromString(valor.left(10), Qt::ISODate));
            } else if (hayValor && !valor.trimmed().isEmpty()) {
                const QDate fecha = estilo >= 0 && estilo < estilosFecha.size() && estilosFecha.at(estilo)
                                        ? FechaDeSerie(valor.toDouble(), sistema1904)
                                        : QDate();
                // a serial that is no day (0, or the 29/02/1900 that never was) stays a number
                celda = fecha.isValid() ? CeldaCarga::DeFecha(fecha) : CeldaCarga::DeNumero(DecimalPlano(valor));
            }
            while (fila.celdas.size() <= columna)
                fila.celdas.append(CeldaCarga());
            fila.celdas[columna] = celda;
        }
    }
    if (r.hasError()) {
        hoja.error = QStringLiteral("La hoja del libro %1 está dañada: %2").arg(ruta, r.errorString());
        return hoja;
    }
    CeldasCombinadas::Aplicar(filas, combinadas);
    SepararEncabezado(filas, hoja);
    return hoja;
}
