// The subdiary's statements when the lines are paired in memory. SQLite (SubdiariosMemoria): two
// reads, and per stretch an INSERT ... SELECT from the paired rows. PostgreSQL
// (SubdiariosPostgres): two reads, and per stretch a COPY of rows made of the values read.
#include "SubdiariosSentencia.h"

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

// Only the fiscal years with a line in the range: an entry that counts lies in one of them, and a
// short range on a long journal reads no more than its years.
QString SubdiariosSentencia::deLosAniosDelRango() const {
    return QStringLiteral(" AND M.Periodo IN (SELECT R.Periodo FROM MV_ASIENTOS R WHERE ") +
           DelSubdiario(QStringLiteral("R.TIPO_REG"), tipo) + QStringLiteral(" AND R.FECHA >= ") + desde +
           QStringLiteral(" AND R.FECHA <= ") + hasta + u')';
}

QString SubdiariosSentencia::LecturaOrdenCuentas() const {
    // Grouped by the account itself too, so that the order is the one the column sorts by.
    return renombrar(QStringLiteral("SELECT CAST(M.Cuenta AS TEXT) FROM MV_ASIENTOS M WHERE ") +
                     DelSubdiario(QStringLiteral("M.TIPO_REG"), tipo) + deLosAniosDelRango() +
                     QStringLiteral(" GROUP BY M.Cuenta, CAST(M.Cuenta AS TEXT) ORDER BY M.Cuenta"));
}

// Year, month, number, side, whether the date is in the range, the account as text; then the row
// the line drives: its head columns, its own side's three columns, the other side's three
// defaults (used when it has no partner) and the concept. A partner's own three columns are the
// other side's of a row with one.
QString SubdiariosSentencia::LecturaLineasConValores() const {
    QStringList c = {QStringLiteral("X.Periodo"), QStringLiteral("X.MES_OPERATIVO"), QStringLiteral("X.[NUMERO ASIENTO]"),
                     QStringLiteral("X.Lado"), QStringLiteral("X.EnFecha"), QStringLiteral("CAST(X.Cuenta AS TEXT)")};
    c << columnasDeCabeza() << ladoPropio(QStringLiteral("X.Descripcion"));
    for (const QString& columna : {QStringLiteral("cuenta_"), QStringLiteral("descripcion_"), QStringLiteral("importe_")})
        c << QStringLiteral("CASE WHEN X.Lado = 1 THEN %1 ELSE %2 END")
                 .arg(Defecto(columna + u'h'), Defecto(columna + u'd'));
    c << QStringLiteral("COALESCE(X.Detalle, '')");
    return lineasConNombre(deLosAniosDelRango()) + QStringLiteral(" SELECT ") + c.join(QStringLiteral(", ")) + QStringLiteral(" FROM B X");
}

QString SubdiariosSentencia::Copia() const {
    return QStringLiteral("COPY AUX_SUBDIARIOS (") + ColumnasDeAux() + QStringLiteral(") FROM STDIN");
}
