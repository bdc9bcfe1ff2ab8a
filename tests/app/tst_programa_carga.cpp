// The program itself started for the initial load, as a scheduled job starts it: offscreen and
// without any display variable. Command lines that used to run a real load or open a dialog
// nobody could see (a yes/no key with another value, a misspelt key, a stray word, a path cut by
// ";", "@Prueba=NO" inside a path, "@CrearEsquema" on a file that is no database) end with
// their status and a sentence; the report is written as a new file (a link at its name is
// replaced, its target untouched; a report that cannot be written is a failure), with formulas
// made plain text, and the cells' control characters never reach the terminal raw.
#include "BaseDePrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString programa() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/bienesdeuso");
}

const QByteArray Titulos =
    "Cuenta;Identificación;Fecha de compra;Costo;Ejercicio;Vida útil;Ubicación;Afectado a;Descripción\n";
const QByteArray Buena = "1.2.01.03;NB-01;01/02/2026;1.234.567,89;2026;3;Depósito;Ventas;Notebook\n";

struct Corrida {
    QProcess p;
    QTemporaryDir casa;
    QString salida, error;
    explicit Corrida(const QString& linea) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), casa.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("datos")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(v));
        p.setProcessEnvironment(env);
        p.setProgram(programa());
        p.setArguments({linea});
    }
    int correr() {
        p.start();
        const bool termino = p.waitForFinished(90000);
        if (!termino) {
            p.kill();
            p.waitForFinished();
        }
        salida = QString::fromLocal8Bit(p.readAllStandardOutput());
        error = QString::fromLocal8Bit(p.readAllStandardError());
        if (!termino) return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }
};

QString EscribirCsv(const QString& ruta, const QByteArray& filas) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) qFatal("no se escribió %s", qPrintable(ruta));
    f.write(Titulos + filas);
    return ruta;
}

} // namespace

