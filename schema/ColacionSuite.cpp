// Collation SUITE and the LIKE, LTRIM and RTRIM functions registered on the program's SQLite
// connections.
#include "ColacionSuite.h"

#include "ErrorEsquema.h"
#include "FuncionesSuiteSqlite.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

void RegistrarColacionSuite(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        throw ErrorEsquema(QStringLiteral("La conexión SQLite no está abierta"));
    const QVariant manejador = db.driver()->handle();
    if (!manejador.isValid() || qstrcmp(manejador.typeName(), "sqlite3*") != 0)
        throw ErrorEsquema(QStringLiteral("La conexión no es una conexión SQLite"));
    // The variant's data is the sqlite3 pointer itself, which is why the type name is checked
    // first.
    sqlite3* base = *static_cast<sqlite3* const*>(manejador.constData());
    if (!base)
        throw ErrorEsquema(QStringLiteral("La conexión SQLite no tiene base abierta"));
    // RegistrarFuncionesSuite sets que to the collation or function that SQLite refused, so the
    // error names it together with sqlite3_errmsg.
    const char* que = "";
    if (RegistrarFuncionesSuite(base, &que) != SQLITE_OK)
        throw ErrorEsquema(QStringLiteral("SQLite no aceptó %1: %2")
                               .arg(QString::fromUtf8(que), QString::fromUtf8(sqlite3_errmsg(base))));
}
