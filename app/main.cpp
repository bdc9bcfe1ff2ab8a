#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bienesdeuso"));
    QLabel etiqueta(QStringLiteral("Bienes de Uso"));
    etiqueta.show();
    return app.exec();
}
