/*
 * Reads column values of whatever type the driver returns as flags, numbers and dates, and writes
 * numbers and dates back as text; texts go to LibFunciones for their number and date readings.
 */
#include "ValoresCampo.h"

#include "library/LibFunciones.h"

#include <QDateTime>
#include <cmath>

namespace ValoresCampo {

bool EsUno(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return false;
    // A boolean answers directly; every other type goes through Numero, so the text "1" and the
    // integer 1 both count.
    if (valor.typeId() == QMetaType::Bool) return valor.toBool();
    return Numero(valor) == 1;
}

double Numero(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return 0;
    switch (valor.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return LibFunciones::Val(valor.toString());
    case QMetaType::Bool:
        return valor.toBool() ? 1 : 0;
    default:
        return valor.toDouble();
    }
}

QString NumeroSQL(double valor) {
    // Whole values below 1e15 print without decimals (3.0 gives "3"); others get 15 significant
    // digits in C-locale form, so 1e20 gives "1e+20".
    if (std::isfinite(valor) && valor == std::trunc(valor) && std::fabs(valor) < 1e15)
        return QString::number(static_cast<qint64>(valor));
    return QString::number(valor, 'g', 15);
}

QDate Fecha(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return {};
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate();
    case QMetaType::QDateTime:
        return valor.toDateTime().date();
    default:
        break;
    }
    const QString t = valor.toString().trimmed();
    // Only the first ten characters are read as ISO, so "2024-01-31T00:00:00" gives 31 January
    // 2024; any other text falls to AFecha.
    const QDate iso = QDate::fromString(t.left(10), Qt::ISODate);
    if (iso.isValid()) return iso;
    return LibFunciones::AFecha(t);
}

QString FechaTexto(const QVariant& valor) {
    const QDate d = Fecha(valor);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString Texto(const QVariant& valor) {
    return LibFunciones::ATexto(LibFunciones::ValorCampo(valor));
}

} // namespace ValoresCampo
