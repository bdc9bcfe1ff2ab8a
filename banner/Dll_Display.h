// The progress banner as a long process sees it: open it with a title, show up to three
// lines after each step and learn whether the user asked to stop, close it at the end. The
// window is created by CartelInicio and discarded by CartelCerrar, so each opening starts
// with no cancel request. One process-wide object: DisplayProceso().
#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>

class Lbf_CtrlDisplay;

class Dll_Display {
  public:
    Dll_Display() = default;
    ~Dll_Display();
    Dll_Display(const Dll_Display&) = delete;
    Dll_Display& operator=(const Dll_Display&) = delete;

    // Opens the banner (creating its window when there is none) with the title as caption;
    // the cancel button is shown exactly when PermiteCancelar. Does not wait.
    void CartelInicio(const QString& Titulo, bool PermiteCancelar);
    // Sets the lines that are given (a null value shows an empty line; lines not given keep
    // their text), repaints, reports in Cancelado whether cancel was pressed and lets pending
    // window events run. With the banner closed only the events run and Cancelado is False.
    void CartelMostrar(bool& Cancelado, const std::optional<QVariant>& L1 = std::nullopt,
                       const std::optional<QVariant>& l2 = std::nullopt,
                       const std::optional<QVariant>& l3 = std::nullopt);
    // Hides and discards the window. Nothing to do when the banner is closed.
    void CartelCerrar();
    // True keeps the open banner above all other windows, False ends that.
    void setSiempre_Visible(bool vNewValue);

    // Progress in numbers for a caller that knows the total: "hechos de total" in a bar
    // under the lines. A total of 0 or less hides the bar. Shown at the next CartelMostrar.
    void CartelAvance(qint64 hechos, qint64 total);

    // The open banner's window, or nullptr when it is closed.
    Lbf_CtrlDisplay* Ventana() const;

  private:
    QPointer<Lbf_CtrlDisplay> frm;
};

// The process-wide banner, created on first use.
Dll_Display& DisplayProceso();
