// The accounting service's fiscal-year operations on real SQLite and PostgreSQL databases with
// the suite's schema: ranges, states of a year and the one before, date ranges against the
// registered years, entries outside a range, the last adjustment and the operating dates.
#include "BaseDePrueba.h"
#include "SesionDePrueba.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "Lbc_Asiento.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The exact text expected when no matching fiscal year exists. The \r between its two sentences is
// compared literally.
const QString SinEjercicios =
    QStringLiteral("No se han creado Ejercicios!!!\rPara crear un Ejercicio debe hacerlo "
                   "desde la configuración del sistema");

// A database session connected to a fresh suite database, recording the statements it sends.
struct Sesion : SesionDePrueba {
    explicit Sesion(BaseDePrueba::Motor motor) : SesionDePrueba(motor, false) {
        // Keeps every statement the service sends, in order. Setup through preparar runs on base
        // and is left out, so enviadas holds only the service's own statements.
        db.gCnn.AlEjecutar = [this](const QString& s) { enviadas.append(s); };
    }
    void preparar(const QStringList& sentencias) {
        for (const QString& s : sentencias)
            QVERIFY2(base.Ejecutar(s), qPrintable(s));
    }
    // Inserts one configuration key with an empty VALORAUX. These tests use PERIODO as the default
    // fiscal year, and FECHAOPERDESDE and FECHAOPERHASTA as the operating date limits.
    void configurar(const QString& clave, const QString& valor) {
        preparar(
            {QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX) VALUES ('%1', '%2', '')")
                 .arg(clave, valor)});
    }
    // A fiscal year "anio;desde;hasta;cerrado;cancelacion;cierre" (ISO dates).
    void ejercicio(const QString& definicion) {
        // The definition needs exactly six fields. The year and the three flags go into the
        // statement unquoted, and the two ISO dates are quoted.
        const QStringList c = definicion.split(QLatin1Char(';'));
        preparar(
            {QStringLiteral("INSERT INTO MV_EJERCICIOS (PERIODO, \"fecha desde\", \"fecha hasta\", CERRADO, "
                            "CANCELACION, CIERRE) VALUES (%1, '%2', '%3', %4, %5, %6)")
                 .arg(c[0], c[1], c[2], c[3], c[4], c[5])});
    }
    // Inserts an entry with the given year, number and ISO date, with MES_OPERATIVO 1 and TIPO_REG
    // 'A'. ajusteHasta is placed unquoted, so its default inserts SQL NULL, and a month is passed
    // as text such as "12".
    void asiento(int periodo, int numero, const QString& fecha, int esAjuste = 0,
                 const QString& ajusteHasta = "NULL") {
        preparar({QStringLiteral(
                      "INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, \"numero asiento\", FECHA, TIPO_REG, "
                      "ESAJUSTE, AJUSTE_HASTA) VALUES (%1, 1, %2, '%3', 'A', %4, %5)")
                      .arg(periodo)
                      .arg(numero)
                      .arg(fecha)
                      .arg(esAjuste)
                      .arg(ajusteHasta)});
    }
    QStringList enviadas;
};

void motores() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    for (auto m : BaseDePrueba::Disponibles())
        QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
}

} // namespace

class PruebaAsientoEjercicios : public QObject {
    Q_OBJECT

  private slots:
    void ejercicioPorDefecto_data();
    void ejercicioPorDefecto();
    void ejercicioRango_data() { motores(); }
    void ejercicioRango();
    void ultimoAjuste_data() { motores(); }
    void ultimoAjuste();
    void validaEstadoPeriodoActual_data();
    void validaEstadoPeriodoActual();
    void periodoDadoQuedaComoDefecto_data() { motores(); }
    void periodoDadoQuedaComoDefecto();
    void fechaHastaUltimoPeriodo_data() { motores(); }
    void fechaHastaUltimoPeriodo();
    void validaRangoFechaEjercicio_data();
    void validaRangoFechaEjercicio();
    void ejercicioAnteriorCerrado_data();
    void ejercicioAnteriorCerrado();
    void existenMovFueraPeriodo_data();
    void existenMovFueraPeriodo();
    void fechaValidada_data();
    void fechaValidada();
    void erroresSegunLaOperacion_data() { motores(); }
    void erroresSegunLaOperacion();
};

