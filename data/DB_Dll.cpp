// Connections of the database session: the connection strings, opening the shared connection
// with its error dialog and retries, reopening it when lost, and local database files.
#include "DB_Dll.h"

#include "Dialogos.h"
#include "FaltaLaClave.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "RegistroErrores.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

// Takes the running executable's file name when a Qt application object exists, and a fixed name
// otherwise, so a session built before the application still has the process name that
// textoErrorConexion shows.
DB_Dll::DB_Dll() {
    NombreEjecutable = QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                                    : QStringLiteral("bienesdeuso");
    // The default ending prints a non-empty reason on standard error and leaves with the given
    // status; being a member, it can be replaced.
    TerminarPrograma = [](int estado, const QString& motivo) {
        if (!motivo.isEmpty()) std::fprintf(stderr, "bienesdeuso: %s\n", motivo.toLocal8Bit().constData());
        std::exit(estado);
    };
    // The session's command time-out from the first opening on (start-up sets it again): a
    // driver that takes it only when connecting must not cut the session's statements shorter.
    gCnn.setCommandTimeout(360);
}

// Asks, in order, the open connection, then the explicit Destino, and only then parses a
// connection string, gConnString first and gCnn.ConnectionString when that is empty; after
// ConstruirCadenaConexion the answer for a closed connection therefore comes from Destino without
// parsing.
Plataforma DB_Dll::PlataformaActual() const {
    if (gCnn.Abierta()) return gCnn.plataforma();
    if (gCnn.Destino) return gCnn.Destino->plataforma;
    return MapearCadenaConexion(gConnString.isEmpty() ? gCnn.ConnectionString : gConnString).plataforma;
}

// The connection string of the current parameters. Beside the suite's two texts, the providers
// "PostgreSQL" and "SQLite" get texts of the same shape. The driver parameters are kept apart
// from the text, so a value holding ";" or "=" stays one value.
void DB_Dll::ConstruirCadenaConexion() {
    // A '#' in the server name selects the Oracle text (PedirParametros appends it for that
    // platform); Destino is cleared, so Open takes the driver and its parameters from the string
    // itself.
    if (gServidor.contains('#')) {
        gConnString = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + gDBName + QStringLiteral(";User Id=") +
                      gUsuario + QStringLiteral(";Password=") + gUserPassWord + QStringLiteral(";");
        gCnn.Destino.reset();
        return;
    }
    DestinoConexion d;
    const QString proveedor = gProveedor.trimmed().toUpper();
    if (proveedor == QStringLiteral("POSTGRESQL")) {
        gConnString = QStringLiteral("PROVIDER=PostgreSQL;Server=") + gServidor + QStringLiteral(";Database =") + gDBName +
                      QStringLiteral(";UId=") + gUsuario + QStringLiteral(";Pwd=") + gUserPassWord + QStringLiteral(";") +
                      gExtended;
        // Only a text with the provider and the server is parsed, for the driver and server
        // fields; database, user and password are set directly, so a password holding ";" is never
        // split.
        d = MapearCadenaConexion(QStringLiteral("PROVIDER=PostgreSQL;Server=") + gServidor + ';');
        d.baseDatos = gDBName.trimmed();
        d.usuario = gUsuario;
        d.clave = gUserPassWord;
    } else if (proveedor == QStringLiteral("SQLITE")) {
        gConnString = QStringLiteral("PROVIDER=SQLite;Data Source =") + gDBName + QStringLiteral(";") + gExtended;
        d.plataforma = Plataforma::SQLite;
        d.driver = QStringLiteral("QSQLITE");
        d.baseDatos = gDBName.trimmed();
    } else {
        gConnString = QStringLiteral("PROVIDER=") + pSQLOLEDB() + QStringLiteral(";") + QStringLiteral("Server=") +
                      gServidor + QStringLiteral(";") + QStringLiteral("Database =") + gDBName + QStringLiteral(";") +
                      QStringLiteral("UId=") + gUsuario + QStringLiteral(";") + QStringLiteral("Pwd=") + gUserPassWord +
                      QStringLiteral(";") + gExtended;
        d.plataforma = Plataforma::SqlServer;
        d.driver = QStringLiteral("QODBC");
        d.servidor = gServidor.trimmed();
        d.baseDatos = CadenaODBCFreeTDS(gServidor, gDBName.trimmed(), gUsuario, gUserPassWord, &d.error, gExtended);
    }
    // Reached by every branch but Oracle, so Destino describes the same target as the text just
    // built.
    gCnn.Destino = d;
}

