// The accounting service's asset numbering and account checks on real SQLite and PostgreSQL
// databases with the suite's schema: the statements sent, the answers, the messages; and its
// date and check-number arithmetic.
#include "BaseDePrueba.h"
#include "SesionDePrueba.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "Lbc_Asiento.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// A database session connected to a fresh suite database, recording the statements it sends.
struct Sesion : SesionDePrueba {
    // Records each statement the service sends through the session connection in enviadas, so a
    // check can compare the last one with the exact text it expects. Setup run by preparar goes
    // through base and is not recorded.
    explicit Sesion(BaseDePrueba::Motor motor) : SesionDePrueba(motor, false) {
        db.gCnn.AlEjecutar = [this](const QString& s) { enviadas.append(s); };
    }
    // Runs each setup statement directly on the test database. A failing statement fails the test
    // with its own text as the message. QVERIFY2 leaves only this helper, so the calling test
    // function goes on running after a failed setup statement, with the failure already recorded.
    void preparar(const QStringList& sentencias) {
        for (const QString& s : sentencias)
            QVERIFY2(base.Ejecutar(s), qPrintable(s));
    }
    QStringList enviadas;
};

// One account row for each case the checks tell apart. 1.2.01 is usable, an asset and adjusting,
// and has a row in MA_CUENTASADIC. 1.2 is a title and 1.2.02 has a NULL title. 1.2.03 is written
// off and 1.2.04 is blocked. The last code holds a quote, written doubled as SQL literals require.
const QStringList Cuentas = {
    "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, BIENES, DADA_DE_BAJA, BLOQUEO, AJUSTE) "
    "VALUES ('1.2.01', 'Rodados', 0, 1, 0, 0, 1)",
    "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, BIENES, DADA_DE_BAJA, BLOQUEO, AJUSTE) "
    "VALUES ('1.2', 'Bienes de uso', 1, 0, 0, 0, 0)",
    "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, BIENES, DADA_DE_BAJA, BLOQUEO, AJUSTE) "
    "VALUES ('1.2.02', 'Muebles', NULL, 1, 0, 0, 0)",
    "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, BIENES, DADA_DE_BAJA, BLOQUEO, AJUSTE) "
    "VALUES ('1.2.03', 'Baja', 0, 1, 1, 0, 0)",
    "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, BIENES, DADA_DE_BAJA, BLOQUEO, AJUSTE) "
    "VALUES ('1.2.04', 'Bloqueada', 0, 1, 0, 1, 0)",
    "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, BIENES, DADA_DE_BAJA, BLOQUEO, AJUSTE) "
    "VALUES ('O''Brien', 'Con comilla', 0, 0, 0, 0, 0)",
    "INSERT INTO MA_CUENTASADIC (CODIGO, CUIT) VALUES ('1.2.01', '20-1')",
};

// Builds a data table whose only column is the engine, with one row per engine that BaseDePrueba
// reports as available, named after it. Every test using it runs once per available engine.
void motores() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    for (auto m : BaseDePrueba::Disponibles())
        QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
}

} // namespace

class PruebaAsientoCuentas : public QObject {
    Q_OBJECT

    // For the operations that read no table: one session on a SQLite suite database.
    struct SinTablas {
        // sesion is declared before asiento so it is constructed first, because asiento is built
        // from sesion.db. Reordering these two members would hand asiento a session that is not
        // built yet.
        Sesion sesion{BaseDePrueba::Motor::SQLite};
        Lbc_Asiento asiento{sesion.db};
    };
    // Created in initTestCase and destroyed in cleanupTestCase. The tests that read no table share
    // this one session instead of building a database for each data row.
    std::unique_ptr<SinTablas> local_;

  private slots:
    void initTestCase() { local_ = std::make_unique<SinTablas>(); }
    void cleanupTestCase() { local_.reset(); }
    void numeracionDeBienes_data() { motores(); }
    void numeracionDeBienes();
    void existeCuentas_data();
    void existeCuentas();
    void cuentaImputable_data();
    void cuentaImputable();
    void datosAdicionales_data() { motores(); }
    void datosAdicionales();
    void erroresSeInformanConLaRutina_data() { motores(); }
    void erroresSeInformanConLaRutina();
    void ultimoDiaMes_data();
    void ultimoDiaMes();
    void calculoDV_data();
    void calculoDV();
    void calculoDVDeNulo();
    void interfazDeComprobantes();
};

