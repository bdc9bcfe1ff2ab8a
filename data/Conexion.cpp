#include "Conexion.h"

#include "CadenaConexion.h"
#include "ColacionSuite.h"
#include "ErrorEsquema.h"
#include "Recordset.h"
#include "dialect/TraductorSQL.h"

#include <cstdio>

#include <QAtomicInt>
#include <QThread>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlIndex>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QAtomicInt contador;

QString fuenteProveedor(Plataforma p) {
    switch (p) {
    case Plataforma::SqlServer: return QStringLiteral("Microsoft OLE DB Provider for SQL Server");
    case Plataforma::Oracle: return QStringLiteral("OraOLEDB");
    case Plataforma::PostgreSQL: return QStringLiteral("PostgreSQL");
    case Plataforma::SQLite:
    case Plataforma::Access: return QStringLiteral("SQLite");
    }
    return {};
}

// The table a SELECT reads from: the first name after FROM, without brackets or owner.
QString tablaDeSentencia(const QString& sql) {
    static const QRegularExpression re(QStringLiteral(R"(\bFROM\s+(\[[^\]]+\]|[\w.@#$]+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch()) return {};
    QString t = m.captured(1);
    if (t.startsWith('[')) t = t.mid(1, t.size() - 2);
    if (const int punto = t.lastIndexOf('.'); punto >= 0) t = t.mid(punto + 1);
    return t;
}

bool perdidaDeConexion(const QSqlError& e, Plataforma p) {
    // A local file has no connection to lose; Qt's SQLite driver also marks some refused
    // statements (a key violation) as connection errors.
    if (p == Plataforma::SQLite || p == Plataforma::Access) return false;
    if (e.type() == QSqlError::ConnectionError) return true;
    const QString codigo = e.nativeErrorCode();
    const QString texto = e.text().toLower();
    if (p == Plataforma::PostgreSQL)
        return codigo.startsWith(QStringLiteral("08")) || codigo == QStringLiteral("57P01") ||
               codigo == QStringLiteral("57P02") || codigo == QStringLiteral("57P03") ||
               texto.contains(QStringLiteral("server closed the connection")) ||
               texto.contains(QStringLiteral("no connection to the server")) ||
               texto.contains(QStringLiteral("terminating connection"));
    if (p == Plataforma::SqlServer)
        return codigo.startsWith(QStringLiteral("08")) || texto.contains(QStringLiteral("communication link"));
    return false;
}

// The provider error in the suite's terms: HRESULT, native number as SQL Server gives it where
// one is known, SQL state.
ErrorProveedor traducirError(const QSqlError& e, Plataforma p) {
    ErrorProveedor r;
    r.Description = e.databaseText().trimmed().isEmpty() ? e.text().trimmed() : e.databaseText().trimmed();
    r.Source = fuenteProveedor(p);
    r.Number = CodigoError::ErrorEnComando;
    const QString codigo = e.nativeErrorCode();
    const QString texto = e.text().toLower();
    if (perdidaDeConexion(e, p)) {
        r.Number = CodigoError::E_FAIL;
        r.SQLState = p == Plataforma::PostgreSQL && !codigo.isEmpty() ? codigo : QStringLiteral("08S01");
        return r;
    }
    switch (p) {
    case Plataforma::PostgreSQL:
        r.SQLState = codigo;
        if (codigo == QStringLiteral("22001")) r.NativeError = 8152, r.Number = qint32(0x80040E57u);
        else if (codigo == QStringLiteral("42P01")) r.NativeError = 208, r.Number = CodigoError::TablaInexistente;
        else if (codigo == QStringLiteral("23505")) r.NativeError = 2627, r.Number = CodigoError::ViolacionIntegridad;
        else if (codigo == QStringLiteral("23503")) r.NativeError = 547, r.Number = CodigoError::ViolacionIntegridad;
        else if (codigo == QStringLiteral("23502")) r.NativeError = 515, r.Number = CodigoError::ViolacionIntegridad;
        else if (codigo.startsWith(QStringLiteral("23"))) r.Number = CodigoError::ViolacionIntegridad;
        else if (codigo == QStringLiteral("42601")) r.NativeError = 102;
        break;
    case Plataforma::SQLite:
    case Plataforma::Access: {
        r.NativeError = codigo.toInt();
        const int primario = r.NativeError & 0xff;
        if (texto.contains(QStringLiteral("no such table"))) {
            r.Number = CodigoError::TablaInexistente;
            r.SQLState = QStringLiteral("42S02");
        } else if (primario == 19) {
            r.Number = CodigoError::ViolacionIntegridad;
            r.SQLState = QStringLiteral("23000");
        } else {
            r.SQLState = QStringLiteral("42000");
        }
        break;
    }
    default: {
        r.NativeError = codigo.toInt();
        if (r.NativeError == 208) r.Number = CodigoError::TablaInexistente;
        else if (r.NativeError == 2627 || r.NativeError == 2601 || r.NativeError == 547 || r.NativeError == 515)
            r.Number = CodigoError::ViolacionIntegridad;
        else if (r.NativeError == 8152) r.Number = qint32(0x80040E57u);
        break;
    }
    }
    return r;
}

} // namespace

Conexion::Conexion() : nombre_(QStringLiteral("bdu_conexion_%1").arg(contador.fetchAndAddRelaxed(1))) {}

Conexion::~Conexion() {
    if (QSqlDatabase::contains(nombre_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(nombre_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(nombre_);
    }
}

QSqlDatabase Conexion::db() const { return QSqlDatabase::database(nombre_, false); }

bool Conexion::Abierta() const { return abierta_; }

void Conexion::ExigirAbierta() const {
    if (!abierta_)
        throw ErrorEjecucion(CodigoError::ConexionNoUtilizable,
                             QStringLiteral("El objeto de conexión no se puede usar para esta operación."),
                             QStringLiteral("ADODB.Connection"));
}

void Conexion::Open(const QString& cadena, const QString& usuario, const QString& clave, int) {
    if (abierta_)
        throw ErrorEjecucion(CodigoError::ObjetoAbierto,
                             QStringLiteral("No se permite realizar esta operación si el objeto está abierto."),
                             QStringLiteral("ADODB.Connection"));
    if (!cadena.isEmpty()) ConnectionString = cadena;
    DestinoConexion d = Destino ? *Destino : MapearCadenaConexion(ConnectionString, usuario, clave);
    plataforma_ = d.plataforma;
    Errors.clear();
    auto fallarApertura = [&](const QString& descripcion, const QString& nativo, const QString& estado = {}) {
        ErrorProveedor e;
        e.Number = CodigoError::E_FAIL;
        e.Description = descripcion;
        e.Source = fuenteProveedor(plataforma_);
        e.SQLState = !estado.isEmpty() ? estado
                     : plataforma_ == Plataforma::PostgreSQL && !nativo.isEmpty() ? nativo
                                                                                   : QStringLiteral("08001");
        e.NativeError = nativo.toInt();
        Errors.append(e);
        throw ErrorEjecucion(e.Number, e.Description, e.Source);
    };
    if (!d.error.isEmpty()) fallarApertura(d.error, {});
    if (!QSqlDatabase::isDriverAvailable(d.driver))
        fallarApertura(QStringLiteral("No está instalado el controlador de base de datos %1.").arg(d.driver), {});
    if (QSqlDatabase::contains(nombre_)) QSqlDatabase::removeDatabase(nombre_);
    QSqlDatabase db = QSqlDatabase::addDatabase(d.driver, nombre_);
    db.setDatabaseName(d.baseDatos);
    db.setHostName(d.servidor);
    if (d.puerto > 0) db.setPort(d.puerto);
    db.setUserName(d.usuario);
    db.setPassword(d.clave);
    if (d.plataforma == Plataforma::PostgreSQL) db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (d.plataforma == Plataforma::SQLite || d.plataforma == Plataforma::Access) {
        // A local file that does not exist is an error, as for the server's databases.
        if (d.baseDatos.isEmpty() || (d.baseDatos != QStringLiteral(":memory:") && !QFile::exists(d.baseDatos)))
            fallarApertura(QStringLiteral("No se encuentra el archivo de base de datos '%1'.").arg(d.baseDatos),
                           QStringLiteral("3024"), QStringLiteral("3024"));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(tiempoEspera_ * 1000));
    }
    if (!db.open()) {
        const QSqlError e = db.lastError();
        fallarApertura(e.databaseText().trimmed().isEmpty() ? e.text().trimmed() : e.databaseText().trimmed(),
                       e.nativeErrorCode());
    }
    if (d.plataforma == Plataforma::SQLite || d.plataforma == Plataforma::Access) PrepararSQLite(db);
    abierta_ = true;
    nivelTransaccion_ = 0;
    baseDefecto_ = d.plataforma == Plataforma::SqlServer ? ClavesCadenaConexion(ConnectionString)
                                                             .value(QStringLiteral("DATABASE")).trimmed()
                                                       : d.baseDatos;
    if (d.plataforma == Plataforma::PostgreSQL) setCommandTimeout(tiempoEspera_);
}

void Conexion::Close() {
    if (!abierta_)
        throw ErrorEjecucion(CodigoError::ObjetoCerrado,
                             QStringLiteral("No se permite realizar esta operación si el objeto está cerrado."),
                             QStringLiteral("ADODB.Connection"));
    QSqlDatabase base = db();
    base.close();
    abierta_ = false;
    nivelTransaccion_ = 0;
}

void Conexion::setCommandTimeout(int segundos) {
    tiempoEspera_ = segundos;
    if (!abierta_) return;
    if (plataforma_ == Plataforma::PostgreSQL) {
        QSqlQuery q(db());
        q.exec(QStringLiteral("SET statement_timeout = %1").arg(qint64(segundos) * 1000));
    }
}

QString Conexion::DefaultDatabase() const {
    ExigirAbierta();
    return baseDefecto_;
}

void Conexion::setDefaultDatabase(const QString& base) {
    ExigirAbierta();
    if (plataforma_ == Plataforma::SqlServer && !base.trimmed().isEmpty()) {
        QSqlQuery q(db());
        if (!q.exec(QStringLiteral("USE [%1]").arg(QString(base.trimmed()).replace(']', QStringLiteral("]]")))))
            Fallar(q.lastError());
        baseDefecto_ = base.trimmed();
    }
    // The other platforms have one database per connection: the name stays the one opened.
}

QString Conexion::TextoParaServidor(const QString& sql) const { return TraducirSentencia(sql, plataforma_); }

void Conexion::Fallar(const QSqlError& error, const QString&) {
    Errors.clear();
    const ErrorProveedor e = traducirError(error, plataforma_);
    Errors.append(e);
    throw ErrorEjecucion(e.Number, e.Description, e.Source);
}

Recordset Conexion::Execute(const QString& sql, qint32* afectados, int) {
    ExigirAbierta();
    // Each statement starts with an empty provider list: what it holds afterwards is this
    // statement's (a list kept from an earlier failure would make a good write look failed).
    Errors.clear();
    if (AlEjecutar) AlEjecutar(sql);
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.exec(TextoEscritura(sql))) Fallar(q.lastError(), sql);
    TrasEscritura(sql);
    if (afectados) *afectados = q.isSelect() ? -1 : q.numRowsAffected();
    Recordset rs;
    if (q.isSelect()) rs.Cargar(*this, tablaDeSentencia(sql), q);
    return rs;
}

void Conexion::BeginTrans() {
    ExigirAbierta();
    QSqlDatabase base = db();
    if (plataforma_ == Plataforma::SQLite || plataforma_ == Plataforma::Access) {
        // The write lock is taken at the start, waiting (busy time-out) while another process
        // writes: a transaction that read first could only fail on its first write, without
        // waiting, once another writer had committed meanwhile.
        QSqlQuery q(base);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) Fallar(q.lastError());
    } else if (!base.transaction()) {
        Fallar(base.lastError());
    }
    ++nivelTransaccion_;
}

