// Fresh SQLite and PostgreSQL databases for tests.
#include "BaseDePrueba.h"

#include "BaseSuite.h"
#include "ColacionSuite.h"
#include "ErrorEsquema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlRecord>
#include <QtDebug>

namespace {

// Shared by connection names and database names; atomic so constructions on different threads
// never draw the same number.
QAtomicInt contador;

// Gives "BaseDePrueba_0", "BaseDePrueba_1" and so on, since each QSqlDatabase connection in a
// process needs a name of its own.
QString siguienteNombreConexion() { return QStringLiteral("BaseDePrueba_%1").arg(contador.fetchAndAddRelaxed(1)); }

QString entorno(const char* nombre, const QString& omision = {})
{
    const QString valor = qEnvironmentVariable(nombre);
    return valor.isEmpty() ? omision : valor;
}

// Runs one statement on a short-lived connection to the server's "postgres" database.
QString ejecutarEnServidor(const QString& servidor, int puerto, const QString& usuario, const QString& sql)
{
    const QString nombre = siguienteNombreConexion();
    QString error;
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
        admin.setHostName(servidor);
        admin.setPort(puerto);
        admin.setUserName(usuario);
        // Statements run from "postgres", since a session cannot drop the database it is connected
        // to and a template cannot be copied while sessions are on it.
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (!admin.open()) {
            error = admin.lastError().text();
        } else {
            QSqlQuery consulta(admin);
            if (!consulta.exec(sql))
                error = consulta.lastError().text();
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    return error;
}

// Databases loaded once per process, schema only and with demo data, that each test's database
// is copied from; dropped when the application ends.
struct Plantillas {
    // The server, port and user the templates were made on; plantilla drops them when any of these
    // changes.
    QString servidor;
    int puerto = 0;
    QString usuario;
    // Index 0 holds the schema-only template, 1 the one with demo data; an empty name means not
    // built yet.
    QString nombres[2];
    bool rutinaRegistrada = false;
};

Plantillas& plantillas()
{
    static Plantillas p;
    return p;
}

// Drops each built template WITH (FORCE), which ends sessions still on it, ignores errors, and
// clears the names so the next request builds anew.
void borrarPlantillas()
{
    Plantillas& p = plantillas();
    for (QString& nombre : p.nombres) {
        if (!nombre.isEmpty())
            ejecutarEnServidor(p.servidor, p.puerto, p.usuario, QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(nombre));
        nombre.clear();
    }
}

// Example: prefix "bdu_prueba", pid 4242, counter 7 and random 0x3a give
// "bdu_prueba_4242_7_0003a"; the counter separates names within one process, the pid and
// 5-hex-digit random part those of other processes.
QString nombreUnico(const char* prefijo)
{
    return QStringLiteral("%1_%2_%3_%4")
        .arg(QLatin1String(prefijo))
        .arg(QCoreApplication::applicationPid())
        .arg(contador.fetchAndAddRelaxed(1))
        .arg(QRandomGenerator::global()->bounded(0x100000), 5, 16, QLatin1Char('0'));
}

// The fixed UTF8 encoding and C.UTF-8 locale make ordering independent of the server's defaults; a
// clone of a template made here carries the same settings.
QString crearBaseVacia(const QString& servidor, int puerto, const QString& usuario, const QString& nombre,
                       const QString& plantilla = QStringLiteral("template0"))
{
    return ejecutarEnServidor(servidor, puerto, usuario,
                              QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\" ENCODING 'UTF8' "
                                             "LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'")
                                  .arg(nombre, plantilla));
}

// The template of this process for the given content, created and loaded on first use.
// Throws ErrorEsquema when it cannot be built.
QString plantilla(const QString& servidor, int puerto, const QString& usuario, bool conDatosDemo)
{
    Plantillas& p = plantillas();
    // Templates belong to one server: a request for another drops the old ones first.
    if (p.servidor != servidor || p.puerto != puerto || p.usuario != usuario) {
        borrarPlantillas();
        p.servidor = servidor;
        p.puerto = puerto;
        p.usuario = usuario;
    }
    // A reference into the cache, so storing or clearing it below updates the cache.
    QString& nombre = p.nombres[conDatosDemo ? 1 : 0];
    if (!nombre.isEmpty())
        return nombre;

    const QString nuevo = nombreUnico(conDatosDemo ? "bdu_plantilla_demo" : "bdu_plantilla_esquema");
    const QString error = crearBaseVacia(servidor, puerto, usuario, nuevo);
    if (!error.isEmpty())
        throw ErrorEsquema(QStringLiteral("No se pudo crear la base %1: %2").arg(nuevo, error));
    // Registered only when an application object exists, so the templates are dropped when it
    // ends.
    if (!p.rutinaRegistrada && QCoreApplication::instance()) {
        qAddPostRoutine(borrarPlantillas);
        p.rutinaRegistrada = true;
    }
    // The name is cached before loading; if loading throws, the catch drops the database and
    // clears the name, so no half-loaded template is reused.
    nombre = nuevo;
    const QString conexion = siguienteNombreConexion();
    try {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexion);
        db.setHostName(servidor);
        db.setPort(puerto);
        db.setUserName(usuario);
        db.setDatabaseName(nuevo);
        if (!db.open())
            throw ErrorEsquema(QStringLiteral("No se pudo abrir %1: %2").arg(nuevo, db.lastError().text()));
        BaseSuite::CargarPostgreSQL(db, conDatosDemo ? BaseSuite::Datos::ConDemo : BaseSuite::Datos::SoloEsquema);
        // The template connection is closed and removed because PostgreSQL refuses to copy a
        // database other sessions are connected to.
        db.close();
    } catch (const ErrorEsquema&) {
        QSqlDatabase::removeDatabase(conexion);
        ejecutarEnServidor(servidor, puerto, usuario, QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(nuevo));
        nombre.clear();
        throw;
    }
    QSqlDatabase::removeDatabase(conexion);
    return nombre;
}

}  // namespace