void PruebaAsientoCuentas::numeracionDeBienes() {
    QFETCH(BaseDePrueba::Motor, motor);
    DialogosGuionados dialogos;
    Sesion s(motor);
    Lbc_Asiento asiento(s.db);

    // With MA_BIENES and its change table empty, both numberings start at 1.
    QCOMPARE(asiento.UltimoIDBienDeUso(), QStringLiteral("1"));
    QCOMPARE(s.enviadas.last(), QStringLiteral("SELECT MAX(CODIGO) AS [ELCODIGO] FROM MA_BIENES"));
    QCOMPARE(asiento.UltimoIDNovedadBienDeUso(QStringLiteral("41")), QStringLiteral("1"));
    QCOMPARE(s.enviadas.last(),
             QStringLiteral("SELECT MAX(ID) AS [ELID] FROM MA_BIENES_novedades WHERE CODIGO = 41"));

    s.preparar({"INSERT INTO MA_BIENES (CODIGO, SERIE) VALUES (7, 'A')",
                "INSERT INTO MA_BIENES (CODIGO, SERIE) VALUES (41, 'B')",
                "INSERT INTO MA_BIENES_NOVEDADES (CODIGO, ID) VALUES (41, 1)",
                "INSERT INTO MA_BIENES_NOVEDADES (CODIGO, ID) VALUES (41, 2)",
                "INSERT INTO MA_BIENES_NOVEDADES (CODIGO, ID) VALUES (7, 9)"});
    // Each number is the highest stored value plus one. The asset codes 7 and 41 give 42. The
    // change IDs of code 41 are 1 and 2, which give 3, and the single ID 9 of code 7 gives 10.
    QCOMPARE(asiento.UltimoIDBienDeUso(), QStringLiteral("42"));
    // The blanks around the code are trimmed, so the statement sent is the same as for "41".
    QCOMPARE(asiento.UltimoIDNovedadBienDeUso(QStringLiteral(" 41 ")), QStringLiteral("3"));
    QCOMPARE(s.enviadas.last(),
             QStringLiteral("SELECT MAX(ID) AS [ELID] FROM MA_BIENES_novedades WHERE CODIGO = 41"));
    QCOMPARE(asiento.UltimoIDNovedadBienDeUso(QStringLiteral("7")), QStringLiteral("10"));

    // The code is numeric: typed text after the number never reaches the statement.
    QCOMPARE(asiento.UltimoIDNovedadBienDeUso(QStringLiteral("41 OR 1=1")), QStringLiteral("3"));
    QCOMPARE(s.enviadas.last(),
             QStringLiteral("SELECT MAX(ID) AS [ELID] FROM MA_BIENES_novedades WHERE CODIGO = 41"));
    // A code with no leading number gives 1. MA_BIENES still holding its 2 rows shows that the
    // typed text deleted nothing.
    QCOMPARE(asiento.UltimoIDNovedadBienDeUso(QStringLiteral("x'; DELETE FROM MA_BIENES; --")),
             QStringLiteral("1"));
    QCOMPARE(s.base.Valor("SELECT COUNT(*) FROM MA_BIENES").toInt(), 2);
    // None of these calls should raise a message. If one does, the first message's text becomes
    // the failure text; value(0) gives an empty message when the list is empty.
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

void PruebaAsientoCuentas::existeCuentas_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    QTest::addColumn<QString>("cuenta");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("sentencia");
    for (auto m : BaseDePrueba::Disponibles()) {
        const QByteArray n = BaseDePrueba::NombreMotor(m);
        // These rows show that ExisteCuentas trims the code and accepts a title account. It
        // rejects written-off and blocked accounts, as well as unknown ones. It doubles every
        // quote in the code it sends, so the quote row finds O'Brien and the injection row is
        // looked up as one literal code.
        QTest::newRow(n + " imputable") << m << " 1.2.01 " << true << "Rodados"
                                        << "SELECT * FROM MA_CUENTAS WHERE Codigo = '1.2.01'";
        QTest::newRow(n + " titulo") << m << "1.2" << true << "Bienes de uso"
                                     << "SELECT * FROM MA_CUENTAS WHERE Codigo = '1.2'";
        QTest::newRow(n + " dada de baja") << m << "1.2.03" << false << ""
                                           << "SELECT * FROM MA_CUENTAS WHERE Codigo = '1.2.03'";
        QTest::newRow(n + " bloqueada") << m << "1.2.04" << false << ""
                                        << "SELECT * FROM MA_CUENTAS WHERE Codigo = '1.2.04'";
        QTest::newRow(n + " inexistente") << m << "9.9" << false << ""
                                          << "SELECT * FROM MA_CUENTAS WHERE Codigo = '9.9'";
        QTest::newRow(n + " comilla") << m << "O'Brien" << true << "Con comilla"
                                      << "SELECT * FROM MA_CUENTAS WHERE Codigo = 'O''Brien'";
        QTest::newRow(n + " inyeccion") << m << "x' OR '1'='1" << false << ""
                                        << "SELECT * FROM MA_CUENTAS WHERE Codigo = 'x'' OR ''1''=''1'";
    }
}

