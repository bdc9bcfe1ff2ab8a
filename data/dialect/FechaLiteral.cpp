/*
 * Parses the suite's date literals with anchored regular expressions and rebuilds them as ISO text
 * through iso. iso returns empty for a date or time that does not exist.
 */
#include "FechaLiteral.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace {

QString iso(int anio, int mes, int dia, const QString& hora, const QString& minuto, const QString& segundo) {
    const QDate fecha(anio, mes, dia);
    // QDate rejects days that do not exist, such as 31/02/2004.
    if (!fecha.isValid()) return {};
    QString texto = fecha.toString(QStringLiteral("yyyy-MM-dd"));
    if (!hora.isEmpty()) {
        // Seconds default to 0, so "10:20" is written "10:20:00".
        const QTime t(hora.toInt(), minuto.toInt(), segundo.isEmpty() ? 0 : segundo.toInt());
        if (!t.isValid()) return {};
        texto += u' ' + t.toString(QStringLiteral("HH:mm:ss"));
    }
    return texto;
}

} // namespace

QString FechaLiteral::DesdeDiaMesAnio(const QString& texto) {
    static const QRegularExpression dma(QStringLiteral(
        "^\\s*(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    const auto m = dma.match(texto);
    if (!m.hasMatch()) return {};
    return iso(m.captured(4).toInt(), m.captured(3).toInt(), m.captured(1).toInt(), m.captured(5),
               m.captured(6), m.captured(7));
}

QString FechaLiteral::DesdeAlmohadillas(const QString& texto) {
    if (const QString dma = DesdeDiaMesAnio(texto); !dma.isEmpty()) return dma;
    // When the year comes first, only / or - may separate the parts, not the dot.
    static const QRegularExpression amd(QStringLiteral(
        "^\\s*(\\d{4})([/-])(\\d{1,2})\\2(\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    const auto m = amd.match(texto);
    if (!m.hasMatch()) return {};
    return iso(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5),
               m.captured(6), m.captured(7));
}
