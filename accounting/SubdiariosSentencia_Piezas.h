// Pieces shared by the two forms of the subdiary's set-based statement.
#pragma once

#include <QString>
#include <QVariant>

namespace SubdiariosPiezas {

// A key value as the entry list read it: numbers as numbers, anything else as a quoted text.
QString Literal(const QVariant& v);

// The temporary table of account names (SQLite) and the query that fills it or stands for it:
// each account's name by its trimmed code (codes equal once trimmed share the first name).
extern const QString TablaCuentas;
extern const QString LecturaCuentas;

// The condition on a journal line of the subdiary: TIPO_REG (columna) equal to the code (quotes
// doubled) once trimmed. A code stored without blanks matches as stored, which the databases test
// several times faster than the trimmed comparison; the trimmed one decides the rest.
QString DelSubdiario(const QString& columna, const QString& tipo);

// A journal line's side: 1 debit, 2 credit, 3 neither (the line is M).
extern const QString LadoDeM;

// The entry list's query on the journal (the form with window functions).
QString AsientosDelDiario(const QString& tipo, const QString& desde, const QString& hasta);

} // namespace SubdiariosPiezas
