// Start-up on real databases: the command line (one argument or several) becomes an open
// session with its time-out, the lookup settings, the user's settings and one access row; no
// parameters open the embedded demo database; a failed connection ends the program; an open
// connection skips the command line; FlatToolbars comes from "HT520p.INI".
#include "BaseDePrueba.h"
#include "BaseSuite.h"
#include "CNStuffContable.h"
#include "ConsultaGlobal.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "LibAplicacion.h"
#include "LibFunciones.h"
#include "LibIni.h"
#include "LibSistema.h"
#include "LineaComando.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace CNStuffContable;

namespace {

// Clears the start-up globals that the tests check, so each run starts from empty strings and
// false flags. It is called from init() and again before each pass of the embedded-database test,
// because both passes share these process-wide values.
void valoresIniciales() {
    CarpetaAplicacion.clear();
    UsuarioLogeado.clear();
    PeriodoActual.clear();
    UNegocioUsuario.clear();
    ParametroAdicional.clear();
    MenuOrigen.clear();
    Caja.clear();
    FlatToolbars = EscribeSoloMayusculas = Confidencialidad = BloqueoActivo = false;
    IdAcceso = QVariant();
    // Proceso() is assigned a default-constructed ConsultaGlobal, so gConnString and the
    // query-mask settings are empty again before start-up fills them.
    ConsultaGlobal::Proceso() = ConsultaGlobal();
}

// inicio and conexionAbiertaNoLeeLaLinea use this to count the access rows start-up adds, and
// inicio also compares the first row's ID, task and user with what start-up reports.
const char* kFilas = "SELECT ID, Tarea, NombreUsuario FROM Control_Acceso ORDER BY ID";

// The command line that names the test database, split into arguments as a shell would.
QStringList argumentosPara(const BaseDePrueba& base, const QString& usuario) {
    // For SQLite the "sqlite:" prefix has no host, so only @DbName locates the file. For
    // PostgreSQL, host and port follow "pg:": host db01 with port 5432 gives
    // "@Server=pg:db01:5432;". Each key is its own argument and the password is always empty.
    if (base.motor() == BaseDePrueba::Motor::SQLite)
        return {QStringLiteral("@Server=sqlite:;"), QStringLiteral("@DbName=") + base.NombreBase() + u';',
                QStringLiteral("@Usuario=") + usuario + u';', QStringLiteral("@Password=;")};
    return {QStringLiteral("@Server=pg:") + base.Servidor() + u':' + QString::number(base.Puerto()) + u';',
            QStringLiteral("@DbName=") + base.NombreBase() + u';', QStringLiteral("@Usuario=") + usuario + u';',
            QStringLiteral("@Password=;")};
}

} // namespace

class PruebaInicio : public QObject {
    Q_OBJECT
private slots:
    // init runs before every test function and before every data row, so no row sees globals left
    // by another.
    void init() { valoresIniciales(); }
    void inicio_data();
    void inicio();
    void sinConexionTermina();
    void conexionAbiertaNoLeeLaLinea();
    void sinParametrosAbreLaBaseIncorporada();
    void flatToolbars_data();
    void flatToolbars();
};

void PruebaInicio::inicio_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    QTest::addColumn<bool>("variosArgumentos");
    // Two rows for each engine BaseDePrueba reports as available, so on a machine with only SQLite
    // there are only the two SQLite rows.
    for (auto m : BaseDePrueba::Disponibles()) {
        QTest::newRow(QByteArray(BaseDePrueba::NombreMotor(m)) + " un argumento") << m << false;
        QTest::newRow(QByteArray(BaseDePrueba::NombreMotor(m)) + " varios argumentos") << m << true;
    }
}

