// No caption of the editor is cut: every button, label, frame title, column title and page tab
// shown on either page holds its whole text, single-line texts their height too, and no label runs
// under the box beside it. Under es_AR the amounts read the same before and after Enter ("0,00")
// and a percentage the program writes shows from its start in a box wide enough for "33,33".
// CTest runs it at the default scale and again at 125 % (QT_SCALE_FACTOR=1.25), the scale of many
// office screens.
#include "EditorDePrueba.h"

#include "DialogosGuionados.h"
#include "LibFunciones.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

// A caption as shown: access-key marks out, "&&" as one "&".
QString Mostrado(QString texto) {
    // Doubled ampersands are parked on a placeholder character before single marks are removed,
    // then restored: "&Guardar" becomes "Guardar" and "A && B" becomes "A & B".
    return texto.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

// Why the widget's caption is cut; empty when it shows whole.
QString Recorte(const QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    // Gives an empty string when the needed pixels fit in those available, otherwise a message
    // with the text and both widths, which the test prints as the reason.
    auto falta = [&](const QString& texto, int necesario, int hay) {
        return necesario <= hay ? QString()
                                : QStringLiteral("\"%1\" necesita %2 px y tiene %3").arg(texto).arg(necesario).arg(hay);
    };
    if (const auto* boton = qobject_cast<const QPushButton*>(w)) {
        const QString texto = Mostrado(boton->text());
        QStyleOptionButton opcion;
        opcion.initFrom(boton);
        opcion.text = boton->text();
        const QSize contenido(fm.horizontalAdvance(texto), fm.height());
        // The style adds its own bevel and padding to the bare text size, so the width check uses
        // what this style really needs for the caption.
        const QSize necesario = boton->style()->sizeFromContents(QStyle::CT_PushButton, &opcion, contenido, boton);
        QString motivo = falta(texto, necesario.width(), boton->width());
        // Width is checked first; the height is checked only when the width fits, so one reason is
        // reported per button.
        return motivo.isEmpty() ? falta(texto, fm.height(), boton->height()) : motivo;
    }
    if (const auto* etiqueta = qobject_cast<const QLabel*>(w)) {
        const QString texto = Mostrado(etiqueta->text());
        if (texto.isEmpty()) return {};
        // The label's margin is taken off every side of the contents rectangle, leaving the area
        // the text may occupy.
        const QRect area = etiqueta->contentsRect().adjusted(etiqueta->margin(), etiqueta->margin(),
                                                             -etiqueta->margin(), -etiqueta->margin());
        // A wrapping label can always narrow its lines, so only the height it needs at its current
        // width is compared with the height it has.
        if (etiqueta->wordWrap())
            return falta(texto, etiqueta->heightForWidth(etiqueta->width()), etiqueta->height());
        QString motivo = falta(texto, fm.horizontalAdvance(texto), area.width());
        return motivo.isEmpty() ? falta(texto, fm.height(), area.height()) : motivo;
    }
    if (const auto* marco = qobject_cast<const QGroupBox*>(w)) {
        QStyleOptionGroupBox opcion;
        opcion.initFrom(marco);
        opcion.text = marco->title();
        opcion.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect titulo =
            marco->style()->subControlRect(QStyle::CC_GroupBox, &opcion, QStyle::SC_GroupBoxLabel, marco);
        // QRect::right() is left plus width minus one, so right() + 1 is the x just past the
        // title, which must not go beyond the frame's width.
        return falta(marco->title(), titulo.right() + 1, marco->width());
    }
    if (const auto* titulos = qobject_cast<const QHeaderView*>(w)) {
        // The header margin sits on both sides of a section's text, hence it is doubled.
        const int margen = 2 * titulos->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titulos);
        for (int i = 0; i < titulos->count(); ++i) {
            if (titulos->isSectionHidden(i)) continue;
            const QString texto = titulos->model()->headerData(i, titulos->orientation()).toString();
            if (QString motivo = falta(texto, fm.horizontalAdvance(texto) + margen, titulos->sectionSize(i));
                !motivo.isEmpty())
                return motivo;
        }
        return {};
    }
    if (const auto* pestanas = qobject_cast<const QTabBar*>(w)) {
        for (int i = 0; i < pestanas->count(); ++i) {
            // Hidden tabs take no room and are skipped; each visible tab's text must fit its tab
            // rectangle.
            if (!pestanas->isTabVisible(i)) continue;
            const QString texto = Mostrado(pestanas->tabText(i));
            if (QString motivo = falta(texto, fm.horizontalAdvance(texto), pestanas->tabRect(i).width());
                !motivo.isEmpty())
                return motivo;
        }
    }
    // Widgets of any other kind, and tab bars whose tabs all fit, are reported as whole.
    return {};
}

} // namespace

class TstRotulos : public QObject {
    Q_OBJECT

