/*
 * Escapes the control characters of a text and prints the result as one flushed line.
 */
#include "Terminal.h"

namespace Terminal {

QString Limpio(const QString& texto) {
    QString limpio;
    limpio.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // C0 controls other than line feed and tab, DEL, and the range 0x80 to 0x9F become "\x"
        // and two uppercase hex digits: a carriage return gives "\x0D".
        if ((u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7F && u < 0xA0))
            limpio += QStringLiteral("\\x") + QString::number(int(u), 16).toUpper().rightJustified(2, u'0');
        else
            limpio += c;
    }
    return limpio;
}

void Escribir(FILE* destino, const QString& texto) {
    std::fputs(Limpio(texto).toLocal8Bit().constData(), destino);
    std::fputc('\n', destino);
    std::fflush(destino);
}

} // namespace Terminal
