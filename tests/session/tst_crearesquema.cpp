// Creating the suite's tables in an empty database from the command line (@CrearEsquema), and
// start-up on a database without them: one clear message, no SQL errors.
#include "BaseVacia.h"
#include "CNStuffContable.h"
#include "CrearEsquema.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "LineaComando.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The command line that names the empty database, as a user would write it.
QString lineaPara(const BaseVacia& base, const QString& pedido) {
    const QString servidor = base.plataforma == QStringLiteral("sqlite") ? QStringLiteral("sqlite:")
                                                                        : QStringLiteral("pg:") + base.servidor;
    return QStringLiteral("@Server=%1;@DbName=%2;@Usuario=%3;@Password=;@CrearEsquema=%4;")
        .arg(servidor, base.base, base.usuario, pedido);
}

int cuenta(DB_Dll& db, const QString& tabla) {
    QSqlQuery q(db.gCnn.db());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + tabla) || !q.next()) return -1;
    return q.value(0).toInt();
}

} // namespace

class PruebaCrearEsquema : public QObject {
    Q_OBJECT
private slots:
    void creaYNoRepite_data();
    void creaYNoRepite();
    void noTocaUnaBaseConTablas_data();
    void noTocaUnaBaseConTablas();
    void lineaIncompleta();
    void inicioSinTablasDiceComoCrearlas_data();
    void inicioSinTablasDiceComoCrearlas();
};

void PruebaCrearEsquema::creaYNoRepite_data() {
    QTest::addColumn<QString>("plataforma");
    QTest::addColumn<QString>("pedido");
    for (const QString& p : BaseVacia::Plataformas()) {
        QTest::newRow(qPrintable(p + " solo tablas")) << p << QStringLiteral("SI");
        QTest::newRow(qPrintable(p + " con demo")) << p << QStringLiteral("demo");
    }
}

// The tables (and the demo data when asked) are created once; a second run refuses and leaves
// the database as it is.
void PruebaCrearEsquema::creaYNoRepite() {
    QFETCH(QString, plataforma);
    QFETCH(QString, pedido);
    BaseVacia base(plataforma);
    if (plataforma == QStringLiteral("sqlite")) {
        // A new file: the program creates it whole.
        QFile::remove(base.base);
    }
    const QString linea = lineaPara(base, pedido);
    QVERIFY(CrearEsquema::EsLineaCrearEsquema({linea}));
    {
        DialogosGuionados dialogos;
        DB_Dll db;
        QCOMPARE(CrearEsquema::Ejecutar({linea}, db), 0);
        QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
    }
    DialogosGuionados dialogos;
    DB_Dll db;
    base.Conectar(db);
    const bool demo = pedido.toUpper() == QStringLiteral("DEMO");
    QVERIFY(cuenta(db, QStringLiteral("MA_BIENES")) >= 0);
    QCOMPARE(cuenta(db, QStringLiteral("MA_CUENTAS")) > 0, demo);
    QCOMPARE(cuenta(db, QStringLiteral("TA_CONFIGURACION")) > 0, demo);
    QVERIFY(QSqlQuery(db.gCnn.db()).exec(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO) VALUES ('1.01.0001')")));

    const int filas = cuenta(db, QStringLiteral("MA_CUENTASADIC"));
    DB_Dll otra;
    QCOMPARE(CrearEsquema::Ejecutar({linea}, otra), 2);
    QCOMPARE(cuenta(db, QStringLiteral("MA_CUENTASADIC")), filas);
}

void PruebaCrearEsquema::noTocaUnaBaseConTablas_data() {
    QTest::addColumn<QString>("plataforma");
    for (const QString& p : BaseVacia::Plataformas())
        if (p != QStringLiteral("sqlite")) QTest::newRow(qPrintable(p)) << p;
}

// One of the suite's tables is enough to leave the database alone: nothing else is created.
void PruebaCrearEsquema::noTocaUnaBaseConTablas() {
    QFETCH(QString, plataforma);
    BaseVacia base(plataforma);
    QVERIFY(base.Ejecutar({QStringLiteral("CREATE TABLE TA_CONFIGURACION (CLAVE varchar(40), VALOR varchar(255))")}));
    DialogosGuionados dialogos;
    DB_Dll db;
    QCOMPARE(CrearEsquema::Ejecutar({lineaPara(base, QStringLiteral("SI"))}, db), 2);
    QVERIFY(!db.ExisteTablaDB(QStringLiteral("MA_BIENES")));
}

void PruebaCrearEsquema::lineaIncompleta() {
    DialogosGuionados dialogos;
    DB_Dll db;
    QCOMPARE(CrearEsquema::Ejecutar({QStringLiteral("@Server=sqlite:;@DbName=/tmp/x.db;@CrearEsquema=TAL;")}, db), 3);
    QCOMPARE(CrearEsquema::Ejecutar({QStringLiteral("@Server=sqlite:;@CrearEsquema=SI;")}, db), 3);
    // a key the creation does not know: nothing is created
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("nueva.db"));
    QCOMPARE(CrearEsquema::Ejecutar(
                 {QStringLiteral("@Server=sqlite:;@DbName=%1;@CrearEsquema=SI;@Prueba=SI;").arg(ruta)}, db),
             3);
    QVERIFY(!QFileInfo::exists(ruta));
    QVERIFY(!db.gOpenFlag);
}

