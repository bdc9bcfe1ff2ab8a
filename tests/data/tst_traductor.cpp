// The dialect rewriting as text: SQL Server statements and what SQLite and PostgreSQL receive.
#include "dialect/ColumnasFecha.h"
#include "dialect/DialectoSQL.h"
#include "dialect/TokenizadorSQL.h"
#include "dialect/TraductorSQL.h"

#include <QtTest>

namespace {

// The date columns of a database, as the session reads them from its catalogue: the demo's
// MA_BIENES, MV_ASIENTOS (FECHA a date) and AUX_SUBDIARIOS (Fecha a text), and a table T.
const ColumnasFecha& catalogo() {
    // Built once, at the first call, and shared by every row of both platform tables. AgregarFecha
    // marks a column of a table as a date. AgregarTabla makes a table known with no date columns,
    // so a date-shaped literal compared with its columns stays text.
    static const ColumnasFecha c = [] {
        ColumnasFecha c;
        for (const char* col : {"FECHA_COMPRA", "FECHA_BAJA", "FECHA_REVALUACION"})
            c.AgregarFecha(QStringLiteral("MA_BIENES"), QString::fromLatin1(col));
        c.AgregarFecha(QStringLiteral("MV_ASIENTOS"), QStringLiteral("FECHA"));
        // Names are stored in lower case here, yet rows using MV_EJERCICIOS and [FECHA DESDE] are
        // converted, so lookups do not depend on case.
        c.AgregarFecha(QStringLiteral("mv_ejercicios"), QStringLiteral("fecha desde"));
        c.AgregarFecha(QStringLiteral("mv_ejercicios"), QStringLiteral("fecha hasta"));
        // Table T has date columns F, FECHA, H and G, which the generic rows rely on. FECHA is
        // also a date in MV_ASIENTOS but not in AUX_SUBDIARIOS.
        for (const char* col : {"F", "FECHA", "H", "G"})
            c.AgregarFecha(QStringLiteral("T"), QString::fromLatin1(col));
        // With no date column listed for AUX_SUBDIARIOS, its Fecha stays text even though FECHA is
        // a date in other tables.
        c.AgregarTabla(QStringLiteral("AUX_SUBDIARIOS"));
        c.AgregarTabla(QStringLiteral("MA_CUENTAS"));
        c.AgregarTabla(QStringLiteral("V_MV_FALTANTES"));
        return c;
    }();
    return c;
}

} // namespace

// The rows pin the exact text each platform receives, blanks included, so a change in a rewrite's
// spacing fails them just as a wrong rewrite does.
class TstTraductor : public QObject {
    Q_OBJECT