void PruebaAsientoEjercicios::ejercicioPorDefecto_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    QTest::addColumn<QString>("valor"); // "-" = no key
    QTest::addColumn<int>("anio");
    for (auto m : BaseDePrueba::Disponibles()) {
        const QByteArray n = BaseDePrueba::NombreMotor(m);
        // The configured value is trimmed before it is read as a number. A missing key and a
        // non-numeric value both give 0.
        QTest::newRow(n + " configurado") << m << "2024" << 2024;
        QTest::newRow(n + " con blancos") << m << " 2025 " << 2025;
        QTest::newRow(n + " sin clave") << m << "-" << 0;
        QTest::newRow(n + " no numerico") << m << "dos mil" << 0;
    }
}

void PruebaAsientoEjercicios::ejercicioPorDefecto() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(QString, valor);
    QFETCH(int, anio);
    DialogosGuionados dialogos;
    Sesion s(motor);
    if (valor != QStringLiteral("-")) s.configurar("PERIODO", valor);
    Lbc_Asiento asiento(s.db);
    QCOMPARE(int(asiento.EjercicioDefecto()), anio);
    // Setup statements are not recorded, so the first statement the service sends must be this
    // PERIODO lookup.
    QCOMPARE(s.enviadas.value(0),
             QStringLiteral("SELECT VALOR, valoraux FROM TA_CONFIGURACION WHERE CLAVE = 'PERIODO'"));
    QVERIFY(dialogos.mensajes.isEmpty());
}

void PruebaAsientoEjercicios::ejercicioRango() {
    QFETCH(BaseDePrueba::Motor, motor);
    DialogosGuionados dialogos;
    Sesion s(motor);
    // The default year 2024 runs from July to June, so the range it gives crosses the calendar
    // year.
    s.configurar("PERIODO", "2024");
    s.ejercicio("2023;2023-01-01;2023-12-31;1;0;0");
    s.ejercicio("2024;2024-07-01;2025-06-30;0;0;0");
    Lbc_Asiento asiento(s.db);
    QCOMPARE(int(asiento.EjercicioDefecto()), 2024);

    // The outputs are preset to show that the call overwrites them.
    QString desde = "x", hasta = "y";
    asiento.EjercicioRango(desde, hasta);
    QCOMPARE(s.enviadas.last(), QStringLiteral("SELECT * FROM MV_EJERCICIOS WHERE PERIODO = 2024"));
    // Dates come back as dd/MM/yyyy, taken from the default year's row when no year is passed.
    QCOMPARE(desde, QStringLiteral("01/07/2024"));
    QCOMPARE(hasta, QStringLiteral("30/06/2025"));

    // An explicit year overrides the configured default.
    asiento.EjercicioRango(desde, hasta, QStringLiteral("2023"));
    QCOMPARE(desde, QStringLiteral("01/01/2023"));
    QCOMPARE(hasta, QStringLiteral("31/12/2023"));
    QVERIFY(dialogos.mensajes.isEmpty());

    // A year that does not exist: the two-line message, plain, and both dates empty.
    asiento.EjercicioRango(desde, hasta, QStringLiteral("2030"));
    QCOMPARE(dialogos.mensajes.size(), 1);
    QCOMPARE(dialogos.ultimo().texto, SinEjercicios);
    QCOMPARE(dialogos.ultimo().estilo, 0);
    QCOMPARE(dialogos.ultimo().titulo, Dialogos::TituloAplicacion()); // no title of its own
    QCOMPARE(desde, QString());
    QCOMPARE(hasta, QString());

    // A typed year goes in as its number.
    asiento.EjercicioRango(desde, hasta, QStringLiteral("2023 OR 1=1"));
    // Only the leading number of the typed year reaches the statement, so this finds the 2023
    // range.
    QCOMPARE(s.enviadas.last(), QStringLiteral("SELECT * FROM MV_EJERCICIOS WHERE PERIODO = 2023"));
    QCOMPARE(desde, QStringLiteral("01/01/2023"));
}

