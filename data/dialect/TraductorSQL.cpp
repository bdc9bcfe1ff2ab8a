/*
 * Rewrites a statement written in the SQL Server dialect into the dialect a DialectoSQL describes,
 * working on TokenizadorSQL's tokens so the text inside quoted literals is left alone.
 * Traductor::traducir tokenizes the statement, collects the tables and aliases it names when a
 * non-empty ColumnasFecha is given, and then rewrites the top parenthesis level with nivel. nivel
 * turns tokens into Pieza values, recursing into parenthesised groups and call arguments, and
 * passes esTexto/esFecha flags up so an outer level knows what an operand holds. After building a
 * level it runs four passes in a fixed order: date literals in comparisons, text functions in
 * comparisons, '+' as concatenation, and TOP turned into a limit. TraducirSentencia picks the
 * dialect from the platform and gives SQL Server and Oracle statements back unchanged.
 */
#include "TraductorSQL.h"

#include "ColumnasFecha.h"
#include "DialectoSQL.h"
#include "FechaLiteral.h"
#include "TokenizadorSQL.h"

#include <QSet>
#include <QStringList>

namespace {

// A piece of the rewritten text at one parenthesis level. Function calls and parenthesised
// groups are one piece each, so the neighbours of an operator are its operands.
struct Pieza {
    // Blanco also covers comments; Grupo is a parenthesised group whose texto includes the
    // parentheses; Expresion is text produced by a rewrite (a rewritten call, a limit, a limited
    // subquery), not copied from the tokens.
    enum Clase { Blanco, Palabra, Cadena, Numero, Simbolo, Grupo, Expresion };
    Clase clase = Simbolo;
    QString texto;
    QString valor;        // Cadena: the literal's content; Palabra: the word
    bool esTexto = false; // the piece's value is known to be text
    bool esFecha = false; // the piece's value is known to be a date (a date column, a date literal
                          // or conversion, GETDATE())

    bool significativa() const { return clase != Blanco; }
    bool esPalabra(const char* p) const {
        return clase == Palabra && valor.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    }
    // True only for a symbol piece whose whole text is one of these operators; BETWEEN is handled
    // separately by fechasComparadas.
    bool esComparacion() const {
        static const QSet<QString> ops = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("!="),
                                          QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("<="),
                                          QStringLiteral(">="), QStringLiteral("!<"), QStringLiteral("!>")};
        return clase == Simbolo && ops.contains(texto);
    }
};

// One argument of a call after it has been rewritten: texto is the rewritten text, and esCadena is
// set only when the argument is a single string literal, whose content is then in valorCadena.
struct Argumento {
    QString texto;
    bool esTexto = false;
    bool esFecha = false;
    bool esCadena = false;
    QString valorCadena;
};

// A SELECT of one level and the row limit its TOP asked for.
struct Segmento {
    qsizetype inicio = 0; // index of the SELECT piece
    qsizetype fin = -1;   // one past its last piece
    // Empty when the SELECT had no TOP, or had TOP 100 PERCENT; limites skips such segments.
    QString limite;
    bool enCompuesta = false; // joined to another SELECT by UNION, EXCEPT or INTERSECT
};

// Hints accepted inside WITH (...) or the old "T (...)" form; pistaTabla compares the upper-cased
// token text against these.
const QSet<QString>& pistasTabla() {
    static const QSet<QString> p = {
        QStringLiteral("NOLOCK"),         QStringLiteral("READUNCOMMITTED"), QStringLiteral("ROWLOCK"),
        QStringLiteral("UPDLOCK"),        QStringLiteral("HOLDLOCK"),        QStringLiteral("TABLOCK"),
        QStringLiteral("TABLOCKX"),       QStringLiteral("PAGLOCK"),         QStringLiteral("READPAST"),
        QStringLiteral("NOWAIT"),         QStringLiteral("XLOCK"),           QStringLiteral("READCOMMITTED"),
        QStringLiteral("REPEATABLEREAD"), QStringLiteral("SERIALIZABLE")};
    return p;
}

// The target types of CONVERT and CAST sorted by how the dialect has to treat them; Desconocida
// keeps the type as written.
enum class FamiliaTipo { Desconocida, Texto, Entero, Decimal, Fecha, FechaHora };

FamiliaTipo familia(const QString& tipo) {
    // Strips any length or precision: " numeric (10,2) " gives "NUMERIC", "nvarchar(max)" gives
    // "NVARCHAR".
    const QString base = tipo.trimmed().section(u'(', 0, 0).trimmed().toUpper();
    static const QSet<QString> texto = {QStringLiteral("CHAR"),   QStringLiteral("VARCHAR"),
                                        QStringLiteral("NCHAR"),  QStringLiteral("NVARCHAR"),
                                        QStringLiteral("TEXT"),   QStringLiteral("NTEXT"),
                                        QStringLiteral("SYSNAME")};
    static const QSet<QString> entero = {QStringLiteral("INT"),     QStringLiteral("INTEGER"),
                                         QStringLiteral("BIGINT"),  QStringLiteral("SMALLINT"),
                                         QStringLiteral("TINYINT"), QStringLiteral("BIT")};
    static const QSet<QString> decimal = {QStringLiteral("DECIMAL"), QStringLiteral("NUMERIC"),
                                          QStringLiteral("FLOAT"),   QStringLiteral("REAL"),
                                          QStringLiteral("MONEY"),   QStringLiteral("SMALLMONEY")};
    if (texto.contains(base)) return FamiliaTipo::Texto;
    if (entero.contains(base)) return FamiliaTipo::Entero;
    if (decimal.contains(base)) return FamiliaTipo::Decimal;
    // DATE keeps only the day; the DATETIME forms carry a time as well, so they map to the
    // dialect's date-and-time type.
    if (base == QLatin1String("DATE")) return FamiliaTipo::Fecha;
    if (base == QLatin1String("DATETIME") || base == QLatin1String("SMALLDATETIME") ||
        base == QLatin1String("DATETIME2"))
        return FamiliaTipo::FechaHora;
    return FamiliaTipo::Desconocida;
}

// The length of a character type: varchar(10) gives 10, varchar and varchar(max) give 0.
int largoTipo(const QString& tipo) {
    // "varchar(10)" gives mid "10)", section "10", so 10; "max" fails toInt and gives 0, as does a
    // type with no parenthesis.
    const qsizetype abre = tipo.indexOf(u'(');
    if (abre < 0) return 0;
    return tipo.mid(abre + 1).section(u')', 0, 0).trimmed().toInt();
}