// Shows the connection window with the current values; true when the user accepted.
bool DB_Dll::PedirParametros() {
    // The window opens on the first platform entry; the platforms added after Oracle open on
    // their own entry, so that a retry stays on the platform in use.
    const QString proveedor = gProveedor.trimmed().toUpper();
    // Window entry for the current provider: 2 for PostgreSQL, 3 for SQLite and 0 for any other
    // text, Oracle's included.
    const int plataforma = proveedor == QStringLiteral("POSTGRESQL") ? 2 : proveedor == QStringLiteral("SQLITE") ? 3 : 0;
    ParametrosConexion p{gServidor, gDBName, gUsuario, gUserPassWord, plataforma};
    // An unset PedirParametrosConexion counts as a refusal, so without a window the call clears
    // gOpenFlag and returns false.
    const bool aceptar = PedirParametrosConexion && PedirParametrosConexion(p);
    if (!aceptar) {
        gOpenFlag = false;
        return false;
    }
    gOpenFlag = true;
    gDBName = p.base;
    gServidor = p.servidor;
    gUsuario = p.usuario;
    gUserPassWord = p.clave;
    // Entry 1 adds the '#' marker when missing, which ConstruirCadenaConexion reads to choose
    // Oracle; entry 3 and any unexpected index fall to SQLite.
    switch (p.plataforma) {
    case 0: gProveedor = pSQLOLEDB(); break;
    case 1:
        gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
        if (!gServidor.contains('#')) gServidor += '#';
        break;
    case 2: gProveedor = QStringLiteral("PostgreSQL"); break;
    default: gProveedor = QStringLiteral("SQLite"); break;
    }
    return true;
}

namespace {

// Points 2 and 3 of the connection error's advice, in the terms of the platform in use: the
// instance name and the login belong to SQL Server alone.
QString consejoPlataforma(Plataforma plataforma, const QString& servidor, const QString& base, const QString& usuario) {
    const QString NL = QStringLiteral("\r\n");
    switch (plataforma) {
    case Plataforma::PostgreSQL:
        // The port is cut off the server name and 5432 suggested instead: "host:6000" is shown as
        // "host:5432".
        return QStringLiteral("2. Verifique el nombre del servidor y el puerto de PostgreSQL, por ejemplo : ") +
               servidor.section(u':', 0, 0) + QStringLiteral(":5432") + NL +
               QStringLiteral("3. Verifique si el rol ") + usuario +
               QStringLiteral(" existe en PostgreSQL y puede conectarse a la base de datos ") + base;
    case Plataforma::SQLite:
    // Access shares the SQLite advice, since OpenLocalADODB opens a local database as a SQLite
    // file.
    case Plataforma::Access:
        return QStringLiteral("2. Verifique la ruta del archivo de la base de datos SQLite: ") + base + NL +
               QStringLiteral("3. Verifique que el archivo exista y que pueda leerlo y escribirlo");
    case Plataforma::Oracle:
        return QStringLiteral("2. Verifique el nombre del servicio de Oracle (origen de datos): ") + base + NL +
               QStringLiteral("3. Verifique si el usuario ") + usuario + QStringLiteral(" existe en Oracle");
    // SQL Server leaves the switch for the advice below, which also serves any value not listed.
    case Plataforma::SqlServer: break;
    }
    return QStringLiteral("2. Verifique el nombre del servidor, quizas necesite agregarle el nombre de la instancia, "
                          "por ejemplo : ") +
           servidor + QStringLiteral("\\DORVIA") + NL + QStringLiteral("3. Verifique si el inicio de sesion para el usuario ") +
           usuario + QStringLiteral(" existe");
}

// Fields are ended by a lone "\r" and blocks by "\r\n"; the text closes with the retry question
// that the caller's Yes/No buttons answer.
QString textoErrorConexion(const ErrorProveedor& e, const QString& programa, const QString& consejo) {
    const QString CR = QStringLiteral("\r"), NL = QStringLiteral("\r\n");
    return QStringLiteral(" Estado de Sql: ") + e.SQLState + CR + QStringLiteral("Numero de Error: ") +
           QString::number(e.Number) + CR + QStringLiteral("Descripcion: ") + e.Description + CR +
           QStringLiteral("Codigo Nativo: ") + QString::number(e.NativeError) + CR + NL +
           QStringLiteral("Nombre de Proceso: ") + programa + CR + NL + NL +
           QStringLiteral("1. Verifique el Usuario, contraseña y base de datos") + NL + consejo + NL + NL + NL +
           QStringLiteral(" - Desea Intentarlo Nuevamente??? ");
}

} // namespace