void PruebaCrearEsquema::inicioSinTablasDiceComoCrearlas_data() {
    QTest::addColumn<QString>("plataforma");
    for (const QString& p : BaseVacia::Plataformas()) QTest::newRow(qPrintable(p)) << p;
}

// Start-up on an empty database: one message that names the database and the way to create the
// tables on the session's own server, port, database and user (never the password), then the
// program ends.
void PruebaCrearEsquema::inicioSinTablasDiceComoCrearlas() {
    QFETCH(QString, plataforma);
    BaseVacia base(plataforma);
    if (plataforma == QStringLiteral("sqlite")) QVERIFY(base.Ejecutar({QStringLiteral("CREATE TABLE OTRA (X int)")}));
    DialogosGuionados dialogos;
    DB_Dll db;
    int terminado = 0;
    db.TerminarPrograma = [&](int, const QString&) { ++terminado; };
    QString linea = lineaPara(base, QStringLiteral("SI"));
    linea.replace(QStringLiteral("@CrearEsquema=SI;"), QString());
    linea.replace(QStringLiteral("@Password=;"), QStringLiteral("@Password=Secreto123;"));
    CNStuffContable::InicioSistema(linea, db);
    QCOMPARE(terminado, 1);
    QCOMPARE(dialogos.mensajes.size(), 1);
    const QString texto = dialogos.ultimo().texto;
    QVERIFY2(texto.contains(QStringLiteral("no tiene las tablas del sistema contable")), qPrintable(texto));
    QVERIFY2(texto.contains(QStringLiteral("@CrearEsquema=SI;")), qPrintable(texto));
    QVERIFY2(texto.contains(base.base), qPrintable(texto));
    QVERIFY(!texto.contains(QStringLiteral("Secreto123")));
    QCOMPARE(dialogos.ultimo().titulo, QStringLiteral("Atención!!!"));

    // The line shown is this database's, one quoted argument per key with blanks between them (a
    // message box wraps it there); run as shown, with the user's own password, it creates the tables.
    QStringList argumentos;
    for (const auto& m : QRegularExpression(QStringLiteral("\"(@[^\"]*)\"")).globalMatch(texto))
        argumentos << m.captured(1);
    QString servidor = linea.section(u';', 0, 0) + u';';
    QCOMPARE(argumentos,
             (QStringList{servidor, QStringLiteral("@DbName=") + base.base + u';',
                          QStringLiteral("@Usuario=") + base.usuario + u';', QStringLiteral("@Password=...;"),
                          QStringLiteral("@CrearEsquema=SI;")}));
    QVERIFY2(texto.contains(QStringLiteral("\" \"@DbName=")), qPrintable(texto));
    if (plataforma == QStringLiteral("sqlite")) return; // a file is created new, never over another
    argumentos.replaceInStrings(QStringLiteral("@Password=...;"), QStringLiteral("@Password=;"));
    DB_Dll otra;
    QCOMPARE(CrearEsquema::Ejecutar(argumentos, otra), 0);
}

QTEST_MAIN(PruebaCrearEsquema)
#include "tst_crearesquema.moc"
