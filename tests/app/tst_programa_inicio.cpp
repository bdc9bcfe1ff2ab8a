// The program itself, started in real windows (an X server with a window manager) as a user
// starts it, on a real PostgreSQL server, with real keys pressed in its windows:
// - a connection it cannot make, answered No, or Sí and then Cancelar in "Control de Acceso",
//   ends with status 1 and one line on the standard error;
// - a role without rights on the suite's tables sees one message, and the program ends with
//   status 2 after it, with no other dialog;
// - the launcher that "Crear Acceso Directo" puts on the desktop, started as the desktop starts
//   it and from its own Exec line, opens the editor without any error, also when the window
//   showed the server's port in its own field;
// - a start that fails before any connection (a file that is no SQLite database) ends with a
//   "bienesdeuso:" line, and without a display that can be seen no dialog waits;
// - the editor's caption names the database open (the demo, a file, a server and its database),
//   never the password.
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
#include <functional>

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
    // entorno changes the environment the program gets (no display, another platform)
    explicit Corrida(const QString& linea, const std::function<void(QProcessEnvironment&)>& entorno = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), casa.path());
        env.insert(QStringLiteral("LANG"), QStringLiteral("es_AR.UTF-8"));
        if (entorno) entorno(env);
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

// The launcher's Exec value as a shell reads it: the string escapes undone, "%%" a "%".
QString lineaExec(const QString& lanzador) {
    QFile f(lanzador);
    if (!f.open(QIODevice::ReadOnly)) return {};
    for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (!l.startsWith(QStringLiteral("Exec="))) continue;
        QString valor;
        const QString crudo = l.mid(5);
        for (qsizetype i = 0; i < crudo.size(); ++i) {
            if (crudo[i] == u'\\' && i + 1 < crudo.size() && crudo[i + 1] == u'\\') ++i;
            valor += crudo[i];
        }
        return valor.replace(QStringLiteral("%%"), QStringLiteral("%"));
    }
    return {};
}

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
    void archivoQueNoEsBase_data();
    void archivoQueNoEsBase();
    void rotuloNombraLaBase_data();
    void rotuloNombraLaBase();
    void accesoDirectoAbreSinError_data();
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

void PruebaProgramaInicio::archivoQueNoEsBase_data() {
    QTest::addColumn<QString>("pantalla");
    QTest::newRow("con pantalla, el aviso aceptado") << QStringLiteral("real");
    QTest::newRow("sin pantalla") << QString();
    QTest::newRow("pantalla que nadie ve") << QStringLiteral("offscreen");
}

void PruebaProgramaInicio::archivoQueNoEsBase() {
    QFETCH(QString, pantalla);
    QTemporaryDir carpeta;
    const QString planilla = carpeta.filePath(QStringLiteral("bienes.csv"));
    QFile f(planilla);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Identificación;Costo\n12/05/2020;1500,50\n");
    f.close();
    Corrida corrida(QStringLiteral("@Server=sqlite:;@DbName=%1;").arg(planilla),
                    [&](QProcessEnvironment& env) {
                        if (pantalla == QStringLiteral("real")) return;
                        env.remove(QStringLiteral("DISPLAY"));
                        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
                        if (pantalla.isEmpty())
                            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
                        else
                            env.insert(QStringLiteral("QT_QPA_PLATFORM"), pantalla);
                    });
    if (pantalla == QStringLiteral("real")) {
        const QString aviso = esperarVentana(QStringLiteral("Error de Conexi"));
        QVERIFY2(!aviso.isEmpty(), "the message was not shown");
        pulsar(aviso, QStringLiteral("Return"));
    }
    QCOMPARE(corrida.esperar(30000), 2);
    QCOMPARE(corrida.lineasPropias(), QStringList{QStringLiteral("bienesdeuso: ") + planilla +
                                                  QStringLiteral(" no es una base de datos SQLite.")});
}

void PruebaProgramaInicio::rotuloNombraLaBase_data() {
    QTest::addColumn<QString>("tipo");
    QTest::newRow("sin argumentos, la demostración") << QStringLiteral("demo");
    QTest::newRow("un archivo SQLite") << QStringLiteral("archivo");
    QTest::newRow("PostgreSQL con contraseña") << QStringLiteral("servidor");
}