void PruebaAsientoEjercicios::ultimoAjuste() {
    QFETCH(BaseDePrueba::Motor, motor);
    DialogosGuionados dialogos;
    Sesion s(motor);
    s.configurar("PERIODO", "2024");
    s.asiento(2024, 10, "2024-02-10");
    // The only adjustment so far belongs to 2023. The first lookup is filtered on the default year
    // 2024 and EsAjuste = 1, so it finds nothing: both texts are emptied and the number is set to
    // 0.
    s.asiento(2023, 90, "2023-12-31", 1, "12");
    Lbc_Asiento asiento(s.db);

    QString fecha = "x", periodo = "y";
    QVariant numero = 99;
    asiento.UltimoAjuste(fecha, periodo, numero);
    QCOMPARE(s.enviadas.last(),
             QStringLiteral("SELECT top 1  * FROM MV_ASIENTOS WHERE PERIODO = 2024 AND EsAjuste = 1"));
    QCOMPARE(fecha, QString());
    QCOMPARE(periodo, QString());
    QCOMPARE(numero.toInt(), 0);

    // Once an adjusting entry dated 31/03 exists in 2024, the outputs give its date as dd/MM/yyyy,
    // its AJUSTE_HASTA as the period and its entry number.
    s.asiento(2024, 57, "2024-03-31", 1, "3");
    asiento.UltimoAjuste(fecha, periodo, numero);
    QCOMPARE(fecha, QStringLiteral("31/03/2024"));
    QCOMPARE(periodo, QStringLiteral("3"));
    QCOMPARE(numero.toInt(), 57);
    QVERIFY(dialogos.mensajes.isEmpty());
}

void PruebaAsientoEjercicios::validaEstadoPeriodoActual_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    QTest::addColumn<QStringList>("ejercicios");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<bool>("cierre");
    QTest::addColumn<bool>("cancelacion");
    QTest::addColumn<bool>("noCreado");
    // A year before 2024 that is fully closed, with CERRADO, CANCELACION and CIERRE all set.
    const QString cerrado23 = "2023;2023-01-01;2023-12-31;1;1;1";
    for (auto m : BaseDePrueba::Disponibles()) {
        const QByteArray n = BaseDePrueba::NombreMotor(m);
        // With no years at all, the check fails with the SinEjercicios text and sets only the
        // not-created flag.
        QTest::newRow(n + " sin ejercicios")
            << m << QStringList() << false << SinEjercicios << false << false << true;
        QTest::newRow(n + " abierto y anterior cerrado")
            << m << QStringList{cerrado23, "2024;2024-01-01;2024-12-31;0;0;0"} << true << "" << false << false
            << false;
        // For the default year 2024, CERRADO gives the closing message, compared with its trailing
        // blank, and sets lCierre. CANCELACION gives the cancellation message and sets
        // lCancelacion. Both together give one combined message and set both flags.
        QTest::newRow(n + " cerrado")
            << m << QStringList{cerrado23, "2024;2024-01-01;2024-12-31;1;0;0"} << false
            << "El Periodo tiene realizado el Cierre de libros contables " << true << false << false;
        QTest::newRow(n + " cancelado")
            << m << QStringList{cerrado23, "2024;2024-01-01;2024-12-31;0;1;0"} << false
            << "El Periodo tiene realizada la Cancelacion de saldos de cuentas de resultados" << false << true
            << false;
        QTest::newRow(n + " cerrado y cancelado")
            << m << QStringList{cerrado23, "2024;2024-01-01;2024-12-31;1;1;0"} << false
            << "El Periodo tiene realizado el Cierre y la Cancelacion de saldos de cuentas de resultados"
            << true << true << false;
        // Here the year before counts as closed only through CERRADO. 2023 with only CIERRE set
        // still fails, and the message names 2023.
        QTest::newRow(n + " anterior abierto")
            << m
            << QStringList{"2022;2022-01-01;2022-12-31;1;1;1", "2023;2023-01-01;2023-12-31;0;0;1",
                           "2024;2024-01-01;2024-12-31;0;0;0"}
            << false << "El Periodo anterior (2023) no tiene realizado el cierre" << false << false << false;
        // The check passes when the default year 2024 has no year before it. It also passes when
        // 2024 is not registered at all, even though 2022 and 2023 are open.
        QTest::newRow(n + " primer ejercicio")
            << m << QStringList{"2024;2024-01-01;2024-12-31;0;0;0"} << true << "" << false << false << false;
        QTest::newRow(n + " ejercicio no registrado")
            << m << QStringList{"2022;2022-01-01;2022-12-31;0;0;0", "2023;2023-01-01;2023-12-31;0;0;0"}
            << true << "" << false << false << false;
    }
}

