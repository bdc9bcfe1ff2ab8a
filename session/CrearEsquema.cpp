/*
 * Carries out the "@CrearEsquema" command line and builds the message shown for a database without
 * the suite's tables. Ejecutar reads the keys and checks the requested value, then takes one of
 * two paths: for SQLite it creates a new file, and for PostgreSQL it points the given session at
 * the line's database, connects, and loads the tables. In both paths it first refuses to touch
 * what already exists. MensajeSinTablas and lineaDeEjemplo work from the session's stored server,
 * database, user and provider, so the line they show can be run as written.
 */
#include "CrearEsquema.h"

#include "BaseSuite.h"
#include "ClavesLinea.h"
#include "DB_Dll.h"
#include "ErrorEsquema.h"
#include "EstadoSalida.h"
#include "LineaComando.h"
#include "SiNo.h"

#include <QFileInfo>
#include <QTextStream>

namespace {

// The mode's only own key. EsLineaCrearEsquema also looks for it to recognise the line.
const QString claveCrear = QStringLiteral("@CrearEsquema");

void decir(const QString& texto) { QTextStream(stdout) << texto << Qt::endl; }
void quejarse(const QString& texto) { QTextStream(stderr) << texto << Qt::endl; }

// The command line to show in messages: the session's own server, database and user, the
// password left out; one argument per key, so that a message box wraps it at the blanks (the
// program joins its arguments again).
QString lineaDeEjemplo(const DB_Dll& db) {
    // The session keeps the server without its prefix and the provider apart, so the prefix is put
    // back. For example, "host:5432" with "PostgreSQL" gives "pg:host:5432".
    const QString servidor = LineaComando::ServidorConPlataforma(db.gServidor.trimmed(), db.gProveedor);
    return QStringLiteral("bienesdeuso \"@Server=%1;\" \"@DbName=%2;\" \"@Usuario=%3;\" \"@Password=...;\" "
                          "\"@CrearEsquema=SI;\"")
        .arg(servidor, db.gDBName.trimmed(), db.gUsuario.trimmed());
}

} // namespace