// Words that end a table name's alias, or that stand before a parenthesised group without
// calling a function.
const QSet<QString>& palabrasReservadas() {
    // Looked up with the word upper-cased, so callers pass texto.toUpper() or valor.toUpper().
    static const QSet<QString> p = {
        QStringLiteral("WHERE"),  QStringLiteral("ON"),        QStringLiteral("INNER"),  QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),  QStringLiteral("FULL"),      QStringLiteral("OUTER"),  QStringLiteral("CROSS"),
        QStringLiteral("JOIN"),   QStringLiteral("ORDER"),     QStringLiteral("GROUP"),  QStringLiteral("HAVING"),
        QStringLiteral("SET"),    QStringLiteral("WITH"),      QStringLiteral("UNION"),  QStringLiteral("EXCEPT"),
        QStringLiteral("INTERSECT"), QStringLiteral("VALUES"), QStringLiteral("SELECT"), QStringLiteral("LIMIT"),
        QStringLiteral("USING"),  QStringLiteral("NATURAL"),   QStringLiteral("AND"),    QStringLiteral("OR"),
        QStringLiteral("NOT"),    QStringLiteral("AS"),        QStringLiteral("OUTPUT"), QStringLiteral("DEFAULT"),
        QStringLiteral("WHEN"),   QStringLiteral("THEN"),      QStringLiteral("ELSE"),   QStringLiteral("END"),
        QStringLiteral("CASE"),   QStringLiteral("BY"),        QStringLiteral("IN"),     QStringLiteral("EXISTS"),
        QStringLiteral("FROM"),   QStringLiteral("DISTINCT"),  QStringLiteral("ALL"),    QStringLiteral("RETURN"),
        QStringLiteral("BETWEEN"), QStringLiteral("LIKE"),     QStringLiteral("IS"),     QStringLiteral("ANY"),
        QStringLiteral("SOME")};
    return p;
}

// Functions whose value is a date when their first argument is one.
bool funcionDeFecha(const QString& nombre) {
    static const QSet<QString> f = {QStringLiteral("MAX"), QStringLiteral("MIN"), QStringLiteral("ISNULL"),
                                    QStringLiteral("COALESCE")};
    return f.contains(nombre.toUpper());
}

// Holds the per-statement state: traducir fills t_, tablas_ and alias_, and every other member
// reads t_ by index, so pieces and segments refer to positions in that one token vector.
class Traductor {
  public:
    Traductor(const DialectoSQL& d, const ColumnasFecha* columnas) : d_(d), columnas_(columnas) {}

    // The tables must be gathered before nivel runs, because columnaFecha reads tablas_ and alias_
    // while pieces are being built.
    QString traducir(const QString& sql) {
        t_ = TokenizadorSQL::Dividir(sql);
        if (columnas_ && !columnas_->Vacio()) tablasDeLaSentencia();
        return unir(nivel(0, t_.size()));
    }

  private:
    // Held by reference; TraducirSentencia builds the Traductor inside the call, so it does not
    // outlive the dialect passed in.
    const DialectoSQL& d_;
    // May be null; null or an empty catalogue turns off date-column detection altogether.
    const ColumnasFecha* columnas_;
    QVector<TokenSQL> t_;
    QStringList tablas_;              // the tables the statement names (FROM, JOIN, UPDATE, INTO)
    // Keys are upper-cased; each table also maps to itself, so a qualifier written with the
    // table's own name resolves too.
    QHash<QString, QString> alias_;   // ALIAS -> table

    // A bare word or a delimited name ([...], "...") can name a table or alias; the reserved-word
    // check is applied by the callers, and only to bare words, so [Order] still counts as a name.
    static bool esNombre(const TokenSQL& t) {
        return t.tipo == TokenSQL::Palabra || t.tipo == TokenSQL::NombreCorchetes ||
               t.tipo == TokenSQL::NombreComillas;
    }

    // The tables after FROM, JOIN, UPDATE, INTO and DELETE, with their aliases, at any level.
    void tablasDeLaSentencia() {
        // Scans every token at any depth, not level by level, so subqueries contribute their
        // tables to the same lists.
        const qsizetype n = t_.size();
        for (qsizetype i = 0; i < n; ++i) {
            const TokenSQL& t = t_[i];
            if (t.tipo != TokenSQL::Palabra) continue;
            // Only after FROM does a comma lead to another table; JOIN, UPDATE, INTO and DELETE
            // take one name. "FROM dbo.A x, B AS y" gives tablas_ A, B and aliases A, X to A and
            // B, Y to B.
            const bool lista = t.esPalabra("FROM");
            if (!lista && !t.esPalabra("JOIN") && !t.esPalabra("UPDATE") && !t.esPalabra("INTO") &&
                !t.esPalabra("DELETE"))
                continue;
            qsizetype k = i;
            for (;;) {
                k = siguiente(k + 1, n);
                // Stops at the first token that is not a name or is a reserved word, so "DELETE
                // FROM T" records nothing at DELETE and picks T up at FROM.
                if (k >= n || !esNombre(t_[k]) ||
                    (t_[k].tipo == TokenSQL::Palabra && palabrasReservadas().contains(t_[k].texto.toUpper())))
                    break;
                QString tabla = t_[k].valor;
                // owner.table (dbo.T, [dbo].[T]): the last part names the table
                for (qsizetype p = siguiente(k + 1, n); p < n && t_[p].es(".");) {
                    const qsizetype q = siguiente(p + 1, n);
                    if (q >= n || !esNombre(t_[q])) break;
                    tabla = t_[q].valor;
                    k = q;
                    p = siguiente(k + 1, n);
                }
                tablas_.append(tabla);
                alias_.insert(tabla.toUpper(), tabla);
                qsizetype a = siguiente(k + 1, n);
                // The alias may come with or without AS; a reserved word after the table (WHERE,
                // JOIN, ON...) is not taken as an alias.
                if (a < n && t_[a].esPalabra("AS")) a = siguiente(a + 1, n);
                if (a < n && esNombre(t_[a]) &&
                    !(t_[a].tipo == TokenSQL::Palabra && palabrasReservadas().contains(t_[a].texto.toUpper()))) {
                    alias_.insert(t_[a].valor.toUpper(), tabla);
                    k = a;
                    a = siguiente(k + 1, n);
                }
                // After the alias, only a comma in a FROM list keeps the loop going; k moves to
                // the comma so siguiente starts after it.
                if (!lista || a >= n || !t_[a].es(",")) break;
                k = a;
            }
        }
    }

