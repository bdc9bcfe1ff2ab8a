// The suite's database as this program creates it: the schema for SQLite and PostgreSQL and the
// demo data, embedded as resources (db.qrc), and the embedded default database file.
//
// Failures throw ErrorEsquema with the failing statement and the database's message.
#pragma once

#include <QSqlDatabase>
#include <QString>

class BaseSuite {
public:
    enum class Datos { SoloEsquema, ConDemo };

    // Creates a new SQLite database file with the schema (and the demo data). The file must not
    // exist; it is written under a name of this process alone and renamed when complete, so that
    // a failure never leaves a half-built database behind.
    static void CrearSQLite(const QString& archivo, Datos datos = Datos::ConDemo);

    // Loads the schema (and the demo data) into an open PostgreSQL connection, in one transaction.
    // The database should be empty, UTF-8, with a Unicode-aware LC_CTYPE (for example C.UTF-8);
    // its owner must run this (it sets the database's search_path and DateStyle).
    static void CargarPostgreSQL(const QSqlDatabase& db, Datos datos = Datos::ConDemo);
    // Applies the database-level settings (search_path, DateStyle) to a database copied from one
    // loaded by CargarPostgreSQL (CREATE DATABASE ... TEMPLATE does not copy them).
    static void AjustarPostgreSQL(const QSqlDatabase& db);

    // QStandardPaths::AppDataLocation + "/contable.db".
    static QString RutaBaseIncorporada();
    // The embedded default database: created with schema and demo data the first time
    // (folder included), under a lock so that two first starts at once build it once; an empty
    // or schema-less file at its path (left by a crash) is replaced by a complete one. Returns
    // its path.
    static QString PrepararBaseIncorporada();

    // The text of an embedded script: ":/db/sqlite/esquema.sql", ":/db/postgres/ajustes.sql",
    // ":/db/postgres/esquema.sql", ":/db/demo/datos.sql".
    static QString TextoRecurso(const QString& ruta);
};
