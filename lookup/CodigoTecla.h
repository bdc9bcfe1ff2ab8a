// Key codes as the suite's windows receive them in their key-down events (the virtual-key
// numbers of the PC keyboard): letters 65-90 whatever the shift state, main-keyboard digits
// 48-57, keypad digits 96-105, F1-F24 112-135, Enter 13, Insert 45, Delete 46, and so on.
// Keys without a number here give 0.
#pragma once

class QKeyEvent;

namespace CodigoTecla {

int De(const QKeyEvent* evento);
// Shift held and neither Ctrl nor Alt (the keypad flag does not count).
bool SoloMayusculas(const QKeyEvent* evento);
// No shift key (Shift, Ctrl, Alt) held.
bool SinMayusculas(const QKeyEvent* evento);

constexpr int Retroceso = 8, Tabulador = 9, Enter = 13, Escape = 27, Espacio = 32, RePag = 33, AvPag = 34,
              Fin = 35, Inicio = 36, Izquierda = 37, Arriba = 38, Derecha = 39, Abajo = 40, Insertar = 45,
              Suprimir = 46, F5 = 116, F12 = 123;

} // namespace CodigoTecla
