/*
 * Narrows a lookup statement with a LIKE condition, finding clause words through TokenizadorSQL
 * tokens so that literals and comments are skipped. InicioClausula and TienePalabra scan those
 * tokens. SentenciaAcotada uses them to split the statement into a head and an ORDER BY / GROUP BY
 * tail, then rebuilds it with the condition placed between the two.
 */
#include "RefinarConsulta.h"

#include "ComillasSQL.h"
#include "LibFunciones.h"
#include "TextoConsulta.h"
#include "dialect/TokenizadorSQL.h"

using namespace TextoConsulta;

qsizetype RefinarConsulta::InicioClausula(const QString& sql, const char* palabra) {
    // inicio holds the offset of the last significant token only when that token was palabra, and
    // any other significant token resets it, so only BY as the next significant token completes
    // the clause. posicion adds up token lengths, so it is an offset into sql.
    qsizetype posicion = 0, inicio = -1;
    for (const TokenSQL& t : TokenizadorSQL::Dividir(sql)) {
        if (t.significativo()) {
            if (inicio >= 0 && t.esPalabra("by")) return inicio;
            inicio = t.esPalabra(palabra) ? posicion : -1;
        }
        posicion += t.texto.size();
    }
    return -1;
}

bool RefinarConsulta::TienePalabra(const QString& sql, const char* palabra) {
    for (const TokenSQL& t : TokenizadorSQL::Dividir(sql))
        if (t.esPalabra(palabra)) return true;
    return false;
}

QString RefinarConsulta::SentenciaAcotada(const QString& SQL, QString& SqlBase, QString& ColaOrden,
                                          const QString& columna, QString& textoCaja, bool contiene) {
    ColaOrden.clear();
    QString prefijo;
    // "order" without "by" (a column name, say) leaves head and tail as they were.
    const qsizetype orden = InicioClausula(SQL, "order");
    if (orden >= 0) {
        ColaOrden = SQL.mid(orden);
        SqlBase = SQL.left(orden);
    }
    // GROUP BY is searched after ORDER BY and wins when found: the head ends before GROUP BY and
    // the tail runs from it, which carries any later ORDER BY along with it.
    const qsizetype grupo = InicioClausula(SQL, "group");
    if (grupo >= 0) {
        const QString cola = SQL.mid(grupo);
        if (!Recortar(cola).isEmpty()) ColaOrden = cola;
        SqlBase = SQL.left(grupo);
    }
    if (Contiene(SqlBase, QStringLiteral("stk_ma_articulos."))) prefijo = QStringLiteral("stk_ma_articulos.");
    if (Contiene(SqlBase, QStringLiteral("v_ma_articulos."))) prefijo = QStringLiteral("v_ma_articulos.");
    const QString union_ = TienePalabra(SQL, "where") ? QStringLiteral(" and ") : QStringLiteral(" where ");
    if (contiene) {
        const QString patron = LibFunciones::Reemplazar(textoCaja, QStringLiteral(" "), QStringLiteral("%"));
        return SqlBase + union_ + prefijo + columna + QStringLiteral(" like '%") + ComillasDobladas(patron) +
               QStringLiteral("%' ") + ColaOrden;
    }
    // Example: a typed "ab*c" becomes "ab%c" and is searched as like 'ab%c%'. The caller's box
    // text is changed too.
    textoCaja = LibFunciones::Reemplazar(textoCaja, QStringLiteral("*"), QStringLiteral("%"));
    return SqlBase + union_ + prefijo + columna + QStringLiteral(" like '") + ComillasDobladas(textoCaja) +
           QStringLiteral("%' ") + ColaOrden;
}
