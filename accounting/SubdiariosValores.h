// How the columns of a journal line become the values of a subdiary work row (AUX_SUBDIARIOS):
// "as text" (Null gives the empty text), the numeric value of a key column, the short date of a
// credit line, the progress text of an entry, and the key an account code is found by.
#pragma once

#include <QString>
#include <QVariant>

namespace SubdiariosValores {

// The value as text through ValorCampo: Null gives the empty text (never a null text).
QString ComoTexto(const QVariant& valor);
// The leading-number reading of the value as text, as a whole number when it is one.
QVariant Numerico(const QVariant& valor);
// A credit line's date formatted "dd/mm/yy"; the empty text when the line has no date.
QString FechaCorta(const QVariant& valor);
// "0003-0000125" for month 3 and entry 125.
QString Progreso(const QString& mes, const QString& numero);
// The key the chart of accounts is searched by: blanks at both ends dropped, letter case ignored,
// as the database compares LTRIM(RTRIM(CODIGO)) with the code.
QString ClaveCuenta(const QString& codigo);
// The side of a line: 'D' debit, 'H' credit, anything else 0 (compared as the database does:
// letter case and trailing blanks ignored).
char Lado(const QVariant& debeHaber);

} // namespace SubdiariosValores