    // Whether the column (written with the qualifier, when not empty) is a date.
    bool columnaFecha(const QString& calificador, const QString& columna) const {
        if (!columnas_ || columnas_->Vacio()) return false;
        if (!calificador.isEmpty()) {
            // A qualifier is resolved through alias_; one not found there is looked up as a table
            // name itself.
            const QString tabla = alias_.value(calificador.toUpper(), calificador);
            return columnas_->EsFecha(columna, {tabla});
        }
        // An unqualified column is looked up against every table the statement names.
        return columnas_->EsFecha(columna, tablas_);
    }

    // Whether the significant pieces make one date value: a date piece, a qualified date
    // column (A.FECHA), or MAX/MIN/ISNULL/COALESCE of a date.
    static bool secuenciaFecha(const QVector<const Pieza*>& sig) {
        // One piece: any non-symbol piece flagged as a date, such as a date column, a converted
        // literal or a rewritten GETDATE().
        if (sig.size() == 1) return sig[0]->esFecha && sig[0]->clase != Pieza::Simbolo;
        // Three pieces "A . FECHA": the column piece got its flag with the qualifier already
        // known, through calificador.
        if (sig.size() == 3)
            return sig[0]->clase == Pieza::Palabra && sig[1]->clase == Pieza::Simbolo && sig[1]->texto == u'.' &&
                   sig[2]->clase == Pieza::Palabra && sig[2]->esFecha;
        // Two pieces: a word and a group, as COALESCE(FECHA, ...) or MAX(FECHA), which are not
        // rewritten and so stay a word followed by a group; ISNULL is rewritten into one Expresion
        // and falls under the first case.
        if (sig.size() == 2)
            return sig[0]->clase == Pieza::Palabra && funcionDeFecha(sig[0]->valor) && sig[1]->clase == Pieza::Grupo &&
                   sig[1]->esFecha;
        return false;
    }

    static QString unir(const QVector<Pieza>& piezas) {
        QString s;
        for (const auto& p : piezas)
            s += p.texto;
        return s;
    }

    // Skips blanks and comments; returns hasta when nothing significant is left.
    qsizetype siguiente(qsizetype i, qsizetype hasta) const {
        while (i < hasta && !t_[i].significativo())
            ++i;
        return i;
    }

    // The ")" that closes the "(" at abre (hasta when it is missing).
    qsizetype cierre(qsizetype abre, qsizetype hasta) const {
        // Counts nesting from the "(" at abre; returns hasta for an unbalanced group, which
        // callers test with c < hasta.
        int profundidad = 0;
        for (qsizetype i = abre; i < hasta; ++i) {
            if (t_[i].es("("))
                ++profundidad;
            else if (t_[i].es(")") && --profundidad == 0)
                return i;
        }
        return hasta;
    }

    // The nearest non-blank piece before i, or -1 when there is none.
    static qsizetype anteriorSignificativa(const QVector<Pieza>& p, qsizetype i) {
        for (--i; i >= 0; --i)
            if (p[i].significativa()) return i;
        return -1;
    }
    // The nearest non-blank piece after i, or -1 when there is none.
    static qsizetype siguienteSignificativa(const QVector<Pieza>& p, qsizetype i) {
        for (++i; i < p.size(); ++i)
            if (p[i].significativa()) return i;
        return -1;
    }

    // Quotes a name for the dialect, lower-casing it first when the dialect folds names; with '"'
    // as closing delimiter an embedded quote is doubled, so a"b becomes "a""b".
    QString nombre(const QString& valor) const {
        QString n = d_.nombresEnMinusculas ? valor.toLower() : valor;
        if (d_.cierreNombre == u'"') n.replace(u'"', QStringLiteral("\"\""));
        return d_.aperturaNombre + n + d_.cierreNombre;
    }

    // A value not known to be text is wrapped in the dialect's conversion, so LEN(5) measures the
    // text of 5.
    QString comoTexto(const Argumento& a) const { return a.esTexto ? a.texto : d_.comoTexto.arg(a.texto); }

    // The arguments of the call whose "(" is at abre and ")" at cierra, each rewritten.
    QVector<Argumento> argumentos(qsizetype abre, qsizetype cierra) {
        QVector<Argumento> args;
        // desde marks where the current argument starts; a comma at depth 0 or the closing
        // parenthesis ends it, and each argument is rewritten with nivel as a level of its own.
        qsizetype desde = abre + 1;
        int profundidad = 0;
        for (qsizetype i = abre + 1; i <= cierra; ++i) {
            if (i < cierra && t_[i].es("("))
                ++profundidad;
            else if (i < cierra && t_[i].es(")"))
                --profundidad;
            else if (i == cierra || (profundidad == 0 && t_[i].es(","))) {
                const auto piezas = nivel(desde, i);
                Argumento a;
                a.texto = unir(piezas);
                QVector<const Pieza*> sig;
                for (const auto& p : piezas)
                    if (p.significativa()) sig.append(&p);
                // An empty argument is not text; otherwise every significant piece must be text or
                // the concatenation operator, which concatenaciones has already put in place when
                // nivel returned.
                a.esTexto = !sig.isEmpty();
                for (const auto* p : sig)
                    a.esTexto = a.esTexto && (p->esTexto || p->texto == d_.concatenar);
                if (sig.size() == 1 && sig[0]->clase == Pieza::Cadena) {
                    a.esCadena = true;
                    a.valorCadena = sig[0]->valor;
                }
                a.esFecha = secuenciaFecha(sig);
                args.append(a);
                desde = i + 1;
            }
        }
        // "F()" yields one blank argument; clearing it gives zero arguments, which GETDATE()
        // relies on.
        if (args.size() == 1 && args[0].texto.trimmed().isEmpty()) args.clear();
        return args;
    }

    // Joins the rewritten arguments from desde onward with commas; each keeps its own surrounding
    // blanks.
    static QString juntar(const QVector<Argumento>& args, qsizetype desde = 0) {
        QStringList textos;
        for (qsizetype i = desde; i < args.size(); ++i)
            textos << args[i].texto;
        return textos.join(u',');
    }