void PruebaInicio::inicio() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(bool, variosArgumentos);
    BaseDePrueba base(motor);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    // SQLite takes any user: the demo's OPERADOR. PostgreSQL's is the login: it gets a row too.
    const bool sqlite = motor == BaseDePrueba::Motor::SQLite;
    const QString usuario = sqlite ? QStringLiteral("OPERADOR") : base.Usuario();
    if (!sqlite) {
        // The PostgreSQL login must exist in TA_USUARIOS with the business unit "   2" (leading
        // blanks included) and the task BU01. The later check of UNegocioUsuario against "   2"
        // relies on this row.
        QVERIFY(base.Ejecutar("INSERT INTO TA_USUARIOS (NOMBRE, NOMBRECOMPLETO, UNEGOCIO, Administrador) VALUES ('" +
                              usuario + "', 'Prueba', '   2', 0)"));
        QVERIFY(base.Ejecutar("INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('" + usuario + "', 'BU01')"));
    }
    QStringList argumentos = argumentosPara(base, usuario);
    argumentos << QStringLiteral("@UsuarioLogeado=ANA;") << QStringLiteral("@ParametroAdicional=ABC;")
               << QStringLiteral("@Menu=MP01;") << QStringLiteral("@Caja=3;");
    // Joined with single blanks into one argument, so the same keys reach LineaComando::Unir
    // either as one string or as several.
    if (!variosArgumentos) argumentos = QStringList{argumentos.join(u' ')};

    DialogosGuionados dialogos;
    DB_Dll db;
    db.NombreEjecutable = QStringLiteral("bienesdeuso");
    bool terminado = false;
    // Replacing TerminarPrograma keeps a failure from ending the test process; the flag only
    // records that start-up asked to end.
    db.TerminarPrograma = [&](int, const QString&) { terminado = true; };
    InicioSistema(LineaComando::Unir(argumentos), db);

    // DialogosGuionados collects every message start-up would have shown; on failure the first
    // one's text is printed.
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
    QVERIFY(!terminado);
    QVERIFY(db.gOpenFlag);
    QVERIFY(db.gCnn.Abierta());
    QCOMPARE(db.gProveedor, sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"));
    QCOMPARE(db.gUsuario, usuario);
    // Start-up sets the command time-out to 360 on the opened connection, whatever the engine.
    QCOMPARE(db.gCnn.CommandTimeout(), 360);
    // The application folder is the executable's folder with its final separator added by
    // BarraFinal, and LibAplicacion must report the same value.
    QCOMPARE(CarpetaAplicacion, LibFunciones::BarraFinal(QCoreApplication::applicationDirPath()));
    QCOMPARE(LibAplicacion::Carpeta(), CarpetaAplicacion);
    QCOMPARE(ConsultaGlobal::Proceso().gConnString, db.gConnString);
    QVERIFY(!db.gConnString.isEmpty());
    QVERIFY(ConsultaGlobal::Proceso().gUsarMascarasConsultas);
    QCOMPARE(ConsultaGlobal::Proceso().gRutaMascaraConsultas, CarpetaAplicacion + QStringLiteral("consultas.kvd"));
    // The logged user is the connection's, whatever the command line said.
    QCOMPARE(UsuarioLogeado, usuario);
    QCOMPARE(ParametroAdicional, QStringLiteral("ABC"));
    QCOMPARE(MenuOrigen, QStringLiteral("MP01"));
    QCOMPARE(Caja, QStringLiteral("3"));
    // Period and business unit come from the database after login. For PostgreSQL, "   2" is the
    // row inserted above.
    QCOMPARE(PeriodoActual, QStringLiteral("2026"));
    QCOMPARE(UNegocioUsuario, QStringLiteral("   2"));
    const auto filas = base.Filas(kFilas);
    // One start-up adds exactly one access row, and IdAcceso holds that row's ID.
    QCOMPARE(filas.size(), 1);
    QCOMPARE(IdAcceso.toLongLong(), filas[0][0].toLongLong());
    QCOMPARE(filas[0][1].toString(), QStringLiteral("CARGA INICIAL DE BIENES DE USO"));
    QCOMPARE(filas[0][2].toString(), usuario);
}