// The opening runs as six numbered steps; a handled failure does not advance the step, so the loop
// repeats the step that threw. For example, a failed Open at step 5 followed by accepted
// parameters reruns step 5 with the rebuilt string.
void DB_Dll::OpenServerADODB(bool PideParametrosSQL, qint32 lCursor, const QString& ConnString, bool ValidaAdmin,
                             bool MuestraError) {
    // Limits closing and reopening an already open connection to once per call.
    bool reintento = false;
    DesistioElUsuario = false;
    int paso = 1;
    while (paso <= 6) {
        try {
            switch (paso) {
            case 1: gOpenFlag = true; break;
            case 2:
                if (gProveedor.isEmpty()) gProveedor = pSQLOLEDB();
                break;
            case 3:
                // A caller's string is used as given and Destino is cleared so Open parses it; an
                // empty one is built from the session's parameters.
                if (ConnString.trimmed().isEmpty()) {
                    ConstruirCadenaConexion();
                } else {
                    gConnString = ConnString;
                    gCnn.Destino.reset();
                }
                break;
            case 4:
                // When requested, the window is shown before the first attempt; refusing ends the
                // call with DesistioElUsuario set and gOpenFlag already cleared by
                // PedirParametros.
                if (PideParametrosSQL) {
                    if (!PedirParametros()) {
                        DesistioElUsuario = true;
                        return;
                    }
                    ConstruirCadenaConexion();
                }
                break;
            case 5:
                gCnn.CursorLocation = lCursor;
                gCnn.Open(gConnString, {}, {}, -1);
                break;
            case 6:
                // Without ValidaAdmin the user counts as administrator. With it, gEsAdmin changes
                // only when a database name is set and TA_USUARIOS exists, and otherwise keeps its
                // earlier value; with MuestraError the user's "Administrador" value must read 1.
                if (!ValidaAdmin) {
                    gEsAdmin = true;
                } else if (!gDBName.trimmed().isEmpty()) {
                    gCnn.setDefaultDatabase(gDBName);
                    if (ExisteTablaDB(QStringLiteral("TA_USUARIOS"))) {
                        if (!MuestraError)
                            gEsAdmin = true;
                        else
                            gEsAdmin = LibFunciones::Val(LibFunciones::ATexto(
                                           DatosTabla(QStringLiteral("ta_usuarios"), gUsuario, QStringLiteral("Administrador"),
                                                      QStringLiteral("nombre"), 8, QString(), true, false))) == 1;
                    }
                }
                break;
            }
            // Only a completed step advances the loop.
            ++paso;
        } catch (const ErrorEjecucion& e) {
            // An open connection is closed and opened again, once per call. (It is tested first:
            // the provider list may still hold the errors of an earlier statement.)
            if (e.Number == CodigoError::ObjetoAbierto && !reintento) {
                reintento = true;
                try {
                    // An error from Close is dropped; the step that threw then runs again on the
                    // closed connection.
                    gCnn.Close();
                } catch (const ErrorEjecucion&) {
                }
                continue;
            }
            // With no dialog wanted, or no provider error to show, the failure simply ends the
            // call; with MuestraError the thrown description is shown with a single OK button.
            if (!MuestraError || gCnn.Errors.isEmpty()) {
                gOpenFlag = false;
                if (MuestraError) Dialogo().Mensaje(e.Description, Estilo::SoloAceptar);
                return;
            }
            const ErrorProveedor error = gCnn.Errors.first();
            // A password the server asked for and nobody gave is asked for in the window at once.
            const bool faltaClave = FaltaLaClave(*this);
            int respuesta = Respuesta::Si;
            if (!faltaClave) {
                const QString consejo = consejoPlataforma(PlataformaActual(), gServidor, gDBName, gUsuario);
                respuesta = Dialogo().Mensaje(textoErrorConexion(error, NombreEjecutable, consejo),
                                              Estilo::SiNo | Estilo::Critico,
                                              QStringLiteral(" Error de Conexion a Base de Datos"));
            }
            // Every failed connection is in the user's log, the server's words included.
            AgregarAlRegistroErrores(
                gLogErr.isEmpty() ? RutaRegistroErrores() : gLogErr,
                LineaRegistroErrores(QStringLiteral(" - OpenServerADODB"),
                                     QStringLiteral("No se conectó a la base de datos ") + gDBName +
                                         QStringLiteral(" del servidor ") + gServidor + QStringLiteral(": ") +
                                         error.Description.trimmed(),
                                     respuesta),
                false);
            // Any answer but Yes leaves the session closed and records that the user gave up.
            if (respuesta != Respuesta::Si) {
                gOpenFlag = false;
                DesistioElUsuario = true;
                return;
            }
            // the window reads the error still (FaltaLaClave), which is forgotten afterwards
            const bool aceptado = PedirParametros();
            // Clearing here also keeps a later failure from showing these errors through the
            // Errors.isEmpty test above.
            gCnn.Errors.clear();
            if (!aceptado) {
                DesistioElUsuario = true;
                return;
            }
            // Builds the string from the accepted values; the loop then repeats the step that
            // failed.
            ConstruirCadenaConexion();
        }
    }
}

