// Small conversions the accounting services share: reading column values of the suite's tables
// (numbers, dates) whatever type the database hands back, and writing values into SQL text.
// Flag columns are read by SiNo::Marcado (library/SiNo.h).
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace ValoresCampo {

// Whether the column holds the number 1 (a true boolean column counts as 1; Null does not).
bool EsUno(const QVariant& valor);
// The numeric value of a column: numbers as they are, texts by their leading number, Null 0.
double Numero(const QVariant& valor);
// A number as SQL text: whole numbers without decimals, others with "." as decimal point.
QString NumeroSQL(double valor);
// A date column: date and timestamp values, ISO texts ("2024-01-31", "2024-01-31T00:00:00")
// and dd/MM/yyyy texts; anything else gives an invalid date.
QDate Fecha(const QVariant& valor);
// A date column formatted dd/MM/yyyy; the empty text when it holds no date.
QString FechaTexto(const QVariant& valor);
// A column as the text the user sees (Null gives the empty text).
QString Texto(const QVariant& valor);

} // namespace ValoresCampo