    // A date literal as a value of the given family, or empty when the text is no date.
    QString fechaDesdeCadena(const Argumento& a) const {
        // Only a single string literal can become a date; its content is read by
        // FechaLiteral::DesdeAlmohadillas, and an empty result means the text is no date.
        if (!a.esCadena) return {};
        QString iso = FechaLiteral::DesdeAlmohadillas(a.valorCadena);
        return iso.isEmpty() ? QString() : d_.literalFecha.arg(iso);
    }

    QString tipoDialecto(FamiliaTipo f, const QString& original) const {
        switch (f) {
        case FamiliaTipo::Texto:
            return d_.tipoTexto;
        case FamiliaTipo::Entero:
            return d_.tipoEntero;
        case FamiliaTipo::Decimal:
            return d_.tipoDecimal;
        case FamiliaTipo::Fecha:
            return d_.tipoFecha;
        case FamiliaTipo::FechaHora:
            return d_.tipoFechaHora;
        default:
            // An unknown family keeps the type as written, trimmed.
            return original.trimmed();
        }
    }

    // CONVERT(type, value[, style]); empty when it is left as written.
    QString convertir(const QVector<Argumento>& a, bool& esTexto, bool& esFecha) const {
        // a[0] is the type, a[1] the value and a[2] the optional style; a style that is not a
        // number gives 0 from toInt, and no style gives -1.
        if (a.size() < 2 || a.size() > 3) return {};
        const QString tipo = a[0].texto.trimmed();
        const FamiliaTipo f = familia(tipo);
        const int estilo = a.size() == 3 ? a[2].texto.trimmed().toInt() : -1;
        switch (f) {
        case FamiliaTipo::Texto: {
            esTexto = true;
            QString valor;
            // A style that is a key of estilosFecha formats the value as a date text; a string
            // literal that reads as a date is turned into the dialect's date first.
            if (d_.estilosFecha.contains(estilo)) {
                const QString fecha = fechaDesdeCadena(a[1]);
                valor = d_.fechaConFormato.arg(fecha.isEmpty() ? a[1].texto : fecha,
                                               d_.estilosFecha.value(estilo));
            } else {
                // Without a date style, a value already known to be text is used as is and
                // anything else is cast to the dialect's text type.
                valor = a[1].esTexto ? a[1].texto
                                     : QStringLiteral("CAST(%1 AS %2)").arg(a[1].texto, d_.tipoTexto);
            }
            const int largo = largoTipo(tipo);
            // A length in the type cuts the result: CONVERT(varchar(5), CODIGO) with a non-text
            // CODIGO gives substr(CAST(CODIGO AS text type), 1, 5); varchar or varchar(max) gives
            // 0 and no cut.
            return largo > 0 ? QStringLiteral("substr(%1, 1, %2)").arg(valor).arg(largo) : valor;
        }
        case FamiliaTipo::Entero:
        case FamiliaTipo::Decimal:
            return QStringLiteral("CAST(%1 AS %2)").arg(a[1].texto, tipoDialecto(f, tipo));
        case FamiliaTipo::Fecha:
        case FamiliaTipo::FechaHora: {
            esFecha = true;
            if (const QString fecha = fechaDesdeCadena(a[1]); !fecha.isEmpty()) return fecha;
            // Styles 103, 104 and 105 mark day-month-year text, so the value goes through
            // textoDmyAFecha instead of the plain conversion.
            if (estilo == 103 || estilo == 104 || estilo == 105) return d_.textoDmyAFecha.arg(a[1].texto);
            return d_.aFecha.arg(a[1].texto);
        }
        default:
            // An unknown target type returns empty, so the caller leaves the CONVERT call as
            // written.
            return {};
        }
    }

    // CAST(value AS type): the type named as the dialect names it.
    QString moldear(qsizetype abre, qsizetype cierra, bool& esTexto, bool& esFecha) {
        // Looks for AS at depth 0 inside the parentheses; without one the cast returns empty and
        // is left as written.
        int profundidad = 0;
        for (qsizetype i = abre + 1; i < cierra; ++i) {
            if (t_[i].es("("))
                ++profundidad;
            else if (t_[i].es(")"))
                --profundidad;
            else if (profundidad == 0 && t_[i].esPalabra("AS")) {
                const auto valor = nivel(abre + 1, i);
                QString tipo;
                // The type is the raw token text after AS, as in "varchar(20)"; only its family is
                // used, so a text type loses its length.
                for (qsizetype k = i + 1; k < cierra; ++k)
                    tipo += t_[k].texto;
                const FamiliaTipo f = familia(tipo);
                esTexto = f == FamiliaTipo::Texto;
                QString v = unir(valor);
                // Trailing blanks before AS are dropped so "CAST(X AS INT)" keeps a single space
                // before AS.
                while (!v.isEmpty() && v.back().isSpace())
                    v.chop(1);
                if (f == FamiliaTipo::Fecha || f == FamiliaTipo::FechaHora) {
                    esFecha = true;
                    Argumento a;
                    QVector<const Pieza*> sig;
                    for (const auto& p : valor)
                        if (p.significativa()) sig.append(&p);
                    // A single string literal cast to a date that reads as a date becomes the
                    // dialect's date literal instead of a CAST.
                    if (sig.size() == 1 && sig[0]->clase == Pieza::Cadena) {
                        a.esCadena = true;
                        a.valorCadena = sig[0]->valor;
                    }
                    if (const QString fecha = fechaDesdeCadena(a); !fecha.isEmpty()) return fecha;
                }
                return QStringLiteral("CAST(%1 AS %2)").arg(v, tipoDialecto(f, tipo));
            }
        }
        return {};
    }

