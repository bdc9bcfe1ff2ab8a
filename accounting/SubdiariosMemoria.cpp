// Reading the lines straight from SQLite and pairing them (the virtual table that hands the rows
// back is in SubdiariosMemoria_Tabla.cpp).
#include "SubdiariosMemoria.h"

#include "ColacionSuite.h"
#include "Conexion.h"

#include <QSqlDriver>
#include <QSqlError>
#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>

#include <sqlite3.h>

namespace {

// Gives the raw SQLite handle only when the connection uses Qt's QSQLITE driver, is open, and its
// driver handle is a variant typed "sqlite3*". The variant holds the pointer itself, so constData
// is read once as a pointer to it. Any other case gives null, which Disponible and the constructor
// take as "cannot pair in memory".
sqlite3* manejador(const Conexion& cn) {
    if (cn.driver() != QStringLiteral("QSQLITE")) return nullptr;
    const QSqlDatabase db = cn.db();
    if (!db.isOpen() || !db.driver()) return nullptr;
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

// LTRIM(RTRIM(x)) as the session's SQLite functions do it: blanks only.
QByteArray sinBlancos(const char* texto, int largo) {
    // Only the space byte is removed, from both ends; tabs and other blanks stay. For example "
    // 101 " gives "101", and an all-blank or empty text gives an empty array.
    int inicio = 0;
    while (inicio < largo && texto[inicio] == ' ')
        ++inicio;
    while (largo > inicio && texto[largo - 1] == ' ')
        --largo;
    return QByteArray(texto + inicio, largo - inicio);
}

// Ranks values the way SQLite orders mixed types: NULL, then numbers, then text, then blobs.
// Integers and reals share a rank so that they compare by value.
int clase(int tipo) {
    switch (tipo) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return 1;
    case SQLITE_TEXT: return 2;
    default: return 3;
    }
}

// A three-way result that uses only operator<, so it works for integers, doubles and ints alike.
template <typename T> int signo(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

} // namespace

bool SubdiariosMemoria::Disponible(const Conexion& cn) {
    return manejador(cn) != nullptr;
}

// A connection that is not SQLite fails through the session's Fallar before anything is
// registered. After that, bdu_subdiario reads this object, and a failing registration code is
// reported with SQLite's own message.
SubdiariosMemoria::SubdiariosMemoria(Conexion& cn) : cn_(cn), base_(manejador(cn)) {
    if (!base_) cn_.Fallar(QSqlError(QStringLiteral("La conexión no es una conexión SQLite"), QString(),
                                     QSqlError::ConnectionError));
    const int codigo = Registrar(base_, this);
    if (codigo != SQLITE_OK) fallar(codigo, QString());
}

SubdiariosMemoria::~SubdiariosMemoria() {
    // Only on the connection it was made on, if it is still open.
    if (manejador(cn_) == base_) Registrar(base_, nullptr);
}

// Reads the key from the entry's first line: parte 0, 1 and 2 select Periodo, Mes and Numero. The
// QVariant keeps SQLite's type, with text decoded as UTF-8 and blobs kept as raw bytes.
QVariant SubdiariosMemoria::Clave(int asiento, int parte) const {
    const Valor& v = lineas_.at(asientos_.at(asiento)).v[Periodo + parte];
    switch (v.tipo) {
    case SQLITE_INTEGER: return v.entero;
    case SQLITE_FLOAT: return v.real;
    case SQLITE_TEXT: return QString::fromUtf8(Bytes(v), v.largo);
    case SQLITE_BLOB: return QByteArray(Bytes(v), v.largo);
    default: return QVariant();
    }
}

// Builds the call text; for example, Tabla(3, 7) gives "bdu_subdiario(3, 7)".
QString SubdiariosMemoria::Tabla(int primero, int ultimo) {
    return QStringLiteral("bdu_subdiario(%1, %2)").arg(primero).arg(ultimo);
}

// Reports a statement error that carries the latest message on the handle, with the SQLite result
// code as the native code.
void SubdiariosMemoria::fallar(int codigo, const QString& sql) {
    cn_.Fallar(QSqlError(QStringLiteral("Unable to execute statement"), QString::fromUtf8(sqlite3_errmsg(base_)),
                         QSqlError::StatementError, QString::number(codigo)),
               sql);
}

// Follows the session's order: require an open connection, clear Errors, call the AlEjecutar hook,
// then translate the text for the server. The unique_ptr finalizes the statement on every exit,
// including when fallar or the row callback throws.
template <typename PorFila> void SubdiariosMemoria::leer(const QString& sql, int columnas, PorFila&& fila) {
    cn_.ExigirAbierta();
    cn_.Errors.clear();
    if (cn_.AlEjecutar) cn_.AlEjecutar(sql);
    const QByteArray texto = cn_.TextoParaServidor(sql).toUtf8();
    sqlite3_stmt* crudo = nullptr;
    int codigo = sqlite3_prepare_v2(base_, texto.constData(), int(texto.size()), &crudo, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> s(crudo, sqlite3_finalize);
    if (codigo != SQLITE_OK) fallar(codigo, sql);
    // A null statement (text with no SQL) fails here too, as does a column count other than the
    // caller's.
    if (!s || sqlite3_column_count(s.get()) != columnas) fallar(SQLITE_ERROR, sql);
    while ((codigo = sqlite3_step(s.get())) == SQLITE_ROW)
        fila(s.get());
    // Any code but SQLITE_DONE after the last row is a failure, even when some rows were already
    // handed to the callback.
    if (codigo != SQLITE_DONE) fallar(codigo, sql);
}

// Text and blob bytes are appended to texto_, and the Valor keeps an offset and a length rather
// than a pointer. SQLite's buffer only lasts until the next step, and texto_ may reallocate, which
// moves its data but keeps the offsets valid. An empty value records the current end and appends
// nothing. Any unknown type becomes NULL.
SubdiariosMemoria::Valor SubdiariosMemoria::copiar(sqlite3_stmt* s, int columna) {
    Valor v;
    v.tipo = sqlite3_column_type(s, columna);
    switch (v.tipo) {
    case SQLITE_INTEGER: v.entero = sqlite3_column_int64(s, columna); break;
    case SQLITE_FLOAT: v.real = sqlite3_column_double(s, columna); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const char* p = v.tipo == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_column_text(s, columna))
                                              : static_cast<const char*>(sqlite3_column_blob(s, columna));
        v.largo = sqlite3_column_bytes(s, columna);
        v.desde = qsizetype(texto_.size());
        if (p && v.largo > 0) texto_.append(p, v.largo);
        break;
    }
    default: v.tipo = SQLITE_NULL; break;
    }
    return v;
}

