// The suite's text comparison: letter case and trailing blanks ignored, every letter folded.
#include "ColacionSuite.h"

#include <QList>

namespace {

unsigned char minusculaAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

int signo(qsizetype n) { return n < 0 ? -1 : (n > 0 ? 1 : 0); }

QList<uint> plegado(const QString& texto) { return texto.toCaseFolded().toUcs4(); }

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
    const QString ta = QString::fromUtf8(a, largoA).toCaseFolded();
    const QString tb = QString::fromUtf8(b, largoB).toCaseFolded();
    return signo(QString::compare(ta, tb, Qt::CaseSensitive));
}

bool CoincideLikeSuite(const QString& patronOriginal, const QString& textoOriginal, QChar escape)
{
    const QList<uint> patron = plegado(patronOriginal);
    const QList<uint> texto = plegado(textoOriginal);
    const uint esc = escape.isNull() ? 0 : plegado(QString(escape)).value(0);
    qsizetype p = 0, t = 0, comodinP = -1, comodinT = -1;
    while (t < texto.size()) {
        if (p < patron.size()) {
            uint c = patron[p];
            const bool escapado = esc != 0 && c == esc && p + 1 < patron.size();
            if (escapado) {
                c = patron[p + 1];
            } else if (c == uint('%')) {
                comodinP = ++p;
                comodinT = t;
                continue;
            }
            if ((!escapado && c == uint('_')) || c == texto[t]) {
                p += escapado ? 2 : 1;
                ++t;
                continue;
            }
        }
        if (comodinP < 0)
            return false;
        p = comodinP;
        t = ++comodinT;
    }
    while (p < patron.size() && patron[p] == uint('%'))
        ++p;
    return p == patron.size();
}