    // The call of the function at i whose "(" is at abre; empty when it is not rewritten.
    QString llamada(qsizetype i, qsizetype abre, qsizetype cierra, bool& esTexto, bool& esFecha) {
        // The name is compared upper-cased; escrito keeps its written case for the functions that
        // are passed through under their own name.
        const QString f = t_[i].texto.toUpper();
        const QString escrito = t_[i].texto;
        static const QSet<QString> conocidas = {
            QStringLiteral("ISNULL"),    QStringLiteral("LEN"),     QStringLiteral("CHARINDEX"),
            QStringLiteral("SUBSTRING"), QStringLiteral("CONVERT"), QStringLiteral("CAST"),
            QStringLiteral("LTRIM"),     QStringLiteral("RTRIM"),   QStringLiteral("UPPER"),
            QStringLiteral("LOWER"),     QStringLiteral("VAL"),     QStringLiteral("GETDATE"),
            QStringLiteral("YEAR"),      QStringLiteral("MONTH"),   QStringLiteral("DAY")};
        // Unknown functions return empty, so nivel appends the name as a word and the parentheses
        // as an ordinary group.
        if (!conocidas.contains(f)) return {};
        if (f == QLatin1String("CAST")) return moldear(abre, cierra, esTexto, esFecha);
        const auto a = argumentos(abre, cierra);
        if (f == QLatin1String("GETDATE")) {
            // GETDATE with any argument is left as written and not flagged as a date.
            esFecha = a.isEmpty();
            return a.isEmpty() ? d_.ahora : QString();
        }
        if (f == QLatin1String("CONVERT")) return convertir(a, esTexto, esFecha);
        if (f == QLatin1String("ISNULL")) {
            // ISNULL with two arguments becomes the dialect's null replacement over the same
            // arguments, and is a date when its first argument is.
            esFecha = a.size() == 2 && a[0].esFecha;
            return a.size() == 2 ? d_.sinNulo + u'(' + juntar(a) + u')' : QString();
        }
        // With any other argument count, LEN, VAL, YEAR, MONTH and DAY return empty and stay as
        // written.
        if (a.size() == 1) {
            if (f == QLatin1String("LEN")) return d_.longitud.arg(comoTexto(a[0]));
            if (f == QLatin1String("VAL")) return d_.numeroInicial.arg(a[0].texto);
            if (f == QLatin1String("YEAR")) return d_.anio.arg(a[0].texto);
            if (f == QLatin1String("MONTH")) return d_.mes.arg(a[0].texto);
            if (f == QLatin1String("DAY")) return d_.dia.arg(a[0].texto);
            esTexto = true; // LTRIM, RTRIM, UPPER, LOWER
            // The rewritten function keeps the name's written case around the text-converted
            // argument.
            return escrito + u'(' + comoTexto(a[0]) + u')';
        }
        if (f == QLatin1String("CHARINDEX") && a.size() == 2)
            return d_.posicion.arg(comoTexto(a[0]), comoTexto(a[1]));
        if (f == QLatin1String("CHARINDEX") && a.size() == 3)
            return d_.posicionDesde.arg(comoTexto(a[0]), comoTexto(a[1]), a[2].texto);
        if (f == QLatin1String("SUBSTRING") && a.size() == 3) {
            esTexto = true;
            // Only the first argument is made text; the start and length are passed on as
            // rewritten.
            return d_.subcadena + u'(' + comoTexto(a[0]) + u',' + juntar(a, 1) + u')';
        }
        return {};
    }

    // TOP n / TOP (n) / TOP n PERCENT after SELECT [DISTINCT|ALL] at i. Returns the index after
    // the clause (and after the blank that follows it) and the limit ("" for 100 PERCENT), or
    // -1 when the clause is left as written.
    qsizetype clausulaTop(qsizetype i, qsizetype hasta, QString& limite) {
        // "SELECT TOP 10 A" gives limite "10" and returns the index of A; "TOP (@n)" gives the
        // rewritten inner text, "@n".
        qsizetype k = siguiente(i + 1, hasta);
        if (k >= hasta) return -1;
        if (t_[k].tipo == TokenSQL::Numero) {
            limite = t_[k].texto;
            ++k;
        } else if (t_[k].es("(")) {
            const qsizetype c = cierre(k, hasta);
            limite = unir(nivel(k + 1, c)).trimmed();
            k = c + 1;
        } else {
            // Anything else after TOP (a variable without parentheses, say) leaves the clause as
            // written.
            return -1;
        }
        const qsizetype p = siguiente(k, hasta);
        if (p < hasta && t_[p].esPalabra("PERCENT")) {
            // Only 100 PERCENT can be dropped, with an empty limit, since it limits nothing; "TOP
            // 50 PERCENT" is left as written.
            if (limite != QLatin1String("100")) return -1;
            limite.clear();
            k = p + 1;
        }
        // Consuming one blank after the clause keeps "SELECT TOP 5 A" from becoming "SELECT  A".
        if (k < hasta && t_[k].tipo == TokenSQL::Blanco) ++k;
        return k;
    }

    // WITH (NOLOCK) and the like at i: the index after it, or -1 when it is something else.
    qsizetype pistaTabla(qsizetype i, qsizetype hasta) const {
        // Handles both forms: i at "(" for the old "T (NOLOCK)" form, or i at WITH with the "(" as
        // the next significant token.
        const qsizetype abre = t_[i].es("(") ? i : siguiente(i + 1, hasta);
        if (abre >= hasta || !t_[abre].es("(")) return -1;
        const qsizetype c = cierre(abre, hasta);
        if (c >= hasta) return -1;
        bool alguna = false;
        for (qsizetype k = abre + 1; k < c; ++k) {
            if (!t_[k].significativo() || t_[k].es(",")) continue;
            // Every significant token inside, commas aside, must be a known hint, so "WITH (x AS
            // ...)" is not mistaken for one; an empty "()" returns -1.
            if (t_[k].tipo != TokenSQL::Palabra || !pistasTabla().contains(t_[k].texto.toUpper())) return -1;
            alguna = true;
        }
        return alguna ? c + 1 : -1;
    }

    // Drops the blanks before a removed hint so "FROM T WITH (NOLOCK) WHERE" becomes "FROM T
    // WHERE", keeping the blank that followed the hint.
    static void quitarBlancosFinales(QVector<Pieza>& p) {
        while (!p.isEmpty() && p.last().clase == Pieza::Blanco)
            p.removeLast();
    }

