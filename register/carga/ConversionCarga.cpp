/*
 * Turns spreadsheet cells into the text the editor would hold for each field, and flags cells
 * whose figure cannot be taken as read. DetectarDecimal must run first, on the whole sheet: it
 * sets decimal, sistema1904 and the supuesto note, which TextoCampo and the per-row methods then
 * read. Valores gives one row's field texts. Dudas and FigurasAjenas give that row's messages by
 * field: figures in merged cells, doubtful dates, percentages, repeated columns that disagree, and
 * figures written with the other decimal mark.
 */
#include "ConversionCarga.h"

#include "LectorHoja.h"
#include "LibFunciones.h"
#include "LimitesLectura.h"

#include <QRegularExpression>

namespace {

// Removes "$", blanks and non-breaking spaces, so "$ 1 234,50" becomes "1234,50".
QString SinAdornos(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(u'$');
    t.remove(u' ');
    t.remove(QChar(0xA0));
    return t;
}

} // namespace

// Returns 1 for a decimal comma, -1 for a decimal point and 0 when the text shows neither. When
// both marks appear, the last one is the decimal, so "1.234,56" gives 1 and "1,234.56" gives -1.
int ConversionCarga::Evidencia(const QString& texto) {
    const QString t = SinAdornos(texto);
    static const QRegularExpression soloGrupos(QStringLiteral("^-?\\d{1,3}([.,]\\d{3})+$"));
    const qsizetype coma = t.lastIndexOf(u','), punto = t.lastIndexOf(u'.');
    if (coma >= 0 && punto >= 0) return coma > punto ? 1 : -1;
    if (coma < 0 && punto < 0) return 0;
    if (soloGrupos.match(t).hasMatch()) return 0; // "1.234" or "1,234": grouping or decimals
    // A single mark not followed by exact three-digit groups decides: "12,5" gives 1, "12.50"
    // gives -1, while "1.234.567" matched soloGrupos above and gave 0.
    return coma >= 0 ? 1 : -1;
}

namespace {

// Whether two field texts say the same: the same number however written, or the same text.
bool MismaCifra(const QString& a, const QString& b) {
    // Identical texts match even when they are not numbers. Numbers are compared by value, so
    // "1,50" and "1,5" match, and a conversion error counts as different.
    if (a == b) return true;
    if (!LibFunciones::EsNumero(a) || !LibFunciones::EsNumero(b)) return false;
    try {
        return LibFunciones::ADoble(a) == LibFunciones::ADoble(b);
    } catch (const ErrorEjecucion&) {
        return false;
    }
}

} // namespace

// Only text cells in the number columns the header holds are counted; cells the workbook stores as
// numbers show no mark.
void ConversionCarga::DetectarDecimal(const Hoja& hoja, const ColumnasCarga& columnas, Decimal porDefecto) {
    sistema1904 = hoja.sistema1904;
    int comas = 0, puntos = 0, textos = 0;
    for (const ColumnasCarga::Columna& c : ColumnasCarga::Todas()) {
        if (c.clase != ColumnasCarga::Clase::Numero) continue;
        const int pos = columnas.posiciones.value(QString::fromLatin1(c.campo), -1);
        if (pos < 0) continue;
        for (const FilaHoja& fila : hoja.filas) {
            if (pos >= fila.celdas.size() || fila.celdas.at(pos).tipo != Celda::Tipo::Texto) continue;
            ++textos;
            const int e = Evidencia(fila.celdas.at(pos).texto);
            if (e > 0) ++comas;
            if (e < 0) ++puntos;
        }
    }
    supuesto.clear();
    // With no text figure at all the default applies and no note is left.
    if (textos == 0) {
        decimal = porDefecto;
        return;
    }
    if (comas == 0 && puntos == 0) {
        decimal = porDefecto;
        supuesto = QStringLiteral("Separador decimal: %1 (supuesto: ninguna cifra lo muestra).")
                       .arg(decimal == Decimal::Coma ? QStringLiteral("coma") : QStringLiteral("punto"));
        return;
    }
    // The majority wins and a tie goes to the comma. For example, 5 comma figures and 2 point
    // figures choose Coma and note that 2 will be refused, as FiguraAjena does.
    decimal = comas >= puntos ? Decimal::Coma : Decimal::Punto;
    const int aFavor = decimal == Decimal::Coma ? comas : puntos;
    const int enContra = decimal == Decimal::Coma ? puntos : comas;
    supuesto = QStringLiteral("Separador decimal: %1 (lo muestran %2 cifras%3).")
                   .arg(decimal == Decimal::Coma ? QStringLiteral("coma") : QStringLiteral("punto"))
                   .arg(aFavor)
                   .arg(enContra ? QStringLiteral("; %1 cifras muestran el otro y serán rechazadas").arg(enContra)
                                 : QString());
}

