// Fresh, empty databases for the data-layer tests: a SQLite file, and a PostgreSQL database on
// the test cluster when BDU_PG_PORT is set. Each is dropped when the object goes.
#pragma once

#include "DB_Dll.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class BaseVacia {
public:
    explicit BaseVacia(const QString& plataforma);   // "sqlite" or "postgres"
    ~BaseVacia();
    // Points the session at this database (provider, server, database, user) and opens it.
    void Conectar(DB_Dll& db, bool validaAdmin = false);
    // Runs statements directly on the database (set-up), failing the test on error.
    bool Ejecutar(const QStringList& sentencias);
    static QStringList Plataformas();   // the platforms available to this run
    // With BDU_ODBC set, the sessions reach the databases through the ODBC drivers of the two
    // platforms (the calls of a SQL Server session); empty otherwise.
    static QString ControladorODBC(const QString& plataforma);
    // The port of a private cluster that a test stops and starts: below the range Linux hands
    // out to outgoing connections (32768 and up), where a client connection of another test
    // can hold a port and the server fails with "Address already in use". Derived from
    // BDU_PG_PORT so that two runs of the suite on one machine take different ports.
    static QString PuertoDeClusterPropio(int desplazamiento);

    QString plataforma, servidor, base, usuario;

private:
    QTemporaryDir dir_;
    QString conexionAdmin_;
    QString creada_;   // the database to drop, whatever the test does with `base`
};