// No connection: the data layer tells the user; start-up ends the program and sets nothing more.
void PruebaInicio::sinConexionTermina() {
    QTemporaryDir dir;
    DialogosGuionados dialogos;
    DB_Dll db;
    int terminado = 0;
    db.TerminarPrograma = [&](int, const QString&) { ++terminado; };
    // The "no/existe" folder does not exist inside the temporary directory, so SQLite cannot
    // create or open the file and the connection fails.
    InicioSistema(QStringLiteral("@Server=sqlite:;@DbName=") + dir.filePath("no/existe/contable.db") +
                      QStringLiteral(";@Usuario=DEMO;@Password=Secreto123;"),
                  db);
    // Counted instead of flagged, so a second call to TerminarPrograma also fails the test.
    QCOMPARE(terminado, 1);
    QVERIFY(!db.gOpenFlag);
    QVERIFY(!dialogos.mensajes.isEmpty());
    // The password given on the command line must not appear in any message shown to the user.
    for (const auto& m : dialogos.mensajes) QVERIFY2(!m.texto.contains("Secreto123"), qPrintable(m.texto));
    QVERIFY(UsuarioLogeado.isEmpty());
    QVERIFY(PeriodoActual.isEmpty());
    QVERIFY(ConsultaGlobal::Proceso().gConnString.isEmpty());
}

// An open connection is kept: the command line is not read, steps from the default database on
// still run.
void PruebaInicio::conexionAbiertaNoLeeLaLinea() {
    BaseDePrueba base(BaseDePrueba::Motor::SQLite);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    DialogosGuionados dialogos;
    DB_Dll db;
    db.NombreEjecutable = QStringLiteral("bienesdeuso");
    db.gProveedor = QStringLiteral("SQLite");
    db.gDBName = base.NombreBase();
    db.gUsuario = QStringLiteral("DEMO");
    // Opening the connection first makes gOpenFlag true, and that is what makes start-up skip the
    // command line.
    db.OpenServerADODB(false, 3, QString(), true, true);
    QVERIFY(db.gOpenFlag);
    InicioSistema(QStringLiteral("@Server=SRV01;@DbName=OTRA;@Usuario=sa;@ParametroAdicional=X;"), db);
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
    // The server, database and extra parameter on the line are ignored: gServidor stays as it was
    // never set, and gDBName keeps the test base.
    QCOMPARE(db.gServidor, QString());
    QCOMPARE(db.gDBName, base.NombreBase());
    QCOMPARE(ParametroAdicional, QString());
    QCOMPARE(UsuarioLogeado, QStringLiteral("DEMO"));
    QCOMPARE(PeriodoActual, QStringLiteral("2026"));
    // The DEMO user's business unit is "   1", unlike the "   2" given to the PostgreSQL login in
    // inicio.
    QCOMPARE(UNegocioUsuario, QStringLiteral("   1"));
    QCOMPARE(ConsultaGlobal::Proceso().gConnString, db.gConnString);
    QCOMPARE(base.Filas(kFilas).size(), 1);
}

// Without parameters: the embedded database, created with the demo data the first time and
// reused afterwards, as its administrator DEMO.
void PruebaInicio::sinParametrosAbreLaBaseIncorporada() {
    QTemporaryDir datos;
    // Saved so the original XDG_DATA_HOME can be restored at the end for later tests.
    const QByteArray antes = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", datos.path().toLocal8Bit());
    // The embedded database's path follows XDG_DATA_HOME. The file must not exist yet, so that the
    // first pass has to create it.
    const QString ruta = BaseSuite::RutaBaseIncorporada();
    QVERIFY(ruta.startsWith(datos.path()));
    QVERIFY(!QFile::exists(ruta));
    for (int vez = 1; vez <= 2; ++vez) {
        valoresIniciales();
        DialogosGuionados dialogos;
        DB_Dll db;
        db.NombreEjecutable = QStringLiteral("bienesdeuso");
        bool terminado = false;
        db.TerminarPrograma = [&](int, const QString&) { terminado = true; };
        // A null string on the first pass and only blanks on the second: both count as no
        // parameters, and the second pass finds the file the first one made.
        InicioSistema(vez == 1 ? QString() : QStringLiteral("   "), db);
        QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
        QVERIFY(!terminado);
        QVERIFY(db.gOpenFlag);
        QCOMPARE(db.gProveedor, QStringLiteral("SQLite"));
        QCOMPARE(db.gDBName, ruta);
        QVERIFY(db.gEsAdmin);
        QCOMPARE(UsuarioLogeado, QStringLiteral("DEMO"));
        QCOMPARE(PeriodoActual, QStringLiteral("2026"));
        QVERIFY(IdAcceso.isValid());
    }
    {
        // A separate connection named "lector" reads the file directly. The enclosing block
        // destroys the handle and the query before removeDatabase, which Qt needs so that the
        // connection is no longer in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lector"));
        db.setDatabaseName(ruta);
        QVERIFY(db.open());
        QSqlQuery q(QStringLiteral("SELECT Tarea FROM Control_Acceso ORDER BY ID"), db);
        QStringList tareas;
        while (q.next()) tareas << q.value(0).toString();
        // Two rows, one per pass, show that the second pass reused the same file and kept the
        // first pass's row.
        QCOMPARE(tareas, QStringList({"CARGA INICIAL DE BIENES DE USO", "CARGA INICIAL DE BIENES DE USO"}));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("lector"));
    qputenv("XDG_DATA_HOME", antes);
}