  private slots:
    // Joining the tokens gives the statement back, and literals, names and dates are single
    // tokens whatever they hold.
    void tokensDevuelvenElTexto_data() {
        // Each row lists, in order, the texts of the tokens of the five kinds the slot collects.
        // Anything between quotes, brackets, hashes or comment marks must end up whole in one of
        // them.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("especiales"); // the non-blank tokens that are not plain words
        // A doubled quote does not end the literal, and -- inside it starts no comment.
        QTest::newRow("literal con comillas dobladas") << "WHERE X = 'O''Brien -- no es comentario' AND Y=1"
                                                       << QStringList{"'O''Brien -- no es comentario'"};
        // The N prefix belongs to the literal token, and the brackets inside it are no name.
        QTest::newRow("N literal") << "SET D = N'Ñandú [x]'" << QStringList{"N'Ñandú [x]'"};
        QTest::newRow("corchetes con blanco") << "SELECT [NUMERO ASIENTO],[DEBE-HABER] FROM T"
                                              << QStringList{"[NUMERO ASIENTO]", "[DEBE-HABER]"};
        QTest::newRow("comillas dobles") << "SELECT \"FECHA DESDE\" FROM T" << QStringList{"\"FECHA DESDE\""};
        QTest::newRow("fecha entre almohadillas") << "WHERE F = #31/12/2004# AND G=#1/2/2004 10:20#"
                                                  << QStringList{"#31/12/2004#", "#1/2/2004 10:20#"};
        // A line comment ends before its line break, and quotes inside either kind of comment open
        // no literal.
        QTest::newRow("comentarios") << "SELECT 1 -- fin 'x\n/* 'y' */ FROM T"
                                     << QStringList{"-- fin 'x", "/* 'y' */"};
        // An unclosed literal runs to the end of the statement as one token instead of failing.
        QTest::newRow("literal sin cerrar") << "WHERE X = 'abc" << QStringList{"'abc"};
        // A dollar-quoted body, plain or tagged, keeps the TOP and the quote inside it in one
        // token, while $1 is not among the collected kinds.
        QTest::newRow("cuerpo entre dolares") << "AS $$ SELECT TOP 1 'x' $$ LANGUAGE sql; SELECT $1, $f$a$f$"
                                              << QStringList{"$$ SELECT TOP 1 'x' $$", "$f$a$f$"};
    }
    // Unir(Dividir(sql)) must give back sql character for character, so the tokenizer may drop no
    // blank or comment.
    void tokensDevuelvenElTexto() {
        QFETCH(QString, sql);
        QFETCH(QStringList, especiales);
        const auto tokens = TokenizadorSQL::Dividir(sql);
        QCOMPARE(TokenizadorSQL::Unir(tokens), sql);
        QStringList vistos;
        for (const auto& t : tokens)
            if (t.tipo == TokenSQL::Cadena || t.tipo == TokenSQL::NombreCorchetes ||
                t.tipo == TokenSQL::NombreComillas || t.tipo == TokenSQL::FechaAlmohadilla ||
                t.tipo == TokenSQL::Comentario)
                vistos << t.texto;
        QCOMPARE(vistos, especiales);
    }

    void sqlite_data() { tabla(false); }
    void sqlite() {
        QFETCH(QString, sqlServer);
        QFETCH(QString, esperado);
        // The shared catalogue is passed as a pointer; sinCatalogo shows what changes without it.
        QCOMPARE(TraducirSentencia(sqlServer, Plataforma::SQLite, &catalogo()), esperado);
    }

    void postgresql_data() { tabla(true); }
    void postgresql() {
        QFETCH(QString, sqlServer);
        QFETCH(QString, esperado);
        QCOMPARE(TraducirSentencia(sqlServer, Plataforma::PostgreSQL, &catalogo()), esperado);
    }

    // SQL Server and Oracle receive the text as written (Oracle has its own rewriting).
    void sqlServerYOracleSinCambios() {
        const QString s = "SELECT TOP 1 * FROM T with(nolock) WHERE LEN(X) > 0 AND F = #31/12/2004#";
        // No catalogue is passed, and TOP, with(nolock), LEN and the #...# date all come back
        // untouched on both platforms.
        QCOMPARE(TraducirSentencia(s, Plataforma::SqlServer), s);
        QCOMPARE(TraducirSentencia(s, Plataforma::Oracle), s);
    }

    // Without the catalogue no column is known to be a date: a quoted 'd/m/yyyy' stays text
    // unless compared with a #...# literal, a date conversion or GETDATE().
    void sinCatalogo() {
        // FECHA_COMPRA is a date in catalogo(), but no catalogue is passed here, so both literals
        // stay. In the second statement the count of 2 comes from the literal beside GETDATE() and
        // from #1/2/2004#.
        for (auto pl : {Plataforma::SQLite, Plataforma::PostgreSQL}) {
            const QString s = "SELECT * FROM MA_BIENES WHERE FECHA_COMPRA >= '31/12/2004' AND SERIE = '1.01.0001'";
            QCOMPARE(TraducirSentencia(s, pl), s);
            QCOMPARE(TraducirSentencia("WHERE GETDATE() > '31/12/2004' AND F = #1/2/2004#", pl).count("'2004-"), 2);
        }
    }

