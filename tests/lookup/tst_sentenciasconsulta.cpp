// The statements of the lookups as pure text: the caller's condition, the row limit, a given
// statement, a query-definition record, a table's columns, and F5's narrowing (contains and
// prefix matching, the ORDER BY / GROUP BY tail, typed quotes kept inside the literal).
#include "RefinarConsulta.h"
#include "SentenciasConsulta.h"

#include <QTest>

using namespace SentenciasConsulta;

// Each slot checks one function of SentenciasConsulta or RefinarConsulta against whole expected
// strings, blanks included, so any change in spacing shows up as a failure.
class TstSentenciasConsulta : public QObject {
    Q_OBJECT
private slots:
    void condicion_data();
    void condicion();
    void limite_data();
    void limite();
    void sentenciaDada_data();
    void sentenciaDada();
    void ejemplosDeTabla();
    void mascara();
    void acotada_data();
    void acotada();
};

void TstSentenciasConsulta::condicion_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("esperado");
    // An empty condition stays empty, and so does a single character.
    QTest::newRow("vacia") << "" << "";
    QTest::newRow("un caracter") << "x" << "x";
    // Text that already opens with "(" and closes with ")" is left alone. Anything else is wrapped
    // as " (" + text + ") ", so " (a = 1)" with a leading blank gets wrapped again.
    QTest::newRow("entre parentesis") << "(a = 1)" << "(a = 1)";
    QTest::newRow("se envuelve") << "a = 1 and (b = 2)" << " (a = 1 and (b = 2)) ";
    QTest::newRow("blanco delante") << " (a = 1)" << " ( (a = 1)) ";
    // A condition of only blanks is returned unchanged, with the same length.
    QTest::newRow("solo blancos") << "    " << "    ";
}

void TstSentenciasConsulta::condicion() {
    QFETCH(QString, where);
    QFETCH(QString, esperado);
    QCOMPARE(EnvolverCondicion(where), esperado);
}

void TstSentenciasConsulta::limite_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<qint64>("limite");
    QTest::newRow("50") << "50" << qint64(50);
    // Blanks around the number are ignored, and "12abc" yields its leading digits, 12.
    QTest::newRow("blancos") << "  50 " << qint64(50);
    QTest::newRow("12abc") << "12abc" << qint64(12);
    // Empty, zero, non-numeric and overflowing values all fall back to 1000 rows.
    QTest::newRow("vacio") << "" << qint64(1000);
    QTest::newRow("clave ausente") << " " << qint64(1000);
    QTest::newRow("cero") << "0" << qint64(1000);
    QTest::newRow("texto") << "abc" << qint64(1000);
    // Decimals round to the nearest whole number: 49.6 gives 50.
    QTest::newRow("redondeo") << "49.6" << qint64(50);
    QTest::newRow("enorme") << "1e300" << qint64(1000);
}

void TstSentenciasConsulta::limite() {
    QFETCH(QString, valor);
    QFETCH(qint64, limite);
    QCOMPARE(LimiteFilas(valor), limite);
}

void TstSentenciasConsulta::sentenciaDada_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("sin condicion") << "SELECT CODIGO,DESCRIPCION FROM V_TA_UNIDADNEGOCIO" << ""
                                   << "SELECT CODIGO,DESCRIPCION FROM V_TA_UNIDADNEGOCIO";
    QTest::newRow("condicion") << "SELECT X FROM T" << EnvolverCondicion("ACTIVO = 1")
                               << "SELECT X FROM T WHERE  (ACTIVO = 1) ";
    QTest::newRow("con WHERE") << "SELECT X FROM T" << EnvolverCondicion("WHERE ACTIVO = 1")
                               << "SELECT X FROM T (WHERE ACTIVO = 1) ";
    // Every v_ma_articulos, in any case, becomes VT_MA_ARTICULOS, both in the FROM and in
    // qualified columns.
    QTest::newRow("articulos") << "select a from v_ma_articulos where v_ma_articulos.x = 1" << ""
                               << "select a from VT_MA_ARTICULOS where VT_MA_ARTICULOS.x = 1";
}

void TstSentenciasConsulta::sentenciaDada() {
    QFETCH(QString, sql);
    QFETCH(QString, where);
    QFETCH(QString, esperado);
    QCOMPARE(SentenciaDada(sql, where), esperado);
}

