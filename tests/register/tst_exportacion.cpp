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
#include <QRegularExpression>
#include <QTableWidget>

#include <quazip.h>
#include <quazipfile.h>

namespace {

using Motor = BaseDePrueba::Motor;
// An invalid QVariant marks an empty cell. Fila checks meses.isValid(), so leaving the months as N
// also leaves the closing date empty.
const QVariant N; // an empty cell

// Lists the titles of every template column, in the order ColumnasCarga::Todas() gives them. They
// become the header of each workbook written here, and idaYVuelta compares them with the header
// read back from the export.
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
    // Builds a row of 18 cells in template order. The code, the coefficient and the year
    // depreciation always stay empty. The location and the assigned-to texts are fixed and carry
    // non-ASCII letters. The closing date 31/12/2025 is written only when months are given, so
    // rows without opening figures carry no closing date either.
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

// These asset columns are compared between the two registers. The comparison splits this text on
// ", " to name a column in its failure message, so the entries must stay separated by exactly a
// comma and a space.
const QString ColumnasBien = QStringLiteral(
    "CODIGO, SERIE, CUENTA_CONTABLE, CUENTA_EJERCICIO, CUENTA_ACUMULADA, FECHA_COMPRA, COSTO, VIDA_UTIL, "
    "PORCENTAJE, "
    "UBICACION, AFECTA, DESCRIPCION, PERIODO, VALOR_RECUPERO, PERIODO_TIEMPO, UNEGOCIO, FECHA_BAJA, MOTIVO");
// The calculation columns used both in the SELECTs and in the INSERT in LlenarRegistro. That
// INSERT's VALUES list is positional against these 13 names, so reordering them changes what it
// stores.
const QString ColumnasCalculo = QStringLiteral("CODIGO, ID, PERIODO, CUENTA, PERIODO_DE_CALCULO, CA_VC, "
                                               "COSTO, COEFICIENTE, PORCENTAJE_DEP, DEP_EJERCICIO, "
                                               "DEP_ACUMULADA, FECHA_CIERRE, VALOR_RECUPERO");

// A part of the workbook as text.
QString Parte(const QString& ruta, const QString& nombre) {
    // Each call opens the archive anew. Text comes back empty when the archive cannot be opened,
    // when the entry is missing, or when it cannot be read; the callers' regular expressions then
    // find no match.
    QuaZip zip(ruta);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(nombre)) return {};
    QuaZipFile parte(&zip);
    if (!parte.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(parte.readAll());
}

// The number format a cell of the first sheet carries itself ("" without one).
QString FormatoCelda(const QString& ruta, const QString& celda) {
    // Works in three steps. It finds the cell's style index s, takes the s-th <xf> inside cellXfs
    // to get its numFmtId, and looks that id up among the custom formats. For example, s="3"
    // selects the fourth xf; if that xf has numFmtId="164" and styles.xml defines 164 as "0.00",
    // the result is "0.00".
    const QString hoja = Parte(ruta, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString estilos = Parte(ruta, QStringLiteral("xl/styles.xml"));
    // The pattern needs an s attribute somewhere after r on the cell element. A cell without one
    // is in the default style, and the function returns "".
    const auto s = QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]* s=\"(\\d+)\"").arg(celda)).match(hoja);
    if (!s.hasMatch()) return {};
    // Cuts the text at <cellXfs so that the <xf> entries of cellStyleXfs, which come earlier in
    // styles.xml, are not counted as cell styles.
    const QString xfs = estilos.mid(estilos.indexOf(QStringLiteral("<cellXfs")));
    // Only matches xf elements whose first attribute is numFmtId.
    const auto xf = QRegularExpression(QStringLiteral("<xf numFmtId=\"(\\d+)\""));
    auto it = xf.globalMatch(xfs);
    // The i-th match stands for style index i. The loop skips ahead until i equals the cell's s.
    for (int i = 0; it.hasNext(); ++i) {
        const auto m = it.next();
        if (i != s.captured(1).toInt()) continue;
        const auto f =
            QRegularExpression(QStringLiteral("numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(m.captured(1)))
                .match(estilos);
        // When no formatCode is defined for the id, it is a built-in format, and its id number is
        // returned as text.
        return f.hasMatch() ? f.captured(1) : m.captured(1);
    }
    // A style index past the end of the cellXfs list gives "".
    return {};
}

// An empty register on the demo chart and fiscal years.
void VaciarRegistro(BaseDePrueba& base) {
    // Empties the calculation rows and the novelties before the assets themselves. The chart of
    // accounts and the fiscal years stay as they are. A failed DELETE fails the test but only
    // returns from this helper, so callers check QTest::currentTestFailed().
    for (const char* t : {"MV_CALCULO_BIENES", "MA_BIENES_NOVEDADES", "MA_BIENES"})
        QVERIFY(base.Ejecutar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
}

} // namespace

// dir_ is one temporary folder shared by every test in the class. Each workbook's name carries the
// engine's name, so runs on SQLite and PostgreSQL do not overwrite each other's files.
class TstExportacion : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Adds one data row per engine that BaseDePrueba::Disponibles() reports. An engine that is not
    // available simply adds no row, so its runs are skipped rather than failed.
    void motores() {
        QTest::addColumn<Motor>("motor");
        for (auto m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
    }

    // The register of every kind, stored by the load, with an improvement and a write-off as
    // the editor writes them.
    void LlenarRegistro(SesionDelRegistro& s) {
        // The register is emptied first, so the load's five rows are the only assets.
        VaciarRegistro(s.base);
        // Five rows. The chairs have opening figures: 12 months, cost at the start and 110.02
        // accumulated. The server is bought in 2026 with an identification that reads like a date.
        // The building has a life of 0 and is not depreciated. The utility vehicle has opening
        // figures. The printer is written off later.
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
        // The source workbook goes in the shared temporary folder; every engine's run rewrites the
        // same file.
        const QString ruta = dir_.filePath(QStringLiteral("origen.xlsx"));
        // One sheet named "Bienes" with the template header and the rows above. The last two
        // members are left empty.
        QVERIFY(
            EscribirXlsx(ruta, {HojaEscrita{QStringLiteral("Bienes"), TitulosPlantilla(), filas, {}, {}}}));
        // The sheet is loaded through the same batch load that idaYVuelta later uses to read the
        // export back.
        CargaLote carga(s.db);
        QVERIFY2(carga.Abrir(ruta), qPrintable(carga.errorGeneral));
        // Grabar's result is checked right below; anything other than Completo fails the test.
        const CargaLote::Resultado resultado = carga.Grabar(false);
        // Only problems that are not warnings are collected. They become the failure message, so a
        // refused row shows its row, its column and the reason.
        QStringList problemas;
        for (const ProblemaCarga& p : carga.Problemas())
            if (!p.aviso)
                problemas << QStringLiteral("fila %1, %2: %3").arg(p.fila).arg(p.columna, p.mensaje);
        QVERIFY2(resultado == CargaLote::Resultado::Completo, qPrintable(problemas.join(u'\n')));
        // Each of the five rows must be stored.
        QCOMPARE(carga.grabadas, 5);
        // Adds the improvement straight into the table. It goes on CODIGO 1 with ID 1, dated
        // 2025-04-01, costs 240000 and has a 5-year life at 20%.
        QVERIFY(s.base.Ejecutar(QStringLiteral("INSERT INTO MA_BIENES_NOVEDADES (CODIGO, ID, FECHA, COSTO, "
                                               "VALOR_RECUPERO, DESCRIPCION, VIDA_UTIL, "
                                               "PORCENTAJE, PERIODO, MES_OPERATIVO, TIPO_REG, NRO_ASIENTO) "
                                               "VALUES (1, 1, '2025-04-01', 240000, 0, "
                                               "'Tapizado', 5, 20, 2025, 0, '', 0)")));
        // Adds the improvement's own 2025 calculation row, under ID 1 and the chairs' account
        // 1.2.01.02. Nine months at 15% of 240000 give 36000. idaYVuelta compares only the rows
        // with ID 0, so this row stays out of the comparison.
        QVERIFY(s.base.Ejecutar(QStringLiteral("INSERT INTO MV_CALCULO_BIENES (%1) VALUES (1, 1, 2025, "
                                               "'1.2.01.02', 9, 240000, 240000, 1, 15, "
                                               "36000, 36000, '2025-12-31', NULL)")
                                    .arg(ColumnasCalculo)));
        // The printer is written off after the load, by its identification, just as the comment
        // above LlenarRegistro says the editor does.
        QVERIFY(s.base.Ejecutar(QStringLiteral(
            "UPDATE MA_BIENES SET FECHA_BAJA = '2026-02-10', MOTIVO = 'Robada' WHERE SERIE = 'IMP-77'")));
    }

  private slots:
    // Sets the Argentine Spanish locale for the whole class. The reconciliation report's amounts
    // such as "8000000,00" and the window's dates such as "31/12/2025" are checked in that
    // locale's format. cleanupTestCase restores the default.
    void initTestCase() { LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    void cleanupTestCase() { LibFunciones::resetLocale(); }

    // Out and back: the assets in service come back with the same rows; the improvement and the
    // write-off stay on their own sheets and are not loaded.
    void idaYVuelta_data() { motores(); }
    // Runs once per available engine. The source register and the destination register are two
    // separate sessions on the same engine.
    void idaYVuelta() {
        QFETCH(Motor, motor);
        SesionDelRegistro origen(motor);
        LlenarRegistro(origen);
        // A failed QVERIFY inside LlenarRegistro only returns from the helper, so this line stops
        // the test before it exports a half-built register.
        if (QTest::currentTestFailed()) return;
        const QString ruta = dir_.filePath(
            QStringLiteral("bienes-%1.xlsx").arg(QString::fromLatin1(BaseDePrueba::NombreMotor(motor))));
        // Five assets minus the written-off printer leave 4 assets in service. The improvement and
        // the write-off are each counted apart.
        ExportacionBienes exportacion(origen.db);
        QVERIFY2(exportacion.Exportar(ruta), qPrintable(exportacion.error));
        QCOMPARE(exportacion.bienes, 4);
        QCOMPARE(exportacion.mejoras, 1);
        QCOMPARE(exportacion.bajas, 1);
        // Reads the exported workbook with LeerXlsx's default arguments. Its header must match the
        // template exactly, in the same order.
        const Hoja hoja = LectorHoja::LeerXlsx(ruta);
        QVERIFY2(hoja.leida(), qPrintable(hoja.error));
        QStringList titulos;
        for (const Celda& c : hoja.encabezado.celdas)
            titulos << c.Mostrar();
        QCOMPARE(titulos, TitulosPlantilla());

        // A fresh session on the same engine, emptied the same way, receives the exported
        // workbook.
        SesionDelRegistro destino(motor);
        VaciarRegistro(destino.base);
        CargaLote carga(destino.db);
        QVERIFY2(carga.Abrir(ruta), qPrintable(carga.errorGeneral));
        QCOMPARE(carga.Grabar(false), CargaLote::Resultado::Completo);
        // Only the 4 assets in service are stored. The improvement and the write-off are not
        // loaded from their sheets.
        QCOMPARE(carga.grabadas, 4);
        // Keeps calculation rows only for assets that have no write-off date.
        const QString enServicio =
            QStringLiteral(" WHERE CODIGO IN (SELECT CODIGO FROM MA_BIENES WHERE FECHA_BAJA IS NULL)");
        // Both sides are sorted by CODIGO and paired by position. CODIGO is one of the compared
        // columns, so the load must also assign the codes in the same order.
        const auto bienesOrigen = origen.base.Filas(
            QStringLiteral("SELECT %1 FROM MA_BIENES WHERE FECHA_BAJA IS NULL ORDER BY CODIGO")
                .arg(ColumnasBien));
        const auto bienesDestino =
            destino.base.Filas(QStringLiteral("SELECT %1 FROM MA_BIENES ORDER BY CODIGO").arg(ColumnasBien));
        QCOMPARE(bienesDestino.size(), 4);
        const QStringList columnas = ColumnasBien.split(QStringLiteral(", "));
        // Loops over the source rows. The destination count was already checked to be 4, so a
        // shorter source would show up there.
        for (int i = 0; i < bienesOrigen.size(); ++i)
            for (int c = 0; c < columnas.size(); ++c)
                QVERIFY2(bienesDestino.at(i).at(c) == bienesOrigen.at(i).at(c),
                         qPrintable(QStringLiteral("bien %1, %2: %3 en lugar de %4")
                                        .arg(i + 1)
                                        .arg(columnas.at(c), bienesDestino.at(i).at(c).toString(),
                                             bienesOrigen.at(i).at(c).toString())));
        // The source side keeps only the rows with ID 0 of assets in service. This leaves out the
        // improvement's ID 1 row and the printer's rows; the destination has neither, so it is not
        // filtered.
        const QString orden = QStringLiteral(" ORDER BY CODIGO, ID, PERIODO");
        const auto calculoOrigen =
            origen.base.Filas(QStringLiteral("SELECT %1 FROM MV_CALCULO_BIENES").arg(ColumnasCalculo) +
                              enServicio + QStringLiteral(" AND ID = 0") + orden);
        const auto calculoDestino = destino.base.Filas(
            QStringLiteral("SELECT %1 FROM MV_CALCULO_BIENES").arg(ColumnasCalculo) + orden);
        QCOMPARE(calculoDestino.size(), calculoOrigen.size());
        // At least 6 rows are required, so the comparison cannot pass on two empty lists.
        QVERIFY(calculoOrigen.size() >= 6);
        QCOMPARE(calculoDestino, calculoOrigen);
        // The improvement is not loaded back, so the destination's novelties table stays empty.
        QCOMPARE(destino.base.Valor(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES_NOVEDADES")).toInt(), 0);
    }

    // Every text shape and every kind of asset out and back: the texts come back character for
    // character, the assets that load back come back column by column, and what cannot come
    // back is in the workbook's notes (and the load refuses exactly that).
    void idaYVueltaFiel_data() { motores(); }
    // Builds the source by loading a workbook, then edits the stored rows with SQL. This gives it
    // texts and states that a load alone would not produce: dates stored as text, leading "=",
    // quotes, a revaluation, a fully depreciated asset, and an asset on an account that cannot be
    // loaded.
    void idaYVueltaFiel() {
        QFETCH(Motor, motor);
        SesionDePrueba origen(motor);
        VaciarRegistro(origen.base);
        const QString fuente = dir_.filePath(
            QStringLiteral("fuente-%1.xlsx").arg(QString::fromLatin1(BaseDePrueba::NombreMotor(motor))));
        QVERIFY(EscribirXlsx(
            fuente,
            {HojaEscrita{
                QStringLiteral("Bienes"),
                TitulosPlantilla(),
                {Fila("1.2.01.02", "ISO", N, QDate(2024, 3, 15), 1200.5, 2024, 20, 100.25, "Sillas", 12,
                      1200.5, 110.02),
                 Fila("1.2.01.03", "12/05/2020", "2", QDate(2026, 2, 1), 950000, 2026, 3, N, "Servidor"),
                 Fila("1.2.01.07", "LOTE-9", "10", QDate(2022, 8, 1), 35000000, 2022, 0, N, "Terreno"),
                 Fila("1.2.01.01", "1234567890123456", N, QDate(2022, 7, 1), 5000000, 2022, 10, N,
                      "Utilitario", 12, 5000000, 1750000),
                 Fila("1.2.01.03", "NOTE-1", N, QDate(2022, 2, 1), 600000, 2022, 2, N, "Notebook", 12, 600000,
                      600000),
                 Fila("1.2.01.03", "IMP-77", N, QDate(2023, 2, 1), 900000, 2023, 3, N, "Impresora", 12,
                      900000, 875000)},
                {},
                {}}}));
        CargaLote cargaOrigen(origen.db);
        QVERIFY2(cargaOrigen.Abrir(fuente), qPrintable(cargaOrigen.errorGeneral));
        // The texts and states the loop below writes go straight into the tables, past the load's
        // checks.
        QCOMPARE(cargaOrigen.Grabar(false), CargaLote::Resultado::Completo);
        // the texts as another program may have stored them
        for (const QString& sql :
             {QStringLiteral("UPDATE MA_BIENES SET SERIE = '2021-03-04', UBICACION = '1999-12-31', "
                             "DESCRIPCION = '2024-01-15' WHERE SERIE = 'ISO'"),
              QStringLiteral(
                  "UPDATE MA_BIENES SET DESCRIPCION = '=HIPERVINCULO(\"http://x\")', "
                  "AFECTA = 'Compras; \"urgente\"', UBICACION = '=1+1' WHERE SERIE = '12/05/2020'"),
              QStringLiteral("UPDATE MA_BIENES SET DESCRIPCION = 'Ñandú: camión de reparto, año 2022' "
                             "WHERE SERIE = '1234567890123456'"),
              // the land revalued: the revaluation does not come back
              QStringLiteral("UPDATE MA_BIENES SET FECHA_REVALUACION = '2025-12-31', IMPORTE = 42000000.5 "
                             "WHERE SERIE = 'LOTE-9'"),
              // the notebook depreciated in full in 2023: its rows stop there
              QStringLiteral("DELETE FROM MV_CALCULO_BIENES WHERE PERIODO > 2023 AND CODIGO IN "
                             "(SELECT CODIGO FROM MA_BIENES WHERE SERIE = 'NOTE-1')"),
              QStringLiteral(
                  "UPDATE MV_CALCULO_BIENES SET PERIODO_DE_CALCULO = 12, CA_VC = 600000, COSTO = "
                  "600000, COEFICIENTE = 1, PORCENTAJE_DEP = 50, DEP_EJERCICIO = 300000, "
                  "DEP_ACUMULADA = 600000, FECHA_CIERRE = '2023-12-31', VALOR_RECUPERO = 0 WHERE "
                  "PERIODO = 2023 AND CODIGO IN (SELECT CODIGO FROM MA_BIENES WHERE SERIE = 'NOTE-1')"),
              // the printer written off, an improvement on the chairs
              QStringLiteral(
                  "UPDATE MA_BIENES SET FECHA_BAJA = '2026-02-10', MOTIVO = 'Robada' WHERE SERIE = "
                  "'IMP-77'"),
              QStringLiteral(
                  "INSERT INTO MA_BIENES_NOVEDADES (CODIGO, ID, FECHA, COSTO, VALOR_RECUPERO, "
                  "DESCRIPCION, VIDA_UTIL, PORCENTAJE, PERIODO, MES_OPERATIVO, TIPO_REG, NRO_ASIENTO) "
                  "SELECT CODIGO, 1, '2025-04-01', 240000, 0, '2025-04-01', 5, 20, 2025, 0, '', 0 "
                  "FROM MA_BIENES WHERE SERIE = '2021-03-04'"),
              // tools on an account without an accumulated-depreciation account: the load refuses it
              QStringLiteral("INSERT INTO MA_BIENES (CODIGO, SERIE, CUENTA_CONTABLE, CUENTA_EJERCICIO, "
                             "FECHA_COMPRA, COSTO, VIDA_UTIL, PORCENTAJE, UBICACION, AFECTA, DESCRIPCION, "
                             "PERIODO, VALOR_RECUPERO, PERIODO_TIEMPO, UNEGOCIO) VALUES (50, 'HERR-1', "
                             "'1.2.01.08', '5.2.01.08', '2026-01-05', 80000, 5, '20.00', 'Taller', 'Planta', "
                             "'Llaves', 2026, 0, 0, '   1')")})
            QVERIFY2(origen.base.Ejecutar(sql), qPrintable(sql));

        // The workbook's name carries the engine's name, like the other files in the shared
        // folder.
        const QString ruta = dir_.filePath(
            QStringLiteral("fiel-%1.xlsx").arg(QString::fromLatin1(BaseDePrueba::NombreMotor(motor))));
        ExportacionBienes exportacion(origen.db);
        QVERIFY2(exportacion.Exportar(ruta), qPrintable(exportacion.error));
        // Six assets are exported, counting HERR-1, which was inserted directly, but not the
        // written-off printer.
        QCOMPARE(exportacion.bienes, 6);
        QCOMPARE(exportacion.mejoras, 1);
        QCOMPARE(exportacion.bajas, 1);
        // what does not come back, per asset, in the workbook and in the summary
        QStringList notas;
        for (const NotaExportacion& n : exportacion.notas)
            notas << n.serie + u' ' + n.nota.section(u':', 0, 0);
        // Exactly these two notes, in this order: the land's lost revaluation and the tools that
        // cannot be reloaded.
        QCOMPARE(notas, (QStringList{"LOTE-9 Vuelve sin su revaluación (fecha e importe)",
                                     "HERR-1 No vuelve a cargarse"}));
        // The summary names the asset by its code, 50 as inserted above, and its identification,
        // and keeps the full reason.
        const QString resumen = exportacion.Resumen(ruta);
        QVERIFY2(
            resumen.contains(QStringLiteral("Bien 50 (HERR-1): No vuelve a cargarse: la cuenta 1.2.01.08")),
            qPrintable(resumen));
        // The notes sheet has one row per asset note plus the general notes. Its last row's third
        // cell holds the last general note, so the general notes follow the asset notes.
        const Hoja hojaNotas = LectorHoja::LeerXlsx(ruta, ExportacionBienes::HojaNotas);
        QVERIFY2(hojaNotas.leida(), qPrintable(hojaNotas.error));
        QCOMPARE(hojaNotas.filas.size(),
                 exportacion.notas.size() + ExportacionBienes::NotasGenerales().size());
        QCOMPARE(hojaNotas.filas.last().celdas.value(2).texto, ExportacionBienes::NotasGenerales().last());

        // the texts as stored, never a date; amounts and dates carry their own format
        const Hoja hoja = LectorHoja::LeerXlsx(ruta);
        // Read with LeerXlsx's default arguments, which give the asset rows here.
        QVERIFY2(hoja.leida(), qPrintable(hoja.error));
        QStringList series;
        // Index 2 is the identification column in template order: account, code, identification.
        for (const FilaHoja& f : hoja.filas)
            series << f.celdas.value(2).texto;
        QVERIFY2(series.contains(QStringLiteral("2021-03-04")), qPrintable(series.join(u'|')));
        // The chairs' row is found by the identification the SQL above gave it.
        const FilaHoja& sillas = hoja.filas.at(int(series.indexOf(QStringLiteral("2021-03-04"))));
        // The date-shaped identification must come back as text, not as a date cell.
        QCOMPARE(sillas.celdas.value(2).tipo, Celda::Tipo::Texto);
        // Index 9 is the location and index 11 the description, both stored as date-shaped text.
        QCOMPARE(sillas.celdas.value(9).texto, QStringLiteral("1999-12-31"));
        QCOMPARE(sillas.celdas.value(11).texto, QStringLiteral("2024-01-15"));
        // Row 2 is the first data row. Column E is the purchase date, F the cost and R the
        // accumulated depreciation, the 18th column. Each must carry its own number format.
        QCOMPARE(FormatoCelda(ruta, QStringLiteral("F2")), QStringLiteral("0.00"));
        QCOMPARE(FormatoCelda(ruta, QStringLiteral("E2")), QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(FormatoCelda(ruta, QStringLiteral("R2")), QStringLiteral("0.00"));

        SesionDePrueba destino(motor);
        VaciarRegistro(destino.base);
        CargaLote carga(destino.db);
        QVERIFY2(carga.Abrir(ruta), qPrintable(carga.errorGeneral));
        // The result is not checked because HERR-1 is refused by design. The stored count and the
        // single rejection below check the outcome instead.
        carga.Grabar(false);
        QStringList rechazos;
        for (const ProblemaCarga& p : carga.Problemas())
            if (!p.aviso) rechazos << p.mensaje;
        // Five rows are stored. The only refusal is HERR-1's account, which has no
        // accumulated-depreciation account.
        QCOMPARE(carga.grabadas, 5);
        QCOMPARE(rechazos, QStringList{"La cuenta informada no tiene una Cuenta de Depreciacion Acumulada"});

        // in service and loadable: every column as it was
        const QString vuelven =
            QStringLiteral(" WHERE FECHA_BAJA IS NULL AND SERIE <> 'HERR-1' ORDER BY CODIGO");
        // Both registers are filtered the same way, leaving out written-off assets and HERR-1, and
        // both are sorted by CODIGO for the comparison by position.
        const auto bienesOrigen =
            origen.base.Filas(QStringLiteral("SELECT %1 FROM MA_BIENES").arg(ColumnasBien) + vuelven);
        const auto bienesDestino =
            destino.base.Filas(QStringLiteral("SELECT %1 FROM MA_BIENES").arg(ColumnasBien) + vuelven);
        QCOMPARE(bienesDestino.size(), 5);
        const QStringList columnas = ColumnasBien.split(QStringLiteral(", "));
        for (int i = 0; i < bienesOrigen.size(); ++i)
            for (int c = 0; c < columnas.size(); ++c)
                QVERIFY2(bienesDestino.at(i).at(c) == bienesOrigen.at(i).at(c),
                         qPrintable(QStringLiteral("bien %1, %2: %3 en lugar de %4")
                                        .arg(i + 1)
                                        .arg(columnas.at(c), bienesDestino.at(i).at(c).toString(),
                                             bienesOrigen.at(i).at(c).toString())));
        // Reuses vuelven's condition, cut before " ORDER". The result is " WHERE ID = 0 AND CODIGO
        // IN (SELECT CODIGO FROM MA_BIENES WHERE FECHA_BAJA IS NULL AND SERIE <> 'HERR-1' AND
        // SERIE <> 'NOTE-1') ORDER BY CODIGO, ID, PERIODO".
        const QString sinNotebook =
            QStringLiteral(" WHERE ID = 0 AND CODIGO IN (SELECT CODIGO FROM MA_BIENES") +
            vuelven.left(vuelven.indexOf(QStringLiteral(" ORDER"))) +
            QStringLiteral(" AND SERIE <> 'NOTE-1') ORDER BY CODIGO, ID, PERIODO");
        const auto calculoOrigen = origen.base.Filas(
            QStringLiteral("SELECT %1 FROM MV_CALCULO_BIENES").arg(ColumnasCalculo) + sinNotebook);
        // At least 6 rows are required, so the comparison below cannot pass on two empty lists.
        QVERIFY(calculoOrigen.size() >= 6);
        QCOMPARE(destino.base.Filas(QStringLiteral("SELECT %1 FROM MV_CALCULO_BIENES").arg(ColumnasCalculo) +
                                    sinNotebook),
                 calculoOrigen);
        // the asset depreciated in full comes back with its figures on the last closed year; its
        // yearly history becomes the load's rows in zero
        const QString notebook =
            QStringLiteral("SELECT PERIODO, PERIODO_DE_CALCULO, DEP_ACUMULADA FROM MV_CALCULO_BIENES WHERE "
                           "CODIGO IN (SELECT "
                           "CODIGO FROM MA_BIENES WHERE SERIE = 'NOTE-1') ORDER BY PERIODO");
        // Turns each row into year:months:accumulated and joins them with spaces. A 2023 row with
        // 12 months and 600000 accumulated becomes "2023:12:600000".
        auto cifras = [](const QList<QVariantList>& filas) {
            QStringList t;
            for (const QVariantList& f : filas)
                t << QStringLiteral("%1:%2:%3")
                         .arg(f.at(0).toInt())
                         .arg(f.at(1).toInt())
                         .arg(f.at(2).toDouble());
            return t.join(u' ');
        };
        // In the source, the notebook's rows stop in 2023 because of the DELETE and UPDATE above.
        QCOMPARE(cifras(origen.base.Filas(notebook)), QStringLiteral("2022:0:0 2023:12:600000"));
        // In the destination, the years up to 2024 come back with zeros, and the full 600000 sits
        // on 2025 with 12 months.
        QCOMPARE(cifras(destino.base.Filas(notebook)),
                 QStringLiteral("2022:0:0 2023:0:0 2024:0:0 2025:12:600000"));
        // no improvement, no write-off, no revaluation
        QCOMPARE(destino.base.Valor(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES_NOVEDADES")).toInt(), 0);
        // No write-off date and no revaluation date comes back on any asset.
        QCOMPARE(destino.base
                     .Valor(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES WHERE FECHA_BAJA IS NOT NULL OR "
                                           "FECHA_REVALUACION IS NOT NULL"))
                     .toInt(),
                 0);
    }

    // A real load ends with the reconciliation: its table is added to the load's report.
    void cargaTerminaConLaConciliacion_data() { motores(); }
    // A single building is loaded into the demo register, and the reconciliation report is then
    // read.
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
        // The load is run through CargaLinea with both flags false. It must end in Terminado.
        QCOMPARE(CargaLinea::Cargar(s.db, ruta, false, false), int(CargaLinea::Terminado));
        // The report's path is derived from the spreadsheet's path by InformeCarga::RutaInforme.
        QFile informe(InformeCarga::RutaInforme(ruta));
        QVERIFY(informe.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(informe.readAll());
        // the demo's books carry the rest of the register: only the new building has no balance
        QVERIFY2(texto.contains(QStringLiteral("Conciliación al 31/12/2025: 1 de 4 cuentas no coincide")),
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
    // Runs once per engine. The dialogs are scripted, so no dialog waits for a user.
    void ventanaConciliaYExporta() {
        QFETCH(Motor, motor);
        SesionDelRegistro s(motor);
        // dialogos answers prompts from its entradas queue and keeps the messages shown, readable
        // through ultimo().
        DialogosGuionados dialogos;
        FrmCargaInicial ventana(s.db);
        ventana.show();
        const QString carpeta = dir_.filePath(QString::fromLatin1(BaseDePrueba::NombreMotor(motor)));
        QDir().mkpath(carpeta);
        // The spreadsheet named here is never created. Its folder is where the reconciliation CSV
        // is written, and "Exportar" asks for its own path.
        ventana.TxtArchivo->setText(carpeta + QStringLiteral("/bienes.xlsx"));
        QTest::mouseClick(ventana.CmdConciliar, Qt::LeftButton);
        FrmConciliacion* conciliacion = ventana.Conciliacion();
        QVERIFY(conciliacion && conciliacion->isVisible());
        // The closing date starts at 31/12/2025.
        QCOMPARE(conciliacion->TxtFechaCierre->text(), QStringLiteral("31/12/2025"));
        // the demo's books carry its register at 31/12/2025
        QCOMPARE(conciliacion->GrillaCuentas->rowCount(), 3);
        QCOMPARE(conciliacion->GrillaCuentas->item(0, 0)->text(), QStringLiteral("1.2.01.01"));
        QCOMPARE(conciliacion->GrillaCuentas->item(0, 11)->text(), QStringLiteral("Coincide"));
        // The CSV's name carries the closing date in year-month-day order and sits beside the
        // spreadsheet.
        QCOMPARE(conciliacion->RutaCsv(), carpeta + QStringLiteral("/conciliacion-2025-12-31.csv"));
        QVERIFY(QFile::exists(conciliacion->RutaCsv()));
        QVERIFY(conciliacion->Coincide());
        // at 31/03/2026 the tools bought in the books are not in the register
        conciliacion->TxtFechaCierre->setText(QStringLiteral("31/03/2026"));
        // CmdCalcular_Click recomputes for the date typed and returns true when the date is
        // accepted.
        QVERIFY(conciliacion->CmdCalcular_Click());
        QVERIFY(!conciliacion->Coincide());
        // The fifth row is now the tools' account, which has a balance in the books but no assets
        // in the register.
        QCOMPARE(conciliacion->GrillaCuentas->item(4, 0)->text(), QStringLiteral("1.2.01.08"));
        QCOMPARE(conciliacion->GrillaCuentas->item(4, 11)->text(),
                 QStringLiteral("Saldo contable sin bienes"));
        // a date in no fiscal year is refused with a message
        conciliacion->TxtFechaCierre->setText(QStringLiteral("31/12/1999"));
        // A date outside every fiscal year gives false and shows this message.
        QVERIFY(!conciliacion->CmdCalcular_Click());
        QCOMPARE(dialogos.ultimo().texto,
                 QStringLiteral("La fecha 31/12/1999 no pertenece a ningún ejercicio."));

        // The queued path answers the export's prompt. It has no extension, and the workbook is
        // written with ".xlsx" added.
        dialogos.entradas.enqueue(carpeta + QStringLiteral("/exportados"));
        QTest::mouseClick(ventana.CmdExportar, Qt::LeftButton);
        QVERIFY(QFile::exists(carpeta + QStringLiteral("/exportados.xlsx")));
        // The message counts the 4 assets in service of the demo register.
        QVERIFY2(dialogos.ultimo().texto.startsWith(QStringLiteral("Exportados 4 bienes de uso a ")),
                 qPrintable(dialogos.ultimo().texto));
    }
};

// QTEST_MAIN supplies main() and runs every private slot; each one with a _data slot runs once per
// engine row.
QTEST_MAIN(TstExportacion)
#include "tst_exportacion.moc"
