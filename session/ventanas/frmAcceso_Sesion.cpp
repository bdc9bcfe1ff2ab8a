// The session asks for its connection parameters through the connection window.
#include "frmAcceso.h"

#include "DB_Dll.h"
#include "Dialogos.h"
#include "FaltaLaClave.h"

#include <QComboBox>
#include <QLabel>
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
        // The server asked for the password: the window says so and the cursor waits in it.
        if (FaltaLaClave(db)) {
            ventana.Label1[0]->setText(QStringLiteral("El servidor pide la contraseña del usuario ") +
                                       p.usuario);
            ventana.TxtUserPassword->setFocus();
        }
        Dialogo().Modal(&ventana);
        p.servidor = ventana.ServidorConPuerto();
        p.base = ventana.Valor(ventana.TxtDbName);
        p.usuario = ventana.Valor(ventana.TxtUserId);
        p.clave = ventana.Valor(ventana.TxtUserPassword);
        p.plataforma = ventana.CboPlataformaDB->currentIndex();
        return ventana.Aceptar;
    };
}