    // Rewrites the tokens [desde, hasta) as one parenthesis level.
    QVector<Pieza> nivel(qsizetype desde, qsizetype hasta) {
        // Joining the returned pieces gives the level's rewritten text; segmentos records the
        // SELECTs of this level by piece index for limites.
        QVector<Pieza> p;
        QVector<Segmento> segmentos;
        // Closes the open segment at its last significant piece, so a limit lands before trailing
        // blanks and a ";"; porCompuesta marks it as part of a UNION, EXCEPT or INTERSECT.
        auto cerrarSegmento = [&](bool porCompuesta) {
            if (!segmentos.isEmpty() && segmentos.last().fin < 0) {
                qsizetype fin = p.size();
                while (fin > segmentos.last().inicio && !p[fin - 1].significativa())
                    --fin;
                segmentos.last().fin = fin;
                if (porCompuesta) segmentos.last().enCompuesta = true;
            }
        };
        // Tests the last significant piece already appended, which stands before the current
        // token.
        auto palabraAnterior = [&](const char* w) {
            const qsizetype a = anteriorSignificativa(p, p.size());
            return a >= 0 && p[a].esPalabra(w);
        };

        for (qsizetype i = desde; i < hasta;) {
            const TokenSQL& t = t_[i];
            Pieza pz;
            pz.texto = t.texto;
            pz.valor = t.valor;
            switch (t.tipo) {
            case TokenSQL::Blanco:
            case TokenSQL::Comentario:
                pz.clase = Pieza::Blanco;
                break;
            case TokenSQL::Cadena:
                pz.clase = Pieza::Cadena;
                pz.esTexto = true;
                // Dropping the N prefix leaves a plain quoted literal, which fechasComparadas
                // recognises by its leading quote.
                if (t.texto.startsWith(u'N') || t.texto.startsWith(u'n'))
                    pz.texto = t.texto.mid(1); // N'...': every text is Unicode here
                break;
            case TokenSQL::NombreCorchetes:
            case TokenSQL::NombreComillas: {
                const qsizetype k = i + 1;
                // A delimited dbo is skipped with its dot only when the dot follows at once, so
                // [dbo].[T] becomes the quoted T.
                if (t.valor.compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0 && k < hasta &&
                    t_[k].es(".")) {
                    i = k + 1;
                    continue;
                }
                pz.clase = Pieza::Palabra;
                pz.texto = nombre(t.valor);
                // The qualifier is read from the pieces already appended, so it must be taken
                // before this piece is added.
                pz.esFecha = columnaFecha(calificador(p), t.valor);
                break;
            }
            case TokenSQL::FechaAlmohadilla: {
                // A #...# date that cannot be read stays as written, still classed as a string
                // literal but flagged neither text nor date.
                const QString iso = FechaLiteral::DesdeAlmohadillas(t.valor);
                pz.clase = Pieza::Cadena;
                if (!iso.isEmpty()) {
                    pz.texto = d_.literalFecha.arg(iso);
                    pz.esFecha = true;
                }
                break;
            }
            case TokenSQL::Numero:
                pz.clase = Pieza::Numero;
                break;
            case TokenSQL::Simbolo:
                pz.clase = Pieza::Simbolo;
                if (t.es("(")) {
                    // The old hint form is taken only right after a word, the table name;
                    // otherwise the "(" opens an ordinary group.
                    if (const qsizetype fin = pistaTabla(i, hasta);
                        fin > 0 && anteriorSignificativa(p, p.size()) >= 0 &&
                        p[anteriorSignificativa(p, p.size())].clase == Pieza::Palabra) {
                        // FROM T (NOLOCK), the old form of the hint
                        quitarBlancosFinales(p);
                        i = fin;
                        continue;
                    }
                    const qsizetype c = cierre(i, hasta);
                    // The group's contents are rewritten as their own level, with their own
                    // segments and passes.
                    const auto dentro = nivel(i + 1, c);
                    pz.clase = Pieza::Grupo;
                    // An unbalanced "(" gets no ")" added, so the text still matches the input.
                    pz.texto = u'(' + unir(dentro) + (c < hasta ? QStringLiteral(")") : QString());
                    bool todoTexto = false;
                    QVector<const Pieza*> sig;
                    for (const auto& q : dentro)
                        if (q.significativa()) sig.append(&q);
                    // The group is text only when every significant piece inside is text or the
                    // concatenation operator; an empty "()" is not text.
                    for (const auto* q : sig) {
                        todoTexto = q->esTexto || q->texto == d_.concatenar;
                        if (!todoTexto) break;
                    }
                    pz.esTexto = todoTexto;
                    pz.esFecha = secuenciaFecha(sig);
                    p.append(pz);
                    i = c + 1;
                    continue;
                }
                // A ";" ends the open SELECT so its limit goes before the semicolon and the next
                // SELECT opens a new segment.
                if (t.es(";")) cerrarSegmento(false);
                break;
            case TokenSQL::Palabra: {
                pz.clase = Pieza::Palabra;
                const QString w = t.texto.toUpper();
                const qsizetype k = siguiente(i + 1, hasta);
                // A bare dbo is dropped together with an immediately following dot: "dbo.T"
                // becomes "T".
                if (w == QLatin1String("DBO") && i + 1 < hasta && t_[i + 1].es(".")) {
                    i += 2;
                    continue;
                }
                // TOP is a row limit only right after SELECT, DISTINCT or ALL; the limit is stored
                // only when a segment is open, and 100 PERCENT drops the clause without one.
                if (w == QLatin1String("TOP") &&
                    (palabraAnterior("SELECT") || palabraAnterior("DISTINCT") || palabraAnterior("ALL"))) {
                    QString limite;
                    if (const qsizetype fin = clausulaTop(i, hasta, limite); fin >= 0) {
                        if (!segmentos.isEmpty() && segmentos.last().fin < 0 && !limite.isEmpty())
                            segmentos.last().limite = limite;
                        i = fin;
                        continue;
                    }
                }
                // WITH followed by a hint list is removed; any other WITH, such as a common table
                // expression, is kept as a word.
                if (w == QLatin1String("WITH")) {
                    if (const qsizetype fin = pistaTabla(i, hasta); fin > 0) {
                        quitarBlancosFinales(p);
                        i = fin;
                        continue;
                    }
                }
                // A word followed, past blanks, by a balanced "(" may be a call; when llamada
                // returns empty it falls through and the "(" becomes a group on the next pass of
                // the loop.
                if (k < hasta && t_[k].es("(")) {
                    const qsizetype c = cierre(k, hasta);
                    bool esTexto = false, esFecha = false;
                    if (c < hasta) {
                        if (const QString r = llamada(i, k, c, esTexto, esFecha); !r.isEmpty()) {
                            pz.clase = Pieza::Expresion;
                            pz.texto = r;
                            pz.esTexto = esTexto;
                            pz.esFecha = esFecha;
                            p.append(pz);
                            i = c + 1;
                            continue;
                        }
                    }
                }
                // Reserved words are never looked up as columns; other words take their qualifier
                // from the "X ." pieces before them.
                if (!palabrasReservadas().contains(w)) pz.esFecha = columnaFecha(calificador(p), t.valor);
                if (w == QLatin1String("SELECT")) {
                    // A SELECT opens a segment only when none is open, so a nested-looking second
                    // SELECT at this level stays in the first one; inicio is the index its piece
                    // is about to take.
                    if (segmentos.isEmpty() || segmentos.last().fin >= 0)
                        segmentos.append(Segmento{p.size(), -1, {}, false});
                } else if (w == QLatin1String("UNION") || w == QLatin1String("EXCEPT") ||
                           w == QLatin1String("INTERSECT")) {
                    // The SELECT before the operator is closed and marked compound; the next line
                    // marks it even when a ";" had closed it already.
                    cerrarSegmento(true);
                    if (!segmentos.isEmpty()) segmentos.last().enCompuesta = true;
                    // the next SELECT belongs to the same compound
                    segmentos.append(Segmento{-1, -2, {}, true});
                } else if (w == QLatin1String("LIKE")) {
                    // LIKE takes the dialect's spelling, such as a case-insensitive operator.
                    pz.texto = d_.like;
                } else if (w == QLatin1String("DELETE") && k < hasta &&
                           !(t_[k].tipo == TokenSQL::Palabra && t_[k].esPalabra("FROM"))) {
                    p.append(pz);
                    pz = Pieza{};
                    pz.clase = Pieza::Palabra;
                    pz.texto = QStringLiteral(" FROM");
                    pz.valor = QStringLiteral("FROM");
                }
                break;
            }
            }
            // A SELECT after UNION opens the segment reserved for it.
            if (pz.clase == Pieza::Palabra && pz.esPalabra("SELECT") && !segmentos.isEmpty() &&
                segmentos.last().fin == -2)
                segmentos.last() = Segmento{p.size(), -1, {}, true};
            p.append(pz);
            ++i;
        }
        // The last SELECT of the level is closed at its end.
        cerrarSegmento(false);

        // The first three passes change only piece texts and flags, never their number, so the
        // indices kept in segmentos stay valid until limites inserts and removes pieces.
        fechasComparadas(p);
        comparaciones(p);
        concatenaciones(p);
        limites(p, segmentos);
        return p;
    }

