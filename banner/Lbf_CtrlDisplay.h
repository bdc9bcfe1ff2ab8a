// The progress banner window: a small semi-transparent window with a caption, three text
// lines, a twelve-picture animation turned by a timer and an optional cancel button. The
// cancel request is kept in the button's own caption ("Abortado" once pressed). Driven by
// Dll_Display; the controls are public as they are the window's interface to it.
#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>
#include <array>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class Lbf_CtrlDisplay : public QWidget {
    Q_OBJECT
  public:
    explicit Lbf_CtrlDisplay(QWidget* padre = nullptr);

    std::array<QLabel*, 3> LblCtrol{}; // the three text lines, indices 0, 1, 2
    QLabel* Image1 = nullptr;          // the animation picture on show
    QList<QPixmap> ImageList1;         // animation pictures 1 to 12 (positions 0 to 11)
    QTimer* Timer1 = nullptr;          // 100 ms, turns the animation
    QPushButton* CmdDisplayCancelar = nullptr;
    QProgressBar* BarraAvance = nullptr; // only shown when the caller knows the total

    // Picture n (1 to 12) of the animation.
    const QPixmap& Imagen(int n) const { return ImageList1.at(n - 1); }
    // Whether the user pressed cancel: the button's caption is exactly "Abortado".
    bool CancelacionPedida() const;

    static const QString TituloInicial;  // "Procesando Datos"
    static const QString TextoCancelar;  // "&Cancelar"
    static const QString TextoAbortado;  // "Abortado"
    static constexpr int Opacidad = 200; // of 255

    // A length in twips (15 to the pixel at 96 dpi) in pixels on this window's screen.
    int Twips(int twips) const;

  private:
    void Form_Load();
    void Timer1_Timer();
    void CmdDisplayCancelar_Click();
    void TomarLugarDelAreaCliente();

    qint16 contador = 0; // frame counter; the picture on show is its value after each tick
};
