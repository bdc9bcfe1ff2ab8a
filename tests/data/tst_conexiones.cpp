// The database session's connections: connection strings of every platform, the mapping to the
// Qt drivers, opening with the admin check, the connection error dialog and its retry, and a
// connection lost under a live session.
#include "BaseVacia.h"
#include "CadenaConexion.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class PruebaConexiones : public QObject {
    Q_OBJECT

private slots:
    void cadenas_data();
    void cadenas();
    void mapeoDrivers_data();
    void mapeoDrivers();
    void claveConPuntoYComaNoAgregaClaves();
    void extendidoLlegaALaCadenaODBC_data();
    void extendidoLlegaALaCadenaODBC();
    void abreYValidaAdministrador_data();
    void abreYValidaAdministrador();
    void errorDeConexionNoYSi_data();
    void errorDeConexionNoYSi();
    void laClaveNuncaSeMuestra();
    void ventanaDeConexionElegirPlataforma();
    void conexionPerdidaSeRecupera();
};

void PruebaConexiones::cadenas_data() {
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("extendido");
    QTest::addColumn<QString>("esperada");
    // The SQL Server string keeps the space in "Database =", and extendido text is appended after
    // Pwd.
    QTest::newRow("sql server") << "SRV01" << "" << "PROVIDER=SQLOLEDB;Server=SRV01;Database =CONTA;UId=sa;Pwd=pw;";
    QTest::newRow("sql server extendido")
        << "SRV01" << "Packet Size=4096;" << "PROVIDER=SQLOLEDB;Server=SRV01;Database =CONTA;UId=sa;Pwd=pw;Packet Size=4096;";
    // A '#' anywhere in the server name selects Oracle. The server name is then dropped, the
    // database goes in Data Source, and extendido, here X=1;, is not appended.
    QTest::newRow("oracle al final") << "SRV01#" << "X=1;" << "Provider=OraOLEDB.Oracle.1;Data Source=CONTA;User Id=sa;Password=pw;";
    QTest::newRow("oracle en medio") << "SRV#01" << "" << "Provider=OraOLEDB.Oracle.1;Data Source=CONTA;User Id=sa;Password=pw;";
}

void PruebaConexiones::cadenas() {
    QFETCH(QString, servidor);
    QFETCH(QString, extendido);
    QFETCH(QString, esperada);
    DB_Dll db;
    db.gServidor = servidor;
    db.gDBName = "CONTA";
    db.gUsuario = "sa";
    db.gUserPassWord = "pw";
    db.gExtended = extendido;
    db.ConstruirCadenaConexion();
    QCOMPARE(db.gConnString, esperada);
}

void PruebaConexiones::mapeoDrivers_data() {
    QTest::addColumn<QString>("cadena");
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<int>("puerto");
    // For QODBC the base column carries the whole FreeTDS connection string: the port moves into
    // PORT=1450, while servidor keeps host:port and puerto stays -1.
    QTest::newRow("sql server") << "PROVIDER=SQLOLEDB;Server=SRV01:1450;Database =CONTA;UId=sa;Pwd=pw;" << "QODBC"
                                << "DRIVER={FreeTDS};SERVER=SRV01;PORT=1450;DATABASE=CONTA;UID=sa;PWD=pw;TDS_Version=7.4;"
                                   "ClientCharset=UTF-8;APP=bienesdeuso;"
                                << "SRV01:1450" << -1;
    // A server given as host\instance is passed as it is, with no PORT key.
    QTest::newRow("instancia") << "PROVIDER=SQLOLEDB;Server=SRV01\\DORVIA;Database =CONTA;UId=sa;Pwd=pw;" << "QODBC"
                               << "DRIVER={FreeTDS};SERVER=SRV01\\DORVIA;DATABASE=CONTA;UID=sa;PWD=pw;"
                                  "TDS_Version=7.4;ClientCharset=UTF-8;APP=bienesdeuso;"
                               << "SRV01\\DORVIA" << -1;
    QTest::newRow("oracle") << "Provider=OraOLEDB.Oracle.1;Data Source=CONTA;User Id=sa;Password=pw;" << "QOCI" << "CONTA"
                            << "" << -1;
    QTest::newRow("postgresql") << "PROVIDER=PostgreSQL;Server=127.0.0.1:5433;Database =conta;UId=ana;Pwd=x;" << "QPSQL"
                                << "conta" << "127.0.0.1" << 5433;
    QTest::newRow("sqlite") << "PROVIDER=SQLite;Data Source =/tmp/c.db;" << "QSQLITE" << "/tmp/c.db" << "" << -1;
    // The Jet provider is mapped to the same SQLite driver, with Data Source as the file path.
    QTest::newRow("access") << "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =/tmp/a.db;User Id=;Password=;" << "QSQLITE"
                            << "/tmp/a.db" << "" << -1;
}

