// Reading the initial-load spreadsheets without a database: CSV files in UTF-8 and
// Windows-1252 with ";" or ",", quoted fields, blank lines and the row numbers a spreadsheet
// program shows; the decimal separator of numbers written as text; workbooks written by a real
// writer (libxlsxwriter) with texts, numbers and dates, an identification that looks like a
// date; serial day numbers of both date systems; an OpenDocument sheet with repeated cells (merged
// cells and the sheet read: tests/planillas/tst_celdascombinadas.cpp);
// the columns found by their Spanish titles; the straight-line plausibility figures; the progress
// banner's stop question.
#include "AvanceEnCartel.h"
#include "ColumnasCarga.h"
#include "DialogosGuionados.h"
#include "ConversionCarga.h"
#include "EscritorPlanilla.h"
#include "HojasDePrueba.h"
#include "LectorHoja.h"
#include "LibFunciones.h"
#include "PlausibilidadCarga.h"
#include "banner/Dll_Display.h"
#include "banner/Lbf_CtrlDisplay.h"

#include <QPushButton>

#include <QTemporaryDir>
#include <QTest>

#include <quazip.h>
#include <quazipfile.h>

// Tests of the sheet reader and of the load conversions; dir_ holds the generated workbooks and
// removes them when the test object is destroyed.
class TstLectorCarga : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

  private slots:
    // Number and date expectations below use the Spanish (Argentina) locale, where 1234.5 shows as
    // 1234,5; the locale is reset after the last test.
    void initTestCase() { LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    void cleanupTestCase() { LibFunciones::resetLocale(); }

    void csv_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("codificacion");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("fila2");
        QTest::addColumn<int>("numeroUltima");
        // Lines are header 1, A-1 2, blank 3, A-2 4, so the last row is numbered 4 although only
        // two data rows are read.
        QTest::newRow("utf8 ; con BOM y CRLF")
            << QByteArray("\xEF\xBB\xBF"
                          "Identificación;Costo;Descripción\r\nA-1;1.234,50;Silla ñandú\r\n\r\nA-2;10;x\r\n")
            << "UTF-8 (con marca BOM)"
            << "Separador de columnas: punto y coma (;)"
            << "A-1|1.234,50|Silla ñandú" << 4;
        // Without a BOM, and with bytes that are not valid UTF-8, the reader settles on
        // Windows-1252; the quoted field keeps its comma instead of splitting on it.
        QTest::newRow("windows-1252 ,")
            << QByteArray("Identificaci\xF3n,Costo,Descripci\xF3n\nB-1,1234.5,\"Mesa, roble \x80\"\n")
            << "Windows-1252"
            << "Separador de columnas: coma (,)"
            << "B-1|1234.5|Mesa, roble €" << 2;
        // The quoted line break stays inside one record and numbering counts records: C-2 starts
        // on the file's fourth line yet is row 3.
        QTest::newRow("comillas con ; y salto de línea")
            << QByteArray("Identificación;Descripción\n\"C;1\";\"dos\nlíneas\"\nC-2;y\n") << "UTF-8"
            << "Separador de columnas: punto y coma (;)"
            << "C;1|dos\nlíneas" << 3;
        // a title line with a comma above the ";" header does not decide the separator alone
        QTest::newRow("título con coma sobre ;")
            << QByteArray("Bienes de uso, al 31/12/2025\nIdentificación;Costo;Descripción\nA-1;10;x\n")
            << "UTF-8"
            << "Separador de columnas: punto y coma (;), el que más se usa (en las primeras líneas: 4 punto "
               "y coma, "
               "0 tabulaciones, 1 comas)"
            << "Identificación|Costo|Descripción" << 3;
    }
    void csv() {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, codificacion);
        QFETCH(QString, separador);
        QFETCH(QString, fila2);
        QFETCH(int, numeroUltima);
        // LeerCsv works from the bytes alone; the encoding and separator it assumed come back as
        // readable sentences in supuestos, which the checks search as one joined text.
        const Hoja hoja = LectorHoja::LeerCsv(contenido);
        QVERIFY2(hoja.leida(), qPrintable(hoja.error));
        QVERIFY2(hoja.supuestos.join(u' ').contains(codificacion), qPrintable(hoja.supuestos.join(u' ')));
        QVERIFY2(hoja.supuestos.join(u' ').contains(separador), qPrintable(hoja.supuestos.join(u' ')));
        QCOMPARE(hoja.encabezado.numero, 1);
        // The expected text separates cells with '|', so an embedded ';' or line break must stay
        // inside its cell.
        QCOMPARE(Textos(hoja.filas.first()), fila2);
        QCOMPARE(hoja.filas.first().numero, 2);
        // a blank line keeps its number: the rows after it are numbered as the spreadsheet shows them
        QCOMPARE(hoja.filas.last().numero, numeroUltima);
    }

    void decimalDeTexto_data() {
        QTest::addColumn<QStringList>("costos");
        QTest::addColumn<bool>("coma");
        QTest::addColumn<QString>("primero");
        // Thousands points before a comma, or a comma alone, reveal the comma as decimal;
        // '1.234,50' becomes the plain '1234.50'.
        QTest::newRow("coma y puntos de miles") << QStringList{"1.234,50", "10", "1.234"} << true << "1234.50";
        QTest::newRow("coma sola") << QStringList{"1234,5", "7"} << true << "1234.5";
        QTest::newRow("punto decimal") << QStringList{"1,234.50", "99.9"} << false << "1234.50";
        // '1.234' and '5' fit either form, so the default passed to DetectarDecimal, the comma,
        // stands and '1.234' reads as 1234.
        QTest::newRow("nada lo dice: la coma supuesta") << QStringList{"1.234", "5"} << true << "1234";
    }
    void decimalDeTexto() {
        QFETCH(QStringList, costos);
        QFETCH(bool, coma);
        QFETCH(QString, primero);
        // The sheet is built in memory with a single 'Costo' column, so detection sees only these
        // texts.
        Hoja hoja;
        hoja.encabezado.celdas = {Celda::DeTexto(QStringLiteral("Costo"))};
        for (const QString& c : costos) {
            FilaHoja f;
            f.celdas = {Celda::DeTexto(c)};
            hoja.filas << f;
        }
        ColumnasCarga columnas;
        columnas.Ubicar(hoja.encabezado);
        ConversionCarga conversion;
        // The third argument is the form assumed when no value settles it, as the last data row
        // shows.
        conversion.DetectarDecimal(hoja, columnas, ConversionCarga::Decimal::Coma);
        QCOMPARE(conversion.decimal == ConversionCarga::Decimal::Coma, coma);
        // Whichever form is chosen, the choice always leaves a non-empty supuesto.
        QVERIFY(!conversion.supuesto.isEmpty());
        QCOMPARE(ConversionCarga::Plano(costos.first(), conversion.decimal).value_or(QString()), primero);
        // what the editor's cost field would hold: the user's decimal separator, no grouping
        QCOMPARE(conversion.TextoCampo(hoja.filas.first().celdas.first(), ColumnasCarga::Clase::Numero),
                 QString(primero).replace(u'.', u','));
        // Trailing letters make Plano return no value rather than a partial number.
        QVERIFY(!ConversionCarga::Plano(QStringLiteral("12abc"), conversion.decimal));
    }

    // A figure that reads only in the other decimal form is refused with its text and the form
    // assumed, never passed on to be read with its separator dropped (×10, ×100).
    void figuraEnLaOtraForma_data() {
        QTest::addColumn<bool>("coma");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("forma"); // empty: taken
        // In a comma file '1500.75' with its point dropped would be 150075, a hundred times too
        // much, and '1.5' would be 15; both are refused naming the text and 'coma decimal'.
        QTest::newRow("punto en archivo de comas") << true << "1500.75" << "coma decimal";
        QTest::newRow("punto ante dos cifras") << true << "1.5" << "coma decimal";
        QTest::newRow("coma en archivo de puntos") << false << "1234,5" << "punto decimal";
        QTest::newRow("miles con coma en archivo de puntos") << false << "1.234,56" << "punto decimal";
        // The points of '1.234.567,89' sit in thousands positions for a comma file, so it is
        // taken; 'N/D' is no figure at all and is left to the editor's own rule.
        QTest::newRow("miles en su lugar") << true << "1.234.567,89" << "";
        QTest::newRow("texto que no es cifra: la regla del editor") << true << "N/D" << "";
    }
    void figuraEnLaOtraForma() {
        QFETCH(bool, coma);
        QFETCH(QString, texto);
        QFETCH(QString, forma);
        ConversionCarga conversion;
        conversion.decimal = coma ? ConversionCarga::Decimal::Coma : ConversionCarga::Decimal::Punto;
        // An empty message means the cell is accepted.
        const QString mensaje = conversion.FiguraAjena(Celda::DeTexto(texto), ColumnasCarga::Clase::Numero);
        QCOMPARE(mensaje.isEmpty(), forma.isEmpty());
        // The message must quote the text between « » and name the decimal form assumed.
        if (!forma.isEmpty())
            QVERIFY2(mensaje.contains(u'«' + texto + u'»') && mensaje.contains(forma), qPrintable(mensaje));
        // a workbook's number cell is what it is
        QVERIFY(
            conversion.FiguraAjena(Celda::DeNumero(QStringLiteral("1500.75")), ColumnasCarga::Clase::Numero)
                .isEmpty());
    }

    void fechaDeSerie_data() {
        QTest::addColumn<double>("serie");
        QTest::addColumn<bool>("sistema1904");
        QTest::addColumn<QDate>("fecha");
        // In the 1900 system serial 1 is 1 January 1900.
        QTest::newRow("1") << 1.0 << false << QDate(1900, 1, 1);
        QTest::newRow("59") << 59.0 << false << QDate(1900, 2, 28);
        // Serial 60 would be 29 February 1900, a day that did not exist; it yields an invalid
        // QDate, and 61 lands on 1 March so that later serials are not shifted.
        QTest::newRow("60 no existe") << 60.0 << false << QDate();
        QTest::newRow("61") << 61.0 << false << QDate(1900, 3, 1);
        // The fraction is the time of day and is dropped: 45000.5 is noon of 15 March 2023.
        QTest::newRow("45000 y una hora") << 45000.5 << false << QDate(2023, 3, 15);
        // a day's last instant shows as the next day, as spreadsheet programs round it
        QTest::newRow("46085,999999999") << 46085.999999999 << false << QDate(2026, 3, 5);
        // 86399 seconds past 46084 stays on 3 March; only a value within rounding distance of
        // midnight moves to the next day, as in the row above.
        QTest::newRow("un segundo antes de medianoche")
            << 46084.0 + 86399.0 / 86400 << false << QDate(2026, 3, 3);
        // In the 1904 system serial 0 is 1 January 1904, and 43538 there is the same day as 45000
        // in the 1900 system, 1462 days apart.
        QTest::newRow("1904: 0") << 0.0 << true << QDate(1904, 1, 1);
        QTest::newRow("1904: 43538") << 43538.0 << true << QDate(2023, 3, 15);
    }
    void fechaDeSerie() {
        QFETCH(double, serie);
        QFETCH(bool, sistema1904);
        QFETCH(QDate, fecha);
        QCOMPARE(LectorHoja::FechaDeSerie(serie, sistema1904), fecha);
    }

    // A number in a text column (an identification) keeps every digit the file stores.
    void numeroEnColumnaDeTexto_data() {
        QTest::addColumn<QString>("almacenado");
        QTest::addColumn<QString>("texto");
        // In a text column these digits are an identification, not an amount, so none may be
        // rounded away.
        QTest::newRow("16 cifras") << "1234567890123456"
                                   << "1234567890123456";
        QTest::newRow("con exponente") << "1.234567890123456E+15"
                                       << "1234567890123456";
        QTest::newRow("exponente negativo") << "-5E-3"
                                            << "-0,005";
        QTest::newRow("ceros de más") << "00120.500"
                                      << "120,5";
    }
    void numeroEnColumnaDeTexto() {
        QFETCH(QString, almacenado);
        QFETCH(QString, texto);
        // The first argument is the double written with 15 significant digits, which for
        // 1234567890123456 is 1.23456789012346e+15; the expected text can only come from
        // DecimalCompleto's full form of the stored string.
        const Celda celda = Celda::DeNumero(QString::number(almacenado.toDouble(), 'g', 15),
                                                      LectorHoja::DecimalCompleto(almacenado));
        ConversionCarga conversion;
        // The field text uses the locale's comma and drops surplus zeros: '-5E-3' gives '-0,005'
        // and '00120.500' gives '120,5'.
        QCOMPARE(conversion.TextoCampo(celda, ColumnasCarga::Clase::Texto), texto);
        // '1,5' is not a stored number form, so DecimalCompleto returns an empty string for it.
        QCOMPARE(LectorHoja::DecimalCompleto(QStringLiteral("1,5")), QString());
    }

    // The order of day and month of the dates written as text, per date column, from the
    // column's own values; never a date stored swapped.
    void ordenDeFechas_data() {
        QTest::addColumn<QStringList>("compras");
        QTest::addColumn<QStringList>("cierres");
        QTest::addColumn<QString>("supuesto");
        QTest::addColumn<QStringList>("leidas"); // the purchase dates read; "?" refused
        // Rows are numbered from 2; 30/11/2026 on row 3 can only be day first, which decides the
        // whole purchase column.
        QTest::newRow("día/mes") << QStringList{"05/03/2026", "30/11/2026"} << QStringList{}
                                 << "día/mes/año, como muestra 30/11/2026, fila 3"
                                 << QStringList{"05/03/2026", "30/11/2026"};
        // 11/30/2026 forces month first; every date of the column is then swapped into day/month
        // order, so 1/2/26 reads as 02/01/26.
        QTest::newRow("mes/día") << QStringList{"03/05/2026", "11/30/2026", "1/2/26"} << QStringList{}
                                 << "mes/día/año, como muestra 11/30/2026, fila 3; se leen en ese orden"
                                 << QStringList{"05/03/2026", "30/11/2026", "02/01/26"};
        // 03/05/2026 is valid in both orders, so day/month is assumed and the assumption says no
        // date shows it.
        QTest::newRow("nada lo dice")
            << QStringList{"03/05/2026"} << QStringList{}
            << "día/mes/año (supuesto: ninguna fecha lo muestra)" << QStringList{"03/05/2026"};
        // The closing date 12/31/2025 in the other column settles month first, and the purchase
        // date follows it.
        QTest::newRow("lo dice la otra columna")
            << QStringList{"03/05/2026"} << QStringList{"12/31/2025"}
            << "mes/día/año, como las otras fechas del archivo" << QStringList{"05/03/2026"};
        // With evidence for both orders in one column, dates that fit only one order are read as
        // written, 03/05/2026 is refused ('?'), and 04/04/2026 is the same either way.
        QTest::newRow("los dos órdenes")
            << QStringList{"13/02/2026", "02/13/2026", "03/05/2026", "04/04/2026"} << QStringList{}
            << "están en los dos órdenes, día/mes (13/02/2026, fila 2) y mes/día (02/13/2026, fila 3)"
            << QStringList{"13/02/2026", "02/13/2026", "?", "04/04/2026"};
    }
    void ordenDeFechas() {
        QFETCH(QStringList, compras);
        QFETCH(QStringList, cierres);
        QFETCH(QString, supuesto);
        QFETCH(QStringList, leidas);
        Hoja hoja;
        hoja.encabezado.celdas = {Celda::DeTexto(QStringLiteral("Fecha de Compra")),
                                  Celda::DeTexto(QStringLiteral("Fecha Cierre"))};
        for (qsizetype i = 0; i < compras.size(); ++i) {
            FilaHoja f;
            f.numero = int(i) + 2;
            // cierres.value(i) gives an empty text past the end of the list, so the closing column
            // may stay blank.
            f.celdas = {Celda::DeTexto(compras.at(i)), Celda::DeTexto(cierres.value(i))};
            hoja.filas << f;
        }
        ColumnasCarga columnas;
        columnas.Ubicar(hoja.encabezado);
        ConversionCarga conversion;
        // Dudas and Valores are called only after Detectar has settled the order of each date
        // column.
        conversion.fechas.Detectar(hoja, columnas);
        QVERIFY2(conversion.fechas.supuestos.join(u' ').contains(supuesto),
                 qPrintable(conversion.fechas.supuestos.join(u' ')));
        QStringList resultado;
        for (const FilaHoja& f : hoja.filas)
            resultado << (conversion.Dudas(f, columnas).contains(QStringLiteral("FECHA_COMPRA"))
                              ? QStringLiteral("?")
                              : conversion.Valores(f, columnas).value(QStringLiteral("FECHA_COMPRA")));
        QCOMPARE(resultado, leidas);
    }

    void xlsx() {
        const QString ruta = dir_.filePath(QStringLiteral("bienes.xlsx"));
        // Row 1 holds a date-like identification stored as text, a real date, a cost and a life;
        // row 2 leaves the date and notes empty and stores 0.1 + 0.2 as cost.
        HojaEscrita h{QStringLiteral("Bienes"),
                      {QStringLiteral("Identificación"), QStringLiteral("Fecha de Compra"), QStringLiteral("Costo"),
                       QStringLiteral("Vida Útil (en años)"), QStringLiteral("Notas")},
                      {{QStringLiteral("12/05/2020"), QDate(2023, 3, 15), 1200.5, 5, QStringLiteral("Ñandú")},
                       {QStringLiteral("X-2"), QVariant(), 0.1 + 0.2, 10, QVariant()}},
                      {},
                      {}};
        // The second sheet adds nothing: exactly two rows come back, both from 'Bienes'.
        QVERIFY(EscribirXlsx(ruta,
                             {h, HojaEscrita{QStringLiteral("Otra"), {QStringLiteral("nada")}, {}, {}, {}}}));
        const Hoja hoja = LectorHoja::Leer(ruta);
        QVERIFY2(hoja.leida(), qPrintable(hoja.error));
        QCOMPARE(hoja.filas.size(), 2);
        const FilaHoja& f = hoja.filas.first();
        QCOMPARE(f.numero, 2);
        QCOMPARE(f.celdas.at(0).tipo, Celda::Tipo::Texto);
        QCOMPARE(f.celdas.at(0).texto,
                 QStringLiteral("12/05/2020")); // a text that looks like a date stays text
        QCOMPARE(f.celdas.at(1).tipo, Celda::Tipo::Fecha);
        QCOMPARE(f.celdas.at(1).fecha, QDate(2023, 3, 15));
        QCOMPARE(f.celdas.at(2).tipo, Celda::Tipo::Numero);
        // A number cell carries its value as text with a point decimal, '1200.5'.
        QCOMPARE(f.celdas.at(2).texto, QStringLiteral("1200.5"));
        QCOMPARE(f.celdas.at(4).texto, QStringLiteral("Ñandú"));
        // The empty date cell of row 2 reads as vacia, and Valores then leaves FECHA_COMPRA out of
        // its map.
        QVERIFY(hoja.filas.at(1).celdas.at(1).vacia());

        ColumnasCarga columnas;
        columnas.Ubicar(hoja.encabezado);
        // Columns are found by title: 'Vida Útil (en años)', the fourth column, maps to VIDA_UTIL
        // at index 3, and 'Notas', which matches no field, is listed in ignorados.
        QCOMPARE(columnas.posiciones.value(QStringLiteral("VIDA_UTIL"), -1), 3);
        QCOMPARE(columnas.ignorados, QStringList{QStringLiteral("Notas")});
        ConversionCarga conversion;
        // 0.1 + 0.2 is not exactly 0.3 as a double, yet the field text expected is '0,3'.
        const QMap<QString, QString> v = conversion.Valores(hoja.filas.at(1), columnas);
        QCOMPARE(v.value(QStringLiteral("COSTO")), QStringLiteral("0,3")); // as the workbook stores it, regional
        QVERIFY(!v.contains(QStringLiteral("FECHA_COMPRA")));
    }

    void noSeLee_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("error");
        // Each unreadable file leaves leida() false and an error containing the given fragment.
        QTest::newRow("xlsx que no es zip") << "roto.xlsx" << QByteArray("hola") << "libro de Excel";
        QTest::newRow("extensión desconocida") << "bienes.doc" << QByteArray("x") << "no es .xlsx";
        // A CSV holding only blank lines is refused as empty.
        QTest::newRow("csv vacío") << "vacio.csv" << QByteArray("\n\n") << "vacía";
    }
    void noSeLee() {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, contenido);
        QFETCH(QString, error);
        QFile f(dir_.filePath(nombre));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        f.close();
        const Hoja hoja = LectorHoja::Leer(f.fileName());
        QVERIFY(!hoja.leida());
        QVERIFY2(hoja.error.contains(error), qPrintable(hoja.error));
    }

    void ods() {
        const QString ruta = dir_.filePath(QStringLiteral("bienes.ods"));
        // A minimal content.xml: header in row 1, two repeated empty rows, the data row 4, then
        // about a million repeated empty rows and thousands of repeated cells that must not turn
        // into rows or cells.
        const QByteArray contenido =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
            "<table:table table:name=\"Bienes\">"
            "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>Identificación</text:p></table:table-cell>"
            "<table:table-cell office:value-type=\"string\"><text:p>Costo</text:p></table:table-cell>"
            "<table:table-cell office:value-type=\"string\"><text:p>Fecha de Compra</text:p></table:table-cell></table:table-row>"
            "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>"
            "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>A<text:s text:c=\"2\"/>1</text:p></table:table-cell>"
            "<table:table-cell office:value-type=\"float\" office:value=\"1500.25\"><text:p>1.500,25</text:p></table:table-cell>"
            "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-02-29\"><text:p>29/02/24</text:p></table:table-cell>"
            "<table:table-cell table:number-columns-repeated=\"16000\"/></table:table-row>"
            "<table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>"
            "</table:table><table:table table:name=\"Otra\"/></office:spreadsheet></office:body></office:document-content>";
        {
            // Only content.xml is written into the zip; nothing else in the package is needed to
            // read this sheet.
            QuaZip zip(ruta);
            QVERIFY(zip.open(QuaZip::mdCreate));
            QuaZipFile parte(&zip);
            QVERIFY(parte.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("content.xml"))));
            parte.write(contenido);
            parte.close();
            zip.close();
        }
        const Hoja hoja = LectorHoja::Leer(ruta);
        QVERIFY2(hoja.leida(), qPrintable(hoja.error));
        // Repeated empty rows advance the numbering but yield no rows: the data row comes back
        // alone, as row 4.
        QCOMPARE(hoja.filas.size(), 1);
        const FilaHoja& f = hoja.filas.first();
        QCOMPARE(f.numero, 4);
        // Trailing empty cells, even 16000 repeated ones, are dropped, leaving the three filled
        // cells.
        QCOMPARE(f.celdas.size(), 3);
        // The text:s element with text:c="2" stands for two spaces, so 'A  1' keeps both.
        QCOMPARE(f.celdas.at(0).texto, QStringLiteral("A  1"));
        // The float's office:value is taken, not its displayed '1.500,25', and the date comes from
        // office:date-value, not from '29/02/24'.
        QCOMPARE(f.celdas.at(1).texto, QStringLiteral("1500.25"));
        QCOMPARE(f.celdas.at(2).fecha, QDate(2024, 2, 29));
    }

    void titulos_data() {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("campo");
        // Titles match after normalizing: accents, case, a trailing colon and the Nº, N°, Nro. and
        // No. spellings make no difference.
        QTest::newRow("etiqueta del editor") << "Nº Cta. Bien de Uso" << "CUENTA_CONTABLE";
        QTest::newRow("sin acentos ni Nº") << "ejercicio de compra/ revaluacion" << "PERIODO";
        // The misspelled 'Incio' is still recognized.
        QTest::newRow("con dos puntos") << "Costo Incio Ejercicio:" << "COSTO_INICIO";
        QTest::newRow("mayúsculas") << "DEPRECIACIÓN ACUMULADA" << "DEP_ACUMULADA";
        // The database column name itself is accepted as a title.
        QTest::newRow("nombre de la columna") << "valor_recupero" << "VALOR_RECUPERO";
        QTest::newRow("Nro.") << "Nro. Control Interno" << "CODIGO";
        QTest::newRow("No.") << "No. Control Interno" << "CODIGO";
        QTest::newRow("N°") << "N° Cta. Bien de Uso" << "CUENTA_CONTABLE";
        QTest::newRow("Cta.") << "Cta. Bien de Uso" << "CUENTA_CONTABLE";
        QTest::newRow("Unid.") << "Unid. de Negocio" << "UNEGOCIO";
        QTest::newRow("Amort.") << "Amort. Acumulada" << "DEP_ACUMULADA";
        QTest::newRow("Amortización") << "Amortización Ejercicio" << "DEP_EJERCICIO";
        QTest::newRow("Fecha Alta") << "Fecha Alta" << "FECHA_COMPRA";
        QTest::newRow("Valor Residual") << "Valor Residual" << "VALOR_RECUPERO";
    }
    void titulos() {
        QFETCH(QString, titulo);
        QFETCH(QString, campo);
        FilaHoja encabezado;
        encabezado.celdas = {Celda::DeTexto(titulo)};
        ColumnasCarga columnas;
        columnas.Ubicar(encabezado);
        // On failure the message shows what Normalizar made of the title.
        QVERIFY2(columnas.Tiene(campo), qPrintable(ColumnasCarga::Normalizar(titulo)));
        // TituloEnArchivo gives back the title exactly as the file spelled it, not its normalized
        // form.
        QCOMPARE(columnas.TituloEnArchivo(campo), titulo);
        // With a single column given, Descripción is reported missing unless that column is the
        // description.
        QVERIFY(columnas.faltantes.contains(QStringLiteral("Descripción")) || campo == u"DESCRIPCION");
    }

    void plausibilidad_data() {
        QTest::addColumn<double>("acumulada");
        QTest::addColumn<bool>("aviso");
        // 12000 over 10 years, bought 01/2020, closed 12/2025: 72 months, 7200.00
        QTest::newRow("exacta") << 7200.0 << false;
        // 7150 is 50 off 7200, inside the 1 % band of 72; 6000 is 1200 off and warns.
        QTest::newRow("dentro del 1 %") << 7150.0 << false;
        QTest::newRow("fuera del 1 %") << 6000.0 << true;
    }
    void plausibilidad() {
        QFETCH(double, acumulada);
        QFETCH(bool, aviso);
        PlausibilidadCarga::Datos d;
        d.costo = 12000;
        d.vidaUtil = 10;
        d.compra = QDate(2020, 1, 10);
        d.cierre = QDate(2025, 12, 31);
        d.acumulada = acumulada;
        // The expected figure is 12000 / 10 years / 12 = 100 a month over 72 months, whatever the
        // declared acumulada.
        QCOMPARE(PlausibilidadCarga::Esperada(d).value_or(-1), 7200.0);
        const QString texto = PlausibilidadCarga::Aviso(d);
        QCOMPARE(!texto.isEmpty(), aviso);
        if (aviso) {
            // The warning shows both the expected and the declared figure in the amount format,
            // '7200,00' in this locale.
            QVERIFY2(texto.contains(QStringLiteral("7200,00")) && texto.contains(LibFunciones::FormatoImporte(acumulada)),
                     qPrintable(texto));
        }
        // one currency unit off a small figure is no difference
        d.costo = 50;
        // Expected is 50 / 120 × 72 = 30; 31 is more than 1 % off but only one unit, so no
        // warning.
        d.acumulada = 31;
        QVERIFY(PlausibilidadCarga::Aviso(d).isEmpty());
    }

    // Books that depreciate from the month of purchase and books that depreciate the whole year
    // of purchase are both plausible; a figure that matches neither warns with both.
    void plausibilidadDosConvenciones_data() {
        QTest::addColumn<QDate>("compra");
        QTest::addColumn<double>("acumulada");
        QTest::addColumn<bool>("aviso");
        // 12000 over 10 years, closed 12/2025
        QTest::newRow("desde el mes de compra") << QDate(2020, 10, 5) << 6300.0 << false;   // 63 months
        QTest::newRow("año de compra completo") << QDate(2020, 10, 5) << 7200.0 << false;   // 72 months
        // 6800 is close to neither 6300 nor 7200, so it warns.
        QTest::newRow("ninguna") << QDate(2020, 10, 5) << 6800.0 << true;
        // From March 2024 the expected figure is 2200, or 2400 with the whole year; 10800, 90 % of
        // the cost, matches neither.
        QTest::newRow("90 % a los dos años") << QDate(2024, 3, 1) << 10800.0 << true;
    }
    void plausibilidadDosConvenciones() {
        QFETCH(QDate, compra);
        QFETCH(double, acumulada);
        QFETCH(bool, aviso);
        PlausibilidadCarga::Datos d;
        d.costo = 12000;
        d.vidaUtil = 10;
        d.compra = compra;
        d.cierre = QDate(2025, 12, 31);
        d.acumulada = acumulada;
        const QString texto = PlausibilidadCarga::Aviso(d);
        QCOMPARE(!texto.isEmpty(), aviso);
        if (aviso)
            QVERIFY2(texto.contains(LibFunciones::FormatoImporte(*PlausibilidadCarga::Esperada(d))) &&
                         texto.contains(LibFunciones::FormatoImporte(*PlausibilidadCarga::Esperada(d, true))) &&
                         texto.contains(QStringLiteral("año de compra completo")),
                     qPrintable(texto));
    }

    void cartelPreguntaAntesDeDetener() {
        DialogosGuionados dialogos;
        // The progress call takes done and total and returns true when the load is to stop; the
        // first call opens the banner window.
        AvanceEnCartel avance(DisplayProceso(), QStringLiteral("Carga Inicial de Bienes de Uso"));
        QVERIFY(!avance(1, 10));
        QVERIFY(DisplayProceso().Ventana());
        // Cancelar on the banner, then No: the load goes on with a fresh banner
        DisplayProceso().Ventana()->CmdDisplayCancelar->click();
        // The answer is queued before the progress call after which the stop question is found
        // among the messages.
        dialogos.respuestas.enqueue(7);
        QVERIFY(!avance(2, 10));
        QCOMPARE(dialogos.mensajes.size(), 1);
        QCOMPARE(dialogos.ultimo().texto, AvanceEnCartel::PreguntaAbortar);
        // After the refusal the banner reports no pending cancellation.
        QVERIFY(!DisplayProceso().Ventana()->CancelacionPedida());
        // Cancelar again, then Sí: the load stops
        DisplayProceso().Ventana()->CmdDisplayCancelar->click();
        dialogos.respuestas.enqueue(6);
        // Accepting the question makes the progress call return true.
        QVERIFY(avance(3, 10));
        avance.Cerrar();
        QVERIFY(!DisplayProceso().Ventana());
    }
};

QTEST_MAIN(TstLectorCarga)
#include "tst_lectorcarga.moc"
