// The shared connection (the session's gCnn): opens a Qt SQL connection from a connection
// string, runs statements after rewriting them for its platform, keeps the provider error list,
// transactions, command time-out and default database. Failures fill Errors and throw
// ErrorEjecucion with the provider's HRESULT.
#pragma once

#include "CadenaConexion.h"
#include "ErrorEjecucion.h"
#include "Plataforma.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class ObservadorConexion;
class Recordset;
class QSqlError;
class QSqlQuery;
struct RegistroDiagnostico;
class ColumnasFecha;

struct ErrorProveedor {
    qint32 Number = 0;       // HRESULT, negative
    QString Description;
    QString Source;
    qint32 NativeError = 0;  // in the suite's SQL Server numbers where one is known (8152 truncation)
    QString SQLState;
};

class Conexion {
public:
    Conexion();
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    QString ConnectionString;
    int CursorLocation = 2;          // 3 client side, 2 server side (kept; every result is read whole)
    QList<ErrorProveedor> Errors;
    // When set, the driver and its parameters come from here instead of from parsing the
    // connection string (the session sets it from the values it built the string from, so a
    // password holding ";" stays one value).
    std::optional<DestinoConexion> Destino;
    // When set, a PostgreSQL or SQLite database is reached through this ODBC driver (its name as
    // registered with the driver manager, "PostgreSQL Unicode", "SQLite3") instead of the native
    // Qt driver: the dialect stays the platform's, the calls are those of a SQL Server session.
    QString ControladorODBC;
    // More Qt connect options for the driver (driver manager tracing, for instance).
    QString OpcionesAdicionales;
    // Told of every statement as written, before the dialect translation (tests, tracing).
    std::function<void(const QString&)> AlEjecutar;
    // Told of every write statement before and after it runs, and may send another statement in
    // its place (see ObservadorConexion); none unless one is installed. Not owned.
    ObservadorConexion* Observador() const { return observador_; }
    void setObservador(ObservadorConexion* observador) { observador_ = observador; }

    // Opens with the connection string (ConnectionString when empty); user and password
    // arguments, when not empty, fill the keys the string does not carry.
    void Open(const QString& cadena = {}, const QString& usuario = {}, const QString& clave = {}, int opciones = -1);
    void Close();                    // 3704 when already closed
    bool Abierta() const;            // State = open
    int State() const { return Abierta() ? 1 : 0; }

    // Seconds a statement may run before the driver cancels it (0: no limit).
    int CommandTimeout() const { return tiempoEspera_; }
    void setCommandTimeout(int segundos);
    // Seconds the next opening may take to reach the server and log in; statements never get it.
    int ConnectionTimeout() const { return tiempoConexion_; }
    void setConnectionTimeout(int segundos) { tiempoConexion_ = segundos; }
    QString DefaultDatabase() const;
    void setDefaultDatabase(const QString& base);

    // Runs a statement; affected rows go to *afectados; a statement that returns rows gives an
    // open recordset with them.
    Recordset Execute(const QString& sql, qint32* afectados = nullptr, int opciones = -1);
    // Runs a statement with bound values ("?" marks); returns the affected rows, or with
    // idInsertado the automatic ID the database gave the inserted row (unset when none).
    QVariant EjecutarConValores(const QString& sql, const QVariantList& valores, bool idInsertado = false);
    // The primary-key columns of a table (empty when it has none).
    QStringList ClavePrimaria(const QString& tabla) const;
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int NivelTransaccion() const { return nivelTransaccion_; }

    Plataforma plataforma() const { return plataforma_; }
    QString driver() const { return driver_; }   // the Qt driver of the last opening
    QSqlDatabase db() const;
    // The statement as it goes to this connection's server (dialect translation).
    QString TextoParaServidor(const QString& sql) const;
    // The date columns of the connected database (SQLite, PostgreSQL), read from its catalogue
    // in one query at the first statement after opening and again after a statement that
    // changes the schema (CREATE, ALTER, DROP); null when unread or unreadable.
    const ColumnasFecha* ColumnasDeFecha() const;
    // How many times the catalogue was read since this object was made (tests).
    int LecturasCatalogo() const { return lecturasCatalogo_; }
    // Fills Errors from a Qt error and throws the matching ErrorEjecucion.
    [[noreturn]] void Fallar(const QSqlError& error, const QString& sentencia = {});
    // The same for a statement that failed (ODBC: with the SQL states of its diagnostics).
    [[noreturn]] void Fallar(const QSqlQuery& consulta, const QString& sentencia = {});
    // Throws 3709 unless open.
    void ExigirAbierta() const;

private:
    void PrepararSQLite(QSqlDatabase& db);
    void aplicarTiempoEspera();
    void exigirEnlace();
    [[noreturn]] void fallarCon(const QSqlError& error, const QList<RegistroDiagnostico>& diagnostico);
    QString TextoEscritura(const QString& sql);
    void TrasEscritura(const QString& sql) const;

    QString nombre_;                 // Qt connection name
    Plataforma plataforma_ = Plataforma::SqlServer;
    QString driver_;
    int tiempoEspera_ = 30;
    int tiempoConexion_ = 15;
    QString baseDefecto_;
    int nivelTransaccion_ = 0;
    bool abierta_ = false;
    mutable std::shared_ptr<const ColumnasFecha> columnasFecha_;
    // Statements already translated, for the date columns and the platform they were translated with.
    mutable QHash<QString, QString> traducidas_;
    mutable const ColumnasFecha* traducidasCon_ = nullptr;
    mutable Plataforma traducidasPara_ = Plataforma::SqlServer;
    mutable int lecturasCatalogo_ = 0;
    ObservadorConexion* observador_ = nullptr;
    // Writes with bound values already prepared on this connection, by their text as sent (the
    // same INSERT of every saved row is parsed and planned once); see PreparadaPara.
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> preparadas_;
    // The primary key's columns of each table asked for (ClavePrimaria), kept with them.
    mutable QHash<QString, QStringList> claves_;
    QSqlQuery* PreparadaPara(const QString& texto, std::unique_ptr<QSqlQuery>& suelta);
    // Empties the memories above (date columns, translations, prepared writes, primary keys).
    void OlvidarLoLeido();
};

// Rolls a transaction back unless commit() was called (one save is one transaction).
class Transaccion {
public:
    explicit Transaccion(Conexion& cn);
    ~Transaccion();
    void commit();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

private:
    Conexion& cn_;
    bool activa_ = true;
};
