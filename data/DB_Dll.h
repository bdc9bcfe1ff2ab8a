// The database session: the one object through which every read and write of the system goes.
// It holds the connection parameters, builds the connection string, opens the shared connection
// gCnn and reopens it when lost; runs queries and statements after the confidential-schema and
// dialect rewriting; inspects the schema; reports database errors to the user and to the error
// log. No operation lets an error escape to its caller, except the SQL text helpers
// (SS_TSinonimos, ORACLE_Dicc, stSTF...), which callers run inside their own error treatment.
//
// Members are declared in the session's interface order. The implementation is split by concern:
// DB_Dll.cpp (connections), DB_Dll_Consultas.cpp (queries and recordsets), DB_Dll_Texto.cpp
// (SQL text helpers and dialects), DB_Dll_Esquema.cpp (schema helpers), DB_Dll_Errores.cpp
// (error treatment and error log).
#pragma once

#include "Conexion.h"
#include "LibDialogo.h"
#include "Recordset.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

// What the connection window exchanges with the session: the four values and the platform
// entry (0 SQL Server, 1 Oracle, 2 PostgreSQL, 3 SQLite).
struct ParametrosConexion {
    QString servidor, base, usuario, clave;
    int plataforma = 0;
};

class DB_Dll {
public:
    DB_Dll();

    // ---- public variables ----
    LibDialogo CmdDlg;
    bool gOpenFlag = false;
    QVariant gIgnoraPassWord;
    Conexion gCnn;
    Recordset glrcs;
    QVariant gCursorLocation;
    QString gProveedor;
    QString gDsn;
    QString gServidor;
    QString gDBName;
    QString gUsuario;
    bool gEsAdmin = false;
    QString gUserPassWord;
    QString gConnString;
    QString gExtended;
    QString gLogErr;
    bool ParametrosSQL = false;
    qint16 gZKTimeOut = 0;

