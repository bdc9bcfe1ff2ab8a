/*
 * Drives the banner for a load: the constructor opens it, each call repaints it, and Cerrar (also
 * run by the destructor) closes it only once. A cancel press leads to the stop question; if the
 * load goes on, the banner is reopened so the stop request is cleared.
 */
#include "AvanceEnCartel.h"

#include "Dialogos.h"
#include "Pasos.h"
#include "banner/Dll_Display.h"
#include "banner/Lbf_CtrlDisplay.h"

const QString AvanceEnCartel::PreguntaAbortar = QStringLiteral("¿Realmente desea abortar el proceso?");

AvanceEnCartel::AvanceEnCartel(Dll_Display& cartel, const QString& titulo)
    : accion(QStringLiteral("Procesando")), cartel_(cartel), titulo_(titulo) {
    cartel_.CartelInicio(titulo_, true);
    cartel_.setSiempre_Visible(true);
    abierto_ = true;
}

AvanceEnCartel::~AvanceEnCartel() {
    Cerrar();
}

void AvanceEnCartel::Cerrar() {
    if (!abierto_) return;
    cartel_.CartelCerrar();
    abierto_ = false;
}

bool AvanceEnCartel::operator()(int hechas, int total) {
    if (!abierto_) return false;
    // The first call (the timer is not started yet) and the last row always paint; otherwise the
    // banner is repainted at most every 150 ms.
    const bool mostrar = !reloj_.isValid() || reloj_.elapsed() >= 150 || hechas == total;
    // Between repaints only the cancel button is polled, and a banner without a window counts as
    // not cancelled.
    bool cancelado = !mostrar && cartel_.Ventana() && cartel_.Ventana()->CancelacionPedida();
    if (mostrar || cancelado) {
        cartel_.CartelAvance(hechas, total);
        cartel_.CartelMostrar(cancelado, QVariant(accion), QVariant(QStringLiteral("Fila %1 de %2").arg(hechas).arg(total)));
        reloj_.restart();
    }
    if (!cancelado) return false;
    // The banner leaves always-on-top before the question is asked, and takes it back below when
    // the load goes on.
    cartel_.setSiempre_Visible(false);
    if (Dialogo().Mensaje(PreguntaAbortar, Estilo::SiNo | Estilo::Pregunta) == Respuesta::Si) return true;
    // going on: a fresh banner clears the stop request
    cartel_.CartelCerrar();
    cartel_.CartelInicio(titulo_, true);
    bool otraVez = false;
    cartel_.CartelAvance(hechas, total);
    cartel_.CartelMostrar(otraVez, QVariant(accion), QVariant(QStringLiteral("Fila %1 de %2").arg(hechas).arg(total)));
    cartel_.setSiempre_Visible(true);
    return false;
}
