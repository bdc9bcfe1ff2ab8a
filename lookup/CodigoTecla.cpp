/*
 * Translates Qt key events into the PC virtual-key numbers the suite's windows expect, using Qt's
 * keypad flag to tell keypad digits and operators from the main keyboard's; the two helpers test
 * the event's Shift, Ctrl and Alt state.
 */
#include "CodigoTecla.h"

#include <QKeyEvent>

int CodigoTecla::De(const QKeyEvent* evento) {
    const int k = evento->key();
    const bool teclado = evento->modifiers() & Qt::KeypadModifier;
    // Qt's digit and letter codes already equal the virtual-key numbers; keypad 7 gives 96 + 7 =
    // 103.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return teclado ? 96 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    // F-keys are consecutive in Qt: F5 gives 112 + 4 = 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return Retroceso;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Tabulador;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Enter;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return Escape;
    case Qt::Key_Space: return Espacio;
    case Qt::Key_PageUp: return RePag;
    case Qt::Key_PageDown: return AvPag;
    case Qt::Key_End: return Fin;
    case Qt::Key_Home: return Inicio;
    case Qt::Key_Left: return Izquierda;
    case Qt::Key_Up: return Arriba;
    case Qt::Key_Right: return Derecha;
    case Qt::Key_Down: return Abajo;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return Insertar;
    case Qt::Key_Delete: return Suprimir;
    case Qt::Key_Help: return 47;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // The keypad's operators, and the punctuation keys of the main keyboard (US positions).
    case Qt::Key_Asterisk: return teclado ? 106 : 56;
    case Qt::Key_Plus: return teclado ? 107 : 187;
    case Qt::Key_Minus: return teclado ? 109 : 189;
    case Qt::Key_Period: return teclado ? 110 : 190;
    case Qt::Key_Slash: return teclado ? 111 : 191;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    default: return 0;
    }
}

bool CodigoTecla::SoloMayusculas(const QKeyEvent* evento) {
    // The keypad flag is masked out, so Shift with a keypad key still counts.
    const auto m = evento->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return m == Qt::ShiftModifier;
}

bool CodigoTecla::SinMayusculas(const QKeyEvent* evento) {
    return !(evento->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}