  private slots:
    // The editor page is checked twice: as it opens, and with the calculation frame shown and the
    // improvements frame hidden, which is the case the test names with a sheet and no
    // improvements.
    void rotulos_data() {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<bool>("planilla");
        QTest::newRow("lista") << 0 << false;
        QTest::newRow("editor al abrir") << 1 << false;
        QTest::newRow("editor con planilla y sin mejoras") << 1 << true;
    }
    void valoresEnSusCajas();
    void rotulos() {
        QFETCH(int, pagina);
        QFETCH(bool, planilla);
        SesionDelRegistro sesion(BaseDePrueba::Motor::SQLite);
        auto w = AbrirEditor(sesion.db);
        w->SSTab1->setCurrentIndex(pagina);
        if (planilla) {
            w->FrmCalculo->show();
            w->frmBusoNovedades->hide();
        }
        QStringList cortados;
        int vistos = 0;
        for (const QWidget* control : w->findChildren<QWidget*>()) {
            // Widgets hidden relative to the editor are skipped, so each row checks only what its
            // page and frames show.
            if (!control->isVisibleTo(w.get())) continue;
            ++vistos;
            const QString motivo = Recorte(control);
            if (!motivo.isEmpty()) cortados << control->objectName() + QStringLiteral(": ") + motivo;
        }
        // Guards against a row passing only because nothing was visible.
        QVERIFY(vistos > 10);
        // The failure names the scale it ran at, "1" when QT_SCALE_FACTOR is unset.
        QVERIFY2(cortados.isEmpty(), qPrintable(QStringLiteral("escala %1: ").arg(QString::fromLatin1(
                                                    qgetenv("QT_SCALE_FACTOR").isEmpty() ? "1" : qgetenv("QT_SCALE_FACTOR"))) +
                                                cortados.join(QStringLiteral("; "))));
    }
};

// The labels end before their boxes start; the amounts and the percentage as the user reads them.
void TstRotulos::valoresEnSusCajas() {
    LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
    SesionDelRegistro sesion(BaseDePrueba::Motor::SQLite);
    DialogosGuionados dialogos;
    auto w = AbrirEditor(sesion.db);
    for (const QLabel* etiqueta : w->findChildren<QLabel*>()) {
        const QWidget* caja = etiqueta->buddy();
        // Positions are in parent coordinates, so a label is compared only with a buddy under the
        // same parent.
        if (!caja || caja->parentWidget() != etiqueta->parentWidget() || !etiqueta->isVisibleTo(w.get())) continue;
        const QRect texto = etiqueta->fontMetrics().boundingRect(Mostrado(etiqueta->text()));
        // Where the label's text ends, in the parent's coordinates.
        const int fin = etiqueta->x() + etiqueta->contentsRect().left() + texto.width();
        // Only a box to the label's right that overlaps it vertically counts as beside it.
        if (caja->x() > etiqueta->x() && caja->y() < etiqueta->geometry().bottom() &&
            etiqueta->y() < caja->geometry().bottom())
            QVERIFY2(fin <= caja->x(), qPrintable(etiqueta->text() + QStringLiteral(" termina bajo su caja")));
    }
    // Before anything is typed every amount already reads "0,00" under es_AR.
    for (const char* campo : {"VALOR_RECUPERO", "COSTO", "IMPORTE"})
        QCOMPARE(w->Buso(QString::fromLatin1(campo))->text(), QStringLiteral("0,00"));
    for (const char* campo : {"COSTO_INICIO", "DEP_EJERCICIO", "DEP_ACUMULADA"})
        QCOMPARE(w->Calculo(QString::fromLatin1(campo))->text(), QStringLiteral("0,00"));

    w->Motor().AsignarModos(true, false);
    w->Habilita_BienDeUso(true);
    w->Buso(QStringLiteral("COSTO"))->setText(QStringLiteral("1500,50"));
    // Typing "0" and pressing Enter must leave the same "0,00" that was shown before.
    Escribir(w->Buso(QStringLiteral("VALOR_RECUPERO")), QStringLiteral("0"));
    QCOMPARE(w->Buso(QStringLiteral("VALOR_RECUPERO"))->text(), QStringLiteral("0,00"));
    // A life of 3 gives 100 / 3, so the percentage written into its box starts with "33,33".
    Escribir(w->Buso(QStringLiteral("VIDA_UTIL")), QStringLiteral("3"));
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
    QLineEdit* porcentaje = w->Buso(QStringLiteral("PORCENTAJE"));
    QVERIFY(porcentaje->text().startsWith(QStringLiteral("33,33")));
    // Cursor at 0 keeps the start of the percentage in view.
    QCOMPARE(porcentaje->cursorPosition(), 0);
    // The box's contents must be at least 8 px wider than "33,33"; its width is printed on
    // failure.
    QVERIFY2(porcentaje->fontMetrics().horizontalAdvance(QStringLiteral("33,33")) + 8 <= porcentaje->contentsRect().width(),
             qPrintable(QString::number(porcentaje->width())));
    LibFunciones::resetLocale();
}

// QTEST_MAIN, not the GUI-less main of the engine test, because this test builds and measures real
// widgets.
QTEST_MAIN(TstRotulos)
#include "tst_rotulos.moc"
