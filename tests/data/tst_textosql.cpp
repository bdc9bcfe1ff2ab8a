// The session's SQL text helpers: confidential-schema synonyms, the Oracle translation, value
// literals, object names and the ADO type classifiers.
#include "DB_Dll.h"
#include "LibFunciones.h"

#include <QtTest>

namespace {
const QString CadenaOracle = "Provider=OraOLEDB.Oracle.1;Data Source=CONTA;User Id=ana;Password=x;";
const QString CadenaSqlServer = "PROVIDER=SQLOLEDB;Server=SRV01;Database =CONTA;UId=ana;Pwd=x;";
} // namespace

// Each slot builds its own DB_Dll and never opens a connection, so only the text helpers run. The
// one field that matters is set just before the call: gEsAdmin, Confidencialidad or gConnString.
class TstTextoSql : public QObject {
    Q_OBJECT

  private slots:
    // Taken together the rows show the rules. A table name is replaced by its synonym only where
    // it stands alone; matching ignores case and the synonym is written in upper case. MV_ASIENTOS
    // is replaced only with Confidencialidad on. An @Admin_ mark, in any case, is removed and
    // keeps its name from being replaced.
    void sinonimos_data() {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("confidencial");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("esperado");
        auto fila = [](const char* n, bool admin, bool conf, const QString& sql, const QString& esperado) {
            QTest::newRow(n) << admin << conf << sql << esperado;
        };
        fila("entre blancos", false, false, "SELECT * FROM MA_CUENTAS WHERE X=1",
             "SELECT * FROM SS_MA_CUENTAS WHERE X=1");
        // A name at the very end, before a comma, a parenthesis or a line break is the table
        // too: left alone it would show a restricted user the accounts his synonym hides.
        fila("al final", false, false, "SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS",
             "SELECT CODIGO, DESCRIPCION FROM SS_MA_CUENTAS");
        // A comma or a parenthesis right after the name ends it, so both the outer table and the
        // one inside the subquery are replaced.
        fila("coma y parentesis", false, false,
             "SELECT * FROM MA_CUENTAS,X WHERE A IN (SELECT CODIGO FROM MA_CUENTAS)",
             "SELECT * FROM SS_MA_CUENTAS,X WHERE A IN (SELECT CODIGO FROM SS_MA_CUENTAS)");
        // Line breaks and tabs count as separators on either side, so MA_CUENTAS followed by a tab
        // and a dot is still the table.
        fila("salto de linea y tabulador", false, false, "SELECT *\nFROM MA_CUENTAS\nWHERE X=1 OR\tMA_CUENTAS\t.A=1",
             "SELECT *\nFROM SS_MA_CUENTAS\nWHERE X=1 OR\tSS_MA_CUENTAS\t.A=1");
        // The name stays in three places: inside brackets, glued to other letters (XMA_CUENTAS,
        // MA_CUENTASADIC), or after an owner's dot. MV_ASIENTOS marked @Admin_ only loses the
        // mark, even with confidentiality on.
        fila("corchetes, pegadas y marca admin no", false, true,
             "SELECT * FROM [MA_CUENTAS], XMA_CUENTAS, MA_CUENTASADIC, @Admin_MV_ASIENTOS, dbo.V_TA_CAJAS",
             "SELECT * FROM [MA_CUENTAS], XMA_CUENTAS, MA_CUENTASADIC, MV_ASIENTOS, dbo.V_TA_CAJAS");
        fila("diario al final", false, true, "SELECT * FROM MV_ASIENTOS", "SELECT * FROM SS_MV_ASIENTOS");
        // Parentheses, braces, a trailing dot and a join in parentheses all leave the name
        // recognisable, so every occurrence is replaced.
        fila(
            "seis formas de MA_CUENTAS", false, false,
            "SELECT (MA_CUENTAS.A),MA_CUENTAS.B, {MA_CUENTAS.C} FROM (MA_CUENTAS INNER JOIN X ON "
            "MA_CUENTAS.D=X.D)",
            "SELECT (SS_MA_CUENTAS.A),SS_MA_CUENTAS.B, {SS_MA_CUENTAS.C} FROM (SS_MA_CUENTAS INNER JOIN X ON "
            "SS_MA_CUENTAS.D=X.D)");
        fila("sin distinguir mayusculas", false, false, "select * from ma_cuentas where x=1",
             "select * from SS_MA_CUENTAS where x=1");
        const QString junta =
            "SELECT * FROM MA_CUENTAS INNER JOIN MV_ASIENTOS ON MA_CUENTAS.CODIGO = MV_ASIENTOS.CUENTA";
        // With Confidencialidad off the join comes back whole, MA_CUENTAS included, although
        // MA_CUENTAS alone is replaced in the rows above.
        fila("asientos sin confidencialidad", false, false, junta, junta);
        fila("asientos con confidencialidad", false, true, junta,
             "SELECT * FROM SS_MA_CUENTAS INNER JOIN SS_MV_ASIENTOS ON SS_MA_CUENTAS.CODIGO = "
             "SS_MV_ASIENTOS.CUENTA");
        // For an administrator no name is replaced, even with confidentiality on, yet @Admin_
        // marks are still removed, here from a column.
        fila("administrador", true, true, "SELECT * FROM MA_CUENTAS WHERE X=1 AND @Admin_Y=2",
             "SELECT * FROM MA_CUENTAS WHERE X=1 AND Y=2");
        fila("marca admin en cuentas", false, false, "SELECT * FROM @Admin_MA_CUENTAS WHERE X=1",
             "SELECT * FROM MA_CUENTAS WHERE X=1");
        // The marked lower-case view keeps its own spelling, while the qualified V_TA_FAMILIAS in
        // the WHERE clause is still replaced.
        fila("marca admin en minusculas", false, true,
             "SELECT TOP 1 idfamilia FROM @admin_v_ta_familias a  WHERE (V_TA_FAMILIAS.X=1)",
             "SELECT TOP 1 idfamilia FROM v_ta_familias a  WHERE (SS_V_TA_FAMILIAS.X=1)");
        // The synonym is not always SS_ plus the name: AC_CUENTASDIARIO_CCOSTO becomes
        // SS_AC_CUENTAS_DIARIO_CCOSTO, with an extra underscore.
        fila("vistas y diario", false, false,
             "SELECT * FROM V_TA_DEPOSITO , V_TA_CAJAS ,(AC_CUENTASDIARIO.X), AC_CUENTASDIARIO_CCOSTO WHERE "
             "V_TA_FAMILIAS.A=1",
             "SELECT * FROM SS_V_TA_DEPOSITO , SS_V_TA_CAJAS ,(SS_AC_CUENTASDIARIO.X), "
             "SS_AC_CUENTAS_DIARIO_CCOSTO "
             "WHERE SS_V_TA_FAMILIAS.A=1");
    }
    // A new DB_Dll per row keeps the flags of one row from reaching the next.
    void sinonimos() {
        QFETCH(bool, admin);
        QFETCH(bool, confidencial);
        QFETCH(QString, sql);
        QFETCH(QString, esperado);
        DB_Dll db;
        db.gEsAdmin = admin;
        db.Confidencialidad = confidencial;
        QCOMPARE(db.SS_TSinonimos(sql), esperado);
    }

