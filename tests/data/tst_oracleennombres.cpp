// "Oracle" in a password, a user, a database name or a file path does not make the session an Oracle
// session: the platform alone decides the row limit (TOP, never ROWNUM), the batch splitting,
// ExisteCampoDB and the Oracle translation. On real SQLite and PostgreSQL databases, and on the
// connection strings of every platform.
#include "BaseVacia.h"
#include "CadenaConexion.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

// Reads an environment variable. An unset or empty one gives the default instead.
QString variable(const char* nombre, const char* defecto = "") {
    const QByteArray v = qgetenv(nombre);
    return v.isEmpty() ? QString::fromLatin1(defecto) : QString::fromLocal8Bit(v);
}

// Run in order on each new database. The ta_usuarios row names the session's user "oracle" with
// Administrador 1, which the admin check reads at connection, so gEsAdmin ends true. MA_ORACLE
// holds two rows, so TOP 1 ordered by CODIGO descending picks '1.01.0002'.
const QStringList Preparacion = {
    "CREATE TABLE ta_usuarios (nombre varchar(20) PRIMARY KEY, UNegocio varchar(4), Administrador int)",
    "INSERT INTO ta_usuarios VALUES ('oracle', '0001', 1)",
    "CREATE TABLE MA_ORACLE (CODIGO varchar(20) PRIMARY KEY, NOMBRE varchar(50))",
    "INSERT INTO MA_ORACLE VALUES ('1.01.0001', 'Caja')",
    "INSERT INTO MA_ORACLE VALUES ('1.01.0002', 'Banco')",
};

// A database whose name (PostgreSQL) or folder and file name (SQLite) hold "oracle".
class BaseOracle {
  public:
    // Builds and fills the database before any DB_Dll sees it. The connection name carries a fresh
    // UUID, so two instances never share a QSqlDatabase registry entry. SQLite's file goes in an
    // "oracle" folder inside dir_ and is created by opening it. On PostgreSQL an admin connection
    // to "postgres" creates a database with a random suffix and the "oracle" login role, and it
    // stays registered under admin_ for the destructor.
    explicit BaseOracle(const QString& plataforma) : plataforma_(plataforma) {
        const bool sqlite = plataforma == QStringLiteral("sqlite");
        const QString conexion = QStringLiteral("oracle_") + QUuid::createUuid().toString(QUuid::Id128);
        if (sqlite) {
            QDir(dir_.path()).mkpath(QStringLiteral("oracle"));
            base = dir_.filePath(QStringLiteral("oracle/ORACLE_MIG.db"));
        } else {
            servidor = variable("BDU_PG_HOST", "127.0.0.1") + u':' + variable("BDU_PG_PORT");
            usuario = variable("BDU_PG_USER", "postgres");
            base = QStringLiteral("oracle_mig_") + QUuid::createUuid().toString(QUuid::Id128).left(10);
            admin_ = conexion + QStringLiteral("_admin");
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), admin_);
            admin.setHostName(variable("BDU_PG_HOST", "127.0.0.1"));
            admin.setPort(variable("BDU_PG_PORT").toInt());
            admin.setUserName(usuario);
            admin.setDatabaseName(QStringLiteral("postgres"));
            if (!admin.open()) qFatal("%s", qPrintable(admin.lastError().text()));
            QSqlQuery q(admin);
            // The name is spliced in unquoted. It holds only letters, digits and underscores.
            if (!q.exec(QStringLiteral("CREATE DATABASE ") + base)) qFatal("%s", qPrintable(q.lastError().text()));
            // the session's user "oracle" (the cluster is the tests' own)
            if (!q.exec(QStringLiteral("DO $$ BEGIN CREATE ROLE oracle LOGIN SUPERUSER; EXCEPTION WHEN "
                                       "duplicate_object OR unique_violation THEN NULL; END $$")))
                qFatal("%s", qPrintable(q.lastError().text()));
        }
        {
            // Scoped so the QSqlDatabase handle is gone before removeDatabase, as Qt requires. Any
            // failing preparation statement ends the whole test run through qFatal, with the
            // statement and the driver's text.
            QSqlDatabase db = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
                                                        conexion);
            db.setDatabaseName(base);
            if (!sqlite) {
                db.setHostName(variable("BDU_PG_HOST", "127.0.0.1"));
                db.setPort(variable("BDU_PG_PORT").toInt());
                db.setUserName(usuario);
            }
            if (!db.open()) qFatal("%s", qPrintable(db.lastError().text()));
            for (const QString& s : Preparacion) {
                QSqlQuery q(db);
                if (!q.exec(s)) qFatal("%s: %s", qPrintable(s), qPrintable(q.lastError().text()));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(conexion);
    }
    // SQLite needs no cleanup here: its file goes with dir_. On PostgreSQL the admin connection,
    // still open from construction, drops the database. WITH (FORCE) drops it even while another
    // session is still connected, and the result of the drop is not checked.
    ~BaseOracle() {
        if (admin_.isEmpty()) return;
        {
            QSqlDatabase admin = QSqlDatabase::database(admin_);
            QSqlQuery q(admin);
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + base + QStringLiteral(" WITH (FORCE)"));
            admin.close();
        }
        QSqlDatabase::removeDatabase(admin_);
    }
    // Every value holds "oracle" in some letter case: the user, the password, the database or file
    // name, and the application name in gExtended. So gConnString contains it whatever the
    // platform.
    void Conectar(DB_Dll& db) const {
        db.gProveedor = plataforma_ == QStringLiteral("sqlite") ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
        db.gServidor = servidor;
        db.gDBName = base;
        db.gUsuario = QStringLiteral("oracle");
        db.gUserPassWord = QStringLiteral("MiOracle1");
        db.gExtended = QStringLiteral("Application Name=ORACLE_MIG;");
        // With the admin check: it reads ta_usuarios with a TOP 1 statement, as start-up does.
        db.OpenServerADODB(false, 3, QString(), true, true);
    }

    // servidor stays empty for SQLite. base is the file path on SQLite and the database name on
    // PostgreSQL.
    QString servidor, usuario, base;

  private:
    QString plataforma_;
    QTemporaryDir dir_;
    QString admin_;
};

} // namespace