void PruebaConexiones::mapeoDrivers() {
    QFETCH(QString, cadena);
    QFETCH(QString, driver);
    QFETCH(QString, base);
    QFETCH(QString, servidor);
    QFETCH(int, puerto);
    // MapearCadenaConexion returns a DestinoConexion; an empty error means every row maps without
    // complaint.
    const DestinoConexion d = MapearCadenaConexion(cadena);
    QCOMPARE(d.driver, driver);
    QCOMPARE(d.baseDatos, base);
    QCOMPARE(d.servidor, servidor);
    QCOMPARE(d.puerto, puerto);
    QVERIFY(d.error.isEmpty());
}

void PruebaConexiones::claveConPuntoYComaNoAgregaClaves() {
    DB_Dll db;
    db.gServidor = "SRV01";
    db.gDBName = "CONTA";
    db.gUsuario = "sa";
    db.gUserPassWord = "a;DATABASE=master";
    db.ConstruirCadenaConexion();
    // ConstruirCadenaConexion also fills gCnn.Destino with the mapped destination.
    QVERIFY(db.gCnn.Destino);
    const QString odbc = db.gCnn.Destino->baseDatos;
    // The password is braced, so its semicolon and DATABASE= text stay inside the PWD value.
    QVERIFY2(odbc.contains("PWD={a;DATABASE=master};"), qPrintable(odbc));
    QCOMPARE(odbc.count("DATABASE="), 2);   // the real key and the braced text inside the password
    // The real DATABASE key comes before PWD.
    QVERIFY(odbc.indexOf("DATABASE=CONTA;") < odbc.indexOf("PWD="));
    // A value FreeTDS cannot carry is refused, not passed on.
    db.gUserPassWord = "x};UID=otro";
    db.ConstruirCadenaConexion();
    // The refusal is recorded in Destino.error rather than reaching a driver.
    QVERIFY(!db.gCnn.Destino->error.isEmpty());
    DialogosGuionados dialogos;
    // 7 answers No to the connection error question, so OpenServerADODB gives up after one failed
    // attempt and leaves gOpenFlag down.
    dialogos.respuestas.enqueue(7);
    db.OpenServerADODB(false, 3, QString(), false, true);
    QVERIFY(!db.gOpenFlag);
}

