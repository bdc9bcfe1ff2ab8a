// Draws the program's icon (a ledger sheet with a tag, on the suite's blue) at the sizes of the
// desktop's icon theme and writes one PNG per size into the folder given:
//     generar_icono <carpeta>   ->  <carpeta>/bienesdeuso-<n>.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

namespace {

QImage dibujar(int lado) {
    QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lado / 256.0, lado / 256.0);

    // Background: a rounded square in the suite's blue.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);

    // The register's sheet with its ruled lines.
    p.setBrush(QColor(0xf7, 0xf4, 0xea));
    p.drawRoundedRect(QRectF(52, 36, 132, 176), 10, 10);
    p.setPen(QPen(QColor(0x7a, 0x8f, 0xa8), 7, Qt::SolidLine, Qt::RoundCap));
    for (int y = 76; y <= 172; y += 24) p.drawLine(QPointF(72, y), QPointF(164, y));

    // A tag, as on a fixed asset, hanging over the sheet's corner.
    QPainterPath etiqueta;
    etiqueta.moveTo(150, 140);
    etiqueta.lineTo(206, 140);
    etiqueta.lineTo(226, 170);
    etiqueta.lineTo(206, 200);
    etiqueta.lineTo(150, 200);
    etiqueta.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xa9, 0x00));
    p.drawPath(etiqueta);
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    p.drawEllipse(QPointF(206, 170), 8, 8);
    return imagen;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "uso: generar_icono <carpeta>\n";
        return 3;
    }
    for (int lado : {16, 24, 32, 48, 64, 128, 256}) {
        const QString ruta = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/bienesdeuso-%1.png").arg(lado);
        if (!dibujar(lado).save(ruta)) {
            QTextStream(stderr) << "no se pudo escribir " << ruta << '\n';
            return 2;
        }
    }
    return 0;
}
