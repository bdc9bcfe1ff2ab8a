// Where a lookup window appears and which of its controls has the keyboard when it opens: over
// the window that opened it, centred on it and kept on the screen, ready for the first key.
#pragma once

class QWidget;

namespace UbicacionConsulta {

// Centres the window on the window of its parent (the window that opened the lookup), or on the
// screen when it has none, and keeps it inside the screen's available area.
void SobreSuVentana(QWidget* ventana);

// Makes `control` the window's focus widget and asks for the window's activation. Called while
// the window is being shown (before it is mapped): under a window manager the activation arrives
// after mapping and Qt gives the focus to the window's focus widget; offscreen it arrives at once.
void DarTeclado(QWidget* ventana, QWidget* control);

} // namespace UbicacionConsulta
