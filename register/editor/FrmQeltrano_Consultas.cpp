// The editor's list lookups: accounts, business units and assets in service, through the
// process's lookup request; the chosen row's code comes back.
#include "FrmQeltrano.h"

#include "ComillasSQL.h"
#include "LibFunciones.h"
#include "Lib_ClsCons3.h"
#include "ValidacionTexto.h"

#include <QLineEdit>

QString FrmQeltrano::ElegirDeLista(const QString& tag) {
    QString sql;
    using ValidacionTexto::Es;
    if (Es(tag, "MA_CUENTAS")) {
        sql = QStringLiteral("SELECT DESCRIPCION,CODIGO,BIENES FROM MA_CUENTAS WHERE BIENES = 1");
    } else if (Es(tag, "V_TA_UNIDADNEGOCIO")) {
        sql = QStringLiteral("SELECT CODIGO,DESCRIPCION FROM V_TA_UNIDADNEGOCIO");
    } else {
        // The assets in service, of the account being entered when there is one.
        const QString cuenta = Buso(QStringLiteral("CUENTA_CONTABLE"))->text().trimmed();
        const QString filtro = cuenta.isEmpty() ? QStringLiteral(" WHERE FECHA_BAJA IS NULL ")
                                                : QStringLiteral(" WHERE LTRIM(RTRIM(CUENTA_CONTABLE))='") +
                                                      ComillasDobladas(cuenta) +
                                                      QStringLiteral("' AND FECHA_BAJA IS NULL ");
        sql = QStringLiteral("SELECT CODIGO,DESCRIPCION,SERIE AS IDENTIFICACION FROM MA_BIENES ") + filtro +
              QStringLiteral(" ORDER BY CODIGO");
    }
    Lib_ClsCons3& consulta = Lib_ClsCons3::Proceso(&db_);
    consulta.CampoDevuelto = QStringLiteral("CODIGO");
    consulta.ConsultaSearch(sql);
    return LibFunciones::ATexto(consulta.ValorDevuelto);
}