void PruebaAsientoEjercicios::validaEstadoPeriodoActual() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(QStringList, ejercicios);
    QFETCH(bool, valido);
    QFETCH(QString, mensaje);
    QFETCH(bool, cierre);
    QFETCH(bool, cancelacion);
    QFETCH(bool, noCreado);
    DialogosGuionados dialogos;
    Sesion s(motor);
    s.configurar("PERIODO", "2024");
    for (const QString& e : ejercicios)
        s.ejercicio(e);
    Lbc_Asiento asiento(s.db);

    QString texto;
    bool lCierre = false, lCancelacion = false, lNoCreado = false;
    // Every case checks the default year 2024 and reads all years in PERIODO order.
    QCOMPARE(asiento.ValidaEstadoPeriodoActual(texto, &lCierre, &lCancelacion, &lNoCreado), valido);
    QCOMPARE(s.enviadas.last(), QStringLiteral("SELECT * FROM MV_EJERCICIOS ORDER BY PERIODO"));
    QCOMPARE(texto, mensaje);
    QCOMPARE(lCierre, cierre);
    QCOMPARE(lCancelacion, cancelacion);
    QCOMPARE(lNoCreado, noCreado);
    // The outputs are optional.
    QString otro;
    // Omitting the three flag outputs gives the same result and the same message.
    QCOMPARE(asiento.ValidaEstadoPeriodoActual(otro), valido);
    QCOMPARE(otro, mensaje);
    QVERIFY(dialogos.mensajes.isEmpty());
}

void PruebaAsientoEjercicios::periodoDadoQuedaComoDefecto() {
    QFETCH(BaseDePrueba::Motor, motor);
    DialogosGuionados dialogos;
    Sesion s(motor);
    s.configurar("PERIODO", "2024");
    s.ejercicio("2022;2022-01-01;2022-12-31;0;0;0");
    s.ejercicio("2023;2023-01-01;2023-12-31;0;0;0");
    s.ejercicio("2024;2024-01-01;2024-12-31;0;0;0");
    Lbc_Asiento asiento(s.db);

    QString texto;
    // Passing "2023" as the year to check makes it the service's default for later calls, even
    // though the check fails because 2022 is not closed. EjercicioDefecto and EjercicioRango
    // without a year then use 2023.
    QVERIFY(!asiento.ValidaEstadoPeriodoActual(texto, nullptr, nullptr, nullptr, QStringLiteral("2023")));
    QCOMPARE(texto, QStringLiteral("El Periodo anterior (2022) no tiene realizado el cierre"));
    QCOMPARE(int(asiento.EjercicioDefecto()), 2023);
    QString desde, hasta;
    asiento.EjercicioRango(desde, hasta);
    QCOMPARE(desde, QStringLiteral("01/01/2023"));
    QVERIFY(dialogos.mensajes.isEmpty());
}

void PruebaAsientoEjercicios::fechaHastaUltimoPeriodo() {
    QFETCH(BaseDePrueba::Motor, motor);
    DialogosGuionados dialogos;
    Sesion s(motor);
    Lbc_Asiento asiento(s.db);
    // With no years registered, the result is the fallback date 30/12/1899.
    QCOMPARE(asiento.FechaHastaUltimoPeriodo(), QDate(1899, 12, 30));
    s.ejercicio("2024;2024-07-01;2025-06-30;0;0;0");
    s.ejercicio("2023;2023-07-01;2024-06-30;1;0;0");
    // The years are inserted out of PERIODO order, yet the result is the end of 2024's year,
    // 30/06/2025, read through the ordered query.
    QCOMPARE(asiento.FechaHastaUltimoPeriodo(), QDate(2025, 6, 30));
    QCOMPARE(s.enviadas.last(), QStringLiteral("SELECT * FROM MV_EJERCICIOS ORDER BY PERIODO"));
    QVERIFY(dialogos.mensajes.isEmpty());
}