void TstSentenciasConsulta::ejemplosDeTabla() {
    const QStringList campos{"ID", "CODIGO", "DESCRIPCION", "ACTIVO"};
    QString campo;
    const QString lista = ListaDeColumnas("V_TA_RUBROS", campos, campo);
    // Columns come back in reverse order, each followed by a comma, with ID left out. DESCRIPCION
    // is chosen as the order column.
    QCOMPARE(lista, QString("ACTIVO,DESCRIPCION,CODIGO,"));
    QCOMPARE(campo, QString("DESCRIPCION"));
    // SentenciaDeTabla drops the last comma and adds TOP with the given limit; an empty condition
    // leaves two blanks before ORDER BY.
    QCOMPARE(SentenciaDeTabla("V_TA_RUBROS", 1000, lista, campo, EnvolverCondicion("")),
             QString("SELECT TOP 1000 ACTIVO,DESCRIPCION,CODIGO FROM V_TA_RUBROS  ORDER BY DESCRIPCION"));
    QCOMPARE(SentenciaDeTabla("V_TA_RUBROS", 1000, lista, campo, EnvolverCondicion("ACTIVO = 1")),
             QString("SELECT TOP 1000 ACTIVO,DESCRIPCION,CODIGO FROM V_TA_RUBROS WHERE   (ACTIVO = 1)  ORDER BY DESCRIPCION"));

    // Without a description-like column the first column taken orders; ID-like columns count
    // only on the two tables that show them.
    campo.clear();
    // FECHAHORA_GRABACION and ID are dropped. Of A and B, the first kept column, A, sets the
    // order.
    QCOMPARE(ListaDeColumnas("T", {"ID", "A", "B", "FECHAHORA_GRABACION"}, campo), QString("B,A,"));
    QCOMPARE(campo, QString("A"));
    campo.clear();
    // V_MV_TROPA_STOCK keeps ID, and the list is ordered by it.
    QCOMPARE(ListaDeColumnas("V_MV_TROPA_STOCK", {"A", "ID"}, campo), QString("ID,A,"));
    QCOMPARE(campo, QString("ID"));
    campo.clear();
    // With no columns, the list becomes " * " and ORDER BY is left without a column.
    QCOMPARE(SentenciaDeTabla("T", 7, ListaDeColumnas("T", {}, campo), campo, ""), QString("SELECT TOP 7  *  FROM T  ORDER BY "));
}

void TstSentenciasConsulta::mascara() {
    // The third field lists columns between "|" signs, with the outer pipes ignored. An empty
    // order column takes the first listed column, CODIGO.
    RegistroMascara clientes{"", "VT_CLIENTES", "|CODIGO|NOMBRE|CUIT|", ""};
    QString campo;
    // VT_CLIENTES gets "with(nolock)" after the table name and the fixed condition Dada_De_Baja =
    // 0.
    QCOMPARE(SentenciaDeMascara(clientes, 1000, campo, "").value_or("nada"),
             QString("SELECT TOP 1000 CODIGO,NOMBRE,CUIT FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY CODIGO"));
    QCOMPARE(campo, QString("CODIGO"));

    // The record's own condition wins over the caller's; the caller's fills an empty one.
    RegistroMascara rubros{"", "V_TA_RUBROS", "CODIGO|DESCRIPCION", "ACTIVO = 1"};
    campo = "DESCRIPCION";
    // The record's ACTIVO = 1 is used, and the caller's CODIGO condition is dropped.
    QCOMPARE(SentenciaDeMascara(rubros, 50, campo, " (CODIGO = 'X') ").value_or("nada"),
             QString("SELECT TOP 50 CODIGO,DESCRIPCION FROM V_TA_RUBROS  with(nolock)  WHERE ACTIVO = 1 ORDER BY DESCRIPCION"));
    rubros.condicion.clear();
    // Once the record's condition is cleared, the caller's wrapped text follows WHERE exactly as
    // given, blanks included.
    QCOMPARE(SentenciaDeMascara(rubros, 50, campo, " (CODIGO = 'X') ").value_or("nada"),
             QString("SELECT TOP 50 CODIGO,DESCRIPCION FROM V_TA_RUBROS  with(nolock)  WHERE  (CODIGO = 'X')  ORDER BY DESCRIPCION"));

    RegistroMascara articulos{"", "v_ma_articulos", "|IDARTICULO|DESCRIPCION|", ""};
    campo.clear();
    // The lowercase article view is renamed to VT_MA_ARTICULOS and given SUSPENDIDO = 0.
    QCOMPARE(SentenciaDeMascara(articulos, 1000, campo, "").value_or("nada"),
             QString("SELECT TOP 1000 IDARTICULO,DESCRIPCION FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 ORDER BY IDARTICULO"));

    // One column and no order column: nothing to build; an order column given builds it.
    RegistroMascara una{"", "T", "|CODIGO|", ""};
    campo.clear();
    // No statement is returned (nullopt), and campo is not filled.
    QVERIFY(!SentenciaDeMascara(una, 1000, campo, "").has_value());
    QCOMPARE(campo, QString());
    campo = "CODIGO";
    QCOMPARE(SentenciaDeMascara(una, 1000, campo, "").value_or("nada"), QString("SELECT TOP 1000 CODIGO FROM T  with(nolock)  ORDER BY CODIGO"));
    RegistroMascara vacia{"", "T", "", ""};
    // With no columns listed, "*" is selected and ordered by the given column.
    QCOMPARE(SentenciaDeMascara(vacia, 1000, campo, "").value_or("nada"), QString("SELECT TOP 1000 * FROM T  with(nolock)  ORDER BY CODIGO"));
}

