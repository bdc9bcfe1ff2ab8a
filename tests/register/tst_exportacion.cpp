// The register out to a workbook and back, on SQLite and PostgreSQL: a register of every kind of
// asset (with an opening sheet, bought in the active year, not depreciated, an identification
// that looks like a date, one with an improvement, one written off) is exported, the workbook is
// loaded into an empty register with the same chart, and the stored rows are compared column by
// column. The load window's "Conciliar" and "Exportar" buttons do the same from the window.
#include "EditorDePrueba.h"

#include "CargaLinea.h"
#include "CargaLote.h"
#include "ColumnasCarga.h"
#include "ConciliacionBienes.h"
#include "DialogosGuionados.h"
#include "EscritorPlanilla.h"
#include "ExportacionBienes.h"
#include "FrmCargaInicial.h"
#include "FrmConciliacion.h"
#include "InformeCarga.h"
#include "LectorHoja.h"
#include "LibFunciones.h"

#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>

namespace {

using Motor = BaseDePrueba::Motor;
const QVariant N; // an empty cell

QStringList TitulosPlantilla() {
    QStringList t;
    for (const ColumnasCarga::Columna& c : ColumnasCarga::Todas())
        t << QString::fromUtf8(c.titulo);
    return t;
}

// A row in the template's order: account, code, identification, unit, purchase, cost, year, life,
// recovery, location, assigned to, description, months, coefficient, cost at the start, closing,
// year depreciation, accumulated.
QVariantList Fila(const QString& cuenta, const QString& serie, const QVariant& unidad, const QDate& compra,
                  double costo, int ejercicio, int vida, const QVariant& recupero, const QString& descripcion,
                  const QVariant& meses = N, const QVariant& costoInicio = N, const QVariant& acumulada = N) {
    return {cuenta,
            N,
            serie,
            unidad,
            compra,
            costo,
            ejercicio,
            vida,
            recupero,
            QStringLiteral("Depósito Ñandú"),
            QStringLiteral("Administración"),
            descripcion,
            meses,
            N,
            costoInicio,
            meses.isValid() ? QVariant(QDate(2025, 12, 31)) : N,
            N,
            acumulada};
}

const QString ColumnasBien = QStringLiteral(
    "CODIGO, SERIE, CUENTA_CONTABLE, CUENTA_EJERCICIO, CUENTA_ACUMULADA, FECHA_COMPRA, COSTO, VIDA_UTIL, "
    "PORCENTAJE, "
    "UBICACION, AFECTA, DESCRIPCION, PERIODO, VALOR_RECUPERO, PERIODO_TIEMPO, UNEGOCIO, FECHA_BAJA, MOTIVO");
const QString ColumnasCalculo = QStringLiteral("CODIGO, ID, PERIODO, CUENTA, PERIODO_DE_CALCULO, CA_VC, "
                                               "COSTO, COEFICIENTE, PORCENTAJE_DEP, DEP_EJERCICIO, "
                                               "DEP_ACUMULADA, FECHA_CIERRE, VALOR_RECUPERO");

// An empty register on the demo chart and fiscal years.
void VaciarRegistro(BaseDePrueba& base) {
    for (const char* t : {"MV_CALCULO_BIENES", "MA_BIENES_NOVEDADES", "MA_BIENES"})
        QVERIFY(base.Ejecutar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
}

} // namespace

class TstExportacion : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    void motores() {
        QTest::addColumn<Motor>("motor");
        for (auto m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
    }

