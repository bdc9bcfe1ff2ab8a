#include "PuntoGuardado.h"

#include "Conexion.h"
#include "Recordset.h"

PuntoGuardado::PuntoGuardado(Conexion& cn, const QString& nombre) : cn_(cn), nombre_(nombre) {
    // SQL Server names its points with SAVE TRANSACTION; the other platforms say SAVEPOINT.
    cn_.Execute(cn_.plataforma() == Plataforma::SqlServer ? QStringLiteral("SAVE TRANSACTION ") + nombre_
                                                          : QStringLiteral("SAVEPOINT ") + nombre_);
}

PuntoGuardado::~PuntoGuardado() {
    if (!activo_) return;
    const QList<ErrorProveedor> errores = cn_.Errors;
    try {
        Deshacer();
        Liberar();
    } catch (const ErrorEjecucion&) {
        // the connection is gone, and the transaction with it
    }
    cn_.Errors = errores;
}

void PuntoGuardado::Deshacer() {
    const QList<ErrorProveedor> errores = cn_.Errors;
    cn_.Execute(cn_.plataforma() == Plataforma::SqlServer
                    ? QStringLiteral("ROLLBACK TRANSACTION ") + nombre_
                    : QStringLiteral("ROLLBACK TO SAVEPOINT ") + nombre_);
    cn_.Errors = errores;
}

void PuntoGuardado::Liberar() {
    // SQL Server and Oracle keep their points until the transaction ends.
    if (cn_.plataforma() != Plataforma::SqlServer && cn_.plataforma() != Plataforma::Oracle)
        cn_.Execute(QStringLiteral("RELEASE SAVEPOINT ") + nombre_);
    activo_ = false;
}
