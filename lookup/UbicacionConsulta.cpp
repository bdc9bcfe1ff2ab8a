/*
 * Places a lookup window and gives it the keyboard, using only Qt widget and screen geometry.
 */
#include "UbicacionConsulta.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void UbicacionConsulta::SobreSuVentana(QWidget* ventana) {
    if (!ventana) return;
    QWidget* dueno = ventana->parentWidget() ? ventana->parentWidget()->window() : nullptr;
    // A hidden opener gives no useful position, so the window is centred on its own screen
    // instead.
    if (dueno && !dueno->isVisible()) dueno = nullptr;
    QScreen* pantalla = dueno ? dueno->screen() : ventana->screen();
    if (!pantalla) pantalla = QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QRect area = pantalla->availableGeometry();
    QRect marco = ventana->frameGeometry();
    marco.moveCenter(dueno ? dueno->frameGeometry().center() : area.center());
    // Right and bottom are clamped before left and top, so a window larger than the area keeps its
    // top-left corner visible.
    if (marco.right() > area.right()) marco.moveRight(area.right());
    if (marco.bottom() > area.bottom()) marco.moveBottom(area.bottom());
    if (marco.left() < area.left()) marco.moveLeft(area.left());
    if (marco.top() < area.top()) marco.moveTop(area.top());
    ventana->move(marco.topLeft());
}

void UbicacionConsulta::DarTeclado(QWidget* ventana, QWidget* control) {
    if (!ventana || !control) return;
    control->setFocus(Qt::ActiveWindowFocusReason);
    ventana->activateWindow();
}
