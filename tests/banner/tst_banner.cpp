// The progress banner driven as a long process drives it: open, show lines, cancel, close.
#include "Dll_Display.h"
#include "Lbf_CtrlDisplay.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

namespace {

// The number (1 to 12) of the animation picture the window shows, 0 when none matches.
int ImagenMostrada(const Lbf_CtrlDisplay& v) {
    // The label's pixmap is turned into a QImage so it can be compared pixel by pixel with each
    // picture from Imagen(n). The loop stops at ImageList1's size, and the first equal picture
    // wins, so the answer is only unambiguous when all pictures differ, as
    // animacionDaLaVueltaEnDoce checks.
    const QImage actual = v.Image1->pixmap().toImage();
    for (int n = 1; n <= v.ImageList1.size(); ++n)
        if (v.Imagen(n).toImage() == actual) return n;
    return 0;
}

// Invokes Timer1's timeout signal with a direct connection, so the window's handler runs at once
// in this thread, as one timer tick would, without waiting the 100 ms interval.
void Tic(Lbf_CtrlDisplay& v) {
    QVERIFY(QMetaObject::invokeMethod(v.Timer1, "timeout", Qt::DirectConnection));
}

// The three text lines in order, so one QCOMPARE checks them all against a QStringList.
QStringList Lineas(const Lbf_CtrlDisplay& v) {
    return {v.LblCtrol[0]->text(), v.LblCtrol[1]->text(), v.LblCtrol[2]->text()};
}

} // namespace

// One Dll_Display serves every test function. cleanup closes its banner after each one, so each
// test begins with no window; inicioMuestraTituloYBoton relies on that when it checks that
// Ventana() is null first.
class TstBanner : public QObject {
    Q_OBJECT
    Dll_Display display;

  private slots:
    // Closing after every test also resets the cancel request and the stay-on-top setting, which
    // cancelar and cerrar show are cleared by CartelCerrar.
    void cleanup() { display.CartelCerrar(); }

    void ventanaNueva() {
        // Built directly rather than through display, so these are the defaults of a bare window,
        // before CartelInicio sets a title or the button.
        Lbf_CtrlDisplay v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Procesando Datos"));
        QCOMPARE(v.CmdDisplayCancelar->text(), QStringLiteral("&Cancelar"));
        // The opacity is kept as a fraction; scaling by 255 and rounding turns it back into 200.
        QCOMPARE(qRound(v.windowOpacity() * 255), 200);
        QCOMPARE(v.Timer1->interval(), 100);
        QVERIFY(v.Timer1->isActive());
        QCOMPARE(ImagenMostrada(v), 1);
        QCOMPARE(Lineas(v), QStringList({"", "", ""}));
        const QRect pantalla = v.screen()->geometry();
        // Integer centres of an odd and an even width can differ by half a pixel, which rounds to
        // one, hence the tolerance.
        QVERIFY(qAbs(v.frameGeometry().center().x() - pantalla.center().x()) <= 1);
        QVERIFY(qAbs(v.frameGeometry().center().y() - pantalla.center().y()) <= 1);
    }

