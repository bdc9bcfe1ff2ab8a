// The set-based statement of the subdiary work table: one INSERT ... SELECT that writes the rows
// of a run of consecutive entries (in month, number and year order). Each entry's lines are put
// in one order (debits, then credits, each by account) and each side is counted; the driving side
// (debit when it has at least as many lines) takes its partner, the other side's line of the same
// number, from a fixed distance in that order, so no line is joined to another; each account is
// joined to its name in the chart of accounts. No value is bound: the statement has the same shape
// for one entry or for thousands. Its forms: window functions (SubdiariosSentencia.cpp) on the
// servers; on the program's own SQLite connections the lines are paired in memory and the
// statement reads the paired rows (SubdiariosSentencia_Memoria.cpp, SubdiariosMemoria); on the
// program's own PostgreSQL connections the lines are read with their values already written and
// paired in memory, and the rows go in by COPY (SubdiariosPostgres); on SQLite reached otherwise,
// where window functions cost several times a plain copy, the run's lines are copied once into
// temporary tables in that order (SubdiariosSentencia_Copia.cpp).
//
// The journal part and the chart-of-accounts part are each passed through the session's
// confidential-schema renaming on their own, as the separate queries of the line-by-line way
// are: a user who is not the administrator reads the account names through SS_MA_CUENTAS even
// when the journal is read unrenamed.
#pragma once

#include "Plataforma.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class SubdiariosSentencia {
  public:
    struct Clave {
        QVariant periodo, mes, numero; // as the entry list read them
    };

    Plataforma plataforma = Plataforma::SqlServer;
    QString usuario;         // as stored, untrimmed
    QString tipo;            // subdiary code, trimmed, quotes doubled
    QString desde, hasta;    // date literals of the range
    // The table's default of each column left unset in rows without a partner line (column
    // name in lower case -> SQL expression); a column without one gets NULL, its default.
    QHash<QString, QString> defectos;
    // The confidential-schema renaming of the session.
    std::function<QString(const QString&)> renombrar;

    // Statements to run once at the start of a run, before the entry list is read, and once
    // at its end (empty where none is needed).
    QStringList Preparacion() const;
    QStringList Limpieza() const;
    // The entry list: year, month and number of each entry with a line in the range, in month,
    // number and year order.
    QString LecturaAsientos() const;
    // The statement that writes the rows of the entries from primera to ultima (both included,
    // in the entry list's order); periodos lists the years those entries belong to.
    QString Insercion(const Clave& primera, const Clave& ultima, const QList<QVariant>& periodos) const;

    // In memory (the program's own SQLite connections, SubdiariosMemoria): the account names by
    // trimmed code, the lines of the subdiary with their side and whether their date is in the
    // range, and the statement that writes the paired rows of the entries at positions primero
    // to ultimo of the run.
    QString LecturaNombres() const;
    QString LecturaLineas() const;
    QString InsercionEnMemoria(int primero, int ultimo) const;

    // In memory on the program's own PostgreSQL connections (SubdiariosPostgres): the fiscal
    // years with a line in the range (an entry that counts lies in one of them); for those years
    // (anios, a list of whole numbers) the lines, each with the values of the row it would drive
    // already written as the statement writes them (the defaults must be read first); the
    // accounts of those lines (as text) with their names as the rows write them, in the order the
    // statement sorts the accounts (ties as the server gives them); and the COPY that writes rows.
    QString LecturaAnios() const;
    QString LecturaLineasConValores(const QString& anios) const;
    QString LecturaOrdenCuentas(const QStringList& cuentas) const;
    QString Copia() const;

    // The work table's columns in the order every form writes them.
    static const QString& ColumnasDeAux();

    // The columns whose default matters and how to read the defaults on this platform.
    static const QStringList& ColumnasDeLado();
    static QString LecturaDefectos(Plataforma p);

  private:
    // SQLite: the lines of the run's entries are copied once, in pairing order, into a
    // temporary table numbered by position, so each stretch pairs lines by position instead of
    // numbering them with window functions, which SQLite runs several times slower than a copy.
    bool porCopia() const;
    QString insercionPorCopia(const Clave& primera, const Clave& ultima) const;
    QString insercionConVentanas(const Clave& primera, const Clave& ultima, const QList<QVariant>& periodos) const;
    // How a form names, over the driving line X, X's account name and its partner: whether it
    // has none, and the partner's account, account name and amount.
    struct Pareja {
        QString descripcionPropia;
        QString falta, cuenta, descripcion, importe;
    };
    // Shared by the forms: the INSERT INTO ... SELECT head with X's own columns (fechaHecha, when
    // given, is the row's date already written as text, or NULL where the statement writes it),
    // and both sides' three columns (debit, then credit), each taken from X, from its partner,
    // or, when the partner is missing, from the table's default.
    QString cabeza(const QString& fechaHecha = {}) const;
    QStringList columnasDeCabeza(const QString& fechaHecha = {}) const; // the SELECT's after the user
    static QStringList ladoPropio(const QString& descripcionPropia);     // X's account, name, amount
    QString lineasConNombre(const QString& filtro) const;                // WITH C ..., B ...
    QString columnasDeM() const;                                         // of a journal line M
    QString lados(const Pareja& p) const;
    QString Fecha(const QString& columna, bool corta) const;
    QString Defecto(const QString& columna) const;
};
