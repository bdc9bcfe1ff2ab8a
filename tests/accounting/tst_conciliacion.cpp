// The register against the books on SQLite and PostgreSQL. A journal built for it on the demo
// register: a line of 2024 before the books' first opening entry, the opening entry of 2025,
// purchases, a write-off, a revaluation and the depreciation during 2025, its closing entry, the
// opening entry of 2026 and lines of other accounts. The balance at a date is read from it by the
// journal rule; the reconciliation at 31/12/2025 ties, then each side is broken one way and the
// table is checked row by row.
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

struct Linea {
    int periodo, mes, numero;
    const char* fecha;
    const char* tipo;
    char lado;
    const char* cuenta;
    double importe;
};

// The demo register at 31/12/2025: the pickup truck (1.2.01.01, cost 24,000,000, accumulated
// 13,600,000), the desks with their improvement (1.2.01.02, 1,200,000 + 240,000, accumulated
// 190,000 + 36,000), the land revalued to 42,000,000.50 (1.2.01.07), the printer written off on
// 30/09/2025 (1.2.01.03); the server of 2026 is not yet bought.
const Linea Diario[] = {
    // 2024 has no opening entry: the truck's purchase there is already in the opening of 2025
    {2024, 5, 40, "2024-05-02", "CO", 'D', "1.2.01.01", 24000000},
    {2024, 5, 40, "2024-05-02", "CO", 'H', "1.1.01.02", 24000000},
    // opening entry of 2025
    {2025, 1, 1, "2025-01-01", "AP", 'D', "1.2.01.01", 24000000},
    {2025, 1, 1, "2025-01-01", "AP", 'D', "1.2.01.02", 1200000},
    {2025, 1, 1, "2025-01-01", "AP", 'D', "1.2.01.03", 300000},
    {2025, 1, 1, "2025-01-01", "AP", 'D', "1.2.01.07", 35000000},
    {2025, 1, 1, "2025-01-01", "AP", 'H', "1.2.02.01", 8800000},
    {2025, 1, 1, "2025-01-01", "AP", 'H', "1.2.02.02", 70000},
    {2025, 1, 1, "2025-01-01", "AP", 'H', "1.2.02.03", 175000},
    {2025, 1, 1, "2025-01-01", "AP", 'H', "3.1.01.01", 51455000},
    // the improvement of the desks
    {2025, 4, 12, "2025-04-01", "CO", 'D', "1.2.01.02", 240000},
    {2025, 4, 12, "2025-04-01", "CO", 'H', "1.1.01.02", 240000},
    // the printer: its depreciation of the year, then its write-off
    {2025, 9, 30, "2025-09-30", "AS", 'D', "5.2.01.03", 45000},
    {2025, 9, 30, "2025-09-30", "AS", 'H', "1.2.02.03", 45000},
    {2025, 9, 31, "2025-09-30", "AS", 'D', "1.2.02.03", 220000},
    {2025, 9, 31, "2025-09-30", "AS", 'D', "5.3.01.01", 80000},
    {2025, 9, 31, "2025-09-30", "AS", 'H', "1.2.01.03", 300000},
    // the land's revaluation and the depreciation of the year
    {2025, 12, 90, "2025-12-31", "AS", 'D', "1.2.01.07", 7000000.5},
    {2025, 12, 90, "2025-12-31", "AS", 'H', "3.2.01.01", 7000000.5},
    {2025, 12, 91, "2025-12-31", "AS", 'D', "5.2.01.01", 4800000},
    {2025, 12, 91, "2025-12-31", "AS", 'H', "1.2.02.01", 4800000},
    {2025, 12, 91, "2025-12-31", "AS", 'D', "5.2.01.02", 156000},
    {2025, 12, 91, "2025-12-31", "AS", 'H', "1.2.02.02", 156000},
    // closing entry of 2025
    {2025, 12, 99, "2025-12-31", "CI", 'H', "1.2.01.01", 24000000},
    {2025, 12, 99, "2025-12-31", "CI", 'H', "1.2.01.02", 1440000},
    {2025, 12, 99, "2025-12-31", "CI", 'H', "1.2.01.07", 42000000.5},
    {2025, 12, 99, "2025-12-31", "CI", 'D', "1.2.02.01", 13600000},
    {2025, 12, 99, "2025-12-31", "CI", 'D', "1.2.02.02", 226000},
    {2025, 12, 99, "2025-12-31", "CI", 'D', "3.1.01.01", 53614000.5},
    // opening entry of 2026 (the demo's own 2026 entry buys the server)
    {2026, 1, 1, "2026-01-01", "AP", 'D', "1.2.01.01", 24000000},
    {2026, 1, 1, "2026-01-01", "AP", 'D', "1.2.01.02", 1440000},
    {2026, 1, 1, "2026-01-01", "AP", 'D', "1.2.01.07", 42000000.5},
    {2026, 1, 1, "2026-01-01", "AP", 'H', "1.2.02.01", 13600000},
    {2026, 1, 1, "2026-01-01", "AP", 'H', "1.2.02.02", 226000},
    {2026, 1, 1, "2026-01-01", "AP", 'H', "3.1.01.01", 53614000.5},
};

