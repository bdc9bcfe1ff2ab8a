/*
 * Splits SQL text into tokens in one left-to-right pass, and joins them back. Every token keeps
 * its exact source text, so Unir of Dividir's result reproduces the input. Strings and delimited
 * names also carry their content with doubled delimiters undone, while words, numbers and symbols
 * carry their own text as value. Each branch advances by at least one character, so the loop ends
 * on any input.
 */
#include "TokenizadorSQL.h"

#include <QRegularExpression>

namespace {

bool iniciaNombre(QChar c) {
    return c.isLetter() || c == u'_' || c == u'@' || c == u'#';
}
bool continuaNombre(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

// A delimited piece ending with `cierre`, where a doubled `cierre` stands for one character.
// Returns the position after the closing delimiter (the end of the text when it is missing).
qsizetype finDelimitado(const QString& s, qsizetype desde, QChar cierre, QString& contenido) {
    qsizetype i = desde;
    while (i < s.size()) {
        if (s[i] == cierre) {
            // A doubled closer, such as the '' inside 'it''s', adds one quote to the content and
            // scanning goes on.
            if (i + 1 < s.size() && s[i + 1] == cierre) {
                contenido += cierre;
                i += 2;
                continue;
            }
            return i + 1;
        }
        contenido += s[i++];
    }
    return i;
}

} // namespace

QVector<TokenSQL> TokenizadorSQL::Dividir(const QString& sql) {
    static const QRegularExpression fecha(
        QStringLiteral("#(\\s*\\d{1,4}[/.-]\\d{1,2}[/.-]\\d{1,4}(?:\\s+\\d{1,2}:\\d{2}(?::\\d{2})?)?\\s*)#"));
    QVector<TokenSQL> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        TokenSQL t;
        const qsizetype inicio = i;
        const QChar c = sql[i];
        const QChar sig = i + 1 < n ? sql[i + 1] : QChar();
        if (c.isSpace()) {
            t.tipo = TokenSQL::Blanco;
            while (i < n && sql[i].isSpace())
                ++i;
        } else if (c == u'-' && sig == u'-') {
            t.tipo = TokenSQL::Comentario;
            // Stops before the newline, which then starts a blank token.
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && sig == u'*') {
            t.tipo = TokenSQL::Comentario;
            const qsizetype fin = sql.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed block comment runs to the end of the text.
            i = fin < 0 ? n : fin + 2;
        } else if (c == u'\'' || ((c == u'N' || c == u'n') && sig == u'\'')) {
            t.tipo = TokenSQL::Cadena;
            i = finDelimitado(sql, i + (c == u'\'' ? 1 : 2), u'\'', t.valor);
        } else if (c == u'$' && (sig == u'$' || sig.isLetter() || sig == u'_') &&
                   sql.indexOf(u'$', i + 1) > 0 &&
                   !sql.mid(i + 1, sql.indexOf(u'$', i + 1) - i - 1).contains(u' ')) {
            // a PostgreSQL dollar-quoted text ($$...$$, $cuerpo$...$cuerpo$), as in function bodies
            const qsizetype finEtiqueta = sql.indexOf(u'$', i + 1);
            // The tag includes both dollars, as in $cuerpo$, and the body ends at the tag's next
            // occurrence or at the end of the text. A tag holding a blank is not a quote, and
            // neither is $1, whose second character is a digit: $1 becomes the symbol $ and the
            // number 1.
            const QString etiqueta = sql.mid(i, finEtiqueta - i + 1);
            const qsizetype cierre = sql.indexOf(etiqueta, finEtiqueta + 1);
            t.tipo = TokenSQL::Cadena;
            t.valor = sql.mid(finEtiqueta + 1, (cierre < 0 ? n : cierre) - finEtiqueta - 1);
            i = cierre < 0 ? n : cierre + etiqueta.size();
        } else if (c == u'[') {
            t.tipo = TokenSQL::NombreCorchetes;
            i = finDelimitado(sql, i + 1, u']', t.valor);
        } else if (c == u'"') {
            t.tipo = TokenSQL::NombreComillas;
            i = finDelimitado(sql, i + 1, u'"', t.valor);
        } else if (QRegularExpressionMatch m;
                   c == u'#' && (m = fecha.match(sql, i, QRegularExpression::NormalMatch,
                                                 QRegularExpression::AnchorAtOffsetMatchOption))
                                    .hasMatch()) {
            // Tried before words, so that a #...# date is not read as a name beginning with #, as
            // #temp is.
            t.tipo = TokenSQL::FechaAlmohadilla;
            t.valor = m.captured(1).trimmed();
            i = m.capturedEnd();
        } else if (c.isDigit() || (c == u'.' && sig.isDigit())) {
            // A leading dot counts: '.5' is one number, and '1.2.3' splits into '1.2' and '.3'.
            t.tipo = TokenSQL::Numero;
            while (i < n && sql[i].isDigit())
                ++i;
            if (i < n && sql[i] == u'.') {
                ++i;
                while (i < n && sql[i].isDigit())
                    ++i;
            }
            // An exponent is taken only when digits follow it: '1e5' and '2E-3' are single
            // numbers, while in '1e' the e starts a word.
            if (i + 1 < n && (sql[i] == u'e' || sql[i] == u'E') &&
                (sql[i + 1].isDigit() ||
                 ((sql[i + 1] == u'+' || sql[i + 1] == u'-') && i + 2 < n && sql[i + 2].isDigit()))) {
                i += 2;
                while (i < n && sql[i].isDigit())
                    ++i;
            }
        } else if (iniciaNombre(c)) {
            // Names may start with @ or # and may continue with digits and $.
            t.tipo = TokenSQL::Palabra;
            while (i < n && continuaNombre(sql[i]))
                ++i;
        } else {
            t.tipo = TokenSQL::Simbolo;
            static const QStringList dobles = {
                QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"), QStringLiteral("!="),
                QStringLiteral("!<"), QStringLiteral("!>"), QStringLiteral("||"), QStringLiteral("::")};
            const QString par = sql.mid(i, 2);
            // Two-character operators, including PostgreSQL's '::' cast, stay single tokens;
            // anything else takes one character.
            i += dobles.contains(par) ? 2 : 1;
        }
        t.texto = sql.mid(inicio, i - inicio);
        // Blanks and comments keep an empty value.
        if (t.tipo == TokenSQL::Palabra || t.tipo == TokenSQL::Numero || t.tipo == TokenSQL::Simbolo)
            t.valor = t.texto;
        tokens.append(t);
    }
    return tokens;
}

QString TokenizadorSQL::Unir(const QVector<TokenSQL>& tokens) {
    QString s;
    for (const auto& t : tokens)
        s += t.texto;
    return s;
}
