#include "Conexion.h"

#include "CadenaConexion.h"
#include "CatalogoFechas.h"
#include "ColacionSuite.h"
#include "DiagnosticoODBC.h"
#include "ErrorEsquema.h"
#include "ObservadorConexion.h"
#include "Recordset.h"
#include "dialect/TraductorSQL.h"

#include <QAtomicInt>
#include <QCoreApplication>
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

// The first native number of a driver's error: a driver may report several codes in one error
// ("8152;3621": the truncation and the statement that ended with it).
qint32 primerNativo(const QString& codigos) {
    for (const QString& parte : codigos.split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = parte.toInt(&ok);
        if (ok && n != 0) return n;
    }
    return 0;
}

// What the driver says about a failure: its SQL state (PostgreSQL's own code, or the ODBC
// diagnostics) and its first native number.
struct CausaError {
    QString estado;
    qint32 nativo = 0;
};

CausaError causaDe(const QSqlError& e, const QString& driver, const QList<RegistroDiagnostico>& diagnostico) {
    CausaError c;
    if (driver == QStringLiteral("QPSQL")) {
        c.estado = e.nativeErrorCode();
        return c;
    }
    for (const RegistroDiagnostico& r : diagnostico) {
        if (c.estado.isEmpty()) c.estado = r.estado;
        if (c.nativo == 0) c.nativo = r.nativo;
    }
    if (c.nativo == 0) c.nativo = primerNativo(e.nativeErrorCode());
    return c;
}

bool esLocal(Plataforma p) { return p == Plataforma::SQLite || p == Plataforma::Access; }

// A lost connection is told by its SQL state, class 08, whatever the driver; PostgreSQL also
// ends sessions with 57P01-57P03 when its server stops.
bool perdidaDeConexion(const QSqlError& e, const CausaError& c, Plataforma p) {
    // A local file has no connection to lose; Qt's SQLite driver also marks some refused
    // statements (a key violation) as connection errors.
    if (esLocal(p)) return false;
    if (c.estado.startsWith(QStringLiteral("08"))) return true;
    if (p == Plataforma::PostgreSQL && c.estado.startsWith(QStringLiteral("57P0")) && c.estado != QStringLiteral("57P04"))
        return true;
    if (e.type() == QSqlError::ConnectionError) return true;
    // libpq gives no state when the socket is already closed.
    const QString texto = e.text().toLower();
    return c.estado.isEmpty() && (texto.contains(QStringLiteral("server closed the connection")) ||
                                  texto.contains(QStringLiteral("no connection to the server")) ||
                                  texto.contains(QStringLiteral("terminating connection")) ||
                                  texto.contains(QStringLiteral("communication link")));
}

constexpr qint32 Truncamiento = qint32(0x80040E57u);
constexpr qint32 TiempoAgotado = qint32(0x80040E31u);

// The provider error in the suite's terms: HRESULT, native number as SQL Server gives it where
// one is known, SQL state.
ErrorProveedor traducirError(const QSqlError& e, const CausaError& c, Plataforma p) {
    ErrorProveedor r;
    r.Description = e.databaseText().trimmed().isEmpty() ? e.text().trimmed() : e.databaseText().trimmed();
    r.Source = fuenteProveedor(p);
    r.Number = CodigoError::ErrorEnComando;
    const QString& estado = c.estado;
    const QString texto = e.text().toLower();
    if (perdidaDeConexion(e, c, p)) {
        r.Number = CodigoError::E_FAIL;
        r.SQLState = estado.startsWith(QStringLiteral("08")) || estado.startsWith(QStringLiteral("57P")) ? estado
                                                                                                         : QStringLiteral("08S01");
        r.NativeError = c.nativo;
        return r;
    }
    if (estado == QStringLiteral("HYT00") || estado == QStringLiteral("HYT01") || estado == QStringLiteral("57014")) {
        r.Number = TiempoAgotado;
        r.SQLState = estado;
        r.NativeError = c.nativo;
        return r;
    }
    switch (p) {
    case Plataforma::PostgreSQL:
        r.SQLState = estado;
        if (estado == QStringLiteral("22001")) r.NativeError = 8152, r.Number = Truncamiento;
        else if (estado == QStringLiteral("42P01")) r.NativeError = 208, r.Number = CodigoError::TablaInexistente;
        else if (estado == QStringLiteral("23505")) r.NativeError = 2627, r.Number = CodigoError::ViolacionIntegridad;
        else if (estado == QStringLiteral("23503")) r.NativeError = 547, r.Number = CodigoError::ViolacionIntegridad;
        else if (estado == QStringLiteral("23502")) r.NativeError = 515, r.Number = CodigoError::ViolacionIntegridad;
        else if (estado.startsWith(QStringLiteral("23"))) r.Number = CodigoError::ViolacionIntegridad;
        else if (estado == QStringLiteral("42601")) r.NativeError = 102;
        break;
    case Plataforma::SQLite:
    case Plataforma::Access: {
        // The SQLite result code, from Qt's driver or from the SQLite ODBC driver alike.
        r.NativeError = c.nativo;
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
        r.NativeError = c.nativo;
        r.SQLState = estado;
        if (r.NativeError == 208 || estado == QStringLiteral("42S02")) r.Number = CodigoError::TablaInexistente;
        else if (r.NativeError == 2627 || r.NativeError == 2601 || r.NativeError == 547 || r.NativeError == 515 ||
                 estado.startsWith(QStringLiteral("23")))
            r.Number = CodigoError::ViolacionIntegridad;
        else if (r.NativeError == 8152 || estado == QStringLiteral("22001")) r.Number = Truncamiento;
        break;
    }
    }
    return r;
}

} // namespace

