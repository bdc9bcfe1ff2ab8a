// The program itself, started in real windows (an X server with a window manager) as a user
// starts it, on a real PostgreSQL server, with real keys pressed in its windows:
// - a connection it cannot make, answered No, or Sí and then Cancelar in "Control de Acceso",
//   ends with status 1 and one line on the standard error;
// - a role without rights on the suite's tables sees one message, and the program ends with
//   status 2 after it, with no other dialog;
// - the launcher that "Crear Acceso Directo" puts on the desktop, started as the desktop starts
//   it, opens the editor without any error.
#include "../ventanas/PantallaReal.h"
#include "AccesoDirecto.h"
#include "BaseDePrueba.h"
#include "DialogosGuionados.h"
#include "frmAcceso.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

QString programa() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/bienesdeuso");
}

// The first visible window whose title matches; empty when none appears within the time.
QString esperarVentana(const QString& titulo, int milisegundos = 60000) {
    QProcess x;
    x.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                        QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titulo});
    if (!x.waitForFinished(milisegundos)) {
        x.kill();
        x.waitForFinished();
        return {};
    }
    return QString::fromLatin1(x.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
}

// Whether a visible window with that title exists right now.
bool hayVentana(const QString& titulo) {
    QProcess x;
    x.start(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titulo});
    x.waitForFinished(10000);
    return !x.readAllStandardOutput().trimmed().isEmpty();
}

// Keys pressed in the window, as a user does after bringing it to the front.
void pulsar(const QString& ventana, const QString& tecla) {
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("windowactivate"), QStringLiteral("--sync"), ventana});
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), tecla});
}

// One run of the program with its own home folder.
struct Corrida {
    QProcess p;
    QTemporaryDir casa;
    explicit Corrida(const QString& linea) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), casa.path());
        env.insert(QStringLiteral("LANG"), QStringLiteral("es_AR.UTF-8"));
        p.setProcessEnvironment(env);
        p.setProgram(programa());
        p.setArguments({linea});
        p.start();
    }
    // The exit status; -1 when it does not end within the time.
    int esperar(int milisegundos = 60000) {
        if (!p.waitForFinished(milisegundos)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }
    // The program's own lines on the standard error (the window system's notices left out).
    QStringList lineasPropias() {
        QStringList propias;
        for (const QString& l : QString::fromLocal8Bit(p.readAllStandardError()).split(u'\n'))
            if (l.startsWith(QStringLiteral("bienesdeuso:"))) propias << l;
        return propias;
    }
};

QString lineaPostgreSQL(const BaseDePrueba& b, const QString& base, const QString& usuario) {
    return QStringLiteral("@Server=pg:%1:%2;@DbName=%3;@Usuario=%4;")
        .arg(b.Servidor())
        .arg(b.Puerto())
        .arg(base, usuario);
}

} // namespace

class PruebaProgramaInicio : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void sinConexionTermina_data();
    void sinConexionTermina();
    void rolSinPermisos();
    void accesoDirectoAbreSinError();
};

void PruebaProgramaInicio::initTestCase() {
    if (!BaseDePrueba::Disponibles().contains(BaseDePrueba::Motor::PostgreSQL))
        QSKIP("PostgreSQL not available (BDU_PG_PORT)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed");
    QVERIFY(QFile::exists(programa()));
}

void PruebaProgramaInicio::sinConexionTermina_data() {
    QTest::addColumn<bool>("cancelar");
    QTest::newRow("No al error de conexion") << false;
    QTest::newRow("Si y Cancelar en Control de Acceso") << true;
}

void PruebaProgramaInicio::sinConexionTermina() {
    QFETCH(bool, cancelar);
    BaseDePrueba b(BaseDePrueba::Motor::PostgreSQL, false);
    QVERIFY2(b.Lista(), qPrintable(b.Error()));
    Corrida corrida(lineaPostgreSQL(b, QStringLiteral("no_existe_ninguna"), b.Usuario()));
    const QString error = esperarVentana(QStringLiteral("Error de Conexion a Base de Datos"));
    QVERIFY2(!error.isEmpty(), "the connection error was not shown");
    if (!cancelar) {
        pulsar(error, QStringLiteral("alt+n"));
    } else {
        pulsar(error, QStringLiteral("Return"));
        const QString acceso = esperarVentana(QStringLiteral("Control de Acceso"));
        QVERIFY2(!acceso.isEmpty(), "the connection window was not shown");
        pulsar(acceso, QStringLiteral("Escape"));
    }
    QCOMPARE(corrida.esperar(), 1);
    const QStringList lineas = corrida.lineasPropias();
    QCOMPARE(lineas.size(), 1);
    QCOMPARE(lineas[0],
             QStringLiteral("bienesdeuso: no se conectó a la base de datos no_existe_ninguna del servidor ") +
                 b.Servidor() + u':' + QString::number(b.Puerto()) +
                 QStringLiteral(": el usuario eligió no intentarlo de nuevo."));
}

