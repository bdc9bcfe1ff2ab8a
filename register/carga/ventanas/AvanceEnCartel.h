// The progress of a load in the suite's banner, with its stop question: the banner shows the
// row in course and a bar; when the operator presses its cancel button, "¿Realmente desea
// abortar el proceso?" decides whether the load stops. The banner is repainted a few times a
// second, not at every row, so that showing the progress costs nothing next to the work.
#pragma once

#include <QElapsedTimer>
#include <QString>

class Dll_Display;

class AvanceEnCartel {
  public:
    AvanceEnCartel(Dll_Display& cartel, const QString& titulo);
    ~AvanceEnCartel();

    // The line over the figures ("Validando", "Grabando").
    QString accion;
    // Shows "accion fila hechas de total"; true when the operator asked to stop and confirmed.
    bool operator()(int hechas, int total);
    void Cerrar();

    static const QString PreguntaAbortar;

  private:
    Dll_Display& cartel_;
    QString titulo_;
    QElapsedTimer reloj_;
    bool abierto_ = false;
};
