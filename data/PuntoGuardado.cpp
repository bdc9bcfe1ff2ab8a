#include "PuntoGuardado.h"

#include "Conexion.h"
#include "Recordset.h"

PuntoGuardado::PuntoGuardado(Conexion& cn, const QString& nombre) : cn_(cn), nombre_(nombre) {
    // SQL Server names its points with SAVE TRANSACTION; the other platforms say SAVEPOINT.
    cn_.Execute(cn_.plataforma() == Plataforma::SqlServer ? QStringLiteral("SAVE TRANSACTION ") + nombre_
                                                          : QStringLiteral("SAVEPOINT ") + nombre_);
}

void PuntoGuardado::Deshacer() {
    cn_.Execute(cn_.plataforma() == Plataforma::SqlServer
                    ? QStringLiteral("ROLLBACK TRANSACTION ") + nombre_
                    : QStringLiteral("ROLLBACK TO SAVEPOINT ") + nombre_);
}

void PuntoGuardado::Liberar() {
    // SQL Server and Oracle keep their points until the transaction ends.
    if (cn_.plataforma() == Plataforma::SqlServer || cn_.plataforma() == Plataforma::Oracle) return;
    cn_.Execute(QStringLiteral("RELEASE SAVEPOINT ") + nombre_);
}
