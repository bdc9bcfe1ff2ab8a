/*
 * Converts between text and the fixed-point integers that hold index values, with Escala units per
 * whole and Decimales decimal digits. It also names months counted from year 0 and restates an
 * amount by the ratio of two indices, rounded to cents.
 */
#include "SerieIndices.h"

QString SerieIndices::MesTexto(int mes) {
    // mes is year × 12 + month − 1, so 24290 gives "03/2024".
    return QStringLiteral("%1/%2").arg(mes % 12 + 1, 2, 10, QLatin1Char('0')).arg(mes / 12);
}

QString SerieIndices::IndiceTexto(qint64 indice) {
    const qint64 entero = indice / Escala;
    QString decimales = QStringLiteral("%1").arg(indice % Escala, Decimales, 10, QLatin1Char('0'));
    // Trailing zeros are trimmed, but two decimals always remain. The integer part then gets a dot
    // every three digits from the right, so 1234567 becomes "1.234.567".
    while (decimales.size() > 2 && decimales.endsWith(u'0'))
        decimales.chop(1);
    QString grupos = QString::number(entero);
    for (qsizetype i = grupos.size() - 3; i > 0; i -= 3)
        grupos.insert(i, u'.');
    return grupos + u',' + decimales;
}

std::optional<qint64> SerieIndices::DeTexto(const QString& plano) {
    const qsizetype punto = plano.indexOf(u'.');
    const QString entero = punto < 0 ? plano : plano.left(punto);
    const QString fraccion = punto < 0 ? QString() : plano.mid(punto + 1);
    // Only digits with at most one dot are accepted: "1.2.3" fails the digit check on its
    // fraction, and ".5" fails on its empty integer part.
    if (entero.isEmpty() || fraccion.size() > Decimales || entero.size() > 11) return std::nullopt;
    for (const QString& parte : {entero, fraccion})
        for (const QChar c : parte)
            if (c < u'0' || c > u'9') return std::nullopt;
    const qint64 valor = entero.toLongLong() * Escala +
                         (fraccion.isEmpty() ? 0 : fraccion.leftJustified(Decimales, u'0').toLongLong());
    if (valor >= Maximo) return std::nullopt;
    return valor;
}

qint64 SerieIndices::Reexpresar(qint64 importe, int origen, int cierre) const {
    // 128-bit arithmetic keeps importe × index from overflowing 64 bits.
    const __int128 numerador = __int128(importe) * indices.value(cierre);
    // cents: ten-thousandths ÷ 100
    const __int128 divisor = __int128(indices.value(origen)) * 100;
    const __int128 absoluto = numerador < 0 ? -numerador : numerador;
    __int128 centavos = absoluto / divisor;
    // Half a cent or more rounds away from zero. Example: importe 12345 with origen index 100 and
    // cierre index 200 gives 2469000 / 10000 = 246 remainder 9000, which rounds to 247 and is
    // returned as 24700.
    if ((absoluto % divisor) * 2 >= divisor) ++centavos;
    return qint64(numerador < 0 ? -centavos : centavos) * 100;
}