    // TOP n is cut from the select list and a ROWNUM <= n condition is added. It is joined with
    // AND to an existing WHERE, or becomes a new WHERE placed before GROUP BY or ORDER BY. The
    // blanks the rewrite leaves are part of the expected text.
    void oracle_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("esperado");
        auto fila = [](const char* n, const QString& sql, const QString& esperado) {
            QTest::newRow(n) << sql << esperado;
        };
        fila("top con where y order", "SELECT top 5 * FROM T WHERE X=1 ORDER BY Y",
             "SELECT  * FROM T WHERE X=1    AND ROWNUM <= 5  ORDER BY Y");
        fila("top sin where", "SELECT TOP 1 * FROM T", "SELECT  * FROM T  WHERE ROWNUM <= 1  ");
        fila("top con group by", "SELECT TOP 3 A, COUNT(*) FROM T GROUP BY A ORDER BY A",
             "SELECT  A, COUNT(*) FROM T    WHERE ROWNUM <= 3  GROUP BY A ORDER BY A ");
        // A one-word statement is judged as a whole word: LEN becomes LENGTH, any other word
        // stays.
        fila("una palabra LEN", "len", "LENGTH");
        fila("una palabra", "Codigo", "Codigo");
        // LEN is replaced only with a blank before it. Blanks between LEN and its parenthesis are
        // dropped, and WHERE(LEN stays as written.
        fila("LEN con blancos", "SELECT * FROM T WHERE LEN  (X) > 0 OR len(Y)=1",
             "SELECT * FROM T WHERE LENGTH(X) > 0 OR LENGTH(Y)=1");
        fila("LEN sin blanco delante queda", "SELECT * FROM T WHERE(LEN(X)=1)",
             "SELECT * FROM T WHERE(LEN(X)=1)");
        fila("corchetes", "SELECT [FECHA DESDE] FROM MV_EJERCICIOS",
             "SELECT \"FECHA DESDE\" FROM MV_EJERCICIOS");
        // Each quoted d/m/yyyy becomes TO_DATE with day and month padded to two digits, so
        // '1/2/2004' turns into TO_DATE('01/02/2004','DD/MM/YYYY'). Other literals stay.
        fila("fecha", "SELECT * FROM T WHERE F >= '31/12/2004' AND G = 'abc'",
             "SELECT * FROM T WHERE F >= TO_DATE('31/12/2004','DD/MM/YYYY') AND G = 'abc'");
        fila("fecha repetida", "SELECT * FROM T WHERE F >= '01/02/2004' OR G <= '01/02/2004'",
             "SELECT * FROM T WHERE F >= TO_DATE('01/02/2004','DD/MM/YYYY') OR G <= "
             "TO_DATE('01/02/2004','DD/MM/YYYY')");
        fila("fecha sin ceros", "SELECT * FROM T WHERE F = '1/2/2004'",
             "SELECT * FROM T WHERE F = TO_DATE('01/02/2004','DD/MM/YYYY')");
        // CHARINDEX becomes InStr with its arguments in the same order, and CONVERT with style 103
        // becomes TO_CHAR with a DD/MM/YYYY mask. CONVERT to int becomes TO_NUMBER, SUBSTRING
        // becomes SUBSTR and ISNULL becomes NVL.
        fila("funciones",
             "SELECT Charindex('-',A), CONVERT(NVARCHAR, F, 103), convert(int, B), "
             "SUBSTRING(A,1,2), ISNULL(C,0) FROM T",
             "SELECT InStr('-',A), TO_CHAR( F, 'DD/MM/YYYY'), TO_NUMBER( B), SUBSTR(A,1,2), NVL(C,0) FROM T");
        // 103 is a style only inside CONVERT; as a plain number, or inside 1103, it stays.
        fila("103 fuera de TO_CHAR", "SELECT ABS(X) FROM T WHERE X = 103 OR Y = 1103",
             "SELECT ABS(X) FROM T WHERE X = 103 OR Y = 1103");
        // An empty literal turns into IS NULL only after WHERE; the A='' in the select list keeps
        // its quotes.
        fila("vacio es nulo tras WHERE", "SELECT A='' FROM T WHERE B = '' AND C=''",
             "SELECT A='' FROM T WHERE B  IS NULL  AND C IS NULL ");
        fila("lo demas queda", "SELECT A + 'x', GETDATE() FROM T with(nolock)",
             "SELECT A + 'x', GETDATE() FROM T with(nolock)");
    }
    // The same DB_Dll checks both strings, so the choice between rewriting and returning the text
    // unchanged is made at each call from gConnString.
    void oracle() {
        QFETCH(QString, sql);
        QFETCH(QString, esperado);
        DB_Dll db;
        db.gConnString = CadenaOracle;
        QCOMPARE(db.ORACLE_Dicc(sql), esperado);
        db.gConnString = CadenaSqlServer;
        QCOMPARE(db.ORACLE_Dicc(sql), sql);
    }

    // A quote without its partner, and TOP followed by a single word, are run-time errors.
    void oracleFallas_data() {
        // In the second row the TOP found is the end of stop inside the quoted text, with only 5'
        // after it.
        QTest::addColumn<QString>("sql");
        QTest::newRow("comilla sin cerrar") << "SELECT * FROM T WHERE A = 'abc";
        QTest::newRow("top al final") << "SELECT A FROM T WHERE B = 'stop 5'";
    }
    // Reaching QFAIL means no exception was thrown; a thrown ErrorEjecucion must carry
    // LlamadaNoValida.
    void oracleFallas() {
        QFETCH(QString, sql);
        DB_Dll db;
        db.gConnString = CadenaOracle;
        try {
            db.ORACLE_Dicc(sql);
            QFAIL("no error");
        } catch (const ErrorEjecucion& e) {
            QCOMPARE(e.Number, CodigoError::LlamadaNoValida);
        }
    }

    // SQLValue writes a value as SQL text by its marker. A null gives NULL whatever the marker, a
    // text is quoted, and the empty marker keeps a number. With @, a decimal is read in the
    // current LibFunciones locale and written with a dot.
    void valores() {
        DB_Dll db;
        QCOMPARE(db.SQLValue(QVariant()).toString(), QString("NULL"));
        QCOMPARE(db.SQLValue(QVariant(), "#").toString(), QString("NULL"));
        QCOMPARE(db.SQLValue("abc").toString(), QString("'abc'"));
        // a quote in the value cannot end the literal
        QCOMPARE(db.SQLValue("O'Brien").toString(), QString("'O''Brien'"));
        QCOMPARE(db.SQLValue(12, "").toInt(), 12);
        // '12,5' is a decimal only in a locale with a comma separator; resetLocale at the end
        // keeps the locale from reaching later slots.
        LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
        QCOMPARE(db.SQLValue("12,5", "@").toString(), QString("12.5"));
        LibFunciones::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(db.SQLValue("12.5", "@").toString(), QString("12.5"));
        LibFunciones::resetLocale();
    }

    // AddBrackets adds brackets only to a name with a blank that has none yet; StripBrackets
    // removes them only when present.
    void nombres() {
        DB_Dll db;
        QCOMPARE(db.AddBrackets("Plan de Cuentas"), QString("[Plan de Cuentas]"));
        QCOMPARE(db.AddBrackets("[Plan de Cuentas]"), QString("[Plan de Cuentas]"));
        QCOMPARE(db.AddBrackets("PLAN"), QString("PLAN"));
        QCOMPARE(db.StripBrackets("[Plan de Cuentas]"), QString("Plan de Cuentas"));
        QCOMPARE(db.StripBrackets("PLAN"), QString("PLAN"));
        QCOMPARE(db.StripConnect("MA_CUENTAS ->CONTA"), QString("MA_CUENTAS"));
        QCOMPARE(db.StripConnect("MA_CUENTAS"), QString("MA_CUENTAS"));
        // StripOwner returns the name without its owner and also writes it back into its argument.
        QString n = "dbo.MA_CUENTAS";
        QCOMPARE(db.StripOwner(n), QString("MA_CUENTAS"));
        QCOMPARE(n, QString("MA_CUENTAS"));
        // StripFileName returns the folder without the final backslash, and an empty string when
        // there is no folder.
        QCOMPARE(db.StripFileName("C:\\Conta\\Datos\\base.mdb"), QString("C:\\Conta\\Datos"));
        QCOMPARE(db.StripFileName("base.mdb"), QString());
        // With 1, stSTF gives the last name (T). With 0 it gives dbo for dbo.T, but dbo.T for
        // base.dbo.T, which it also writes back into c. With 0 on a name without a dot it throws
        // LlamadaNoValida.
        QString a = "dbo.T", b = "T", c = "base.dbo.T";
        QCOMPARE(db.stSTF(a, 1), QString("T"));
        QCOMPARE(db.stSTF(a, 0), QString("dbo"));
        QCOMPARE(db.stSTF(b, 1), QString("T"));
        QCOMPARE(db.stSTF(c, 0), QString("dbo.T"));
        QCOMPARE(c, QString("dbo.T"));
        try {
            db.stSTF(b, 0);
            QFAIL("no error");
        } catch (const ErrorEjecucion& e) {
            QCOMPARE(e.Number, CodigoError::LlamadaNoValida);
        }
    }

    // The loop tries every type code from 0 to 210, so the lists pin the exact set each classifier
    // accepts. The quote list is the union of the date and text lists; only 6 counts as currency
    // and only 11 as boolean.
    void tiposAdo() {
        DB_Dll db;
        QList<int> fechas, textos, numeros, comillas;
        for (int c = 0; c <= 210; ++c) {
            if (db.adodate(c)) fechas << c;
            if (db.ADOText(c)) textos << c;
            if (db.ADONumeric(c)) numeros << c;
            if (db.ADOComilla(c) == "'") comillas << c;
            QCOMPARE(db.ADOCurrency(c), c == 6);
            QCOMPARE(db.ADOBoolean(c), c == 11);
        }
        QCOMPARE(fechas, (QList<int>{7, 64, 133, 134, 135, 137}));
        QCOMPARE(textos, (QList<int>{8, 129, 130, 200, 201, 202, 203}));
        QCOMPARE(numeros, (QList<int>{2, 3, 4, 5, 14, 16, 17, 18, 19, 20, 21, 131}));
        QCOMPARE(comillas, (QList<int>{7, 8, 64, 129, 130, 133, 134, 135, 137, 200, 201, 202, 203}));
        // An empty QVariant is not text, and a non-numeric argument gets no quote character.
        QVERIFY(!db.ADOText(QVariant()));
        QCOMPARE(db.ADOComilla("x"), QString());
    }
};

QTEST_GUILESS_MAIN(TstTextoSql)
#include "tst_textosql.moc"
