// The embedded database built by real processes started together on a fresh home: whichever
// start comes first builds it, the others wait and find it whole; an empty or schema-less file
// left at its path is replaced by a complete database, never reused; what a creation killed
// half-way leaves (its private file, its lock) stops nobody.
//
// The test program starts copies of itself: "--preparar" prepares the embedded database under
// the XDG_DATA_HOME it is given and prints its path.
#include "BaseSuite.h"
#include "ColacionSuite.h"
#include "ErrorEsquema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

const char* const NombrePrograma = "bienesdeuso";

// The rows of the demo's register in the database at the path; -1 when it cannot be read.
int BienesEn(const QString& ruta) {
    int filas = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("revision"));
        db.setDatabaseName(ruta);
        if (db.open()) {
            RegistrarColacionSuite(db);
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")) && q.next()) filas = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("revision"));
    return filas;
}

} // namespace

class TstBaseIncorporada : public QObject {
    Q_OBJECT

    // Starts n copies at once on the same home and waits for them all; each must end well.
    QStringList prepararALaVez(const QString& datos, int n) {
        QList<QProcess*> procesos;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("XDG_DATA_HOME"), datos);
        for (int i = 0; i < n; ++i) {
            auto* p = new QProcess(this);
            p->setProcessEnvironment(entorno);
            p->setProgram(QCoreApplication::applicationFilePath());
            p->setArguments({QStringLiteral("--preparar")});
            procesos.append(p);
        }
        for (QProcess* p : procesos) p->start();
        QStringList rutas;
        for (QProcess* p : procesos) {
            if (!p->waitForFinished(120000)) qWarning("un proceso no terminó");
            if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
                qWarning("%s", p->readAllStandardError().constData());
            else
                rutas.append(QString::fromUtf8(p->readAllStandardOutput()).trimmed());
            delete p;
        }
        return rutas;
    }

  private slots:
    void preparacion_data() {
        QTest::addColumn<QString>("previo");
        QTest::addColumn<int>("procesos");
        QTest::newRow("carpeta nueva, dos inicios") << QString() << 2;
        QTest::newRow("carpeta nueva, cuatro inicios") << QString() << 4;
        QTest::newRow("archivo vacío") << QStringLiteral("vacio") << 2;
        QTest::newRow("base sin tablas") << QStringLiteral("sin tablas") << 2;
        QTest::newRow("restos de una creación interrumpida") << QStringLiteral("restos") << 2;
    }
    void preparacion() {
        QFETCH(QString, previo);
        QFETCH(int, procesos);
        // several rounds: the race must be lost by nobody, not only by luck
        for (int ronda = 0; ronda < 3; ++ronda) {
            QTemporaryDir home;
            QVERIFY(home.isValid());
            const QString carpeta = home.filePath(QString::fromLatin1(NombrePrograma));
            const QString ruta = carpeta + QStringLiteral("/contable.db");
            QVERIFY(QDir().mkpath(carpeta));
            if (previo == QStringLiteral("vacio")) {
                QFile f(ruta);
                QVERIFY(f.open(QIODevice::WriteOnly));
            } else if (previo == QStringLiteral("sin tablas")) {
                {
                    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("previa"));
                    db.setDatabaseName(ruta);
                    QVERIFY(db.open());
                    QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 7")));
                    db.close();
                }
                QSqlDatabase::removeDatabase(QStringLiteral("previa"));
                QVERIFY(QFileInfo(ruta).size() > 0);
            } else if (previo == QStringLiteral("restos")) {
                // a half-written private file and the lock of a process that no longer runs
                QFile resto(ruta + QStringLiteral(".creando-999999-0badcafe"));
                QVERIFY(resto.open(QIODevice::WriteOnly));
                resto.write("SQLite format 3");
                QFile candado(ruta + QStringLiteral(".lock"));
                QVERIFY(candado.open(QIODevice::WriteOnly));
                candado.write("999999\nbienesdeuso\n" + QSysInfo::machineHostName().toUtf8() + "\n");
            }

            const QStringList rutas = prepararALaVez(home.path(), procesos);
            QCOMPARE(rutas.size(), procesos);
            for (const QString& r : rutas) QCOMPARE(r, ruta);
            QVERIFY2(BienesEn(ruta) > 0, "la base quedó sin el registro de la demostración");
            const QStringList sobrantes =
                QDir(carpeta).entryList({QStringLiteral("contable.db.creando*")}, QDir::Files);
            QVERIFY2(sobrantes.isEmpty(), qPrintable(sobrantes.join(u' ')));
        }
    }

    // A later start keeps the user's data as it is.
    void laBaseDelUsuarioSeConserva() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QCOMPARE(prepararALaVez(home.path(), 1).size(), 1);
        const QString ruta = home.filePath(QStringLiteral("bienesdeuso/contable.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("usuario"));
            db.setDatabaseName(ruta);
            QVERIFY(db.open());
            RegistrarColacionSuite(db);
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("DELETE FROM MA_BIENES WHERE CODIGO <> 1")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("usuario"));
        QCOMPARE(prepararALaVez(home.path(), 2).size(), 2);
        QCOMPARE(BienesEn(ruta), 1);
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], "--preparar") == 0) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QString::fromLatin1(NombrePrograma));
        QCoreApplication::setOrganizationName(QString());
        try {
            std::printf("%s\n", qPrintable(BaseSuite::PrepararBaseIncorporada()));
        } catch (const ErrorEsquema& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        return 0;
    }
    QCoreApplication app(argc, argv);
    TstBaseIncorporada prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_baseincorporada.moc"
