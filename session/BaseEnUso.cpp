#include "BaseEnUso.h"

#include "BaseSuite.h"
#include "DB_Dll.h"

#include <QFileInfo>

namespace BaseEnUso {

namespace {

bool esLaDemo(const QString& archivo) {
    const QFileInfo base(archivo.trimmed()), demo(BaseSuite::RutaBaseIncorporada());
    if (!base.exists()) return false;
    return base.canonicalFilePath() == demo.canonicalFilePath();
}

} // namespace

QString Descripcion(const DB_Dll& db) {
    const QString proveedor = db.gProveedor.trimmed().toUpper();
    const QString base = db.gDBName.trimmed();
    if (proveedor == QStringLiteral("SQLITE"))
        return esLaDemo(base) ? QStringLiteral("base de demostración") : QStringLiteral("archivo ") + base;
    // a SQL Server or Oracle server name may carry the suite's "#" mark: it is no part of the name
    QString servidor = db.gServidor.trimmed();
    servidor.remove(u'#');
    return servidor + QStringLiteral(", base ") + base;
}

} // namespace BaseEnUso