void PruebaAsientoCuentas::existeCuentas() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(QString, cuenta);
    QFETCH(bool, existe);
    QFETCH(QString, nombre);
    QFETCH(QString, sentencia);
    DialogosGuionados dialogos;
    Sesion s(motor);
    s.preparar(Cuentas);
    Lbc_Asiento asiento(s.db);

    // Every output starts at a marker value, so a rejected account can be shown to leave all four
    // outputs untouched.
    const QVariant sinLlenar(QStringLiteral("sin llenar"));
    QVariant tipo = sinLlenar, leido = sinLlenar, bien = sinLlenar, ajuste = sinLlenar;
    QCOMPARE(asiento.ExisteCuentas(cuenta, &tipo, &leido, &bien, &ajuste), existe);
    QCOMPARE(s.enviadas.last(), sentencia);
    if (existe) {
        QCOMPARE(leido.toString(), nombre);
        // 1.2.01 was inserted with TITULO 0, BIENES 1 and AJUSTE 1, and 1.2 with TITULO 1 and
        // BIENES 0. The outputs tipo, bien and ajuste must carry those column values.
        if (cuenta.trimmed() == QStringLiteral("1.2.01")) {
            QCOMPARE(tipo.toInt(), 0);
            QCOMPARE(bien.toInt(), 1);
            QCOMPARE(ajuste.toInt(), 1);
        } else if (cuenta == QStringLiteral("1.2")) {
            QCOMPARE(tipo.toInt(), 1);
            QCOMPARE(bien.toInt(), 0);
        }
    } else {
        // Nothing is filled for an account that is not usable.
        QCOMPARE(tipo, sinLlenar);
        QCOMPARE(leido, sinLlenar);
        QCOMPARE(bien, sinLlenar);
        QCOMPARE(ajuste, sinLlenar);
    }
    // The call without outputs must give the same answer.
    QCOMPARE(asiento.ExisteCuentas(cuenta), existe);
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

void PruebaAsientoCuentas::cuentaImputable_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    QTest::addColumn<QString>("cuenta");
    QTest::addColumn<bool>("imputable");
    for (auto m : BaseDePrueba::Disponibles()) {
        const QByteArray n = BaseDePrueba::NombreMotor(m);
        QTest::newRow(n + " imputable") << m << "1.2.01" << true;
        QTest::newRow(n + " titulo") << m << "1.2" << false;
        // A NULL TITULO counts as usable; only a title flag of 1 makes the account not usable.
        QTest::newRow(n + " titulo nulo") << m << "1.2.02" << true;
        QTest::newRow(n + " dada de baja") << m << "1.2.03" << false;
        QTest::newRow(n + " bloqueada") << m << "1.2.04" << false;
        QTest::newRow(n + " inexistente") << m << "9.9" << false;
        // A leading blank and three trailing NUL characters must be stripped before the code is
        // used. The row still matches 1.2.01, and the statement sent must contain no NUL.
        QTest::newRow(n + " rellena con ceros")
            << m << QStringLiteral(" 1.2.01") + QString(3, QChar(0)) << true;
        QTest::newRow(n + " comilla") << m << "O'Brien" << true;
    }
}

