// The session asks for its connection parameters through the connection window.
#include "frmAcceso.h"

#include "DB_Dll.h"
#include "Dialogos.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The platform entry of the session's current connection: the added platforms by their
// provider; the suite's SQL Server otherwise (Oracle is told by the "#" of the server).
int plataformaDeSesion(const DB_Dll& db) {
    const QString proveedor = db.gProveedor.trimmed().toUpper();
    if (proveedor == QStringLiteral("POSTGRESQL")) return 2;
    if (proveedor == QStringLiteral("SQLITE")) return 3;
    return 0;
}

} // namespace

void InstalarVentanaAcceso(DB_Dll& db) {
    db.PedirParametrosConexion = [&db](ParametrosConexion& p) -> bool {
        frmAcceso ventana;
        ventana.TxtDbName->setText(p.base);
        ventana.TxtServidor->setText(p.servidor);
        ventana.TxtUserId->setText(p.usuario);
        ventana.TxtUserPassword->setText(p.clave);
        const int plataforma = p.plataforma != 0 ? p.plataforma : plataformaDeSesion(db);
        ventana.CboPlataformaDB->setCurrentIndex(plataforma);
        Dialogo().Modal(&ventana);
        p.servidor = ventana.Valor(ventana.TxtServidor);
        // PostgreSQL takes its port in the server ("host:port"): a port typed apart joins it.
        const QString puerto = ventana.TxtPuerto->text().trimmed();
        if (ventana.CboPlataformaDB->currentIndex() == 2 && !p.servidor.contains(u':') && !puerto.isEmpty() &&
            puerto != frmAcceso::PuertoDePlataforma(2))
            p.servidor = p.servidor.trimmed() + u':' + puerto;
        p.base = ventana.Valor(ventana.TxtDbName);
        p.usuario = ventana.Valor(ventana.TxtUserId);
        p.clave = ventana.Valor(ventana.TxtUserPassword);
        p.plataforma = ventana.CboPlataformaDB->currentIndex();
        return ventana.Aceptar;
    };
}
