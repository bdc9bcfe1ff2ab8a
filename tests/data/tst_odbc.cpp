// The session through QODBC, the driver of the suite's SQL Server: PostgreSQL through its ODBC
// driver on the test cluster and SQLite through its ODBC driver on a file, keeping their dialects.
// Transactions and savepoints, the error list (SQL states and native numbers), forward-only
// statements, time-outs, a connection lost and restored under a live session; and FreeTDS
// against servers that never answer as SQL Server would.
#include "BaseVacia.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "PuntoGuardado.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

QString controlador(const QString& plataforma) {
    return plataforma == "sqlite" ? QStringLiteral("SQLite3") : QStringLiteral("PostgreSQL Unicode");
}

// A session on an empty database of the platform, through the platform's ODBC driver (or its
// native Qt driver when odbc is false).
struct Sesion {
    Sesion(const QString& plataforma, bool odbc = true, const QString& opciones = {}) : base(plataforma) {
        db.gLogErr = dir.filePath("ZKERR.LOG");
        db.gEsAdmin = true;
        db.gProveedor = plataforma == "sqlite" ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
        db.gServidor = base.servidor;
        db.gDBName = base.base;
        db.gUsuario = base.usuario;
        if (odbc) db.gCnn.ControladorODBC = controlador(plataforma);
        db.gCnn.OpcionesAdicionales = opciones;
        db.OpenServerADODB(false, 3, QString(), false, true);
    }
    BaseVacia base;
    QTemporaryDir dir;
    DB_Dll db;
};

// A private cluster of the tests' own, to stop and start under a live session without
// disturbing the other tests.
struct ClusterPropio {
    explicit ClusterPropio(int desplazamiento) {
        dir.setAutoRemove(false);
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther);
        carpeta = dir.path() + "/pg";
        puerto = BaseVacia::PuertoDeClusterPropio(desplazamiento);
        listo = accion("start");
    }
    ~ClusterPropio() {
        accion("stop");
        dir.remove();
    }
    bool accion(const QString& a) {
        return QProcess::execute(QStringLiteral(BDU_FUENTES) + "/scripts/pg-cluster", {a, carpeta, puerto}) == 0;
    }
    QTemporaryDir dir;
    QString carpeta, puerto;
    bool listo = false;
};

// A TCP server on loopback that accepts and then sends nothing, or sends text that is not TDS.
class ServidorMudo {
public:
    explicit ServidorMudo(QByteArray respuesta) : respuesta_(std::move(respuesta)) {
        escucha_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(escucha_, reinterpret_cast<sockaddr*>(&dir), sizeof dir);
        socklen_t largo = sizeof dir;
        ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&dir), &largo);
        puerto_ = ntohs(dir.sin_port);
        ::listen(escucha_, 8);
        hilo_ = std::thread([this] { atender(); });
    }
    ~ServidorMudo() {
        fin_ = true;
        hilo_.join();
        for (int c : clientes_) ::close(c);
        ::close(escucha_);
    }
    int puerto() const { return puerto_; }
    int conexiones() const { return aceptadas_; }

private:
    void atender() {
        // Bounded: the server ends with the test, and never waits more than a tenth of a second.
        while (!fin_) {
            pollfd p{escucha_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            const int c = ::accept(escucha_, nullptr, nullptr);
            if (c < 0) continue;
            ++aceptadas_;
            clientes_.push_back(c);
            if (!respuesta_.isEmpty()) (void)!::write(c, respuesta_.constData(), respuesta_.size());
        }
    }
    QByteArray respuesta_;
    int escucha_ = -1;
    int puerto_ = 0;
    std::vector<int> clientes_;
    std::atomic<bool> fin_{false};
    std::atomic<int> aceptadas_{0};
    std::thread hilo_;
};

// A loopback port where nothing listens: taken from the system and released.
int puertoLibre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&dir), sizeof dir);
    socklen_t largo = sizeof dir;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&dir), &largo);
    ::close(s);
    return ntohs(dir.sin_port);
}

// The error a statement leaves on the session's list.
ErrorProveedor errorDe(DB_Dll& db, const QString& sql) {
    try {
        db.gCnn.Execute(sql);
    } catch (const ErrorEjecucion&) {
        return db.gCnn.Errors.value(0);
    }
    return {};
}

} // namespace