void PruebaAsientoCuentas::cuentaImputable() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(QString, cuenta);
    QFETCH(bool, imputable);
    DialogosGuionados dialogos;
    Sesion s(motor);
    s.preparar(Cuentas);
    Lbc_Asiento asiento(s.db);

    QCOMPARE(asiento.CuentaImputable(cuenta), imputable);
    // Only the ends of the statement are fixed. The condition excludes written-off and blocked
    // accounts but filters no title, so the title row is refused from the data it reads.
    QVERIFY(s.enviadas.last().startsWith(QStringLiteral("SELECT * FROM MA_CUENTAS WHERE CODIGO ='")));
    QVERIFY(s.enviadas.last().endsWith(QStringLiteral("' AND DADA_DE_BAJA=0 AND BLOQUEO = 0")));
    QVERIFY(!s.enviadas.last().contains(QChar(0)));
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

void PruebaAsientoCuentas::datosAdicionales() {
    QFETCH(BaseDePrueba::Motor, motor);
    DialogosGuionados dialogos;
    Sesion s(motor);
    s.preparar(Cuentas);
    Lbc_Asiento asiento(s.db);

    // The recordset is passed in already open on another query. The checks that follow show that
    // the call leaves it closed, whether or not the account has extra data.
    Recordset rs;
    s.db.AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTAS"), rs);
    QVERIFY(rs.Abierto());
    QVERIFY(asiento.ExisteDatosAdicionales(QStringLiteral(" 1.2.01 "), rs));
    QCOMPARE(s.enviadas.last(), QStringLiteral("SELECT * FROM MA_CUENTASADIC WHERE Codigo = '1.2.01'"));
    QVERIFY(!rs.Abierto());
    QVERIFY(!asiento.ExisteDatosAdicionales(QStringLiteral("1.2.02"), rs));
    QVERIFY(!asiento.ExisteDatosAdicionales(QStringLiteral("O'Brien"), rs));
    QVERIFY(!rs.Abierto());
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

void PruebaAsientoCuentas::erroresSeInformanConLaRutina() {
    QFETCH(BaseDePrueba::Motor, motor);
    DialogosGuionados dialogos;
    Sesion s(motor);
    // Dropping both tables makes the change numbering and the extra-data lookup fail when they
    // open their queries.
    s.preparar({"DROP TABLE MA_BIENES_NOVEDADES", "DROP TABLE MA_CUENTASADIC"});
    Lbc_Asiento asiento(s.db);

    // The failed opening is reported by the data layer; the operation then reports its own
    // error under its routine name, and the default answer (Anular) gives the value reached.
    dialogos.mensajes.clear();
    // With the table missing, the numbering returns an empty string instead of a number. The last
    // message is titled after the routine and offers the Anular, Reintentar and Ignorar buttons.
    QCOMPARE(asiento.UltimoIDNovedadBienDeUso(QStringLiteral("1")), QString());
    QVERIFY(!dialogos.mensajes.isEmpty());
    QCOMPARE(dialogos.ultimo().titulo, QStringLiteral("Error en UltimoIdNovedadBienDeUso"));
    QCOMPARE(dialogos.ultimo().botones(), Estilo::AnularReintentarIgnorar);

    dialogos.mensajes.clear();
    Recordset rs;
    QVERIFY(!asiento.ExisteDatosAdicionales(QStringLiteral("1"), rs));
    QCOMPARE(dialogos.ultimo().titulo, QStringLiteral("Error en ExisteDatosAdicionales"));

    // Ignorar goes on with the next step: the numbering still ends without an answer.
    dialogos.mensajes.clear();
    // Six answers of 5 are queued to be taken by the prompts in place of the default. Even when it
    // goes on past each error, the numbering still returns an empty string.
    for (int i = 0; i < 6; ++i)
        dialogos.respuestas.enqueue(5);
    QCOMPARE(asiento.UltimoIDNovedadBienDeUso(QStringLiteral("1")), QString());
}

void PruebaAsientoCuentas::ultimoDiaMes_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("anio");
    QTest::addColumn<int>("dia");
    // Leap-year rules: 2024 and 2000 are leap years, while 2023 and 1900 are not, since 1900 is
    // divisible by 100 but not by 400. "02" is read as month 2, and a two-digit year 24 still
    // gives 29. A month outside 1 to 12, an empty or non-numeric month, or a non-numeric year each
    // give 0.
    QTest::newRow("febrero bisiesto") << "2"
                                      << "2024" << 29;
    QTest::newRow("febrero comun") << "2"
                                   << "2023" << 28;
    QTest::newRow("febrero 1900 no bisiesto") << "2"
                                              << "1900" << 28;
    QTest::newRow("febrero 2000 bisiesto") << "02"
                                           << "2000" << 29;
    QTest::newRow("abril") << "4"
                           << "2024" << 30;
    QTest::newRow("enero") << "1"
                           << "2023" << 31;
    QTest::newRow("diciembre") << "12"
                               << "2023" << 31;
    QTest::newRow("anio de dos cifras") << "2"
                                        << "24" << 29;
    QTest::newRow("mes cero") << "0"
                              << "2024" << 0;
    QTest::newRow("mes trece") << "13"
                               << "2024" << 0;
    QTest::newRow("mes negativo") << "-1"
                                  << "2024" << 0;
    QTest::newRow("mes vacio") << ""
                               << "2024" << 0;
    QTest::newRow("mes no numerico") << "feb"
                                     << "2024" << 0;
    QTest::newRow("anio no numerico") << "2"
                                      << "abc" << 0;
}

