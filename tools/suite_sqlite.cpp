// The suite's text comparison (collation SUITE, like, ltrim, rtrim) as a SQLite loadable
// extension, for SQLite tools and the SQLite ODBC driver ("LoadExt="): text compares in the
// user's own SQLite tools as it does in the program.
#include "ColacionSuite.h"

#include <sqlite3.h>

extern "C" Q_DECL_EXPORT int sqlite3_extension_init(sqlite3* base, char**, const void*) {
    return RegistrarFuncionesSuite(base);
}
