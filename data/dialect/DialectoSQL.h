// What sets a database dialect apart from the suite's SQL Server dialect, written as data: how
// names are delimited, how rows are limited, how the SQL Server functions, conversions and date
// literals are written there. The rewriting itself (TraductorSQL) reads only this description.
//
// Templates take their pieces as %1, %2 (filled in one pass, so a piece that itself holds "%1"
// is never filled again).
#pragma once

#include <QHash>
#include <QString>

struct DialectoSQL {
    QString nombre;

    // Names: [X] and "X" become apertura + X + cierre; folded to lower case where the server
    // keeps quoted names case-sensitive and the schema creates them in lower case.
    QChar aperturaNombre = u'"';
    QChar cierreNombre = u'"';
    bool nombresEnMinusculas = false;

    // Row limit: appended at the end of the SELECT that carried TOP n (%1 = n).
    QString limite;
    // A SELECT with its own limit inside a UNION is read from a subquery (%1 = the SELECT).
    QString subconsultaLimitada;

    // Texts.
    QString concatenar;         // '+' between texts
    QString like;               // LIKE compares ignoring letter case, as on the suite's server
    QString comoTexto;          // a value of unknown type handed to a text function (%1)
    QString comoNumero;         // a text function's result compared with a number (%1)
    QString comoTextoComparado; // a text function's result compared with a text (%1)
    QString longitud;           // LEN(%1): trailing blanks do not count
    QString posicion;           // CHARINDEX(%1 sought, %2 where)
    QString posicionDesde;      // CHARINDEX(%1 sought, %2 where, %3 start)
    QString subcadena;          // SUBSTRING's name
    QString sinNulo;            // ISNULL's name

    // Dates: stored as 'yyyy-MM-dd' text (SQLite) or as dates (PostgreSQL).
    QString ahora;                    // GETDATE()
    QString literalFecha;             // %1 = yyyy-MM-dd or yyyy-MM-dd hh:mm:ss
    QString fechaConFormato;          // a date written as text: %1 value, %2 format (from estilosFecha)
    QString textoDmyAFecha;           // a dd/mm/yyyy text (or a date) read as a date: %1
    QString aFecha;                   // CONVERT(datetime, %1) without a style
    QString anio, mes, dia;           // YEAR(%1), MONTH(%1), DAY(%1)
    QHash<int, QString> estilosFecha; // CONVERT style -> the format in this dialect's codes

    // Numbers: VB's Val, the leading number of a text (0 when there is none).
    QString numeroInicial;

    // Type names for CAST and CONVERT.
    QString tipoTexto, tipoEntero, tipoDecimal, tipoFecha, tipoFechaHora;

    static const DialectoSQL& SQLite();
    static const DialectoSQL& PostgreSQL();
};
