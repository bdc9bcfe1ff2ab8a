/*
 * Gives each test an empty database of its own and hands its coordinates to a session. For SQLite
 * the database is an empty file in the object's temporary folder. For PostgreSQL the constructor
 * opens an admin connection to the server's postgres database, keeps it registered under a name
 * built from the new database's name, and creates the database through it; the destructor drops
 * the database over that same connection. Ejecutar opens a separate, short-lived connection for
 * set-up statements, and Conectar copies the fields into a DB_Dll session.
 */
#include "BaseVacia.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

namespace {

QString variable(const char* nombre, const char* defecto = "") {
    const QByteArray v = qgetenv(nombre);
    // An empty variable counts as unset, so the default applies.
    return v.isEmpty() ? QString::fromLatin1(defecto) : QString::fromLocal8Bit(v);
}

} // namespace

QStringList BaseVacia::Plataformas() {
    QStringList p{QStringLiteral("sqlite")};
    if (!variable("BDU_PG_PORT").isEmpty()) p << QStringLiteral("postgres");
    return p;
}

QString BaseVacia::PuertoDeClusterPropio(int desplazamiento) {
    // With BDU_PG_PORT 5432 and desplazamiento 1 this gives 20000 + 5432 + 1 = 25433; the modulo
    // keeps every result below 30000 + desplazamiento.
    return QString::number(20000 + variable("BDU_PG_PORT").toInt() % 10000 + desplazamiento);
}

BaseVacia::BaseVacia(const QString& cual) : plataforma(cual) {
    if (plataforma == QStringLiteral("sqlite")) {
        base = dir_.filePath(QStringLiteral("prueba.db"));
        QFile archivo(base);
        archivo.open(QIODevice::WriteOnly);   // an empty file is an empty SQLite database
        return;
    }
    servidor = variable("BDU_PG_HOST", "127.0.0.1") + ':' + variable("BDU_PG_PORT");
    usuario = variable("BDU_PG_USER", "postgres");
    // Id128 gives 32 lowercase hex digits without braces; twelve of them keep the name short, and
    // the "prueba_" prefix makes it an identifier that needs no quotes.
    base = QStringLiteral("prueba_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    conexionAdmin_ = QStringLiteral("admin_") + base;
    creada_ = base;
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexionAdmin_);
        admin.setHostName(variable("BDU_PG_HOST", "127.0.0.1"));
        admin.setPort(variable("BDU_PG_PORT").toInt());
        admin.setUserName(usuario);
        admin.setDatabaseName(QStringLiteral("postgres"));
        // qFatal ends the whole test program, so no test runs without its database.
        if (!admin.open()) qFatal("PostgreSQL de prueba: %s", qPrintable(admin.lastError().text()));
        QSqlQuery q(admin);
        if (!q.exec(QStringLiteral("CREATE DATABASE ") + base))
            qFatal("CREATE DATABASE: %s", qPrintable(q.lastError().text()));
    }
}

BaseVacia::~BaseVacia() {
    if (conexionAdmin_.isEmpty()) return;
    {
        // The inner block lets the handle and the query go before removeDatabase runs, which Qt
        // expects of a connection it removes.
        QSqlDatabase admin = QSqlDatabase::database(conexionAdmin_);
        QSqlQuery q(admin);
        // FORCE ends any sessions still connected to the database; the result of the drop is not
        // checked.
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + creada_ + QStringLiteral(" WITH (FORCE)"));
        admin.close();
    }
    QSqlDatabase::removeDatabase(conexionAdmin_);
}

void BaseVacia::Conectar(DB_Dll& db, bool validaAdmin) {
    db.gProveedor = plataforma == QStringLiteral("sqlite") ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
    db.gServidor = servidor;
    db.gDBName = base;
    db.gUsuario = usuario;
    db.gUserPassWord.clear();
    db.gCnn.ControladorODBC = ControladorODBC(plataforma);
    db.OpenServerADODB(false, 3, QString(), validaAdmin, true);
}

QString BaseVacia::ControladorODBC(const QString& plataforma) {
    if (variable("BDU_ODBC").isEmpty()) return {};
    return plataforma == QStringLiteral("sqlite") ? QStringLiteral("SQLite3") : QStringLiteral("PostgreSQL Unicode");
}

bool BaseVacia::Ejecutar(const QStringList& sentencias) {
    // A unique name keeps each call's connection apart from the admin one and from other calls.
    const QString nombre = QStringLiteral("preparar_") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(plataforma == QStringLiteral("sqlite") ? QStringLiteral("QSQLITE")
                                                                                          : QStringLiteral("QPSQL"),
                                                    nombre);
        db.setDatabaseName(base);
        if (plataforma != QStringLiteral("sqlite")) {
            db.setHostName(variable("BDU_PG_HOST", "127.0.0.1"));
            db.setPort(variable("BDU_PG_PORT").toInt());
            db.setUserName(usuario);
        }
        if (!db.open()) {
            qWarning() << db.lastError().text();
            ok = false;
        }
        for (const QString& s : sentencias) {
            // Stops at the first failing statement, or before any statement when the open failed;
            // it only warns and returns false, and later statements are not run.
            if (!ok) break;
            QSqlQuery q(db);
            if (!q.exec(s)) {
                qWarning() << "Fallo al preparar:" << s << q.lastError().text();
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    return ok;
}