void PruebaAsientoEjercicios::validaRangoFechaEjercicio_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    QTest::addColumn<bool>("conEjercicios");
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("hasta");
    QTest::addColumn<QString>("periodo"); // "" = not passed
    QTest::addColumn<bool>("valido");
    for (auto m : BaseDePrueba::Disponibles()) {
        const QByteArray n = BaseDePrueba::NombreMotor(m);
        // Rows marked with years register 2023 and 2024, each running from January to December.
        // With no years registered, any range is valid.
        QTest::newRow(n + " sin ejercicios") << m << false << "01/01/2024"
                                             << "31/12/2024"
                                             << "" << true;
        // Year bounds are inclusive: a range starting on 2024's last day overlaps 2024, and one
        // ending on 2023's first day overlaps 2023. Naming a year leaves that year out of the
        // check. So the range is valid for 2024 itself, but naming 2023 does not excuse an overlap
        // with 2024, as the crossing and inner rows show.
        QTest::newRow(n + " toca el ultimo dia") << m << true << "31/12/2024"
                                                 << "30/12/2025"
                                                 << "" << false;
        QTest::newRow(n + " toca el ultimo dia del mismo") << m << true << "31/12/2024"
                                                           << "30/12/2025"
                                                           << "2024" << true;
        QTest::newRow(n + " toca el primer dia") << m << true << "01/01/2022"
                                                 << "01/01/2023"
                                                 << "" << false;
        QTest::newRow(n + " posterior") << m << true << "01/01/2025"
                                        << "31/12/2025"
                                        << "" << true;
        QTest::newRow(n + " dentro") << m << true << "01/03/2024"
                                     << "31/03/2024"
                                     << "" << false;
        QTest::newRow(n + " dentro de otro") << m << true << "01/03/2024"
                                             << "31/03/2024"
                                             << "2023" << false;
        QTest::newRow(n + " cruza dos") << m << true << "01/06/2023"
                                        << "01/06/2024"
                                        << "2023" << false;
        // A range that encloses whole years overlaps them too.
        QTest::newRow(n + " encierra un ejercicio") << m << true << "01/06/2022"
                                                    << "01/06/2025"
                                                    << "" << false;
        QTest::newRow(n + " se modifica a si mismo") << m << true << "01/01/2024"
                                                     << "31/12/2024"
                                                     << "2024" << true;
    }
}

void PruebaAsientoEjercicios::validaRangoFechaEjercicio() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(bool, conEjercicios);
    QFETCH(QString, desde);
    QFETCH(QString, hasta);
    QFETCH(QString, periodo);
    QFETCH(bool, valido);
    DialogosGuionados dialogos;
    Sesion s(motor);
    if (conEjercicios) {
        s.ejercicio("2023;2023-01-01;2023-12-31;1;0;0");
        s.ejercicio("2024;2024-01-01;2024-12-31;0;0;0");
    }
    Lbc_Asiento asiento(s.db);
    // An empty periodo column means no year argument at all, passed as nullopt.
    const auto lPeriodo = periodo.isEmpty() ? std::nullopt : std::optional<QString>(periodo);
    QCOMPARE(asiento.ValidaRangoFechaEjercicio(desde, hasta, lPeriodo), valido);
    QVERIFY(dialogos.mensajes.isEmpty());
}

void PruebaAsientoEjercicios::ejercicioAnteriorCerrado_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    QTest::addColumn<QString>("ejercicio");
    QTest::addColumn<bool>("cerrado");
    QTest::addColumn<QString>("queda");
    for (auto m : BaseDePrueba::Disponibles()) {
        const QByteArray n = BaseDePrueba::NombreMotor(m);
        // The default year is 2025. 2022 has CERRADO set, 2023 has only CIERRE, and 2024 and 2025
        // have neither. Either flag counts as closed here: 2024 passes on 2023's CIERRE, while
        // 2025 fails because 2024 is open. A year with no earlier registered years passes.
        QTest::newRow(n + " primer ejercicio") << m << "2022" << true << "2022";
        QTest::newRow(n + " anterior cerrado") << m << "2023" << true << "2023";
        QTest::newRow(n + " anterior con asiento de cierre") << m << "2024" << true << "2024";
        QTest::newRow(n + " anterior abierto") << m << "2025" << false << "2025";
        // "-1" is replaced by the default year 2025, and the argument itself is changed to it.
        QTest::newRow(n + " menos uno es el de defecto") << m << "-1" << false << "2025";
        QTest::newRow(n + " anterior a todos") << m << "1990" << true << "1990";
    }
}

