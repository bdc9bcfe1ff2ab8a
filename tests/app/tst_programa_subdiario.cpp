// The program itself started for the subdiary work table, as the suite's report programs and
// scheduled jobs start it: dates in the wrong order, a run without any display, a damaged
// database file (for the subdiary and for the editor), and two runs of one user at the same
// moment, on real SQLite files and a real PostgreSQL database.
#include "BaseDePrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Columnas = QStringLiteral(
    "Usuario, Periodo, Mes_Operativo, \"numero asiento\", Fecha, TC, Sucursal, Numero, letra, Cabimporte, cuenta_D, "
    "descripcion_D, importe_D, cuenta_H, descripcion_H, importe_H, Concepto");

QString programa() { return QCoreApplication::applicationDirPath() + QStringLiteral("/bienesdeuso"); }

QString conexion(const BaseDePrueba& b) {
    if (b.motor() == BaseDePrueba::Motor::SQLite)
        return QStringLiteral("@Server=sqlite:;@DbName=%1;@Usuario=juan;@Password=;").arg(b.NombreBase());
    return QStringLiteral("@Server=pg:%1:%2;@DbName=%3;@Usuario=%4;@Password=;")
        .arg(b.Servidor())
        .arg(b.Puerto())
        .arg(b.NombreBase(), b.Usuario());
}

// A run of the program; sinPantalla takes every display variable away, as a scheduled job has.
struct Corrida {
    QProcess p;
    QTemporaryDir casa;
    Corrida(const QString& linea, bool sinPantalla) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), casa.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("datos")));
        if (sinPantalla)
            for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                env.remove(QString::fromLatin1(v));
        p.setProcessEnvironment(env);
        p.setProgram(programa());
        p.setArguments({linea});
    }
    void empezar() { p.start(); }
    int esperar() {
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }
    int correr() {
        empezar();
        return esperar();
    }
    QString error() { return QString::fromLocal8Bit(p.readAllStandardError()); }
};

void cargar(BaseDePrueba& b, int asientos) {
    QVERIFY(b.Ejecutar("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('1.1.01', 'Caja'), ('4.1.01', 'Ventas')"));
    QStringList filas;
    for (int i = 1; i <= asientos; ++i) {
        const int mes = 1 + (i - 1) * 12 / asientos;
        for (const char* lado : {"D", "H"})
            filas << QStringLiteral("(2026, %1, %2, '2026-%3-10', 'VE', '%4', '%5', %2, 'asiento %2')")
                         .arg(mes)
                         .arg(i)
                         .arg(mes, 2, 10, QLatin1Char('0'))
                         .arg(QLatin1String(lado), *lado == 'D' ? "1.1.01" : "4.1.01");
        if (filas.size() >= 500 || i == asientos) {
            QVERIFY(b.Ejecutar("INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, \"numero asiento\", FECHA, TIPO_REG, "
                               "\"debe-haber\", CUENTA, IMPORTE, DETALLE) VALUES " +
                               filas.join(", ")));
            filas.clear();
        }
    }
}

QStringList filasDe(const BaseDePrueba& b) {
    QStringList r;
    for (const QVariantList& f : b.Filas("SELECT " + Columnas + " FROM AUX_SUBDIARIOS ORDER BY ID")) {
        QStringList t;
        for (const QVariant& v : f)
            t << (v.isNull() ? QStringLiteral("~") : v.toString());
        r << t.join(u'|');
    }
    return r;
}

void motores() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    for (auto m : BaseDePrueba::Disponibles())
        QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
}

} // namespace