// Compares by rank first, then within the rank. Two integers compare exactly; a mix of integer and
// real compares as doubles; NULLs are equal. Text uses the suite's collation when suite is set.
// Otherwise the bytes are compared, and on a common prefix the shorter value comes first: "10"
// against "100" gives -1.
int SubdiariosMemoria::comparar(const Valor& a, const Valor& b, bool suite) const {
    const int ca = clase(a.tipo), cb = clase(b.tipo);
    if (ca != cb) return signo(ca, cb);
    switch (ca) {
    case 0: return 0;
    case 1:
        if (a.tipo == SQLITE_INTEGER && b.tipo == SQLITE_INTEGER) return signo(a.entero, b.entero);
        return signo(a.tipo == SQLITE_INTEGER ? double(a.entero) : a.real,
                     b.tipo == SQLITE_INTEGER ? double(b.entero) : b.real);
    default: {
        if (ca == 2 && suite) return CompararTextoSuite(Bytes(a), a.largo, Bytes(b), b.largo);
        const int r = std::memcmp(Bytes(a), Bytes(b), size_t(qMin(a.largo, b.largo)));
        return r != 0 ? signo(r, 0) : signo(a.largo, b.largo);
    }
    }
}

// The account's name as the statements find it: CAST(LTRIM(RTRIM(cuenta)) AS TEXT) equal, in
// the suite's collation, to a trimmed code of the chart. SQLite's own text of the value is the
// CAST's (a number's digits), so it is read again as text.
int SubdiariosMemoria::nombreDe(sqlite3_stmt* s, int columna, const Valor& v) {
    // A NULL account has no name.
    if (v.tipo == SQLITE_NULL) return -1;
    const char* p = v.tipo == SQLITE_TEXT ? Bytes(v) : reinterpret_cast<const char*>(sqlite3_column_text(s, columna));
    const int largo = v.tipo == SQLITE_TEXT ? v.largo : sqlite3_column_bytes(s, columna);
    const QByteArray leido = QByteArray::fromRawData(p ? p : "", p ? largo : 0);
    // The cache is keyed by the bytes as read, so an account that repeats skips the trim and the
    // search. Misses are cached as -1 as well.
    const auto hallado = nombrePorCodigo_.constFind(leido);
    if (hallado != nombrePorCodigo_.constEnd()) return *hallado;
    const QByteArray codigo = sinBlancos(leido.constData(), int(leido.size()));
    const auto menor = [&](const Valor& clave, const QByteArray& buscado) {
        return CompararTextoSuite(Bytes(clave), clave.largo, buscado.constData(), int(buscado.size())) < 0;
    };
    // claves_ is sorted by the same collation, which the lower_bound needs. Among codes that are
    // equal in that collation, the first one read is found.
    const auto i = std::lower_bound(claves_.cbegin(), claves_.cend(), codigo, menor);
    int nombre = -1;
    if (i != claves_.cend() &&
        CompararTextoSuite(Bytes(*i), i->largo, codigo.constData(), int(codigo.size())) == 0)
        nombre = int(i - claves_.cbegin());
    // Copies the bytes: leido only points into texto_ or into SQLite's buffer for the current row.
    nombrePorCodigo_.insert(QByteArray(leido.constData(), leido.size()), nombre);
    return nombre;
}