    // The qualifier written before the name about to be appended to p ("A" of A.FECHA).
    static QString calificador(const QVector<Pieza>& p) {
        const qsizetype punto = anteriorSignificativa(p, p.size());
        if (punto < 0 || p[punto].clase != Pieza::Simbolo || p[punto].texto != u'.') return {};
        const qsizetype nombre = anteriorSignificativa(p, punto);
        return nombre >= 0 && p[nombre].clase == Pieza::Palabra ? p[nombre].valor : QString();
    }

    // Whether the operand that ends at piece k is a date.
    static bool fechaQueTermina(const QVector<Pieza>& p, qsizetype k) {
        if (k < 0) return false;
        // A group after a non-reserved word is a call's argument list: the operand is a date only
        // for MAX, MIN, ISNULL or COALESCE of a date, so an unknown FOO(FECHA) is not one.
        if (p[k].clase == Pieza::Grupo) {
            const qsizetype f = anteriorSignificativa(p, k);
            if (f >= 0 && p[f].clase == Pieza::Palabra && !palabrasReservadas().contains(p[f].valor.toUpper()))
                return funcionDeFecha(p[f].valor) && p[k].esFecha; // a function's call
        }
        // Covers a date column, including the column part of A.FECHA, a converted literal, a
        // rewritten call and a group standing on its own after a reserved word.
        return p[k].esFecha && p[k].clase != Pieza::Simbolo;
    }

    // Whether the operand that starts at piece k is a date.
    static bool fechaQueEmpieza(const QVector<Pieza>& p, qsizetype k) {
        if (k < 0) return false;
        // Looking rightwards, the operand starts with its first word: a call name followed by its
        // group, or a qualifier followed by "." and the column.
        if (p[k].clase == Pieza::Palabra) {
            const qsizetype n = siguienteSignificativa(p, k);
            if (n >= 0 && p[n].clase == Pieza::Grupo && !palabrasReservadas().contains(p[k].valor.toUpper()))
                return funcionDeFecha(p[k].valor) && p[n].esFecha;
            if (n >= 0 && p[n].clase == Pieza::Simbolo && p[n].texto == u'.') {
                const qsizetype c = siguienteSignificativa(p, n);
                // The qualifier's own flag is ignored; only the column after the dot decides.
                return c >= 0 && p[c].clase == Pieza::Palabra && p[c].esFecha;
            }
        }
        return p[k].esFecha && p[k].clase != Pieza::Simbolo;
    }

    // '31/12/2004' becomes the dialect's date only where it is compared (=, <>, <, >, <=, >=,
    // BETWEEN ... AND ...) with a date: a date column (as the catalogue of the connected
    // database tells), a #...# literal, a date conversion or GETDATE(). Compared with a text
    // column or a text function it is a text that looks like a date (a serial number, an
    // account code '1.01.0001') and stays as written; so it does wherever it is not compared
    // (a SET assignment, a VALUES list, a column of the SELECT list, a LIKE pattern).
    void fechasComparadas(QVector<Pieza>& p) const {
        // Literals between SET and the next WHERE or FROM are assignments and stay as written:
        // UPDATE T SET F = '31/12/2004'.
        bool enSet = false;
        for (qsizetype i = 0; i < p.size(); ++i) {
            if (p[i].esPalabra("SET"))
                enSet = true;
            else if (p[i].esPalabra("WHERE") || p[i].esPalabra("FROM"))
                enSet = false;
            if (p[i].clase != Pieza::Cadena || enSet || p[i].esFecha) continue;
            // Only quoted literals are tried; a converted #...# date is already flagged and
            // skipped above.
            if (!p[i].texto.startsWith(u'\'')) continue;
            const QString iso = FechaLiteral::DesdeDiaMesAnio(p[i].valor);
            if (iso.isEmpty()) continue;
            const qsizetype a = anteriorSignificativa(p, i);
            const qsizetype s = siguienteSignificativa(p, i);
            bool fecha = false;
            // Literal on the right of the operator: "FECHA >= '01/01/2004'" checks the operand
            // ending before >=.
            if (a >= 0 && p[a].esComparacion()) fecha = fechaQueTermina(p, anteriorSignificativa(p, a));
            // Literal on the left: "'01/01/2004' <= A.FECHA" checks the operand starting after <=.
            if (!fecha && s >= 0 && p[s].esComparacion()) fecha = fechaQueEmpieza(p, siguienteSignificativa(p, s));
            // X BETWEEN '...' AND '...': the value X (NOT BETWEEN as well)
            qsizetype entre = -1;
            if (a >= 0 && p[a].esPalabra("BETWEEN")) {
                entre = a;
            } else if (a >= 0 && p[a].esPalabra("AND")) {
                // For the upper bound, the piece two places back must be BETWEEN, which holds when
                // the lower bound is a single piece: X BETWEEN '01/01/2004' AND '31/12/2004'.
                const qsizetype b = anteriorSignificativa(p, anteriorSignificativa(p, a));
                if (b >= 0 && p[b].esPalabra("BETWEEN")) entre = b;
            }
            if (!fecha && entre >= 0) {
                qsizetype x = anteriorSignificativa(p, entre);
                // NOT BETWEEN: the tested value stands before NOT.
                if (x >= 0 && p[x].esPalabra("NOT")) x = anteriorSignificativa(p, x);
                fecha = fechaQueTermina(p, x);
            }
            if (fecha) {
                p[i].texto = d_.literalFecha.arg(iso);
                p[i].esFecha = true;
            }
        }
    }

