// Value and text helpers of the suite's utility library. Stateless: every operation is static.
// Numbers follow the user's locale (decimal separator from LC_NUMERIC/LANG); short dates are
// always day/month/year.
#pragma once

#include "ErrorEjecucion.h"

#include <QDate>
#include <QString>
#include <QVariant>

class LibFunciones {
public:
    // The value of a field; a Null (or unset) value gives the empty text.
    static QVariant ValorCampo(const QVariant& valor);
    // The text without its leading separator (1 to 3 characters): "=" then v gives v. A text
    // filled out with code-0 or code-255 characters gives the text before them.
    static QString Extraer(const QString& texto, const QString& separador = QStringLiteral("="));
    // Right-aligned with blanks to the width ("1", 4 gives "   1"); width < 0: the text itself.
    static QString Rellenar(const QString& texto, int ancho = -1);
    // Numbers read in the regional format. Raise ErrorEjecucion 13 (type mismatch) when the
    // text is not a number; an empty text gives 0.
    static double AMoneda(const QString& texto);   // rounded to 4 decimals, as a currency
    static qint32 AEntero(const QString& texto);   // rounded half to even, as VB's CLng
    static double ADoble(const QString& texto);
    static QString Reemplazar(const QString& texto, const QString& buscar, const QString& nuevo);
    static QString ReemplazarTexto(const QString& texto, const QString& buscar, const QString& nuevo);
    static QString BarraFinal(const QString& carpeta);  // ends in "\"
    static QString Izquierda(const QString& texto, int cantidad);
    static int CantidadPalabras(const QString& texto);
    // A whole SQL date literal for the platform named ("SQLSERVER", "ORACLE", "POSTGRESQL",
    // "SQLITE"); the text is a dd/MM/yyyy date.
    static QString FechaSQL(const QString& fecha, const QString& plataforma = QStringLiteral("SQLSERVER"));
    // Shows the error with Anular/Reintentar/Ignorar; returns 3 leave, 4 retry, 5 go on.
    static int ManejarError(const ErrorEjecucion& error, const QString& omitido, const QString& rutina);
    // Opens the calendar; the picked date as dd/MM/yyyy goes into texto and is returned ("" when
    // cancelled, texto unchanged).
    static QString ElegirFecha(QString& texto);
    static QString Encriptar(const QString& texto);
    static QString Desencriptar(const QString& texto);
    static void ProcesoEnCurso(bool enCurso);

    // Conversions as the suite's language does them, shared by every layer.
    // Leading-number reading with "." as decimal point ("12abc" 12, "" 0, "  -3.5e2x" -350).
    static double Val(const QString& texto);
    // A value as text: dates dd/MM/yyyy (with hh:mm:ss when it has a time), numbers with the
    // locale's decimal separator and up to 15 significant digits, no grouping; Null gives "".
    static QString ATexto(const QVariant& valor);
    // Amount patterns "###########0.00" / "########0.00": at least one integer digit, two
    // decimals, no grouping, the locale's decimal separator.
    static QString FormatoImporte(double valor);
    // The locale's decimal separator.
    static QChar SeparadorDecimal();
    // Whether the text reads as a number / a dd/MM/yyyy date in the regional format.
    static bool EsNumero(const QString& texto);
    static bool EsFecha(const QString& texto);
    static QDate AFecha(const QString& texto);   // invalid when not a date
};
