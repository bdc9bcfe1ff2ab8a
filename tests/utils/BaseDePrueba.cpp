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

QAtomicInt contador;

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

}  // namespace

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
    if (!carpeta_->isValid()) {
        error_ = QStringLiteral("No se pudo crear una carpeta temporal");
        return;
    }
    nombreBase_ = carpeta_->filePath(QStringLiteral("contable.db"));
    BaseSuite::CrearSQLite(nombreBase_, conDatosDemo ? BaseSuite::Datos::ConDemo : BaseSuite::Datos::SoloEsquema);
    if (abrir(db_, nombreBase_))
        RegistrarColacionSuite(db_);
}

void BaseDePrueba::prepararPostgreSQL(bool conDatosDemo)
{
    servidor_ = entorno("BDU_PG_HOST", QStringLiteral("127.0.0.1"));
    puerto_ = entorno("BDU_PG_PORT", QStringLiteral("5432")).toInt();
    usuario_ = entorno("BDU_PG_USER", QStringLiteral("postgres"));
    nombreBase_ = QStringLiteral("bdu_prueba_%1_%2_%3")
                      .arg(QCoreApplication::applicationPid())
                      .arg(contador.fetchAndAddRelaxed(1))
                      .arg(QRandomGenerator::global()->bounded(0x100000), 5, 16, QLatin1Char('0'));
    const QString error = ejecutarEnServidor(
        servidor_, puerto_, usuario_,
        QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8' "
                       "LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'")
            .arg(nombreBase_));
    if (!error.isEmpty()) {
        error_ = QStringLiteral("No se pudo crear la base %1: %2").arg(nombreBase_, error);
        return;
    }
    baseCreada_ = true;
    if (abrir(db_, nombreBase_))
        BaseSuite::CargarPostgreSQL(db_, conDatosDemo ? BaseSuite::Datos::ConDemo : BaseSuite::Datos::SoloEsquema);
}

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
    return consulta.next() ? consulta.value(0) : QVariant();
}

QList<QVariantList> BaseDePrueba::Filas(const QString& sql) const
{
    QList<QVariantList> filas;
    QSqlQuery consulta(db_);
    consulta.setForwardOnly(true);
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
