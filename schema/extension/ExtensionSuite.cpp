// The loadable SQLite extension "bdusuite": the suite's text comparison (collation SUITE, like(),
// ltrim(), rtrim()) for the user's own SQLite tools, so that the embedded database opens in the
// sqlite3 shell or DB Browser for SQLite with the program's results:
//     sqlite3 -cmd ".load /usr/lib/bienesdeuso/bdusuite" contable.db
#include "FuncionesSuiteSqlite.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

namespace {

int iniciar(sqlite3* base, char** error, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    const char* que = "";
    const int resultado = RegistrarFuncionesSuite(base, &que);
    if (resultado != SQLITE_OK && error)
        *error = sqlite3_mprintf("bdusuite: SQLite no aceptó %s", que);
    return resultado;
}

}  // namespace

// The entry point SQLite derives from the file name, and the generic one.
extern "C" __attribute__((visibility("default"))) int sqlite3_bdusuite_init(sqlite3* base, char** error,
                                                                            const sqlite3_api_routines* api)
{
    return iniciar(base, error, api);
}

extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* base, char** error,
                                                                             const sqlite3_api_routines* api)
{
    return iniciar(base, error, api);
}
