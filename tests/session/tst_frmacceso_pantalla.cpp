// The connection window in a real window (an X server with a window manager), driven by the real
// mouse and keyboard:
// - a click inside an empty field and typing give only what was typed (the field's prompt is
//   never part of its value), and the desktop launcher made then carries it;
// - a server that asks for a password nobody gave brings the window up at once, no error dialog
//   first, with the cursor in the password, and the password typed there reaches the server; the
//   failed connections are in the user's error log.
#include "../ventanas/PantallaReal.h"
#include "AccesoDirecto.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "ServidorPideClave.h"
#include "frmAcceso.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class PruebaFrmAccesoPantalla : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
    }
    void clicEnCampoVacio_data();
    void clicEnCampoVacio();
    void claveQueFaltaSeLaPide();
};

void PruebaFrmAccesoPantalla::clicEnCampoVacio_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("enLanzador");
    QTest::newRow("Usuario") << QStringLiteral("TxtUserId") << QStringLiteral("ana")
                             << QStringLiteral("@Usuario=ana;");
    QTest::newRow("Base de datos") << QStringLiteral("TxtDbName") << QStringLiteral("conta")
                                   << QStringLiteral("@DbName=conta;");
    QTest::newRow("Servidor") << QStringLiteral("TxtServidor") << QStringLiteral("srv01")
                              << QStringLiteral("@Server=pg:srv01;");
}

void PruebaFrmAccesoPantalla::clicEnCampoVacio() {
    QFETCH(QString, campo);
    QFETCH(QString, tecleado);
    QFETCH(QString, enLanzador);
    QTemporaryDir carpeta;
    qputenv("XDG_CONFIG_HOME", carpeta.filePath(QStringLiteral("config")).toLocal8Bit());
    DialogosGuionados dialogos;
    frmAcceso w(carpeta.path());
    w.CarpetaEscritorio = carpeta.filePath(QStringLiteral("Escritorio"));
    w.NombreEjecutable = QStringLiteral("bienesdeuso");
    w.CboPlataformaDB->setCurrentIndex(2);
    auto* destino = w.findChild<QLineEdit*>(campo);
    QVERIFY(destino);
    QVERIFY(destino->text().isEmpty());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    const QString fallo = PantallaReal::Recorrer([&](PantallaReal::Guion& g) {
        g.Esperar(QStringLiteral("la ventana activa"), [&] { return w.isActiveWindow(); });
        g.Clic(destino, 1);
        g.Esperar(QStringLiteral("el foco en el campo"),
                  [&] { return PantallaReal::Guion::Enfocado(destino); });
        g.Escribir(tecleado);
        g.Esperar(QStringLiteral("lo tecleado en el campo"), [&] { return destino->text() == tecleado; });
    });
    QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
    QCOMPARE(w.Valor(destino), tecleado);

    QTest::mouseClick(w.CmdLineaComando, Qt::LeftButton);
    QVERIFY(dialogos.mensajes.isEmpty());
    QFile lanzador(QDir(w.CarpetaEscritorio).filePath(AccesoDirecto::NombreArchivo(w.Valor(w.TxtDbName))));
    QVERIFY(lanzador.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(lanzador.readAll());
    QVERIFY2(texto.contains(enLanzador), qPrintable(texto));
    QVERIFY2(!texto.contains(QStringLiteral("ngrese")), qPrintable(texto));
}

void PruebaFrmAccesoPantalla::claveQueFaltaSeLaPide() {
    QTemporaryDir carpeta;
    qputenv("XDG_CONFIG_HOME", carpeta.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", carpeta.filePath(QStringLiteral("estado")).toLocal8Bit());

    // The server, on a thread of its own: every connection is asked for its password.
    QMutex cerrojo;
    QList<QByteArray> recibidas;
    std::atomic<quint16> puerto{0};
    std::atomic<bool> parar{false};
    QThread* servidor = QThread::create([&] {
        QTcpServer escucha;
        if (!escucha.listen(QHostAddress::LocalHost)) return;
        puerto = escucha.serverPort();
        while (!parar) {
            if (!escucha.waitForNewConnection(100)) continue;
            QTcpSocket* s = escucha.nextPendingConnection();
            const QByteArray clave = ServidorPideClave::PedirPassword(*s);
            QMutexLocker l(&cerrojo);
            recibidas << clave;
            s->close();
            delete s;
        }
    });
    servidor->start();
    QTRY_VERIFY(puerto != 0);

    DB_Dll db;
    db.NombreEjecutable = QStringLiteral("bienesdeuso");
    db.gProveedor = QStringLiteral("PostgreSQL");
    db.gServidor = QStringLiteral("127.0.0.1:%1").arg(puerto.load());
    db.gDBName = QStringLiteral("conta");
    db.gUsuario = QStringLiteral("ana");
    InstalarVentanaAcceso(db);
    bool volvio = false;
    QTimer::singleShot(0, [&] {
        db.OpenServerADODB(false, 3, QString(), true, true);
        volvio = true;
    });
    const QString clave = QStringLiteral("Pato Verde7");
    const QString fallo = PantallaReal::Recorrer([&](PantallaReal::Guion& g) {
        frmAcceso* ventana = nullptr;
        g.Esperar(QStringLiteral("Control de Acceso, sin otro aviso antes"), [&] {
            ventana = qobject_cast<frmAcceso*>(QApplication::activeModalWidget());
            return ventana && PantallaReal::Guion::Enfocado(ventana->TxtUserPassword);
        });
        const QString leyenda = g.EnGui([&] { return ventana->Label1[0]->text(); });
        if (leyenda != QStringLiteral("El servidor pide la contraseña del usuario ana"))
            throw PantallaReal::Fallo{QStringLiteral("leyenda: ") + leyenda};
        g.Escribir(clave);
        g.Tecla(QStringLiteral("Return"));
        g.Esperar(QStringLiteral("la contraseña en el servidor"), [&] {
            QMutexLocker l(&cerrojo);
            return recibidas.size() >= 2;
        });
        // The test server then hangs up: the connection error, answered No.
        g.Esperar(QStringLiteral("el error de conexión, activo"), [] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return caja && caja->isActiveWindow();
        });
        g.Tecla(QStringLiteral("Escape"));
        g.Esperar(QStringLiteral("el fin del intento"), [&] { return volvio; });
    });
    parar = true;
    servidor->wait();
    delete servidor;
    QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
    QCOMPARE(recibidas, (QList<QByteArray>{QByteArray(), clave.toUtf8()}));
    QVERIFY(!db.gOpenFlag);
    QVERIFY(db.DesistioElUsuario);

    // Both failures are in the user's log, neither with the password.
    QFile registro(carpeta.filePath(QStringLiteral("estado/bienesdeuso/ZKERR.LOG")));
    QVERIFY(registro.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(registro.readAll());
    QCOMPARE(texto.count(QStringLiteral("OpenServerADODB")), 2);
    QVERIFY2(texto.contains(QStringLiteral("conta del servidor 127.0.0.1:")), qPrintable(texto));
    QVERIFY(!texto.contains(clave));
}

PANTALLA_REAL_MAIN(PruebaFrmAccesoPantalla)

#include "tst_frmacceso_pantalla.moc"
