// The twelve pictures of the banner's waiting animation: a ring of twelve spokes whose bright
// spoke moves one step clockwise from one picture to the next.
#pragma once

#include <QList>
#include <QPixmap>

namespace ImagenesEspera {

constexpr int Cantidad = 12;

// Pictures 1 to 12 (list positions 0 to 11), each lado x lado pixels.
QList<QPixmap> Dibujar(int lado);

} // namespace ImagenesEspera
