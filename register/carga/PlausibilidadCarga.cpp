/*
 * Computes the straight-line accumulated depreciation that a sheet's data imply under both month
 * conventions, and builds the warning when the entered figure matches neither. Aviso calls
 * Esperada once per convention and uses Meses only to write the month counts into its message.
 * Meses repeats Esperada's month arithmetic without its validity checks, so it is reached only
 * after both figures exist.
 */
#include "PlausibilidadCarga.h"

#include "LibFunciones.h"

#include <algorithm>
#include <cmath>

int PlausibilidadCarga::Meses(const Datos& d, bool anioCompleto) {
    const int desde = anioCompleto ? 1 : d.compra.month();
    // Purchase July 2020 and closing December 2022 give 24 + 5 + 1 = 30 months from the purchase
    // month, or 24 + 11 + 1 = 36 from January. A 2.5-year life caps both at 30.
    const int meses = (d.cierre.year() - d.compra.year()) * 12 + (d.cierre.month() - desde) + 1;
    return std::min(meses, int(std::lround(d.vidaUtil * 12)));
}

std::optional<double> PlausibilidadCarga::Esperada(const Datos& d, bool anioCompleto) {
    if (d.vidaUtil <= 0 || !d.compra.isValid() || !d.cierre.isValid() || d.cierre < d.compra)
        return std::nullopt;
    const int desde = anioCompleto ? 1 : d.compra.month();
    const int meses = (d.cierre.year() - d.compra.year()) * 12 + (d.cierre.month() - desde) + 1;
    const double vidaMeses = d.vidaUtil * 12;
    // A zero or negative coefficient counts as 1, so it never wipes out or reverses the base.
    const double base = (d.costo - d.valorRecupero) * (d.coeficiente > 0 ? d.coeficiente : 1);
    // Cost 1200, no recovery value, a 5-year life (60 months) and 30 months give 1200 × 30 / 60 =
    // 600, rounded to cents.
    const double esperada = base * std::min(double(meses), vidaMeses) / vidaMeses;
    return std::round(esperada * 100) / 100;
}

QString PlausibilidadCarga::Aviso(const Datos& d) {
    const auto mensual = Esperada(d);
    const auto anual = Esperada(d, true);
    if (!mensual || !anual) return {};
    // within one currency unit, or within 1 % of the straight-line figure, is the same figure
    auto coincide = [&](double esperada) {
        // For an expected 600 the tolerance is the larger of 1 and 6, so 605 passes. For an
        // expected 50 only 1 unit of difference is allowed.
        const double diferencia = std::fabs(d.acumulada - esperada);
        return diferencia <= 1.0 || diferencia <= std::fabs(esperada) * 0.01;
    };
    if (coincide(*mensual) || coincide(*anual)) return {};
    // This is the rounded life in months, the same cap that Meses applies.
    const int vida = int(std::lround(d.vidaUtil * 12));
    return QStringLiteral(
               "La depreciación acumulada informada (%1) difiere de la calculada en línea recta desde el "
               "mes de compra (%2: %3 meses de %4 de vida útil) y con el año de compra completo (%5: %6 "
               "meses); se graba la informada.")
        .arg(LibFunciones::FormatoImporte(d.acumulada), LibFunciones::FormatoImporte(*mensual))
        .arg(Meses(d, false))
        .arg(vida)
        .arg(LibFunciones::FormatoImporte(*anual))
        .arg(Meses(d, true));
}
