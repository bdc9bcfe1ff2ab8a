// The subdiary's pairing in memory on the program's own PostgreSQL connections (Qt's PostgreSQL
// driver). Ordering and pairing a run's lines with window functions costs the server more than
// writing the rows, so here the subdiary's lines are read once, each already carrying the values
// of the row it would drive, written by the server exactly as the set-based statement writes them
// (dates, casts, the table's defaults), and the names of their distinct accounts after them; they
// are ordered and paired here, and each stretch's rows go into the work table by one COPY. All of
// it goes straight through libpq on the session's own connection, inside its transaction and
// savepoints, after the session's translation and with its error answers.
//
// The order is the statement's: entries by month, number and year; each entry's lines debits,
// then credits, then the rest, each side by account in the order the server sorts the account
// column (read from it), ties in the order read.
#pragma once

#include "SubdiariosPares.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

class Conexion;
class SubdiariosSentencia;
struct pg_conn;
struct pg_result;

class SubdiariosPostgres {
  public:
    // Whether the connection is one where the rows can be paired in memory.
    static bool Disponible(const Conexion& cn);

    explicit SubdiariosPostgres(Conexion& cn);
    ~SubdiariosPostgres();
    SubdiariosPostgres(const SubdiariosPostgres&) = delete;
    SubdiariosPostgres& operator=(const SubdiariosPostgres&) = delete;

    // Reads the fiscal years with a line in the range, then for those years the lines (the
    // columns below) and their accounts' names and order (statements of sentencia), and pairs the
    // lines of the entries with a line in the range. False, with nothing kept, when the lines
    // cannot be ordered here (a key is not a whole number, or the server gives an account back
    // as another text): the caller then uses the statement. Throws ErrorEjecucion as the session
    // does.
    bool Leer(const SubdiariosSentencia& sentencia);

    // The entries with a line in the range, in month, number and year order, and the key of
    // each (0 year, 1 month, 2 number).
    int Asientos() const { return int(pares_.asientos.size()); }
    QVariant Clave(int asiento, int parte) const;

    // Writes, with copia (a COPY ... FROM STDIN of the work table's columns), the rows of entries
    // primero to ultimo (positions above, both included) for usuario; returns the rows written.
    int Escribir(const QString& copia, const QString& usuario, int primero, int ultimo);

    // The columns of the lines read.
    enum Columna {
        Periodo, Mes, Numero, Lado, EnFecha, Cuenta, // to order and pair
        Cabeza,                                       // nine: the row's columns after the user
        CuentaPropia = Cabeza + 9, Importe,           // its own side's account and amount
        Defectos,                                     // three: the other side's when unpaired
        Concepto = Defectos + 3,
        Columnas
    };

  private:
    struct Linea {
        qint64 clave[3]; // month, number, year: the entries' order
        int lado, cuenta, fila; // cuenta: the account's place; fila: the line's row in the result
        int nombre;             // the account's row in cuentas_, -1 without an account
        bool enFecha;
    };
    pg_result* ejecutar(const QString& sql, int esperado);
    [[noreturn]] void fallar(pg_result* r, const QString& sql); // clears r
    [[noreturn]] void falla(QString estado, const QString& mensaje, const QString& sql);
    static void copiar(QByteArray& destino, const pg_result* r, int fila, int columna);
    void lado(QByteArray& destino, const Linea& l) const; // its account, name and amount

    Conexion& cn_;
    pg_conn* base_ = nullptr;
    pg_result* cuentas_ = nullptr; // the accounts and their names, kept while the run lasts
    pg_result* lineas_ = nullptr;  // the lines read, kept for their texts while the run lasts
    QVector<Linea> leidas_;
    SubdiariosPares::Pares pares_;
};
