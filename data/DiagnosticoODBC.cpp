/*
 * Reaches, for the Qt ODBC driver only, the raw ODBC handle behind a query or a connection. Its
 * diagnostic records are read through SQLGetDiagRecA, and the connection's query time-out is set
 * through SQLSetConnectAttr. Each entry point first checks the driver by class name, then unwraps
 * the handle from its QVariant. A missing handle gives no records, or false.
 */
#include "DiagnosticoODBC.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>

#include <sql.h>
#include <sqlext.h>

namespace {

// The Qt ODBC driver hands its handles out as a QVariant holding an SQLHANDLE.
SQLHANDLE manejador(const QVariant& v) {
    // An empty or null variant, or one with no data, gives the null handle, which the callers
    // treat as nothing to read.
    if (!v.isValid() || v.isNull() || !v.constData()) return SQL_NULL_HANDLE;
    return *static_cast<const SQLHANDLE*>(v.constData());
}

QList<RegistroDiagnostico> leer(SQLSMALLINT tipo, SQLHANDLE h) {
    QList<RegistroDiagnostico> registros;
    if (h == SQL_NULL_HANDLE) return registros;
    // Records are numbered from 1. Reading stops at the first call that does not succeed, which
    // ends the list after its last record, and never goes past 31.
    for (SQLSMALLINT i = 1; i < 32; ++i) {
        SQLCHAR estado[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER nativo = 0;
        SQLSMALLINT largo = 0;
        // A null message buffer of length 0 reads only the state and the native number; the
        // message length lands in largo unused.
        const SQLRETURN r = SQLGetDiagRecA(tipo, h, i, estado, &nativo, nullptr, 0, &largo);
        if (!SQL_SUCCEEDED(r)) break;
        registros.append({QString::fromLatin1(reinterpret_cast<const char*>(estado)), qint32(nativo)});
    }
    return registros;
}

bool driverODBC(const QSqlDriver* driver) {
    // Any other driver, or a null one, is refused.
    return driver && QByteArray(driver->metaObject()->className()) == "QODBCDriver";
}

} // namespace

QList<RegistroDiagnostico> DiagnosticoSentenciaODBC(const QSqlQuery& consulta) {
    if (!consulta.result() || !driverODBC(consulta.driver())) return {};
    return leer(SQL_HANDLE_STMT, manejador(consulta.result()->handle()));
}

QList<RegistroDiagnostico> DiagnosticoConexionODBC(const QSqlDriver* driver) {
    if (!driverODBC(driver)) return {};
    return leer(SQL_HANDLE_DBC, manejador(driver->handle()));
}

bool FijarTiempoConsultaODBC(const QSqlDriver* driver, int segundos) {
    if (!driverODBC(driver)) return false;
    const SQLHANDLE h = manejador(driver->handle());
    if (h == SQL_NULL_HANDLE) return false;
    const SQLRETURN r = SQLSetConnectAttr(h, SQL_ATTR_QUERY_TIMEOUT,
                                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(qMax(0, segundos))),
                                          SQL_IS_UINTEGER);
    return SQL_SUCCEEDED(r);
}
