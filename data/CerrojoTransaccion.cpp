/*
 * Takes the transaction's lock through the connection's Execute, so a lock that is not obtained
 * fails as any statement does and leaves its error in the connection's list.
 */
#include "CerrojoTransaccion.h"

#include "ComillasSQL.h"
#include "Conexion.h"
#include "Recordset.h"

void TomarCerrojo(Conexion& cn, const QString& clave, const QString& tabla) {
    // The key becomes a quoted literal, so abc'd is written as 'abc''d'.
    const QString nombre = u'\'' + ComillasDobladas(clave) + u'\'';
    switch (cn.plataforma()) {
    case Plataforma::PostgreSQL:
        cn.Execute(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(%1))").arg(nombre));
        break;
    // The time-out is in milliseconds, taken from the command time-out in seconds: 30 gives 30000,
    // and 0 or less gives -1, a wait without limit.
    case Plataforma::SqlServer:
        // the procedure says a time-out by its status, not by an error
        cn.Execute(
            QStringLiteral("DECLARE @r int; EXEC @r = sp_getapplock @Resource = %1, @LockMode = 'Exclusive', "
                           "@LockOwner = 'Transaction', @LockTimeout = %2; IF @r < 0 RAISERROR('Otro usuario "
                           "está grabando y no terminó a tiempo: no se grabó nada.', 16, 1)")
                .arg(nombre)
                .arg(cn.CommandTimeout() > 0 ? qint64(cn.CommandTimeout()) * 1000 : -1));
        break;
    case Plataforma::Oracle:
        cn.Execute(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(tabla));
        break;
    case Plataforma::SQLite:
    case Plataforma::Access:
        // The native driver already holds the write lock from BEGIN IMMEDIATE. A DELETE that
        // matches no row takes it through ODBC.
        if (cn.driver() != QStringLiteral("QSQLITE"))
            cn.Execute(QStringLiteral("DELETE FROM %1 WHERE 1 = 0").arg(tabla));
        break;
    }
}