class TstOracleEnNombres : public QObject {
    Q_OBJECT

  private slots:
    void sesion_data() {
        QTest::addColumn<QString>("plataforma");
        for (const QString& p : BaseVacia::Plataformas())
            QTest::newRow(qPrintable(p)) << p;
    }
    // base is declared before db, so the session is destroyed first and the database is dropped
    // after it.
    void sesion() {
        QFETCH(QString, plataforma);
        DialogosGuionados dialogos;
        QTemporaryDir dir;
        BaseOracle base(plataforma);
        DB_Dll db;
        db.gLogErr = dir.filePath(QStringLiteral("ZKERR.LOG"));
        base.Conectar(db);
        QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
        QVERIFY(db.gOpenFlag);
        QVERIFY(db.gConnString.contains(QStringLiteral("oracle"), Qt::CaseInsensitive));
        QVERIFY(!db.EsOracle());
        QCOMPARE(db.PlataformaActual(), plataforma == QStringLiteral("sqlite") ? Plataforma::SQLite : Plataforma::PostgreSQL);
        QVERIFY(db.gEsAdmin); // the admin check's TOP 1 statement ran

        // Installed after connecting, so only the statements below are recorded, and each is
        // checked for ROWNUM.
        QStringList enviadas;
        db.gCnn.AlEjecutar = [&](const QString& s) { enviadas.append(s); };
        // row limit
        QCOMPARE(db.DatosTabla(QStringLiteral("MA_ORACLE"), QStringLiteral("1.01.0001"), QStringLiteral("NOMBRE")).toString(),
                 QStringLiteral("Caja"));
        QVERIFY(db.ExisteEnTabla(QStringLiteral("MA_ORACLE"), QStringLiteral("1.01.0002")));
        QVERIFY(db.ExisteEnTablaST(QStringLiteral("MA_ORACLE"), QStringLiteral("1.01.0002")));
        Recordset rs;
        db.AbrirRecordset(QStringLiteral("SELECT TOP 1 CODIGO FROM MA_ORACLE ORDER BY CODIGO DESC"), rs);
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Fields(QStringLiteral("CODIGO")).toString(), QStringLiteral("1.01.0002"));
        QCOMPARE(rs.RecordCount(), 1);
        for (const QString& s : enviadas) QVERIFY2(!s.contains(QStringLiteral("ROWNUM")), qPrintable(s));
        QVERIFY(dialogos.mensajes.isEmpty());

        // no batch splitting: the statement goes whole, once, as written
        enviadas.clear();
        // Only the row '1.01.0001' matches, so one row is affected. The hook shows the UPDATE sent
        // once and unchanged.
        qint32 afectadas = 0;
        const QString cambio = QStringLiteral("UPDATE MA_ORACLE SET NOMBRE = 'Caja chica' WHERE CODIGO = '1.01.0001'");
        db.EjecutaConsultaSQL(cambio, &afectadas);
        QCOMPARE(enviadas, QStringList{cambio});
        QCOMPARE(afectadas, 1);

        // the schema helpers ask the database
        QVERIFY(db.ExisteCampoDB(QStringLiteral("MA_ORACLE"), QStringLiteral("NOMBRE")));
        QVERIFY(!db.ExisteCampoDB(QStringLiteral("MA_ORACLE"), QStringLiteral("NO_EXISTE")));
        // Adding OBS and then finding it shows that ExisteCampoDB reads the catalogue here. On
        // Oracle it answers true for anything.
        db.VerCampoDB(QStringLiteral("MA_ORACLE"), QStringLiteral("OBS"), true, QStringLiteral("varchar(50)"), true);
        QVERIFY(db.ExisteCampoDB(QStringLiteral("MA_ORACLE"), QStringLiteral("OBS")));