void PruebaAsientoEjercicios::ejercicioAnteriorCerrado() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(QString, ejercicio);
    QFETCH(bool, cerrado);
    QFETCH(QString, queda);
    DialogosGuionados dialogos;
    Sesion s(motor);
    s.configurar("PERIODO", "2025");
    s.ejercicio("2022;2022-01-01;2022-12-31;1;0;0");
    s.ejercicio("2023;2023-01-01;2023-12-31;0;0;1");
    s.ejercicio("2024;2024-01-01;2024-12-31;0;0;0");
    s.ejercicio("2025;2025-01-01;2025-12-31;0;0;0");
    Lbc_Asiento asiento(s.db);
    QCOMPARE(asiento.EjercicioAnteriorCerrado(ejercicio), cerrado);
    QCOMPARE(ejercicio, queda);
    // The statement selects every earlier year in order, using the year left after any
    // replacement.
    QCOMPARE(s.enviadas.last(),
             QStringLiteral("SELECT * FROM MV_EJERCICIOS WHERE PERIODO < %1 ORDER BY PERIODO").arg(queda));
    QVERIFY(dialogos.mensajes.isEmpty());
}

void PruebaAsientoEjercicios::existenMovFueraPeriodo_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    QTest::addColumn<QString>("periodo");
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("hasta");
    QTest::addColumn<bool>("existen");
    for (auto m : BaseDePrueba::Disponibles()) {
        const QByteArray n = BaseDePrueba::NombreMotor(m);
        // Entries are dated 15/03 and 31/12 in 2024, and 01/06 and 30/06 in 2023. An entry dated
        // on the range's last day counts as outside, as does one before its first day. Only
        // entries of the given year are looked at, so 2023 within its range finds none, and
        // neither does 2020, which has no entries.
        QTest::newRow(n + " todos dentro") << m << "2024"
                                           << "01/01/2024"
                                           << "01/01/2025" << false;
        QTest::newRow(n + " uno en el ultimo dia") << m << "2024"
                                                   << "01/01/2024"
                                                   << "31/12/2024" << true;
        QTest::newRow(n + " uno antes del comienzo") << m << "2024"
                                                     << "01/04/2024"
                                                     << "01/01/2025" << true;
        QTest::newRow(n + " otro ejercicio") << m << "2023"
                                             << "01/01/2023"
                                             << "31/12/2023" << false;
        QTest::newRow(n + " ejercicio sin asientos") << m << "2020"
                                                     << "01/01/2020"
                                                     << "31/12/2020" << false;
    }
}

void PruebaAsientoEjercicios::existenMovFueraPeriodo() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(QString, periodo);
    QFETCH(QString, desde);
    QFETCH(QString, hasta);
    QFETCH(bool, existen);
    DialogosGuionados dialogos;
    Sesion s(motor);
    s.asiento(2024, 1, "2024-03-15");
    s.asiento(2024, 2, "2024-12-31");
    s.asiento(2023, 1, "2023-06-01");
    s.asiento(2023, 2, "2023-06-30");
    Lbc_Asiento asiento(s.db);
    QCOMPARE(asiento.ExistenMovFueraPeriodo(periodo, desde, hasta), existen);
    // Only the head of the statement is fixed: the year filter on VAL(PERIODO), then a date
    // condition that begins with FECHA <=.
    QVERIFY(s.enviadas.last().startsWith(
        QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE VAL(PERIODO) = %1 AND (FECHA <= ").arg(periodo)));
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));

    // A range end that is not a date is reported under the operation's name.
    QVERIFY(!asiento.ExistenMovFueraPeriodo(periodo, QStringLiteral("31/02/2024"), hasta));
    QCOMPARE(dialogos.mensajes.size(), 1);
    QCOMPARE(dialogos.ultimo().titulo, QStringLiteral("Error en ExistenMovFueraPeriodo"));
}

