/*
 * Converts between doubles and text. LeerRegional and Val rebuild the input as a plain number with
 * "." and "e" and hand it to Qt or std::from_chars. TextoDoble prints with %g and swaps in the
 * locale's decimal separator. Redondeado rounds on the 15-digit decimal string from Digitos rather
 * than on the binary value. The functions share no state.
 */
#include "NumeroTexto.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

// The no-break and narrow no-break spaces count as blanks because some locales group digits with
// them.
bool EsBlanco(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0xA0) || c == QChar(0x202F); }

bool EsDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// The 15 significant digits of |valor| and the decimal exponent of the first one.
void Digitos(double valor, QString& digitos, int& exponente, int cantidad = 15) {
    // %.14e gives one digit, the point, 14 more and the exponent: 2.675 gives
    // "2.67500000000000e+00", so digitos "267500000000000" and exponente 0.
    const QString e = QString::asprintf("%.*e", cantidad - 1, std::fabs(valor));
    const qsizetype posE = e.indexOf(u'e');
    digitos = e.left(posE).remove(u'.');
    exponente = e.mid(posE + 1).toInt();
}

} // namespace

std::optional<double> NumeroTexto::LeerRegional(const QString& texto, const QLocale& region) {
    // A locale reporting an empty separator falls back to "." for decimals and "," for groups.
    const QChar decimal = region.decimalPoint().isEmpty() ? QChar(u'.') : region.decimalPoint().at(0);
    const QChar grupo = region.groupSeparator().isEmpty() ? QChar(u',') : region.groupSeparator().at(0);

    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n && EsBlanco(texto[i])) ++i;
    qsizetype fin = n;
    while (fin > i && EsBlanco(texto[fin - 1])) --fin;

    QString normal;
    if (i < fin && (texto[i] == u'-' || texto[i] == u'+')) normal += texto[i++];
    bool hayDigitos = false;
    bool enDecimales = false;
    // Group separators only where they belong: one to three digits, then groups of exactly
    // three ("1.234.567,89"). Anywhere else ("1234.50" under a comma locale, "1.5") the text is
    // no number of this form, never a figure with its separator dropped; only a zero, which
    // reads the same whichever separator was meant (the editor's own "0.00"), is taken.
    bool fueraDeLugar = false;
    bool hayGrupos = false;
    int cifrasDelGrupo = 0; // whole digits since the start or the last group separator
    for (; i < fin; ++i) {
        const QChar c = texto[i];
        if (EsDigito(c)) {
            normal += c;
            hayDigitos = true;
            if (!enDecimales) ++cifrasDelGrupo;
        } else if (c == decimal && !enDecimales) {
            // The decimal separator closes the last group, which must then hold exactly three
            // digits.
            fueraDeLugar = fueraDeLugar || (hayGrupos && cifrasDelGrupo != 3);
            normal += u'.';
            enDecimales = true;
        } else if (!enDecimales && (c == grupo || (EsBlanco(grupo) && EsBlanco(c) && c != u'\n'))) {
            // A group separator before any digit makes the text no number.
            if (!hayDigitos) return std::nullopt;
            // The first separator may follow one to three digits and each later one exactly three:
            // "12.345.678" passes, while "1234.567" marks the text as out of place.
            fueraDeLugar = fueraDeLugar || (hayGrupos ? cifrasDelGrupo != 3 : cifrasDelGrupo > 3);
            hayGrupos = true;
            cifrasDelGrupo = 0;
        } else {
            break;
        }
    }
    if (!hayDigitos) return std::nullopt;
    // Without decimals the last group is checked at the end: "1.23" under a comma-decimal locale
    // is out of place, and since it is not zero it gives no value.
    fueraDeLugar = fueraDeLugar || (hayGrupos && !enDecimales && cifrasDelGrupo != 3);
    // D is read as an exponent mark like E; a mark needs at least one digit, so "1e" is no number.
    if (i < fin && (texto[i] == u'e' || texto[i] == u'E' || texto[i] == u'd' || texto[i] == u'D')) {
        normal += u'e';
        ++i;
        if (i < fin && (texto[i] == u'-' || texto[i] == u'+')) normal += texto[i++];
        bool hayExponente = false;
        while (i < fin && EsDigito(texto[i])) {
            normal += texto[i++];
            hayExponente = true;
        }
        if (!hayExponente) return std::nullopt;
    }
    // Anything left after the number, apart from the trimmed blanks, refuses the whole text.
    if (i != fin) return std::nullopt;
    bool ok = false;
    const double valor = normal.toDouble(&ok);
    // An overflowing text such as "1e999" comes back as an infinity with ok false, and that
    // infinity is passed on.
    if (!ok && !std::isinf(valor)) return std::nullopt;
    if (fueraDeLugar && valor != 0) return std::nullopt;
    return valor;
}