// SQLite is always offered; PostgreSQL only when BDU_PG_PORT is set and non-empty.
QList<BaseDePrueba::Motor> BaseDePrueba::Disponibles()
{
    QList<Motor> motores{Motor::SQLite};
    if (!qEnvironmentVariable("BDU_PG_PORT").isEmpty())
        motores << Motor::PostgreSQL;
    return motores;
}

const char* BaseDePrueba::NombreMotor(Motor motor)
{
    return motor == Motor::SQLite ? "SQLite" : "PostgreSQL";
}

QString BaseDePrueba::Driver() const
{
    return motor_ == Motor::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
}

// Errors from building the database are kept in error_ and warned about instead of thrown, and
// callers read them from the object.
BaseDePrueba::BaseDePrueba(Motor motor, bool conDatosDemo) : motor_(motor), nombreConexion_(siguienteNombreConexion())
{
    try {
        if (motor_ == Motor::SQLite)
            prepararSQLite(conDatosDemo);
        else
            prepararPostgreSQL(conDatosDemo);
    } catch (const ErrorEsquema& e) {
        error_ = e.Mensaje();
    }
    if (!error_.isEmpty())
        qWarning().noquote() << "BaseDePrueba:" << error_;
}

// The connection is released and removed before the drop; only a PostgreSQL database this object
// created is dropped, while a SQLite file goes with carpeta_.
BaseDePrueba::~BaseDePrueba()
{
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(nombreConexion_);
    if (motor_ == Motor::PostgreSQL && baseCreada_) {
        const QString error = ejecutarEnServidor(
            servidor_, puerto_, usuario_, QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(nombreBase_));
        if (!error.isEmpty())
            qWarning().noquote() << "BaseDePrueba: no se pudo borrar" << nombreBase_ << error;
    }
}

