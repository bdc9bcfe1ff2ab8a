/*
 * Describes the two dialects the translator can write, SQLite and PostgreSQL. Each is built once
 * by a lambda on its first call and then returned by reference for the rest of the process. Fields
 * left unset keep the struct's defaults, so both delimit names with double quotes and only
 * PostgreSQL folds names to lower case.
 */
#include "DialectoSQL.h"

const DialectoSQL& DialectoSQL::SQLite() {
    static const DialectoSQL d = [] {
        DialectoSQL d;
        d.nombre = QStringLiteral("SQLite");
        d.limite = QStringLiteral(" LIMIT %1");
        d.subconsultaLimitada = QStringLiteral("SELECT * FROM (%1) AS limitada");
        d.concatenar = QStringLiteral("||");
        d.like = QStringLiteral("LIKE");
        d.comoTexto = QStringLiteral("%1");
        d.comoNumero = QStringLiteral("CAST(%1 AS NUMERIC)");
        // A function's result carries no collation in SQLite, and the suite's LTRIM/RTRIM give a
        // number back unchanged: compared with a text it is made text and compared as the
        // suite's text columns are (collation SUITE: letter case and trailing blanks ignored).
        d.comoTextoComparado = QStringLiteral("CAST(%1 AS TEXT) COLLATE SUITE");
        // rtrim drops trailing blanks before counting, so 'ab  ' has length 2.
        d.longitud = QStringLiteral("length(rtrim(%1))");
        d.posicion = QStringLiteral("instr(%2, %1)");
        // instr only searches from the start, so the search runs on the tail from %3 and the
        // result is shifted back. Seeking 'a' in 'abcabc' from 3 finds 2 in 'cabc' and gives 2 + 3
        // - 1 = 4; no match stays 0.
        d.posicionDesde = QStringLiteral(
            "(CASE WHEN instr(substr(%2, %3), %1) > 0 THEN instr(substr(%2, %3), %1) + (%3) - 1 ELSE 0 END)");
        d.subcadena = QStringLiteral("substr");
        d.sinNulo = QStringLiteral("COALESCE");
        // Local time, written as a 'yyyy-MM-dd hh:mm:ss' text, which is the form SQLite dates are
        // stored in here.
        d.ahora = QStringLiteral("datetime('now', 'localtime')");
        d.literalFecha = QStringLiteral("'%1'");
        d.fechaConFormato = QStringLiteral("strftime('%2', %1)");
        // Rewrites a text that starts with a two-digit day and month into ISO order, keeping
        // whatever follows position 11. '31/12/2004 10:20' becomes '2004-12-31 10:20'; anything
        // else, including '1/2/2004', passes unchanged.
        d.textoDmyAFecha = QStringLiteral(
            "(CASE WHEN %1 LIKE '__/__/____%' THEN substr(%1, 7, 4) || '-' || substr(%1, 4, 2) || '-' || "
            "substr(%1, 1, 2) || substr(%1, 11) ELSE %1 END)");
        d.aFecha = QStringLiteral("%1");
        // strftime gives zero-padded text, so the cast turns '05' into the integer 5.
        d.anio = QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)");
        d.mes = QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)");
        d.dia = QStringLiteral("CAST(strftime('%d', %1) AS INTEGER)");
        d.estilosFecha = {{101, QStringLiteral("%m/%d/%Y")},         {103, QStringLiteral("%d/%m/%Y")},
                          {104, QStringLiteral("%d.%m.%Y")},         {105, QStringLiteral("%d-%m-%Y")},
                          {108, QStringLiteral("%H:%M:%S")},         {111, QStringLiteral("%Y/%m/%d")},
                          {112, QStringLiteral("%Y%m%d")},           {23, QStringLiteral("%Y-%m-%d")},
                          {120, QStringLiteral("%Y-%m-%d %H:%M:%S")}};
        // SQLite's CAST to REAL reads the leading number of a text and gives 0 when there is none.
        d.numeroInicial = QStringLiteral("CAST(%1 AS REAL)");
        d.tipoTexto = QStringLiteral("TEXT");
        d.tipoEntero = QStringLiteral("INTEGER");
        d.tipoDecimal = QStringLiteral("REAL");
        // In SQLite, dates are TEXT holding the ISO form that literalFecha writes.
        d.tipoFecha = QStringLiteral("TEXT");
        d.tipoFechaHora = QStringLiteral("TEXT");
        return d;
    }();
    return d;
}