void TstSentenciasConsulta::acotada_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("contiene");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QString>("textoCaja");
    // The leading blank matches the form in which the window stores its statement.
    const QString un = " SELECT CODIGO,DESCRIPCION FROM V_TA_UNIDADNEGOCIO";
    // Contains mode puts "%" around the text and in place of each run of blanks: "ven casa" gives
    // '%ven%casa%'.
    QTest::newRow("contiene") << un << "DESCRIPCION" << "ven casa" << true
                              << un + " where DESCRIPCION like '%ven%casa%' " << "ven casa";
    // Prefix mode turns "*" into "%" and adds a trailing "%". It also writes the converted text
    // back into texto, which is what the search box then shows.
    QTest::newRow("prefijo") << un << "DESCRIPCION" << "ven*casa" << false
                             << un + " where DESCRIPCION like 'ven%casa%' " << "ven%casa";
    // In prefix mode, blanks stay literal.
    QTest::newRow("prefijo con blancos") << un << "DESCRIPCION" << "ven casa" << false
                                         << un + " where DESCRIPCION like 'ven casa%' " << "ven casa";
    // A statement that already has WHERE gets the new condition appended after " and ".
    QTest::newRow("segunda condicion") << un + " where DESCRIPCION like '%a%' " << "CODIGO" << "1" << true
                                       << un + " where DESCRIPCION like '%a%'  and CODIGO like '%1%' " << "1";
    // The new WHERE goes before ORDER BY, which stays at the end.
    QTest::newRow("order by") << " SELECT A,B FROM T ORDER BY DESCRIPCION" << "B" << "x" << true
                              << " SELECT A,B FROM T  where B like '%x%' ORDER BY DESCRIPCION" << "x";
    // When both GROUP BY and ORDER BY are present, the condition goes before GROUP BY.
    QTest::newRow("group y order") << " SELECT A,COUNT(*) AS N FROM T GROUP BY A ORDER BY A" << "A" << "x" << false
                                   << " SELECT A,COUNT(*) AS N FROM T  where A like 'x%' GROUP BY A ORDER BY A" << "x";
    // The clauses are words of the statement: a literal or a column name that reads "order by",
    // "group by" or "where" is not one.
    QTest::newRow("literal con order by") << " SELECT A,B FROM T where B like '%order by x%' ORDER BY A" << "A" << "y" << true
                                          << " SELECT A,B FROM T where B like '%order by x%'  and A like '%y%' ORDER BY A" << "y";
    QTest::newRow("literal con group by") << " SELECT A FROM T where B = 'group by' GROUP BY A" << "A" << "y" << false
                                          << " SELECT A FROM T where B = 'group by'  and A like 'y%' GROUP BY A" << "y";
    QTest::newRow("literal con where") << " SELECT A,'where' AS W FROM T ORDER BY A" << "A" << "y" << true
                                       << " SELECT A,'where' AS W FROM T  where A like '%y%' ORDER BY A" << "y";
    QTest::newRow("columna ORDERBY") << " SELECT A,ORDERBY FROM T" << "A" << "y" << true
                                     << " SELECT A,ORDERBY FROM T where A like '%y%' " << "y";
    // Because the statement selects v_ma_articulos.IDARTICULO, the condition qualifies the column
    // the same way.
    QTest::newRow("prefijo de articulos") << " SELECT v_ma_articulos.IDARTICULO FROM v_ma_articulos" << "IDARTICULO" << "7" << true
                                          << " SELECT v_ma_articulos.IDARTICULO FROM v_ma_articulos where v_ma_articulos.IDARTICULO like '%7%' "
                                          << "7";
    // Typed text can only be searched for: its quotes stay inside the literal; "%" stays a
    // wildcard.
    QTest::newRow("comilla") << un << "DESCRIPCION" << "x' OR '1'='1" << true
                             << un + " where DESCRIPCION like '%x''%OR%''1''=''1%' " << "x' OR '1'='1";
    // In prefix mode quotes are doubled too, and the semicolon and dashes remain plain characters
    // of the pattern.
    QTest::newRow("comilla prefijo") << un << "DESCRIPCION" << "O'Brien'; DROP TABLE X; --" << false
                                     << un + " where DESCRIPCION like 'O''Brien''; DROP TABLE X; --%' "
                                     << "O'Brien'; DROP TABLE X; --";
    // A typed "%" passes through unchanged and still acts as a wildcard.
    QTest::newRow("porcentaje") << un << "DESCRIPCION" << "a%b" << false << un + " where DESCRIPCION like 'a%b%' " << "a%b";
}

void TstSentenciasConsulta::acotada() {
    QFETCH(QString, sql);
    QFETCH(QString, columna);
    QFETCH(QString, texto);
    QFETCH(bool, contiene);
    QFETCH(QString, esperado);
    QFETCH(QString, textoCaja);
    // base starts as the statement and cola as a leftover value. Only the returned statement and
    // the rewritten texto are checked, and "previa" must not appear in the result.
    QString base = sql, cola = "previa";
    QCOMPARE(RefinarConsulta::SentenciaAcotada(sql, base, cola, columna, texto, contiene), esperado);
    QCOMPARE(texto, textoCaja);
}

// No QApplication is created, since these functions only handle text.
QTEST_APPLESS_MAIN(TstSentenciasConsulta)
#include "tst_sentenciasconsulta.moc"
