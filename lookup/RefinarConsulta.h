// F5 in a search box of the list lookup: the statement narrowed by a LIKE condition on the box's
// column, put in front of its ORDER BY / GROUP BY tail. Repeated F5 presses join their conditions
// with " and ".
//
// The clauses are found among the statement's words, never inside a quoted literal or a
// comment: a text searched for by an earlier F5 may itself read "order by" or "where".
//
// The typed text can only be searched for: its single quotes are doubled. Blanks (contains
// matching) and "*" (prefix matching) become "%", and a typed "%" stays a wildcard.
#pragma once

#include <QString>

namespace RefinarConsulta {

// The narrowed statement built from SQL (the statement of the last load). SqlBase and ColaOrden
// receive the statement's head and tail; with prefix matching the box text has its "*" turned
// into "%" (the box shows that text).
QString SentenciaAcotada(const QString& SQL, QString& SqlBase, QString& ColaOrden, const QString& columna,
                         QString& textoCaja, bool contiene);

// Where the first "<palabra> BY" of the statement begins (palabra "order" or "group"), looking
// only at its words; -1 when it has none.
qsizetype InicioClausula(const QString& sql, const char* palabra);

// Whether the word stands among the statement's words (outside literals, names and comments).
bool TienePalabra(const QString& sql, const char* palabra);

} // namespace RefinarConsulta
