// The dialogs of a run without a display (a scheduled job, a report program started from a
// service): nobody can see a window, so every question is answered on the spot with its
// cancelling answer (an error report with Abort) and its text goes to the standard error. The
// program installs them for its command-line runs when no display is available; they are also
// the dialogs of a program that installed none of its own (Dialogo()).
#pragma once

#include "Dialogos.h"

class DialogosSinPantalla final : public Dialogos {
  public:
    int Mensaje(const QString& texto, int estilo, const QString& titulo) override;
    QString Entrada(const QString& indicacion, const QString& titulo, const QString& inicial) override;
    QString Fecha(const QString& inicial) override;
    QString Archivo(const QString& titulo, const QString& filtro, bool* cancelado) override;
    int Modal(QDialog* ventana) override;

    // Before the application object: whether a window system can be reached at all (an
    // explicit Qt platform counts as one; on X11 and Wayland the display variables decide).
    static bool HayPantalla();
    // After it: whether the windows shown are invisible (the offscreen and minimal platforms).
    static bool PantallaInvisible();
};
