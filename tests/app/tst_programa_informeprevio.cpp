// The load's report is known to be writable before anything is stored: from a folder the user
// may read but not write, the program itself (run as a user who is not root) stores nothing and
// ends with status 2, naming the folder and the reason in Spanish, plain or all or nothing. A
// file whose base name leaves no room for the report's ending (236 to 251 bytes, in letters of
// one byte or of two) is loaded and its report written under a name cut to fit.
#include "BaseDePrueba.h"
#include "UsuarioComun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray Lista =
    "Cuenta;Identificación;Fecha de compra;Costo;Ejercicio;Vida útil;Ubicación;Afectado a;Descripción\n"
    "1.2.01.03;NB-01;01/02/2026;1.234.567,89;2026;3;Depósito;Ventas;Notebook\n"
    "1.2.01.03;12/05/2020;01/02/2026;950.000;2026;3;Depósito;Ventas;Servidor\n";

} // namespace

class PruebaInformePrevio : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseDePrueba> base_;
    QTemporaryDir dir_;

    int bienes() { return base_->Valor(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")).toInt(); }

    int cargar(const QString& ruta, const QString& claves, QString* salida, QString* error) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(v));
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bienesdeuso"),
                {QStringLiteral("@Server=sqlite:;@DbName=%1;@Usuario=DEMO;@Password=;@Importar=%2;")
                     .arg(base_->NombreBase(), ruta) +
                 claves});
        if (!p.waitForFinished(90000)) return -1;
        *salida = QString::fromUtf8(p.readAllStandardOutput());
        *error = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

    QString escribir(const QString& carpeta, const QString& nombre) {
        const QString ruta = carpeta + u'/' + nombre;
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly)) qFatal("no se escribió %s", qPrintable(ruta));
        f.write(Lista);
        return ruta;
    }

  private slots:
    void initTestCase() {
        base_ = std::make_unique<BaseDePrueba>(BaseDePrueba::Motor::SQLite, true);
        QVERIFY2(base_->Lista(), qPrintable(base_->Error()));
    }

    void carpetaDeSoloLectura_data() {
        QTest::addColumn<QString>("claves");
        QTest::newRow("fila por fila") << QString();
        QTest::newRow("todo o nada") << QStringLiteral("@Todo=SI;");
    }
    void carpetaDeSoloLectura() {
        QFETCH(QString, claves);
        const QString carpeta = dir_.filePath(QStringLiteral("ajena"));
        QVERIFY(QDir().mkpath(carpeta));
        const QString ruta = escribir(carpeta, QStringLiteral("bienes.csv"));
        QVERIFY(QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                   QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        const int antes = bienes();
        QString salida, error;
        const int estado = cargar(ruta, claves, &salida, &error);
        QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(estado, 2);
        QCOMPARE(bienes(), antes);
        QVERIFY2(
            error.contains(QStringLiteral("No se escribió el informe ni se grabó nada")) &&
                error.contains(
                    QStringLiteral("en la carpeta %1: no tiene permiso para escribir en ella").arg(carpeta)),
            qPrintable(error));
        QVERIFY2(!error.contains(QStringLiteral("denied")), qPrintable(error));
    }

    // The base name in bytes, one or two to a letter: the input's name takes up to 255.
    void nombreLargo_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("informe");
        for (int largo : {236, 243, 244, 251}) {
            const QString base(largo, u'b');
            QTest::addRow("%d bytes", largo) << base << base.left(243) + QStringLiteral("-informe.csv");
        }
        const QString enes(125, u'ñ');
        QTest::newRow("250 bytes de eñes") << enes << enes.left(121) + QStringLiteral("-informe.csv");
    }
    void nombreLargo() {
        QFETCH(QString, base);
        QFETCH(QString, informe);
        const QString carpeta = dir_.filePath(QStringLiteral("largo-%1").arg(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(carpeta));
        const QString ruta = escribir(carpeta, base + QStringLiteral(".csv"));
        const int antes = bienes();
        QString salida, error;
        QCOMPARE(cargar(ruta, QStringLiteral("@Todo=SI;"), &salida, &error), 0);
        QCOMPARE(bienes(), antes + 2);
        QVERIFY2(QFile::exists(carpeta + u'/' + informe), qPrintable(salida + error));
        QVERIFY2(salida.contains(QStringLiteral("Informe: %1/%2").arg(carpeta, informe)),
                 qPrintable(salida + error));
        // the next case loads the same identifications
        base_->Ejecutar(QStringLiteral(
            "DELETE FROM MV_CALCULO_BIENES WHERE CODIGO IN (SELECT CODIGO FROM MA_BIENES WHERE "
            "SERIE IN ('NB-01', '12/05/2020'))"));
        base_->Ejecutar(QStringLiteral("DELETE FROM MA_BIENES WHERE SERIE IN ('NB-01', '12/05/2020')"));
    }
};

BDU_MAIN_USUARIO_COMUN(PruebaInformePrevio)
#include "tst_programa_informeprevio.moc"
