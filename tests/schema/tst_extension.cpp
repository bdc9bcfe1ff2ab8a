// The loadable extension bdusuite in the sqlite3 shell, on a database the program created: an
// ORDER BY, an "=" and an INSERT on collated columns give what the program's own connection gets.
#include "BaseSuite.h"
#include "ColacionSuite.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
extern "C" void __asan_init();
#endif

namespace {

// Built with AddressSanitizer, the extension needs the sanitizer's runtime loaded first in the
// shell that loads it: the shell itself is not built with it.
void prepararShell(QProcess& p) {
#if defined(__SANITIZE_ADDRESS__)
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&__asan_init), &info) && info.dli_fname) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("LD_PRELOAD"), QString::fromLocal8Bit(info.dli_fname));
        // Qt, loaded by the extension and unloaded with it when the shell closes the database,
        // leaves its static data behind: not a leak of this program's code.
        entorno.insert(QStringLiteral("ASAN_OPTIONS"),
                       entorno.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        p.setProcessEnvironment(entorno);
    }
#else
    Q_UNUSED(p);
#endif
}

struct Salida {
    int estado = -1;
    QStringList lineas;
    QString error;
};

// Runs one statement in the sqlite3 shell, with or without the extension loaded.
Salida shell(const QString& archivo, const QString& sql, bool conExtension = true) {
    QStringList argumentos{QStringLiteral("-batch")};
    if (conExtension)
        argumentos << QStringLiteral("-cmd")
                   << QStringLiteral(".load ") + QCoreApplication::applicationDirPath() + QStringLiteral("/bdusuite");
    argumentos << archivo << sql;
    QProcess p;
    prepararShell(p);
    p.start(QStringLiteral("sqlite3"), argumentos);
    Salida s;
    if (!p.waitForFinished(30000)) return s;
    s.estado = p.exitCode();
    s.lineas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    s.error = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// The same statement on the program's kind of connection (the collation registered).
QStringList programa(const QString& archivo, const QString& sql) {
    QStringList filas;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("programa"));
        db.setDatabaseName(archivo);
        if (!db.open()) return {QStringLiteral("no abre")};
        RegistrarColacionSuite(db);
        QSqlQuery q(db);
        if (!q.exec(sql)) return {q.lastError().text()};
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < q.record().count(); ++i) valores << q.value(i).toString();
            filas << valores.join(u'|');
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("programa"));
    return filas;
}

} // namespace

class PruebaExtension : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString archivo_;
private slots:
    void initTestCase();
    void sinExtensionFalla();
    void consultasIgualesAlPrograma_data();
    void consultasIgualesAlPrograma();
    void insertaConLaColacion();
};

void PruebaExtension::initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) QSKIP("sqlite3 shell not installed");
    archivo_ = dir_.filePath(QStringLiteral("contable.db"));
    BaseSuite::CrearSQLite(archivo_, BaseSuite::Datos::ConDemo);
    // Accounts whose order and equality need the suite's folding: Ñ, accents, case, trailing blanks.
    const QStringList cuentas{QStringLiteral("('9.01', 'ñandú  ')"), QStringLiteral("('9.02', 'Ñandú')"),
                              QStringLiteral("('9.03', 'ábaco')"), QStringLiteral("('9.04', 'Zorro')"),
                              QStringLiteral("('9.05', 'abeto')")};
    const QStringList r =
        programa(archivo_, QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ") + cuentas.join(u','));
    QVERIFY2(r.isEmpty(), qPrintable(r.join(u'\n')));
}

// The wall a user meets without it: the collation is unknown to the plain shell.
void PruebaExtension::sinExtensionFalla() {
    const Salida s = shell(archivo_, QStringLiteral("SELECT CODIGO FROM MA_CUENTAS ORDER BY CODIGO;"), false);
    QVERIFY(s.estado != 0);
    QVERIFY2(s.error.contains(QStringLiteral("no such collation sequence: SUITE")), qPrintable(s.error));
}

void PruebaExtension::consultasIgualesAlPrograma_data() {
    QTest::addColumn<QString>("sql");
    QTest::newRow("order by") << QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS ORDER BY DESCRIPCION, CODIGO");
    QTest::newRow("igual sin mayusculas ni blancos")
        << QStringLiteral("SELECT CODIGO FROM MA_CUENTAS WHERE DESCRIPCION = 'ÑANDÚ' ORDER BY CODIGO");
    QTest::newRow("like con eñe") << QStringLiteral("SELECT CODIGO FROM MA_CUENTAS WHERE DESCRIPCION LIKE 'ñan%' ORDER BY CODIGO");
    QTest::newRow("ltrim rtrim") << QStringLiteral("SELECT '[' || RTRIM(DESCRIPCION) || ']' FROM MA_CUENTAS WHERE CODIGO = '9.01'");
}

void PruebaExtension::consultasIgualesAlPrograma() {
    QFETCH(QString, sql);
    const Salida s = shell(archivo_, sql + u';');
    QVERIFY2(s.estado == 0, qPrintable(s.error));
    const QStringList esperado = programa(archivo_, sql);
    QVERIFY(!esperado.isEmpty());
    QCOMPARE(s.lineas, esperado);
}

// An INSERT through the shell goes through the collated unique key: a code that differs only in
// case and trailing blanks is refused, and the program finds the shell's row.
void PruebaExtension::insertaConLaColacion() {
    Salida s = shell(archivo_, QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, CUIT) VALUES ('1.01.0001x', '20-1');"));
    QVERIFY2(s.estado == 0, qPrintable(s.error));
    s = shell(archivo_, QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, CUIT) VALUES ('1.01.0001X  ', '20-2');"));
    QVERIFY(s.estado != 0);
    QVERIFY2(s.error.contains(QStringLiteral("UNIQUE")), qPrintable(s.error));
    QCOMPARE(programa(archivo_, QStringLiteral("SELECT CUIT FROM MA_CUENTASADIC WHERE CODIGO = '1.01.0001X'")),
             QStringList{QStringLiteral("20-1")});
}

QTEST_MAIN(PruebaExtension)
#include "tst_extension.moc"