void DB_Dll::ReintentaConectar() {
    // Steps run in order; the handler's answer decides how a failing step continues.
    EjecutarPasos(
        {
            [&] { gOpenFlag = false; },
            // Five seconds to reconnect; the statements keep the session's command time-out.
            [&] { gCnn.setConnectionTimeout(5); },
            [&] { gCnn.Close(); },
            [&] { gCnn.Open(gCnn.ConnectionString, gUsuario, gUserPassWord, -1); },
            [&] { gOpenFlag = true; },
        },
        [&](const ErrorEjecucion& e) -> int {
            // Closing an already closed connection is ignored so the reopen still runs; E_FAIL
            // aborts the remaining steps, and any other error is passed to TratamientoErrores,
            // whose answer is used.
            if (e.Number == CodigoError::ObjetoCerrado) return Respuesta::Ignorar;
            gOpenFlag = false;
            if (e.Number == CodigoError::E_FAIL) return Respuesta::Anular;
            return TratamientoErrores(e, QVariant(), QStringLiteral("AbrirRecordset"));
        });
}

void DB_Dll::OpenLocalADODB(const QString& ConnString, const QString& CadenaID, const QString& CadenaPWD) {
    // gDBName takes the dialog's file even when the dialog is cancelled; the result is true only
    // when it was not cancelled.
    auto elegirArchivo = [&]() -> bool {
        CmdDlg.Titulo = QStringLiteral("Buscar Base de Datos");
        CmdDlg.Filtro = QStringLiteral("Base de Datos de Microsoft Access |*.MDB");
        CmdDlg.Mostrar();
        gDBName = CmdDlg.Archivo;
        return !CmdDlg.Cancelado;
    };
    // Appended to every later attempt once a password was supplied, so it survives the retries of
    // this loop.
    QString piezaClave;
    for (;;) {
        // With no file name set, the user chooses one; cancelling returns without opening.
        if (gDBName.trimmed().isEmpty() && !elegirArchivo()) return;
        const QString cadena =
            (!ConnString.isEmpty() ? ConnString
                                   : QStringLiteral("PROVIDER=") + gProveedor + QStringLiteral(";") +
                                         QStringLiteral("Data Source =") + gDBName + QStringLiteral(";") + CadenaID +
                                         QStringLiteral("=") + gUsuario + QStringLiteral(";") + CadenaPWD +
                                         QStringLiteral("=") + gUserPassWord + QStringLiteral(";") + gExtended) +
            piezaClave;
        // A local database is a SQLite file on this platform, whatever the provider text says.
        DestinoConexion d;
        d.plataforma = Plataforma::SQLite;
        d.driver = QStringLiteral("QSQLITE");
        // With a caller's string, the file path is taken from that string rather than from
        // gDBName.
        d.baseDatos = ConnString.isEmpty() ? gDBName.trimmed() : MapearCadenaConexion(ConnString).baseDatos;
        gCnn.Destino = d;
        try {
            gCnn.Open(cadena, {}, {}, -1);
            // gConnString changes only after a successful opening.
            gConnString = cadena;
            return;
        } catch (const ErrorEjecucion& e) {
            // The branch follows the SQLState of the first provider error; with no errors it is
            // empty and matches none of the cases below.
            const QString estado = gCnn.Errors.isEmpty() ? QString() : gCnn.Errors.first().SQLState;
            // These three states send the user to choose another file and then retry the opening.
            if (estado == QStringLiteral("3024") || estado == QStringLiteral("3044") || estado == QStringLiteral("3051")) {
                if (!elegirArchivo()) return;
                continue;
            }
            if (estado == QStringLiteral("3031")) {
                // When gIgnoraPassWord is true the session password is used without asking;
                // otherwise the user types one.
                if (gIgnoraPassWord.toBool()) {
                    piezaClave = QStringLiteral("Jet OLEDB:Database Password=") + gUserPassWord + QStringLiteral(";");
                } else {
                    const QString clave = Dialogo().Entrada(QStringLiteral("ingrese el password:"), QStringLiteral("Password Access"));
                    piezaClave = QStringLiteral(" Jet OLEDB:Database Password=") + clave + QStringLiteral(";");
                }
                continue;
            }
            // Any other failure is shown with its number and description and ends the call with
            // nothing opened.
            Dialogo().Mensaje(QString::number(e.Number) + QStringLiteral("  ") + e.Description, Estilo::Critico);
            return;
        }
    }
}
