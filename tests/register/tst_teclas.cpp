// The editor's keyboard on a demo database: Enter (and the keypad's Enter) validates the field
// and moves on to the next enabled field in tab order, or keeps the focus on a rejected one;
// the field that last had the focus and the Consultar button; F5 and the right button on a
// date field open the calendar and validate the chosen date; F5 elsewhere; the upper-case key
// filter on both arrays.
#include "EditorDePrueba.h"

#include "DialogosGuionados.h"
#include "LibFunciones.h"

#include <QGroupBox>
#include <QPushButton>

class TstTeclas : public QObject {
    Q_OBJECT

    std::unique_ptr<SesionDelRegistro> sesion_;
    std::unique_ptr<DialogosGuionados> dialogos_;

    DB_Dll& db() {
        if (!sesion_) sesion_ = std::make_unique<SesionDelRegistro>(BaseDePrueba::Motor::SQLite);
        return sesion_->db;
    }

  private slots:
    void init() {
        dialogos_ = std::make_unique<DialogosGuionados>();
        LibFunciones::resetLocale();
        CNStuffContable::EscribeSoloMayusculas = false;
    }
    void cleanup() {
        dialogos_.reset();
        CNStuffContable::EscribeSoloMayusculas = false;
    }

    // Enter moves through the enabled fields in tab order, skipping disabled and hidden ones;
    // the keypad's Enter does the same; a rejected field keeps the focus.
    void avanceConEnter() {
        auto w = AbrirEditor(db());
        QLineEdit* cuenta = w->Buso(QStringLiteral("CUENTA_CONTABLE"));
        QCOMPARE(QApplication::focusWidget(), cuenta);
        QTest::keyClicks(cuenta, QStringLiteral("9.9"));
        QTest::keyClick(cuenta, Qt::Key_Return);
        QCOMPARE(dialogos_->mensajes.size(), 1);
        QCOMPARE(QApplication::focusWidget(), cuenta);
        QVERIFY(w->HayError());

        Escribir(cuenta, QStringLiteral("1.2.01.01"), Qt::Key_Enter); // the keypad's Enter
        QCOMPARE(dialogos_->mensajes.size(), 1);
        // the two depreciation accounts are disabled: the code comes next
        QCOMPARE(QApplication::focusWidget(), w->Buso(QStringLiteral("CODIGO")));
        QCOMPARE(w->CampoActual, qint16(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Buso(QStringLiteral("serie")));
        QCOMPARE(w->CampoActual, qint16(23));
        QVERIFY(!Habilitado(w->CmdConsulta)); // no lookup on the identification
        // Tab moves on without validating
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->Buso(QStringLiteral("UNEGOCIO")));
        QVERIFY(Habilitado(w->CmdConsulta));
        QCOMPARE(dialogos_->mensajes.size(), 1);
    }

    // The sheet's fields set the current field to -2; entering a field selects its text so
    // that typing replaces it.
    void campoActualYSeleccion() {
        auto w = AbrirEditor(db());
        w->FrmCalculo->show();
        QLineEdit* costo = w->Calculo(QStringLiteral("COSTO_INICIO"));
        costo->setFocus();
        QCOMPARE(w->CampoActual, qint16(-2));
        QVERIFY(costo->hasSelectedText());
        QTest::keyClicks(costo, QStringLiteral("25"));
        QCOMPARE(costo->text(), QStringLiteral("25"));
        // F5 and Consultar do nothing from the sheet
        QTest::keyClick(costo, Qt::Key_F5);
        QTest::mouseClick(w->CmdConsulta, Qt::LeftButton);
        QCOMPARE(dialogos_->mensajes.size(), 0);
        QCOMPARE(costo->text(), QStringLiteral("25"));
    }

    // F5 or the right button on a date field: the chosen date is written and validated like a
    // typed one; a cancelled choice writes the date text left by the last choice.
    void calendario_data() {
        QTest::addColumn<bool>("raton");
        QTest::newRow("F5") << false;
        QTest::newRow("botón derecho") << true;
    }
    void calendario() {
        QFETCH(bool, raton);
        auto w = AbrirEditor(db());
        QLineEdit* fecha = w->Buso(QStringLiteral("FECHA_COMPRA"));
        fecha->setFocus();
        QCOMPARE(w->CampoActual, qint16(4));
        QVERIFY(Habilitado(w->CmdConsulta));
        dialogos_->fechas.enqueue(QStringLiteral("31/02/2024")); // not a date: rejected
        dialogos_->fechas.enqueue(QStringLiteral("15/03/2024"));
        auto pedir = [&] {
            if (raton)
                QTest::mouseClick(fecha, Qt::RightButton);
            else
                QTest::keyClick(fecha, Qt::Key_F5);
        };
        pedir();
        QCOMPARE(fecha->text(), QStringLiteral("31/02/2024"));
        QCOMPARE(dialogos_->mensajes.size(), 1);
        QCOMPARE(dialogos_->ultimo().texto, QStringLiteral("La fecha ingresada no es válida"));
        QCOMPARE(QApplication::focusWidget(), fecha);
        pedir();
        QCOMPARE(fecha->text(), QStringLiteral("15/03/2024"));
        QCOMPARE(dialogos_->mensajes.size(), 1);
        QCOMPARE(QApplication::focusWidget(), w->Buso(QStringLiteral("COSTO")));
        // cancelled: the last chosen date comes back
        fecha->setFocus();
        fecha->clear();
        dialogos_->fechas.enqueue(QString());
        pedir();
        QCOMPARE(fecha->text(), QStringLiteral("15/03/2024"));
    }

    // F5 on a field without a lookup, or on the improvement number, changes nothing.
    void f5SinConsulta() {
        auto w = AbrirEditor(db());
        QLineEdit* costo = w->Buso(QStringLiteral("COSTO"));
        costo->setFocus();
        QVERIFY(!Habilitado(w->CmdConsulta));
        QTest::keyClick(costo, Qt::Key_F5);
        QCOMPARE(costo->text(), QStringLiteral("0.00"));
        QCOMPARE(QApplication::focusWidget(), costo);
        QVERIFY(dialogos_->mensajes.isEmpty());
        QVERIFY(dialogos_->fechas.isEmpty());
    }

    // With upper case only, letters typed in either array come out in upper case; accented
    // letters and digits as typed.
    void mayusculas_data() {
        QTest::addColumn<bool>("soloMayusculas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sólo mayúsculas") << true << "SILLA ÑANDú-2";
        QTest::newRow("como se escribe") << false << "silla ñandú-2";
    }
    void mayusculas() {
        QFETCH(bool, soloMayusculas);
        QFETCH(QString, esperado);
        CNStuffContable::EscribeSoloMayusculas = soloMayusculas;
        auto w = AbrirEditor(db());
        QLineEdit* descripcion = w->Buso(QStringLiteral("DESCRIPCION"));
        descripcion->setFocus();
        Teclear(descripcion, QStringLiteral("silla ñandú-2"));
        QCOMPARE(descripcion->text(), esperado);
        w->FrmCalculo->show();
        QLineEdit* fecha = w->Calculo(QStringLiteral("FECHA_CIERRE"));
        fecha->setFocus();
        QTest::keyClicks(fecha, QStringLiteral("abc"));
        QCOMPARE(fecha->text(), soloMayusculas ? QStringLiteral("ABC") : QStringLiteral("abc"));
    }
};

QTEST_MAIN(TstTeclas)
#include "tst_teclas.moc"
