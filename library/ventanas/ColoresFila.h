// The colours of the lines of a grid of results (the load's rows, the reconciliation's accounts):
// green what is sound or ties, yellow what carries warnings, red what was refused or differs,
// a deeper green what was stored.
#pragma once

#include <QColor>

namespace ColoresFila {

inline const QColor Valida(0xD8, 0xF5, 0xD0);
inline const QColor Aviso(0xFF, 0xF1, 0xB8);
inline const QColor Rechazada(0xF8, 0xCC, 0xCC);
inline const QColor Grabada(0xA8, 0xE0, 0xA0);

} // namespace ColoresFila
