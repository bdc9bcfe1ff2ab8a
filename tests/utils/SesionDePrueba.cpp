/*
 * Connects a DB_Dll session as administrator to a BaseDePrueba database, and builds the fixture
 * that owns both and stops the program when either step fails.
 */
#include "SesionDePrueba.h"

#include "BaseDePrueba.h"
#include "DB_Dll.h"

void ConectarSesionDePrueba(DB_Dll& db, const BaseDePrueba& base) {
    const bool sqlite = base.Driver() == QStringLiteral("QSQLITE");
    db.gEsAdmin = true;
    db.gProveedor = sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
    // The server is "host:port" for PostgreSQL and empty for SQLite.
    db.gServidor = sqlite ? QString() : base.Servidor() + QLatin1Char(':') + QString::number(base.Puerto());
    db.gDBName = base.NombreBase();
    db.gUsuario = base.Usuario();
    db.OpenServerADODB(false, 3, QString(), false, true);
    // gOpenFlag is the only sign of success that is checked.
    if (!db.gOpenFlag) qFatal("no se pudo conectar la sesión de prueba");
}

SesionDePrueba::SesionDePrueba(BaseDePrueba::Motor motor, bool conDatosDemo) : base(motor, conDatosDemo) {
    if (!base.Lista()) qFatal("%s", qPrintable(base.Error()));
    // The log path is set before connecting, inside the fixture's own temporary folder.
    db.gLogErr = dir.filePath(QStringLiteral("ZKERR.LOG"));
    ConectarSesionDePrueba(db, base);
}
