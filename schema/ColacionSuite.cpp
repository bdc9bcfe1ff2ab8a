// Collation SUITE and the LIKE, LTRIM and RTRIM functions registered on SQLite connections.
#include "ColacionSuite.h"

#include "ErrorEsquema.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {

int largoSinBlancosFinales(const unsigned char* texto, int largo)
{
    while (largo > 0 && texto[largo - 1] == ' ')
        --largo;
    return largo;
}

unsigned char minusculaAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

int signo(qsizetype n) { return n < 0 ? -1 : (n > 0 ? 1 : 0); }

int compararColacion(void*, int largoA, const void* a, int largoB, const void* b)
{
    return CompararTextoSuite(static_cast<const char*>(a), largoA, static_cast<const char*>(b), largoB);
}

QList<uint> plegado(const QString& texto) { return texto.toCaseFolded().toUcs4(); }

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
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(valores[i])),
                                 sqlite3_value_bytes(valores[i]));
    };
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
        fin = largoSinBlancosFinales(texto, fin);
    }
    sqlite3_result_text(contexto, reinterpret_cast<const char*>(texto) + inicio, fin - inicio, SQLITE_TRANSIENT);
}

void funcionLtrim(sqlite3_context* contexto, int, sqlite3_value** valores) { recortar(contexto, valores[0], true); }
void funcionRtrim(sqlite3_context* contexto, int, sqlite3_value** valores) { recortar(contexto, valores[0], false); }

}  // namespace

int CompararTextoSuite(const char* a, int largoA, const char* b, int largoB)
{
    const auto* ua = reinterpret_cast<const unsigned char*>(a);
    const auto* ub = reinterpret_cast<const unsigned char*>(b);
    largoA = largoSinBlancosFinales(ua, largoA);
    largoB = largoSinBlancosFinales(ub, largoB);
    // Plain ASCII is folded byte by byte; the first byte outside ASCII sends both texts to the
    // Unicode folding, which orders ASCII exactly as this loop does.
    const int comun = qMin(largoA, largoB);
    bool soloAscii = true;
    for (int i = 0; i < comun; ++i) {
        if ((ua[i] | ub[i]) & 0x80) {
            soloAscii = false;
            break;
        }
        const unsigned char ca = minusculaAscii(ua[i]);
        const unsigned char cb = minusculaAscii(ub[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (soloAscii) {
        const unsigned char* resto = largoA > largoB ? ua + comun : ub + comun;
        const int largoResto = qAbs(largoA - largoB);
        for (int i = 0; i < largoResto && soloAscii; ++i)
            soloAscii = !(resto[i] & 0x80);
        if (soloAscii)
            return signo(largoA - largoB);
    }
    const QString ta = QString::fromUtf8(a, largoA).toCaseFolded();
    const QString tb = QString::fromUtf8(b, largoB).toCaseFolded();
    return signo(QString::compare(ta, tb, Qt::CaseSensitive));
}

bool CoincideLikeSuite(const QString& patronOriginal, const QString& textoOriginal, QChar escape)
{
    const QList<uint> patron = plegado(patronOriginal);
    const QList<uint> texto = plegado(textoOriginal);
    const uint esc = escape.isNull() ? 0 : plegado(QString(escape)).value(0);
    qsizetype p = 0, t = 0, comodinP = -1, comodinT = -1;
    while (t < texto.size()) {
        if (p < patron.size()) {
            uint c = patron[p];
            const bool escapado = esc != 0 && c == esc && p + 1 < patron.size();
            if (escapado) {
                c = patron[p + 1];
            } else if (c == uint('%')) {
                comodinP = ++p;
                comodinT = t;
                continue;
            }
            if ((!escapado && c == uint('_')) || c == texto[t]) {
                p += escapado ? 2 : 1;
                ++t;
                continue;
            }
        }
        if (comodinP < 0)
            return false;
        p = comodinP;
        t = ++comodinT;
    }
    while (p < patron.size() && patron[p] == uint('%'))
        ++p;
    return p == patron.size();
}

void RegistrarColacionSuite(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        throw ErrorEsquema(QStringLiteral("La conexión SQLite no está abierta"));
    const QVariant manejador = db.driver()->handle();
    if (!manejador.isValid() || qstrcmp(manejador.typeName(), "sqlite3*") != 0)
        throw ErrorEsquema(QStringLiteral("La conexión no es una conexión SQLite"));
    sqlite3* base = *static_cast<sqlite3* const*>(manejador.constData());
    if (!base)
        throw ErrorEsquema(QStringLiteral("La conexión SQLite no tiene base abierta"));

    if (const int r = RegistrarFuncionesSuite(base); r != SQLITE_OK)
        throw ErrorEsquema(QStringLiteral("SQLite no aceptó la colación SUITE o sus funciones: %1")
                               .arg(QString::fromUtf8(sqlite3_errmsg(base))));
}

int RegistrarFuncionesSuite(sqlite3* base)
{
    const int banderas = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int r = sqlite3_create_collation_v2(base, "SUITE", SQLITE_UTF8, nullptr, compararColacion, nullptr);
    if (r == SQLITE_OK)
        r = sqlite3_create_function_v2(base, "like", 2, banderas, nullptr, funcionLike, nullptr, nullptr, nullptr);
    if (r == SQLITE_OK)
        r = sqlite3_create_function_v2(base, "like", 3, banderas, nullptr, funcionLike, nullptr, nullptr, nullptr);
    if (r == SQLITE_OK)
        r = sqlite3_create_function_v2(base, "ltrim", 1, banderas, nullptr, funcionLtrim, nullptr, nullptr, nullptr);
    if (r == SQLITE_OK)
        r = sqlite3_create_function_v2(base, "rtrim", 1, banderas, nullptr, funcionRtrim, nullptr, nullptr, nullptr);
    return r;
}
