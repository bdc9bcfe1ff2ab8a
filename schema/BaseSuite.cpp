// Creating and loading the suite's database.
#include "BaseSuite.h"

#include "ColacionSuite.h"
#include "ErrorEsquema.h"
#include "GuionSql.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStringList>
#include <QStandardPaths>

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

void BaseSuite::CrearSQLite(const QString& archivo, Datos datos)
{
    if (QFileInfo::exists(archivo))
        throw ErrorEsquema(QStringLiteral("La base %1 ya existe").arg(archivo));
    const QString provisorio = archivo + QStringLiteral(".creando");
    QFile::remove(provisorio);
    {
        ConexionPropia conexion(QStringLiteral("QSQLITE"));
        QSqlDatabase& db = conexion.db();
        db.setDatabaseName(provisorio);
        exigir(db.open(), db, QStringLiteral("No se pudo crear la base %1").arg(provisorio));
        try {
            RegistrarColacionSuite(db);
            QStringList guiones{QStringLiteral("sqlite/esquema.sql")};
            if (datos == Datos::ConDemo)
                guiones << QStringLiteral("demo/datos.sql");
            cargarEnTransaccion(db, guiones);
        } catch (...) {
            db.close();
            QFile::remove(provisorio);
            throw;
        }
    }
    if (!QFile::rename(provisorio, archivo)) {
        QFile::remove(provisorio);
        throw ErrorEsquema(QStringLiteral("No se pudo dejar la base en %1").arg(archivo));
    }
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
    if (QFileInfo::exists(ruta))
        return ruta;
    const QString carpeta = QFileInfo(ruta).absolutePath();
    if (!QDir().mkpath(carpeta))
        throw ErrorEsquema(QStringLiteral("No se pudo crear la carpeta %1").arg(carpeta));
    CrearSQLite(ruta, Datos::ConDemo);
    return ruta;
}