double NumeroTexto::Val(const QString& texto) {
    QString limpio;
    limpio.reserve(texto.size());
    for (QChar c : texto)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') limpio += c;

    // &H and &O read the digits that follow up to the first invalid one: "&HFF" gives 255, while
    // "&H" alone gives 0 because toULongLong fails on an empty text.
    if (limpio.size() >= 2 && limpio[0] == u'&') {
        const QChar base = limpio[1].toUpper();
        // Any other letter after "&" leaves b at 0, and the decimal reading below stops at "&" and
        // gives 0.
        const int b = base == u'H' ? 16 : base == u'O' ? 8 : 0;
        if (b) {
            qsizetype j = 2;
            QString cifras;
            while (j < limpio.size()) {
                const int d = limpio[j].toUpper().unicode();
                const bool valida = b == 16 ? ((d >= '0' && d <= '9') || (d >= 'A' && d <= 'F')) : (d >= '0' && d <= '7');
                if (!valida) break;
                cifras += limpio[j++];
            }
            bool ok = false;
            const qulonglong v = cifras.toULongLong(&ok, b);
            return ok ? double(v) : 0.0;
        }
    }

    qsizetype i = 0;
    QString normal;
    if (i < limpio.size() && (limpio[i] == u'-' || limpio[i] == u'+')) normal += limpio[i++];
    bool hayDigitos = false;
    bool punto = false;
    // Only the first point is kept and a second one ends the number: "1.2.3" gives 1.2.
    for (; i < limpio.size(); ++i) {
        const QChar c = limpio[i];
        if (EsDigito(c)) {
            normal += c;
            hayDigitos = true;
        } else if (c == u'.' && !punto) {
            normal += c;
            punto = true;
        } else {
            break;
        }
    }
    // A lone sign or point with no digits gives 0.
    if (!hayDigitos) return 0.0;
    // An exponent mark without digits is ignored rather than refusing the number: "12e" gives 12,
    // "2d3" gives 2000.
    if (i < limpio.size() && QStringLiteral("eEdD").contains(limpio[i])) {
        QString exponente = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < limpio.size() && (limpio[j] == u'-' || limpio[j] == u'+')) exponente += limpio[j++];
        bool hay = false;
        while (j < limpio.size() && EsDigito(limpio[j])) {
            exponente += limpio[j++];
            hay = true;
        }
        if (hay) normal += exponente;
    }
    if (normal.endsWith(u'.')) normal.chop(1);
    // normal holds only ASCII signs, digits, a point and an exponent: read straight from bytes
    // (correctly rounded, as toDouble), the rare text that does not fit goes the long way
    char bytes[64];
    // A leading "+" is skipped because from_chars does not accept it; a "-" is passed through.
    qsizetype desde = normal.startsWith(u'+') ? 1 : 0;
    const qsizetype largo = normal.size() - desde;
    if (largo > 0 && largo < qsizetype(sizeof bytes)) {
        for (qsizetype k = 0; k < largo; ++k)
            bytes[k] = char(normal[desde + k].unicode());
        double valor = 0;
        const auto [fin, error] = std::from_chars(bytes, bytes + largo, valor);
        if (error == std::errc() && fin == bytes + largo) return valor;
    }
    return normal.toDouble();
}

