// "Registrar": tests the parameters on a connection of its own (the session's connection is
// never touched) and appends the connection to the user's own "BASES.TXT"; then starts the
// optional helper "ODBC" of the program's folder and fills the list again.
#include "frmAcceso.h"

#include "BasesTxt.h"
#include "CarpetasUsuario.h"
#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "Dialogos.h"
#include "LibFunciones.h"
#include "Pasos.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>

#include <algorithm>

namespace {

// The platform entry on a session: as the session does when the window is accepted.
void aplicarPlataforma(DB_Dll& db, int plataforma) {
    switch (plataforma) {
    case 0:
        db.gProveedor = db.pSQLOLEDB();
        break;
    case 1:
        db.gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
        if (!db.gServidor.contains(u'#')) db.gServidor += u'#';
        break;
    case 2:
        db.gProveedor = QStringLiteral("PostgreSQL");
        break;
    default:
        db.gProveedor = QStringLiteral("SQLite");
        break;
    }
}

// Errors "Registrar" passes over: closed object, the service errors and two automation errors.
bool sePasaPorAlto(qint32 numero) {
    return numero == CodigoError::ObjetoCerrado || numero == qint32(0x80070420u) || numero == 1056 ||
           numero == 440 || numero == 20480;
}

// A failure of the procedure, in the terms of the platform chosen: the suite's SQL Server
// words only there; a file that cannot be written is a file's failure on every platform.
QString textoFalla(const ErrorEjecucion& e, int plataforma, const QString& nombrePlataforma) {
    constexpr qint32 errorDeRutaOArchivo = 75;
    if (e.Number == errorDeRutaOArchivo)
        return QStringLiteral("No se pudo guardar la conexion registrada. ") + e.Description;
    if (plataforma == 0)
        return QStringLiteral("SQL Server start failed.  ") + QStringLiteral("\r") + QStringLiteral("SQL-DMO error:  ") +
               QString::number(e.Number) + QStringLiteral(" ") + e.Description;
    return QStringLiteral("No se pudo registrar la conexion de ") + nombrePlataforma + QStringLiteral(". Error ") +
           QString::number(e.Number) + QStringLiteral(" ") + e.Description;
}

void trimEnSuLugar(QLineEdit* campo) {
    if (campo->text() != campo->text().trimmed()) campo->setText(campo->text().trimmed());
}

} // namespace

void frmAcceso::Registrar() {
    QString servidor, clave;
    DB_Dll prueba;
    // A failed test asks nothing more of the user than the error dialog.
    prueba.PedirParametrosConexion = nullptr;
    prueba.TerminarPrograma = [](int, const QString&) {};

    const std::vector<Paso> pasos = {
        // 1. The key: database and server (cut before its port) in upper case.
        [&] {
            servidor = Valor(TxtServidor).trimmed().toUpper().section(u':', 0, 0);
            clave = Valor(TxtDbName).trimmed().toUpper() + QStringLiteral(" / ") + servidor;
        },
        // A "," or a line break would split the line into other fields or lines.
        [&] {
            if (BasesTxt::CampoAdmitido(Valor(TxtServidor)) && BasesTxt::CampoAdmitido(Valor(TxtDbName)))
                return;
            Dialogo().Mensaje(
                QStringLiteral("El nombre del servidor y el de la base de datos no pueden contener "
                               "comas ni saltos de linea"),
                Estilo::Exclamacion, QStringLiteral("Atencion"));
            throw SalirPasos{};
        },
        // 2. Already registered, in any letter case.
        [&] {
            if (!BuscarConexion(clave, Qt::CaseInsensitive)) return;
            Dialogo().Mensaje(QStringLiteral("La conexion que intenta registrar ya existe "),
                              Estilo::Informacion, QStringLiteral("Atencion"));
            throw SalirPasos{};
        },
        // 3. The port (it stays in the window) and the fields trimmed.
        [&] {
            double puerto = LibFunciones::AMoneda(TxtPuerto->text());
            if (puerto == 0) puerto = 1433;
            (void)puerto;
            for (QLineEdit* c : {TxtServidor, TxtUserId, TxtUserPassword, TxtDbName})
                trimEnSuLugar(c);
        },
        // 4. A trial connection that reports nothing.
        [&] {
            prueba.gServidor = Valor(TxtServidor);
            prueba.gDBName = Valor(TxtDbName);
            prueba.gUsuario = Valor(TxtUserId);
            prueba.gUserPassWord = Valor(TxtUserPassword);
            aplicarPlataforma(prueba, CboPlataformaDB->currentIndex());
            prueba.OpenServerADODB(false, 3, QString(), false, false);
        },
        // 5. Failed: once more, with the connection error dialog.
        [&] {
            if (prueba.gOpenFlag) return;
            prueba.OpenServerADODB(false, 3, QString(), false, true);
            if (prueba.gOpenFlag) return;
            Dialogo().Mensaje(QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR ") + TxtServidor->text() +
                                  QStringLiteral(" VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO"),
                              Estilo::SoloAceptar, QStringLiteral("AVISO AL OPERADOR"));
            throw SalirPasos{};
        },
        // 6. Registered in the user's own list: no user and no password are written.
        [&] {
            const QString base = Valor(TxtDbName);
            const QString carpeta = QFileInfo(ArchivoUsuario).absolutePath();
            CarpetasUsuario::Crear(carpeta);
            CNStuffContable::RegistrarBase(clave, base, base, base, Valor(TxtServidor), QString(), false, carpeta);
        },
        // 7. The optional helper of the program's folder.
        [&] {
            const QString ayudante = carpetaPrograma_ + QStringLiteral("ODBC");
            if (!CNStuffContable::ExisteArchivo(ayudante)) return;
            QProcess::startDetached(LibFunciones::RutaLocal(ayudante),
                                    {QStringLiteral("Server=") + Valor(TxtServidor) + QStringLiteral(";DB=") +
                                     prueba.gDBName + QStringLiteral(";")});
        },
        // 8. The trial connection closed and the list filled again.
        [&] { prueba.gCnn.Close(); },
        [&] { CargarLista(); },
    };

    // A failing step other than those passed over is shown, and the procedure goes on with the
    // helper program.
    constexpr size_t pasoAyudante = 7;
    for (size_t paso = 0; paso < pasos.size();) {
        try {
            pasos[paso]();
            ++paso;
        } catch (const SalirPasos&) {
            return;
        } catch (const ErrorEjecucion& e) {
            if (sePasaPorAlto(e.Number)) {
                ++paso;
                continue;
            }
            Dialogo().Mensaje(textoFalla(e, CboPlataformaDB->currentIndex(), CboPlataformaDB->currentText()));
            paso = std::max(paso + 1, pasoAyudante);
        }
    }
}
