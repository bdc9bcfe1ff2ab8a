/*
 * Turns journal column values into the texts and numbers a subdiary work row holds, reading them
 * through LibFunciones and, for dates, ValoresCampo; the unnamed-namespace helpers serve Progreso
 * and ClaveCuenta.
 */
#include "SubdiariosValores.h"

#include "LibFunciones.h"
#include "ValoresCampo.h"

#include <cmath>

namespace SubdiariosValores {

namespace {

// Drops only the space character at both ends, unlike QString::trimmed, which also drops tabs and
// line breaks; an all-blank text gives the empty text.
QString sinBlancos(const QString& texto) {
    qsizetype inicio = 0, fin = texto.size();
    while (inicio < fin && texto.at(inicio) == u' ')
        ++inicio;
    while (fin > inicio && texto.at(fin - 1) == u' ')
        --fin;
    return texto.mid(inicio, fin - inicio);
}

QString ceros(const QString& texto, int ancho) {
    const double v = LibFunciones::Val(texto);
    // The value is rounded to the nearest whole number before padding, so "12.6" with width 4
    // gives "0013".
    return QStringLiteral("%1").arg(qint64(std::llround(v)), ancho, 10, QLatin1Char('0'));
}

} // namespace

// Never a null text: a column written "as text" holds the empty text, not Null.
QString ComoTexto(const QVariant& valor) {
    const QString texto = LibFunciones::ATexto(LibFunciones::ValorCampo(valor));
    return texto.isNull() ? QStringLiteral("") : texto;
}

QVariant Numerico(const QVariant& valor) {
    const double v = LibFunciones::Val(ComoTexto(valor));
    // Whole values below 9e15 in magnitude become qint64, so "12.0" gives 12; "12.5" and anything
    // not finite stay double.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15) return qint64(v);
    return v;
}

QString FechaCorta(const QVariant& valor) {
    const QDate fecha = ValoresCampo::Fecha(valor);
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yy")) : QStringLiteral("");
}

QString Progreso(const QString& mes, const QString& numero) {
    return ceros(mes, 4) + QLatin1Char('-') + ceros(numero, 7);
}

QString ClaveCuenta(const QString& codigo) {
    return sinBlancos(codigo).toCaseFolded();
}

char Lado(const QVariant& debeHaber) {
    QString t = ComoTexto(debeHaber);
    // Only trailing blanks are chopped, so " D" with a leading blank gives 0.
    while (t.endsWith(u' '))
        t.chop(1);
    if (t.compare(QStringLiteral("D"), Qt::CaseInsensitive) == 0) return 'D';
    if (t.compare(QStringLiteral("H"), Qt::CaseInsensitive) == 0) return 'H';
    return 0;
}

} // namespace SubdiariosValores