void PruebaProgramaInicio::rolSinPermisos() {
    BaseDePrueba b(BaseDePrueba::Motor::PostgreSQL);
    QVERIFY2(b.Lista(), qPrintable(b.Error()));
    const QString rol = QStringLiteral("beto_sin_permisos_%1").arg(QCoreApplication::applicationPid());
    b.Ejecutar(QStringLiteral("DROP ROLE IF EXISTS ") + rol);
    QVERIFY(b.Ejecutar(QStringLiteral("CREATE ROLE ") + rol + QStringLiteral(" LOGIN")));
    int estado = 0;
    QStringList lineas;
    {
        Corrida corrida(lineaPostgreSQL(b, b.NombreBase(), rol));
        const QString aviso = esperarVentana(QStringLiteral("Atenci"));
        if (!aviso.isEmpty()) pulsar(aviso, QStringLiteral("Return"));
        estado = corrida.esperar(30000);
        lineas = corrida.lineasPropias();
    }
    b.Ejecutar(QStringLiteral("DROP ROLE IF EXISTS ") + rol);
    QCOMPARE(estado, 2);
    QCOMPARE(lineas.size(), 1);
    QVERIFY2(lineas[0].startsWith(QStringLiteral("bienesdeuso: la base de datos ") + b.NombreBase() +
                                  QStringLiteral(" no permite al usuario ") + rol +
                                  QStringLiteral(" usar la tabla ta_usuarios")),
             qPrintable(lineas[0]));
}

// The launcher carries the user: started from the desktop, the program connects and shows the
// editor, no error in between.
void PruebaProgramaInicio::accesoDirectoAbreSinError() {
    if (QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty()) QSKIP("gio is not installed");
    BaseDePrueba b(BaseDePrueba::Motor::PostgreSQL);
    QVERIFY2(b.Lista(), qPrintable(b.Error()));
    QTemporaryDir escritorio;
    {
        DialogosGuionados dialogos;
        frmAcceso w(QCoreApplication::applicationDirPath());
        w.CarpetaEscritorio = escritorio.path();
        w.NombreEjecutable = QStringLiteral("bienesdeuso");
        w.CboPlataformaDB->setCurrentIndex(2);
        w.TxtServidor->setText(b.Servidor() + u':' + QString::number(b.Puerto()));
        w.TxtDbName->setText(b.NombreBase());
        w.TxtUserId->setText(b.Usuario());
        QTest::mouseClick(w.CmdLineaComando, Qt::LeftButton);
        QVERIFY(dialogos.mensajes.isEmpty());
    }
    const QString lanzador = QDir(escritorio.path()).filePath(AccesoDirecto::NombreArchivo(b.NombreBase()));
    QVERIFY(QFile::exists(lanzador));
    // Each start opens without an error.
    for (int vez = 0; vez < 2; ++vez) {
        QProcess gio;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), escritorio.path());
        gio.setProcessEnvironment(env);
        // The program outlives gio: it must not write into this test's pipes once they close.
        gio.setStandardOutputFile(QProcess::nullDevice());
        gio.setStandardErrorFile(QProcess::nullDevice());
        gio.start(QStringLiteral("gio"), {QStringLiteral("launch"), lanzador});
        QVERIFY(gio.waitForFinished(30000));
        QCOMPARE(gio.exitCode(), 0);
        const QString editor = esperarVentana(QStringLiteral("Bienes de Uso - Carga Inicial"));
        QVERIFY2(!editor.isEmpty(), "the editor did not open");
        QVERIFY(!hayVentana(QStringLiteral("Error de Conexion")));
        QVERIFY(!hayVentana(QStringLiteral("Control de Acceso")));
        QProcess pid;
        pid.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), editor});
        pid.waitForFinished(10000);
        const qint64 proceso = pid.readAllStandardOutput().trimmed().toLongLong();
        QVERIFY(proceso > 0);
        ::kill(pid_t(proceso), SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(!hayVentana(QStringLiteral("Bienes de Uso - Carga Inicial")), 20000);
    }
}

int main(int argc, char** argv) {
    if (const QString motivo = PantallaReal::Preparar(); !motivo.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(motivo));
        return 1;
    }
    QApplication app(argc, argv);
    PruebaProgramaInicio prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_programa_inicio.moc"
