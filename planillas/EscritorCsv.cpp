#include "EscritorCsv.h"

#include "Terminal.h"

#include <QRegularExpression>

#include <csv.h>

namespace {

// Control characters of a cell (an escape, a bell) are written as "\x1B", as on the terminal.
QByteArray Campo(const QString& texto) {
    const QByteArray origen = EscritorCsv::SinFormula(Terminal::Limpio(texto)).toUtf8();
    QByteArray destino(origen.size() * 2 + 2, '\0');
    const size_t largo =
        csv_write2(destino.data(), size_t(destino.size()), origen.constData(), size_t(origen.size()), '"');
    destino.truncate(qsizetype(largo));
    return destino;
}

} // namespace

QString EscritorCsv::SinFormula(const QString& texto) {
    if (texto.isEmpty()) return texto;
    const QChar primero = texto.at(0);
    if (primero != u'=' && primero != u'+' && primero != u'-' && primero != u'@' && primero != u'\t' &&
        primero != u'\r')
        return texto;
    // a signed amount is a number there, not a formula
    static const QRegularExpression numero(QStringLiteral("^[-+][0-9][0-9.,]*$"));
    if (numero.match(texto).hasMatch()) return texto;
    return u'\'' + texto;
}

QByteArray EscritorCsv::Linea(const QStringList& campos) {
    QByteArray linea;
    for (int i = 0; i < campos.size(); ++i) {
        if (i) linea += ';';
        linea += Campo(campos.at(i));
    }
    return linea + "\r\n";
}