// All earlier state is dropped, including texto_, so no Valor offset from a previous run survives.
void SubdiariosMemoria::Leer(const QString& cuentas, const QString& lineas) {
    texto_.clear();
    nombres_.clear();
    claves_.clear();
    nombrePorCodigo_.clear();
    lineas_.clear();
    // The chart: codes in the suite's order, each with its name.
    QVector<std::pair<Valor, Valor>> cuentasLeidas;
    leer(cuentas, 2, [&](sqlite3_stmt* s) {
        sqlite3_column_text(s, 0); // a number's code as text, as the statements compare it
        cuentasLeidas.append({copiar(s, 0), copiar(s, 1)});
    });
    // The sort is stable, so codes that tie in the collation keep the order they were read in.
    std::stable_sort(cuentasLeidas.begin(), cuentasLeidas.end(), [&](const auto& a, const auto& b) {
        return CompararTextoSuite(Bytes(a.first), a.first.largo, Bytes(b.first), b.first.largo) < 0;
    });
    for (const auto& c : cuentasLeidas) {
        claves_.append(c.first);
        nombres_.append(c.second);
    }
    // Each account name is resolved while the statement is still on its row, because nombreDe may
    // have to read the column again as text. claves_ is already complete at this point.
    leer(lineas, ColumnasLeidas, [&](sqlite3_stmt* s) {
        Linea& l = lineas_.emplace_back();
        for (int c = 0; c < ColumnasLeidas; ++c)
            l.v[c] = copiar(s, c);
        l.descripcion = nombreDe(s, Cuenta, l.v[Cuenta]);
    });
    emparejar();
}

// Each entry's lines in pairing order, then paired. Entry keys that are all whole numbers (as the
// suite stores them) are compared from a compact copy; any other value the way SQLite compares it.
void SubdiariosMemoria::emparejar() {
    // The compact key copies the integer member of each Valor; it is used only when every key part
    // of every line is an integer.
    struct Orden {
        qint64 clave[3]; // month, number, year
        qint64 lado;
        int linea;
    };
    QVector<Orden> orden;
    orden.reserve(qsizetype(lineas_.size()));
    bool enteras = true;
    for (int i = 0; i < int(lineas_.size()); ++i) {
        const Linea& l = lineas_[i];
        Orden o{{l.v[Mes].entero, l.v[Numero].entero, l.v[Periodo].entero}, l.v[Lado].entero, i};
        enteras = enteras && l.v[Mes].tipo == SQLITE_INTEGER && l.v[Numero].tipo == SQLITE_INTEGER &&
                  l.v[Periodo].tipo == SQLITE_INTEGER;
        orden.append(o);
    }
    // Compares by month, number and year in SQLite's own order, without the suite's collation.
    const auto compararAsientos = [&](int a, int b) {
        for (int c : {Mes, Numero, Periodo})
            if (const int r = comparar(lineas_[a].v[c], lineas_[b].v[c], false)) return r;
        return 0;
    };
    const auto mismoAsiento = [&](const Orden& a, const Orden& b) {
        if (!enteras) return compararAsientos(a.linea, b.linea);
        for (int k = 0; k < 3; ++k)
            if (a.clave[k] != b.clave[k]) return a.clave[k] < b.clave[k] ? -1 : 1;
        return 0;
    };
    // Orders lines by entry, then by side (1 debit, 2 credit, 3 other), then by account in the
    // suite's collation. Stability keeps lines with equal accounts in the order they were read.
    std::stable_sort(orden.begin(), orden.end(), [&](const Orden& a, const Orden& b) {
        if (const int r = mismoAsiento(a, b)) return r < 0;
        if (a.lado != b.lado) return a.lado < b.lado;
        return comparar(lineas_[a.linea].v[Cuenta], lineas_[b.linea].v[Cuenta], true) < 0;
    });
    // Collects the line positions in the sorted order. Emparejar receives them together with the
    // same-entry test, each line's side and its in-range flag.
    QVector<int> lineas(orden.size());
    for (qsizetype k = 0; k < orden.size(); ++k)
        lineas[k] = orden[k].linea;
    // The pairing asks only about neighbours in that order.
    SubdiariosPares::Pares p = SubdiariosPares::Emparejar(
        lineas, [&](int a, int b) { return compararAsientos(a, b) == 0; },
        [&](int l) { return int(lineas_[l].v[Lado].entero); },
        [&](int l) { return lineas_[l].v[EnFecha].entero == 1; });
    // Moves the pairing's results into this object: the entries' first lines, each entry's first
    // row with one extra at the end, and the rows.
    asientos_ = std::move(p.asientos);
    primeraFila_ = std::move(p.primeraFila);
    filas_ = std::move(p.filas);
}
