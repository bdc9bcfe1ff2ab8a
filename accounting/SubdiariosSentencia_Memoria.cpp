// The subdiary's statements when the lines are paired in memory (SubdiariosMemoria): two reads,
// and per stretch an INSERT ... SELECT from the paired rows.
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
