// Small conversions of the editor's validation: names compared ignoring case, the date of a
// text as the validation needs it, amounts re-written in the editor's pattern, the percentage
// of a useful life, and the rejection of a field.
#pragma once

#include <QDate>
#include <QString>

enum class CausaRechazo;

namespace ValidacionTexto {

// Whether a column, control or tag name is the one given, ignoring case and edge blanks.
bool Es(const QString& nombre, const char* buscado);

// Rejects the field being validated with the message (throws RechazoCampo).
[[noreturn]] void Rechazar(const QString& mensaje);
[[noreturn]] void Rechazar(const char* mensaje);
// ... with its cause (and, for a value that follows from another field, that field).
[[noreturn]] void Rechazar(const char* mensaje, CausaRechazo causa, const char* origen = "");

// The date of a text; a text that is no date is a type mismatch (run-time error 13).
QDate Fecha(const QString& texto);

// The text as an amount in the pattern "###########0.00" (regional separator).
QString Importe(const QString& texto);

// The yearly percentage for the useful life in the text: 100 divided by its leading number
// (up to 15 significant digits, regional separator), or zero ("0.00", "0,00") when that number is not above
// 0.
QString PorcentajeDeVida(const QString& vida);

// A percentage in the pattern "00.00": at least two integer digits, two decimals, the regional
// separator (20 gives 20.00, 5 gives 05.00).
QString PorcentajeGuardado(double porcentaje);

} // namespace ValidacionTexto
