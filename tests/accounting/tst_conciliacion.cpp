// The register against the books on SQLite and PostgreSQL, on the demo database, whose journal
// carries the register: a line of 2024 before the books' first opening entry, the opening entry
// of 2025, purchases, a write-off, a revaluation and the depreciation during 2025, its closing
// entry, the opening entry of 2026 and lines of other accounts. The balance at a date is read
// from it by the journal rule; the reconciliation at 31/12/2025 ties, then each side is broken
// one way and the table is checked row by row against figures worked out here.
#include "BaseDePrueba.h"
#include "CNStuffContable.h"
#include "ConciliacionBienes.h"
#include "DB_Dll.h"
#include "LibFunciones.h"
#include "SesionDePrueba.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using Motor = BaseDePrueba::Motor;

// One expected line of the table: account, assets, cost, accumulated depreciation, balances.
struct Esperada {
    QString cuenta;
    int bienes;
    double costo, acumulada, saldoCuenta, saldoAcumulada;
    QString observacion;
};

} // namespace

Q_DECLARE_METATYPE(QList<Esperada>)

class TstConciliacion : public QObject {
    Q_OBJECT

    std::unique_ptr<BaseDePrueba> base_;
    std::unique_ptr<DB_Dll> db_;
    QTemporaryDir dir_;

    void abrir(Motor motor) {
        base_ = std::make_unique<BaseDePrueba>(motor, true);
        QVERIFY2(base_->Lista(), qPrintable(base_->Error()));
        db_ = std::make_unique<DB_Dll>();
        db_->gLogErr = dir_.filePath(QStringLiteral("ZKERR.LOG"));
        ConectarSesionDePrueba(*db_, *base_);
        CNStuffContable::PeriodoActual = QStringLiteral("2026");
    }

  private slots:
    void initTestCase() { LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    void cleanupTestCase() { LibFunciones::resetLocale(); }
    void cleanup() {
        db_.reset();
        base_.reset();
    }

    // The balance of an account at a date: the lines of the date's fiscal year up to the date,
    // its opening entry in and its closing entry out; a year without an opening entry carries
    // the years before it.
    void saldoAUnaFecha_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<double>("saldo");
        for (Motor m : BaseDePrueba::Disponibles()) {
            const QString n = QString::fromLatin1(BaseDePrueba::NombreMotor(m));
            auto fila = [&](const char* caso, const char* fecha, const char* cuenta, double saldo) {
                QTest::newRow(qPrintable(n + u' ' + QLatin1String(caso)))
                    << m << QString::fromLatin1(fecha) << QString::fromLatin1(cuenta) << saldo;
            };
            fila("cierre: apertura sin la compra de 2024, sin el asiento de cierre", "31/12/2025",
                 "1.2.01.01", 24000000);
            fila("cierre: depreciación acumulada (saldo acreedor)", "31/12/2025", "1.2.02.01", -13600000);
            fila("cierre: apertura más la mejora", "31/12/2025", "1.2.01.02", 1440000);
            fila("cierre: revaluación", "31/12/2025", "1.2.01.07", 42000000.5);
            fila("cierre: bien dado de baja", "31/12/2025", "1.2.01.03", 0);
            fila("mitad de año: sin lo posterior a la fecha", "30/06/2025", "1.2.02.01", -8800000);
            fila("mitad de año: la mejora ya está", "30/06/2025", "1.2.01.02", 1440000);
            fila("año sin apertura: las líneas de los años anteriores", "31/12/2024", "1.2.01.01", 24000000);
            fila("año siguiente: solo su propia apertura", "01/01/2026", "1.2.01.07", 42000000.5);
            fila("año siguiente: la compra del servidor", "31/03/2026", "1.2.01.03", 1500000);
        }
    }
    void saldoAUnaFecha() {
        QFETCH(Motor, motor);
        QFETCH(QString, fecha);
        QFETCH(QString, cuenta);
        QFETCH(double, saldo);
        abrir(motor);
        ConciliacionBienes c(*db_);
        const QMap<QString, double> saldos = c.SaldosAl(LibFunciones::AFecha(fecha));
        QCOMPARE(saldos.value(cuenta), saldo);
    }

