// Value and text helpers of the suite's utility library. Stateless apart from two process
// settings: the regional format (setLocale) and the "process running" flag (ProcesoEnCurso).
// Numbers follow the user's locale (decimal separator from LC_ALL/LC_NUMERIC/LANG through
// QLocale::system(), unless setLocale chose another); short dates are always day/month/year.
//
// Folder names are written the suite's way, with "\" between folders (BarraFinal). RutaLocal
// turns such a name into one the file system here opens: every "\" becomes "/".
#pragma once

#include "ErrorEjecucion.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>

class QWidget;

class LibFunciones {
public:
    // The regional format used by every conversion below; QLocale::system() until set.
    static void setLocale(const QLocale& region);
    static QLocale locale();
    // Back to the system's regional format.
    static void resetLocale();

    // The value of a field; a Null (or unset) value gives the empty text.
    static QVariant ValorCampo(const QVariant& valor);
    // The text without its leading separator (1 to 3 characters): "=" then v gives v. A text
    // filled out with code-0 or code-255 characters gives the text before them. A text that
    // does not start with the separator only loses its filling.
    static QString Extraer(const QString& texto, const QString& separador = QStringLiteral("="));
    // Right-aligned with blanks to the width ("1", 4 gives "   1"); width < 0: the text itself.
    // With a width the text is first trimmed; a blank text gives ""; a longer text keeps its
    // leftmost characters.
    static QString Rellenar(const QString& texto, int ancho = -1);
    // Numbers read in the regional format. Raise ErrorEjecucion 13 (type mismatch) when the
    // text is not a number, 6 (overflow) when it is out of range; an empty text gives 0.
    static double AMoneda(const QString& texto); // rounded to 4 decimals, as a currency
    // The largest amount a currency holds (a 64-bit count of ten-thousandths), to the cent as
    // people write it: "922.337.203.685.477,58".
    static QString MayorImporte();
    static qint32 AEntero(const QString& texto); // rounded half to even, as VB's CLng
    static double ADoble(const QString& texto);
    // Every occurrence replaced: Reemplazar matches letter case exactly, ReemplazarTexto
    // ignores it. An empty search text leaves the text as it is.
    static QString Reemplazar(const QString& texto, const QString& buscar, const QString& nuevo);
    static QString ReemplazarTexto(const QString& texto, const QString& buscar, const QString& nuevo);
    // Ends in "\" (a name already ending in "\" or "/" is left as it is).
    static QString BarraFinal(const QString& carpeta);
    // A path written with "\" made usable here: every "\" becomes "/".
    static QString RutaLocal(const QString& ruta);
    // The first characters; a negative count raises error 5.
    static QString Izquierda(const QString& texto, int cantidad);
    // Words separated by blanks, tabs or line breaks.
    static int CantidadPalabras(const QString& texto);
    // A whole SQL date literal for the platform named ("SQLSERVER", "ORACLE", "POSTGRESQL",
    // "SQLITE", "ACCESS"; any case); the text is a dd/MM/yyyy date (error 13 otherwise).
    //   SQLSERVER '20041231'   ORACLE TO_DATE('31/12/2004','DD/MM/YYYY')
    //   POSTGRESQL DATE '2004-12-31'   SQLITE '2004-12-31'   ACCESS #12/31/2004#
    // An unknown platform gets the SQL Server form.
    static QString FechaSQL(const QString& fecha, const QString& plataforma = QStringLiteral("SQLSERVER"));
    // Shows the error with Anular/Reintentar/Ignorar; returns 3 leave, 4 retry, 5 go on.
    static int ManejarError(const ErrorEjecucion& error, const QString& omitido, const QString& rutina);
    // Opens the calendar; the picked date as dd/MM/yyyy goes into texto and is returned ("" when
    // cancelled, texto unchanged).
    static QString ElegirFecha(QString& texto);
    // Places the window on its screen: wholly inside the available area, centred when asked.
    // Defined with the widgets (library/ventanas, bdu_library_ventanas): only windows call it.
    static void UbicarVentana(QWidget* ventana, bool centrar = false);
    // A stored form of a text and the text back from it. This is NOT protection: it only keeps
    // the text from being read at a glance (UTF-8, XOR with a fixed key, base64). The stored
    // form holds only letters, digits and "+/=", so it can sit in comma-separated files.
    // Desencriptar of something that is no stored form gives "".
    static QString Encriptar(const QString& texto);
    static QString Desencriptar(const QString& texto);
    // Marks a long process as running (a busy cursor while it runs, when there is a GUI).
    static void ProcesoEnCurso(bool enCurso);
    static bool HayProcesoEnCurso();

    // Conversions as the suite's language does them, shared by every layer.
    // Leading-number reading with "." as decimal point ("12abc" 12, "" 0, "  -3.5e2x" -350).
    static double Val(const QString& texto);
    // A value as text: dates dd/MM/yyyy (with hh:mm:ss when it has a time), numbers with the
    // locale's decimal separator and up to 15 significant digits, no grouping; Null gives "";
    // booleans "Verdadero" / "Falso".
    static QString ATexto(const QVariant& valor);
    // Amount patterns "###########0.00" / "########0.00": at least one integer digit, two
    // decimals, no grouping, the locale's decimal separator.
    static QString FormatoImporte(double valor);
    // The locale's decimal separator.
    static QChar SeparadorDecimal();
    // Whether the text reads as a number / a date in the regional format. Dates are day, month
    // and year separated by "/", "-" or "."; a two-digit year is 1930..2029; a time may follow.
    static bool EsNumero(const QString& texto);
    static bool EsFecha(const QString& texto);
    static QDate AFecha(const QString& texto);   // invalid when not a date
};