    void inicioMuestraTituloYBoton_data() {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("permiteCancelar");
        QTest::newRow("con cancelar") << QStringLiteral("Generando Subdiario Ñandú") << true;
        QTest::newRow("sin cancelar") << QStringLiteral("Archivo Legal de Información") << false;
        // A null title must still open the banner and give an empty window title.
        QTest::newRow("título vacío") << QString() << true;
    }
    void inicioMuestraTituloYBoton() {
        QFETCH(QString, titulo);
        QFETCH(bool, permiteCancelar);
        // A window exists only between CartelInicio and CartelCerrar; cleanup guarantees none is
        // left from the previous row.
        QVERIFY(!display.Ventana());
        display.CartelInicio(titulo, permiteCancelar);
        Lbf_CtrlDisplay* v = display.Ventana();
        QVERIFY(v);
        QVERIFY(v->isVisible());
        QCOMPARE(v->windowTitle(), titulo);
        QCOMPARE(v->CmdDisplayCancelar->isVisible(), permiteCancelar);
        // Stay-on-top is off until setSiempre_Visible asks for it.
        QVERIFY(!v->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void lineas_data() {
        QTest::addColumn<QVariantList>("dadas"); // an invalid QVariant() stands for "not given"
        QTest::addColumn<QStringList>("esperadas");
        const QVariant falta;
        // Unlike falta, this QVariant is valid with type QString but holds a null string, so it
        // counts as given and clears its line.
        const QVariant nulo = QVariant(QMetaType::fromType<QString>());
        QTest::newRow("solo la segunda")
            << QVariantList{falta, "Paso 2", falta} << QStringList{"uno", "Paso 2", "tres"};
        QTest::newRow("las tres") << QVariantList{"A", "B", "C"} << QStringList{"A", "B", "C"};
        QTest::newRow("ninguna") << QVariantList{falta, falta, falta} << QStringList{"uno", "dos", "tres"};
        QTest::newRow("nula vacía") << QVariantList{nulo, falta, nulo} << QStringList{"", "dos", ""};
        // A number given as a line is shown as its text.
        QTest::newRow("número") << QVariantList{falta, falta, 125} << QStringList{"uno", "dos", "125"};
    }
    void lineas() {
        QFETCH(QVariantList, dadas);
        QFETCH(QStringList, esperadas);
        display.CartelInicio(QStringLiteral("T"), true);
        // Preset to true so the check below proves that CartelMostrar writes false when there is
        // no request.
        bool cancelado = true;
        display.CartelMostrar(cancelado, QStringLiteral("uno"), QStringLiteral("dos"),
                              QStringLiteral("tres"));
        QVERIFY(!cancelado);
        // An invalid entry becomes std::nullopt, which leaves the line shown by the first call
        // unchanged. For example, row "solo la segunda" gives nullopt, "Paso 2", nullopt and
        // expects uno, Paso 2, tres.
        auto dada = [&](int i) -> std::optional<QVariant> {
            if (!dadas[i].isValid()) return std::nullopt;
            return dadas[i];
        };
        display.CartelMostrar(cancelado, dada(0), dada(1), dada(2));
        QCOMPARE(Lineas(*display.Ventana()), esperadas);
    }

    void animacionDaLaVueltaEnDoce() {
        display.CartelInicio(QStringLiteral("T"), false);
        Lbf_CtrlDisplay& v = *display.Ventana();
        QCOMPARE(v.ImageList1.size(), 12);
        // All 66 pairs are compared, so each picture matches exactly one number in ImagenMostrada.
        for (int a = 1; a <= 12; ++a)
            for (int b = a + 1; b <= 12; ++b)
                QVERIFY(v.Imagen(a).toImage() != v.Imagen(b).toImage());

        v.Timer1->stop(); // the ticks below are the only ones
        QCOMPARE(ImagenMostrada(v), 1);
        // Starting from picture 1, the first tick still shows 1 and tick k shows picture k. Tick
        // 13 wraps back to 1 and tick 14 shows 2.
        for (int tic = 1; tic <= 12; ++tic) {
            Tic(v);
            QCOMPARE(ImagenMostrada(v), tic);
        }
        Tic(v);
        QCOMPARE(ImagenMostrada(v), 1);
        Tic(v);
        QCOMPARE(ImagenMostrada(v), 2);
    }

    void elTemporizadorAvanzaMientrasSeMuestra() {
        display.CartelInicio(QStringLiteral("T"), false);
        Lbf_CtrlDisplay& v = *display.Ventana();
        QCOMPARE(ImagenMostrada(v), 1);
        bool cancelado = false;
        // The comma operator runs CartelMostrar, which processes pending events so the live timer
        // can fire. It then reads the picture, and QTRY repeats the pair for up to 5000 ms until
        // the picture has moved past 1.
        QTRY_VERIFY_WITH_TIMEOUT((display.CartelMostrar(cancelado), ImagenMostrada(v) > 1), 5000);
    }

    void cancelar_data() {
        QTest::addColumn<bool>("conTeclado");
        QTest::newRow("ratón") << false;
        QTest::newRow("barra espaciadora") << true;
    }
    void cancelar() {
        QFETCH(bool, conTeclado);
        display.CartelInicio(QStringLiteral("Generando"), true);
        bool cancelado = true;
        display.CartelMostrar(cancelado, QStringLiteral("Generando el Reporte"));
        // The request is still clear before the click.
        QVERIFY(!cancelado);

        QPushButton* boton = display.Ventana()->CmdDisplayCancelar;
        if (conTeclado)
            QTest::keyClick(boton, Qt::Key_Space);
        else
            QTest::mouseClick(boton, Qt::LeftButton);
        // The click is handled at once by the button, which shows that the request was recorded.
        QCOMPARE(boton->text(), QStringLiteral("Abortado"));
        // The request persists: each later call reports it, and std::nullopt for the first line
        // leaves that line as it was.
        for (int vez = 0; vez < 3; ++vez) {
            cancelado = false;
            display.CartelMostrar(cancelado, std::nullopt, QStringLiteral("0003-0000125"));
            QVERIFY(cancelado);
        }
        // Opening again without closing keeps the request; closing first clears it.
        display.CartelInicio(QStringLiteral("Generando"), true);
        display.CartelMostrar(cancelado);
        QVERIFY(cancelado);
        display.CartelCerrar();
        display.CartelInicio(QStringLiteral("Generando"), true);
        // After CartelCerrar the new window has the button's original caption and empty lines
        // again.
        QCOMPARE(display.Ventana()->CmdDisplayCancelar->text(), QStringLiteral("&Cancelar"));
        QCOMPARE(Lineas(*display.Ventana()), QStringList({"", "", ""}));
        display.CartelMostrar(cancelado);
        QVERIFY(!cancelado);
    }

    // The press waiting in the event queue is seen by the CartelMostrar after the one that
    // lets it run: the request is read before the events are processed.
    void laPulsacionEntraDuranteMostrar() {
        display.CartelInicio(QStringLiteral("T"), true);
        QPushButton* boton = display.Ventana()->CmdDisplayCancelar;
        // Posting the click with a queued connection leaves it in the event queue, so nothing
        // changes until events are processed.
        QMetaObject::invokeMethod(boton, &QPushButton::click, Qt::QueuedConnection);
        QCOMPARE(boton->text(), QStringLiteral("&Cancelar"));
        bool cancelado = true;
        display.CartelMostrar(cancelado);
        // This call read the request before processing events, so it reports false even though the
        // click has now been handled.
        QVERIFY(!cancelado);
        QCOMPARE(boton->text(), QStringLiteral("Abortado"));
        display.CartelMostrar(cancelado);
        QVERIFY(cancelado);
    }

    void sinCancelarNuncaCancela() {
        display.CartelInicio(QStringLiteral("T"), false);
        // With permiteCancelar false the button is hidden, and neither Escape nor its Alt+C
        // shortcut reaches it.
        QVERIFY(display.Ventana()->CmdDisplayCancelar->isHidden());
        QTest::keyClick(display.Ventana(), Qt::Key_Escape);
        QTest::keyClick(display.Ventana(), Qt::Key_C, Qt::AltModifier);
        bool cancelado = true;
        display.CartelMostrar(cancelado, QStringLiteral("x"));
        QVERIFY(!cancelado);
    }

    void siempreVisible() {
        display.CartelInicio(QStringLiteral("T"), true);
        Lbf_CtrlDisplay* v = display.Ventana();
        const QPoint lugar = v->pos();
        // Changing the window flags of a visible Qt widget hides it, so the checks below show the
        // banner was shown again at the same place with its title kept.
        display.setSiempre_Visible(true);
        QVERIFY(v->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(v->isVisible());
        QCOMPARE(v->pos(), lugar);
        QCOMPARE(v->windowTitle(), QStringLiteral("T"));
        display.setSiempre_Visible(false);
        QVERIFY(!v->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(v->isVisible());
        // The same window object is kept; the flag change does not replace it.
        QCOMPARE(display.Ventana(), v);
        // A press after the change still reaches the window.
        QTest::mouseClick(v->CmdDisplayCancelar, Qt::LeftButton);
        bool cancelado = false;
        display.CartelMostrar(cancelado);
        QVERIFY(cancelado);
    }

    void cerrar() {
        display.CartelInicio(QStringLiteral("T"), true);
        // QPointer becomes null when the widget is deleted, so this proves that CartelCerrar
        // destroys the window rather than hiding it.
        QPointer<Lbf_CtrlDisplay> vieja = display.Ventana();
        display.setSiempre_Visible(true);
        display.CartelCerrar();
        QVERIFY(!display.Ventana());
        QVERIFY(vieja.isNull());
        // A fresh window is not kept on top.
        display.CartelInicio(QStringLiteral("T"), true);
        QVERIFY(!display.Ventana()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void conElCartelCerrado() {
        // With no banner, every call is ignored: closing twice, the on-top setting and progress
        // change nothing, and CartelMostrar still writes false.
        display.CartelCerrar();
        display.CartelCerrar();
        display.setSiempre_Visible(true);
        display.CartelAvance(1, 2);
        bool cancelado = true;
        display.CartelMostrar(cancelado, QStringLiteral("uno"), QStringLiteral("dos"),
                              QStringLiteral("tres"));
        QVERIFY(!cancelado);
        QVERIFY(!display.Ventana());
        display.CartelInicio(QStringLiteral("T"), true);
        QCOMPARE(Lineas(*display.Ventana()), QStringList({"", "", ""}));
        QVERIFY(!display.Ventana()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The progress bar starts hidden until CartelAvance gives it a total.
        QVERIFY(display.Ventana()->BarraAvance->isHidden());
    }

    void avance() {
        display.CartelInicio(QStringLiteral("T"), true);
        QProgressBar* barra = display.Ventana()->BarraAvance;
        QVERIFY(barra->isHidden());
        display.CartelAvance(3, 10);
        QVERIFY(barra->isVisible());
        QCOMPARE(barra->maximum(), 10);
        QCOMPARE(barra->value(), 3);
        QCOMPARE(barra->text(), QStringLiteral("3 de 10"));
        // Both values exceed int range. The text shows them in full, while the bar's own value and
        // maximum are scaled; the check allows one unit of rounding either way around the half.
        display.CartelAvance(5'000'000'000, 10'000'000'000);
        QCOMPARE(barra->text(), QStringLiteral("5000000000 de 10000000000"));
        QVERIFY(barra->value() * 2 >= barra->maximum() - 1 && barra->value() * 2 <= barra->maximum() + 1);
        // A total of zero hides the bar again.
        display.CartelAvance(0, 0);
        QVERIFY(barra->isHidden());
    }

    // DisplayProceso returns the same object on every call, so all parts of one process drive a
    // single banner.
    void unoParaTodoElProceso() { QCOMPARE(&DisplayProceso(), &DisplayProceso()); }
};

QTEST_MAIN(TstBanner)
#include "tst_banner.moc"
