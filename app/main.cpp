// The process entry: connects the session and shows what database it reached.
#include "BaseSuite.h"
#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "ErrorEsquema.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bienesdeuso"));
    DB_Dll& db = CNStuffContable::DB();
    try {
        db.gProveedor = QStringLiteral("SQLite");
        db.gDBName = BaseSuite::PrepararBaseIncorporada();
    } catch (const ErrorEsquema& e) {
        qCritical("%s", e.what());
        return 1;
    }
    db.OpenServerADODB(false, 3, QString(), true, true);
    if (!db.gOpenFlag) return 1;
    QLabel etiqueta(QStringLiteral("Conectado a la base de datos %1").arg(db.gDBName));
    etiqueta.setWindowTitle(QStringLiteral("Bienes de Uso"));
    etiqueta.setMargin(24);
    etiqueta.show();
    return app.exec();
}
