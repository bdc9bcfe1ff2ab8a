/*
 * Paints each waiting picture on a transparent square, drawing the whole ring every time and
 * fading each spoke by how far it trails that picture's bright one.
 */
#include "ImagenesEspera.h"

#include <QPainter>

namespace ImagenesEspera {

QList<QPixmap> Dibujar(int lado) {
    QList<QPixmap> imagenes;
    imagenes.reserve(Cantidad);
    const qreal radio = lado / 2.0;
    for (int cuadro = 0; cuadro < Cantidad; ++cuadro) {
        QPixmap imagen(lado, lado);
        imagen.fill(Qt::transparent);
        QPainter pintor(&imagen);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.translate(radio, radio);
        for (int rayo = 0; rayo < Cantidad; ++rayo) {
            // The bright spoke is the picture's own; the ones behind it fade out.
            const int atraso = (cuadro - rayo + Cantidad) % Cantidad;
            QColor color(0x1f, 0x4e, 0x9a);
            // Alpha drops 18 for each step behind: the bright spoke gets 255, and the spoke just
            // after it, 11 steps behind, gets 57.
            color.setAlpha(255 - atraso * 18);
            QPen lapiz(color, qMax(2.0, lado / 10.0), Qt::SolidLine, Qt::RoundCap);
            pintor.setPen(lapiz);
            pintor.save();
            pintor.rotate(rayo * 360.0 / Cantidad);
            // In the translated and rotated frame each spoke runs upward from 45% to 85% of the
            // radius.
            pintor.drawLine(QPointF(0, -radio * 0.45), QPointF(0, -radio * 0.85));
            pintor.restore();
        }
        pintor.end();
        imagenes.append(imagen);
    }
    return imagenes;
}

} // namespace ImagenesEspera