// Registers the connection under this object's one name; for SQLite the database name is the file
// path, and only PostgreSQL gets host, port and user.
bool BaseDePrueba::abrir(QSqlDatabase& db, const QString& base)
{
    db = QSqlDatabase::addDatabase(Driver(), nombreConexion_);
    db.setDatabaseName(base);
    if (motor_ == Motor::PostgreSQL) {
        db.setHostName(servidor_);
        db.setPort(puerto_);
        db.setUserName(usuario_);
    }
    if (!db.open()) {
        error_ = QStringLiteral("No se pudo abrir %1: %2").arg(base, db.lastError().text());
        return false;
    }
    return true;
}

void BaseDePrueba::prepararSQLite(bool conDatosDemo)
{
    carpeta_ = std::make_unique<QTemporaryDir>();
    // On failure no file is made and db_ stays closed; error_ tells why.
    if (!carpeta_->isValid()) {
        error_ = QStringLiteral("No se pudo crear una carpeta temporal");
        return;
    }
    nombreBase_ = carpeta_->filePath(QStringLiteral("contable.db"));
    BaseSuite::CrearSQLite(nombreBase_, conDatosDemo ? BaseSuite::Datos::ConDemo : BaseSuite::Datos::SoloEsquema);
    // The suite's collation is registered only on a connection that opened.
    if (abrir(db_, nombreBase_))
        RegistrarColacionSuite(db_);
}

void BaseDePrueba::prepararPostgreSQL(bool conDatosDemo)
{
    servidor_ = entorno("BDU_PG_HOST", QStringLiteral("127.0.0.1"));
    puerto_ = entorno("BDU_PG_PORT", QStringLiteral("5432")).toInt();
    usuario_ = entorno("BDU_PG_USER", QStringLiteral("postgres"));
    nombreBase_ = nombreUnico("bdu_prueba");
    // May throw ErrorEsquema, which the constructor turns into error_.
    const QString origen = plantilla(servidor_, puerto_, usuario_, conDatosDemo);
    const QString error = crearBaseVacia(servidor_, puerto_, usuario_, nombreBase_, origen);
    if (!error.isEmpty()) {
        error_ = QStringLiteral("No se pudo crear la base %1: %2").arg(nombreBase_, error);
        return;
    }
    // Set only after creation succeeds, so the destructor never drops a database it did not make.
    baseCreada_ = true;
    if (abrir(db_, nombreBase_))
        BaseSuite::AjustarPostgreSQL(db_);
}

// On failure the message is logged and, when error is given, copied there.
bool BaseDePrueba::Ejecutar(const QString& sql, QString* error) const
{
    QSqlQuery consulta(db_);
    if (consulta.exec(sql))
        return true;
    const QString mensaje = consulta.lastError().text();
    qWarning().noquote() << "BaseDePrueba: falló" << sql << "\n" << mensaje;
    if (error)
        *error = mensaje;
    return false;
}

QVariant BaseDePrueba::Valor(const QString& sql) const
{
    QSqlQuery consulta(db_);
    consulta.setForwardOnly(true);
    if (!consulta.exec(sql)) {
        qWarning().noquote() << "BaseDePrueba: falló" << sql << "\n" << consulta.lastError().text();
        return {};
    }
    // A failed query and one with no rows both give a null QVariant.
    return consulta.next() ? consulta.value(0) : QVariant();
}

QList<QVariantList> BaseDePrueba::Filas(const QString& sql) const
{
    QList<QVariantList> filas;
    QSqlQuery consulta(db_);
    consulta.setForwardOnly(true);
    // A failed query returns the empty list, the same as a query with no rows.
    if (!consulta.exec(sql)) {
        qWarning().noquote() << "BaseDePrueba: falló" << sql << "\n" << consulta.lastError().text();
        return filas;
    }
    while (consulta.next()) {
        QVariantList fila;
        for (int i = 0; i < consulta.record().count(); ++i)
            fila << consulta.value(i);
        filas << fila;
    }
    return filas;
}