        // and the Oracle translation leaves every statement alone
        const QString consulta = QStringLiteral("SELECT TOP 5 * FROM MA_ORACLE WHERE LEN(NOMBRE) > 0 AND F = '31/12/2004'");
        // The query holds TOP, LEN and a day-month-year date literal, each something the Oracle
        // translation could rewrite. Off Oracle it must come back identical.
        QCOMPARE(db.ORACLE_Dicc(consulta), consulta);
        QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
    }

    // Every platform's connection string, built from values that hold "oracle": only the
    // Oracle provider makes an Oracle session.
    void cadenas_data() {
        QTest::addColumn<QString>("proveedor");
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<int>("plataforma");
        // The server names hold "oracle" as well. Only the last row's provider is Oracle's.
        QTest::newRow("sql server") << "SQLOLEDB" << "SRVORACLE01" << int(Plataforma::SqlServer);
        QTest::newRow("postgresql") << "PostgreSQL" << "oracle.local:5432" << int(Plataforma::PostgreSQL);
        QTest::newRow("sqlite") << "SQLite" << "" << int(Plataforma::SQLite);
        QTest::newRow("oracle") << "OraOLEDB.Oracle.1" << "SRV#" << int(Plataforma::Oracle);
    }
    void cadenas() {
        QFETCH(QString, proveedor);
        QFETCH(QString, servidor);
        QFETCH(int, plataforma);
        DB_Dll db;
        db.gProveedor = proveedor;
        db.gServidor = servidor;
        // SQLite takes the database as a file path, here inside an oracle folder.
        db.gDBName = plataforma == int(Plataforma::SQLite) ? QStringLiteral("/datos/oracle/ORACLE_MIG.db")
                                                           : QStringLiteral("ORACLE_MIG");
        db.gUsuario = QStringLiteral("oracle");
        db.gUserPassWord = QStringLiteral("MiOracle1");
        // Builds gConnString from the fields above without connecting. The platform DB_Dll reports
        // and the one MapearCadenaConexion reads back from the string must both match the row.
        db.ConstruirCadenaConexion();
        QCOMPARE(int(db.PlataformaActual()), plataforma);
        QCOMPARE(int(MapearCadenaConexion(db.gConnString).plataforma), plataforma);
        QCOMPARE(db.EsOracle(), plataforma == int(Plataforma::Oracle));
        const QString consulta = QStringLiteral("SELECT TOP 1 * FROM T WHERE A = 1 ORDER BY A");
        // The translation brings in ROWNUM only for Oracle. Every other platform gets the query
        // back unchanged.
        if (plataforma == int(Plataforma::Oracle))
            QVERIFY(db.ORACLE_Dicc(consulta).contains(QStringLiteral("ROWNUM")));
        else
            QCOMPARE(db.ORACLE_Dicc(consulta), consulta);
    }

    // The suite's connection strings given whole: the provider decides.
    void cadenasDadas_data() {
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<int>("plataforma");
        // Each string puts "oracle" in a different place: the password, the database name, a
        // SQLite file path, or an Access path in other letter case. Only the last two name an
        // Oracle provider.
        QTest::newRow("clave") << "Provider=SQLOLEDB;Server=SRV01;Database=CONTA;UId=sa;Pwd=MiOracle1;"
                               << int(Plataforma::SqlServer);
        QTest::newRow("base") << "Provider=SQLOLEDB;Server=SRV01;Database=ORACLE_MIG;UId=sa;Pwd=x;"
                              << int(Plataforma::SqlServer);
        QTest::newRow("archivo") << "PROVIDER=SQLite;Data Source =/home/ana/oracle/contable.db;"
                                 << int(Plataforma::SQLite);
        QTest::newRow("access") << "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =C:\\Oracle\\conta.mdb;"
                                << int(Plataforma::Access);
        QTest::newRow("oraoledb") << "Provider=OraOLEDB.Oracle.1;Data Source=CONTA;User Id=a;Password=b;"
                                  << int(Plataforma::Oracle);
        QTest::newRow("msdaora") << "Provider=MSDAORA.1;Data Source=CONTA;User Id=a;Password=b;"
                                 << int(Plataforma::Oracle);
    }
    void cadenasDadas() {
        QFETCH(QString, cadena);
        QFETCH(int, plataforma);
        // The string is checked both by parsing it directly and through a DB_Dll that gets it
        // whole, with no ConstruirCadenaConexion call.
        QCOMPARE(int(MapearCadenaConexion(cadena).plataforma), plataforma);
        DB_Dll db;
        db.gConnString = cadena;
        QCOMPARE(int(db.PlataformaActual()), plataforma);
        QCOMPARE(db.EsOracle(), plataforma == int(Plataforma::Oracle));
        // Oracle's schema is not inspected (every column is taken as present)
        if (db.EsOracle()) QVERIFY(db.ExisteCampoDB(QStringLiteral("T"), QStringLiteral("C")));
    }
};

QTEST_MAIN(TstOracleEnNombres)
#include "tst_oracleennombres.moc"