QString NumeroTexto::TextoDoble(double valor, const QLocale& region, int digitos) {
    // NaN and the infinities get fixed words, and zero (-0.0 too) gives "0" without a sign.
    if (std::isnan(valor)) return QStringLiteral("NaN");
    if (std::isinf(valor)) return valor > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    if (valor == 0.0) return QStringLiteral("0");
    // %g with 15 digits drops trailing zeros and uses exponent form when the exponent is below -4
    // or at least 15: 0.0001 gives "0.0001", 0.00001 gives "1e-05", shown as "1E-05".
    QString texto = QString::asprintf("%.*g", digitos, valor);
    const QString decimal = region.decimalPoint().isEmpty() ? QStringLiteral(".") : region.decimalPoint();
    // Only the point is localised; the exponent keeps its sign and at least two digits.
    texto.replace(u'.', decimal);
    const qsizetype posE = texto.indexOf(u'e');
    if (posE >= 0) texto[posE] = u'E';
    return texto;
}

QString NumeroTexto::Redondeado(double valor, int decimales, bool mitadPar) {
    // Zero, NaN and the infinities all give zero with the requested decimals, as "0.00" for 2.
    if (!std::isfinite(valor) || valor == 0.0) return QString::asprintf("%.*f", decimales, 0.0);
    QString d;
    int exp = 0;
    Digitos(valor, d, exp);
    // d holds the digits of 0.d * 10^(exp+1); keep exp+1+decimales of them
    const int guardar = exp + 1 + decimales;
    QString entero;   // the kept digits, as a whole number of units of 10^-decimales
    if (guardar >= d.size()) {
        entero = d + QString(guardar - d.size(), u'0');
    } else if (guardar < 0) {
        entero = QStringLiteral("0");
    } else {
        entero = d.left(guardar);
        const QChar siguiente = d[guardar];
        bool subir = siguiente > u'5';
        // A 5 followed only by zeros is an exact half, rounded up unless mitadPar is set and the
        // last kept digit is even: 2.625 gives 2.63, or 2.62 with mitadPar.
        if (siguiente == u'5') {
            const bool restoCero = d.mid(guardar + 1).count(u'0') == d.size() - guardar - 1;
            // An empty kept part (guardar 0) counts as even: 0.005 with 2 decimals gives 0.01, or
            // 0.00 with mitadPar.
            const bool ultimoImpar = !entero.isEmpty() && (entero.back().unicode() - '0') % 2 == 1;
            subir = !mitadPar || !restoCero || ultimoImpar;
        }
        if (entero.isEmpty()) entero = QStringLiteral("0");
        if (subir) {
            qsizetype k = entero.size() - 1;
            while (k >= 0 && entero[k] == u'9') entero[k--] = u'0';
            if (k < 0)
                entero.prepend(u'1');
            else
                entero[k] = QChar(entero[k].unicode() + 1);
        }
    }
    // Zeros go in front so at least one integer digit precedes the decimals: entero "1" with 2
    // decimals becomes "001", then "0.01".
    if (entero.size() <= decimales) entero.prepend(QString(decimales - entero.size() + 1, u'0'));
    while (entero.size() > decimales + 1 && entero[0] == u'0') entero.remove(0, 1);
    QString texto = decimales > 0 ? entero.left(entero.size() - decimales) + u'.' + entero.right(decimales) : entero;
    // A result that rounds to zero gets no minus sign: -0.001 with 2 decimals gives "0.00".
    const bool esCero = entero.count(u'0') == entero.size();
    if (valor < 0 && !esCero) texto.prepend(u'-');
    return texto;
}
