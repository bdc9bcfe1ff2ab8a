// Splits a statement written in the suite's SQL Server dialect into tokens, so that the dialect
// rewriting never looks inside a quoted literal. Joining the tokens' texts gives the statement
// back unchanged, character for character.
#pragma once

#include <QString>
#include <QVector>

struct TokenSQL {
    enum Tipo {
        Blanco,           // blanks, tabs, line breaks
        Comentario,       // -- to the end of the line, /* ... */
        Cadena,           // '...' or N'...', quotes doubled inside; also PostgreSQL's $$...$$
        NombreCorchetes,  // [...], ]] doubled inside
        NombreComillas,   // "...", "" doubled inside
        FechaAlmohadilla, // #31/12/2004#, #31/12/2004 10:20#
        Numero,           // 12, 12.5, .5, 1e3
        Palabra,          // a name or keyword (also @variables and #temporary tables)
        Simbolo           // operators and punctuation: ( ) , . = <> <= >= != || + - * / ; ...
    };
    Tipo tipo = Simbolo;
    QString texto; // exactly as written
    QString valor; // the content: the literal's text, the name without delimiters

    bool es(const char* simbolo) const { return tipo == Simbolo && texto == QLatin1String(simbolo); }
    bool esPalabra(const char* palabra) const {
        return tipo == Palabra && texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
    }
    bool significativo() const { return tipo != Blanco && tipo != Comentario; }
};

class TokenizadorSQL {
  public:
    static QVector<TokenSQL> Dividir(const QString& sql);
    static QString Unir(const QVector<TokenSQL>& tokens);
};