class PruebaProgramaSubdiario : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY2(QFile::exists(programa()), qPrintable(programa())); }

    // A line the subdiary cannot take ends with status 3 and its sentence; the work table is not
    // touched.
    void lineaRechazada_data() {
        QTest::addColumn<BaseDePrueba::Motor>("motor");
        QTest::addColumn<QString>("claves");
        QTest::addColumn<QString>("mensaje");
        // case, what follows "@Subdiario=VE;", what the standard error says
        static const char* const Lineas[][3] = {
            {"fechas en orden inverso", "@FechaDesde=31/12/2026;@FechaHasta=01/01/2026;", "posterior"},
            {"@ArchivoLegal=YES", "@FechaHasta=31/12/2026;@ArchivoLegal=YES;",
             "@ArchivoLegal=YES: se espera SI o NO"},
            {"@ArchivoLegal=X", "@FechaHasta=31/12/2026;@ArchivoLegal=X;",
             "@ArchivoLegal=X: se espera SI o NO"},
            {"clave mal escrita", "@FechaHasta=31/12/2026;@ArchivoLegales=SI;",
             "La clave @ArchivoLegales no se conoce"},
            {"clave de la carga", "@FechaHasta=31/12/2026;@Prueba=SI;", "La clave @Prueba no se conoce"},
        };
        for (auto m : BaseDePrueba::Disponibles())
            for (const auto& l : Lineas)
                QTest::addRow("%s %s", BaseDePrueba::NombreMotor(m), l[0])
                    << m << QString::fromUtf8(l[1]) << QString::fromUtf8(l[2]);
    }
    void lineaRechazada() {
        QFETCH(BaseDePrueba::Motor, motor);
        QFETCH(QString, claves);
        QFETCH(QString, mensaje);
        BaseDePrueba b(motor, false);
        QVERIFY2(b.Lista(), qPrintable(b.Error()));
        cargar(b, 4);
        QVERIFY(b.Ejecutar("INSERT INTO AUX_SUBDIARIOS (Usuario, Concepto) VALUES ('juan', 'vieja')"));
        const QStringList antes = filasDe(b);
        Corrida c(conexion(b) + "@Subdiario=VE;" + claves, true);
        QCOMPARE(c.correr(), 3);
        const QString error = c.error();
        QVERIFY2(error.contains(mensaje), qPrintable(error));
        QCOMPARE(filasDe(b), antes);
    }

    // Without a display an error is answered as Abort: its text on the standard error, the
    // run rolled back, exit status 2, and the process ends instead of waiting for a click.
    void sinPantallaTermina_data() {
        QTest::addColumn<bool>("sinVariables");
        QTest::newRow("sin variables de pantalla") << true;
        QTest::newRow("plataforma offscreen") << false;
    }
    void sinPantallaTermina() {
        QFETCH(bool, sinVariables);
        BaseDePrueba b(BaseDePrueba::Motor::SQLite, false);
        QVERIFY2(b.Lista(), qPrintable(b.Error()));
        cargar(b, 4);
        QVERIFY(b.Ejecutar("CREATE TRIGGER TR_PRUEBA BEFORE INSERT ON AUX_SUBDIARIOS WHEN NEW.importe_D = 2 "
                           "BEGIN SELECT RAISE(ABORT, 'fila rechazada por la regla'); END"));
        QVERIFY(b.Ejecutar("INSERT INTO AUX_SUBDIARIOS (Usuario, Concepto) VALUES ('juan', 'vieja')"));
        Corrida c(conexion(b) + "@Subdiario=VE;@FechaHasta=31/12/2026;", sinVariables);
        if (!sinVariables) {
            QProcessEnvironment env = c.p.processEnvironment();
            env.insert("QT_QPA_PLATFORM", "offscreen");
            c.p.setProcessEnvironment(env);
        }
        QCOMPARE(c.correr(), 2);
        const QString error = c.error();
        QVERIFY2(error.contains("fila rechazada por la regla"), qPrintable(error));
        QCOMPARE(b.Valor("SELECT COUNT(*) FROM AUX_SUBDIARIOS").toInt(), 1);
    }

    // A file that is not a database: one message, then the exit status of a failed run; the
    // editor started on it without a display ends the same way.
    void baseDanada_data() {
        QTest::addColumn<bool>("subdiario");
        QTest::newRow("subdiario") << true;
        QTest::newRow("editor") << false;
    }
    void baseDanada() {
        QFETCH(bool, subdiario);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("contable.db");
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        const QString linea = QStringLiteral("@Server=sqlite:;@DbName=%1;@Usuario=juan;").arg(ruta) +
                              (subdiario ? QStringLiteral("@Subdiario=VE;@FechaHasta=31/12/2026;") : QString());
        Corrida c(linea, true);
        QCOMPARE(c.correr(), 2);
        const QString error = c.error();
        QCOMPARE(error.count("dañado"), 1);
    }

    // Two runs of one user at the same moment, over different ranges: the work table ends
    // holding exactly one of them, never a mix or both.
    void dosCorridasALaVez_data() { motores(); }
    void dosCorridasALaVez() {
        QFETCH(BaseDePrueba::Motor, motor);
        BaseDePrueba b(motor, false);
        QVERIFY2(b.Lista(), qPrintable(b.Error()));
        cargar(b, 3000);
        const QString anio = conexion(b) + "@Subdiario=VE;@FechaDesde=01/01/2026;@FechaHasta=31/12/2026;";
        const QString semestre = conexion(b) + "@Subdiario=VE;@FechaDesde=01/01/2026;@FechaHasta=30/06/2026;";
        Corrida sola1(anio, true);
        QCOMPARE(sola1.correr(), 0);
        const QStringList filasAnio = filasDe(b);
        Corrida sola2(semestre, true);
        QCOMPARE(sola2.correr(), 0);
        const QStringList filasSemestre = filasDe(b);
        QCOMPARE(filasAnio.size(), 3000);
        QVERIFY(filasSemestre.size() < filasAnio.size());

        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            Corrida a(anio, true), s(semestre, true);
            a.empezar();
            s.empezar();
            QCOMPARE(a.esperar(), 0);
            QCOMPARE(s.esperar(), 0);
            const QStringList filas = filasDe(b);
            QVERIFY2(filas == filasAnio || filas == filasSemestre, qPrintable(QString::number(filas.size())));
        }
    }
};

QTEST_MAIN(PruebaProgramaSubdiario)
#include "tst_programa_subdiario.moc"
