// The load window offscreen on SQLite: a file chosen with the file chooser is previewed, Validar
// colours each line by its result with its messages and writes nothing, Grabar asks first and
// stores the good rows, a file without its required columns is refused with the missing names.
#include "EditorDePrueba.h"

#include "DialogosGuionados.h"
#include "EscritorPlanilla.h"
#include "FrmCargaInicial.h"
#include "LibFunciones.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

class TstFrmCargaInicial : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    QString escribir(const QString& nombre, const QStringList& titulos, const QList<QVariantList>& filas) {
        const QString ruta = dir_.filePath(nombre);
        if (!EscribirXlsx(ruta, {HojaEscrita{QStringLiteral("Bienes"), titulos, filas, {}, {}}})) qFatal("no se escribió");
        return ruta;
    }

  private slots:
    void initTestCase() { LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    void cleanupTestCase() { LibFunciones::resetLocale(); }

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
        dialogos.archivos.enqueue(ruta);
        w.CmdExaminar_Click();
        QCOMPARE(w.TxtArchivo->text(), ruta);
        QCOMPARE(w.GrillaFilas->rowCount(), 2);
        QCOMPARE(w.GrillaFilas->item(0, 1)->text(), QStringLiteral("Sin revisar"));

        QTest::mouseClick(w.CmdValidar, Qt::LeftButton);
        QCOMPARE(w.GrillaFilas->item(0, 0)->background().color(), FrmCargaInicial::ColorValida);
        QCOMPARE(w.GrillaFilas->item(1, 0)->background().color(), FrmCargaInicial::ColorRechazada);
        const int mensajes = w.GrillaFilas->columnCount() - 1;
        QVERIFY2(w.GrillaFilas->item(1, mensajes)->text().contains(QStringLiteral("El Costo informado no es válido!!!")),
                 qPrintable(w.GrillaFilas->item(1, mensajes)->text()));
        QCOMPARE(sesion.base.Valor(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")).toInt(), 5);
        QVERIFY(w.LblResumen->text().contains(QStringLiteral("No se grabó nada")));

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
        auto fila = [](const QVariant& costo) {
            return QVariantList{"1.2.01.03", "NB-9", QDate(2026, 2, 1), costo, 2026, 3, "Depósito", "Ventas", "Notebook"};
        };
        const QString ruta = escribir(QStringLiteral("corregida.xlsx"), titulos, {fila("abc")});
        FrmCargaInicial w(sesion.db);
        w.show();
        w.TxtArchivo->setText(ruta);
        QTest::mouseClick(w.CmdValidar, Qt::LeftButton);
        QCOMPARE(w.GrillaFilas->item(0, 0)->background().color(), FrmCargaInicial::ColorRechazada);

        escribir(QStringLiteral("corregida.xlsx"), titulos, {fila(1500.5)});
        QTest::mouseClick(w.CmdValidar, Qt::LeftButton);
        QCOMPARE(w.GrillaFilas->item(0, 0)->background().color(), FrmCargaInicial::ColorValida);
        QVERIFY2(w.LblResumen->text().contains(QStringLiteral("Planilla leída de nuevo")), qPrintable(w.LblResumen->text()));

        escribir(QStringLiteral("corregida.xlsx"), titulos, {fila(1600)});
        dialogos.respuestas.enqueue(6); // Sí
        QTest::mouseClick(w.CmdGrabar, Qt::LeftButton);
        QCOMPARE(sesion.base.Valor(QStringLiteral("SELECT COSTO FROM MA_BIENES WHERE SERIE = 'NB-9'")).toString().toDouble(), 1600.0);
    }

    void faltanColumnas() {
        SesionDelRegistro sesion(BaseDePrueba::Motor::SQLite);
        DialogosGuionados dialogos;
        const QString ruta = escribir(QStringLiteral("incompleta.xlsx"), {"Identificación", "Costo"}, {{"X", 1.0}});
        FrmCargaInicial w(sesion.db);
        w.show();
        w.TxtArchivo->setText(ruta);
        QTest::mouseClick(w.CmdValidar, Qt::LeftButton);
        QCOMPARE(dialogos.mensajes.size(), 1);
        QVERIFY2(dialogos.ultimo().texto.contains(QStringLiteral("Nº Cta. Bien de Uso")), qPrintable(dialogos.ultimo().texto));
        QCOMPARE(w.UltimaSalida(), 2);
    }
};

QTEST_MAIN(TstFrmCargaInicial)
#include "tst_frmcargainicial.moc"