void PruebaInicio::flatToolbars_data() {
    QTest::addColumn<QString>("contenido");
    QTest::addColumn<bool>("esperado");
    // The section is "[MACHINE|USER]" in upper case, so only the current workstation's section
    // counts, as the "otra estacion" row shows.
    const QString seccion = '[' + LibSistema::NombreEquipo().toUpper() + '|' + LibSistema::NombreUsuario().toUpper() + "]\n";
    // A null content means no file is written. A missing file, key or section reads as true.
    QTest::newRow("sin archivo") << QString() << true;
    QTest::newRow("sin la clave") << seccion + "Otra=0\n" << true;
    QTest::newRow("otra estacion") << "[OTRA|OTRO]\nFlatToolbars=0\n" << true;
    QTest::newRow("cero") << seccion + "FlatToolbars=0\n" << false;
    QTest::newRow("uno") << seccion + "FlatToolbars=1\n" << true;
    // "2x" reads as true because a leading number counts; "abc" and an empty value read as false.
    QTest::newRow("numero inicial") << seccion + "FlatToolbars=2x\n" << true;
    QTest::newRow("no numerico") << seccion + "FlatToolbars=abc\n" << false;
    QTest::newRow("vacio") << seccion + "FlatToolbars=\n" << false;
}

// Read before anything else: a session marked open but unusable stops start-up silently right
// after, with the flag already set.
void PruebaInicio::flatToolbars() {
    QFETCH(QString, contenido);
    QFETCH(bool, esperado);
    QTemporaryDir dir;
    const QString previa = QDir::currentPath();
    // The working directory is switched to the temporary folder, so that LibIni::Ubicar finds the
    // INI written there.
    QVERIFY(QDir::setCurrent(dir.path()));
    if (!contenido.isNull()) {
        QFile ini(dir.filePath("HT520p.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(contenido.toUtf8());
    }
    const QString ubicado = LibIni::Ubicar(QStringLiteral("HT520p.INI"));
    // If Ubicar finds an HT520p.INI somewhere other than the temporary folder, the rows cannot
    // control the value, so the test is skipped.
    if (!ubicado.isEmpty() && QFileInfo(ubicado).absolutePath() != QFileInfo(dir.path()).absoluteFilePath())
        QSKIP("the program's folder holds its own HT520p.INI");
    DialogosGuionados dialogos;
    DB_Dll db;
    db.gOpenFlag = true;
    // Starting from the opposite of the expected value proves that start-up wrote FlatToolbars
    // itself.
    FlatToolbars = !esperado;
    InicioSistema(QString(), db);
    // Restored before the comparisons, so that a failing QCOMPARE does not leave the working
    // directory changed.
    QDir::setCurrent(previa);
    QCOMPARE(FlatToolbars, esperado);
    QVERIFY(dialogos.mensajes.isEmpty());
    // UsuarioLogeado stays empty because start-up stopped before reaching the user step.
    QVERIFY(UsuarioLogeado.isEmpty());
}

QTEST_MAIN(PruebaInicio)
#include "tst_inicio.moc"
