#include "CeldasCombinadas.h"

#include "LimitesLectura.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Column (0-based) and row (1-based) of a reference such as "AB12"; false when it is not one.
bool Celda(QStringView ref, int& columna, int& fila) {
    qsizetype i = 0;
    qint64 col = 0;
    while (i < ref.size() && ref[i].isLetter() && i < 3) {
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    if (i == 0 || i == ref.size()) return false;
    bool ok = false;
    const int f = ref.mid(i).toInt(&ok);
    if (!ok || f < 1) return false;
    columna = int(col - 1);
    fila = f;
    return true;
}

} // namespace

std::optional<CeldaCombinada> CeldasCombinadas::DeReferencia(QStringView referencia) {
    const qsizetype dosPuntos = referencia.indexOf(u':');
    if (dosPuntos < 0) return std::nullopt;
    CeldaCombinada c;
    if (!Celda(referencia.left(dosPuntos), c.columnaDesde, c.filaDesde) ||
        !Celda(referencia.mid(dosPuntos + 1), c.columnaHasta, c.filaHasta) || c.filaHasta < c.filaDesde ||
        c.columnaHasta < c.columnaDesde)
        return std::nullopt;
    return c;
}

bool CeldasCombinadas::Aplicar(QList<FilaCarga>& filas, const QList<CeldaCombinada>& combinadas) {
    if (combinadas.isEmpty()) return true;
    // the cells the merges may visit in all: a file of a few bytes can declare merges that would
    // cover the whole sheet again and again
    qint64 visitas = 0;
    // the rows read, by their number: a merge visits only the rows it covers, never the numbers
    // between them (a merge cannot make rows the file does not have)
    std::vector<std::pair<int, qsizetype>> porNumero;
    porNumero.reserve(size_t(filas.size()));
    for (qsizetype i = 0; i < filas.size(); ++i)
        porNumero.emplace_back(filas.at(i).numero, i);
    std::sort(porNumero.begin(), porNumero.end());
    for (const CeldaCombinada& c : combinadas) {
        auto desde =
            std::lower_bound(porNumero.begin(), porNumero.end(), std::make_pair(c.filaDesde, qsizetype(-1)));
        if (desde == porNumero.end() || desde->first != c.filaDesde) continue;
        const FilaCarga& primera = filas.at(desde->second);
        if (c.columnaDesde >= primera.celdas.size() || primera.celdas.at(c.columnaDesde).vacia()) continue;
        const CeldaCarga valor = primera.celdas.at(c.columnaDesde);
        const int hasta = std::min(c.columnaHasta, c.columnaDesde + ColumnasMaximas - 1);
        for (auto it = desde; it != porNumero.end() && it->first <= c.filaHasta; ++it) {
            FilaCarga& fila = filas[it->second];
            visitas += qint64(hasta) + 1;
            if (visitas > LimitesLectura::Celdas) return false;
            while (fila.celdas.size() <= hasta)
                fila.celdas.append(CeldaCarga());
            for (int col = c.columnaDesde; col <= hasta; ++col)
                if (fila.celdas.at(col).vacia()) fila.celdas[col] = valor;
        }
    }
    return true;
}