namespace CrearEsquema {

// Ejecutar refuses a PostgreSQL database that holds any one of these.
QStringList TablasDeLaSuite() {
    return {QStringLiteral("TA_CONFIGURACION"), QStringLiteral("MA_CUENTAS"), QStringLiteral("MA_BIENES")};
}

QString MensajeSinTablas(const DB_Dll& db) {
    const QString falta = QStringLiteral("La base de datos \"%1\" no tiene las tablas del sistema contable.")
                              .arg(db.gDBName.trimmed());
    // An empty provider means SQL Server, where Ejecutar refuses to create tables, so no creation
    // line is offered there.
    if (db.gProveedor.trimmed().isEmpty())
        return falta + QStringLiteral("\n\nVerifique que @DbName sea la base de datos del sistema contable.");
    return falta + QStringLiteral("\n\nPara crearlas en una base vacía, ejecute:\n%1\n"
                                  "(con @CrearEsquema=DEMO se cargan también los datos de demostración).")
                       .arg(lineaDeEjemplo(db));
}

// True whenever the key is named, whatever its value; Ejecutar judges the value.
bool EsLineaCrearEsquema(const QStringList& argumentos) {
    return ClavesLinea::Nombra(argumentos, claveCrear);
}

int Ejecutar(const QStringList& argumentos, DB_Dll& db) {
    ClavesLinea claves;
    // A broken line or a key outside the accepted ones ends with LineaIncompleta and ClavesLinea's
    // own reason.
    if (!claves.Leer(LineaComando::Unir(argumentos)) || !claves.SoloClaves({claveCrear})) {
        quejarse(claves.error);
        return EstadoSalida::LineaIncompleta;
    }
    // An absent value becomes "", which is neither DEMO nor a yes, so it is refused below.
    const QString pedido = claves.Valor(claveCrear).value_or(QString());
    const bool demo = pedido.compare(QStringLiteral("DEMO"), Qt::CaseInsensitive) == 0;
    // Only "DEMO" (any letter case) or a word SiNo reads as yes goes on. "@CrearEsquema=NO;" reads
    // as false and is refused like a wrong word.
    if (!demo && !SiNo::Leer(pedido).value_or(false)) {
        quejarse(QStringLiteral("@CrearEsquema lleva SI (solo las tablas) o DEMO (tablas y datos de demostración), "
                                "terminado en \";\"."));
        return EstadoSalida::LineaIncompleta;
    }
    // Leer takes the platform prefix off the server. "@Server=pg:host:5432;" gives Servidor
    // "host:5432" and Proveedor "PostgreSQL". For SQLite, DbName is the file's path.
    const ParametrosInicio p = LineaComando::Leer(claves.Conexion());
    if (p.DbName.isEmpty()) {
        quejarse(QStringLiteral("Falta @DbName: la base de datos donde crear las tablas."));
        return EstadoSalida::LineaIncompleta;
    }
    const auto datos = demo ? BaseSuite::Datos::ConDemo : BaseSuite::Datos::SoloEsquema;

    // A SQLite file is created whole under a temporary name; an existing file is never touched.
    if (p.Proveedor == QStringLiteral("SQLite")) {
        // Existence is checked before creating, so an existing file is never overwritten.
        if (QFileInfo::exists(p.DbName)) {
            quejarse(QStringLiteral("El archivo %1 ya existe: no se modificó.").arg(p.DbName));
            return EstadoSalida::Fallido;
        }
        try {
            BaseSuite::CrearSQLite(p.DbName, datos);
        } catch (const ErrorEsquema& e) {
            quejarse(QStringLiteral("No se pudo crear la base: %1").arg(e.Mensaje()));
            return EstadoSalida::Fallido;
        }
        decir(QStringLiteral("Base creada: %1").arg(p.DbName));
        return EstadoSalida::Terminado;
    }
    // Any other provider, including the empty one for SQL Server, is refused here.
    if (p.Proveedor != QStringLiteral("PostgreSQL")) {
        quejarse(QStringLiteral("Las tablas se crean solo en PostgreSQL (@Server=pg:...) o en un archivo SQLite "
                                "(@Server=sqlite:;); en SQL Server las crea el sistema contable."));
        return EstadoSalida::Fallido;
    }

    // The session's connection fields are overwritten before opening, so after this point the
    // passed session refers to the line's database even if the connection fails.
    db.gUsuario = p.Usuario;
    db.gDBName = p.DbName;
    db.gUserPassWord = p.Password;
    db.gServidor = p.Servidor;
    db.gProveedor = p.Proveedor;
    db.OpenServerADODB(false, 3, QString(), false, true);
    // gOpenFlag is the only sign of success checked after the open.
    if (!db.gOpenFlag) {
        quejarse(QStringLiteral("No se pudo conectar con la base %1.").arg(p.DbName));
        return EstadoSalida::Fallido;
    }
    // One table present is enough to refuse, so a partly installed suite is left untouched too.
    for (const QString& tabla : TablasDeLaSuite()) {
        if (db.ExisteTablaDB(tabla)) {
            quejarse(QStringLiteral("La base %1 ya tiene tablas del sistema contable (%2): no se modificó.")
                         .arg(p.DbName, tabla));
            return EstadoSalida::Fallido;
        }
    }
    try {
        // Loads over the connection just opened. Only ErrorEsquema is turned into a message and a
        // status; any other exception goes to the caller.
        BaseSuite::CargarPostgreSQL(db.gCnn.db(), datos);
    } catch (const ErrorEsquema& e) {
        quejarse(QStringLiteral("No se pudieron crear las tablas (no quedó nada a medias): %1").arg(e.Mensaje()));
        return EstadoSalida::Fallido;
    }
    // The demo suffix is added only when the demo data was loaded; otherwise the second argument
    // is "".
    decir(QStringLiteral("Tablas del sistema contable creadas en %1%2.")
              .arg(p.DbName, datos == BaseSuite::Datos::ConDemo ? QStringLiteral(", con los datos de demostración")
                                                               : QString()));
    return EstadoSalida::Terminado;
}

} // namespace CrearEsquema