void PruebaConexiones::extendidoLlegaALaCadenaODBC_data() {
    QTest::addColumn<QString>("extendido");
    QTest::addColumn<QString>("odbc");
    const QString cabeza = "DRIVER={FreeTDS};SERVER=SRV01\\DORVIA;DATABASE=CONTA;UID=sa;PWD=pw;";
    // Suite key names are rewritten to FreeTDS names (Packet Size to PacketSize, Workstation ID to
    // WSID). Extra keys come first, then the defaults TDS_Version, ClientCharset and APP.
    QTest::newRow("nombres de la suite")
        << "Packet Size=4096;Workstation ID=CAJA1;"
        << cabeza + "PacketSize=4096;WSID=CAJA1;TDS_Version=7.4;ClientCharset=UTF-8;APP=bienesdeuso;";
    // A TDS_Version or Application Name given in extendido replaces the default, and the default
    // APP=bienesdeuso is then left out.
    QTest::newRow("version y aplicacion propias")
        << "TDS_Version=7.2;Application Name=Contable;"
        << cabeza + "TDS_Version=7.2;APP=Contable;ClientCharset=UTF-8;";
    // The extra text never changes where the session connects, who logs in, or the character set.
    QTest::newRow("sin servidor ni usuario ajenos")
        << "Server=otro;UID=otro;Pwd=x;Database=master;ClientCharset=ISO-8859-1;Encryption=require;"
        << cabeza + "Encryption=require;TDS_Version=7.4;ClientCharset=UTF-8;APP=bienesdeuso;";
    // A braced value keeps its semicolon and is copied whole.
    QTest::newRow("valor con punto y coma") << "APP={a;b};"
                                            << cabeza + "APP={a;b};TDS_Version=7.4;ClientCharset=UTF-8;";
}

void PruebaConexiones::extendidoLlegaALaCadenaODBC() {
    QFETCH(QString, extendido);
    QFETCH(QString, odbc);
    DB_Dll db;
    db.gServidor = "SRV01\\DORVIA";
    db.gDBName = "CONTA";
    db.gUsuario = "sa";
    db.gUserPassWord = "pw";
    db.gExtended = extendido;
    db.ConstruirCadenaConexion();
    // gConnString keeps the extendido text verbatim after the password; only the ODBC string is
    // rewritten.
    QVERIFY(db.gConnString.endsWith(";Pwd=pw;" + extendido));
    QCOMPARE(db.gCnn.Destino->baseDatos, odbc);
    // The same text given whole, as the suite's own connection string, maps alike.
    QCOMPARE(MapearCadenaConexion(db.gConnString).baseDatos, odbc);
}

void PruebaConexiones::abreYValidaAdministrador_data() {
    QTest::addColumn<QString>("plataforma");
    // One row per engine that BaseVacia reports as available.
    for (const QString& p : BaseVacia::Plataformas()) QTest::newRow(qPrintable(p)) << p;
}

void PruebaConexiones::abreYValidaAdministrador() {
    QFETCH(QString, plataforma);
    DialogosGuionados dialogos;
    BaseVacia base(plataforma);
    DB_Dll db;
    // Without TA_USUARIOS the flag keeps its value.
    db.gEsAdmin = false;
    base.Conectar(db, true);
    // On failure the first scripted dialog's text is printed as the reason.
    QVERIFY2(db.gOpenFlag, qPrintable(dialogos.mensajes.value(0).texto));
    QVERIFY(!db.gEsAdmin);
    // Opening succeeded without any dialog.
    QVERIFY(dialogos.mensajes.isEmpty());

    // The login is the user looked up (SQLite has no logins: any name goes).
    const QString usuario = base.usuario.isEmpty() ? QStringLiteral("ana") : base.usuario;
    QVERIFY(base.Ejecutar({"CREATE TABLE TA_USUARIOS (NOMBRE varchar(20), ADMINISTRADOR int, UNEGOCIO varchar(4))",
                           "INSERT INTO TA_USUARIOS VALUES ('" + usuario + "', 1, '0001')"}));
    // Opening again while open closes and reopens without a message.
    db.gUsuario = usuario;
    // The fourth argument is ValidaAdmin and the fifth MuestraError. With both true, gEsAdmin is
    // read from ADMINISTRADOR of the user's row in TA_USUARIOS, here 1.
    db.OpenServerADODB(false, 3, QString(), true, true);
    QVERIFY(db.gOpenFlag);
    QVERIFY(db.gEsAdmin);
    QVERIFY(base.Ejecutar({"UPDATE TA_USUARIOS SET ADMINISTRADOR = 0"}));
    db.OpenServerADODB(false, 3, QString(), true, true);
    // Reopening reads the table again, so the change to 0 takes effect.
    QVERIFY(!db.gEsAdmin);
    // MuestraError False: an administrator without reading the table.
    db.OpenServerADODB(false, 3, QString(), true, false);
    QVERIFY(db.gEsAdmin);
    // ValidaAdmin False: always an administrator.
    db.gEsAdmin = false;
    db.OpenServerADODB(false, 3, QString(), false, true);
    QVERIFY(db.gEsAdmin);
    QVERIFY(dialogos.mensajes.isEmpty());
}

