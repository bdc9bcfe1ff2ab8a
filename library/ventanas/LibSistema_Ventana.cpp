// LibSistema's one helper that handles a window: the common preparation of a window. It lives
// with the widgets, apart from the rest of LibSistema, so that the layers without windows link no
// widget.
#include "LibSistema.h"

#include "Dialogos.h"

#include <QWidget>

void LibSistema::PrepararVentana(QWidget* ventana) {
    if (ventana && ventana->windowTitle().isEmpty()) ventana->setWindowTitle(Dialogos::TituloAplicacion());
}