void PruebaAsientoCuentas::ultimoDiaMes() {
    QFETCH(QString, mes);
    QFETCH(QString, anio);
    QFETCH(int, dia);
    QCOMPARE(int(local_->asiento.UltimoDiaMes(mes, anio)), dia);
}

void PruebaAsientoCuentas::calculoDV_data() {
    QTest::addColumn<QVariant>("cuenta");
    QTest::addColumn<int>("dv");
    QTest::newRow("1234") << QVariant(QStringLiteral("1234")) << 50;
    QTest::newRow("123456 se reduce") << QVariant(QStringLiteral("123456")) << 10;
    QTest::newRow("vacio") << QVariant(QString()) << 0;
    // Non-digit characters add nothing. In "1.2-3", the 1 is weighted 9, the 2 is weighted 5 and
    // the 3 is weighted 1, giving 9 + 10 + 3 = 22.
    QTest::newRow("no digitos cuentan cero") << QVariant(QStringLiteral("1.2-3")) << 9 * 1 + 5 * 2 + 1 * 3;
    QTest::newRow("diez nueves") << QVariant(QStringLiteral("9999999999")) << 45;
    // A number gives the same check digit as its digits written as text.
    QTest::newRow("numero") << QVariant(1234) << 50;
}

void PruebaAsientoCuentas::calculoDV() {
    QFETCH(QVariant, cuenta);
    QFETCH(int, dv);
    QCOMPARE(int(local_->asiento.CalculoDV(cuenta)), dv);
}

void PruebaAsientoCuentas::calculoDVDeNulo() {
    try {
        // A null QVariant must raise ErrorEjecucion with Number 94 instead of returning a value.
        // Reaching QFAIL means nothing was thrown.
        local_->asiento.CalculoDV(QVariant());
        QFAIL("un valor nulo debe dar un error de ejecución");
    } catch (const ErrorEjecucion& e) {
        QCOMPARE(e.Number, 94);
    }
}

void PruebaAsientoCuentas::interfazDeComprobantes() {
    Lbc_Asiento& asiento = local_->asiento;
    // The separator is removed, numbers are padded with zeros to eight digits, and the display
    // form drops those leading zeros again.
    QCOMPARE(asiento.EliminaCarNroAsiento(QStringLiteral("0001-000123")), QStringLiteral("0001000123"));
    QCOMPARE(asiento.FormatNroAsiento(QStringLiteral("123")), QStringLiteral("00000123"));
    QCOMPARE(asiento.FMTNroAsiento(QStringLiteral("123")), QStringLiteral("00000123"));
    QCOMPARE(asiento.FormatDisplayNroAsiento(QStringLiteral("00000123")), QStringLiteral("123"));
}

QTEST_MAIN(PruebaAsientoCuentas)
#include "tst_asientocuentas.moc"
