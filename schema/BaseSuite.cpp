// Creating and loading the suite's database.
#include "BaseSuite.h"

#include "ColacionSuite.h"
#include "ErrorEsquema.h"
#include "GuionSql.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStringList>
#include <QStandardPaths>

#include <cstdio>
#include <memory>

static void cargarRecursosDeLaBase()
{
    // Resources of a static library register only when asked to.
    Q_INIT_RESOURCE(db);
}

namespace {

QAtomicInt contadorConexiones;

// A Qt connection of its own, closed and removed when the guard ends.
class ConexionPropia {
public:
    explicit ConexionPropia(const QString& driver)
        : nombre_(QStringLiteral("bdu_db_%1").arg(contadorConexiones.fetchAndAddRelaxed(1)))
    {
        db_ = QSqlDatabase::addDatabase(driver, nombre_);
    }
    ~ConexionPropia()
    {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombre_);
    }
    QSqlDatabase& db() { return db_; }

private:
    QString nombre_;
    QSqlDatabase db_;
};

void exigir(bool correcto, const QSqlDatabase& db, const QString& que)
{
    if (!correcto)
        throw ErrorEsquema(QStringLiteral("%1: %2").arg(que, db.lastError().text()));
}

// Runs the scripts (resource paths under ":/db/") in order, in one transaction.
void cargarEnTransaccion(const QSqlDatabase& db, const QStringList& guiones)
{
    QSqlDatabase base = db;
    exigir(base.transaction(), base, QStringLiteral("No se pudo iniciar la transacción"));
    try {
        for (const QString& guion : guiones)
            GuionSql::Ejecutar(base, BaseSuite::TextoRecurso(QStringLiteral(":/db/") + guion), guion);
    } catch (...) {
        base.rollback();
        throw;
    }
    exigir(base.commit(), base, QStringLiteral("No se pudo confirmar la transacción"));
}

}  // namespace

QString BaseSuite::TextoRecurso(const QString& ruta)
{
    cargarRecursosDeLaBase();
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw ErrorEsquema(QStringLiteral("No se encuentra el recurso %1").arg(ruta));
    return QString::fromUtf8(archivo.readAll());
}

