// A monthly price index (the series the restated schedule reads), and the restatement of one
// figure by it: amount × index(closing month) ÷ index(month of origin), computed exactly on
// integers and rounded to the cent, half away from zero.
//
// Months are counted as year × 12 + month − 1; amounts in ten-thousandths; indexes in
// hundred-millionths (eight decimals at most, below 10,000,000,000).
#pragma once

#include <QMap>
#include <QString>
#include <optional>

struct SerieIndices {
    static constexpr qint64 Escala = 100'000'000; // an index of 1 in hundred-millionths
    static constexpr int Decimales = 8;
    static constexpr qint64 Maximo = 10'000'000'000 * Escala;

    QMap<int, qint64> indices; // month → index
    QString archivo;           // where it was read, for the headings

    static int Mes(int anio, int mes) { return anio * 12 + mes - 1; }
    // 03/2025
    static QString MesTexto(int mes);
    // The index as a person reads it: 1.234,5678 (no trailing zeros past two decimals).
    static QString IndiceTexto(qint64 indice);
    // A plain decimal text ("1234.5678", "." as the point, no grouping) in hundred-millionths;
    // none for a text with more decimals, no digits, a sign, or a value out of range.
    static std::optional<qint64> DeTexto(const QString& plano);

    // The amount (ten-thousandths) of the month of origin in the currency of the closing month,
    // rounded to the cent (a multiple of 100). Both months must be in the series.
    qint64 Reexpresar(qint64 importe, int origen, int cierre) const;
};