    // A text function's result in a comparison: against a number the server reads the text as
    // a number, as SQL Server does (LTRIM(RTRIM(CODIGO)) = 5); against anything else it
    // compares as text, with the suite's rules.
    void comparaciones(QVector<Pieza>& p) const {
        // Only the first text side of each operator is wrapped, the left one tried first; a plain
        // string literal is neither Expresion nor Grupo and is left alone.
        for (qsizetype i = 0; i < p.size(); ++i) {
            if (!p[i].esComparacion()) continue;
            const qsizetype a = anteriorSignificativa(p, i);
            const qsizetype s = siguienteSignificativa(p, i);
            if (a < 0 || s < 0) continue;
            auto esFuncionTexto = [&](qsizetype k) {
                return (p[k].clase == Pieza::Expresion || p[k].clase == Pieza::Grupo) && p[k].esTexto;
            };
            for (const auto& [funcion, otro] : {std::pair{a, s}, std::pair{s, a}}) {
                if (!esFuncionTexto(funcion)) continue;
                // Only a Numero piece counts as a number: in "LTRIM(X) = -5" the next piece is the
                // "-" symbol, so the comparison is made as text.
                if (p[otro].clase == Pieza::Numero) {
                    p[funcion].texto = d_.comoNumero.arg(p[funcion].texto);
                    p[funcion].esTexto = false;
                } else {
                    p[funcion].texto = d_.comoTextoComparado.arg(p[funcion].texto);
                }
                break;
            }
        }
    }

    // '+' with a text on either side joins texts.
    void concatenaciones(QVector<Pieza>& p) const {
        // Repeats until no '+' changes, so text spreads along a chain: in "A + B + 'x'" the second
        // '+' marks B as text, and the next round rewrites the first '+'. A rewritten '+' no
        // longer matches.
        bool cambio = true;
        while (cambio) {
            cambio = false;
            for (qsizetype i = 0; i < p.size(); ++i) {
                if (p[i].clase != Pieza::Simbolo || p[i].texto != QLatin1String("+")) continue;
                const qsizetype a = anteriorSignificativa(p, i);
                const qsizetype s = siguienteSignificativa(p, i);
                // A symbol on either side, as in a unary sign, leaves the '+' as arithmetic.
                if (a < 0 || s < 0 || p[a].clase == Pieza::Simbolo || p[s].clase == Pieza::Simbolo) continue;
                if (p[a].esTexto || p[s].esTexto) {
                    p[i].texto = d_.concatenar;
                    p[i].esTexto = true;
                    p[a].esTexto = p[s].esTexto = true;
                    cambio = true;
                }
            }
        }
    }

    // TOP n became LIMIT n at the end of its SELECT; inside a UNION the SELECT is read from a
    // subquery, since a limit there would apply to the whole compound.
    void limites(QVector<Pieza>& p, const QVector<Segmento>& segmentos) const {
        // Walks the segments from last to first so inserting or removing pieces does not move the
        // indices of segments not yet handled.
        for (qsizetype k = segmentos.size() - 1; k >= 0; --k) {
            const Segmento& s = segmentos[k];
            // Skips segments without a limit, a reservation after UNION never filled (inicio -1),
            // and a segment left open (fin -1).
            if (s.limite.isEmpty() || s.inicio < 0 || s.fin < s.inicio) continue;
            Pieza lim;
            lim.clase = Pieza::Expresion;
            lim.texto = d_.limite.arg(s.limite);
            if (!s.enCompuesta) {
                // "SELECT TOP 5 A FROM T;" gives "SELECT A FROM T", then the dialect's limit, then
                // the ";".
                p.insert(s.fin, lim);
                continue;
            }
            QString consulta;
            // The compound member's pieces are joined and wrapped with the limit in the dialect's
            // limited subquery, so the limit stays with that one SELECT.
            for (qsizetype i = s.inicio; i < s.fin; ++i)
                consulta += p[i].texto;
            Pieza sub;
            sub.clase = Pieza::Expresion;
            sub.texto = d_.subconsultaLimitada.arg(consulta + lim.texto);
            p.remove(s.inicio, s.fin - s.inicio);
            p.insert(s.inicio, sub);
        }
    }
};

} // namespace

// A fresh Traductor per statement, so its table lists start empty each time.
QString TraducirSentencia(const QString& sql, const DialectoSQL& dialecto, const ColumnasFecha* columnas) {
    return Traductor(dialecto, columnas).traducir(sql);
}

QString TraducirSentencia(const QString& sql, Plataforma plataforma, const ColumnasFecha* columnas) {
    // Any platform not matched to a dialect, SQL Server and Oracle included, falls through and
    // gets the statement back unchanged.
    switch (plataforma) {
    case Plataforma::SQLite:
    case Plataforma::Access: // an Access file is a local SQLite file here
        return TraducirSentencia(sql, DialectoSQL::SQLite(), columnas);
    case Plataforma::PostgreSQL:
        return TraducirSentencia(sql, DialectoSQL::PostgreSQL(), columnas);
    case Plataforma::SqlServer:
    case Plataforma::Oracle:
        break;
    }
    return sql;
}
