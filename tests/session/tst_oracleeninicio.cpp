// Start-up from the suite's command line when "oracle" is part of the values: the demo database
// copied to a folder named "oracle" (SQLite), a password "MiOracle1" (SQLite and PostgreSQL).
// The session stays on its own platform and starts as usual (it once stopped on
// "no such column: ROWNUM"). A password holding "=" arrives whole.
#include "BaseDePrueba.h"
#include "BaseSuite.h"
#include "CNStuffContable.h"
#include "ConsultaGlobal.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace CNStuffContable;

class TstOracleEnInicio : public QObject {
    Q_OBJECT

    static void valoresIniciales() {
        CarpetaAplicacion.clear();
        UsuarioLogeado.clear();
        PeriodoActual.clear();
        UNegocioUsuario.clear();
        ParametroAdicional.clear();
        IdAcceso = QVariant();
        ConsultaGlobal::Proceso() = ConsultaGlobal();
    }

    // Runs start-up with the line; checks that the session opened on its platform.
    static void iniciar(const QString& linea, Plataforma plataforma, const QString& clave) {
        DialogosGuionados dialogos;
        DB_Dll db;
        db.NombreEjecutable = QStringLiteral("bienesdeuso");
        bool terminado = false;
        db.TerminarPrograma = [&](int, const QString&) { terminado = true; };
        InicioSistema(linea, db);
        QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
        QVERIFY(!terminado);
        QVERIFY(db.gOpenFlag);
        QCOMPARE(db.PlataformaActual(), plataforma);
        QVERIFY(!db.EsOracle());
        QCOMPARE(db.gUserPassWord, clave);
        QCOMPARE(PeriodoActual, QStringLiteral("2026"));
        QVERIFY(IdAcceso.isValid());
    }

  private slots:
    void init() { valoresIniciales(); }

    void sqliteEnCarpetaOracle() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("oracle")));
        const QString archivo = dir.filePath(QStringLiteral("oracle/contable.db"));
        BaseSuite::CrearSQLite(archivo, BaseSuite::Datos::ConDemo);
        iniciar(QStringLiteral("@Server=sqlite:;@DbName=") + archivo + QStringLiteral(";@Usuario=DEMO;@Password=MiOracle1;"),
                Plataforma::SQLite, QStringLiteral("MiOracle1"));
        if (QTest::currentTestFailed()) return;
        valoresIniciales();
        iniciar(QStringLiteral("@Server=sqlite:;@DbName=") + archivo + QStringLiteral(";@Usuario=DEMO;@Password=Oracle=1;"),
                Plataforma::SQLite, QStringLiteral("Oracle=1"));
    }

    void postgresqlConClaveOracle() {
        if (!BaseDePrueba::Disponibles().contains(BaseDePrueba::Motor::PostgreSQL)) QSKIP("sin PostgreSQL");
        BaseDePrueba base(BaseDePrueba::Motor::PostgreSQL);
        QVERIFY2(base.Lista(), qPrintable(base.Error()));
        QVERIFY(base.Ejecutar("INSERT INTO TA_USUARIOS (NOMBRE, NOMBRECOMPLETO, UNEGOCIO, Administrador) VALUES ('" +
                              base.Usuario() + "', 'Prueba', '   1', 1)"));
        iniciar(QStringLiteral("@Server=pg:") + base.Servidor() + u':' + QString::number(base.Puerto()) +
                    QStringLiteral(";@DbName=") + base.NombreBase() + QStringLiteral(";@Usuario=") + base.Usuario() +
                    QStringLiteral(";@Password=MiOracle1;"),
                Plataforma::PostgreSQL, QStringLiteral("MiOracle1"));
    }
};

QTEST_MAIN(TstOracleEnInicio)
#include "tst_oracleeninicio.moc"