const DialectoSQL& DialectoSQL::PostgreSQL() {
    static const DialectoSQL d = [] {
        DialectoSQL d;
        d.nombre = QStringLiteral("PostgreSQL");
        d.nombresEnMinusculas = true;
        d.limite = QStringLiteral(" LIMIT %1");
        d.subconsultaLimitada = QStringLiteral("SELECT * FROM (%1) AS limitada");
        d.concatenar = QStringLiteral("||");
        d.like = QStringLiteral("ILIKE");
        // The suite's schema gives LTRIM and RTRIM for citext (the result stays citext, so the
        // comparison still ignores case and trailing blanks) and for numbers; a cast to text
        // here would lose both.
        d.comoTexto = QStringLiteral("%1");
        d.comoNumero = QStringLiteral("CAST(%1 AS numeric)");
        d.comoTextoComparado = QStringLiteral("%1"); // citext results compare as the suite does
        // rtrim has already removed the trailing blanks; the cast hands length a plain text
        // argument.
        d.longitud = QStringLiteral("length(CAST(rtrim(%1) AS text))");
        d.posicion = QStringLiteral("strpos(%2, %1)");
        d.posicionDesde = QStringLiteral("(CASE WHEN strpos(substr(%2, %3), %1) > 0 THEN strpos(substr(%2, "
                                         "%3), %1) + (%3) - 1 ELSE 0 END)");
        d.subcadena = QStringLiteral("substr");
        d.sinNulo = QStringLiteral("COALESCE");
        // Precision 0 drops fractions of a second.
        d.ahora = QStringLiteral("LOCALTIMESTAMP(0)");
        d.literalFecha = QStringLiteral("'%1'");
        d.fechaConFormato = QStringLiteral("to_char(%1, '%2')");
        d.textoDmyAFecha = QStringLiteral(
            "(CASE WHEN CAST(%1 AS text) LIKE '__/__/____%' THEN to_timestamp(CAST(%1 AS text), 'DD/MM/YYYY "
            "HH24:MI:SS')::timestamp ELSE CAST(CAST(%1 AS text) AS timestamp) END)");
        d.aFecha = QStringLiteral("CAST(%1 AS timestamp)");
        d.anio = QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS integer)");
        d.mes = QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS integer)");
        d.dia = QStringLiteral("CAST(EXTRACT(DAY FROM %1) AS integer)");
        d.estilosFecha = {{101, QStringLiteral("MM/DD/YYYY")},
                          {103, QStringLiteral("DD/MM/YYYY")},
                          {104, QStringLiteral("DD.MM.YYYY")},
                          {105, QStringLiteral("DD-MM-YYYY")},
                          {108, QStringLiteral("HH24:MI:SS")},
                          {111, QStringLiteral("YYYY/MM/DD")},
                          {112, QStringLiteral("YYYYMMDD")},
                          {23, QStringLiteral("YYYY-MM-DD")},
                          {120, QStringLiteral("YYYY-MM-DD HH24:MI:SS")}};
        // Takes the leading sign and digits after any blanks, with an optional fraction, or a
        // fraction alone. When nothing matches, substring gives NULL and COALESCE makes it 0: '
        // -12.5kg' gives -12.5, and 'kg' gives 0.
        d.numeroInicial = QStringLiteral(
            "COALESCE(CAST(substring(CAST(%1 AS text) FROM '^\\s*([-+]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+))') AS "
            "numeric), 0)");
        d.tipoTexto = QStringLiteral("text");
        d.tipoEntero = QStringLiteral("integer");
        d.tipoDecimal = QStringLiteral("numeric");
        // Unlike in SQLite, dates here are real date and timestamp types.
        d.tipoFecha = QStringLiteral("date");
        d.tipoFechaHora = QStringLiteral("timestamp");
        return d;
    }();
    return d;
}