    // ---- methods ----
    QVariant BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const QVariant& Tipo = {},
                         QString* Condicion = nullptr);
    QVariant BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const QVariant& Tipo = {},
                         const std::optional<QString>& Condicion = std::nullopt);
    void OpenServerADODB(bool PideParametrosSQL = false, qint32 lCursor = 3, const QString& ConnString = {},
                         bool ValidaAdmin = true, bool MuestraError = true);
    void ReintentaConectar();
    void OpenLocalADODB(const QString& ConnString = {}, const QString& CadenaID = QStringLiteral("User Id"),
                        const QString& CadenaPWD = QStringLiteral("Password"));
    bool ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado,
                         const QString& Campo = QStringLiteral("Codigo"), Recordset* Lrcs = nullptr,
                         int Tipodato = 8, const QString& Condicion = {}, bool SoloLectura = false);
    // With Fallo given, a look-up that could not be made (the error reported and answered other
    // than Reintentar) leaves the database's message there: false then means "not checked",
    // never "not found".
    bool ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo = QStringLiteral("Codigo"),
                       Recordset* Lrcs = nullptr, int Tipodato = 8, const QString& Condicion = {},
                       bool SoloLectura = true, QString* Fallo = nullptr);
    QVariant DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                        const QString& Campo = QStringLiteral("Codigo"), int Tipodato = 8,
                        const QString& Condicion = {}, bool UsaTrim = true, bool IgnoraError = false);
    bool adodate(const QVariant& Qtype) const;
    QString ADOComilla(const QVariant& Qtype) const;
    bool ADOText(const QVariant& Qtype) const;
    bool ADONumeric(const QVariant& Qtype) const;
    bool ADOCurrency(const QVariant& Qtype) const;
    bool ADOBoolean(const QVariant& Qtype) const;
    void CierraRecordset(Recordset& LrcsTemp);
    void QConsulta(const QString& TB, const QVariant& Rsp, const QString& Cl1, const QString& Cl2,
                   const QString& CmpDisplay = QStringLiteral("Codigo"), const QVariant& SQLWHERE = {});
    void QGridConsulta(const QString& Sentencia, const QString& CampoDevuelto1, const QString& gCnnString,
                       const QVariant& CampoDevuelto2 = {}, const QVariant& CampoDevuelto3 = {});
    QString stSTF(QString& rsName, qint16 rnPart);
    QString AddBrackets(const QString& rObjName) const;
    QString StripConnect(const QString& rsTblName) const;
    QString StripBrackets(const QString& rsObjName) const;
    QString StripOwner(QString& rsTblName) const;
    QString StripFileName(const QString& rsFileName) const;
    // The statement is rewritten; the caller's variable receives the prepared text.
    void EjecutaConsultaSQL(QString& SentenciaSQL, qint32* RecordsAffected = nullptr, Recordset* Lrcs = nullptr);
    void EjecutaConsultaSQL(const QString& SentenciaSQL, qint32* RecordsAffected = nullptr, Recordset* Lrcs = nullptr);
    void EjecutaConsultaRSQL(QString& SentenciaSQL, qint32* RecordsAffected = nullptr, Recordset* Lrcs = nullptr);
    void EjecutaConsultaRSQL(const QString& SentenciaSQL, qint32* RecordsAffected = nullptr, Recordset* Lrcs = nullptr);
    void AbrirRecordset(QString& SentenciaSQL, Recordset& Lrcs, Conexion* Conexionactiva = nullptr,
                        qint32 CursorType = 0, qint32 LockType = 1, qint32 Options = -1, bool ConvOracle = true);
    void AbrirRecordset(const QString& SentenciaSQL, Recordset& Lrcs, Conexion* Conexionactiva = nullptr,
                        qint32 CursorType = 0, qint32 LockType = 1, qint32 Options = -1, bool ConvOracle = true);
    QString ORACLE_Dicc(const QString& Valor) const;
    QVariant BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, const QVariant& Tipo = 8,
                               const QString& Condicion = {});
    QString pJETOLEDB40() const { return QStringLiteral("Microsoft.Jet.OLEDB.4.0"); }
    QString pJETOLEDB35() const { return QStringLiteral("Microsoft.Jet.OLEDB.3.51"); }
    QString pSQLOLEDB() const { return QStringLiteral("SQLOLEDB"); }
    QVariant SQLValue(const QVariant& Valor, const QString& Tipo = QStringLiteral("'")) const;
    void AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                  const QVariant& ValorDefault = {});
    bool ExisteTablaDB(const QString& Tabla);
    bool ExisteCampoDB(const QString& Tabla, const QString& Campo);
    bool VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar = true, const QString& Tipo = {},
                    bool PermiteNulos = false, const QVariant& ValorDefault = {});
    QString SS_TSinonimos(const QString& SQL) const;
    QVariant ArchivoErrores() const { return gLogErr; }
    void setArchivoErrores(const QVariant& valor) { gLogErr = valor.toString(); }
    qint16 TratamientoErrores(const ErrorEjecucion& CodErr, const QVariant& Botones = {},
                              const QVariant& Rutina = {});

    // ---- set by the session at start-up (the data layer never reads the session itself) ----
    bool Confidencialidad = false;        // configuration key "SS_CONFIDENCIALIDAD" is "SI"
    QString NombreEjecutable;             // the program's executable name
    // Shows the connection window filled with the values; returns its Aceptar.
    std::function<bool(ParametrosConexion&)> PedirParametrosConexion;
    // Ends the process at once with the exit status (1 the user chose to stop, 2 failed), after
    // one line on the standard error saying why (none when the reason is empty). Tests replace it.
    std::function<void(int estado, const QString& motivo)> TerminarPrograma;
    // The last OpenServerADODB ended without a connection because the user answered No to the
    // connection error or cancelled the connection window.
    bool DesistioElUsuario = false;
    // When set, a database error that refuses the user an object (a table it may not read or
    // write) goes here instead of the error dialog, with the database's own description; the
    // session sets it while it starts, to end the program with one message.
    std::function<void(const QString& descripcion)> PermisoDenegado;
    // Whether the provider's last error is such a refusal (PostgreSQL's insufficient privilege,
    // SQL Server's permission denied on an object or column).
    bool UltimoErrorEsPermisoDenegado() const;

    // Whether the session speaks to Oracle: its platform alone decides (never a word found in
    // the connection string, which carries the password, the database name and file paths).
    bool EsOracle() const { return PlataformaActual() == Plataforma::Oracle; }
    // The session's platform: the open connection's; before opening, the one the connection
    // values were built for, or the provider of the last connection string built or given.
    Plataforma PlataformaActual() const;

    // Builds gConnString (and the driver parameters) from the current connection values.
    void ConstruirCadenaConexion();

private:
    bool PedirParametros();
    QString FiltraSentenciaOracle(const QString& Sentencia) const;
    void EjecutaLoteOracle(const QString& Texto, qint32* RecordsAffected);
    void EjecutarConsulta(QString& SentenciaSQL, qint32* RecordsAffected, Recordset* Lrcs, bool avisar);
    QString PrepararSentencia(const QString& SentenciaSQL) const;
};