    // The register of every kind, stored by the load, with an improvement and a write-off as
    // the editor writes them.
    void LlenarRegistro(SesionDelRegistro& s) {
        VaciarRegistro(s.base);
        const QList<QVariantList> filas = {
            Fila("1.2.01.02", "SILLA-01", N, QDate(2024, 3, 15), 1200.5, 2024, 20, 100.25,
                 "Sillas ergonómicas", 12, 1200.5, 110.02),
            Fila("1.2.01.03", "12/05/2020", "2", QDate(2026, 2, 1), 950000, 2026, 3, N,
                 "Servidor de archivos"),
            Fila("1.2.01.04", "LOTE-9", "10", QDate(2022, 8, 1), 35000000, 2022, 0, N,
                 "Galpón sin depreciar"),
            Fila("1.2.01.01", "AB123CD", N, QDate(2022, 7, 1), 5000000, 2022, 10, N, "Utilitario", 12,
                 5000000, 1750000),
            Fila("1.2.01.03", "IMP-77", N, QDate(2023, 2, 1), 900000, 2023, 3, N, "Impresora", 12, 900000,
                 875000),
        };
        const QString ruta = dir_.filePath(QStringLiteral("origen.xlsx"));
        QVERIFY(
            EscribirXlsx(ruta, {HojaEscrita{QStringLiteral("Bienes"), TitulosPlantilla(), filas, {}, {}}}));
        CargaLote carga(s.db);
        QVERIFY2(carga.Abrir(ruta), qPrintable(carga.errorGeneral));
        const CargaLote::Resultado resultado = carga.Grabar(false);
        QStringList problemas;
        for (const ProblemaCarga& p : carga.Problemas())
            if (!p.aviso)
                problemas << QStringLiteral("fila %1, %2: %3").arg(p.fila).arg(p.columna, p.mensaje);
        QVERIFY2(resultado == CargaLote::Resultado::Completo, qPrintable(problemas.join(u'\n')));
        QCOMPARE(carga.grabadas, 5);
        QVERIFY(s.base.Ejecutar(QStringLiteral("INSERT INTO MA_BIENES_NOVEDADES (CODIGO, ID, FECHA, COSTO, "
                                               "VALOR_RECUPERO, DESCRIPCION, VIDA_UTIL, "
                                               "PORCENTAJE, PERIODO, MES_OPERATIVO, TIPO_REG, NRO_ASIENTO) "
                                               "VALUES (1, 1, '2025-04-01', 240000, 0, "
                                               "'Tapizado', 5, 20, 2025, 0, '', 0)")));
        QVERIFY(s.base.Ejecutar(QStringLiteral("INSERT INTO MV_CALCULO_BIENES (%1) VALUES (1, 1, 2025, "
                                               "'1.2.01.02', 9, 240000, 240000, 1, 15, "
                                               "36000, 36000, '2025-12-31', NULL)")
                                    .arg(ColumnasCalculo)));
        QVERIFY(s.base.Ejecutar(QStringLiteral(
            "UPDATE MA_BIENES SET FECHA_BAJA = '2026-02-10', MOTIVO = 'Robada' WHERE SERIE = 'IMP-77'")));
    }

