#include "SubdiariosPostgres.h"

#include "Conexion.h"
#include "SubdiariosSentencia.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <numeric>

#include <libpq-fe.h>

namespace {

PGconn* manejador(const Conexion& cn) {
    if (cn.driver() != QStringLiteral("QPSQL")) return nullptr;
    const QSqlDatabase db = cn.db();
    if (!db.isOpen() || !db.driver()) return nullptr;
    const QVariant h = db.driver()->handle();
    // Qt names the type by the structure behind the typedef.
    if (!h.isValid() || (qstrcmp(h.typeName(), "pg_conn*") != 0 && qstrcmp(h.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(h.constData());
}

// The server's type numbers of the whole-number types.
bool entero(Oid tipo) {
    return tipo == 20 || tipo == 21 || tipo == 23; // int8, int2, int4
}

// A whole number's text, as the server writes it; false for NULL or anything else.
bool numero(const PGresult* r, int fila, int columna, qint64& valor) {
    if (PQgetisnull(r, fila, columna)) return false;
    char* fin = nullptr;
    errno = 0;
    valor = std::strtoll(PQgetvalue(r, fila, columna), &fin, 10);
    return errno == 0 && fin && *fin == '\0' && fin != PQgetvalue(r, fila, columna);
}

using Resultado = std::unique_ptr<PGresult, void (*)(PGresult*)>;

const QString SinColumnas = QStringLiteral("El resultado no tiene las columnas esperadas.");

// A value in COPY's text format: \N for NULL, and the four characters that format reserves
// written as escapes.
void escribir(QByteArray& destino, const char* p, int largo) {
    for (int i = 0; i < largo; ++i) {
        const char c = p[i];
        switch (c) {
        case '\\': destino.append("\\\\", 2); break;
        case '\t': destino.append("\\t", 2); break;
        case '\n': destino.append("\\n", 2); break;
        case '\r': destino.append("\\r", 2); break;
        default: destino.append(c); break;
        }
    }
}

} // namespace

bool SubdiariosPostgres::Disponible(const Conexion& cn) {
    return manejador(cn) != nullptr;
}

SubdiariosPostgres::SubdiariosPostgres(Conexion& cn) : cn_(cn), base_(manejador(cn)) {
    if (!base_) cn_.Fallar(QSqlError(QStringLiteral("La conexión no es una conexión PostgreSQL"), QString(),
                                     QSqlError::ConnectionError));
}

SubdiariosPostgres::~SubdiariosPostgres() {
    PQclear(cuentas_);
    PQclear(lineas_);
}

QVariant SubdiariosPostgres::Clave(int asiento, int parte) const {
    const Linea& l = leidas_.at(pares_.asientos.at(asiento));
    return l.clave[parte == 0 ? 2 : parte - 1];
}

// The error as Qt's PostgreSQL driver reports it (its SQL state as the native code), so that the
// session's answers, lost connections included, are those of any other statement. Without a
// result (no memory, or the connection gone) libpq's own message.
void SubdiariosPostgres::fallar(PGresult* r, const QString& sql) {
    const QString estado = QString::fromLatin1(r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr);
    const QString mensaje =
        QString::fromUtf8(r && *PQresultErrorMessage(r) ? PQresultErrorMessage(r) : PQerrorMessage(base_));
    PQclear(r);
    falla(estado, mensaje, sql);
}

void SubdiariosPostgres::falla(QString estado, const QString& mensaje, const QString& sql) {
    if (estado.isEmpty() && PQstatus(base_) == CONNECTION_BAD) estado = QStringLiteral("08006");
    cn_.Fallar(QSqlError(QStringLiteral("QPSQL: Unable to create query"), mensaje.trimmed(),
                         QSqlError::StatementError, estado),
               sql);
}

// Runs sql (as written; translated here) and waits for the status esperado: the result, or the
// session's error. Nothing of Qt's may be pending on the connection.
PGresult* SubdiariosPostgres::ejecutar(const QString& sql, int esperado) {
    cn_.ExigirAbierta();
    cn_.Errors.clear();
    if (cn_.AlEjecutar) cn_.AlEjecutar(sql);
    const QByteArray texto = cn_.TextoParaServidor(sql).toUtf8();
    // A session that reconnected meanwhile has another connection: this one's is gone.
    if (manejador(cn_) != base_)
        cn_.Fallar(QSqlError(QStringLiteral("Se perdió la conexión con el servidor de base de datos."), QString(),
                             QSqlError::StatementError, QStringLiteral("08003")),
                   sql);
    if (PQtransactionStatus(base_) == PQTRANS_ACTIVE)
        cn_.Fallar(QSqlError(QStringLiteral("La conexión está ocupada con otra consulta"), QString(),
                             QSqlError::StatementError),
                   sql);
    PGresult* r = PQexec(base_, texto.constData());
    if (!r || PQresultStatus(r) != esperado) fallar(r, sql);
    return r;
}

bool SubdiariosPostgres::Leer(const SubdiariosSentencia& sentencia) {
    PQclear(cuentas_);
    PQclear(lineas_);
    cuentas_ = lineas_ = nullptr;
    leidas_.clear();
    pares_ = {};

    // The years, as whole numbers read back from the server's text.
    QStringList anios;
    {
        const QString sql = sentencia.LecturaAnios();
        const Resultado r(ejecutar(sql, PGRES_TUPLES_OK), PQclear);
        if (PQnfields(r.get()) != 1) falla({}, SinColumnas, sql);
        if (!entero(PQftype(r.get(), 0))) return false;
        for (int i = 0, n = PQntuples(r.get()); i < n; ++i) {
            qint64 anio = 0;
            if (!numero(r.get(), i, 0, anio)) return false;
            anios << QString::number(anio);
        }
    }
    if (anios.isEmpty()) return true; // no line in the range: no entry
    const QString lista = anios.join(QStringLiteral(", "));

    const QString lineas = sentencia.LecturaLineasConValores(lista);
    Resultado r(ejecutar(lineas, PGRES_TUPLES_OK), PQclear);
    if (PQnfields(r.get()) != Columnas) falla({}, SinColumnas, lineas);
    for (int c : {Periodo, Mes, Numero})
        if (!entero(PQftype(r.get(), c))) return false;
    const int n = PQntuples(r.get());
    // Each account's place in the server's order, which is also its name's row; -1 until read.
    QHash<QByteArray, int> lugar;
    leidas_.reserve(n);
    for (int i = 0; i < n; ++i) {
        Linea l{};
        l.fila = i;
        const int claves[3] = {Mes, Numero, Periodo};
        for (int k = 0; k < 3; ++k)
            if (!numero(r.get(), i, claves[k], l.clave[k])) return false;
        l.lado = std::atoi(PQgetvalue(r.get(), i, Lado));
        l.enFecha = std::atoi(PQgetvalue(r.get(), i, EnFecha)) == 1;
        if (!PQgetisnull(r.get(), i, Cuenta))
            lugar.insert(QByteArray::fromRawData(PQgetvalue(r.get(), i, Cuenta), PQgetlength(r.get(), i, Cuenta)), -1);
        leidas_.append(l);
    }

    Resultado cuentas(nullptr, PQclear);
    if (!lugar.isEmpty()) {
        QStringList textos;
        textos.reserve(lugar.size());
        for (auto i = lugar.cbegin(); i != lugar.cend(); ++i)
            textos << QString::fromUtf8(i.key());
        const QString orden = sentencia.LecturaOrdenCuentas(textos);
        cuentas.reset(ejecutar(orden, PGRES_TUPLES_OK));
        if (PQnfields(cuentas.get()) != 2) falla({}, SinColumnas, orden);
        for (int i = 0, m = PQntuples(cuentas.get()); i < m; ++i) {
            const auto hallado = lugar.find(
                QByteArray::fromRawData(PQgetvalue(cuentas.get(), i, 0), PQgetlength(cuentas.get(), i, 0)));
            if (hallado != lugar.end()) *hallado = i;
        }
    }
    // A NULL account sorts after every other, as the server sorts it, and has no name.
    for (Linea& l : leidas_) {
        if (PQgetisnull(r.get(), l.fila, Cuenta)) {
            l.cuenta = INT_MAX;
            l.nombre = -1;
            continue;
        }
        l.cuenta = l.nombre = lugar.value(
            QByteArray::fromRawData(PQgetvalue(r.get(), l.fila, Cuenta), PQgetlength(r.get(), l.fila, Cuenta)), -1);
        if (l.cuenta < 0) return false; // the server gave back another text: left to the statement
    }

    QVector<int> ordenLineas(leidas_.size());
    std::iota(ordenLineas.begin(), ordenLineas.end(), 0);
    const auto mismoAsiento = [&](int a, int b) {
        return std::equal(leidas_[a].clave, leidas_[a].clave + 3, leidas_[b].clave);
    };
    std::stable_sort(ordenLineas.begin(), ordenLineas.end(), [&](int a, int b) {
        const Linea& x = leidas_[a];
        const Linea& y = leidas_[b];
        if (!mismoAsiento(a, b))
            return std::lexicographical_compare(x.clave, x.clave + 3, y.clave, y.clave + 3);
        if (x.lado != y.lado) return x.lado < y.lado;
        return x.cuenta < y.cuenta;
    });
    pares_ = SubdiariosPares::Emparejar(
        ordenLineas, mismoAsiento, [&](int l) { return leidas_[l].lado; }, [&](int l) { return leidas_[l].enFecha; });
    cuentas_ = cuentas.release();
    lineas_ = r.release();
    return true;
}

void SubdiariosPostgres::copiar(QByteArray& destino, const PGresult* r, int fila, int columna) {
    if (PQgetisnull(r, fila, columna))
        destino.append("\\N", 2);
    else
        escribir(destino, PQgetvalue(r, fila, columna), PQgetlength(r, fila, columna));
}

void SubdiariosPostgres::lado(QByteArray& destino, const Linea& l) const {
    destino.append('\t');
    copiar(destino, lineas_, l.fila, CuentaPropia);
    destino.append('\t');
    if (l.nombre >= 0) copiar(destino, cuentas_, l.nombre, 1); // COALESCE(name, '') as read
    destino.append('\t');
    copiar(destino, lineas_, l.fila, Importe);
}

int SubdiariosPostgres::Escribir(const QString& copia, const QString& usuario, int primero, int ultimo) {
    const int desde = pares_.primeraFila.at(primero), hasta = pares_.primeraFila.at(ultimo + 1);
    QByteArray datos;
    datos.reserve(qsizetype(hasta - desde) * 160);
    QByteArray quien;
    const QByteArray u = usuario.toUtf8();
    escribir(quien, u.constData(), int(u.size()));
    for (int i = desde; i < hasta; ++i) {
        const SubdiariosPares::Fila& f = pares_.filas.at(i);
        const Linea& x = leidas_.at(f.linea);
        const Linea* pareja = f.pareja >= 0 ? &leidas_.at(f.pareja) : nullptr;
        datos.append(quien);
        for (int c = Cabeza; c < CuentaPropia; ++c) {
            datos.append('\t');
            copiar(datos, lineas_, x.fila, c);
        }
        // Debit side, then credit side: the driving line's own, and on the other its partner's,
        // or the table's defaults when it has none.
        for (int debeHaber : {1, 2}) {
            if (debeHaber == x.lado) {
                lado(datos, x);
            } else if (pareja) {
                lado(datos, *pareja);
            } else {
                for (int c = Defectos; c < Defectos + 3; ++c) {
                    datos.append('\t');
                    copiar(datos, lineas_, x.fila, c);
                }
            }
        }
        datos.append('\t');
        copiar(datos, lineas_, x.fila, Concepto);
        datos.append('\n');
    }

    PQclear(ejecutar(copia, PGRES_COPY_IN));
    constexpr int bloque = 1 << 20;
    bool enviado = true;
    for (qsizetype i = 0; enviado && i < datos.size(); i += bloque)
        enviado = PQputCopyData(base_, datos.constData() + i, int(qMin<qsizetype>(bloque, datos.size() - i))) == 1;
    // A send that failed ends the COPY with an error, which the server's result then reports.
    if (PQputCopyEnd(base_, enviado ? nullptr : "envío interrumpido") != 1) fallar(nullptr, copia);
    // The COPY's own result, then the end of its results.
    PGresult* r = PQgetResult(base_);
    for (PGresult* mas = PQgetResult(base_); mas; mas = PQgetResult(base_)) {
        const bool sigueAbierta = PQresultStatus(mas) == PGRES_COPY_IN;
        PQclear(mas);
        if (sigueAbierta) break; // never ends otherwise; the status below reports it
    }
    if (PQresultStatus(r) != PGRES_COMMAND_OK) fallar(r, copia);
    const int filas = std::atoi(PQcmdTuples(r));
    PQclear(r);
    return filas;
}