Conexion::Conexion() : nombre_(QStringLiteral("bdu_conexion_%1").arg(contador.fetchAndAddRelaxed(1))) {}

Conexion::~Conexion() {
    OlvidarLoLeido();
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

// A driver that closed its side after losing the server (Qt's PostgreSQL driver does) gives no
// error of its own for the next statement: it is a lost connection, as the statement before.
void Conexion::exigirEnlace() {
    if (db().isOpen()) return;
    ErrorProveedor e;
    e.Number = CodigoError::E_FAIL;
    e.Description = QStringLiteral("Se perdió la conexión con el servidor de base de datos.");
    e.Source = fuenteProveedor(plataforma_);
    e.SQLState = QStringLiteral("08003");
    Errors.clear();
    Errors.append(e);
    throw ErrorEjecucion(e.Number, e.Description, e.Source);
}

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
    if (!ControladorODBC.isEmpty()) d = DestinoPorODBC(d, ControladorODBC);
    plataforma_ = d.plataforma;
    driver_ = d.driver;
    OlvidarLoLeido();
    Errors.clear();
    auto fallarApertura = [&](const QString& descripcion, const QString& nativo, const QString& estado = {}) {
        ErrorProveedor e;
        e.Number = CodigoError::E_FAIL;
        e.Description = descripcion;
        e.Source = fuenteProveedor(plataforma_);
        e.SQLState = !estado.isEmpty() ? estado
                     : d.driver == QStringLiteral("QPSQL") && !nativo.isEmpty() ? nativo
                                                                                 : QStringLiteral("08001");
        e.NativeError = primerNativo(nativo);
        Errors.append(e);
        throw ErrorEjecucion(e.Number, e.Description, e.Source);
    };
    if (!d.error.isEmpty()) fallarApertura(d.error, {});
    if (!QSqlDatabase::isDriverAvailable(d.driver))
        fallarApertura(QStringLiteral("No está instalado el controlador de base de datos %1.").arg(d.driver), {});
    if (QSqlDatabase::contains(nombre_)) QSqlDatabase::removeDatabase(nombre_);
    const bool odbc = d.driver == QStringLiteral("QODBC");
    QString opciones;
    if (d.driver == QStringLiteral("QPSQL")) {
        // libpq takes no less than 2 seconds.
        opciones = QStringLiteral("connect_timeout=%1").arg(qMax(2, tiempoConexion_));
    } else if (odbc) {
        // A server that accepts the connection and then says nothing must not hold the window:
        // the driver gives up logging in after the connection time-out.
        if (tiempoConexion_ > 0) opciones = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(tiempoConexion_);
    }
    if (esLocal(d.plataforma)) {
        // A locked file is waited for as long as a statement may run, half a minute at most.
        const int esperaBloqueo = qMin(qMax(0, tiempoEspera_), 30) * 1000;
        // A local file that does not exist is an error, as for the server's databases.
        const QString archivo = odbc ? d.archivo : d.baseDatos;
        if (archivo.isEmpty() || (archivo != QStringLiteral(":memory:") && !QFile::exists(archivo)))
            fallarApertura(QStringLiteral("No se encuentra el archivo de base de datos '%1'.").arg(archivo),
                           QStringLiteral("3024"), QStringLiteral("3024"));
        if (odbc) {
            // The suite's text comparison comes as the loadable extension next to the program.
            const QString extension = QCoreApplication::applicationDirPath() + QStringLiteral("/bdusuite.so");
            QString valor;
            if (QFile::exists(extension) && ValorODBC(extension, &valor))
                d.baseDatos += QStringLiteral("LoadExt=") + valor + ';';
            d.baseDatos += QStringLiteral("Timeout=%1;").arg(esperaBloqueo);
        } else {
            opciones = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(esperaBloqueo);
        }
    }
    if (odbc && d.plataforma == Plataforma::SqlServer) {
        // FreeTDS takes no query time-out for the whole connection: the driver manager gives each
        // statement the command time-out of the opening.
        d.baseDatos += QStringLiteral("DMStmtAttr=SQL_QUERY_TIMEOUT=%1;").arg(qMax(0, tiempoEspera_));
    }
    if (!OpcionesAdicionales.isEmpty())
        opciones += (opciones.isEmpty() ? QString() : QStringLiteral(";")) + OpcionesAdicionales;
    QSqlDatabase db = QSqlDatabase::addDatabase(d.driver, nombre_);
    db.setDatabaseName(d.baseDatos);
    db.setHostName(d.servidor);
    if (d.puerto > 0) db.setPort(d.puerto);
    db.setUserName(d.usuario);
    db.setPassword(d.clave);
    db.setConnectOptions(opciones);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        QString estado;
        for (const RegistroDiagnostico& r : DiagnosticoConexionODBC(db.driver()))
            if (estado.isEmpty()) estado = r.estado;
        fallarApertura(e.databaseText().trimmed().isEmpty() ? e.text().trimmed() : e.databaseText().trimmed(),
                       e.nativeErrorCode(), estado);
    }
    if (d.driver == QStringLiteral("QSQLITE")) PrepararSQLite(db);
    abierta_ = true;
    nivelTransaccion_ = 0;
    baseDefecto_ = d.plataforma == Plataforma::SqlServer ? ClavesCadenaConexion(ConnectionString)
                                                             .value(QStringLiteral("DATABASE")).trimmed()
                   : odbc ? (esLocal(d.plataforma) ? d.archivo : ClavesCadenaConexion(d.baseDatos).value(QStringLiteral("DATABASE")))
                          : d.baseDatos;
    aplicarTiempoEspera();
}

