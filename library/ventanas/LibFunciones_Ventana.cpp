// LibFunciones' one helper that handles a window: placing it on its screen. It lives with the
// widgets, apart from the rest of LibFunciones, so that the layers without windows link no widget.
#include "LibFunciones.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void LibFunciones::UbicarVentana(QWidget* ventana, bool centrar) {
    if (!ventana) return;
    QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QRect area = pantalla->availableGeometry();
    QRect marco = ventana->frameGeometry();
    if (centrar) {
        marco.moveCenter(area.center());
    } else {
        if (marco.right() > area.right()) marco.moveRight(area.right());
        if (marco.bottom() > area.bottom()) marco.moveBottom(area.bottom());
    }
    if (marco.left() < area.left()) marco.moveLeft(area.left());
    if (marco.top() < area.top()) marco.moveTop(area.top());
    ventana->move(marco.topLeft());
}
