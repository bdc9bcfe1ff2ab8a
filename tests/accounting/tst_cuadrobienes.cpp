// The schedule of fixed assets on SQLite and PostgreSQL, on the demo register with what a year
// brings: an improvement before the year on the truck, a purchase in 2025, an improvement on the
// printer written off in 2025, an asset written off in 2024. Every column of 2025 is checked
// against figures worked out by hand below, both identities and the register side of the
// reconciliation on every row; 2024 lies before the opening sheets and says so.
#include "BaseDePrueba.h"
#include "CNStuffContable.h"
#include "ConciliacionBienes.h"
#include "CuadroBienes.h"
#include "DB_Dll.h"
#include "LibFunciones.h"
#include "SerieIndices.h"
#include "SesionDePrueba.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using Motor = BaseDePrueba::Motor;

// The demo register: the truck (1, 1.2.01.01, bought 15/03/2023, sheet of 2025 over the
// placeholders of 2023 and 2024), the desks (2, 1.2.01.02, 10/06/2024) with their improvement
// of 01/04/2025, the server of the active year (3, 1.2.01.03, 10/03/2026), the land (4,
// 1.2.01.07, 35,000,000 revalued on 31/12/2025 to 42,000,000.50), the printer (5, 1.2.01.03,
// 300,000, written off on 30/09/2025). Added here:
const char* const Agregados[] = {
    // the truck's improvement of 2024, loaded with its sheet of 2025
    "INSERT INTO MA_BIENES_NOVEDADES (CODIGO, ID, FECHA, COSTO, VALOR_RECUPERO, DESCRIPCION, VIDA_UTIL, "
    "PORCENTAJE, PERIODO, MES_OPERATIVO, TIPO_REG, NRO_ASIENTO) VALUES (1, 1, '2024-08-01', 1000000.25, 0, "
    "'Caja térmica', 5, 20, 2024, 0, '', 0)",
    "INSERT INTO MV_CALCULO_BIENES (CODIGO, ID, PERIODO, CUENTA, PERIODO_DE_CALCULO, CA_VC, COSTO, "
    "COEFICIENTE, "
    "PORCENTAJE_DEP, DEP_EJERCICIO, DEP_ACUMULADA) VALUES (1, 1, 2024, '1.2.01.01', 0, 0, 0, 0, 0, 0, 0)",
    "INSERT INTO MV_CALCULO_BIENES (CODIGO, ID, PERIODO, CUENTA, PERIODO_DE_CALCULO, CA_VC, COSTO, "
    "COEFICIENTE, "
    "PORCENTAJE_DEP, DEP_EJERCICIO, DEP_ACUMULADA, FECHA_CIERRE) VALUES (1, 1, 2025, '1.2.01.01', 12, "
    "1000000.25, 1000000.25, 1, 20, 200000, 283333.33, '2025-12-31')",
    // a trailer bought in 2025
    "INSERT INTO MA_BIENES (CODIGO, SERIE, CUENTA_CONTABLE, CUENTA_EJERCICIO, CUENTA_ACUMULADA, "
    "FECHA_COMPRA, "
    "COSTO, VIDA_UTIL, PORCENTAJE, DESCRIPCION, PERIODO, VALOR_RECUPERO, PERIODO_TIEMPO, UNEGOCIO) VALUES "
    "(6, "
    "'AC-2025', '1.2.01.01', '5.2.01.01', '1.2.02.01', '2025-07-01', 5000000, 5, '20.00', 'Acoplado', 2025, "
    "0, "
    "0, '   1')",
    "INSERT INTO MV_CALCULO_BIENES (CODIGO, ID, PERIODO, CUENTA, PERIODO_DE_CALCULO, CA_VC, COSTO, "
    "COEFICIENTE, "
    "PORCENTAJE_DEP, DEP_EJERCICIO, DEP_ACUMULADA, FECHA_CIERRE) VALUES (6, 0, 2025, '1.2.01.01', 6, "
    "5000000, "
    "5000000, 1, 10, 500000, 500000, '2025-12-31')",
    // the printer's improvement of 2024, written off with it
    "INSERT INTO MA_BIENES_NOVEDADES (CODIGO, ID, FECHA, COSTO, VALOR_RECUPERO, DESCRIPCION, VIDA_UTIL, "
    "PORCENTAJE, PERIODO, MES_OPERATIVO, TIPO_REG, NRO_ASIENTO) VALUES (5, 1, '2024-05-01', 60000, 0, "
    "'Bandeja', 5, 20, 2024, 0, '', 0)",
    "INSERT INTO MV_CALCULO_BIENES (CODIGO, ID, PERIODO, CUENTA, PERIODO_DE_CALCULO, CA_VC, COSTO, "
    "COEFICIENTE, "
    "PORCENTAJE_DEP, DEP_EJERCICIO, DEP_ACUMULADA) VALUES (5, 1, 2024, '1.2.01.03', 0, 0, 0, 0, 0, 0, 0)",
    "INSERT INTO MV_CALCULO_BIENES (CODIGO, ID, PERIODO, CUENTA, PERIODO_DE_CALCULO, CA_VC, COSTO, "
    "COEFICIENTE, "
    "PORCENTAJE_DEP, DEP_EJERCICIO, DEP_ACUMULADA, FECHA_CIERRE) VALUES (5, 1, 2025, '1.2.01.03', 9, 60000, "
    "60000, 1, 15, 12000, 20000, '2025-12-31')",
    // a chair written off in 2024: not in 2025
    "INSERT INTO MA_BIENES (CODIGO, SERIE, CUENTA_CONTABLE, CUENTA_EJERCICIO, CUENTA_ACUMULADA, "
    "FECHA_COMPRA, "
    "COSTO, VIDA_UTIL, PORCENTAJE, DESCRIPCION, PERIODO, VALOR_RECUPERO, PERIODO_TIEMPO, UNEGOCIO, "
    "FECHA_BAJA, "
    "MOTIVO) VALUES (7, 'SI-01', '1.2.01.02', '5.2.01.02', '1.2.02.02', '2022-05-02', 100000, 10, '10.00', "
    "'Silla', 2022, 0, 0, '   1', '2024-06-30', 'Rota')",
};

