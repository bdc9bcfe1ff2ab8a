/*
 * Decides for each date field placed in the sheet whether its text dates are day/month, month/day
 * or both, and then applies that choice. Detectar clears and refills orden_, pruebas_ and
 * supuestos from the text cells that match the pattern in Leer. Texto and Duda only read orden_
 * and pruebas_, so they depend on Detectar having run on the same columns. A field missing from
 * orden_ counts as day/month.
 */
#include "OrdenFechas.h"

#include "LimitesLectura.h"

#include <QRegularExpression>

#include <optional>

namespace {

// The two first numbers of a date written d/m/y or m/d/y ("/", "." or "-" between them).
struct Partes {
    int primero = 0, segundo = 0;
    QString separador, anio;
};

std::optional<Partes> Leer(const QString& texto) {
    // Accepts a day or month of one or two digits, the same separator twice, a year of two to four
    // digits, and blanks around: "3/5/26" matches, "3/5-26" does not.
    static const QRegularExpression fecha(
        QStringLiteral("^\\s*(\\d{1,2})([/.\\-])(\\d{1,2})\\2(\\d{2,4})\\s*$"));
    const QRegularExpressionMatch m = fecha.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    return Partes{m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2), m.captured(4)};
}

// The first date of a column that shows an order, and its row.
struct Prueba {
    QString texto;
    int fila = 0;
    bool hay() const { return fila > 0; }
    QString Decir() const { return QStringLiteral("%1, fila %2").arg(texto.trimmed()).arg(fila); }
};

} // namespace

void OrdenFechas::Detectar(const Hoja& hoja, const ColumnasCarga& columnas) {
    orden_.clear();
    pruebas_.clear();
    supuestos.clear();
    struct Columna {
        QString campo;
        int posicion;
        Prueba diaMes, mesDia;
    };
    QList<Columna> conTexto;
    for (const ColumnasCarga::Columna& c : ColumnasCarga::Todas()) {
        const QString campo = QString::fromLatin1(c.campo);
        const int pos = columnas.posiciones.value(campo, -1);
        if (c.clase != ColumnasCarga::Clase::Fecha || pos < 0) continue;
        Columna col{campo, pos, {}, {}};
        bool hayTextos = false;
        for (const FilaHoja& fila : hoja.filas) {
            // Only text cells are looked at; cells of any other type are passed over.
            if (pos >= fila.celdas.size() || fila.celdas.at(pos).tipo != Celda::Tipo::Texto) continue;
            const auto p = Leer(fila.celdas.at(pos).texto);
            if (!p) continue;
            hayTextos = true;
            // "30/11/2026" proves day/month and "11/30/2026" proves month/day, while "05/03/2026"
            // proves neither. Only the first proof of each order is kept.
            if (p->primero > 12 && p->segundo >= 1 && p->segundo <= 12 && !col.diaMes.hay())
                col.diaMes = {fila.celdas.at(pos).texto, fila.numero};
            if (p->segundo > 12 && p->primero >= 1 && p->primero <= 12 && !col.mesDia.hay())
                col.mesDia = {fila.celdas.at(pos).texto, fila.numero};
        }
        // A column with no matching text gets no entry in orden_ and no sentence.
        if (hayTextos) conTexto.append(col);
    }
    bool algunaDiaMes = false, algunaMesDia = false;
    for (const Columna& c : conTexto) {
        // A column counts towards the file-wide order only when it shows one order alone; a column
        // showing both counts for neither.
        algunaDiaMes = algunaDiaMes || (c.diaMes.hay() && !c.mesDia.hay());
        algunaMesDia = algunaMesDia || (c.mesDia.hay() && !c.diaMes.hay());
    }
    for (const Columna& c : conTexto) {
        const QString nombre =
            QStringLiteral("Fechas escritas como texto en «%1» (columna %2): ")
                .arg(columnas.TituloEnArchivo(c.campo), LimitesLectura::LetrasColumna(c.posicion));
        if (c.diaMes.hay() && c.mesDia.hay()) {
            orden_.insert(c.campo, Orden::Mezclado);
            pruebas_.insert(
                c.campo,
                QStringLiteral("día/mes como %1; mes/día como %2").arg(c.diaMes.Decir(), c.mesDia.Decir()));
            supuestos
                << nombre +
                       QStringLiteral(
                           "están en los dos órdenes, día/mes (%1) y mes/día (%2); las que se leen de las "
                           "dos maneras se rechazan.")
                           .arg(c.diaMes.Decir(), c.mesDia.Decir());
        } else if (c.mesDia.hay() || (!c.diaMes.hay() && algunaMesDia && !algunaDiaMes)) {
            // The column is read month/day when it shows only that order, or when it shows none
            // while some other column shows only month/day and none shows only day/month.
            orden_.insert(c.campo, Orden::MesDia);
            supuestos << nombre + (c.mesDia.hay()
                                       ? QStringLiteral("mes/día/año, como muestra %1; se leen en ese orden.")
                                             .arg(c.mesDia.Decir())
                                       : QStringLiteral("mes/día/año, como las otras fechas del archivo."));
        } else {
            // Everything else is read day/month, including a column without proof when the other
            // columns show no single order or show both.
            orden_.insert(c.campo, Orden::DiaMes);
            supuestos << nombre + (c.diaMes.hay()
                                       ? QStringLiteral("día/mes/año, como muestra %1.").arg(c.diaMes.Decir())
                                       : QStringLiteral("día/mes/año (supuesto: ninguna fecha lo muestra)."));
        }
    }
}

QString OrdenFechas::Texto(const QString& campo, const QString& texto) const {
    // Only month/day columns are rewritten: "3/5/26" becomes "05/03/26", with both numbers padded
    // to two digits and the separator and year kept as written.
    if (orden_.value(campo.toUpper(), Orden::DiaMes) != Orden::MesDia) return texto;
    const auto p = Leer(texto);
    if (!p) return texto;
    return QStringLiteral("%1%2%3%2%4")
        .arg(p->segundo, 2, 10, QLatin1Char('0'))
        .arg(p->separador)
        .arg(p->primero, 2, 10, QLatin1Char('0'))
        .arg(p->anio);
}

QString OrdenFechas::Duda(const QString& campo, const QString& texto) const {
    if (orden_.value(campo.toUpper(), Orden::DiaMes) != Orden::Mezclado) return {};
    const auto p = Leer(texto);
    // Nothing is returned when the text does not match, when either number passes 12 (only one
    // order fits), or when both numbers are equal, since "07/07/2026" reads the same both ways.
    if (!p || p->primero > 12 || p->segundo > 12 || p->primero == p->segundo) return {};
    return QStringLiteral(
               "La fecha «%1» se lee de dos maneras (día/mes o mes/día) y la columna tiene fechas en los dos "
               "órdenes (%2): no se sabe qué día es. Escríbala como dd/mm/aaaa en toda la columna")
        .arg(texto.trimmed(), pruebas_.value(campo.toUpper()));
}
