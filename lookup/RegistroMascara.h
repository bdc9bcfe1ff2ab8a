// One record of the query-definition file "consultas.kvd": 1202 bytes of single-byte text
// (Windows-1252) padded with blanks or NUL bytes. Offsets: 0 a description (not used by the
// lookups), 100 the table or view name, 200 the columns separated by "|", 700 the condition
// without WHERE, 1200 two bytes that end the record.
#pragma once

#include <QByteArray>
#include <QString>

struct RegistroMascara {
    static constexpr int Largo = 1202;

    QString descripcion;
    QString tabla;
    QString columnas;
    QString condicion;

    // A field's text is its content up to the first NUL, without blanks at either end. A record
    // shorter than 1202 bytes (the end of a cut file) reads as if the rest were NULs.
    static RegistroMascara Decodificar(const QByteArray& bytes);
    // The record as the file holds it: each text blank-padded (or cut) to its field, CR LF at
    // the end.
    QByteArray Codificar() const;
};