void Conexion::Close() {
    if (!abierta_)
        throw ErrorEjecucion(CodigoError::ObjetoCerrado,
                             QStringLiteral("No se permite realizar esta operación si el objeto está cerrado."),
                             QStringLiteral("ADODB.Connection"));
    OlvidarLoLeido();
    QSqlDatabase base = db();
    base.close();
    abierta_ = false;
    nivelTransaccion_ = 0;
}

void Conexion::setCommandTimeout(int segundos) {
    tiempoEspera_ = segundos;
    if (abierta_) aplicarTiempoEspera();
}

// The command time-out of the open connection: PostgreSQL's own setting through its Qt driver,
// the query time-out of every statement through ODBC. (A SQLite file waits for its locks at most
// as long, set when opened.)
void Conexion::aplicarTiempoEspera() {
    if (driver_ == QStringLiteral("QPSQL")) {
        QSqlQuery q(db());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SET statement_timeout = %1").arg(qint64(qMax(0, tiempoEspera_)) * 1000));
    } else if (driver_ == QStringLiteral("QODBC")) {
        // A driver that refuses it (FreeTDS) keeps the time-out its opening gave each statement.
        FijarTiempoConsultaODBC(db().driver(), tiempoEspera_);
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
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("USE [%1]").arg(QString(base.trimmed()).replace(']', QStringLiteral("]]")))))
            Fallar(q);
        baseDefecto_ = base.trimmed();
    }
    // The other platforms have one database per connection: the name stays the one opened.
}