class PruebaODBC : public QObject {
    Q_OBJECT

private slots:
    void sesionPorODBC_data() { plataformas(); }
    void sesionPorODBC();
    void transaccionesYPuntosDeGuardado_data() { plataformas(); }
    void transaccionesYPuntosDeGuardado();
    void listaDeErrores_data();
    void listaDeErrores();
    void variosNumerosNativos_data();
    void variosNumerosNativos();
    void escriturasSoloHaciaAdelante_data() { plataformas(); }
    void escriturasSoloHaciaAdelante();
    void tiempoDeEsperaDeSentencias_data();
    void tiempoDeEsperaDeSentencias();
    void conexionPerdidaYRecuperada_data();
    void conexionPerdidaYRecuperada();
    void freeTDSServidorQueNoResponde_data();
    void freeTDSServidorQueNoResponde();

private:
    static void plataformas() {
        QTest::addColumn<QString>("plataforma");
        for (const QString& p : BaseVacia::Plataformas()) QTest::newRow(qPrintable(p + " odbc")) << p;
    }
};

void PruebaODBC::sesionPorODBC() {
    QFETCH(QString, plataforma);
    DialogosGuionados dialogos;
    Sesion s(plataforma);
    QVERIFY2(s.db.gOpenFlag, qPrintable(dialogos.mensajes.value(0).texto));
    QCOMPARE(s.db.gCnn.driver(), QStringLiteral("QODBC"));
    QCOMPARE(s.db.gCnn.plataforma(), plataforma == "sqlite" ? Plataforma::SQLite : Plataforma::PostgreSQL);
    // The suite's dialect still goes through the platform's translation.
    s.db.EjecutaConsultaRSQL(QStringLiteral("CREATE TABLE MA_PRUEBA (CODIGO varchar(10) PRIMARY KEY, NOMBRE varchar(40))"));
    s.db.EjecutaConsultaRSQL(QStringLiteral("INSERT INTO MA_PRUEBA (CODIGO, NOMBRE) VALUES ('CTA-0001', N'Ñandú')"));
    s.db.EjecutaConsultaRSQL(QStringLiteral("INSERT INTO MA_PRUEBA (CODIGO, NOMBRE) VALUES ('12/05/2020', 'Serie')"));
    QVERIFY2(s.db.gCnn.Errors.isEmpty(), qPrintable(s.db.gCnn.Errors.value(0).Description));
    Recordset rs;
    s.db.AbrirRecordset(QStringLiteral("SELECT TOP 1 * FROM MA_PRUEBA with(nolock) ORDER BY CODIGO"), rs);
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Fields("codigo").toString(), QStringLiteral("12/05/2020"));
    s.db.CierraRecordset(rs);
    QCOMPARE(s.db.DatosTabla("MA_PRUEBA", "CTA-0001", "NOMBRE").toString(), QStringLiteral("Ñandú"));
    QVERIFY(s.db.ExisteEnTabla("MA_PRUEBA", "CTA-0001 "));
    QVERIFY(!s.db.ExisteEnTabla("MA_PRUEBA", "CTA-0002"));
    // Writes of a recordset: an added row and a changed one.
    s.db.AbrirRecordset(QStringLiteral("SELECT * FROM MA_PRUEBA WHERE 1 = 0"), rs, nullptr, Recordset::adOpenKeyset,
                        Recordset::adLockOptimistic);
    rs.AddNew();
    rs.setField("CODIGO", "A-1");
    rs.setField("NOMBRE", "O'Brien");
    rs.Update();
    s.db.CierraRecordset(rs);
    s.db.AbrirRecordset(QStringLiteral("SELECT * FROM MA_PRUEBA WHERE CODIGO = 'A-1'"), rs, nullptr,
                        Recordset::adOpenKeyset, Recordset::adLockOptimistic);
    rs.setField("NOMBRE", "Otro");
    rs.Update();
    s.db.CierraRecordset(rs);
    QCOMPARE(s.db.DatosTabla("MA_PRUEBA", "A-1", "NOMBRE").toString(), QStringLiteral("Otro"));
    QCOMPARE(s.db.BuscaMaximo("MA_PRUEBA", "CODIGO", 7).toString(), QStringLiteral("CTA-0001"));
    QVERIFY(dialogos.mensajes.isEmpty());
}

