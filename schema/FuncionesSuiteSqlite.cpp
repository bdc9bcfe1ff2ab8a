// The collation SUITE and the functions LIKE, LTRIM and RTRIM on a raw SQLite connection. The
// same source serves the program's connections (linked with SQLite) and the loadable extension
// for the user's own SQLite tools (built with BDU_EXTENSION_SQLITE, calling SQLite through the
// table the loader hands over).
#include "FuncionesSuiteSqlite.h"

#include "ColacionSuite.h"

#ifdef BDU_EXTENSION_SQLITE
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

namespace {

int compararColacion(void*, int largoA, const void* a, int largoB, const void* b)
{
    return CompararTextoSuite(static_cast<const char*>(a), largoA, static_cast<const char*>(b), largoB);
}

void funcionLike(sqlite3_context* contexto, int argumentos, sqlite3_value** valores)
{
    for (int i = 0; i < argumentos; ++i) {
        if (sqlite3_value_type(valores[i]) == SQLITE_NULL) {
            sqlite3_result_null(contexto);
            return;
        }
    }
    // SQLite calls like(pattern, text[, escape]) for "text LIKE pattern [ESCAPE escape]".
    const auto texto = [&](int i) {
        const auto* datos = reinterpret_cast<const char*>(sqlite3_value_text(valores[i]));
        return DecodificarTextoSuite(datos, sqlite3_value_bytes(valores[i]));
    };
    // the pattern is bounded as the built-in LIKE bounds it
    if (sqlite3_value_bytes(valores[0]) >
        sqlite3_limit(sqlite3_context_db_handle(contexto), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(contexto, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    QChar escape;
    if (argumentos == 3) {
        const QString e = texto(2);
        if (e.size() != 1) {
            sqlite3_result_error(contexto, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    sqlite3_result_int(contexto, CoincideLikeSuite(texto(0), texto(1), escape) ? 1 : 0);
}

// LTRIM/RTRIM with one argument: blanks only, as on SQL Server; numbers pass unchanged.
void recortar(sqlite3_context* contexto, sqlite3_value* valor, bool izquierda)
{
    switch (sqlite3_value_type(valor)) {
    case SQLITE_NULL:
        sqlite3_result_null(contexto);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_value(contexto, valor);
        return;
    default:
        break;
    }
    const auto* texto = sqlite3_value_text(valor);
    int inicio = 0;
    int fin = sqlite3_value_bytes(valor);
    if (izquierda) {
        while (inicio < fin && texto[inicio] == ' ')
            ++inicio;
    } else {
        fin = LargoSinBlancosFinales(texto, fin);
    }
    sqlite3_result_text(contexto, reinterpret_cast<const char*>(texto) + inicio, fin - inicio, SQLITE_TRANSIENT);
}

void funcionLtrim(sqlite3_context* contexto, int, sqlite3_value** valores) { recortar(contexto, valores[0], true); }
void funcionRtrim(sqlite3_context* contexto, int, sqlite3_value** valores) { recortar(contexto, valores[0], false); }

}  // namespace

int RegistrarFuncionesSuite(sqlite3* base, const char** que)
{
    const int banderas = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    struct Funcion {
        const char* nombre;
        int argumentos;
        void (*cuerpo)(sqlite3_context*, int, sqlite3_value**);
        const char* descripcion;
    };
    const Funcion funciones[] = {
        {"like", 2, funcionLike, "like()"},
        {"like", 3, funcionLike, "like() con ESCAPE"},
        {"ltrim", 1, funcionLtrim, "ltrim()"},
        {"rtrim", 1, funcionRtrim, "rtrim()"},
    };
    int resultado = sqlite3_create_collation_v2(base, "SUITE", SQLITE_UTF8, nullptr, compararColacion, nullptr);
    if (resultado != SQLITE_OK) {
        if (que) *que = "la colación SUITE";
        return resultado;
    }
    for (const Funcion& f : funciones) {
        resultado = sqlite3_create_function_v2(base, f.nombre, f.argumentos, banderas, nullptr, f.cuerpo, nullptr,
                                               nullptr, nullptr);
        if (resultado != SQLITE_OK) {
            if (que) *que = f.descripcion;
            return resultado;
        }
    }
    return SQLITE_OK;
}