void PruebaProgramaInicio::rotuloNombraLaBase() {
    QFETCH(QString, tipo);
    BaseDePrueba b(tipo == QStringLiteral("servidor") ? BaseDePrueba::Motor::PostgreSQL
                                                      : BaseDePrueba::Motor::SQLite);
    QVERIFY2(b.Lista(), qPrintable(b.Error()));
    const QString clave = QStringLiteral("Secreto99");
    QString linea, esperado;
    if (tipo == QStringLiteral("archivo")) {
        linea = QStringLiteral("@Server=sqlite:;@DbName=%1;@Usuario=DEMO;").arg(b.NombreBase());
        esperado = QStringLiteral(" [archivo ") + b.NombreBase() + u']';
    } else if (tipo == QStringLiteral("servidor")) {
        linea = lineaPostgreSQL(b, b.NombreBase(), b.Usuario()) + QStringLiteral("@Password=") + clave + u';';
        esperado = QStringLiteral(" [%1:%2, base %3]").arg(b.Servidor()).arg(b.Puerto()).arg(b.NombreBase());
    } else {
        esperado = QStringLiteral(" [base de demostración]");
    }
    Corrida corrida(linea);
    const QString editor = esperarVentana(QStringLiteral("Carga Inicial de Datos"));
    QVERIFY2(!editor.isEmpty(), qPrintable(QString::fromLocal8Bit(corrida.p.readAllStandardError())));
    QProcess nombre;
    nombre.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), editor});
    QVERIFY(nombre.waitForFinished(10000));
    const QString rotulo = QString::fromUtf8(nombre.readAllStandardOutput()).trimmed();
    corrida.p.terminate();
    corrida.esperar(20000);
    QCOMPARE(rotulo, QStringLiteral("Actualización de Bienes de Uso - Carga Inicial de Datos") + esperado);
    QVERIFY(!rotulo.contains(clave));
}

void PruebaProgramaInicio::accesoDirectoAbreSinError_data() {
    QTest::addColumn<bool>("puertoAparte");
    QTest::newRow("puerto en el servidor") << false;
    // as the window shows a registered connection: the port in "Puerto", not in the server
    QTest::newRow("puerto en su campo") << true;
}

// The launcher carries the user and the port: started from the desktop, the program connects and
// shows the editor, no error in between.
void PruebaProgramaInicio::accesoDirectoAbreSinError() {
    QFETCH(bool, puertoAparte);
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
        if (puertoAparte) {
            w.TxtServidor->setText(b.Servidor());
            w.TxtPuerto->setText(QString::number(b.Puerto()));
        } else {
            w.TxtServidor->setText(b.Servidor() + u':' + QString::number(b.Puerto()));
        }
        w.TxtDbName->setText(b.NombreBase());
        w.TxtUserId->setText(b.Usuario());
        QTest::mouseClick(w.CmdLineaComando, Qt::LeftButton);
        QVERIFY(dialogos.mensajes.isEmpty());
    }
    const QString lanzador = QDir(escritorio.path()).filePath(AccesoDirecto::NombreArchivo(b.NombreBase()));
    QVERIFY(QFile::exists(lanzador));
    // Each start opens without an error: through the desktop's launcher reader, then its Exec
    // line run as written (the format's quoting is the shell's double quotes; "%%" is a "%").
    const QString exec = lineaExec(lanzador);
    QVERIFY2(exec.contains(QString::number(b.Puerto())), qPrintable(exec));
    for (int vez = 0; vez < 2; ++vez) {
        QProcess gio;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), escritorio.path());
        gio.setProcessEnvironment(env);
        // The program outlives gio: it must not write into this test's pipes once they close.
        gio.setStandardOutputFile(QProcess::nullDevice());
        gio.setStandardErrorFile(QProcess::nullDevice());
        if (vez == 0)
            gio.start(QStringLiteral("gio"), {QStringLiteral("launch"), lanzador});
        else
            gio.start(QStringLiteral("sh"), {QStringLiteral("-c"), exec + QStringLiteral(" &")});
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