void PruebaODBC::transaccionesYPuntosDeGuardado() {
    QFETCH(QString, plataforma);
    DialogosGuionados dialogos;
    Sesion s(plataforma);
    QVERIFY(s.db.gOpenFlag);
    Conexion& cn = s.db.gCnn;
    cn.Execute(QStringLiteral("CREATE TABLE MOV (ID int PRIMARY KEY, TEXTO varchar(20))"));
    {
        Transaccion t(cn);
        cn.Execute(QStringLiteral("INSERT INTO MOV VALUES (1, 'deshecho')"));
    }   // no commit: rolled back
    QCOMPARE(cn.Execute(QStringLiteral("SELECT COUNT(*) AS N FROM MOV")).Fields(0).toInt(), 0);
    {
        Transaccion t(cn);
        cn.Execute(QStringLiteral("INSERT INTO MOV VALUES (1, 'uno')"));
        // A failed write undone to its savepoint leaves the transaction usable.
        PuntoGuardado punto(cn, QStringLiteral("antes_de_dos"));
        QVERIFY_THROWS_EXCEPTION(ErrorEjecucion, cn.Execute(QStringLiteral("INSERT INTO MOV VALUES (1, 'repetido')")));
        QCOMPARE(cn.Errors.value(0).Number, CodigoError::ViolacionIntegridad);
        punto.Deshacer();
        cn.Execute(QStringLiteral("INSERT INTO MOV VALUES (2, 'dos')"));
        punto.Liberar();
        t.commit();
    }
    QCOMPARE(cn.Execute(QStringLiteral("SELECT COUNT(*) AS N FROM MOV")).Fields(0).toInt(), 2);
    {
        Transaccion t(cn);
        {
            // A point that ends unreleased goes back to it; the failure's errors stay the list.
            PuntoGuardado punto(cn, QStringLiteral("sin_liberar"));
            cn.Execute(QStringLiteral("INSERT INTO MOV VALUES (3, 'deshecho')"));
            QVERIFY_THROWS_EXCEPTION(ErrorEjecucion, cn.Execute(QStringLiteral("INSERT INTO MOV VALUES (1, 'repetido')")));
        }
        QCOMPARE(cn.Errors.value(0).Number, CodigoError::ViolacionIntegridad);
        cn.Execute(QStringLiteral("INSERT INTO MOV VALUES (4, 'cuatro')"));
        t.commit();
    }
    QCOMPARE(cn.Execute(QStringLiteral("SELECT COUNT(*) AS N FROM MOV WHERE ID IN (3, 4)")).Fields(0).toInt(), 1);
    QCOMPARE(cn.Execute(QStringLiteral("SELECT COUNT(*) AS N FROM MOV")).Fields(0).toInt(), 3);
    QCOMPARE(cn.NivelTransaccion(), 0);
}

void PruebaODBC::listaDeErrores_data() {
    QTest::addColumn<QString>("plataforma");
    QTest::addColumn<bool>("odbc");
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<qint32>("numero");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<qint32>("nativo");
    // The same error list through the native driver and through ODBC.
    for (const QString& p : BaseVacia::Plataformas()) {
        const bool pg = p == "postgres";
        for (const bool odbc : {false, true}) {
            const QString fila = p + (odbc ? " odbc " : " nativo ");
            QTest::newRow(qPrintable(fila + "clave repetida"))
                << p << odbc << "INSERT INTO ERR VALUES ('a')" << CodigoError::ViolacionIntegridad
                << (pg ? "23505" : "23000") << (pg ? 2627 : 19);
            QTest::newRow(qPrintable(fila + "tabla inexistente"))
                << p << odbc << "SELECT * FROM NO_EXISTE" << CodigoError::TablaInexistente << (pg ? "42P01" : "42S02")
                << (pg ? 208 : 1);
            if (pg) {
                QTest::newRow(qPrintable(fila + "truncamiento"))
                    << p << odbc << "INSERT INTO ERR VALUES ('DEMASIADO LARGO')" << qint32(0x80040E57u) << "22001" << 8152;
                QTest::newRow(qPrintable(fila + "sintaxis"))
                    << p << odbc << "SELEC 1" << CodigoError::ErrorEnComando << "42601" << 102;
            }
        }
    }
}

