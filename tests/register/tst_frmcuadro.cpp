// The schedule's window driven by keys on the demo register (SQLite and PostgreSQL): Alt+U in the
// load window opens it with the year before the active ready to type over; Enter calculates;
// Alt+N reaches the series, Enter restates and opens the restated tab; Alt+L and Alt+D ask for
// the paths and write the workbook and the PDF; a year that does not exist and a series without
// a month are refused with their message and the focus back in their field; Esc closes.
#include "EditorDePrueba.h"

#include "DialogosGuionados.h"
#include "FrmCargaInicial.h"
#include "FrmCuadro.h"
#include "LibFunciones.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

class TstFrmCuadro : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    QString serie(const char* contenido) {
        const QString ruta = dir_.filePath(QStringLiteral("ipc-%1.csv").arg(qHash(QByteArray(contenido))));
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly)) qFatal("no se escribió la serie");
        f.write(contenido);
        return ruta;
    }

    static void escribir(QWidget* w, const QString& texto) {
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, texto);
    }

  private slots:
    void initTestCase() { LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    void cleanupTestCase() { LibFunciones::resetLocale(); }

    void conTeclas_data() {
        QTest::addColumn<BaseDePrueba::Motor>("motor");
        for (auto m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
    }
    void conTeclas() {
        QFETCH(BaseDePrueba::Motor, motor);
        SesionDelRegistro sesion(motor);
        DialogosGuionados dialogos;
        FrmCargaInicial carga(sesion.db);
        carga.TxtArchivo->setText(dir_.filePath(QStringLiteral("bienes.xlsx")));
        carga.show();
        QVERIFY(QTest::qWaitForWindowActive(&carga));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &carga, Qt::Key_U,
                        Qt::AltModifier);
        // a button's access key clicks it a moment later, as a pressed button shows
        QTRY_VERIFY(carga.Cuadro() && carga.Cuadro()->isVisible());
        FrmCuadro* w = carga.Cuadro();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTRY_COMPARE(QApplication::focusWidget(), w->TxtEjercicio);
        QCOMPARE(w->TxtEjercicio->text(), QStringLiteral("2025"));

        // a year that is not in MV_EJERCICIOS: refused, the focus back in the year
        escribir(w->TxtEjercicio, QStringLiteral("1999"));
        QTest::keyClick(w->TxtEjercicio, Qt::Key_Return);
        QCOMPARE(dialogos.ultimo().texto,
                 QStringLiteral("El ejercicio 1999 no existe (no está en MV_EJERCICIOS)."));
        QCOMPARE(QApplication::focusWidget(), w->TxtEjercicio);
        QVERIFY(!w->CmdGuardarPdf->isEnabled());

        escribir(w->TxtEjercicio, QStringLiteral("2025"));
        QTest::keyClick(w->TxtEjercicio, Qt::Key_Return);
        QVERIFY2(w->Cuadro(), qPrintable(w->LblNota->text()));
        // Rodados, Muebles y Útiles, Equipos (the printer written off), Terrenos, Total
        QCOMPARE(w->GrillaHistorica->rowCount(), 5);
        QCOMPARE(w->GrillaHistorica->item(0, 0)->text(), QStringLiteral("1.2.01.01"));
        QCOMPARE(w->GrillaHistorica->item(0, 5)->text(), QStringLiteral("24.000.000,00"));
        QCOMPARE(w->GrillaHistorica->item(4, 0)->text(), QStringLiteral("Total"));
        QVERIFY(!w->Pestanas->isTabEnabled(1));

        // a series without the truck's month: named, the focus back in the series
        QTest::keyClick(w, Qt::Key_N, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), w->TxtIndices);
        QTest::keyClicks(w->TxtIndices,
                         serie("02/2022;60\n08/2022;75\n06/2024;150\n04/2025;240\n12/2025;300\n"));
        QTest::keyClick(w->TxtIndices, Qt::Key_Return);
        QVERIFY2(dialogos.ultimo().texto.contains(QStringLiteral("no tiene el mes 03/2023")),
                 qPrintable(dialogos.ultimo().texto));
        QCOMPARE(QApplication::focusWidget(), w->TxtIndices);

        escribir(
            w->TxtIndices,
            serie(
                "Mes;Índice\n02/2022;60\n08/2022;75\n03/2023;100\n06/2024;150\n04/2025;240\n12/2025;300\n"));
        QTest::keyClick(w->TxtIndices, Qt::Key_Return);
        QVERIFY(w->Cuadro() && w->Cuadro()->reexpresado);
        QVERIFY(w->Pestanas->isTabEnabled(1));
        // the truck ×3
        QCOMPARE(w->GrillaReexpresada->item(0, 2)->text(), QStringLiteral("72.000.000,00"));
        QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(w->Pestanas->currentIndex(), 1);

        QTemporaryDir salida;
        const QString planilla = salida.filePath(QStringLiteral("anexo.xlsx"));
        const QString pdf = salida.filePath(QStringLiteral("anexo.pdf"));
        dialogos.entradas.enqueue(planilla);
        QTest::keyClick(w, Qt::Key_L, Qt::AltModifier);
        QTRY_VERIFY(QFile::exists(planilla));
        QCOMPARE(dialogos.indicaciones.last(),
                 QStringLiteral("Planilla donde se escribe el cuadro (.xlsx):"));
        dialogos.entradas.enqueue(pdf);
        QTest::keyClick(w, Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(QFile::exists(pdf));
        QVERIFY(w->LblNota->text().contains(pdf));

        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(TstFrmCuadro)
#include "tst_frmcuadro.moc"
