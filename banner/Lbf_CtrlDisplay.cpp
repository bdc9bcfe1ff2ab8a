/*
 * Builds the banner window, with the animation picture spanning the three text lines on the left
 * and the progress bar and cancel button below them. Sizes are given in twips and converted for
 * the screen's dpi. The timer swaps pictures every 100 ms. Pressing cancel only relabels the
 * button, and CancelacionPedida reads that label back.
 */
#include "Lbf_CtrlDisplay.h"

#include "ImagenesEspera.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

const QString Lbf_CtrlDisplay::TituloInicial = QStringLiteral("Procesando Datos");
const QString Lbf_CtrlDisplay::TextoCancelar = QStringLiteral("&Cancelar");
const QString Lbf_CtrlDisplay::TextoAbortado = QStringLiteral("Abortado");

Lbf_CtrlDisplay::Lbf_CtrlDisplay(QWidget* padre)
    : QWidget(padre, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(TituloInicial);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // 720 twips at 96 dpi are 720 / 15 = 48 pixels; at 144 dpi they are 72.
    const int lado = Twips(720);
    Image1->setFixedSize(lado, lado);
    ImageList1 = ImagenesEspera::Dibujar(lado);

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    for (int i = 0; i < 3; ++i) {
        LblCtrol[i] = new QLabel(this);
        LblCtrol[i]->setObjectName(QStringLiteral("LblCtrol%1").arg(i));
        LblCtrol[i]->setMinimumWidth(Twips(3600));
        rejilla->addWidget(LblCtrol[i], i, 1);
    }
    BarraAvance = new QProgressBar(this);
    BarraAvance->setObjectName(QStringLiteral("BarraAvance"));
    BarraAvance->hide();
    rejilla->addWidget(BarraAvance, 3, 0, 1, 2);
    CmdDisplayCancelar = new QPushButton(this);
    CmdDisplayCancelar->setObjectName(QStringLiteral("CmdDisplayCancelar"));
    rejilla->addWidget(CmdDisplayCancelar, 4, 1, Qt::AlignRight);
    connect(CmdDisplayCancelar, &QPushButton::clicked, this, &Lbf_CtrlDisplay::CmdDisplayCancelar_Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &Lbf_CtrlDisplay::Timer1_Timer);

    resize(Twips(5400), Twips(1800));
    // Form_Load needs every control built and the size set, because it centres by the frame size,
    // labels the button and shows picture 1; the timer starts only after it.
    Form_Load();
    Timer1->start();
}

int Lbf_CtrlDisplay::Twips(int twips) const {
    // Example: 3600 twips at 120 dpi give 3600 / 15 * 120 / 96 = 300 pixels.
    return qRound(twips / 15.0 * logicalDpiX() / 96.0);
}

bool Lbf_CtrlDisplay::CancelacionPedida() const {
    return CmdDisplayCancelar->text() == TextoAbortado;
}

void Lbf_CtrlDisplay::Form_Load() {
    // Before the window is shown it may have no screen yet, so the primary screen is used; with
    // neither, the window stays where it is.
    if (const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->geometry();
        const QSize tamano = frameGeometry().size();
        move(area.left() + (area.width() - tamano.width()) / 2,
             area.top() + (area.height() - tamano.height()) / 2);
    }
    CmdDisplayCancelar->setText(TextoCancelar);
    Image1->setPixmap(Imagen(1));
    TomarLugarDelAreaCliente();
    // The layered window of constant opacity.
    setWindowOpacity(Opacidad / 255.0);
}

// The window's outer rectangle takes the place and size its client area has on the screen.
void Lbf_CtrlDisplay::TomarLugarDelAreaCliente() {
    const QPoint origen = mapToGlobal(QPoint(0, 0));
    const QSize cliente = size();
    const QSize marco = frameGeometry().size() - size();
    move(origen);
    resize(cliente - marco);
}

void Lbf_CtrlDisplay::Timer1_Timer() {
    ++contador;
    Image1->setPixmap(Imagen(contador));
    // The counter runs 1 to 12, showing pictures 1 to 12, and is set back to 0 after 12, so the
    // next tick shows picture 1 again.
    if (contador == ImagenesEspera::Cantidad) contador = 0;
}

void Lbf_CtrlDisplay::CmdDisplayCancelar_Click() {
    // The caption is the only cancel flag; Form_Load puts "&Cancelar" back.
    CmdDisplayCancelar->setText(TextoAbortado);
}