void PruebaODBC::listaDeErrores() {
    QFETCH(QString, plataforma);
    QFETCH(bool, odbc);
    QFETCH(QString, sentencia);
    QFETCH(qint32, numero);
    QFETCH(QString, estado);
    QFETCH(qint32, nativo);
    DialogosGuionados dialogos;
    Sesion s(plataforma, odbc);
    QVERIFY(s.db.gOpenFlag);
    s.db.gCnn.Execute(QStringLiteral("CREATE TABLE ERR (CODIGO varchar(5) PRIMARY KEY)"));
    s.db.gCnn.Execute(QStringLiteral("INSERT INTO ERR VALUES ('a')"));
    const ErrorProveedor e = errorDe(s.db, sentencia);
    QCOMPARE(s.db.gCnn.Errors.size(), 1);
    QCOMPARE(e.Number, numero);
    QCOMPARE(e.SQLState, estado);
    // SQLite's extended code (1555, a repeated primary key) where Qt's driver gives it.
    QCOMPARE(plataforma == "sqlite" ? e.NativeError & 0xff : e.NativeError, nativo);
    QVERIFY(!e.Description.isEmpty());
    // Never taken for a lost connection: the session goes on.
    s.db.gCnn.Execute(QStringLiteral("SELECT 1 AS UNO"));
    QVERIFY(s.db.gCnn.Errors.isEmpty());
}

void PruebaODBC::variosNumerosNativos_data() {
    QTest::addColumn<QString>("nativos");
    QTest::addColumn<int>("nativo");
    QTest::addColumn<qint32>("numero");
    QTest::newRow("truncamiento y fin de sentencia") << "8152;3621" << 8152 << qint32(0x80040E57u);
    QTest::newRow("clave repetida y fin de sentencia") << "2627;3621" << 2627 << CodigoError::ViolacionIntegridad;
    QTest::newRow("sin numero primero") << "0;208" << 208 << CodigoError::TablaInexistente;
    QTest::newRow("uno solo") << "8152" << 8152 << qint32(0x80040E57u);
}

// A driver may give several native numbers in one error (FreeTDS lists each server message):
// the first one tells what happened.
void PruebaODBC::variosNumerosNativos() {
    QFETCH(QString, nativos);
    QFETCH(int, nativo);
    QFETCH(qint32, numero);
    Conexion cn;   // the suite's SQL Server until a connection says otherwise
    QCOMPARE(cn.plataforma(), Plataforma::SqlServer);
    try {
        cn.Fallar(QSqlError(QStringLiteral("QODBC: Unable to execute statement"),
                            QStringLiteral("[FreeTDS][SQL Server]String or binary data would be truncated."),
                            QSqlError::StatementError, nativos));
    } catch (const ErrorEjecucion& e) {
        QCOMPARE(e.Number, numero);
    }
    QCOMPARE(cn.Errors.size(), 1);
    QCOMPARE(cn.Errors.first().NativeError, nativo);
}

// Nothing that writes asks the driver for a scrollable cursor (through FreeTDS such a query
// asks the server for a static cursor, which some statements refuse): the driver manager's
// trace shows every cursor type the session set.
void PruebaODBC::escriturasSoloHaciaAdelante() {
    QFETCH(QString, plataforma);
    DialogosGuionados dialogos;
    QTemporaryDir dir;
    const QString traza = dir.filePath("traza.log");
    Sesion s(plataforma, true, "SQL_ATTR_TRACE=SQL_OPT_TRACE_ON;SQL_ATTR_TRACEFILE=" + traza);
    QVERIFY(s.db.gOpenFlag);
    s.db.EjecutaConsultaRSQL(QStringLiteral("CREATE TABLE ESC (CODIGO varchar(10) PRIMARY KEY, NOMBRE varchar(20))"));
    s.db.EjecutaConsultaRSQL(QStringLiteral("INSERT INTO ESC VALUES ('1', 'uno')"));
    s.db.EjecutaConsultaRSQL(QStringLiteral("UPDATE ESC SET NOMBRE = 'UNO' WHERE CODIGO = '1'"));
    Recordset rs;
    s.db.AbrirRecordset(QStringLiteral("SELECT * FROM ESC WHERE 1 = 0"), rs, nullptr, Recordset::adOpenKeyset,
                        Recordset::adLockOptimistic);
    rs.AddNew();
    rs.setField("CODIGO", "2");
    rs.Update();
    s.db.CierraRecordset(rs);
    s.db.AbrirRecordset(QStringLiteral("SELECT * FROM ESC WHERE CODIGO = '2'"), rs, nullptr, Recordset::adOpenKeyset,
                        Recordset::adLockOptimistic);
    rs.setField("NOMBRE", "dos");
    rs.Update();
    s.db.CierraRecordset(rs);
    s.db.gCnn.setCommandTimeout(360);
    {
        Transaccion t(s.db.gCnn);
        PuntoGuardado punto(s.db.gCnn, QStringLiteral("p1"));
        s.db.gCnn.Execute(QStringLiteral("DELETE FROM ESC WHERE CODIGO = '1'"));
        punto.Liberar();
        t.commit();
    }
    QVERIFY(dialogos.mensajes.isEmpty());
    QCOMPARE(s.db.DatosTabla("ESC", "2", "NOMBRE").toString(), QStringLiteral("dos"));
    s.db.gCnn.Close();
    QFile archivo(traza);
    QVERIFY2(archivo.open(QIODevice::ReadOnly), qPrintable(traza));
    const QStringList lineas = QString::fromUtf8(archivo.readAll()).split('\n');
    int cursores = 0;
    for (int i = 0; i + 1 < lineas.size(); ++i) {
        if (!lineas[i].contains("Attribute = SQL_ATTR_CURSOR_TYPE")) continue;
        ++cursores;
        QVERIFY2(lineas[i + 1].contains("Value = (nil)"), qPrintable(lineas[i + 1]));   // SQL_CURSOR_FORWARD_ONLY
    }
    QVERIFY(cursores >= 8);
}