void Conexion::CommitTrans() {
    ExigirAbierta();
    QSqlDatabase base = db();
    if (!base.commit()) Fallar(base.lastError());
    nivelTransaccion_ = 0;
}

void Conexion::RollbackTrans() {
    ExigirAbierta();
    QSqlDatabase base = db();
    if (!base.rollback()) Fallar(base.lastError());
    nivelTransaccion_ = 0;
}

Transaccion::Transaccion(Conexion& cn) : cn_(cn) { cn_.BeginTrans(); }

Transaccion::~Transaccion() {
    if (!activa_) return;
    try {
        cn_.RollbackTrans();
    } catch (const ErrorEjecucion&) {
        // The connection is gone: the server has already dropped the transaction.
    }
}

void Transaccion::commit() {
    cn_.CommitTrans();
    activa_ = false;
}

// Text on SQLite compares as on the suite's server (letter case and trailing blanks ignored).
void Conexion::PrepararSQLite(QSqlDatabase& base) {
    // Write-ahead log: another process reads while one writes, and a write waits for the other
    // writer (busy time-out) instead of failing. A file in use by others keeps its mode.
    if (base.databaseName() != QStringLiteral(":memory:"))
        QSqlQuery(base).exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    try {
        RegistrarColacionSuite(base);
    } catch (const ErrorEsquema& e) {
        const QString texto = QString::fromUtf8(e.what());
        base.close();
        ErrorProveedor error;
        error.Number = CodigoError::E_FAIL;
        error.Description = texto;
        error.Source = fuenteProveedor(plataforma_);
        error.SQLState = QStringLiteral("08001");
        Errors.append(error);
        throw ErrorEjecucion(error.Number, error.Description, error.Source);
    }
}