// The translation is a function of the statement, the platform and the date columns: a statement
// sent again (the same INSERT of every saved row) is translated once. The memory holds a few
// hundred statements and is emptied when the date columns are read again.
QString Conexion::TextoParaServidor(const QString& sql) const {
    const ColumnasFecha* fechas = ColumnasDeFecha();
    if (fechas != traducidasCon_ || plataforma_ != traducidasPara_ || traducidas_.size() >= 256) {
        traducidas_.clear();
        traducidasCon_ = fechas;
        traducidasPara_ = plataforma_;
    }
    const auto hallada = traducidas_.constFind(sql);
    if (hallada != traducidas_.cend()) return *hallada;
    const QString texto = TraducirSentencia(sql, plataforma_, fechas);
    traducidas_.insert(sql, texto);
    return texto;
}

const ColumnasFecha* Conexion::ColumnasDeFecha() const {
    if (!abierta_ || plataforma_ == Plataforma::SqlServer || plataforma_ == Plataforma::Oracle) return nullptr;
    if (!columnasFecha_) {
        ++lecturasCatalogo_;
        if (auto leidas = LeerColumnasFecha(db(), plataforma_))
            columnasFecha_ = std::make_shared<const ColumnasFecha>(std::move(*leidas));
    }
    return columnasFecha_.get();
}

namespace {

// CREATE, ALTER or DROP first: the statement may change which columns are dates.
bool cambiaEsquema(const QString& sql) {
    const QString inicio = sql.trimmed().left(6).toUpper();
    return inicio.startsWith(QStringLiteral("CREATE")) || inicio.startsWith(QStringLiteral("ALTER")) ||
           inicio.startsWith(QStringLiteral("DROP"));
}

} // namespace

void Conexion::Fallar(const QSqlError& error, const QString&) {
    // Transactions and the opening are calls on the connection: its diagnostics are this error's.
    const bool deConexion = error.type() == QSqlError::TransactionError || error.type() == QSqlError::ConnectionError;
    fallarCon(error, deConexion ? DiagnosticoConexionODBC(db().driver()) : QList<RegistroDiagnostico>());
}

void Conexion::Fallar(const QSqlQuery& consulta, const QString&) {
    fallarCon(consulta.lastError(), DiagnosticoSentenciaODBC(consulta));
}

void Conexion::fallarCon(const QSqlError& error, const QList<RegistroDiagnostico>& diagnostico) {
    Errors.clear();
    const ErrorProveedor e = traducirError(error, causaDe(error, driver_, diagnostico), plataforma_);
    Errors.append(e);
    throw ErrorEjecucion(e.Number, e.Description, e.Source);
}

Recordset Conexion::Execute(const QString& sql, qint32* afectados, int) {
    ExigirAbierta();
    // Each statement starts with an empty provider list: what it holds afterwards is this
    // statement's (a list kept from an earlier failure would make a good write look failed).
    Errors.clear();
    if (AlEjecutar) AlEjecutar(sql);
    // Translated first: the translation may read the catalogue, and a lost link that read meets
    // must still be seen as a lost connection below.
    const QString texto = TextoEscritura(sql);
    exigirEnlace();
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.exec(texto)) Fallar(q, sql);
    TrasEscritura(sql);
    if (cambiaEsquema(sql)) {
        OlvidarLoLeido();
    }
    if (afectados) *afectados = q.isSelect() ? -1 : q.numRowsAffected();
    Recordset rs;
    if (q.isSelect()) rs.Cargar(*this, tablaDeSentencia(sql), q);
    return rs;
}

