// The suite's text comparison: letter case and trailing blanks ignored, every letter folded.
#include "ColacionSuite.h"

#include <QList>

namespace {

unsigned char minusculaAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

int signo(qsizetype n) { return n < 0 ? -1 : (n > 0 ? 1 : 0); }

}  // namespace

// Every byte that belongs to no valid UTF-8 sequence stands as the lone surrogate U+DC00 + byte
// (which no valid text can hold): two texts with different invalid bytes stay different,
// ordered by those bytes, instead of both becoming U+FFFD.
QString DecodificarTextoSuite(const char* datos, int largo)
{
    const auto* b = reinterpret_cast<const unsigned char*>(datos);
    QString texto;
    texto.reserve(largo);
    for (int i = 0; i < largo;) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            texto += QChar(c);
            ++i;
            continue;
        }
        // the lead byte gives the length, the smallest code point it may carry and its bits
        const int n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        const char32_t minimo = n == 4 ? 0x10000 : n == 3 ? 0x800 : 0x80;
        char32_t valor = c & (n == 4 ? 0x07 : n == 3 ? 0x0F : 0x1F);
        const bool inicioValido = c >= 0xC2 && c <= 0xF4;
        bool valida = inicioValido && i + n <= largo;
        for (int k = 1; valida && k < n; ++k) {
            valida = (b[i + k] & 0xC0) == 0x80;
            valor = (valor << 6) | (b[i + k] & 0x3F);
        }
        valida = valida && valor >= minimo && valor <= 0x10FFFF && (valor < 0xD800 || valor > 0xDFFF);
        if (!valida) {
            texto += QChar(char16_t(0xDC00 + c));
            ++i;
            continue;
        }
        texto += QString::fromUcs4(&valor, 1);
        i += n;
    }
    return texto;
}

namespace {

// The folded text as code points; a lone surrogate (an invalid byte, see above) keeps its value
// instead of becoming U+FFFD as QString::toUcs4() would make it.
QList<uint> plegado(const QString& texto)
{
    const QString t = texto.toCaseFolded();
    QList<uint> puntos;
    puntos.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < t.size() && QChar::isLowSurrogate(t.at(i + 1).unicode())) {
            puntos.append(QChar::surrogateToUcs4(c, t.at(++i).unicode()));
            continue;
        }
        puntos.append(c);
    }
    return puntos;
}

// One element of a LIKE pattern: a character, or '_' (any one character).
struct Elemento {
    uint c = 0;
    bool cualquiera = false;
};
using Segmento = QList<Elemento>;

bool coincideEn(const Segmento& s, const QList<uint>& t, qsizetype desde)
{
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!s[i].cualquiera && s[i].c != t[desde + i])
            return false;
    return true;
}

// The first place at or after desde where the segment matches, ending at or before hasta; -1
// when there is none. A segment without '_' is searched with Knuth-Morris-Pratt, in time
// linear in the text.
qsizetype buscar(const Segmento& s, const QList<uint>& t, qsizetype desde, qsizetype hasta)
{
    if (s.isEmpty())
        return desde;
    bool conComodin = false;
    for (const Elemento& e : s)
        conComodin = conComodin || e.cualquiera;
    if (conComodin) {
        for (qsizetype i = desde; i + s.size() <= hasta; ++i)
            if (coincideEn(s, t, i))
                return i;
        return -1;
    }
    QList<qsizetype> fallo(s.size(), 0);
    for (qsizetype i = 1, k = 0; i < s.size(); ++i) {
        while (k > 0 && s[i].c != s[k].c)
            k = fallo[k - 1];
        if (s[i].c == s[k].c)
            ++k;
        fallo[i] = k;
    }
    for (qsizetype i = desde, k = 0; i < hasta; ++i) {
        while (k > 0 && t[i] != s[k].c)
            k = fallo[k - 1];
        if (t[i] == s[k].c)
            ++k;
        if (k == s.size())
            return i - k + 1;
    }
    return -1;
}


}  // namespace

int LargoSinBlancosFinales(const unsigned char* texto, int largo)
{
    while (largo > 0 && texto[largo - 1] == ' ')
        --largo;
    return largo;
}

int CompararTextoSuite(const char* a, int largoA, const char* b, int largoB)
{
    const auto* ua = reinterpret_cast<const unsigned char*>(a);
    const auto* ub = reinterpret_cast<const unsigned char*>(b);
    largoA = LargoSinBlancosFinales(ua, largoA);
    largoB = LargoSinBlancosFinales(ub, largoB);
    // Plain ASCII is folded byte by byte; the first byte outside ASCII sends both texts to the
    // Unicode folding, which orders ASCII exactly as this loop does.
    const int comun = qMin(largoA, largoB);
    bool soloAscii = true;
    for (int i = 0; i < comun; ++i) {
        if ((ua[i] | ub[i]) & 0x80) {
            soloAscii = false;
            break;
        }
        const unsigned char ca = minusculaAscii(ua[i]);
        const unsigned char cb = minusculaAscii(ub[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (soloAscii) {
        const unsigned char* resto = largoA > largoB ? ua + comun : ub + comun;
        const int largoResto = qAbs(largoA - largoB);
        for (int i = 0; i < largoResto && soloAscii; ++i)
            soloAscii = !(resto[i] & 0x80);
        if (soloAscii)
            return signo(largoA - largoB);
    }
    const QString ta = DecodificarTextoSuite(a, largoA).toCaseFolded();
    const QString tb = DecodificarTextoSuite(b, largoB).toCaseFolded();
    return signo(QString::compare(ta, tb, Qt::CaseSensitive));
}

// The pattern split at its '%' into segments: the first must match at the start, the last at
// the end, and each one between at the leftmost place after the one before. Taking the leftmost
// place never loses a match, so no step is ever undone: the work grows with the text's length
// (times a segment's length only for segments with '_').
bool CoincideLikeSuite(const QString& patronOriginal, const QString& textoOriginal, QChar escape)
{
    const QList<uint> patron = plegado(patronOriginal);
    const QList<uint> texto = plegado(textoOriginal);
    const uint esc = escape.isNull() ? 0 : plegado(QString(escape)).value(0);
    QList<Segmento> segmentos(1);
    for (qsizetype p = 0; p < patron.size(); ++p) {
        const uint c = patron[p];
        if (esc != 0 && c == esc && p + 1 < patron.size()) {
            segmentos.last().append({patron[++p], false});
        } else if (c == uint('%')) {
            segmentos.append(Segmento());
        } else {
            segmentos.last().append({c, c == uint('_')});
        }
    }
    const Segmento& primero = segmentos.first();
    if (segmentos.size() == 1)
        return texto.size() == primero.size() && coincideEn(primero, texto, 0);
    const Segmento& ultimo = segmentos.last();
    if (primero.size() + ultimo.size() > texto.size())
        return false;
    if (!coincideEn(primero, texto, 0))
        return false;
    const qsizetype hasta = texto.size() - ultimo.size();
    if (!coincideEn(ultimo, texto, hasta))
        return false;
    qsizetype desde = primero.size();
    for (qsizetype i = 1; i + 1 < segmentos.size(); ++i) {
        const qsizetype en = buscar(segmentos[i], texto, desde, hasta);
        if (en < 0)
            return false;
        desde = en + segmentos[i].size();
    }
    return true;
}