QString Insercion(const Linea& l) {
    return QStringLiteral(
               "INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, \"numero asiento\", FECHA, TIPO_REG, "
               "\"debe-haber\", CUENTA, IMPORTE, DETALLE) VALUES (%1, %2, %3, '%4', '%5', '%6', '%7', %8, "
               "'Asiento de prueba')")
        .arg(l.periodo)
        .arg(l.mes)
        .arg(l.numero)
        .arg(QLatin1String(l.fecha), QLatin1String(l.tipo), QString(QLatin1Char(l.lado)),
             QLatin1String(l.cuenta))
        .arg(l.importe, 0, 'f', 2);
}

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
        for (const Linea& l : Diario) {
            QString error;
            QVERIFY2(base_->Ejecutar(Insercion(l), &error), qPrintable(error));
        }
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

    // The table at the default date (31/12/2025): every account ties; then an asset missing from
    // the register, a wrong accumulated depreciation, a line of the opening entry missing.
    void conciliacionPorCuenta_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QString>("rotura");
        QTest::addColumn<QList<Esperada>>("filas");
        const Esperada camioneta{"1.2.01.01", 1, 24000000, 13600000, 24000000, 13600000, "Coincide"};
        const Esperada muebles{"1.2.01.02", 1, 1440000, 226000, 1440000, 226000, "Coincide"};
        const Esperada terreno{"1.2.01.07", 1, 42000000.5, 0, 42000000.5, 0, "Coincide"};
        for (Motor m : BaseDePrueba::Disponibles()) {
            const QString n = QString::fromLatin1(BaseDePrueba::NombreMotor(m));
            QTest::newRow(qPrintable(n + QStringLiteral(" coinciden")))
                << m << QString() << QList<Esperada>{camioneta, muebles, terreno};
            QTest::newRow(qPrintable(n + QStringLiteral(" falta un bien")))
                << m << QStringLiteral("DELETE FROM MA_BIENES WHERE CODIGO = 2")
                << QList<Esperada>{camioneta,
                                   {"1.2.01.02", 0, 0, 0, 1440000, 226000, "Saldo contable sin bienes"},
                                   terreno};
            QTest::newRow(qPrintable(n + QStringLiteral(" depreciación acumulada errónea")))
                << m
                << QStringLiteral("UPDATE MV_CALCULO_BIENES SET DEP_ACUMULADA = 13000000 WHERE CODIGO = 1 "
                                  "AND PERIODO = 2025")
                << QList<Esperada>{
                       {"1.2.01.01", 1, 24000000, 13000000, 24000000, 13600000, "Difiere"}, muebles, terreno};
            QTest::newRow(qPrintable(n + QStringLiteral(" falta una línea de la apertura")))
                << m
                << QStringLiteral("DELETE FROM MV_ASIENTOS WHERE PERIODO = 2025 AND TIPO_REG = 'AP' AND "
                                  "CUENTA = '1.2.01.07'")
                << QList<Esperada>{
                       camioneta, muebles, {"1.2.01.07", 1, 42000000.5, 0, 7000000.5, 0, "Difiere"}};
        }
    }
    void conciliacionPorCuenta() {
        QFETCH(Motor, motor);
        QFETCH(QString, rotura);
        QFETCH(QList<Esperada>, filas);
        abrir(motor);
        if (!rotura.isEmpty()) {
            QString error;
            QVERIFY2(base_->Ejecutar(rotura, &error), qPrintable(error));
        }
        ConciliacionBienes c(*db_);
        const QDate fecha = c.FechaPorDefecto();
        QCOMPARE(fecha, QDate(2025, 12, 31));
        QVERIFY2(c.Calcular(fecha), qPrintable(c.error));
        QCOMPARE(c.ejercicio, 2025);
        QCOMPARE(c.filas.size(), filas.size());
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
        }
        QCOMPARE(c.Coincide(), rotura.isEmpty());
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
};

QTEST_MAIN(TstConciliacion)
#include "tst_conciliacion.moc"