void PruebaODBC::tiempoDeEsperaDeSentencias_data() {
    QTest::addColumn<bool>("odbc");
    QTest::newRow("postgres nativo") << false;
    QTest::newRow("postgres odbc") << true;
}

// A statement longer than the command time-out is cancelled by the driver and reported; the
// session goes on. (The SQLite ODBC driver has no query time-out: a local file only waits for
// its locks, as long as the command time-out.)
void PruebaODBC::tiempoDeEsperaDeSentencias() {
    if (!BaseVacia::Plataformas().contains("postgres")) QSKIP("sin PostgreSQL");
    QFETCH(bool, odbc);
    DialogosGuionados dialogos;
    Sesion s("postgres", odbc);
    QVERIFY(s.db.gOpenFlag);
    s.db.gCnn.setCommandTimeout(1);
    QElapsedTimer reloj;
    reloj.start();
    const ErrorProveedor e = errorDe(s.db, QStringLiteral("SELECT pg_sleep(4) AS S"));
    QVERIFY2(reloj.elapsed() < 3500, qPrintable(QString::number(reloj.elapsed())));
    QCOMPARE(e.Number, qint32(0x80040E31u));
    QCOMPARE(e.SQLState, QStringLiteral("57014"));
    QVERIFY(s.db.gOpenFlag);
    s.db.gCnn.setCommandTimeout(5);
    s.db.gCnn.Execute(QStringLiteral("SELECT pg_sleep(2) AS S"));
    QVERIFY(s.db.gCnn.Errors.isEmpty());
}

void PruebaODBC::conexionPerdidaYRecuperada_data() { tiempoDeEsperaDeSentencias_data(); }

// The server stops under a live session: the next statement finds the connection lost (SQL state
// class 08, or PostgreSQL's own 57P01 when it closes it), the session asks, reconnects once the
// server is back, and its statements keep the session's command time-out, not the five seconds
// of the reconnection.
void PruebaODBC::conexionPerdidaYRecuperada() {
    if (!BaseVacia::Plataformas().contains("postgres")) QSKIP("sin PostgreSQL");
    QFETCH(bool, odbc);
    ClusterPropio cluster(odbc ? 101 : 100);
    QVERIFY(cluster.listo);
    DialogosGuionados dialogos;
    QTemporaryDir dir;
    DB_Dll db;
    db.gLogErr = dir.filePath("ZKERR.LOG");
    db.gProveedor = "PostgreSQL";
    db.gServidor = "127.0.0.1:" + cluster.puerto;
    db.gDBName = "postgres";
    db.gUsuario = "postgres";
    if (odbc) db.gCnn.ControladorODBC = controlador("postgres");
    db.OpenServerADODB(false, 3, QString(), false, true);
    QVERIFY(db.gOpenFlag);
    db.gCnn.setCommandTimeout(360);   // as start-up leaves it
    bool terminado = false;
    db.TerminarPrograma = [&](int, const QString&) { terminado = true; };

    QVERIFY(cluster.accion("detener"));
    const ErrorProveedor perdida = errorDe(db, QStringLiteral("SELECT 1 AS UNO"));
    QCOMPARE(perdida.Number, CodigoError::E_FAIL);
    QVERIFY2(perdida.SQLState.startsWith("08") || perdida.SQLState == "57P01", qPrintable(perdida.SQLState));

    int preguntas = 0;
    dialogos.alMostrar = [&](const MensajeMostrado& m) {
        if (m.titulo == "AVISO AL OPERADOR") {
            ++preguntas;
            QVERIFY(cluster.accion("arrancar"));
        }
    };
    dialogos.respuestas = QQueue<int>();
    dialogos.respuestas.append(QList<int>{6, 4});   // Yes, reconnect; then Retry the opening
    Recordset rs;
    db.AbrirRecordset(QStringLiteral("SELECT 1 AS UNO"), rs);
    QVERIFY(!terminado);
    QCOMPARE(preguntas, 1);
    QVERIFY(db.gOpenFlag);
    QCOMPARE(rs.Fields("uno").toInt(), 1);
    QCOMPARE(db.gCnn.driver(), QString(odbc ? "QODBC" : "QPSQL"));
    QCOMPARE(db.gCnn.ConnectionTimeout(), 5);
    QCOMPARE(db.gCnn.CommandTimeout(), 360);
    // A statement longer than the reconnection's five seconds completes.
    db.CierraRecordset(rs);
    db.AbrirRecordset(QStringLiteral("SELECT pg_sleep(7) AS S, 2 AS DOS"), rs);
    QCOMPARE(dialogos.mensajes.size(), 2);
    QCOMPARE(rs.State(), 1);
    QCOMPARE(rs.Fields("dos").toInt(), 2);
}