    // Whatever the statement around them, literals reach the server as written.
    void literalesIntactos_data() {
        QTest::addColumn<QString>("literal");
        QTest::newRow("palabras clave") << "'SELECT TOP 5 * FROM T with(nolock) WHERE LEN(X)=1'";
        QTest::newRow("corchetes") << "'[FECHA DESDE]'";
        QTest::newRow("mas y funciones") << "'a + b ISNULL(x,y) GETDATE() dbo.T'";
        QTest::newRow("comilla doblada") << "'O''Brien'";
        QTest::newRow("fecha en LIKE") << "'%31/12/2004%'";
    }
    void literalesIntactos() {
        QFETCH(QString, literal);
        // The literal sits in a LIKE, which PostgreSQL turns into ILIKE, so only its presence in
        // the result is checked.
        const QString s = "SELECT X FROM T WHERE D LIKE " + literal + " OR E = 1";
        for (auto pl : {Plataforma::SQLite, Plataforma::PostgreSQL}) {
            const QString r = TraducirSentencia(s, pl);
            QVERIFY2(r.contains(literal), qPrintable(r));
        }
    }

  private:
    // Each row: the statement and what the platform receives (PostgreSQL when pg is set).
    static void tabla(bool pg) {
        // Each row gives a statement and the expected text. The helpers below build the parts
        // where SQLite and PostgreSQL differ, and everything else must match on both.
        QTest::addColumn<QString>("sqlServer");
        QTest::addColumn<QString>("esperado");
        auto fila = [](const char* nombre, const QString& de, const QString& a) {
            QTest::newRow(nombre) << de << a;
        };
        const QString like = pg ? "ILIKE" : "LIKE";
        // A text function compared with a number is cast to numeric, spelt in the case each
        // platform's rows expect.
        const QString num = pg ? "CAST(%1 AS numeric)" : "CAST(%1 AS NUMERIC)";
        // PostgreSQL receives delimited names in lower case, so "U V" arrives as "u v".
        auto N = [&](const QString& s) { return pg ? s.toLower() : s; }; // a delimited name
        // a text function's result compared with a text
        auto T = [&](const QString& s) { return pg ? s : "CAST(" + s + " AS TEXT) COLLATE SUITE"; };

        // Row limit
        fila("TOP con WHERE", "SELECT TOP 1 * FROM T WHERE A=1", "SELECT * FROM T WHERE A=1 LIMIT 1");
        // The lock hint goes with the blanks after it, and LIMIT goes at the very end, after ORDER
        // BY.
        fila("TOP con ORDER BY y nolock",
             "SELECT TOP 1000 CODIGO,NOMBRE FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY "
             "CODIGO",
             "SELECT CODIGO,NOMBRE FROM VT_CLIENTES  WHERE Dada_De_Baja = 0 ORDER BY CODIGO LIMIT 1000");
        fila("top minusculas dos blancos",
             "SELECT top 1  * FROM MV_ASIENTOS WHERE PERIODO = 2004 AND EsAjuste = 1",
             "SELECT * FROM MV_ASIENTOS WHERE PERIODO = 2004 AND EsAjuste = 1 LIMIT 1");
        // A count in parentheses is read too, and LIMIT goes before the closing semicolon.
        fila("TOP entre parentesis", "SELECT TOP (5) A FROM T;", "SELECT A FROM T LIMIT 5;");
        fila("DISTINCT TOP", "SELECT DISTINCT TOP 3 A FROM T", "SELECT DISTINCT A FROM T LIMIT 3");
        // TOP 100 PERCENT limits nothing and is just dropped; any other percentage is left as
        // written.
        fila("TOP 100 PERCENT", "SELECT TOP 100 PERCENT A FROM T ORDER BY A", "SELECT A FROM T ORDER BY A");
        fila("TOP n PERCENT queda", "SELECT TOP 10 PERCENT A FROM T", "SELECT TOP 10 PERCENT A FROM T");
        // The LIMIT goes inside the subquery's own parentheses, not at the end of the outer
        // statement.
        fila("TOP en subconsulta", "SELECT A, (SELECT TOP 1 B FROM U ORDER BY B DESC) AS C FROM T",
             "SELECT A, (SELECT B FROM U ORDER BY B DESC LIMIT 1) AS C FROM T");
        // In a UNION the limited branch is wrapped as a derived table named limitada, so its LIMIT
        // applies to that branch only, whichever side it is on.
        fila("TOP en UNION", "SELECT TOP 2 A FROM T UNION SELECT B FROM U",
             "SELECT * FROM (SELECT A FROM T LIMIT 2) AS limitada UNION SELECT B FROM U");
        fila("TOP en el segundo de UNION ALL", "SELECT A FROM T UNION ALL SELECT TOP 2 B FROM U",
             "SELECT A FROM T UNION ALL SELECT * FROM (SELECT B FROM U LIMIT 2) AS limitada");
        // TOP after a dot is a column name, not a row limit.
        fila("TOP como nombre de columna", "SELECT A.TOP FROM T A", "SELECT A.TOP FROM T A");

        // Lock hints and owners
        fila("WITH (NOLOCK)", "SELECT * FROM T WITH (NOLOCK) WHERE A=1", "SELECT * FROM T WHERE A=1");
        fila("(nolock) sin WITH", "SELECT * FROM T (nolock) WHERE A=1", "SELECT * FROM T WHERE A=1");
        // The dbo owner is removed whether bracketed or not, and a bracketed name becomes a
        // double-quoted one.
        fila("dbo", "SELECT * FROM dbo.T, [dbo].[U V]", "SELECT * FROM T, " + N("\"U V\""));
        // WITH followed by a name opens a common table expression, not a lock hint, and stays.
        fila("WITH de CTE queda", "WITH X AS (SELECT 1 AS A) SELECT A FROM X",
             "WITH X AS (SELECT 1 AS A) SELECT A FROM X");

        // Names
        fila("corchetes con blanco y guion",
             "SELECT [NUMERO ASIENTO] FROM MV_ASIENTOS WHERE [DEBE-HABER] = 'D' ORDER BY [MES_OPERATIVO]",
             "SELECT " + N("\"NUMERO ASIENTO\"") + " FROM MV_ASIENTOS WHERE " + N("\"DEBE-HABER\"") +
                 " = 'D' ORDER BY " + N("\"MES_OPERATIVO\""));
        fila("comillas dobles", "SELECT \"FECHA DESDE\" FROM MV_EJERCICIOS",
             "SELECT " + N("\"FECHA DESDE\"") + " FROM MV_EJERCICIOS");
        fila("alias entre corchetes", "SELECT MAX(CODIGO) AS [ELCODIGO] FROM MA_BIENES",
             "SELECT MAX(CODIGO) AS " + N("\"ELCODIGO\"") + " FROM MA_BIENES");

        // Functions
        fila("LTRIM RTRIM con texto", "WHERE LTRIM(RTRIM(nombre)) ='ana'",
             "WHERE " + T("LTRIM(RTRIM(nombre))") + " ='ana'");
        // Compared with a number, the trimmed column is cast to numeric, whichever side of the
        // operator the number is on.
        fila("LTRIM RTRIM con numero", "SELECT * FROM MA_BIENES WHERE LTRIM(RTRIM(CODIGO)) = 5",
             "SELECT * FROM MA_BIENES WHERE " + num.arg("LTRIM(RTRIM(CODIGO))") + " = 5");
        fila("numero a la izquierda", "WHERE 2004 = RTRIM(LTRIM(PERIODO))",
             "WHERE 2004 = " + num.arg("RTRIM(LTRIM(PERIODO))"));
        // LEN becomes length of the rtrim of its argument, since SQL Server's LEN does not count
        // trailing blanks. PostgreSQL also casts the argument to text.
        fila("LEN", "WHERE Len(LTrim(RTrim(a.IdFamilia))) < LEN (b.X)",
             pg ? "WHERE length(CAST(rtrim(LTrim(RTrim(a.IdFamilia))) AS text)) < length(CAST(rtrim(b.X) AS "
                  "text))"
                : "WHERE length(rtrim(LTrim(RTrim(a.IdFamilia)))) < length(rtrim(b.X))");
        fila("ISNULL", "SELECT ISNULL(A, 0) FROM T", "SELECT COALESCE(A, 0) FROM T");
        // The arguments swap places: CHARINDEX takes what to find first, strpos and instr take it
        // second. The blank after the comma moves along with it.
        fila("CHARINDEX", "WHERE CHARINDEX('-', CODIGO) > 0",
             pg ? "WHERE strpos( CODIGO, '-') > 0" : "WHERE instr( CODIGO, '-') > 0");
        fila("SUBSTRING", "WHERE substring(ltrim(idarticulo),1,1)<>'0'",
             "WHERE " + T("substr(ltrim(idarticulo),1,1)") + "<>'0'");
        fila("GETDATE", "INSERT INTO T (F) VALUES (GETDATE())",
             pg ? "INSERT INTO T (F) VALUES (LOCALTIMESTAMP(0))"
                : "INSERT INTO T (F) VALUES (datetime('now', 'localtime'))");
        // On PostgreSQL, VAL takes the leading number from the text, and COALESCE gives 0 when
        // there is none; on SQLite it becomes a CAST to REAL.
        fila("VAL", "SELECT * FROM MV_ASIENTOS WHERE VAL(PERIODO) = 2004",
             pg ? "SELECT * FROM MV_ASIENTOS WHERE COALESCE(CAST(substring(CAST(PERIODO AS text) FROM "
                  "'^\\s*([-+]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+))') AS numeric), 0) = 2004"
                : "SELECT * FROM MV_ASIENTOS WHERE CAST(PERIODO AS REAL) = 2004");
        // Style 103 becomes a day/month/year format, and the varchar(10) length becomes a substr
        // of the first 10 characters.
        fila("CONVERT varchar 103", "SELECT CONVERT(varchar(10), FECHA, 103) FROM T",
             pg ? "SELECT substr(to_char( FECHA, 'DD/MM/YYYY'), 1, 10) FROM T"
                : "SELECT substr(strftime('%d/%m/%Y',  FECHA), 1, 10) FROM T");
        fila("CONVERT int", "SELECT CONVERT(INT, X) FROM T",
             pg ? "SELECT CAST( X AS integer) FROM T" : "SELECT CAST( X AS INTEGER) FROM T");
        // A literal converted to datetime is resolved during translation to an ISO literal,
        // reading the day first, so '01/02/2004' is 1 February 2004.
        fila("CONVERT datetime de literal", "WHERE F >= CONVERT(datetime, '01/02/2004', 103)",
             "WHERE F >= '2004-02-01'");
        fila("CAST datetime de literal", "WHERE F >= CAST('01/02/2004' AS datetime)",
             "WHERE F >= '2004-02-01'");
        // varchar becomes text, and since one side of + is now a text cast, + becomes ||.
        fila("CAST a texto", "SELECT CAST(X AS varchar(20)) + 'a' FROM T",
             pg ? "SELECT CAST(X AS text) || 'a' FROM T" : "SELECT CAST(X AS TEXT) || 'a' FROM T");
        fila("funcion desconocida queda", "SELECT MAX(CODIGO), COUNT(*) FROM T",
             "SELECT MAX(CODIGO), COUNT(*) FROM T");

        // Texts joined with +
        fila("mas con literal", "SELECT CODIGO + ' - ' + DESCRIPCION FROM T",
             "SELECT CODIGO || ' - ' || DESCRIPCION FROM T");
        fila("mas con funcion de texto", "SELECT RTRIM(A) + B FROM T", "SELECT RTRIM(A) || B FROM T");
        fila("mas numerico queda", "UPDATE T SET A = A + 1, B = C + D WHERE E = F + 2",
             "UPDATE T SET A = A + 1, B = C + D WHERE E = F + 2");
        // The parenthesised group is judged first, so being text it makes the outer + a
        // concatenation too.
        fila("mas dentro de parentesis", "SELECT ('x' + A) + B FROM T", "SELECT ('x' || A) || B FROM T");

        // Dates
        fila("almohadillas", "SELECT TOP 1 * FROM MV_EJERCICIOS with(nolock)  WHERE FECHA = #31/12/2004# ",
             "SELECT * FROM MV_EJERCICIOS  WHERE FECHA = '2004-12-31' LIMIT 1 ");
        // The time is padded to hh:mm:ss, so 9:05 becomes 09:05:00.
        fila("almohadillas con hora", "WHERE F < #1/2/2004 9:05#", "WHERE F < '2004-02-01 09:05:00'");
        fila("fecha comparada", "WHERE FECHA >= '31/12/2004' AND FECHA <= '01/01/2005'",
             "WHERE FECHA >= '2004-12-31' AND FECHA <= '2005-01-01'");
        fila("fecha a la izquierda", "WHERE '31/12/2004' < FECHA", "WHERE '2004-12-31' < FECHA");
        fila("BETWEEN", "WHERE F BETWEEN '1/1/2004' AND '31/12/2004'",
             "WHERE F BETWEEN '2004-01-01' AND '2004-12-31'");
        fila("fecha y hora comparadas", "WHERE F < '31/12/2004 10:20:30'", "WHERE F < '2004-12-31 10:20:30'");
        // A date in VALUES is stored as written; only comparisons are converted, as the next row
        // shows with SET and WHERE side by side.
        fila("fecha en VALUES queda",
             "INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo) values('31/12/2004 10:20:30','X')",
             "INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo) values('31/12/2004 10:20:30','X')");
        fila("fecha asignada queda, comparada no",
             "UPDATE T SET F = '31/12/2004', G = 1 WHERE H = '01/01/2004'",
             "UPDATE T SET F = '31/12/2004', G = 1 WHERE H = '2004-01-01'");
        // 31 February is no date, so the literal stays.
        fila("fecha invalida queda", "WHERE F = '31/02/2004'", "WHERE F = '31/02/2004'");
        fila("fecha en LIKE queda", "WHERE F LIKE '31/12/2004'", "WHERE F " + like + " '31/12/2004'");
        // In the select list the literal is a value to return, not a comparison, and stays.
        fila("fecha en lista de columnas queda", "SELECT '31/12/2004' AS D, X FROM T",
             "SELECT '31/12/2004' AS D, X FROM T");
        // GETDATE() on the other side makes the literal a date with no column involved.
        fila("fecha con GETDATE", "WHERE GETDATE() > '31/12/2004'",
             pg ? "WHERE LOCALTIMESTAMP(0) > '2004-12-31'" : "WHERE datetime('now', 'localtime') > '2004-12-31'");
        fila("fecha con almohadillas al otro lado", "WHERE '31/12/2004' < #1/1/2005#",
             "WHERE '2004-12-31' < '2005-01-01'");
        // For a column converted with style 103 the choice is made at run time: a text shaped
        // dd/mm/yyyy is rearranged, anything else is used as is. On SQLite, '31/12/2004 10:20'
        // gives '2004', '12', '31' and ' 10:20', so '2004-12-31 10:20'.
        fila("fecha con CONVERT al otro lado", "WHERE CONVERT(datetime, X, 103) = '31/12/2004'",
             pg ? "WHERE (CASE WHEN CAST( X AS text) LIKE '__/__/____%' THEN to_timestamp(CAST( X AS text), "
                  "'DD/MM/YYYY HH24:MI:SS')::timestamp ELSE CAST(CAST( X AS text) AS timestamp) END) = '2004-12-31'"
                : "WHERE (CASE WHEN  X LIKE '__/__/____%' THEN substr( X, 7, 4) || '-' || substr( X, 4, 2) || '-' || "
                  "substr( X, 1, 2) || substr( X, 11) ELSE  X END) = '2004-12-31'");
        // MAX of a date column is still a date, so the literal beside it is converted.
        fila("fecha con MAX de columna fecha", "SELECT CUENTA FROM MV_ASIENTOS GROUP BY CUENTA HAVING MAX(FECHA) < '1/1/2005'",
             "SELECT CUENTA FROM MV_ASIENTOS GROUP BY CUENTA HAVING MAX(FECHA) < '2005-01-01'");
        // Only the literal compared with COALESCE is converted; the default inside ISNULL is an
        // argument and stays as written.
        fila("fecha con ISNULL de columna fecha", "SELECT * FROM MA_BIENES WHERE ISNULL(FECHA_BAJA, '01/01/2100') > '31/12/2004'",
             "SELECT * FROM MA_BIENES WHERE COALESCE(FECHA_BAJA, '01/01/2100') > '2004-12-31'");
        // The alias E is resolved to MV_ASIENTOS, whose FECHA is a date.
        fila("fecha con columna calificada", "SELECT * FROM MV_ASIENTOS E WHERE E.FECHA >= '01/01/2004'",
             "SELECT * FROM MV_ASIENTOS E WHERE E.FECHA >= '2004-01-01'");
        fila("fecha con columna entre corchetes", "SELECT * FROM MV_EJERCICIOS WHERE [FECHA DESDE] <= '31/12/2004'",
             "SELECT * FROM MV_EJERCICIOS WHERE " + N("\"FECHA DESDE\"") + " <= '2004-12-31'");
        fila("fecha NOT BETWEEN", "SELECT * FROM T WHERE F NOT BETWEEN '1/1/2004' AND '31/12/2004'",
             "SELECT * FROM T WHERE F NOT BETWEEN '2004-01-01' AND '2004-12-31'");

        // Texts that look like dates, compared with text columns, stay texts
        fila("identificacion con forma de fecha",
             "SELECT TOP 1  * FROM MA_BIENES with(nolock)  WHERE LTRIM(RTRIM(SERIE)) ='12/05/2020'",
             "SELECT * FROM MA_BIENES  WHERE " + T("LTRIM(RTRIM(SERIE))") + " ='12/05/2020' LIMIT 1");
        fila("identificacion en columna de texto", "SELECT * FROM MA_BIENES WHERE SERIE = '12/05/2020'",
             "SELECT * FROM MA_BIENES WHERE SERIE = '12/05/2020'");
        fila("identificacion a la izquierda", "SELECT * FROM MA_BIENES WHERE '12-05-2020' <> SERIE",
             "SELECT * FROM MA_BIENES WHERE '12-05-2020' <> SERIE");
        fila("cuenta con forma de fecha",
             "SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='1.01.0001' ",
             "SELECT * FROM MA_CUENTAS  WHERE " + T("LTRIM(RTRIM(Codigo))") + " ='1.01.0001' LIMIT 1 ");
        fila("cuenta en columna", "SELECT * FROM MA_CUENTAS WHERE CODIGO = '1.01.0001'",
             "SELECT * FROM MA_CUENTAS WHERE CODIGO = '1.01.0001'");
        // BETWEEN on a text column keeps both bounds as written.
        fila("texto BETWEEN", "SELECT * FROM MA_BIENES WHERE SERIE BETWEEN '1/1/2004' AND '31/12/2004'",
             "SELECT * FROM MA_BIENES WHERE SERIE BETWEEN '1/1/2004' AND '31/12/2004'");
        fila("columna de texto con nombre de fecha", "SELECT * FROM AUX_SUBDIARIOS WHERE Fecha = '31/12/2004'",
             "SELECT * FROM AUX_SUBDIARIOS WHERE Fecha = '31/12/2004'");
        // Each alias leads to its own table, so within one statement FECHA is a date for
        // MV_ASIENTOS and a text for AUX_SUBDIARIOS.
        fila("dos tablas, una fecha y un texto",
             "SELECT * FROM MV_ASIENTOS E INNER JOIN AUX_SUBDIARIOS AS A ON A.ID = E.ID "
             "WHERE E.FECHA = '31/12/2004' AND A.FECHA = '31/12/2004'",
             "SELECT * FROM MV_ASIENTOS E INNER JOIN AUX_SUBDIARIOS AS A ON A.ID = E.ID "
             "WHERE E.FECHA = '2004-12-31' AND A.FECHA = '31/12/2004'");
        // A column the catalogue does not list for its table is not taken for a date.
        fila("columna desconocida", "SELECT * FROM MA_BIENES WHERE NADA = '31/12/2004'",
             "SELECT * FROM MA_BIENES WHERE NADA = '31/12/2004'");
        // UPPER returns text even from the date column F, so the literal stays and the call is
        // wrapped.
        fila("funcion de texto", "SELECT * FROM T WHERE UPPER(F) = '31/12/2004'",
             "SELECT * FROM T WHERE " + T("UPPER(F)") + " = '31/12/2004'");
        // A function with no known result type gives the literal nothing to go by, so it stays and
        // nothing is wrapped.
        fila("funcion desconocida de fecha", "SELECT * FROM T WHERE ABS(F) = '31/12/2004'",
             "SELECT * FROM T WHERE ABS(F) = '31/12/2004'");
        // Two literals leave no column to judge by, so neither changes.
        fila("dos literales", "SELECT * FROM T WHERE '31/12/2004' = '31/12/2004'",
             "SELECT * FROM T WHERE '31/12/2004' = '31/12/2004'");

        // Brackets inside a literal are text, not a name.
        fila("clave de configuracion queda",
             "SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = '[FECHA DESDE]'",
             "SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = '[FECHA DESDE]'");

        // Statements
        fila("DELETE sin FROM", "DELETE AUX_SUBDIARIOS WHERE RTRIM(LTRIM(USUARIO)) = 'ANA'",
             "DELETE FROM AUX_SUBDIARIOS WHERE " + T("RTRIM(LTRIM(USUARIO))") + " = 'ANA'");
        // A text function compared with a bare column is wrapped as well, not only when compared
        // with a literal.
        fila("texto con columna", "WHERE UPPER(A) = B", "WHERE " + T("UPPER(A)") + " = B");
        fila("DELETE FROM queda", "DELETE FROM T WHERE A=1", "DELETE FROM T WHERE A=1");
        fila("LIKE", "WHERE (TA_MENU.Proceso LIKE '%bienesdeuso%')",
             "WHERE (TA_MENU.Proceso " + like + " '%bienesdeuso%')");
        // The N prefix is dropped, leaving a plain literal.
        fila("N literal", "UPDATE T SET D = N'Ñandú'", "UPDATE T SET D = 'Ñandú'");
        fila("nombre de tabla solo", "MA_BIENES", "MA_BIENES");
        // The owner is stripped from ALTER TABLE too, and the rest of the definition, default
        // included, passes unchanged.
        fila("ALTER TABLE dbo",
             "ALTER TABLE dbo.MA_X ADD OBS varchar(50) Null  CONSTRAINT DF_MA_X_OBS DEFAULT ('')",
             "ALTER TABLE MA_X ADD OBS varchar(50) Null  CONSTRAINT DF_MA_X_OBS DEFAULT ('')");
    }
};

QTEST_GUILESS_MAIN(TstTraductor)
#include "tst_traductor.moc"
