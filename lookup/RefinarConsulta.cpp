#include "RefinarConsulta.h"

#include "ComillasSQL.h"
#include "LibFunciones.h"
#include "TextoConsulta.h"

using namespace TextoConsulta;

QString RefinarConsulta::SentenciaAcotada(const QString& SQL, QString& SqlBase, QString& ColaOrden,
                                          const QString& columna, QString& textoCaja, bool contiene) {
    ColaOrden.clear();
    QString prefijo;
    if (Contiene(SQL, QStringLiteral("order"))) {
        const qsizetype orden = SQL.indexOf(QStringLiteral("order by"), 0, Qt::CaseInsensitive);
        // "order" without "order by" (a column name, say) leaves head and tail as they were.
        if (orden >= 0) {
            ColaOrden = SQL.mid(orden);
            SqlBase = SQL.left(orden);
        }
    }
    const qsizetype grupo = SQL.indexOf(QStringLiteral("group by"), 0, Qt::CaseInsensitive);
    if (grupo >= 0) {
        const QString cola = SQL.mid(grupo);
        if (!Recortar(cola).isEmpty()) ColaOrden = cola;
        SqlBase = SQL.left(grupo);
    }
    if (Contiene(SqlBase, QStringLiteral("stk_ma_articulos."))) prefijo = QStringLiteral("stk_ma_articulos.");
    if (Contiene(SqlBase, QStringLiteral("v_ma_articulos."))) prefijo = QStringLiteral("v_ma_articulos.");
    const QString union_ = Contiene(SQL, QStringLiteral("where")) ? QStringLiteral(" and ") : QStringLiteral(" where ");
    if (contiene) {
        const QString patron = LibFunciones::Reemplazar(textoCaja, QStringLiteral(" "), QStringLiteral("%"));
        return SqlBase + union_ + prefijo + columna + QStringLiteral(" like '%") + ComillasDobladas(patron) +
               QStringLiteral("%' ") + ColaOrden;
    }
    textoCaja = LibFunciones::Reemplazar(textoCaja, QStringLiteral("*"), QStringLiteral("%"));
    return SqlBase + union_ + prefijo + columna + QStringLiteral(" like '") + ComillasDobladas(textoCaja) +
           QStringLiteral("%' ") + ColaOrden;
}