// Accepts an optional leading minus, then either plain digits or 1 to 3 digits followed by
// three-digit groups, then an optional decimal part. The result has no group marks and uses "." as
// the decimal. With Coma, "1.234,56" gives "1234.56" and "12,5" gives "12.5", while "12.34",
// "(100)" and "100-" give no value.
std::optional<QString> ConversionCarga::Plano(const QString& texto, Decimal decimal) {
    QString t = SinAdornos(texto);
    const QChar separador = decimal == Decimal::Coma ? u',' : u'.';
    const QChar grupo = decimal == Decimal::Coma ? u'.' : u',';
    static const QRegularExpression conComa(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
    static const QRegularExpression conPunto(QStringLiteral("^-?(\\d{1,3}(,\\d{3})+|\\d+)(\\.\\d+)?$"));
    if (!(decimal == Decimal::Coma ? conComa : conPunto).match(t).hasMatch()) return std::nullopt;
    t.remove(grupo);
    t.replace(separador, u'.');
    return t;
}

QString ConversionCarga::TextoCampo(const Celda& celda, ColumnasCarga::Clase clase,
                                    const QString& campo) const {
    switch (celda.tipo) {
    case Celda::Tipo::Vacia:
        return {};
    case Celda::Tipo::Fecha:
        // Date cells always go as dd/MM/yyyy, whatever format the sheet shows.
        return celda.fecha.toString(QStringLiteral("dd/MM/yyyy"));
    case Celda::Tipo::Numero: {
        if (clase == ColumnasCarga::Clase::Fecha) {
            // a date column holding a bare serial number: the day it counts
            const QDate dia = LectorHoja::FechaDeSerie(celda.texto.toDouble(), sistema1904);
            if (dia.isValid()) return dia.toString(QStringLiteral("dd/MM/yyyy"));
        }
        // a text column (an identification written as a number) keeps every digit the file has
        QString t =
            clase == ColumnasCarga::Clase::Texto && !celda.completo.isEmpty() ? celda.completo : celda.texto;
        // Each "." in the cell's text becomes the regional decimal separator.
        return t.replace(u'.', LibFunciones::SeparadorDecimal());
    }
    case Celda::Tipo::Texto:
        break;
    }
    const QString t = celda.texto.trimmed();
    if (clase == ColumnasCarga::Clase::Numero) {
        // Number text that Plano reads becomes the regional form; text it refuses falls through
        // unchanged.
        if (const auto plano = Plano(t, decimal)) {
            QString regional = *plano;
            return regional.replace(u'.', LibFunciones::SeparadorDecimal());
        }
    }
    // Text in a date column is left to fechas, which is given the field name.
    if (clase == ColumnasCarga::Clase::Fecha) return fechas.Texto(campo, t);
    // a text that is no number goes as it is: the editor's rule refuses it in its own words
    return t;
}

// Only fields the header holds are filled. A cell past the row's end or empty gives no key, so a
// missing key means an empty field.
QMap<QString, QString> ConversionCarga::Valores(const FilaHoja& fila, const ColumnasCarga& columnas) const {
    QMap<QString, QString> valores;
    for (auto it = columnas.posiciones.cbegin(); it != columnas.posiciones.cend(); ++it) {
        if (it.value() >= fila.celdas.size()) continue;
        const Celda& celda = fila.celdas.at(it.value());
        if (celda.vacia()) continue;
        const ColumnasCarga::Columna* col = ColumnasCarga::DeCampo(it.key());
        valores.insert(it.key(), TextoCampo(celda, col ? col->clase : ColumnasCarga::Clase::Texto, it.key()));
    }
    // A repeated column fills its field only when the earlier columns left it empty; the first
    // non-empty repeat, in posicionesRepetidas order, wins.
    for (qsizetype k = 0; k < columnas.posicionesRepetidas.size(); ++k) {
        const QString& campo = columnas.camposRepetidos.at(k);
        const int pos = columnas.posicionesRepetidas.at(k);
        if (valores.contains(campo) || pos >= fila.celdas.size() || fila.celdas.at(pos).vacia()) continue;
        const ColumnasCarga::Columna* col = ColumnasCarga::DeCampo(campo);
        valores.insert(
            campo, TextoCampo(fila.celdas.at(pos), col ? col->clase : ColumnasCarga::Clase::Texto, campo));
    }
    return valores;
}

// The currency fields; Dudas questions their figures when they sit in merged cells.
bool ConversionCarga::EsImporte(const QString& campo) {
    static const QStringList importes = {QStringLiteral("COSTO"), QStringLiteral("VALOR_RECUPERO"),
                                         QStringLiteral("COSTO_INICIO"), QStringLiteral("DEP_EJERCICIO"),
                                         QStringLiteral("DEP_ACUMULADA")};
    return importes.contains(campo.toUpper());
}

QMap<QString, QString> ConversionCarga::Dudas(const FilaHoja& fila, const ColumnasCarga& columnas) const {
    QMap<QString, QString> dudas;
    const auto clase = [](const QString& campo) {
        const ColumnasCarga::Columna* col = ColumnasCarga::DeCampo(campo);
        return col ? col->clase : ColumnasCarga::Clase::Texto;
    };
    for (auto it = columnas.posiciones.cbegin(); it != columnas.posiciones.cend(); ++it) {
        if (it.value() >= fila.celdas.size()) continue;
        const Celda& celda = fila.celdas.at(it.value());
        // A merged importe takes precedence over the date check. QMap::insert replaces, so the
        // percentage message below can take the place of a merged-cell message for the same field.
        if (!celda.combinada.isEmpty() && EsImporte(it.key()))
            dudas.insert(it.key(),
                         QStringLiteral("La cifra %1 está en celdas combinadas sobre varias filas (%2): la "
                                        "planilla la muestra una vez para todas y no se sabe cuánto es de "
                                        "cada fila. Separe la combinación y escriba la cifra de cada fila")
                             .arg(celda.Mostrar().trimmed(), celda.combinada));
        else if (celda.tipo == Celda::Tipo::Texto && clase(it.key()) == ColumnasCarga::Clase::Fecha)
            if (const QString duda = fechas.Duda(it.key(), celda.texto); !duda.isEmpty())
                dudas.insert(it.key(), duda);
        // a percentage written as text ("100%"): its figure is the hundredth part
        static const QRegularExpression porcentaje(QStringLiteral("^\\s*-?[\\d.,]+\\s*%\\s*$"));
        // For example, "105%" in a number column is questioned rather than read as the figure 105.
        if (celda.tipo == Celda::Tipo::Texto && clase(it.key()) == ColumnasCarga::Clase::Numero &&
            porcentaje.match(celda.texto).hasMatch())
            dudas.insert(it.key(),
                         QStringLiteral("La cifra «%1» está escrita como porcentaje: escríbala como número "
                                        "(100% es 1; 105% es 1,05)")
                             .arg(celda.texto.trimmed()));
    }
    // a field given by two columns that say different things in the row
    for (qsizetype k = 0; k < columnas.posicionesRepetidas.size(); ++k) {
        const QString& campo = columnas.camposRepetidos.at(k);
        const int pos = columnas.posicionesRepetidas.at(k), primera = columnas.posiciones.value(campo, -1);
        // A field is skipped when it is already doubted, when its first column was not found, or
        // when either cell is past the row's end or empty.
        if (dudas.contains(campo) || primera < 0 || pos >= fila.celdas.size() ||
            primera >= fila.celdas.size() || fila.celdas.at(pos).vacia() || fila.celdas.at(primera).vacia())
            continue;
        // Converted texts are compared, so the text "1.234,5" in a comma file and a numeric cell
        // holding 1234.5 count as the same figure.
        const QString a = TextoCampo(fila.celdas.at(primera), clase(campo), campo).trimmed();
        const QString b = TextoCampo(fila.celdas.at(pos), clase(campo), campo).trimmed();
        if (MismaCifra(a, b)) continue;
        dudas.insert(campo, QStringLiteral(
                                "Las columnas «%1» (%2) y «%3» (%4) dicen distinto en esta fila (%5 y %6): "
                                "no se sabe cuál grabar. Deje una sola columna, o la misma cifra en las dos")
                                .arg(columnas.TituloEnArchivo(campo), LimitesLectura::LetrasColumna(primera),
                                     columnas.repetidos.at(k), LimitesLectura::LetrasColumna(pos), a, b));
    }
    return dudas;
}

// A message is given only for text in a number column that the detected form refuses and the other
// form reads, such as "1,234.56" in a comma file. Text neither form reads gets no message and is
// left to the editor's rule.
QString ConversionCarga::FiguraAjena(const Celda& celda, ColumnasCarga::Clase clase) const {
    if (celda.tipo != Celda::Tipo::Texto || clase != ColumnasCarga::Clase::Numero) return {};
    const QString t = celda.texto.trimmed();
    const Decimal otro = decimal == Decimal::Coma ? Decimal::Punto : Decimal::Coma;
    if (Plano(t, decimal) || !Plano(t, otro)) return {};
    return QStringLiteral("La cifra «%1» no está escrita con %2, la forma de las cifras de este archivo (como "
                          "%3): no se toma, para no grabar otro importe")
        .arg(t,
             decimal == Decimal::Coma ? QStringLiteral("coma decimal") : QStringLiteral("punto decimal"),
             decimal == Decimal::Coma ? QStringLiteral("1.234,56") : QStringLiteral("1,234.56"));
}

QMap<QString, QString> ConversionCarga::FigurasAjenas(const FilaHoja& fila,
                                                      const ColumnasCarga& columnas) const {
    QMap<QString, QString> ajenas;
    for (auto it = columnas.posiciones.cbegin(); it != columnas.posiciones.cend(); ++it) {
        if (it.value() >= fila.celdas.size()) continue;
        const ColumnasCarga::Columna* col = ColumnasCarga::DeCampo(it.key());
        // Columns the catalogue does not know count as text and so never get a message.
        const QString mensaje = FiguraAjena(fila.celdas.at(it.value()), col ? col->clase : ColumnasCarga::Clase::Texto);
        if (!mensaje.isEmpty()) ajenas.insert(it.key(), mensaje);
    }
    return ajenas;
}