// One row: comienzo, aumentos, disminuciones, cierre; depreciation at the start, of the
// disposals, of the year, at the close; net; net of the year before (pesos).
struct Esperada {
    QString cuenta;
    double cifras[10];
};

// 2025, by hand:
// Rodados: truck 24,000,000 and its improvement of 2024 1,000,000.25 at the start, the trailer
//   5,000,000 bought; depreciation of the year 4,800,000 + 200,000 + 500,000; at the start
//   (13,600,000 − 4,800,000) + (283,333.33 − 200,000) + (500,000 − 500,000).
// Muebles: desks 1,200,000, improvement 240,000 in 2025; (190,000 − 120,000) + (36,000 − 36,000).
// Equipos: printer 300,000 and its improvement 60,000, both written off; at the start
//   (220,000 − 45,000) + (20,000 − 12,000) = 183,000; of the disposals 220,000 + 20,000; the
//   server of 2026 is not there.
// Terrenos: 35,000,000 revalued to 42,000,000.50: the difference is an addition.
const Esperada Cuadro2025[] = {
    {"1.2.01.01",
     {25000000.25, 5000000, 0, 30000000.25, 8883333.33, 0, 5500000, 14383333.33, 15616666.92, 16116666.92}},
    {"1.2.01.02", {1200000, 240000, 0, 1440000, 70000, 0, 156000, 226000, 1214000, 1130000}},
    {"1.2.01.03", {360000, 0, 360000, 0, 183000, 240000, 57000, 0, 0, 177000}},
    {"1.2.01.07", {35000000, 7000000.5, 0, 42000000.5, 0, 0, 0, 0, 42000000.5, 35000000}},
    {"Total",
     {61560000.25, 12240000.5, 360000, 73440000.75, 9136333.33, 240000, 5713000, 14609333.33, 58830667.42,
      52423666.92}},
};

// The same register restated to 12/2025 by a series made for it (closing index 300): the truck
// (03/2023, 100) ×3, its improvement (08/2024, 200) ×1.5 (1,000,000.25 → 1,500,000.375 →
// 1,500,000.38; 283,333.33 → 424,999.995 → 425,000.00), the trailer (07/2025, 250) ×1.2, the
// desks (06/2024, 150) ×2, their improvement (04/2025, 240) ×1.25, the printer (02/2022, 60) ×5,
// its improvement (05/2024, 180) ×5/3 (20,000 → 33,333.33), the land (08/2022, 75) ×4 and its
// revaluation (12/2025) ×1: 42,000,000.50 in, 140,000,000 out, a decrease once restated.
const int Serie[][2] = {{2022, 2}, {2022, 8}, {2023, 3}, {2024, 5}, {2024, 6},
                        {2024, 8}, {2025, 4}, {2025, 7}, {2025, 12}};
