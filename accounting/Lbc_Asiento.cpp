// Creation of the accounting service object and the configuration values it reads.
#include "Lbc_Asiento.h"

#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "LibFunciones.h"

Lbc_Asiento::Lbc_Asiento() : Lbc_Asiento(CNStuffContable::DB()) {}

Lbc_Asiento::Lbc_Asiento(DB_Dll& db) : db_(db) {
    // The active fiscal year as a 16-bit whole number; a key that is missing (one blank) or
    // does not read as a number leaves the default year at 0.
    try {
        const QString valor = LeerConfiguracion(QStringLiteral("PERIODO")).trimmed();
        if (!valor.isEmpty()) {
            const qint32 anio = LibFunciones::AEntero(valor);
            if (anio >= -32768 && anio <= 32767) periodo_ = static_cast<qint16>(anio);
        }
    } catch (const ErrorEjecucion&) {
        periodo_ = 0;
    }
}

// The configuration reader of the session, on this object's database session.
QString Lbc_Asiento::LeerConfiguracion(const QString& clave) {
    QString valorAux;
    return CNStuffContable::Cfg(clave, valorAux, db_);
}
