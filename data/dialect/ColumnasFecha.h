// Which columns of the connected database hold dates, as its catalogue tells: the translator
// takes it as data, to know whether a quoted 'd/m/yyyy' literal compared with a column is a
// date (the column is a date) or a text that merely looks like one (a serial number, an invoice
// reference, an account code such as '1.01.0001'). Names are matched ignoring letter case.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class ColumnasFecha {
  public:
    // A table or view of the catalogue, with or without date columns.
    void AgregarTabla(const QString& tabla);
    // A date (or date and time) column of the table; the table is added too.
    void AgregarFecha(const QString& tabla, const QString& columna);

    bool ConoceTabla(const QString& tabla) const;
    bool Vacio() const { return tablas_.isEmpty(); }

    // Whether the column is a date in one of the tables the statement reads or writes. Tables
    // the catalogue does not know are passed over; when it knows none of them, the column is a
    // date when it is one in some table of the catalogue.
    bool EsFecha(const QString& columna, const QStringList& tablas) const;

  private:
    QSet<QString> tablas_;                 // upper case
    QHash<QString, QSet<QString>> fechas_; // COLUMN -> the tables where it is a date
};