  private slots:
    void initTestCase() { LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    void cleanupTestCase() { LibFunciones::resetLocale(); }

    // Out and back: the assets in service come back with the same rows; the improvement and the
    // write-off stay on their own sheets and are not loaded.
    void idaYVuelta_data() { motores(); }
    void idaYVuelta() {
        QFETCH(Motor, motor);
        SesionDelRegistro origen(motor);
        LlenarRegistro(origen);
        if (QTest::currentTestFailed()) return;
        const QString ruta = dir_.filePath(
            QStringLiteral("bienes-%1.xlsx").arg(QString::fromLatin1(BaseDePrueba::NombreMotor(motor))));
        ExportacionBienes exportacion(origen.db);
        QVERIFY2(exportacion.Exportar(ruta), qPrintable(exportacion.error));
        QCOMPARE(exportacion.bienes, 4);
        QCOMPARE(exportacion.mejoras, 1);
        QCOMPARE(exportacion.bajas, 1);
        const Hoja hoja = LectorHoja::LeerXlsx(ruta);
        QVERIFY2(hoja.leida(), qPrintable(hoja.error));
        QStringList titulos;
        for (const Celda& c : hoja.encabezado.celdas)
            titulos << c.Mostrar();
        QCOMPARE(titulos, TitulosPlantilla());

        SesionDelRegistro destino(motor);
        VaciarRegistro(destino.base);
        CargaLote carga(destino.db);
        QVERIFY2(carga.Abrir(ruta), qPrintable(carga.errorGeneral));
        QCOMPARE(carga.Grabar(false), CargaLote::Resultado::Completo);
        QCOMPARE(carga.grabadas, 4);
        const QString enServicio =
            QStringLiteral(" WHERE CODIGO IN (SELECT CODIGO FROM MA_BIENES WHERE FECHA_BAJA IS NULL)");
        const auto bienesOrigen = origen.base.Filas(
            QStringLiteral("SELECT %1 FROM MA_BIENES WHERE FECHA_BAJA IS NULL ORDER BY CODIGO")
                .arg(ColumnasBien));
        const auto bienesDestino =
            destino.base.Filas(QStringLiteral("SELECT %1 FROM MA_BIENES ORDER BY CODIGO").arg(ColumnasBien));
        QCOMPARE(bienesDestino.size(), 4);
        const QStringList columnas = ColumnasBien.split(QStringLiteral(", "));
        for (int i = 0; i < bienesOrigen.size(); ++i)
            for (int c = 0; c < columnas.size(); ++c)
                QVERIFY2(bienesDestino.at(i).at(c) == bienesOrigen.at(i).at(c),
                         qPrintable(QStringLiteral("bien %1, %2: %3 en lugar de %4")
                                        .arg(i + 1)
                                        .arg(columnas.at(c), bienesDestino.at(i).at(c).toString(),
                                             bienesOrigen.at(i).at(c).toString())));
        const QString orden = QStringLiteral(" ORDER BY CODIGO, ID, PERIODO");
        const auto calculoOrigen =
            origen.base.Filas(QStringLiteral("SELECT %1 FROM MV_CALCULO_BIENES").arg(ColumnasCalculo) +
                              enServicio + QStringLiteral(" AND ID = 0") + orden);
        const auto calculoDestino = destino.base.Filas(
            QStringLiteral("SELECT %1 FROM MV_CALCULO_BIENES").arg(ColumnasCalculo) + orden);
        QCOMPARE(calculoDestino.size(), calculoOrigen.size());
        QVERIFY(calculoOrigen.size() >= 6);
        QCOMPARE(calculoDestino, calculoOrigen);
        QCOMPARE(destino.base.Valor(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES_NOVEDADES")).toInt(), 0);
    }

    // A real load ends with the reconciliation: its table is added to the load's report.
    void cargaTerminaConLaConciliacion_data() { motores(); }
    void cargaTerminaConLaConciliacion() {
        QFETCH(Motor, motor);
        SesionDelRegistro s(motor);
        const QString ruta = dir_.filePath(
            QStringLiteral("una-%1.xlsx").arg(QString::fromLatin1(BaseDePrueba::NombreMotor(motor))));
        QVERIFY(EscribirXlsx(ruta, {HojaEscrita{QStringLiteral("Bienes"),
                                                TitulosPlantilla(),
                                                {Fila("1.2.01.04", "GALPON-1", N, QDate(2024, 5, 2), 8000000,
                                                      2024, 50, N, "Galpón", 12, 8000000, 320000)},
                                                {},
                                                {}}}));
        QCOMPARE(CargaLinea::Cargar(s.db, ruta, false, false), int(CargaLinea::Terminado));
        QFile informe(InformeCarga::RutaInforme(ruta));
        QVERIFY(informe.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(informe.readAll());
        QVERIFY2(texto.contains(QStringLiteral("Conciliación al 31/12/2025: 4 de 4 cuentas no coinciden")),
                 qPrintable(texto));
        const QString fila = QStringList{"1.2.01.04", "Inmuebles - Edificios",
                                         "1",         "8000000,00",
                                         "320000,00", "7680000,00",
                                         "1.2.02.04", "0,00",
                                         "0,00",      "8000000,00",
                                         "320000,00", "Bienes sin saldo contable"}
                                 .join(QStringLiteral("\";\""));
        QVERIFY2(texto.contains(u'"' + fila + u'"'), qPrintable(texto));
    }

    // The load window: "Conciliar" shows the table in its window and writes it beside the
    // spreadsheet; "Exportar" writes the workbook at the path typed.
    void ventanaConciliaYExporta_data() { motores(); }
    void ventanaConciliaYExporta() {
        QFETCH(Motor, motor);
        SesionDelRegistro s(motor);
        DialogosGuionados dialogos;
        FrmCargaInicial ventana(s.db);
        ventana.show();
        const QString carpeta = dir_.filePath(QString::fromLatin1(BaseDePrueba::NombreMotor(motor)));
        QDir().mkpath(carpeta);
        ventana.TxtArchivo->setText(carpeta + QStringLiteral("/bienes.xlsx"));
        QTest::mouseClick(ventana.CmdConciliar, Qt::LeftButton);
        FrmConciliacion* conciliacion = ventana.Conciliacion();
        QVERIFY(conciliacion && conciliacion->isVisible());
        QCOMPARE(conciliacion->TxtFechaCierre->text(), QStringLiteral("31/12/2025"));
        // the demo's books hold no balance of 2025: each account with assets says so
        QCOMPARE(conciliacion->GrillaCuentas->rowCount(), 3);
        QCOMPARE(conciliacion->GrillaCuentas->item(0, 0)->text(), QStringLiteral("1.2.01.01"));
        QCOMPARE(conciliacion->GrillaCuentas->item(0, 11)->text(),
                 QStringLiteral("Bienes sin saldo contable"));
        QCOMPARE(conciliacion->RutaCsv(), carpeta + QStringLiteral("/conciliacion-2025-12-31.csv"));
        QVERIFY(QFile::exists(conciliacion->RutaCsv()));
        QVERIFY(!conciliacion->Coincide());
        // a date in no fiscal year is refused with a message
        conciliacion->TxtFechaCierre->setText(QStringLiteral("31/12/1999"));
        QVERIFY(!conciliacion->CmdCalcular_Click());
        QCOMPARE(dialogos.ultimo().texto,
                 QStringLiteral("La fecha 31/12/1999 no pertenece a ningún ejercicio."));

        dialogos.entradas.enqueue(carpeta + QStringLiteral("/exportados"));
        QTest::mouseClick(ventana.CmdExportar, Qt::LeftButton);
        QVERIFY(QFile::exists(carpeta + QStringLiteral("/exportados.xlsx")));
        QVERIFY2(dialogos.ultimo().texto.startsWith(QStringLiteral("Exportados 4 bienes de uso a ")),
                 qPrintable(dialogos.ultimo().texto));
    }
};

QTEST_MAIN(TstExportacion)
#include "tst_exportacion.moc"
