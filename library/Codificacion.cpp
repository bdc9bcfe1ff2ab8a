/*
 * Converts between text and bytes of the Windows-1252 code page, and reads bytes as UTF-8 when
 * they are valid UTF-8. Both directions use the same 32-entry table for bytes 0x80 to 0x9F. Every
 * other byte value is its own code point, so decoding never fails and gives exactly one character
 * per byte.
 */
#include "Codificacion.h"

#include <QStringDecoder>

namespace {

// 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr char16_t Tramo80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString Codificacion::DesdeWindows1252(const QByteArray& bytes) {
    QString texto(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        texto[i] = QChar(b >= 0x80 && b < 0xA0 ? Tramo80[b - 0x80] : char16_t(b));
    }
    return texto;
}

QByteArray Codificacion::HaciaWindows1252(const QString& texto) {
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        char b = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            b = char(c);
        } else {
            for (int j = 0; j < 32; ++j)
                if (Tramo80[j] == c) b = char(0x80 + j);
        }
        bytes[i] = b;
    }
    return bytes;
}

QString Codificacion::DesdeUtf8OWindows1252(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    // With a stateless decoder any invalid sequence sets hasError, and the whole input is then
    // read again as Windows-1252, never a mix of the two.
    if (utf8.hasError()) texto = DesdeWindows1252(bytes);
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    return texto;
}