const qint64 Indices[] = {60, 75, 100, 180, 150, 200, 240, 250, 300};
const Esperada Reexpresado2025[] = {
    {"1.2.01.01",
     {73500000.38, 6000000, 0, 79500000.38, 26525000, 0, 15300000, 41825000, 37675000.38, 46975000.38}},
    {"1.2.01.02", {2400000, 300000, 0, 2700000, 140000, 0, 285000, 425000, 2275000, 2260000}},
    {"1.2.01.03", {1600000, 0, 1600000, 0, 888333.33, 1133333.33, 245000, 0, 0, 711666.67}},
    {"1.2.01.07", {140000000, -97999999.5, 0, 42000000.5, 0, 0, 0, 0, 42000000.5, 140000000}},
    {"Total",
     {217500000.38, -91699999.5, 1600000, 124200000.88, 27553333.33, 1133333.33, 15830000, 42250000,
      81950000.88, 189946667.05}},
};

double Pesos(qint64 v) {
    return double(v) / 10000.0;
}

QList<double> Cifras(const FilaCuadro& f) {
    return {Pesos(f.comienzo),    Pesos(f.aumentos),         Pesos(f.disminuciones), Pesos(f.Cierre()),
            Pesos(f.depComienzo), Pesos(f.depDisminuciones), Pesos(f.depEjercicio),  Pesos(f.DepCierre()),
            Pesos(f.Neto()),      Pesos(f.NetoAnterior())};
}

} // namespace

class TstCuadroBienes : public QObject {
    Q_OBJECT

    std::unique_ptr<BaseDePrueba> base_;
    std::unique_ptr<DB_Dll> db_;
    QTemporaryDir dir_;

    void abrir(Motor motor) {
        base_ = std::make_unique<BaseDePrueba>(motor, true);
        QVERIFY2(base_->Lista(), qPrintable(base_->Error()));
        for (const char* sql : Agregados) {
            QString error;
            QVERIFY2(base_->Ejecutar(QString::fromUtf8(sql), &error), qPrintable(error));
        }
        db_ = std::make_unique<DB_Dll>();
        db_->gLogErr = dir_.filePath(QStringLiteral("ZKERR.LOG"));
        ConectarSesionDePrueba(*db_, *base_);
        CNStuffContable::PeriodoActual = QStringLiteral("2026");
    }

