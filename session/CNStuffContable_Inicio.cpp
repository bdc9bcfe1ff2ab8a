// Start-up: the command line becomes the one open connection and the process-wide values.
#include "CNStuffContable.h"

#include "BaseSuite.h"
#include "ConsultaGlobal.h"
#include "CrearEsquema.h"
#include "DB_Dll.h"
#include "Dialogos.h"
#include "ErrorEsquema.h"
#include "LibAplicacion.h"
#include "LibFunciones.h"
#include "LibIni.h"
#include "LibSistema.h"
#include "LineaComando.h"
#include "Pasos.h"
#include "PermisosBase.h"

#include <QCoreApplication>

namespace CNStuffContable {

namespace {

// The user of the embedded demo database (its administrator).
const QString usuarioDemo = QStringLiteral("DEMO");

// FlatToolbars of this workstation: "HT520p.INI", section MACHINE|USER; a missing key counts as 1.
bool leerFlatToolbars() {
    const QString seccion = LibSistema::NombreEquipo().toUpper() + u'|' + LibSistema::NombreUsuario().toUpper();
    return LibFunciones::Val(LibIni::Leer(QStringLiteral("HT520p.INI"), seccion, QStringLiteral("FlatToolbars"),
                                          QStringLiteral("1"))) != 0;
}

} // namespace

void InicioSistema() {
    const QStringList argumentos = QCoreApplication::instance() ? QCoreApplication::arguments().mid(1) : QStringList();
    InicioSistema(LineaComando::Unir(argumentos), DB());
}

void InicioSistema(const QString& lineaComando, DB_Dll& db) {
    QString linea;
    bool yaConectada = false;
    ParametrosInicio p;

    // A table the database does not let the user read or write ends start-up with one message
    // (and the program, status 2), instead of an error dialog for every statement that follows.
    bool negado = false;
    auto negar = [&](const QString& rechazo) {
        if (negado) return;
        negado = true;
        Dialogo().Mensaje(PermisosBase::Mensaje(db.gUsuario, rechazo, db.gDBName), Estilo::Critico,
                          QStringLiteral("Atención!!!"));
        db.gOpenFlag = false;
        db.TerminarPrograma(2, QStringLiteral("la base de datos ") + db.gDBName +
                                   QStringLiteral(" no permite al usuario ") + db.gUsuario + QStringLiteral(" usar ") +
                                   rechazo + QStringLiteral("; un administrador debe darle los permisos del programa."));
    };
    db.PermisoDenegado = [&](const QString& descripcion) { negar(PermisosBase::ObjetoRechazado(descripcion)); };
    struct QuitarAviso {
        DB_Dll& db;
        ~QuitarAviso() { db.PermisoDenegado = nullptr; }
    } quitarAviso{db};
    auto siNegado = [&] {
        if (negado) throw SalirPasos{};
    };

    auto siNoConectada = [&](std::function<void()> accion) -> Paso {
        return [&yaConectada, accion] {
            if (!yaConectada) accion();
        };
    };

    const std::vector<Paso> pasos = {
        [&] {
            const QString carpeta = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
            CarpetaAplicacion = LibFunciones::BarraFinal(carpeta);
        },
        [&] { linea = lineaComando; },
        [&] { FlatToolbars = leerFlatToolbars(); },
        // With the connection already open the command line is not read.
        [&] { yaConectada = db.gOpenFlag; },
        siNoConectada([&] {
            p = LineaComando::Leer(linea);
            ParametroAdicional = p.ParametroAdicional;
            MenuOrigen = p.Menu;
            UsuarioLogeado = p.UsuarioLogeado;
            Caja = p.Caja;
        }),
        // Without any parameter the program opens the embedded demo database (created the first time).
        siNoConectada([&] {
            if (!linea.trimmed().isEmpty()) return;
            try {
                p.DbName = BaseSuite::PrepararBaseIncorporada();
            } catch (const ErrorEsquema& e) {
                Dialogo().Mensaje(e.Mensaje(), Estilo::Critico);
                db.gOpenFlag = false;
                db.TerminarPrograma(2, QStringLiteral("no se pudo preparar la base de datos incorporada."));
                throw SalirPasos{};
            }
            p.Usuario = usuarioDemo;
            p.Proveedor = QStringLiteral("SQLite");
        }),
        siNoConectada([&] {
            db.gUsuario = p.Usuario;
            db.gDBName = p.DbName;
            db.gUserPassWord = p.Password;
            db.gServidor = p.Servidor;
            db.gProveedor = p.Proveedor;   // empty: the suite's SQL Server
        }),
        siNoConectada([&] { db.OpenServerADODB(false, 3, QString(), true, true); }),
        siNoConectada([&] {
            // The connection procedure has already told the user; the standard error says why the
            // program ends: 1 when the user chose not to try again, 2 when it could not.
            siNegado();
            if (db.gOpenFlag) return;
            const QString sinConexion = QStringLiteral("no se conectó a la base de datos ") + db.gDBName +
                                        QStringLiteral(" del servidor ") + db.gServidor;
            if (db.DesistioElUsuario)
                db.TerminarPrograma(1, sinConexion + QStringLiteral(": el usuario eligió no intentarlo de nuevo."));
            else
                db.TerminarPrograma(2, sinConexion + u'.');
            throw SalirPasos{};
        }),
        siNoConectada([&] { db.gCnn.setCommandTimeout(360); }),
        siNoConectada([&] { db.gCnn.setDefaultDatabase(db.gDBName); }),
        [&] { (void)db.gCnn.DefaultDatabase(); },
        // A database without the suite's tables (a new, empty one) gets one clear message on how to
        // create them, instead of the SQL errors of every later step.
        [&] {
            if (db.ExisteTablaDB(CrearEsquema::TablasDeLaSuite().constFirst())) return;
            Dialogo().Mensaje(CrearEsquema::MensajeSinTablas(db), Estilo::Critico,
                              QStringLiteral("Atención!!!"));
            db.gOpenFlag = false;
            db.TerminarPrograma(2, QStringLiteral("la base de datos ") + db.gDBName +
                                       QStringLiteral(" no tiene las tablas del sistema contable."));
            throw SalirPasos{};
        },
        // On PostgreSQL every table the program reads and writes is checked at once, so that a
        // user without rights learns all of it now rather than at the first save.
        [&] {
            siNegado();
            const QStringList faltan = PermisosBase::Faltantes(db);
            if (!faltan.isEmpty()) negar(faltan.join(QStringLiteral(", ")));
            siNegado();
        },
        [&] { LibAplicacion::Iniciar(CarpetaAplicacion); },
        [&] { ConsultaGlobal::Proceso().gConnString = db.gConnString; },
        [&] { ConsultaGlobal::Proceso().gUsarMascarasConsultas = true; },
        [&] { ConsultaGlobal::Proceso().gRutaMascaraConsultas = CarpetaAplicacion + QStringLiteral("consultas.kvd"); },
        [&] { UsuarioLogeado = db.gUsuario; },
        [&] { IniContable(db); },
        [&] { siNegado(); },
        [&] { ControlAcceso(QString(), false, db); },
        [&] { siNegado(); },
    };

    EjecutarPasos(pasos, [&](const ErrorEjecucion& e) -> int {
        if (e.Number == CodigoError::LlamadaNoValida) return Respuesta::Ignorar;
        // A database error stops start-up silently; the main window still loads.
        if (!db.gCnn.Errors.isEmpty()) return Respuesta::Anular;
        if (e.Number == CodigoError::ElementoNoEncontrado) return Respuesta::Ignorar;
        return Respuesta::Anular;
    });
}

} // namespace CNStuffContable