class PruebaProgramaCarga : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseDePrueba> base_;
    QTemporaryDir dir_;
    QString conexion_;

    int bienes() { return base_->Valor(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")).toInt(); }

  private slots:
    void initTestCase() {
        QVERIFY2(QFile::exists(programa()), qPrintable(programa()));
        base_ = std::make_unique<BaseDePrueba>(BaseDePrueba::Motor::SQLite, true);
        QVERIFY2(base_->Lista(), qPrintable(base_->Error()));
        conexion_ =
            QStringLiteral("@Server=sqlite:;@DbName=%1;@Usuario=DEMO;@Password=;").arg(base_->NombreBase());
    }

    // Each line ends at once with status 3 and its sentence; nothing is stored.
    void lineaRechazada_data() {
        QTest::addColumn<QString>("claves");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("@Prueba=YES") << "@Prueba=YES;"
                                     << "@Prueba=YES: se espera SI o NO";
        QTest::newRow("@Prueba=SI.") << "@Prueba=SI.;"
                                     << "@Prueba=SI.: se espera SI o NO";
        QTest::newRow("@Prueba=N") << "@Prueba=N;"
                                   << "@Prueba=N: se espera SI o NO";
        QTest::newRow("@Prueba=X") << "@Prueba=X;"
                                   << "@Prueba=X: se espera SI o NO";
        QTest::newRow("@Todo=X") << "@Todo=X;"
                                 << "@Todo=X: se espera SI o NO";
        QTest::newRow("clave mal escrita") << "@Pruebas=SI;"
                                           << "La clave @Pruebas no se conoce";
        QTest::newRow("palabra suelta") << "xyz;@Prueba=SI;"
                                        << "No se entiende «xyz»";
        QTest::newRow("clave dos veces") << "@Prueba=SI;@Prueba=NO;"
                                         << "La clave @Prueba figura dos veces";
        QTest::newRow("ruta con ;") << "@Importar=%1/a;b.csv;"
                                    << "No se entiende «b.csv»";
    }
    void lineaRechazada() {
        QFETCH(QString, claves);
        QFETCH(QString, mensaje);
        const QString archivo = EscribirCsv(dir_.filePath(QStringLiteral("bienes.csv")), Buena);
        const QString importar = claves.contains(QStringLiteral("@Importar"))
                                     ? claves.arg(dir_.path())
                                     : QStringLiteral("@Importar=%1;").arg(archivo) + claves;
        const int antes = bienes();
        Corrida c(conexion_ + importar);
        QCOMPARE(c.correr(), 3);
        QVERIFY2(c.error.contains(mensaje), qPrintable(c.error));
        QCOMPARE(bienes(), antes);
    }

    // A key inside the path is part of the path: the run stays the load, and a dry run.
    void claveDentroDeLaRuta_data() {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("@Prueba=NO") << "bienes@Prueba=NO.csv";
        QTest::newRow("@Subdiario=") << "bienes@Subdiario=VE.csv";
    }
    void claveDentroDeLaRuta() {
        QFETCH(QString, nombre);
        const QString archivo = EscribirCsv(dir_.filePath(nombre), Buena);
        const int antes = bienes();
        Corrida c(conexion_ + QStringLiteral("@Importar=%1;@Prueba=SI;").arg(archivo));
        QCOMPARE(c.correr(), 0);
        QVERIFY2(c.salida.contains(QStringLiteral("No se grabó nada")), qPrintable(c.salida + c.error));
        QCOMPARE(bienes(), antes);
    }

    // A file that is no database, asked to become one: refused, and the run ends.
    void crearEsquemaSobreArchivo() {
        const QString ruta = dir_.filePath(QStringLiteral("notas.db"));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        Corrida c(QStringLiteral("@Server=sqlite:;@DbName=%1;@Usuario=DEMO;@CrearEsquema=SI;").arg(ruta));
        QCOMPARE(c.correr(), 2);
        QCOMPARE(QFile(ruta).size(), 4096);
    }

    // The report: written past a link at its name, formulas as plain text, control characters
    // shown escaped on the terminal.
    void informeSeguro() {
        const QString carpeta = dir_.filePath(QStringLiteral("informe"));
        QVERIFY(QDir().mkpath(carpeta));
        // a title holding an escape sequence is named in the report (its column is empty: a column
        // of values under a title not recognised would stop the run before the rows)
        const QString archivo = carpeta + QStringLiteral("/bienes.csv");
        QFile csv(archivo);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write(Titulos.chopped(1) + ";\x1b[2JBorrar\n" +
                  "1.2.01.03;=HYPERLINK(\"http://x\");01/02/2026;abc;2026;3;Dep;V;Silla;\n");
        csv.close();
        const QString victima = dir_.filePath(QStringLiteral("victima.txt"));
        QFile v(victima);
        QVERIFY(v.open(QIODevice::WriteOnly));
        v.write("no tocar");
        v.close();
        const QString informe = carpeta + QStringLiteral("/bienes-informe.csv");
        QVERIFY(QFile::link(victima, informe));
        Corrida c(conexion_ + QStringLiteral("@Importar=%1;@Prueba=SI;").arg(archivo));
        QCOMPARE(c.correr(), 4);
        QVERIFY2(!c.salida.contains(QChar(0x1b)) && !c.error.contains(QChar(0x1b)), qPrintable(c.salida));
        QVERIFY2(c.salida.contains(QStringLiteral("\\x1B[2JBorrar")), qPrintable(c.salida));
        QFile vuelta(victima);
        QVERIFY(vuelta.open(QIODevice::ReadOnly));
        QCOMPARE(vuelta.readAll(), QByteArray("no tocar"));
        QVERIFY(!QFileInfo(informe).isSymLink());
        QFile escrito(informe);
        QVERIFY(escrito.open(QIODevice::ReadOnly));
        const QByteArray datos = escrito.readAll();
        QVERIFY2(datos.contains("'=HYPERLINK"), datos.constData());
        QVERIFY2(!datos.contains(";=") && !datos.contains(";\"="), datos.constData());
    }

    // A report that cannot be written makes the run a failure, and says so.
    void informeQueNoSeEscribe() {
        const QString carpeta = dir_.filePath(QStringLiteral("sininforme"));
        QVERIFY(QDir().mkpath(carpeta + QStringLiteral("/bienes-informe.csv")));
        const QString archivo = EscribirCsv(carpeta + QStringLiteral("/bienes.csv"), Buena);
        Corrida c(conexion_ + QStringLiteral("@Importar=%1;@Prueba=SI;").arg(archivo));
        QCOMPARE(c.correr(), 2);
        QVERIFY2(c.error.contains(QStringLiteral("No se escribió el informe")), qPrintable(c.error));
    }

    // A device as the input: no report beside it.
    void entradaQueNoEsArchivo() {
        Corrida c(conexion_ + QStringLiteral("@Importar=/dev/zero;@Prueba=SI;"));
        QCOMPARE(c.correr(), 2);
        QVERIFY2(c.salida.contains(QStringLiteral("es un dispositivo")), qPrintable(c.salida + c.error));
        QVERIFY(!QFile::exists(QStringLiteral("/dev/zero-informe.csv")));
    }
};

QTEST_MAIN(PruebaProgramaCarga)
#include "tst_programa_carga.moc"