    // The table at the default date (31/12/2025): every account ties; then each side broken
    // one way, and the accounts the comparison must treat apart.
    void conciliacionPorCuenta_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QStringList>("roturas");
        QTest::addColumn<QList<Esperada>>("filas");
        const Esperada camioneta{"1.2.01.01", 1, 24000000, 13600000, 24000000, 13600000, "Coincide"};
        const Esperada muebles{"1.2.01.02", 1, 1440000, 226000, 1440000, 226000, "Coincide"};
        const Esperada terreno{"1.2.01.07", 1, 42000000.5, 0, 42000000.5, 0, "Coincide"};
        // the truck's cost in the register and in the opening entry
        auto costos = [](const char* registro, const char* libros) {
            return QStringList{
                QStringLiteral("UPDATE MA_BIENES SET COSTO = %1 WHERE CODIGO = 1")
                    .arg(QLatin1String(registro)),
                QStringLiteral(
                    "UPDATE MV_ASIENTOS SET IMPORTE = %1 WHERE PERIODO = 2025 AND TIPO_REG IN ('AP', "
                    "'CI') AND CUENTA = '1.2.01.01'")
                    .arg(QLatin1String(libros))};
        };
        auto camionetaCon = [&](double registro, double libros, const char* observacion) {
            return QList<Esperada>{
                {"1.2.01.01", 1, registro, 13600000, libros, 13600000, observacion}, muebles, terreno};
        };
        // the desks share the truck's accumulated-depreciation account, in the chart and the books
        const QStringList compartida = {
            QStringLiteral(
                "UPDATE MA_CUENTAS SET CODIGO_DEPREC_ACUMULADA = '1.2.02.01' WHERE CODIGO = '1.2.01.02'"),
            QStringLiteral("UPDATE MV_ASIENTOS SET CUENTA = '1.2.02.01' WHERE CUENTA = '1.2.02.02'")};
        const double suma = 13600000 + 226000;
        auto conSuma = [](const char* estado, const char* otra, double suma) {
            return QStringLiteral("%1 (Dep. Acum. compartida con %2: su saldo se compara con la suma, %3)")
                .arg(QLatin1String(estado), QLatin1String(otra), LibFunciones::FormatoImporte(suma));
        };
        for (Motor m : BaseDePrueba::Disponibles()) {
            const QString n = QString::fromLatin1(BaseDePrueba::NombreMotor(m));
            auto fila = [&](const char* caso, const QStringList& roturas, const QList<Esperada>& filas) {
                QTest::newRow(qPrintable(n + u' ' + QLatin1String(caso))) << m << roturas << filas;
            };
            fila("coinciden", {}, {camioneta, muebles, terreno});
            fila("falta un bien", {QStringLiteral("DELETE FROM MA_BIENES WHERE CODIGO = 2")},
                 {camioneta, {"1.2.01.02", 0, 0, 0, 1440000, 226000, "Saldo contable sin bienes"}, terreno});
            fila("depreciación acumulada errónea",
                 {QStringLiteral("UPDATE MV_CALCULO_BIENES SET DEP_ACUMULADA = 13000000 WHERE CODIGO = 1 AND "
                                 "PERIODO = 2025")},
                 {{"1.2.01.01", 1, 24000000, 13000000, 24000000, 13600000, "Difiere"}, muebles, terreno});
            fila("falta una línea de la apertura",
                 {QStringLiteral(
                     "DELETE FROM MV_ASIENTOS WHERE PERIODO = 2025 AND TIPO_REG = 'AP' AND CUENTA = "
                     "'1.2.01.07'")},
                 {camioneta, muebles, {"1.2.01.07", 1, 42000000.5, 0, 7000000.5, 0, "Difiere"}});
            // each figure to the cent, half a cent away from zero: the row's figures add up
            fila("medio centavo: 1000,005 contra 1000,00", costos("1000.005", "1000"),
                 camionetaCon(1000.01, 1000, "Difiere"));
            fila("medio centavo: 2,005 contra 2,00", costos("2.005", "2"), camionetaCon(2.01, 2, "Difiere"));
            fila("menos de medio centavo: 1000,004 contra 1000,00", costos("1000.004", "1000"),
                 camionetaCon(1000, 1000, "Coincide"));
            fila("medio centavo en los dos lados", costos("1000.005", "1000.005"),
                 camionetaCon(1000.01, 1000.01, "Coincide"));
            // only trailing blanks are ignored in a journal line's account
            fila("cuenta del diario con blancos al final",
                 {QStringLiteral("UPDATE MV_ASIENTOS SET CUENTA = '1.2.01.01  ' WHERE CUENTA = '1.2.01.01'")},
                 {camioneta, muebles, terreno});
            fila("cuenta del diario con un blanco adelante",
                 {QStringLiteral("UPDATE MV_ASIENTOS SET CUENTA = ' 1.2.01.01' WHERE CUENTA = '1.2.01.01'")},
                 {{"1.2.01.01", 1, 24000000, 13600000, 0, 13600000, "Difiere"}, muebles, terreno});
            fila(
                "cuenta de depreciación acumulada compartida", compartida,
                {{"1.2.01.01", 1, 24000000, 13600000, 24000000, suma, conSuma("Coincide", "1.2.01.02", suma)},
                 {"1.2.01.02", 1, 1440000, 226000, 1440000, suma, conSuma("Coincide", "1.2.01.01", suma)},
                 terreno});
            // the desks' own depreciation 10,000 more: the sum no longer ties, on both rows
            fila("compartida, con una diferencia en la suma",
                 QStringList(compartida)
                     << QStringLiteral("UPDATE MV_CALCULO_BIENES SET DEP_ACUMULADA = 200000 "
                                       "WHERE CODIGO = 2 AND ID = 0 AND PERIODO = 2025"),
                 {{"1.2.01.01", 1, 24000000, 13600000, 24000000, suma,
                   conSuma("Difiere", "1.2.01.02", 13600000 + 236000)},
                  {"1.2.01.02", 1, 1440000, 236000, 1440000, suma,
                   conSuma("Difiere", "1.2.01.01", 13600000 + 236000)},
                  terreno});
            // an account the register uses that the chart does not flag: its accumulated-depreciation
            // account from the chart row, or else from the assets
            fila("cuenta no marcada como de Bienes de Uso",
                 {QStringLiteral("UPDATE MA_CUENTAS SET BIENES = 0 WHERE CODIGO = '1.2.01.01'")},
                 {camioneta, muebles, terreno});
            fila("cuenta no marcada y sin cuenta de depreciación en el plan",
                 {QStringLiteral(
                     "UPDATE MA_CUENTAS SET BIENES = 0, CODIGO_DEPREC_ACUMULADA = NULL WHERE CODIGO = "
                     "'1.2.01.01'")},
                 {camioneta, muebles, terreno});
        }
    }
    void conciliacionPorCuenta() {
        QFETCH(Motor, motor);
        QFETCH(QStringList, roturas);
        QFETCH(QList<Esperada>, filas);
        abrir(motor);
        for (const QString& rotura : roturas) {
            QString error;
            QVERIFY2(base_->Ejecutar(rotura, &error), qPrintable(error));
        }
        ConciliacionBienes c(*db_);
        const QDate fecha = c.FechaPorDefecto();
        QCOMPARE(fecha, QDate(2025, 12, 31));
        QVERIFY2(c.Calcular(fecha), qPrintable(c.error));
        QCOMPARE(c.ejercicio, 2025);
        QCOMPARE(c.filas.size(), filas.size());
        bool coinciden = true;
        for (int i = 0; i < filas.size(); ++i) {
            const FilaConciliacion& f = c.filas.at(i);
            const Esperada& e = filas.at(i);
            QCOMPARE(f.cuenta, e.cuenta);
            QCOMPARE(f.bienes, e.bienes);
            QCOMPARE(f.costo, e.costo);
            QCOMPARE(f.acumulada, e.acumulada);
            QCOMPARE(f.saldoCuenta, e.saldoCuenta);
            QCOMPARE(f.saldoAcumulada, e.saldoAcumulada);
            QCOMPARE(f.Observacion(), e.observacion);
            // the row's own figures add up to its differences, to the cent
            QCOMPARE(qRound64(f.DiferenciaCosto() * 100),
                     qRound64(e.costo * 100) - qRound64(e.saldoCuenta * 100));
            QCOMPARE(f.cuentaAcumulada.isEmpty(), false);
            coinciden = coinciden && e.observacion.startsWith(QStringLiteral("Coincide"));
        }
        QCOMPARE(c.Coincide(), coinciden);
    }

    // Before the opening sheets (30/06/2025: the depreciation rows of 2024 are the load's rows in
    // zero) the register has no depreciation figure: said, costs compared, no difference.
    void antesDeLasPlanillas_data() {
        QTest::addColumn<Motor>("motor");
        for (Motor m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
    }
    void antesDeLasPlanillas() {
        QFETCH(Motor, motor);
        abrir(motor);
        ConciliacionBienes c(*db_);
        QVERIFY2(c.Calcular(QDate(2025, 6, 30)), qPrintable(c.error));
        QStringList filas;
        for (const FilaConciliacion& f : c.filas)
            filas << QStringLiteral("%1 %2 %3").arg(f.cuenta).arg(f.costo, 0, 'f', 2).arg(f.Observacion());
        const QString sin = QStringLiteral("Sin depreciación en el registro a la fecha (planillas de "
                                           "apertura posteriores): solo se compara el costo");
        // the printer is written off in September: at June it is still in service
        QCOMPARE(filas, (QStringList{QStringLiteral("1.2.01.01 24000000.00 ") + sin,
                                     QStringLiteral("1.2.01.02 1440000.00 ") + sin,
                                     QStringLiteral("1.2.01.03 300000.00 ") + sin,
                                     QStringLiteral("1.2.01.07 35000000.00 Coincide")}));
        QVERIFY(c.Coincide());
        QCOMPARE(c.Resumen(),
                 QStringLiteral("Conciliación al 30/06/2025: la cuenta de Bienes de Uso coincide con la "
                                "contabilidad. 3 cuentas no se pueden comparar del todo (ver su "
                                "observación)."));
        // a cost that differs is still a difference
        QVERIFY(base_->Ejecutar(QStringLiteral("UPDATE MA_BIENES SET COSTO = 23000000 WHERE CODIGO = 1")));
        QVERIFY(c.Calcular(QDate(2025, 6, 30)));
        QCOMPARE(c.filas.first().Observacion(), QStringLiteral("Difiere"));
        QVERIFY(!c.Coincide());
    }

    // The summary says one account in the singular.
    void resumenSingularYPlural_data() {
        QTest::addColumn<QList<bool>>("difieren");
        QTest::addColumn<QString>("resumen");
        const QString al = QStringLiteral("Conciliación al 31/12/2025: ");
        QTest::newRow("una que coincide")
            << QList<bool>{false}
            << al + QStringLiteral("la cuenta de Bienes de Uso coincide con la contabilidad.");
        QTest::newRow("tres que coinciden")
            << QList<bool>{false, false, false}
            << al + QStringLiteral("las 3 cuentas de Bienes de Uso coinciden con la contabilidad.");
        QTest::newRow("una que difiere")
            << QList<bool>{true}
            << al + QStringLiteral("1 de 1 cuenta no coincide con la contabilidad "
                                   "(diferencia de costo 10,00, de depreciación "
                                   "acumulada 0,00).");
        QTest::newRow("una de dos que difiere")
            << QList<bool>{true, false}
            << al + QStringLiteral(
                        "1 de 2 cuentas no coincide con la contabilidad (diferencia de costo 10,00, de "
                        "depreciación acumulada 0,00).");
        QTest::newRow("dos que difieren")
            << QList<bool>{true, true}
            << al + QStringLiteral(
                        "2 de 2 cuentas no coinciden con la contabilidad (diferencia de costo 20,00, de "
                        "depreciación acumulada 0,00).");
    }
    void resumenSingularYPlural() {
        QFETCH(QList<bool>, difieren);
        QFETCH(QString, resumen);
        DB_Dll db;
        ConciliacionBienes c(db);
        c.fecha = QDate(2025, 12, 31);
        for (bool d : difieren) {
            FilaConciliacion f;
            f.cuenta = QStringLiteral("1.2.01.01");
            f.bienes = 1;
            f.costo = 100;
            f.saldoCuenta = d ? 90 : 100;
            c.filas << f;
        }
        QCOMPARE(c.Resumen(), resumen);
    }

    // A user who is not the administrator reads the journal through its confidential synonym:
    // what the synonym hides is not in the books.
    void usuarioConfidencialLeeElSinonimo_data() {
        QTest::addColumn<Motor>("motor");
        for (Motor m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
    }
    void usuarioConfidencialLeeElSinonimo() {
        QFETCH(Motor, motor);
        abrir(motor);
        QVERIFY(base_->Ejecutar(QStringLiteral("DROP VIEW SS_MV_ASIENTOS")));
        QVERIFY(base_->Ejecutar(QStringLiteral(
            "CREATE VIEW SS_MV_ASIENTOS AS SELECT * FROM MV_ASIENTOS WHERE CUENTA <> '1.2.01.07'")));
        ConciliacionBienes c(*db_);
        QVERIFY(c.Calcular(QDate(2025, 12, 31)));
        QVERIFY(c.Coincide());
        db_->gEsAdmin = false;
        db_->Confidencialidad = true;
        QVERIFY(c.Calcular(QDate(2025, 12, 31)));
        QCOMPARE(c.filas.last().cuenta, QStringLiteral("1.2.01.07"));
        QCOMPARE(c.filas.last().saldoCuenta, 0.0);
        QCOMPARE(c.filas.last().Observacion(), QStringLiteral("Bienes sin saldo contable"));
    }

    // With confidentiality, an account the chart hides from a user who is not the administrator
    // is said to be hidden, not compared, and no difference.
    void cuentaOcultaAlUsuario_data() { usuarioConfidencialLeeElSinonimo_data(); }
    void cuentaOcultaAlUsuario() {
        QFETCH(Motor, motor);
        abrir(motor);
        for (const char* sql :
             {"DROP VIEW SS_MV_ASIENTOS", "DROP VIEW SS_MA_CUENTAS",
              "CREATE VIEW SS_MV_ASIENTOS AS SELECT * FROM MV_ASIENTOS WHERE CUENTA <> '1.2.01.07'",
              "CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS WHERE CODIGO <> '1.2.01.07'"})
            QVERIFY2(base_->Ejecutar(QString::fromLatin1(sql)), sql);
        db_->gEsAdmin = false;
        db_->Confidencialidad = true;
        ConciliacionBienes c(*db_);
        QVERIFY(c.Calcular(QDate(2025, 12, 31)));
        const FilaConciliacion& terreno = c.filas.last();
        QCOMPARE(terreno.cuenta, QStringLiteral("1.2.01.07"));
        QCOMPARE(terreno.descripcion, QStringLiteral("(cuenta no visible para este usuario)"));
        QCOMPARE(terreno.estado(), FilaConciliacion::Estado::NoVisible);
        QCOMPARE(terreno.Observacion(), QStringLiteral("Cuenta no visible para este usuario: no se compara"));
        QVERIFY(c.Coincide());
        QCOMPARE(c.Resumen(),
                 QStringLiteral("Conciliación al 31/12/2025: las 2 cuentas de Bienes de Uso coinciden con "
                                "la contabilidad. 1 cuenta no se puede comparar del todo (ver su "
                                "observación)."));
        // without confidentiality the chart hides nothing by design: an account it lacks is said so
        db_->Confidencialidad = false;
        QVERIFY(c.Calcular(QDate(2025, 12, 31)));
        QCOMPARE(c.filas.last().descripcion, QStringLiteral("(no está en el plan de cuentas)"));
    }
};

QTEST_MAIN(TstConciliacion)
#include "tst_conciliacion.moc"
