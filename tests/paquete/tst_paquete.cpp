// The Debian package (scripts/paquete), unpacked into a temporary root with dpkg -x: it holds the
// program with what it reads from its folder, the SQLite extension, the desktop entry and the
// icons; the program started from there on a fresh home creates its embedded database and opens
// the editor.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The package scripts/paquete left in the build folder (the folder above the programs).
QString paquete() {
    QDir build(QCoreApplication::applicationDirPath());
    build.cdUp();
    const QStringList debs = build.entryList({QStringLiteral("bienesdeuso_*.deb")}, QDir::Files, QDir::Time);
    return debs.isEmpty() ? QString() : build.filePath(debs.first());
}

int accesos(const QString& archivo) {
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lector"));
        db.setDatabaseName(archivo);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM Control_Acceso"), db);
            if (q.next()) n = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("lector"));
    return n;
}

} // namespace

class PruebaPaquete : public QObject {
    Q_OBJECT
    QTemporaryDir raiz_;
private slots:
    void initTestCase();
    void contenido_data();
    void contenido();
    void arrancaDesdeElPaquete();
};

void PruebaPaquete::initTestCase() {
    const QString deb = paquete();
    if (deb.isEmpty()) QSKIP("no package in the build folder: scripts/paquete builds it");
    QCOMPARE(QProcess::execute(QStringLiteral("dpkg"), {QStringLiteral("-x"), deb, raiz_.path()}), 0);
}

void PruebaPaquete::contenido_data() {
    QTest::addColumn<QString>("ruta");
    for (const char* r : {"usr/bin/bienesdeuso", "usr/lib/bienesdeuso/bienesdeuso", "usr/lib/bienesdeuso/bdusuite.so",
                          "usr/lib/bienesdeuso/consultas.kvd", "usr/lib/bienesdeuso/Styles/Office2007.qss",
                          "usr/lib/bienesdeuso/bienesdeuso.png", "usr/share/applications/bienesdeuso.desktop",
                          "usr/share/icons/hicolor/48x48/apps/bienesdeuso.png",
                          "usr/share/icons/hicolor/256x256/apps/bienesdeuso.png",
                          "usr/share/metainfo/ar.com.bienesdeuso.metainfo.xml"})
        QTest::newRow(r) << QString::fromLatin1(r);
}

void PruebaPaquete::contenido() {
    QFETCH(QString, ruta);
    QVERIFY2(QFileInfo::exists(raiz_.filePath(ruta)), qPrintable(ruta));
}

// Started through /usr/bin on a fresh home, offscreen: the embedded database is created with the
// demo data, start-up records the access, and the editor stays open until it is closed.
void PruebaPaquete::arrancaDesdeElPaquete() {
    QTemporaryDir casa;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("HOME"), casa.path());
    entorno.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("datos")));
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess programa;
    programa.setProcessEnvironment(entorno);
    programa.setWorkingDirectory(casa.path());
    programa.start(raiz_.filePath(QStringLiteral("usr/bin/bienesdeuso")), {});
    QVERIFY(programa.waitForStarted());
    const QString base = casa.filePath(QStringLiteral("datos/bienesdeuso/contable.db"));
    QTRY_VERIFY_WITH_TIMEOUT(accesos(base) == 1, 60000);
    QTest::qWait(1000);
    QCOMPARE(programa.state(), QProcess::Running);
    programa.kill();
    programa.waitForFinished();
}

QTEST_MAIN(PruebaPaquete)
#include "tst_paquete.moc"
