// The subdiary's statements when the lines are paired in memory. SQLite (SubdiariosMemoria): two
// reads, and per stretch an INSERT ... SELECT from the paired rows. PostgreSQL
// (SubdiariosPostgres): three reads, and per stretch a COPY of rows made of the values read.
#include "SubdiariosSentencia.h"

#include "ComillasSQL.h"

#include "SubdiariosMemoria.h"
#include "SubdiariosSentencia_Piezas.h"

using namespace SubdiariosPiezas;

QString SubdiariosSentencia::LecturaNombres() const {
    // Codes equal in the suite's collation share one name, as in the statements' lookups.
    return renombrar(LecturaCuentas) + QStringLiteral(" COLLATE SUITE");
}

QString SubdiariosSentencia::LecturaLineas() const {
    return renombrar(QStringLiteral("SELECT M.Periodo, M.MES_OPERATIVO, M.[NUMERO ASIENTO], ") + LadoDeM +
                     QStringLiteral(", CASE WHEN M.FECHA >= ") + desde + QStringLiteral(" AND M.FECHA <= ") + hasta +
                     QStringLiteral(" THEN 1 ELSE 0 END, M.Cuenta, M.Importe, M.Detalle, M.Fecha, M.TC, M.Sucursal, "
                                    "M.Numero, M.letra, M.Cabimporte FROM MV_ASIENTOS M WHERE ") +
                     DelSubdiario(QStringLiteral("M.TIPO_REG"), tipo));
}

QString SubdiariosSentencia::InsercionEnMemoria(int primero, int ultimo) const {
    const Pareja pareja{QStringLiteral("X.Descripcion"), QStringLiteral("X.Pareja = 0"), QStringLiteral("X.PCuenta"),
                        QStringLiteral("X.PDescripcion"), QStringLiteral("X.PImporte")};
    return cabeza(QStringLiteral("X.FechaTexto")) + lados(pareja) + QStringLiteral(", COALESCE(X.Detalle, '') FROM ") +
           SubdiariosMemoria::Tabla(primero, ultimo) + QStringLiteral(" X ORDER BY X.Fila");
}

QString SubdiariosSentencia::LecturaAnios() const {
    return renombrar(QStringLiteral("SELECT DISTINCT M.Periodo FROM MV_ASIENTOS M WHERE ") +
                     DelSubdiario(QStringLiteral("M.TIPO_REG"), tipo) + QStringLiteral(" AND M.FECHA >= ") + desde +
                     QStringLiteral(" AND M.FECHA <= ") + hasta);
}

// The names are found for the distinct accounts, not for every line, and the accounts are sorted
// as the journal's column sorts them: each account's text (quotes doubled) is a branch of a UNION
// whose first, empty, branch gives the column the journal column's type (a VALUES list would make
// its texts plain text).
QString SubdiariosSentencia::LecturaOrdenCuentas(const QStringList& cuentas) const {
    QString valores;
    for (const QString& c : cuentas)
        valores += QStringLiteral(" UNION ALL SELECT '") + ComillasDobladas(c) + u'\'';
    return renombrar(QStringLiteral("WITH C AS (") + LecturaCuentas + u')') +
           renombrar(QStringLiteral(", D AS (SELECT M.Cuenta FROM MV_ASIENTOS M WHERE 1 = 0")) + valores +
           QStringLiteral(") SELECT CAST(D.Cuenta AS TEXT), ") +
           ladoPropio(QStringLiteral("CM.Descripcion"))[1] +
           QStringLiteral(" FROM D LEFT JOIN C CM ON CM.Clave = LTRIM(RTRIM(D.Cuenta)) ORDER BY D.Cuenta");
}

// Year, month, number, side, whether the date is in the range, the account as text; then the row
// the line drives: its head columns, its own account and amount (its name comes with the
// accounts), the other side's three defaults (used when it has no partner) and the concept. A
// partner's own account, name and amount are the other side's of a row with one.
QString SubdiariosSentencia::LecturaLineasConValores(const QString& anios) const {
    QStringList c = {QStringLiteral("X.Periodo"), QStringLiteral("X.MES_OPERATIVO"), QStringLiteral("X.[NUMERO ASIENTO]"),
                     QStringLiteral("X.Lado"), QStringLiteral("X.EnFecha"), QStringLiteral("CAST(X.Cuenta AS TEXT)")};
    const QStringList propio = ladoPropio(QStringLiteral("X.Descripcion"));
    c << columnasDeCabeza() << propio[0] << propio[2];
    for (const QString& columna : {QStringLiteral("cuenta_"), QStringLiteral("descripcion_"), QStringLiteral("importe_")})
        c << QStringLiteral("CASE WHEN X.Lado = 1 THEN %1 ELSE %2 END")
                 .arg(Defecto(columna + u'h'), Defecto(columna + u'd'));
    c << QStringLiteral("COALESCE(X.Detalle, '')");
    return QStringLiteral("SELECT ") + c.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
           renombrar(QStringLiteral("SELECT ") + columnasDeM() + QStringLiteral(" FROM MV_ASIENTOS M WHERE ") +
                     DelSubdiario(QStringLiteral("M.TIPO_REG"), tipo) + QStringLiteral(" AND M.Periodo IN (") + anios +
                     u')') +
           QStringLiteral(") X");
}

QString SubdiariosSentencia::Copia() const {
    return QStringLiteral("COPY AUX_SUBDIARIOS (") + ColumnasDeAux() + QStringLiteral(") FROM STDIN");
}