void Conexion::BeginTrans() {
    ExigirAbierta();
    exigirEnlace();
    QSqlDatabase base = db();
    if (esLocal(plataforma_) && driver_ == QStringLiteral("QSQLITE")) {
        // The write lock is taken at the start, waiting (busy time-out) while another process
        // writes: a transaction that read first could only fail on its first write, without
        // waiting, once another writer had committed meanwhile. (Through ODBC the driver
        // manager owns the transaction: it is begun the ODBC way.)
        QSqlQuery q(base);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) Fallar(q, QStringLiteral("BEGIN IMMEDIATE"));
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
    const QString texto = TextoEscritura(devolver ? sql + QStringLiteral(" RETURNING [ID]") : sql);
    exigirEnlace();
    std::unique_ptr<QSqlQuery> suelta;
    QSqlQuery* preparada = PreparadaPara(texto, suelta);
    if (!preparada) Fallar(*suelta, sql);
    QSqlQuery& q = *preparada;
    if (texto.contains('?'))
        for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
    if (!q.exec()) {
        // a statement that failed is prepared anew the next time
        if (!suelta) {
            suelta = std::move(preparadas_[texto]);
            preparadas_.erase(texto);
        }
        Fallar(*suelta, sql);
    }
    TrasEscritura(sql);
    if (!idInsertado) return q.numRowsAffected();
    if (devolver) return q.next() ? q.value(0) : QVariant();
    if (esLocal(plataforma_) && driver_ == QStringLiteral("QODBC")) {
        // The SQLite ODBC driver has no last inserted ID to give: SQLite itself says it.
        QSqlQuery id(db());
        id.setForwardOnly(true);
        return id.exec(QStringLiteral("SELECT last_insert_rowid()")) && id.next() ? id.value(0) : QVariant();
    }
    return q.lastInsertId();
}

// The native SQLite and PostgreSQL drivers keep a prepared statement for as long as its query
// lives: PostgreSQL's is a named statement of the session (one PREPARE and one DEALLOCATE round
// trip fewer for each write), SQLite's is compiled once. A transaction's rollback leaves it
// prepared on both. Through ODBC every write is prepared anew, as the driver manager expects.
// Returns the query to run, or null with the failed one in suelta.
QSqlQuery* Conexion::PreparadaPara(const QString& texto, std::unique_ptr<QSqlQuery>& suelta) {
    const bool guardar = driver_ == QStringLiteral("QSQLITE") || driver_ == QStringLiteral("QPSQL");
    if (guardar) {
        const auto hallada = preparadas_.find(texto);
        if (hallada != preparadas_.end()) return hallada->second.get();
    }
    auto q = std::make_unique<QSqlQuery>(db());
    // Writes are never scrolled: through ODBC a scrollable query asks for a server cursor that
    // some statements refuse.
    q->setForwardOnly(true);
    if (!q->prepare(texto)) {
        suelta = std::move(q);
        return nullptr;
    }
    if (!guardar) {
        suelta = std::move(q);
        return suelta.get();
    }
    // a few dozen statements at most: the same few writes come back for every save
    if (preparadas_.size() >= 64) preparadas_.clear();
    return preparadas_.emplace(texto, std::move(q)).first->second.get();
}

// What the connection keeps of the database it is on: kept while it stays open on the same
// schema, forgotten when it opens, closes or sends a statement that changes the schema.
void Conexion::OlvidarLoLeido() {
    columnasFecha_.reset();
    traducidas_.clear();
    preparadas_.clear();
    claves_.clear();
}

namespace {

bool esEscritura(const QString& sql) {
    const QString inicio = sql.trimmed().left(7).toUpper();
    return inicio.startsWith(QStringLiteral("INSERT")) || inicio.startsWith(QStringLiteral("UPDATE")) ||
           inicio.startsWith(QStringLiteral("DELETE"));
}

} // namespace

QString Conexion::TextoEscritura(const QString& sql) {
    if (observador_ && esEscritura(sql)) return TextoParaServidor(observador_->AntesDeEscritura(sql));
    return TextoParaServidor(sql);
}

void Conexion::TrasEscritura(const QString& sql) const {
    if (observador_ && esEscritura(sql)) observador_->TrasEscritura(sql);
}

// Asked of the server's catalogue once per table while the connection is open (every update of
// a recordset's row needs it, and on PostgreSQL it is a query of its own); a statement that
// changes the schema empties the memory.
QStringList Conexion::ClavePrimaria(const QString& tabla) const {
    const auto hallada = claves_.constFind(tabla);
    if (hallada != claves_.cend()) return *hallada;
    const QSqlIndex indice =
        db().primaryIndex(plataforma_ == Plataforma::PostgreSQL ? tabla.toLower() : tabla);
    QStringList columnas;
    for (int i = 0; i < indice.count(); ++i) columnas.append(indice.fieldName(i));
    // an empty answer (a table without a key, or a catalogue that could not be read) is asked again
    if (!columnas.isEmpty()) claves_.insert(tabla, columnas);
    return columnas;
}
