#include "CeldasCombinadas.h"

#include "LimitesLectura.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Column (0-based) and row (1-based) of a reference such as "AB12"; false when it is not one.
// Letters past three and digits past seven are no cell of any sheet.
bool referenciaDeCelda(QStringView ref, qint64& columna, qint64& fila) {
    qsizetype i = 0;
    qint64 col = 0;
    while (i < ref.size() && i < 4 && ref[i].isLetter() && ref[i].unicode() < 128) {
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    if (i == 0 || i == ref.size() || ref.size() - i > 8) return false;
    qint64 f = 0;
    for (qsizetype k = i; k < ref.size(); ++k) {
        if (ref[k] < u'0' || ref[k] > u'9') return false;
        f = f * 10 + (ref[k].unicode() - '0');
    }
    columna = col - 1;
    fila = f;
    return true;
}

} // namespace

QString CeldaCombinada::Referencia() const {
    return LimitesLectura::LetrasColumna(columnaDesde) + QString::number(filaDesde) + u':' +
           LimitesLectura::LetrasColumna(columnaHasta) + QString::number(filaHasta);
}

std::optional<CeldaCombinada> CeldasCombinadas::DeReferencia(QStringView referencia, QString* error) {
    const auto falla = [&](const QString& porque) -> std::optional<CeldaCombinada> {
        if (error)
            *error = QStringLiteral("la combinación de celdas «%1» %2.")
                         .arg(referencia.left(40).toString(), porque);
        return std::nullopt;
    };
    const qsizetype dosPuntos = referencia.indexOf(u':');
    qint64 c1 = 0, f1 = 0, c2 = 0, f2 = 0;
    if (dosPuntos < 0 || !referenciaDeCelda(referencia.left(dosPuntos), c1, f1) ||
        !referenciaDeCelda(referencia.mid(dosPuntos + 1), c2, f2))
        return falla(QStringLiteral("no es un rango de celdas"));
    if (f1 < 1 || f2 < 1 || f1 > LimitesLectura::NumeroDeFila || f2 > LimitesLectura::NumeroDeFila ||
        c1 > UltimaColumnaDeHoja || c2 > UltimaColumnaDeHoja)
        return falla(QStringLiteral("sale de la hoja (la última celda de una hoja es XFD%1)")
                         .arg(LimitesLectura::NumeroDeFila));
    if (f2 < f1 || c2 < c1) return falla(QStringLiteral("termina antes de donde empieza"));
    CeldaCombinada c;
    c.filaDesde = int(f1);
    c.filaHasta = int(f2);
    c.columnaDesde = int(c1);
    c.columnaHasta = int(c2);
    return c;
}

QString CeldasCombinadas::Aplicar(QList<FilaHoja>& filas, const QList<CeldaCombinada>& combinadas) {
    if (combinadas.isEmpty()) return {};
    // the rows read, by their number: a merge visits only the rows it covers, never the numbers
    // between them (a merge cannot make rows the file does not have)
    std::vector<std::pair<int, qsizetype>> porNumero;
    porNumero.reserve(size_t(filas.size()));
    for (qsizetype i = 0; i < filas.size(); ++i)
        porNumero.emplace_back(filas.at(i).numero, i);
    std::sort(porNumero.begin(), porNumero.end());
    const auto primeraFila = [&](const CeldaCombinada& c) {
        return std::lower_bound(porNumero.begin(), porNumero.end(),
                                std::make_pair(c.filaDesde, qsizetype(-1)));
    };
    // the cells the merges may visit in all: a file of a few bytes can declare merges that would
    // cover the whole sheet again and again
    qint64 visitas = 0;
    // First, in each row read, the merges that cross it: two over the same cell leave its value
    // to a guess. A row holds at most one merge per column, so each list stays short.
    std::vector<std::vector<qsizetype>> enFila(size_t(filas.size()));
    for (qsizetype k = 0; k < combinadas.size(); ++k) {
        const CeldaCombinada& c = combinadas.at(k);
        for (auto it = primeraFila(c); it != porNumero.end() && it->first <= c.filaHasta; ++it) {
            std::vector<qsizetype>& cruzan = enFila[size_t(it->second)];
            visitas += qint64(cruzan.size()) + 1;
            if (visitas > LimitesLectura::Celdas) return LimitesLectura::MensajeCeldas();
            for (const qsizetype otra : cruzan) {
                const CeldaCombinada& o = combinadas.at(otra);
                if (o.columnaHasta < c.columnaDesde || c.columnaHasta < o.columnaDesde) continue;
                return QStringLiteral(
                           "La hoja tiene celdas combinadas que se superponen (%1 y %2, en la fila %3): no "
                           "se sabe qué valor tiene cada celda. Corrija las combinaciones en la planilla.")
                    .arg(o.Referencia(), c.Referencia())
                    .arg(it->first);
            }
            cruzan.push_back(k);
        }
    }
    visitas = 0;
    for (const CeldaCombinada& c : combinadas) {
        const auto desde = primeraFila(c);
        if (desde == porNumero.end() || desde->first != c.filaDesde) continue;
        const FilaHoja& primera = filas.at(desde->second);
        if (c.columnaDesde >= primera.celdas.size() || primera.celdas.at(c.columnaDesde).vacia()) continue;
        Celda valor = primera.celdas.at(c.columnaDesde);
        const int hasta = int(std::min<qint64>(c.columnaHasta, LimitesLectura::Columnas - 1));
        // a value shown once for several rows read says so in each of them (the first included)
        auto fin = desde;
        while (fin != porNumero.end() && fin->first <= c.filaHasta)
            ++fin;
        if (fin - desde > 1) {
            valor.combinada = c.Referencia();
            filas[desde->second].celdas[c.columnaDesde].combinada = valor.combinada;
        }
        for (auto it = desde; it != fin; ++it) {
            FilaHoja& fila = filas[it->second];
            visitas += qint64(hasta) + 1;
            if (visitas > LimitesLectura::Celdas) return LimitesLectura::MensajeCeldas();
            while (fila.celdas.size() <= hasta)
                fila.celdas.append(Celda());
            for (int col = c.columnaDesde; col <= hasta; ++col)
                if (fila.celdas.at(col).vacia()) fila.celdas[col] = valor;
        }
    }
    return {};
}