void PruebaODBC::freeTDSServidorQueNoResponde_data() {
    QTest::addColumn<QByteArray>("respuesta");
    QTest::addColumn<bool>("escucha");
    QTest::newRow("nadie escucha") << QByteArray() << false;
    QTest::newRow("acepta y calla") << QByteArray() << true;
    QTest::newRow("acepta y manda basura") << QByteArray("HTTP/1.0 400 Bad Request\r\n\r\n\x01\x02\xff basura")
                                           << true;
}

// FreeTDS against a port where nothing listens, or where something accepts and never speaks TDS:
// the connection error dialog comes within the login time-out, and no text shows the password.
void PruebaODBC::freeTDSServidorQueNoResponde() {
    QFETCH(QByteArray, respuesta);
    QFETCH(bool, escucha);
    std::unique_ptr<ServidorMudo> servidor;
    int puerto = 0;
    if (escucha) {
        servidor = std::make_unique<ServidorMudo>(respuesta);
        puerto = servidor->puerto();
    } else {
        puerto = puertoLibre();
    }
    DialogosGuionados dialogos;
    QTemporaryDir dir;
    DB_Dll db;
    db.gLogErr = dir.filePath("ZKERR.LOG");
    db.gServidor = "127.0.0.1:" + QString::number(puerto);
    db.gDBName = "CONTA";
    db.gUsuario = "sa";
    db.gUserPassWord = "Cl4ve;Secreta";
    db.gCnn.setConnectionTimeout(3);
    dialogos.respuestas.enqueue(7);   // No
    QElapsedTimer reloj;
    reloj.start();
    db.OpenServerADODB(false, 3, QString(), true, true);
    const qint64 ms = reloj.elapsed();
    qInfo("FreeTDS se rindió a los %lld ms (tiempo de conexión 3 s)", ms);
    QVERIFY(!db.gOpenFlag);
    QVERIFY2(ms < 3000 + 2500, qPrintable(QString::number(ms)));
    if (servidor) QVERIFY(servidor->conexiones() >= 1);
    QCOMPARE(dialogos.mensajes.size(), 1);
    const MensajeMostrado m = dialogos.ultimo();
    QCOMPARE(m.titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
    QCOMPARE(m.estilo, 4 | 16);
    QVERIFY2(m.texto.startsWith(" Estado de Sql: 08"), qPrintable(m.texto));
    QVERIFY(m.texto.contains(db.gServidor + "\\DORVIA"));
    QVERIFY(!db.gCnn.Errors.isEmpty());
    for (const MensajeMostrado& mm : dialogos.mensajes) {
        QVERIFY(!mm.texto.contains("Cl4ve"));
        QVERIFY(!mm.titulo.contains("Cl4ve"));
    }
    for (const ErrorProveedor& e : db.gCnn.Errors) QVERIFY(!e.Description.contains("Cl4ve"));
    QFile log(db.gLogErr);
    if (log.open(QIODevice::ReadOnly)) QVERIFY(!log.readAll().contains("Cl4ve"));
}

QTEST_MAIN(PruebaODBC)
#include "tst_odbc.moc"
