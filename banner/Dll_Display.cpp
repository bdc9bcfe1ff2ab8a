#include "Dll_Display.h"

#include "Lbf_CtrlDisplay.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <climits>

Dll_Display::~Dll_Display() {
    // The process-wide object outlives the application object; a window can only be
    // discarded while that still exists.
    if (QCoreApplication::instance()) delete frm.data();
}

void Dll_Display::CartelInicio(const QString& Titulo, bool PermiteCancelar) {
    if (!frm) frm = new Lbf_CtrlDisplay;
    frm->setWindowTitle(Titulo);
    frm->CmdDisplayCancelar->setVisible(PermiteCancelar);
    frm->show();
}

void Dll_Display::CartelMostrar(bool& Cancelado, const std::optional<QVariant>& L1,
                                const std::optional<QVariant>& l2, const std::optional<QVariant>& l3) {
    if (frm) {
        const std::optional<QVariant>* lineas[] = {&L1, &l2, &l3};
        for (int i = 0; i < 3; ++i) {
            const std::optional<QVariant>& linea = *lineas[i];
            if (linea) frm->LblCtrol[i]->setText(linea->isNull() ? QString() : linea->toString());
        }
        frm->repaint();
        Cancelado = frm->CancelacionPedida();
    } else {
        Cancelado = false;
    }
    QCoreApplication::processEvents();
}

void Dll_Display::CartelCerrar() {
    if (!frm) return;
    frm->hide();
    delete frm.data();
    frm = nullptr;
}

void Dll_Display::setSiempre_Visible(bool vNewValue) {
    if (!frm) return;
    // Changing a window's flags takes it off the screen; put it back where it was.
    const bool visible = frm->isVisible();
    const QRect lugar = frm->geometry();
    frm->setWindowFlag(Qt::WindowStaysOnTopHint, vNewValue);
    if (visible) {
        frm->setGeometry(lugar);
        frm->show();
    }
}

void Dll_Display::CartelAvance(qint64 hechos, qint64 total) {
    if (!frm) return;
    QProgressBar* barra = frm->BarraAvance;
    if (total <= 0) {
        barra->hide();
        return;
    }
    // The bar counts in int; large totals are scaled down to fit and shown as they are.
    const qint64 escala = total > INT_MAX ? total / INT_MAX + 1 : 1;
    barra->setRange(0, int(total / escala));
    barra->setValue(int(qBound<qint64>(0, hechos, total) / escala));
    barra->setFormat(QStringLiteral("%1 de %2").arg(qBound<qint64>(0, hechos, total)).arg(total));
    barra->show();
}

Dll_Display& DisplayProceso() {
    static Dll_Display display;
    return display;
}

Lbf_CtrlDisplay* Dll_Display::Ventana() const { return frm; }