    void motores() {
        QTest::addColumn<Motor>("motor");
        for (Motor m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
    }

  private slots:
    void initTestCase() { LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    void cleanupTestCase() { LibFunciones::resetLocale(); }
    void cleanup() {
        db_.reset();
        base_.reset();
    }

    // The default year (the one before the active), each column against the hand figures, the
    // identities and the reconciliation's register side at 31/12/2025 on every row.
    void cuadroDelEjercicio_data() { motores(); }
    void cuadroDelEjercicio() {
        QFETCH(Motor, motor);
        abrir(motor);
        CuadroBienes cuadro(*db_);
        QCOMPARE(cuadro.EjercicioPorDefecto(), 2025);
        QVERIFY2(cuadro.Calcular(2025), qPrintable(cuadro.error));
        QCOMPARE(cuadro.desde, QDate(2025, 1, 1));
        QCOMPARE(cuadro.hasta, QDate(2025, 12, 31));
        QList<FilaCuadro> filas = cuadro.filas;
        filas << cuadro.total;
        QCOMPARE(filas.size(), qsizetype(std::size(Cuadro2025)));
        ConciliacionBienes conciliacion(*db_);
        QVERIFY2(conciliacion.Calcular(cuadro.hasta), qPrintable(conciliacion.error));
        for (int i = 0; i < filas.size(); ++i) {
            const FilaCuadro& f = filas.at(i);
            const Esperada& e = Cuadro2025[i];
            QCOMPARE(f.cuenta, e.cuenta);
            QVERIFY(f.depreciacionConocida);
            const QList<double> cifras = Cifras(f);
            for (int c = 0; c < cifras.size(); ++c)
                QVERIFY2(qFuzzyCompare(1 + cifras.at(c), 1 + e.cifras[c]),
                         qPrintable(QStringLiteral("%1, columna %2: %3 en lugar de %4")
                                        .arg(f.cuenta)
                                        .arg(c)
                                        .arg(cifras.at(c), 0, 'f', 4)
                                        .arg(e.cifras[c], 0, 'f', 2)));
            QCOMPARE(f.Cierre(), f.comienzo + f.aumentos - f.disminuciones);
            QCOMPARE(f.DepCierre(), f.depComienzo - f.depDisminuciones + f.depEjercicio);
            if (f.cuenta == u"Total") continue;
            double costo = 0, acumulada = 0;
            for (const FilaConciliacion& c : conciliacion.filas)
                if (c.cuenta == f.cuenta) {
                    costo = c.costo;
                    acumulada = c.acumulada;
                }
            QCOMPARE(Pesos(f.Cierre()), costo);
            QCOMPARE(Pesos(f.DepCierre()), acumulada);
        }
        // and every account of the reconciliation's register is in the schedule
        for (const FilaConciliacion& c : conciliacion.filas)
            if (c.bienes > 0)
                QVERIFY2(std::any_of(filas.cbegin(), filas.cend(),
                                     [&c](const FilaCuadro& f) { return f.cuenta == c.cuenta; }),
                         qPrintable(c.cuenta));
        QVERIFY(cuadro.Nota().isEmpty());
    }

    // Restated by a series: each column against the hand figures and the identities on every
    // row; a series without a month the figures need names it and restates nothing.
    void reexpresado_data() { motores(); }
    void reexpresado() {
        QFETCH(Motor, motor);
        abrir(motor);
        CuadroBienes cuadro(*db_);
        QVERIFY2(cuadro.Calcular(2025), qPrintable(cuadro.error));
        SerieIndices serie;
        serie.archivo = QStringLiteral("ipc.csv");
        for (int i = 0; i < int(std::size(Serie)); ++i)
            serie.indices.insert(SerieIndices::Mes(Serie[i][0], Serie[i][1]),
                                 Indices[i] * SerieIndices::Escala);
        QVERIFY2(cuadro.Reexpresar(serie), qPrintable(cuadro.error));
        QCOMPARE(cuadro.indiceCierre, 300 * SerieIndices::Escala);
        QList<FilaCuadro> filas = cuadro.reexpresadas;
        filas << cuadro.totalReexpresado;
        QCOMPARE(filas.size(), qsizetype(std::size(Reexpresado2025)));
        for (int i = 0; i < filas.size(); ++i) {
            const FilaCuadro& f = filas.at(i);
            const Esperada& e = Reexpresado2025[i];
            QCOMPARE(f.cuenta, e.cuenta);
            const QList<double> cifras = Cifras(f);
            for (int c = 0; c < cifras.size(); ++c)
                QVERIFY2(qFuzzyCompare(1 + cifras.at(c), 1 + e.cifras[c]),
                         qPrintable(QStringLiteral("%1, columna %2: %3 en lugar de %4")
                                        .arg(f.cuenta)
                                        .arg(c)
                                        .arg(cifras.at(c), 0, 'f', 4)
                                        .arg(e.cifras[c], 0, 'f', 2)));
            // every figure is whole cents
            for (qint64 v :
                 {f.comienzo, f.aumentos, f.disminuciones, f.depComienzo, f.depDisminuciones, f.depEjercicio})
                QCOMPARE(v % 100, 0);
        }
        serie.indices.remove(SerieIndices::Mes(2024, 8));
        serie.indices.remove(SerieIndices::Mes(2022, 2));
        QVERIFY(!cuadro.Reexpresar(serie));
        QCOMPARE(cuadro.error,
                 QStringLiteral("La serie de índices ipc.csv no tiene los meses 02/2022, 08/2024: el "
                                "cuadro no se puede reexpresar."));
        QVERIFY(!cuadro.reexpresado);
        QVERIFY(cuadro.reexpresadas.isEmpty());
    }

    // 2024 lies before the opening sheets: its rows are placeholders, so the depreciation is not
    // known (never 0); the costs are. A year that is not in MV_EJERCICIOS is refused.
    void anteriorALasPlanillas_data() { motores(); }
    void anteriorALasPlanillas() {
        QFETCH(Motor, motor);
        abrir(motor);
        CuadroBienes cuadro(*db_);
        QVERIFY2(cuadro.Calcular(2024), qPrintable(cuadro.error));
        QCOMPARE(cuadro.filas.first().cuenta, QStringLiteral("1.2.01.01"));
        QCOMPARE(cuadro.filas.first().comienzo, qint64(240000000000));
        QCOMPARE(cuadro.filas.first().aumentos, qint64(10000002500));
        QVERIFY(!cuadro.filas.first().depreciacionConocida);
        QVERIFY(!cuadro.total.depreciacionConocida);
        QVERIFY(cuadro.Nota().contains(QStringLiteral("anteriores a las planillas de apertura")));
        QVERIFY(!cuadro.Calcular(1999));
        QCOMPARE(cuadro.error, QStringLiteral("El ejercicio 1999 no existe (no está en MV_EJERCICIOS)."));
    }
};

QTEST_MAIN(TstCuadroBienes)
#include "tst_cuadrobienes.moc"
