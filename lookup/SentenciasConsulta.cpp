/*
 * Builds the lookup's SELECT text by joining its pieces as plain strings, without parsing them.
 * There are three routes: SentenciaDada for a statement given whole, SentenciaDeMascara for a
 * definition record, and ListaDeColumnas followed by SentenciaDeTabla for a bare table.
 * LimiteFilas supplies the TOP value, and the CampoBusqueda outputs feed ORDER BY.
 */
#include "SentenciasConsulta.h"

#include "LibFunciones.h"
#include "TextoConsulta.h"

#include <cmath>

using namespace TextoConsulta;

namespace SentenciasConsulta {

QString EnvolverCondicion(const QString& Where) {
    // Example: "a=1" gives " (a=1) ", while "x" and "(a=1)" come back unchanged. The "(" test is
    // made on the untrimmed text.
    if (Recortar(Where).size() > 1 && !Where.startsWith(u'('))
        return QStringLiteral(" (") + Where + QStringLiteral(") ");
    return Where;
}

qint64 LimiteFilas(const QString& valorConfigurado) {
    const double leido = std::nearbyint(LibFunciones::Val(valorConfigurado));
    // Values that are not finite, or are at or past 9e15, become 0 and so fall back to 1000. A
    // read value of 25.6 rounds to 26.
    const qint64 limite = std::isfinite(leido) && std::fabs(leido) < 9.0e15 ? qint64(leido) : 0;
    return limite == 0 ? 1000 : limite;
}

QString SentenciaDada(const QString& SQL, QString& Where) {
    QString sentencia = SQL;
    if (Contiene(sentencia, QStringLiteral("V_MA_ARTICULOS")))
        sentencia = LibFunciones::ReemplazarTexto(sentencia, QStringLiteral("V_MA_ARTICULOS"),
                                                  QStringLiteral("VT_MA_ARTICULOS"));
    if (!Recortar(Where).isEmpty()) {
        if (!Contiene(Where, QStringLiteral("WHERE"))) Where = QStringLiteral(" WHERE ") + Where;
        sentencia += Where;
    }
    return sentencia;
}

std::optional<QString> SentenciaDeMascara(const RegistroMascara& registro, qint64 limite, QString& CampoBusqueda,
                                          const QString& Where) {
    QString tabla = registro.tabla;
    // Example: "|CODIGO|DESCRIPCION|" becomes ",CODIGO,DESCRIPCION," and then "CODIGO,DESCRIPCION"
    // once one comma is dropped at each end, so CampoBusqueda defaults to CODIGO.
    QString columnas = Recortar(LibFunciones::Reemplazar(registro.columnas, QStringLiteral("|"), QStringLiteral(",")));
    if (columnas.startsWith(u',')) columnas.remove(0, 1);
    if (columnas.endsWith(u',')) columnas.chop(1);
    if (columnas.isEmpty()) columnas = QStringLiteral("*");
    if (CampoBusqueda.isEmpty()) {
        const qsizetype coma = columnas.indexOf(u',');
        // A single column, or the "*" that an empty list becomes, has no comma, so no order column
        // is taken and no statement is built.
        if (coma < 0) return std::nullopt;
        CampoBusqueda = columnas.left(coma);
    }
    QString condicion = registro.condicion;
    // The record's own condition wins over the caller's, and the caller's is used as given. The
    // table defaults below apply only when both are empty.
    if (condicion.isEmpty() && !Recortar(Where).isEmpty()) condicion = Where;
    if (Iguales(tabla, QStringLiteral("VT_PROVEEDORES")) || Iguales(tabla, QStringLiteral("VT_CLIENTES"))) {
        if (condicion.isEmpty()) condicion = QStringLiteral("Dada_De_Baja = 0");
    } else if (Iguales(tabla, QStringLiteral("V_MA_ARTICULOS"))) {
        tabla = QStringLiteral("VT_MA_ARTICULOS");
        if (condicion.isEmpty()) condicion = QStringLiteral("SUSPENDIDO = 0");
    }
    return QStringLiteral("SELECT TOP ") + QString::number(limite) + u' ' + columnas + QStringLiteral(" FROM ") + tabla +
           QStringLiteral("  with(nolock) ") + (Recortar(condicion).isEmpty() ? QString() : QStringLiteral(" WHERE ")) +
           condicion + QStringLiteral(" ORDER BY ") + CampoBusqueda;
}

QString ListaDeColumnas(const QString& tabla, const QStringList& campos, QString& CampoBusqueda) {
    // For these two views the ID and timestamp fields are kept and can become the order column.
    // For any other table they are left out.
    const bool conSello = Iguales(tabla, QStringLiteral("v_mv_mutuales")) || Iguales(tabla, QStringLiteral("V_MV_TROPA_STOCK"));
    QString lista;
    // Each field is put in front, which reverses the order: fields A, DESCRIPCION, B give
    // "B,DESCRIPCION,A," with CampoBusqueda DESCRIPCION.
    for (const QString& campo : campos) {
        if (Iguales(campo, QStringLiteral("ID")) || Iguales(campo, QStringLiteral("FECHAHORA_MODIFICACION")) ||
            Iguales(campo, QStringLiteral("FECHAHORA_GRABACION"))) {
            if (conSello) {
                lista = campo + u',' + lista;
                CampoBusqueda = campo;
            }
        } else if (Iguales(campo, QStringLiteral("DESCRIPCION")) || Iguales(campo, QStringLiteral("NOMBRE")) ||
                   Iguales(campo, QStringLiteral("DETALLE"))) {
            lista = campo + u',' + lista;
            CampoBusqueda = campo;
        } else if (Recortar(lista).isEmpty()) {
            lista = campo + u',';
            CampoBusqueda = campo;
        } else {
            lista = campo + u',' + lista;
        }
    }
    return lista;
}

QString SentenciaDeTabla(const QString& tabla, qint64 limite, const QString& lista, const QString& CampoBusqueda,
                         const QString& Where) {
    QString columnas = lista;
    if (Recortar(columnas).isEmpty())
        columnas = QStringLiteral(" * ");
    else
        columnas.chop(1);
    const QString condicion = u' ' + Where;
    return QStringLiteral("SELECT TOP ") + QString::number(limite) + u' ' + columnas + QStringLiteral(" FROM ") + tabla +
           (Recortar(condicion).isEmpty() ? QString() : QStringLiteral(" WHERE ")) + condicion +
           QStringLiteral(" ORDER BY ") + CampoBusqueda;
}

} // namespace SentenciasConsulta
