// Creation of the accounting service object and the configuration values it reads.
#include "Lbc_Asiento.h"

#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "ValoresCampo.h"

Lbc_Asiento::Lbc_Asiento() : Lbc_Asiento(CNStuffContable::DB()) {}

Lbc_Asiento::Lbc_Asiento(DB_Dll& db) : db_(db) {
    // The active fiscal year as a 16-bit whole number; a key that is missing (one blank) or
    // does not read as a number leaves the default year at 0.
    try {
        const QString valor = LeerConfiguracion(QStringLiteral("PERIODO")).trimmed();
        if (!valor.isEmpty()) {
            const qint32 anio = LibFunciones::AEntero(valor);
            if (anio >= -32768 && anio <= 32767)
                periodo_ = static_cast<qint16>(anio);
        }
    } catch (const ErrorEjecucion&) {
        periodo_ = 0;
    }
}

// Reads a key of the configuration table on this object's session, as the suite's
// configuration reader does: the key's VALOR, one blank when the key does not exist, the empty
// text after an error the user did not choose to ignore.
QString Lbc_Asiento::LeerConfiguracion(const QString& clave) {
    QString resultado;
    Recordset rs;
    const QString sql = QStringLiteral("SELECT VALOR, valoraux FROM TA_CONFIGURACION WHERE CLAVE = '") +
                        ValoresCampo::Comillas(clave.trimmed()) + QStringLiteral("'");
    bool seguir = true;
    EjecutarPasos(
        {
            [&] { db_.AbrirRecordset(sql, rs, nullptr, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly); },
            [&] {
                resultado = rs.Eof() ? QStringLiteral(" ")
                                     : LibFunciones::ValorCampo(rs.Fields(QStringLiteral("Valor"))).toString();
            },
            [&] { db_.CierraRecordset(rs); },
        },
        [&](const ErrorEjecucion& e) {
            if (LibFunciones::ManejarError(e, {}, QStringLiteral("Cfg")) == Respuesta::Ignorar)
                return Respuesta::Ignorar;
            seguir = false;
            return Respuesta::Anular;
        });
    if (!seguir)
        return {};
    return resultado;
}
