// The subdiary's pairing in memory, on the program's own SQLite connections (Qt's SQLite driver).
// SQLite spends as much on ordering and numbering a run's lines in SQL as on writing the rows, so
// there the lines of the subdiary are read once, straight from SQLite, each entry's lines put in
// pairing order and paired here, and each stretch is written by one INSERT ... SELECT from the
// table-valued function bdu_subdiario(primero, ultimo), which SQLite reads from this object. The
// reading and the writing statements go through the session's translation and error answers
// like any other; the rows are those of the set-based statement on the servers.
//
// Values keep the type and bytes SQLite gave them (a number stays a number, a text its bytes), and
// orders and comparisons follow SQLite's: entries by month, number and year; each entry's lines
// debits, then credits, then the rest, each side by account in the suite's collation, ties in the
// order read; account names found by the trimmed code in the suite's collation.
#pragma once

#include "SubdiariosPares.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <deque>
#include <string>
#include <functional>

class Conexion;
struct sqlite3;
struct sqlite3_stmt;

class SubdiariosMemoria {
  public:
    // Whether the connection is one where the rows can be paired in memory.
    static bool Disponible(const Conexion& cn);

    // Makes bdu_subdiario read this object on the connection until it is destroyed.
    explicit SubdiariosMemoria(Conexion& cn);
    ~SubdiariosMemoria();
    SubdiariosMemoria(const SubdiariosMemoria&) = delete;
    SubdiariosMemoria& operator=(const SubdiariosMemoria&) = delete;

    // Reads the account names (trimmed code, name) and the lines (year, month, number, side
    // 1 debit / 2 credit / 3 other, 1 when the date is in the range, account, amount, detail,
    // date, voucher type, branch, number, letter, voucher amount) and pairs the lines of the
    // entries with a line in the range. Throws ErrorEjecucion as the session does.
    void Leer(const QString& cuentas, const QString& lineas);

    // The entries with a line in the range, in month, number and year order, and the key of
    // each (0 year, 1 month, 2 number) as read.
    int Asientos() const { return int(asientos_.size()); }
    QVariant Clave(int asiento, int parte) const;
    // The table-valued function over the rows of entries primero to ultimo (positions above,
    // both included): per row the driving line's columns and its account name (Descripcion),
    // Pareja 1 with the partner's PCuenta, PImporte and PDescripcion or 0 without a partner, and
    // Fila, the row's position in the run's order, and FechaTexto, the row's date already
    // written as the statement writes it, or NULL where the statement must write it.
    static QString Tabla(int primero, int ultimo);

    // A value as SQLite gave it: its type (SQLITE_NULL, _INTEGER, _FLOAT, _TEXT, _BLOB) and
    // the number, or where its bytes lie in the run's text.
    struct Valor {
        int tipo = 5; // SQLITE_NULL
        int largo = 0;
        union {
            qint64 entero = 0;
            double real;
            qsizetype desde;
        };
    };
    enum Columna {
        Periodo, Mes, Numero, Lado, EnFecha, Cuenta, Importe, Detalle, Fecha, TC, Sucursal, NumeroComprobante,
        Letra, Cabimporte, ColumnasLeidas
    };
    struct Linea {
        Valor v[ColumnasLeidas];
        int descripcion = -1; // the account's name in nombres_, -1 when none
    };
    using Fila = SubdiariosPares::Fila;

    // Makes bdu_subdiario on the connection read datos (null: removes it). An SQLite code.
    static int Registrar(sqlite3* base, SubdiariosMemoria* datos);
    // For the virtual table.
    const Linea& LineaDe(int i) const { return lineas_.at(i); }
    const Valor& Nombre(int i) const { return nombres_.at(i); }
    const char* Bytes(const Valor& v) const { return texto_.data() + v.desde; }
    int PrimeraFila(int asiento) const { return primeraFila_.at(asiento); }
    const Fila& FilaDe(int i) const { return filas_.at(i); }

  private:
    template <typename PorFila> void leer(const QString& sql, int columnas, PorFila&& fila); // fila(sqlite3_stmt*) per row
    [[noreturn]] void fallar(int codigo, const QString& sql);
    Valor copiar(sqlite3_stmt* s, int columna);
    int comparar(const Valor& a, const Valor& b, bool suite) const;
    int nombreDe(sqlite3_stmt* s, int columna, const Valor& leido); // leido: the column as copied
    void emparejar();

    Conexion& cn_;
    sqlite3* base_ = nullptr;
    std::string texto_;         // every text and blob read, one after another
    QVector<Valor> nombres_;    // account names
    QVector<Valor> claves_;     // their trimmed codes, in the suite's order
    QHash<QByteArray, int> nombrePorCodigo_; // account as read -> name, -1 none
    std::deque<Linea> lineas_;  // as read (in blocks: never moved while it grows)
    QVector<int> asientos_;     // first line (in lineas_) of each entry in the range
    QVector<int> primeraFila_;  // first row of each entry, and one past the last
    QVector<Fila> filas_;
};
