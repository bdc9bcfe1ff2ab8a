// Maps the suite's connection strings (OLE DB form, kept in gConnString) to a Qt SQL driver and
// its parameters. SQLOLEDB -> QODBC over FreeTDS; OraOLEDB -> QOCI (where installed);
// PostgreSQL -> QPSQL; SQLite and the Jet (Access) providers -> QSQLITE on a local file.
#pragma once

#include "Plataforma.h"

#include <QMap>
#include <QString>

struct DestinoConexion {
    Plataforma plataforma = Plataforma::SqlServer;
    QString driver;        // Qt driver name
    QString baseDatos;     // database name, file path, or the whole ODBC string for QODBC
    QString servidor;
    int puerto = -1;
    QString usuario;
    QString clave;
    QString opciones;      // Qt connect options
    QString archivo;       // the database file of a local database reached through ODBC
    QString error;         // non-empty when the string cannot be used safely
};

// Keys (trimmed, upper-cased) and values of a "key=value;key=value;" string.
QMap<QString, QString> ClavesCadenaConexion(const QString& cadena);

// The driver and parameters for a connection string. The user and password arguments fill the
// keys that the string does not carry.
DestinoConexion MapearCadenaConexion(const QString& cadena, const QString& usuario = {}, const QString& clave = {});

// An ODBC connection-string value, wrapped in braces when it holds ; { } = or edge blanks.
// Returns false (value unusable) when it holds "};", which FreeTDS cannot carry.
bool ValorODBC(const QString& valor, QString* salida);

// The ODBC string for FreeTDS (server "host", "host:port", "host,port" or "host\instance"), with
// the session's extra connection text (gExtended) after the login keys.
QString CadenaODBCFreeTDS(const QString& servidor, const QString& base, const QString& usuario,
                          const QString& clave, QString* error, const QString& extendido = {});

// The same PostgreSQL or SQLite database reached through an ODBC driver (its name as registered
// with the driver manager) instead of the native Qt driver; the platform, and so the dialect,
// stays. Other destinations come back unchanged.
DestinoConexion DestinoPorODBC(const DestinoConexion& nativo, const QString& controlador);
