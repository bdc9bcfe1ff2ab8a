#include "PlausibilidadCarga.h"

#include "LibFunciones.h"

#include <algorithm>
#include <cmath>

std::optional<double> PlausibilidadCarga::Esperada(const Datos& d) {
    if (d.vidaUtil <= 0 || !d.compra.isValid() || !d.cierre.isValid() || d.cierre < d.compra) return std::nullopt;
    const int meses = (d.cierre.year() - d.compra.year()) * 12 + (d.cierre.month() - d.compra.month()) + 1;
    const double vidaMeses = d.vidaUtil * 12;
    const double base = (d.costo - d.valorRecupero) * (d.coeficiente > 0 ? d.coeficiente : 1);
    const double esperada = base * std::min(double(meses), vidaMeses) / vidaMeses;
    return std::round(esperada * 100) / 100;
}

QString PlausibilidadCarga::Aviso(const Datos& d) {
    const auto esperada = Esperada(d);
    if (!esperada) return {};
    const double diferencia = std::fabs(d.acumulada - *esperada);
    // within one currency unit, or within 1 % of the straight-line figure, is the same figure
    if (diferencia <= 1.0 || diferencia <= std::fabs(*esperada) * 0.01) return {};
    return QStringLiteral("La depreciación acumulada informada (%1) difiere de la calculada en línea recta "
                          "(%2: %3 meses de %4 de vida útil); se graba la informada.")
        .arg(LibFunciones::FormatoImporte(d.acumulada), LibFunciones::FormatoImporte(*esperada))
        .arg(std::min((d.cierre.year() - d.compra.year()) * 12 + (d.cierre.month() - d.compra.month()) + 1,
                      int(std::lround(d.vidaUtil * 12))))
        .arg(int(std::lround(d.vidaUtil * 12)));
}
