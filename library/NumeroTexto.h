// Numbers to and from text the way the suite's language does it: reading in the regional format
// (decimal and group separators of the locale), the leading-number reading of Val, and the
// plain decimal text of a double (15 significant digits, locale separator, no grouping).
#pragma once

#include <QLocale>
#include <QString>
#include <optional>

class NumeroTexto {
public:
    // The number the text holds in the regional format: optional sign, digits with optional
    // group separators in their places (1 to 3 digits, then groups of 3) before the decimal
    // separator, decimals, and an optional exponent (E or D). Blanks around it are allowed. No
    // value when the text is anything else.
    static std::optional<double> LeerRegional(const QString& texto, const QLocale& region);

    // Leading-number reading with "." as decimal point; blanks, tabs and line breaks are
    // skipped anywhere; "&H" and "&O" prefixes read hexadecimal and octal whole numbers.
    static double Val(const QString& texto);

    // Up to 15 significant digits; exponent form only below 1E-05 or from 1E+15 on.
    static QString TextoDoble(double valor, const QLocale& region, int digitos = 15);

    // The value rounded to the given decimals on its 15-significant-digit decimal form, so that
    // 2.675 rounds like the text "2.675" does. Half away from zero, or half to even.
    static QString Redondeado(double valor, int decimales, bool mitadPar = false);
};