void PruebaAsientoEjercicios::fechaValidada_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    QTest::addColumn<bool>("conLimites");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("mensaje");
    // Each message is compared word for word, including its capitals and punctuation.
    const QString fueraDeRango = "La fecha ingresada No es una Fecha Operativa posible!";
    for (auto m : BaseDePrueba::Disponibles()) {
        const QByteArray n = BaseDePrueba::NombreMotor(m);
        // Empty or blank input asks for a date. Text that is not a date, or a day that does not
        // exist, is called incorrect. A date outside FECHAOPERDESDE to FECHAOPERHASTA gets
        // fueraDeRango, while both limit days are accepted. With neither key configured, any real
        // date passes.
        QTest::newRow(n + " vacia") << m << true << "" << true << "Debe ingresar una fecha";
        QTest::newRow(n + " en blanco") << m << true << "   " << true << "Debe ingresar una fecha";
        QTest::newRow(n + " inexistente")
            << m << true << "31/02/2024" << true << "La fecha ingresada no es correcta!!";
        QTest::newRow(n + " texto") << m << true << "ayer" << true << "La fecha ingresada no es correcta!!";
        QTest::newRow(n + " antes del primer dia") << m << true << "31/12/2023" << true << fueraDeRango;
        QTest::newRow(n + " despues del ultimo") << m << true << "01/01/2025" << true << fueraDeRango;
        QTest::newRow(n + " primer dia") << m << true << "01/01/2024" << false << "";
        QTest::newRow(n + " ultimo dia") << m << true << "31/12/2024" << false << "";
        QTest::newRow(n + " sin limites configurados") << m << false << "01/01/1990" << false << "";
    }
}

void PruebaAsientoEjercicios::fechaValidada() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(bool, conLimites);
    QFETCH(QString, campo);
    QFETCH(bool, error);
    QFETCH(QString, mensaje);
    DialogosGuionados dialogos;
    Sesion s(motor);
    if (conLimites) {
        s.configurar("FECHAOPERDESDE", "01/01/2024");
        s.configurar("FECHAOPERHASTA", "31/12/2024");
    }
    Lbc_Asiento asiento(s.db);
    QString texto;
    bool hayError = false;
    QVERIFY(!asiento.FechaValidada(campo, texto, hayError).isValid());
    QCOMPARE(hayError, error);
    QCOMPARE(texto, mensaje);
    // An error already raised by the caller is never cleared.
    hayError = true;
    // 15/06/2024 is inside the limits, so a flag reset by a valid date would show up here.
    asiento.FechaValidada(QStringLiteral("15/06/2024"), texto, hayError);
    QVERIFY(hayError);
    QVERIFY(dialogos.mensajes.isEmpty());
}

void PruebaAsientoEjercicios::erroresSegunLaOperacion() {
    QFETCH(BaseDePrueba::Motor, motor);
    DialogosGuionados dialogos;
    Sesion s(motor);
    // Dropping MV_EJERCICIOS makes every fiscal-year lookup fail.
    s.preparar({"DROP TABLE MV_EJERCICIOS"});
    Lbc_Asiento asiento(s.db);

    // Operations with their own error report: the data layer's report, then theirs; the
    // default answer (Anular) leaves with the value reached.
    dialogos.mensajes.clear();
    QString texto;
    // The check returns false, and its own report is the last message shown.
    QVERIFY(!asiento.ValidaEstadoPeriodoActual(texto));
    QCOMPARE(dialogos.ultimo().titulo, QStringLiteral("Error en ValidaEstadoPeriodoActual"));
    dialogos.mensajes.clear();
    // On error, the end date falls back to the same 30/12/1899 returned when no years exist.
    QCOMPARE(asiento.FechaHastaUltimoPeriodo(), QDate(1899, 12, 30));
    QCOMPARE(dialogos.ultimo().titulo, QStringLiteral("Error en FechaHastaUltimoPeriodo"));

    // Operations without one: the error reaches the caller.
    QString desde, hasta;
    // These two operations show no message of their own, so ErrorEjecucion propagates out of the
    // call.
    QVERIFY_THROWS_EXCEPTION(ErrorEjecucion, asiento.EjercicioRango(desde, hasta));
    QString anio = QStringLiteral("2024");
    QVERIFY_THROWS_EXCEPTION(ErrorEjecucion, asiento.EjercicioAnteriorCerrado(anio));
}

QTEST_MAIN(PruebaAsientoEjercicios)
#include "tst_asientoejercicios.moc"
