// The process entry: loads the editor window, whose load event starts the session.
#include "FrmQeltrano.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bienesdeuso"));
    FrmQeltrano ventana;
    ventana.Form_Load();
    ventana.show();
    return app.exec();
}
