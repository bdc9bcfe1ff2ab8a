// bdu_subdiario(primero, ultimo): the paired rows of a run's entries primero to ultimo, as an
// SQLite table-valued function (an eponymous virtual table) over a SubdiariosMemoria, in the run's
// order. It lives on the connection while its SubdiariosMemoria does.
#include "SubdiariosMemoria.h"

#include <new>

#include <sqlite3.h>

namespace {

// These are column positions in the order of Declaracion. tPrimero and tUltimo are the hidden
// columns that receive the call's two arguments.
enum ColumnaTabla {
    tPeriodo, tMes, tNumero, tLado, tCuenta, tImporte, tDetalle, tFecha, tTC, tSucursal, tNumeroComprobante,
    tLetra, tCabimporte, tDescripcion, tPareja, tPCuenta, tPImporte, tPDescripcion, tFila, tFechaTexto, tPrimero,
    tUltimo
};

// SQLite ignores the table name x. The HIDDEN columns become the argument slots of
// bdu_subdiario(primero, ultimo).
const char* const Declaracion =
    "CREATE TABLE x(Periodo, MES_OPERATIVO, \"NUMERO ASIENTO\", Lado, Cuenta, Importe, Detalle, Fecha, TC, "
    "Sucursal, Numero, letra, Cabimporte, Descripcion, Pareja, PCuenta, PImporte, PDescripcion, Fila, FechaTexto, "
    "primero HIDDEN, ultimo HIDDEN)";

// The row's date as the statement writes it, dd/mm/yyyy when debits drive and dd/mm/yy when
// credits do, when the stored value is a plain 'yyyy-mm-dd' text of a real day (SQLite's
// strftime would give the same); NULL for any other value, which the statement formats itself.
void fechaTexto(sqlite3_context* contexto, const SubdiariosMemoria& d, const SubdiariosMemoria::Linea& x) {
    const SubdiariosMemoria::Valor& f = x.v[SubdiariosMemoria::Fecha];
    const auto nulo = [&] { sqlite3_result_null(contexto); };
    // Only a 10-byte text is a candidate; NULL, numbers, blobs and any other length give NULL.
    if (f.tipo != SQLITE_TEXT || f.largo != 10) return nulo();
    const char* p = d.Bytes(f);
    for (int i = 0; i < 10; ++i)
        if ((i == 4 || i == 7) ? p[i] != '-' : (p[i] < '0' || p[i] > '9')) return nulo();
    const auto numero = [&](int desde, int largo) {
        int n = 0;
        for (int i = desde; i < desde + largo; ++i)
            n = n * 10 + (p[i] - '0');
        return n;
    };
    const int anio = numero(0, 4), mes = numero(5, 2), dia = numero(8, 2);
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bisiesto = (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
    // The day must exist in its month, with February given 29 days in leap years. For example,
    // "2024-02-29" passes and "2023-02-29" gives NULL.
    if (mes < 1 || mes > 12 || dia < 1 || dia > dias[mes - 1] + (mes == 2 && bisiesto ? 1 : 0)) return nulo();
    // The long form is used only when Lado is the integer 1, meaning debits drive the row.
    const bool larga = x.v[SubdiariosMemoria::Lado].tipo == SQLITE_INTEGER && x.v[SubdiariosMemoria::Lado].entero == 1;
    // Builds both forms in one array. The long form gives "29/02/2024". The short form puts the
    // year's last two digits at positions 6 and 7 and cuts the length to 8, giving "29/02/24".
    // SQLITE_TRANSIENT is needed because the array is local.
    const char texto[10] = {p[8], p[9], '/', p[5], p[6], '/', larga ? p[0] : p[2], larga ? p[1] : p[3], p[2], p[3]};
    sqlite3_result_text(contexto, texto, larga ? 10 : 8, SQLITE_TRANSIENT);
}

// The line's own columns, in the table's order up to Cabimporte.
constexpr SubdiariosMemoria::Columna Propias[] = {
    SubdiariosMemoria::Periodo, SubdiariosMemoria::Mes,     SubdiariosMemoria::Numero,
    SubdiariosMemoria::Lado,    SubdiariosMemoria::Cuenta,  SubdiariosMemoria::Importe,
    SubdiariosMemoria::Detalle, SubdiariosMemoria::Fecha,   SubdiariosMemoria::TC,
    SubdiariosMemoria::Sucursal, SubdiariosMemoria::NumeroComprobante, SubdiariosMemoria::Letra,
    SubdiariosMemoria::Cabimporte};

// base must be the first member, so that the sqlite3_vtab pointer SQLite passes back can be cast
// to Tabla.
struct Tabla {
    sqlite3_vtab base{};
    const SubdiariosMemoria* datos = nullptr;
};

// fila is the current row and fin is one past the last. A new cursor has both at 0 and so reads as
// at its end until filtrar runs.
struct Cursor {
    sqlite3_vtab_cursor base{};
    int fila = 0, fin = 0;
    // The current row's driving line and partner (null without one), found once per row: SQLite
    // asks for each column apart, several times for some.
    const SubdiariosMemoria::Linea* x = nullptr;
    const SubdiariosMemoria::Linea* y = nullptr;
};

// Past the end, x and y are left as they were.
void situar(Cursor* c, const SubdiariosMemoria& d) {
    if (c->fila >= c->fin) return;
    const SubdiariosMemoria::Fila& f = d.FilaDe(c->fila);
    c->x = &d.LineaDe(f.linea);
    c->y = f.pareja >= 0 ? &d.LineaDe(f.pareja) : nullptr;
}

const SubdiariosMemoria& datosDe(sqlite3_vtab_cursor* c) {
    return *reinterpret_cast<Tabla*>(c->pVtab)->datos;
}

// aux is the SubdiariosMemoria pointer given to Registrar. The schema must be declared before the
// table object is handed back.
int conectar(sqlite3* base, void* aux, int, const char* const*, sqlite3_vtab** tabla, char**) {
    const int codigo = sqlite3_declare_vtab(base, Declaracion);
    if (codigo != SQLITE_OK) return codigo;
    auto* t = new (std::nothrow) Tabla;
    if (!t) return SQLITE_NOMEM;
    t->datos = static_cast<const SubdiariosMemoria*>(aux);
    *tabla = &t->base;
    return SQLITE_OK;
}

int desconectar(sqlite3_vtab* tabla) {
    delete reinterpret_cast<Tabla*>(tabla);
    return SQLITE_OK;
}

// Both arguments are required; the rows come in the run's order, so ORDER BY Fila costs nothing.
int elegirIndice(sqlite3_vtab*, sqlite3_index_info* info) {
    int argumento[2] = {-1, -1};
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        if (c.op != SQLITE_INDEX_CONSTRAINT_EQ || (c.iColumn != tPrimero && c.iColumn != tUltimo)) continue;
        if (!c.usable) return SQLITE_CONSTRAINT;
        // Maps tPrimero to slot 0 and tUltimo to slot 1.
        argumento[c.iColumn - tPrimero] = i;
    }
    if (argumento[0] < 0 || argumento[1] < 0) return SQLITE_CONSTRAINT;
    // primero becomes argument 1 and ultimo argument 2, which is the order filtrar reads them in.
    // omit spares SQLite from checking them again.
    for (int k = 0; k < 2; ++k) {
        info->aConstraintUsage[argumento[k]].argvIndex = k + 1;
        info->aConstraintUsage[argumento[k]].omit = 1;
    }
    if (info->nOrderBy == 1 && info->aOrderBy[0].iColumn == tFila && !info->aOrderBy[0].desc)
        info->orderByConsumed = 1;
    info->estimatedCost = 1000;
    info->estimatedRows = 1000;
    return SQLITE_OK;
}

int abrir(sqlite3_vtab*, sqlite3_vtab_cursor** cursor) {
    auto* c = new (std::nothrow) Cursor;
    if (!c) return SQLITE_NOMEM;
    *cursor = &c->base;
    return SQLITE_OK;
}

int cerrar(sqlite3_vtab_cursor* cursor) {
    delete reinterpret_cast<Cursor*>(cursor);
    return SQLITE_OK;
}

// Starts empty, so a missing or out-of-range argument gives no rows rather than an error. With 5
// entries, bdu_subdiario(1, 3) reads rows PrimeraFila(1) up to PrimeraFila(4); ultimo 4 uses
// PrimeraFila(5), the extra end entry.
int filtrar(sqlite3_vtab_cursor* cursor, int, const char*, int argumentos, sqlite3_value** valores) {
    auto* c = reinterpret_cast<Cursor*>(cursor);
    const SubdiariosMemoria& d = datosDe(cursor);
    c->fila = c->fin = 0;
    if (argumentos != 2) return SQLITE_OK;
    const sqlite3_int64 primero = sqlite3_value_int64(valores[0]);
    const sqlite3_int64 ultimo = sqlite3_value_int64(valores[1]);
    if (primero < 0 || ultimo < primero || ultimo >= d.Asientos()) return SQLITE_OK;
    c->fila = d.PrimeraFila(int(primero));
    c->fin = d.PrimeraFila(int(ultimo) + 1);
    situar(c, d);
    return SQLITE_OK;
}

int siguiente(sqlite3_vtab_cursor* cursor) {
    auto* c = reinterpret_cast<Cursor*>(cursor);
    ++c->fila;
    situar(c, datosDe(cursor));
    return SQLITE_OK;
}

int alFinal(sqlite3_vtab_cursor* cursor) {
    const auto* c = reinterpret_cast<Cursor*>(cursor);
    return c->fila >= c->fin;
}

// SQLITE_STATIC lets SQLite use the bytes in texto_ without copying. They must therefore stay
// unchanged while a statement reads them, which Leer running again would break.
void devolver(sqlite3_context* contexto, const SubdiariosMemoria& d, const SubdiariosMemoria::Valor& v) {
    switch (v.tipo) {
    case SQLITE_INTEGER: sqlite3_result_int64(contexto, v.entero); break;
    case SQLITE_FLOAT: sqlite3_result_double(contexto, v.real); break;
    case SQLITE_TEXT: sqlite3_result_text(contexto, d.Bytes(v), v.largo, SQLITE_STATIC); break;
    case SQLITE_BLOB: sqlite3_result_blob(contexto, d.Bytes(v), v.largo, SQLITE_STATIC); break;
    default: sqlite3_result_null(contexto); break;
    }
}

// An account with no name in the chart gives NULL.
void devolverNombre(sqlite3_context* contexto, const SubdiariosMemoria& d, int nombre) {
    if (nombre < 0)
        sqlite3_result_null(contexto);
    else
        devolver(contexto, d, d.Nombre(nombre));
}

int columna(sqlite3_vtab_cursor* cursor, sqlite3_context* contexto, int n) {
    const auto* c = reinterpret_cast<Cursor*>(cursor);
    const SubdiariosMemoria& d = datosDe(cursor);
    const SubdiariosMemoria::Linea& x = *c->x;
    const SubdiariosMemoria::Linea* y = c->y;
    // The first 13 columns are the driving line's own columns, mapped through Propias. EnFecha is
    // not among them.
    if (n <= tCabimporte) {
        devolver(contexto, d, x.v[Propias[n]]);
        return SQLITE_OK;
    }
    switch (n) {
    case tDescripcion: devolverNombre(contexto, d, x.descripcion); break;
    // Pareja is 1 with a partner and 0 without one. The partner's columns are NULL when there is
    // no partner.
    case tPareja: sqlite3_result_int(contexto, y ? 1 : 0); break;
    case tPCuenta:
    case tPImporte:
        if (y)
            devolver(contexto, d, y->v[n == tPCuenta ? SubdiariosMemoria::Cuenta : SubdiariosMemoria::Importe]);
        else
            sqlite3_result_null(contexto);
        break;
    case tPDescripcion: devolverNombre(contexto, d, y ? y->descripcion : -1); break;
    // Fila is the row's position in the whole run, not within this call, so rows from separate
    // calls do not collide.
    case tFila: sqlite3_result_int(contexto, c->fila); break;
    case tFechaTexto: fechaTexto(contexto, d, x); break;
    // The hidden argument columns fall through to here and read as NULL.
    default: sqlite3_result_null(contexto); break;
    }
    return SQLITE_OK;
}

// The rowid is the same run position as Fila, and so is unique within a run.
int numeroDeFila(sqlite3_vtab_cursor* cursor, sqlite3_int64* fila) {
    *fila = reinterpret_cast<Cursor*>(cursor)->fila;
    return SQLITE_OK;
}

const sqlite3_module& modulo() {
    // The module is built once and shared by every connection it is registered on.
    static const sqlite3_module m = [] {
        sqlite3_module r{};
        r.xCreate = nullptr; // eponymous only: used as bdu_subdiario(primero, ultimo)
        r.xConnect = conectar;
        r.xBestIndex = elegirIndice;
        r.xDisconnect = desconectar;
        r.xDestroy = desconectar;
        r.xOpen = abrir;
        r.xClose = cerrar;
        r.xFilter = filtrar;
        r.xNext = siguiente;
        r.xEof = alFinal;
        r.xColumn = columna;
        r.xRowid = numeroDeFila;
        return r;
    }();
    return m;
}

} // namespace

// Passing a null module removes bdu_subdiario from the connection. No destructor is given, so
// SQLite never frees datos.
int SubdiariosMemoria::Registrar(sqlite3* base, SubdiariosMemoria* datos) {
    return sqlite3_create_module_v2(base, "bdu_subdiario", datos ? &modulo() : nullptr, datos, nullptr);
}