// Uses the same rows, one per available engine.
void PruebaConexiones::errorDeConexionNoYSi_data() { abreYValidaAdministrador_data(); }

void PruebaConexiones::errorDeConexionNoYSi() {
    QFETCH(QString, plataforma);
    DialogosGuionados dialogos;
    BaseVacia base(plataforma);
    DB_Dll db;
    // Preset true to show that a failed opening leaves the flag untouched.
    db.gEsAdmin = true;
    const QString buena = base.base;
    // A database name that cannot be found on either engine.
    base.base = plataforma == "sqlite" ? buena + "-no-existe" : QStringLiteral("no_existe_esta_base");
    dialogos.respuestas.enqueue(7);   // No
    base.Conectar(db, true);
    QVERIFY(!db.gOpenFlag);
    QVERIFY(db.gEsAdmin);
    // Exactly one dialog, because the No answer stops any retry.
    QCOMPARE(dialogos.mensajes.size(), 1);
    const MensajeMostrado m = dialogos.ultimo();
    QCOMPARE(m.titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
    QCOMPARE(m.estilo, 4 | 16);
    QVERIFY2(m.texto.startsWith(" Estado de Sql: "), qPrintable(m.texto));
    QVERIFY(m.texto.contains("\rNumero de Error: -2147467259\rDescripcion: "));
    QVERIFY(m.texto.contains("\rCodigo Nativo: "));
    QVERIFY(m.texto.contains("\r\r\nNombre de Proceso: "));
    // The advice speaks of the platform in use: no SQL Server instance nor login here.
    const QString consejo =
        plataforma == "sqlite"
            ? "2. Verifique la ruta del archivo de la base de datos SQLite: " + base.base +
                  "\r\n3. Verifique que el archivo exista y que pueda leerlo y escribirlo"
            : "2. Verifique el nombre del servidor y el puerto de PostgreSQL, por ejemplo : " +
                  base.servidor.section(':', 0, 0) + ":5432\r\n3. Verifique si el rol " + base.usuario +
                  " existe en PostgreSQL y puede conectarse a la base de datos " + base.base;
    QVERIFY2(m.texto.contains("\r\n\r\n1. Verifique el Usuario, contraseña y base de datos\r\n" + consejo +
                              "\r\n\r\n\r\n - Desea Intentarlo Nuevamente??? "),
             qPrintable(m.texto));
    // DORVIA belongs to the SQL Server advice, so it must not appear for these engines.
    QVERIFY(!m.texto.contains("DORVIA"));
    QVERIFY(m.texto.endsWith(" - Desea Intentarlo Nuevamente??? "));

    // Yes: the connection window comes filled with the current values; correcting connects.
    dialogos.respuestas.enqueue(6);
    int pedidos = 0;
    // On its first call the callback checks that the window comes prefilled with the current base,
    // server and user. Any mismatch returns false, which cancels, so the assertions below would
    // fail. It then restores the real base and sets the platform number the test uses for each
    // engine. Any later call cancels, so pedidos equal to 1 proves one correction was enough.
    db.PedirParametrosConexion = [&](ParametrosConexion& p) {
        ++pedidos;
        if (pedidos == 1) {
            if (p.base != base.base || p.servidor != base.servidor || p.usuario != base.usuario) return false;
            p.base = buena;
            p.plataforma = plataforma == "sqlite" ? 3 : 2;
            return true;
        }
        return false;
    };
    base.Conectar(db, true);
    QCOMPARE(pedidos, 1);
    QVERIFY(db.gOpenFlag);
    QCOMPARE(db.gDBName, buena);
    // The errors of the failed attempt are gone once the retry connects.
    QVERIFY(db.gCnn.Errors.isEmpty());
}

void PruebaConexiones::laClaveNuncaSeMuestra() {
    if (!BaseVacia::Plataformas().contains("postgres")) QSKIP("sin PostgreSQL");
    DialogosGuionados dialogos;
    DB_Dll db;
    QTemporaryDir dir;
    // The error log is sent to a temporary folder so its contents can be checked afterwards.
    db.gLogErr = dir.filePath("ZKERR.LOG");
    db.gProveedor = "PostgreSQL";
    db.gServidor = "127.0.0.1:" + qEnvironmentVariable("BDU_PG_PORT");
    db.gDBName = "no_existe";
    db.gUsuario = "nadie_x";
    // The password includes a semicolon and a quote, which are characters a connection string
    // could split or quote around.
    db.gUserPassWord = "Cl4ve;Secreta'";
    dialogos.respuestas.enqueue(7);
    db.OpenServerADODB(false, 3, QString(), true, true);
    QVERIFY(!db.gOpenFlag);
    QCOMPARE(dialogos.mensajes.size(), 1);
    for (const MensajeMostrado& m : dialogos.mensajes) {
        QVERIFY(!m.texto.contains("Cl4ve"));
        QVERIFY(!m.titulo.contains("Cl4ve"));
    }
    QFile log(db.gLogErr);
    // The log may not have been written; it is only checked when it exists.
    if (log.open(QIODevice::ReadOnly)) QVERIFY(!log.readAll().contains("Cl4ve"));
}

void PruebaConexiones::ventanaDeConexionElegirPlataforma() {
    DialogosGuionados dialogos;
    DB_Dll db;
    db.gServidor = "SRV";
    db.PedirParametrosConexion = [](ParametrosConexion& p) {
        p.plataforma = 1;
        return true;
    };
    // The connection fails (no Oracle driver here) and is not retried: only the strings matter.
    dialogos.respuestas.enqueue(7);
    // A first argument of true asks for the connection window. Choosing platform 1 makes the
    // session append '#' to the server and pick the Oracle provider, as in cadenas.
    db.OpenServerADODB(true, 3, QString(), false, true);
    QCOMPARE(db.gServidor, QStringLiteral("SRV#"));
    QCOMPARE(db.gProveedor, QStringLiteral("OraOLEDB.Oracle.1"));
    QVERIFY(db.gConnString.startsWith("Provider=OraOLEDB.Oracle.1;Data Source="));
    dialogos.respuestas.enqueue(7);
    db.OpenServerADODB(true, 3, QString(), false, true);
    // A second pass keeps a single '#', with no second one appended.
    QCOMPARE(db.gServidor, QStringLiteral("SRV#"));
    // A cancelled window leaves the flag down.
    db.PedirParametrosConexion = [](ParametrosConexion&) { return false; };
    db.OpenServerADODB(true, 3, QString(), false, true);
    // The cancelled window leaves gOpenFlag down.
    QVERIFY(!db.gOpenFlag);
}

// A private cluster: stopping and starting it must not disturb the other tests.
void PruebaConexiones::conexionPerdidaSeRecupera() {
    if (!BaseVacia::Plataformas().contains("postgres")) QSKIP("sin PostgreSQL");
    QTemporaryDir dir;
    // Auto-removal is off so the folder stays until after the cluster is stopped; it is removed by
    // hand at the end.
    dir.setAutoRemove(false);
    // The owner gets full access and others may read and enter, so a process running as another
    // user can reach the cluster folder.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QString carpeta = dir.path() + "/pg";
    // The run through ODBC goes on at the same time: its cluster takes another port.
    const int desplazamiento = BaseVacia::ControladorODBC("postgres").isEmpty() ? 7 : 17;
    const QString puerto = BaseVacia::PuertoDeClusterPropio(desplazamiento);
    const QString guion = QStringLiteral(BDU_FUENTES) + "/scripts/pg-cluster";
    // Runs the cluster script with an action, the folder and the port, and reports success only
    // when the script exits with 0.
    auto cluster = [&](const QString& accion) {
        return QProcess::execute(guion, {accion, carpeta, puerto}) == 0;
    };
    QVERIFY(cluster("start"));
    DialogosGuionados dialogos;
    {
        DB_Dll db;
        db.gLogErr = dir.filePath("ZKERR.LOG");
        db.gProveedor = "PostgreSQL";
        db.gServidor = "127.0.0.1:" + puerto;
        db.gDBName = "postgres";
        db.gUsuario = "postgres";
        db.OpenServerADODB(false, 3, QString(), false, true);
        QVERIFY(db.gOpenFlag);
        bool terminado = false;
        // Replacing TerminarPrograma records the program's end in a flag instead of ending the
        // test process.
        db.TerminarPrograma = [&](int, const QString&) { terminado = true; };
        QVERIFY(cluster("detener"));
        // The lost-connection question comes while the server is down; the test starts it
        // again before answering Yes. Then the error that stopped the opening is shown, and
        // Retry opens the recordset on the restored connection.
        int preguntas = 0;
        dialogos.alMostrar = [&](const MensajeMostrado& m) {
            if (m.titulo == "AVISO AL OPERADOR") {
                ++preguntas;
                QVERIFY(cluster("arrancar"));
            }
        };
        // Answers are taken in order: 6 is Yes to the lost-connection question, then 4 is Retry
        // for the error that followed.
        dialogos.respuestas = QQueue<int>(); dialogos.respuestas.append(QList<int>{6, 4});
        Recordset rs;
        db.AbrirRecordset(QStringLiteral("SELECT 1 AS UNO"), rs);
        QVERIFY(!terminado);
        QCOMPARE(preguntas, 1);
        // Only two dialogs appear: the question and the error.
        QCOMPARE(dialogos.mensajes.size(), 2);
        const MensajeMostrado aviso = dialogos.mensajes[0];
        QCOMPARE(aviso.estilo, 4 | 16);
        QCOMPARE(aviso.texto, QStringLiteral("\r\n\r\n\r\nSe perdio la conexion con la base de datos postgres\r\n Servidor ") +
                                  db.gServidor + "\r\n\r\nElija SI para reintentar conectarse\r\nElija NO para cerrar la "
                                                 "aplicacion\r\n\r\n\r\n");
        QVERIFY(dialogos.mensajes[1].titulo.endsWith(" - AbrirRecordset Aviso al operador!!! - 5 "));
        QVERIFY(dialogos.mensajes[1].texto.startsWith("Ha ocurrido el Siguiente Error (-2147467259) "));
        QVERIFY(db.gOpenFlag);
        QCOMPARE(rs.State(), 1);
        // The retried query ran on the restored connection and returned UNO as 1.
        QCOMPARE(rs.Fields("uno").toInt(), 1);
        // Five seconds to reconnect; statements keep their own time-out.
        QCOMPARE(db.gCnn.ConnectionTimeout(), 5);
        QCOMPARE(db.gCnn.CommandTimeout(), 360);

        // Server gone for good and the user answers No: the program ends.
        QVERIFY(cluster("detener"));
        dialogos.alMostrar = nullptr;
        dialogos.respuestas = QQueue<int>(); dialogos.respuestas.append(QList<int>{7});
        Recordset otro;
        db.AbrirRecordset(QStringLiteral("SELECT 1 AS UNO"), otro);
        // Answering No to the lost-connection question calls TerminarPrograma, and the recordset
        // stays unopened.
        QVERIFY(terminado);
        QCOMPARE(otro.State(), 0);
    }
    // Runs after the block has destroyed the session; the script's result is not checked.
    cluster("stop");
    dir.remove();
}

QTEST_MAIN(PruebaConexiones)
#include "tst_conexiones.moc"
