// The load window offscreen on SQLite: a file chosen with the file chooser is previewed, Validar
// colours each line by its result with its messages and writes nothing, Grabar asks first and
// stores the good rows, a file without its required columns is refused with the missing names;
// "Plantilla…" saves a copy of the program's template where the user says, and the copy loads.
#include "EditorDePrueba.h"

#include "DialogosGuionados.h"
#include "EscritorPlanilla.h"
#include "FrmCargaInicial.h"
#include "LibFunciones.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

class TstFrmCargaInicial : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // Writes a workbook with one sheet named "Bienes" into the temporary folder and returns its
    // path. The sheet holds the given header row and data rows. A failed write ends the whole run
    // through qFatal, so no case goes on with a missing file. Writing the same name again replaces
    // the file, which planillaCorregida relies on between presses.
    QString escribir(const QString& nombre, const QStringList& titulos, const QList<QVariantList>& filas) {
        const QString ruta = dir_.filePath(nombre);
        if (!EscribirXlsx(ruta, {HojaEscrita{QStringLiteral("Bienes"), titulos, filas, {}, {}}})) qFatal("no se escribió");
        return ruta;
    }

  private slots:
    // The whole class runs in Spanish (Argentina), the locale the window's dates, amounts and
    // messages are checked in; cleanupTestCase restores the default.
    void initTestCase() { LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    void cleanupTestCase() { LibFunciones::resetLocale(); }

    // The register starts with 5 assets. Validar must leave that count at 5, and Grabar stores
    // only the row whose cost reads as a number. The row with "abc" is rejected, so the count goes
    // 5 → 6.
    void validarYGrabar() {
        SesionDelRegistro sesion(BaseDePrueba::Motor::SQLite);
        DialogosGuionados dialogos;
        const QStringList titulos{"Nº Cta. Bien de Uso", "Identificación", "Fecha de Compra", "Costo", "Ejercicio de Compra",
                                  "Vida Util (en Años)", "Ubicación", "Afectado a", "Descripción"};
        const QString ruta = escribir(
            QStringLiteral("ventana.xlsx"), titulos,
            {{"1.2.01.03", "NB-1", QDate(2026, 2, 1), 1500.5, 2026, 3, "Depósito", "Ventas", "Notebook"},
             {"1.2.01.03", "NB-2", QDate(2026, 2, 1), "abc", 2026, 3, "Depósito", "Ventas", "Notebook"}});
        FrmCargaInicial w(sesion.db);
        w.show();
        // The queued path is what the scripted file chooser returns, so CmdExaminar_Click fills
        // TxtArchivo and previews both rows, still unchecked.
        dialogos.archivos.enqueue(ruta);
        w.CmdExaminar_Click();
        QCOMPARE(w.TxtArchivo->text(), ruta);
        QCOMPARE(w.GrillaFilas->rowCount(), 2);
        QCOMPARE(w.GrillaFilas->item(0, 1)->text(), QStringLiteral("Sin revisar"));

        QTest::mouseClick(w.CmdValidar, Qt::LeftButton);
        QCOMPARE(w.GrillaFilas->item(0, 0)->background().color(), FrmCargaInicial::ColorValida);
        QCOMPARE(w.GrillaFilas->item(1, 0)->background().color(), FrmCargaInicial::ColorRechazada);
        // Each row's messages sit in the grid's last column, hence columnCount() - 1.
        const int mensajes = w.GrillaFilas->columnCount() - 1;
        QVERIFY2(w.GrillaFilas->item(1, mensajes)->text().contains(QStringLiteral("El Costo informado no es válido!!!")),
                 qPrintable(w.GrillaFilas->item(1, mensajes)->text()));
        QCOMPARE(sesion.base.Valor(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")).toInt(), 5);
        QVERIFY(w.LblResumen->text().contains(QStringLiteral("No se grabó nada")));

        // Grabar asks before storing; the queued answer goes to that question, so the last dialog
        // is the one titled "Atención!!!".
        dialogos.respuestas.enqueue(6); // Sí
        QTest::mouseClick(w.CmdGrabar, Qt::LeftButton);
        QCOMPARE(dialogos.ultimo().titulo, QStringLiteral("Atención!!!"));
        QCOMPARE(sesion.base.Valor(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")).toInt(), 6);
        QCOMPARE(w.GrillaFilas->item(0, 1)->text(), QStringLiteral("Grabada"));
        QCOMPARE(w.GrillaFilas->item(0, 0)->background().color(), FrmCargaInicial::ColorGrabada);
        QCOMPARE(w.UltimaSalida(), 4);
    }

    // The user corrects the spreadsheet after Validar and presses Validar and Grabar again: the
    // rows checked and stored are those the file holds now, and the window says it read it again.
    void planillaCorregida() {
        SesionDelRegistro sesion(BaseDePrueba::Motor::SQLite);
        DialogosGuionados dialogos;
        const QStringList titulos{"Nº Cta. Bien de Uso", "Identificación", "Fecha de Compra", "Costo", "Ejercicio de Compra",
                                  "Vida Util (en Años)", "Ubicación", "Afectado a", "Descripción"};
        // Only the cost differs between versions, so any change in the result comes from the file
        // being read again.
        auto fila = [](const QVariant& costo) {
            return QVariantList{"1.2.01.03", "NB-9", QDate(2026, 2, 1), costo, 2026, 3, "Depósito", "Ventas", "Notebook"};
        };
        const QString ruta = escribir(QStringLiteral("corregida.xlsx"), titulos, {fila("abc")});
        FrmCargaInicial w(sesion.db);
        w.show();
        w.TxtArchivo->setText(ruta);
        QTest::mouseClick(w.CmdValidar, Qt::LeftButton);
        QCOMPARE(w.GrillaFilas->item(0, 0)->background().color(), FrmCargaInicial::ColorRechazada);

        // The file is rewritten under the same name after the first Validar, so the window must
        // read the file again rather than keep what it read before.
        escribir(QStringLiteral("corregida.xlsx"), titulos, {fila(1500.5)});
        QTest::mouseClick(w.CmdValidar, Qt::LeftButton);
        QCOMPARE(w.GrillaFilas->item(0, 0)->background().color(), FrmCargaInicial::ColorValida);
        QVERIFY2(w.LblResumen->text().contains(QStringLiteral("Planilla leída de nuevo")), qPrintable(w.LblResumen->text()));

        // The file changes again after the last Validar: Grabar stores the cost the file holds now
        // (1600), not the 1500.5 that was checked.
        escribir(QStringLiteral("corregida.xlsx"), titulos, {fila(1600)});
        dialogos.respuestas.enqueue(6); // Sí
        QTest::mouseClick(w.CmdGrabar, Qt::LeftButton);
        // COSTO is read as text and then converted, so the comparison does not depend on how each
        // engine returns the column.
        QCOMPARE(sesion.base.Valor(QStringLiteral("SELECT COSTO FROM MA_BIENES WHERE SERIE = 'NB-9'")).toString().toDouble(), 1600.0);
    }

    // Each row gives the name typed, the name expected on disk and the template it must match byte
    // for byte. A name without an extension gets ".xlsx" and the workbook template; ".csv" gets
    // the CSV template.
    void plantilla_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("original");
        QTest::newRow("libro") << QStringLiteral("mis bienes.xlsx") << QStringLiteral("mis bienes.xlsx")
                               << QStringLiteral("plantilla-carga-inicial.xlsx");
        QTest::newRow("CSV") << QStringLiteral("bienes.csv") << QStringLiteral("bienes.csv")
                             << QStringLiteral("plantilla-carga-inicial.csv");
        QTest::newRow("sin extension") << QStringLiteral("bienes") << QStringLiteral("bienes.xlsx")
                                       << QStringLiteral("plantilla-carga-inicial.xlsx");
    }

    void plantilla() {
        QFETCH(QString, nombre);
        QFETCH(QString, guardado);
        QFETCH(QString, original);
        SesionDePrueba sesion(BaseDePrueba::Motor::SQLite);
        DialogosGuionados dialogos;
        FrmCargaInicial w(sesion.db);
        w.show();
        QCOMPARE(w.CmdPlantilla->text(), QStringLiteral("&Plantilla…"));
        // a file of the same name already there is replaced whole
        const QString destino = dir_.filePath(guardado);
        // The 100000-byte file is longer than the template. A copy that only overwrote its start
        // would leave extra bytes behind and fail the comparison below.
        QFile viejo(destino);
        QVERIFY(viejo.open(QIODevice::WriteOnly));
        viejo.write(QByteArray(100000, 'x'));
        viejo.close();
        // This is the path the scripted input dialog returns when the window asks where to save.
        dialogos.entradas.enqueue(dir_.filePath(nombre));
        QTest::mouseClick(w.CmdPlantilla, Qt::LeftButton);
        QCOMPARE(dialogos.mensajes.size(), 1);
        QVERIFY2(dialogos.ultimo().texto.contains(destino), qPrintable(dialogos.ultimo().texto));
        // The templates are compared against the files under tools/ in the source tree named by
        // BDU_FUENTES.
        QFile copia(destino), fuente(QStringLiteral(BDU_FUENTES "/tools/") + original);
        QVERIFY(copia.open(QIODevice::ReadOnly) && fuente.open(QIODevice::ReadOnly));
        QCOMPARE(copia.readAll(), fuente.readAll());

        // the copy is a file the load reads: its columns are all there
        dialogos.archivos.enqueue(destino);
        // The message count stays at 1, so opening the copy raised no complaint about missing
        // columns.
        w.CmdExaminar_Click();
        QCOMPARE(w.TxtArchivo->text(), destino);
        QCOMPARE(dialogos.mensajes.size(), 1);
    }

    void faltanColumnas() {
        SesionDelRegistro sesion(BaseDePrueba::Motor::SQLite);
        DialogosGuionados dialogos;
        // The sheet has only two of the nine required headers.
        const QString ruta = escribir(QStringLiteral("incompleta.xlsx"), {"Identificación", "Costo"}, {{"X", 1.0}});
        FrmCargaInicial w(sesion.db);
        w.show();
        w.TxtArchivo->setText(ruta);
        QTest::mouseClick(w.CmdValidar, Qt::LeftButton);
        QCOMPARE(dialogos.mensajes.size(), 1);
        // The single message must name a missing column such as the asset account.
        QVERIFY2(dialogos.ultimo().texto.contains(QStringLiteral("Nº Cta. Bien de Uso")), qPrintable(dialogos.ultimo().texto));
        QCOMPARE(w.UltimaSalida(), 2);
    }
};

QTEST_MAIN(TstFrmCargaInicial)
#include "tst_frmcargainicial.moc"