QVariant Conexion::EjecutarConValores(const QString& sql, const QVariantList& valores, bool idInsertado) {
    ExigirAbierta();
    Errors.clear();
    if (AlEjecutar) AlEjecutar(sql);
    // PostgreSQL says the new ID of the row itself; lastval() could name another table's.
    const bool devolver = idInsertado && plataforma_ == Plataforma::PostgreSQL;
    QSqlQuery q(db());
    const QString texto = TextoEscritura(devolver ? sql + QStringLiteral(" RETURNING [ID]") : sql);
    if (!q.prepare(texto)) Fallar(q.lastError(), sql);
    if (texto.contains('?'))
        for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
    if (!q.exec()) Fallar(q.lastError(), sql);
    TrasEscritura(sql);
    if (!idInsertado) return q.numRowsAffected();
    if (devolver) return q.next() ? q.value(0) : QVariant();
    return q.lastInsertId();
}

namespace {

bool esEscritura(const QString& sql) {
    const QString inicio = sql.trimmed().left(7).toUpper();
    return inicio.startsWith(QStringLiteral("INSERT")) || inicio.startsWith(QStringLiteral("UPDATE")) ||
           inicio.startsWith(QStringLiteral("DELETE"));
}

} // namespace

QString Conexion::TextoEscritura(const QString& sql) {
    if (esEscritura(sql) && ++Escrituras == FallarEscritura)
        return TextoParaServidor(QStringLiteral("SELECT * FROM BDU_FALLA_DE_PRUEBA"));
    return TextoParaServidor(sql);
}

void Conexion::TrasEscritura(const QString& sql) const {
    static const int pausa = qEnvironmentVariableIntValue("BDU_PAUSA_TRAS_ESCRITURA");
    if (pausa <= 0 || !esEscritura(sql) || Escrituras != pausa) return;
    std::fprintf(stderr, "bdu: en pausa tras la escritura %d\n", Escrituras);
    std::fflush(stderr);
    for (;;) QThread::sleep(60);
}

QStringList Conexion::ClavePrimaria(const QString& tabla) const {
    const QSqlIndex indice =
        db().primaryIndex(plataforma_ == Plataforma::PostgreSQL ? tabla.toLower() : tabla);
    QStringList columnas;
    for (int i = 0; i < indice.count(); ++i) columnas.append(indice.fieldName(i));
    return columnas;
}