namespace {

// Builds a complete database in the file (which must not exist yet), in write-ahead-log mode so
// that one process reads while another writes. A failure removes the file.
void construirSQLite(const QString& provisorio, BaseSuite::Datos datos)
{
    {
        ConexionPropia conexion(QStringLiteral("QSQLITE"));
        QSqlDatabase& db = conexion.db();
        db.setDatabaseName(provisorio);
        exigir(db.open(), db, QStringLiteral("No se pudo crear la base %1").arg(provisorio));
        try {
            QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode = WAL"));
            RegistrarColacionSuite(db);
            QStringList guiones{QStringLiteral("sqlite/esquema.sql")};
            if (datos == BaseSuite::Datos::ConDemo)
                guiones << QStringLiteral("demo/datos.sql");
            cargarEnTransaccion(db, guiones);
        } catch (...) {
            db.close();
            QFile::remove(provisorio);
            throw;
        }
    }
    // closing the last connection folded the log into the file and removed it
    QFile::remove(provisorio + QStringLiteral("-wal"));
    QFile::remove(provisorio + QStringLiteral("-shm"));
}

// A name of this process alone next to the final file (the rename stays on one file system).
QString nombreProvisorio(const QString& archivo)
{
    return archivo + QStringLiteral(".creando-%1-%2")
                         .arg(QCoreApplication::applicationPid())
                         .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// Puts the complete file in place in one step: whoever opens the path sees the whole database
// or no file (or the file it replaces), never a part.
void ponerEnSuLugar(const QString& provisorio, const QString& archivo)
{
    if (std::rename(QFile::encodeName(provisorio).constData(), QFile::encodeName(archivo).constData()) != 0) {
        QFile::remove(provisorio);
        throw ErrorEsquema(QStringLiteral("No se pudo dejar la base en %1").arg(archivo));
    }
}

enum class EstadoArchivo { NoExiste, Vacio, ConEsquema, Ilegible };

// What a file at the embedded database's path holds: nothing (empty, or a database without
// the suite's tables, as a crash or another program may leave), the suite's database, or
// something that is not a database this program can judge.
EstadoArchivo estadoArchivo(const QString& archivo)
{
    const QFileInfo info(archivo);
    if (!info.exists())
        return EstadoArchivo::NoExiste;
    // (a database in write-ahead-log mode may keep everything in its log, the file still empty)
    if (info.size() == 0 && QFileInfo(archivo + QStringLiteral("-wal")).size() == 0)
        return EstadoArchivo::Vacio;
    ConexionPropia conexion(QStringLiteral("QSQLITE"));
    QSqlDatabase& db = conexion.db();
    db.setDatabaseName(archivo);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    if (!db.open())
        return EstadoArchivo::Ilegible;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'")) || !q.next())
        return EstadoArchivo::Ilegible;
    return q.value(0).toInt() == 0 ? EstadoArchivo::Vacio : EstadoArchivo::ConEsquema;
}

}  // namespace

void BaseSuite::CrearSQLite(const QString& archivo, Datos datos)
{
    if (QFileInfo::exists(archivo))
        throw ErrorEsquema(QStringLiteral("La base %1 ya existe").arg(archivo));
    const QString provisorio = nombreProvisorio(archivo);
    construirSQLite(provisorio, datos);
    if (QFileInfo::exists(archivo)) {
        QFile::remove(provisorio);
        throw ErrorEsquema(QStringLiteral("La base %1 ya existe").arg(archivo));
    }
    ponerEnSuLugar(provisorio, archivo);
}

void BaseSuite::CargarPostgreSQL(const QSqlDatabase& db, Datos datos)
{
    if (!db.isOpen())
        throw ErrorEsquema(QStringLiteral("La conexión PostgreSQL no está abierta"));
    QStringList guiones{QStringLiteral("postgres/ajustes.sql"), QStringLiteral("postgres/esquema.sql")};
    if (datos == Datos::ConDemo)
        guiones << QStringLiteral("demo/datos.sql");
    cargarEnTransaccion(db, guiones);
}

void BaseSuite::AjustarPostgreSQL(const QSqlDatabase& db)
{
    if (!db.isOpen())
        throw ErrorEsquema(QStringLiteral("La conexión PostgreSQL no está abierta"));
    cargarEnTransaccion(db, {QStringLiteral("postgres/ajustes.sql")});
}

QString BaseSuite::RutaBaseIncorporada()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/contable.db");
}

QString BaseSuite::PrepararBaseIncorporada()
{
    const QString ruta = RutaBaseIncorporada();
    if (estadoArchivo(ruta) == EstadoArchivo::ConEsquema)
        return ruta;
    const QString carpeta = QFileInfo(ruta).absolutePath();
    if (!QDir().mkpath(carpeta))
        throw ErrorEsquema(QStringLiteral("No se pudo crear la carpeta %1").arg(carpeta));
    // Two first starts at once: one builds, the other waits and then finds the database. A lock
    // left by a process that died is taken over (its process no longer runs).
    QLockFile candado(ruta + QStringLiteral(".lock"));
    candado.setStaleLockTime(0);
    if (!candado.lock())
        throw ErrorEsquema(QStringLiteral("No se pudo reservar la creación de la base %1").arg(ruta));
    switch (estadoArchivo(ruta)) {
    case EstadoArchivo::ConEsquema:
    case EstadoArchivo::Ilegible:  // not ours to replace: opening it reports what it is
        return ruta;
    case EstadoArchivo::NoExiste:
    case EstadoArchivo::Vacio:
        break;
    }
    // What an interrupted creation left behind is of no use to anyone (the lock is ours).
    const QFileInfo info(ruta);
    for (const QString& resto : QDir(carpeta).entryList({info.fileName() + QStringLiteral(".creando*")}, QDir::Files))
        QFile::remove(QDir(carpeta).filePath(resto));
    const QString provisorio = nombreProvisorio(ruta);
    construirSQLite(provisorio, Datos::ConDemo);
    // an empty or schema-less file holds no data: the complete database takes its place
    QFile::remove(ruta + QStringLiteral("-wal"));
    QFile::remove(ruta + QStringLiteral("-shm"));
    ponerEnSuLugar(provisorio, ruta);
    return ruta;
}
