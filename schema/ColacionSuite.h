// Text comparison of the suite's SQL Server on SQLite connections.
//
// The suite compares text ignoring letter case (every letter, Ñ/ñ and Á/á included) and
// trailing blanks. On SQLite this takes code registered on each connection:
//   - the collation SUITE, with which every text column of the schema is declared: compares
//     after removing trailing blanks, with Unicode case folding;
//   - like(): LIKE folds case for every letter, not only ASCII ('%', '_', ESCAPE); a pattern
//     longer than the connection's SQLITE_LIMIT_LIKE_PATTERN_LENGTH is refused, as the
//     built-in LIKE refuses it;
//   - ltrim(x), rtrim(x) with one argument give a number back unchanged, so that
//     LTRIM(RTRIM(CODIGO)) = 5 holds for a numeric column as it does on SQL Server.
// A function result carries no collation in SQLite: LTRIM(RTRIM(col)) = 'x' compares binary
// unless the statement adds COLLATE SUITE after the expression.
#pragma once

#include <QChar>
#include <QString>

class QSqlDatabase;

// Registers the collation and functions above on an open QSQLITE connection. Must run after
// every open and before any statement touches the suite's tables. Throws ErrorEsquema when the
// connection is not an open SQLite connection or SQLite refuses the registration.
void RegistrarColacionSuite(const QSqlDatabase& db);

// The length of a UTF-8 text without its trailing blanks.
int LargoSinBlancosFinales(const unsigned char* texto, int largo);

// A UTF-8 text as the comparison reads it: each byte outside a valid UTF-8 sequence stands as
// the lone surrogate U+DC00 + byte, so that different invalid texts never compare equal.
QString DecodificarTextoSuite(const char* datos, int largo);

// The comparison that the collation SUITE applies to two UTF-8 texts (<0, 0, >0); bytes that
// are no valid UTF-8 compare by their values.
int CompararTextoSuite(const char* a, int largoA, const char* b, int largoB);

// The match of LIKE on the suite's rules: pattern with '%' and '_', optional escape character.
// Takes time linear in the text for patterns of '%' and plain characters.
bool CoincideLikeSuite(const QString& patron, const QString& texto, QChar escape = QChar());
