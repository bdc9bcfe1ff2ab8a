// The program itself started with a password on its command line, as the README's line starts it:
// while it logs in to the server, /proc/<pid>/cmdline (what ps shows to every user of the machine)
// holds none of the password, and the server still receives the password the user wrote. The
// server is a listener on loopback that speaks PostgreSQL's start of a connection and asks for the
// password in clear, so that the password the program sends can be read.
#include "ServidorPideClave.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

class PruebaProgramaPassword : public QObject {
    Q_OBJECT
private slots:
    void passwordFueraDeLaLineaDeComandos_data();
    void passwordFueraDeLaLineaDeComandos();
};

void PruebaProgramaPassword::passwordFueraDeLaLineaDeComandos_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("password");
    QTest::newRow("la línea en un argumento")
        << QStringList{QStringLiteral("@Server=pg:127.0.0.1:PUERTO;@DbName=conta;@Usuario=ana;@Password=Año$2026;")}
        << QStringLiteral("Año$2026");
    QTest::newRow("la línea en varios argumentos")
        << QStringList{QStringLiteral("@Server=pg:127.0.0.1:PUERTO;"), QStringLiteral("@DbName=conta;"),
                       QStringLiteral("@Usuario=ana;"), QStringLiteral("@Password=Pato"), QStringLiteral("Verde7;")}
        << QStringLiteral("Pato Verde7");
}

void PruebaProgramaPassword::passwordFueraDeLaLineaDeComandos() {
    QFETCH(QStringList, argumentos);
    QFETCH(QString, password);
    QTcpServer servidor;
    QVERIFY(servidor.listen(QHostAddress::LocalHost));
    argumentos.replaceInStrings(QStringLiteral("PUERTO"), QString::number(servidor.serverPort()));

    QTemporaryDir casa;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("HOME"), casa.path());
    entorno.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("datos")));
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
    entorno.insert(QStringLiteral("XDG_STATE_HOME"), casa.filePath(QStringLiteral("estado")));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.remove(QStringLiteral("PGPASSWORD"));
    entorno.remove(QStringLiteral("PGPASSFILE"));
    QProcess programa;
    programa.setProcessEnvironment(entorno);
    programa.setWorkingDirectory(casa.path());
    programa.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bienesdeuso"), argumentos);
    QVERIFY(programa.waitForStarted());

    // The program waits for the server's answer to its password: its command line is read then.
    QVERIFY(servidor.waitForNewConnection(60000));
    QTcpSocket* conexion = servidor.nextPendingConnection();
    QCOMPARE(QString::fromUtf8(ServidorPideClave::PedirPassword(*conexion)), password);
    QFile linea(QStringLiteral("/proc/%1/cmdline").arg(programa.processId()));
    QVERIFY(linea.open(QIODevice::ReadOnly));
    const QString visto = QString::fromUtf8(linea.readAll()).replace(QChar(0), QChar(u' '));
    for (const QString& parte : password.split(u' '))
        QVERIFY2(!visto.contains(parte), qPrintable(visto));
    QVERIFY2(visto.contains(QStringLiteral("@DbName=conta;")), qPrintable(visto));
    QVERIFY2(visto.contains(QStringLiteral("@Password=")), qPrintable(visto));

    programa.kill();
    programa.waitForFinished();
}

QTEST_MAIN(PruebaProgramaPassword)
#include "tst_programa_password.moc"
