// The configuration reader over the suite's key/value table TA_CONFIGURACION.
#include "CNStuffContable.h"

#include "ComillasSQL.h"
#include "DB_Dll.h"
#include "LibFunciones.h"
#include "Pasos.h"

namespace CNStuffContable {

namespace {

// The configuration table's name, set by the first reading.
QString tablaConfiguracion;

} // namespace

// Reads through the shared connection DB() and drops the auxiliary value, for callers that need
// only VALOR.
QString Cfg(const QString& Clave) {
    QString aux;
    return Cfg(Clave, aux, DB());
}

QString Cfg(const QString& Clave, QString& ValorAux, DB_Dll& db) {
    QString sql;
    QString resultado;
    Recordset rs;
    // The steps run in order and share sql, rs and resultado by reference, so each step sees what
    // the one before it left.
    const std::vector<Paso> pasos = {
        [&] {
            // The name is file-level, so it outlasts the call: once set, it is kept by every later
            // reading.
            if (tablaConfiguracion.trimmed().isEmpty()) tablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
        },
        [&] {
            // Trimming makes " X " and "X" read the same row.
            const QString clave = Clave.trimmed();
            sql = QStringLiteral("SELECT VALOR, valoraux FROM ") + tablaConfiguracion + QStringLiteral(" WHERE CLAVE = '") +
                  ComillasDobladas(clave) + QStringLiteral("'");
            // For these two keys the whole statement is upper-cased, table and column names as
            // well as the quoted key, so "[fecha hasta]" is sent as '[FECHA HASTA]'.
            if (clave.compare(QStringLiteral("[FECHA HASTA]"), Qt::CaseInsensitive) == 0 ||
                clave.compare(QStringLiteral("[FECHA DESDE]"), Qt::CaseInsensitive) == 0)
                sql = sql.toUpper();
        },
        [&] { db.AbrirRecordset(sql, rs, nullptr, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly); },
        [&] {
            // No row gives one space rather than the empty text, so a missing key stays distinct
            // from an abandoned reading.
            if (rs.Bof() && rs.Eof()) {
                resultado = QStringLiteral(" ");
                ValorAux.clear();
            } else {
                resultado = LibFunciones::ATexto(LibFunciones::ValorCampo(rs.Fields(QStringLiteral("Valor"))));
                ValorAux = LibFunciones::ATexto(LibFunciones::ValorCampo(rs.Fields(QStringLiteral("ValorAux"))));
            }
        },
        [&] { db.CierraRecordset(rs); },
    };
    // Only "Ignorar" goes on; any other answer (a retry too) gives the empty text at once.
    bool abandonado = false;
    EjecutarPasos(pasos, [&](const ErrorEjecucion& e) {
        if (LibFunciones::ManejarError(e, QString(), QStringLiteral("Cfg")) == Respuesta::Ignorar) return Respuesta::Ignorar;
        abandonado = true;
        return Respuesta::Anular;
    });
    return abandonado ? QString() : resultado;
}

} // namespace CNStuffContable
