// Value conversions and text helpers of the utility library, under a comma locale (es_AR) and
// a point locale (en_US).
#include "DialogosGuionados.h"
#include "LibFunciones.h"

#include <QRegularExpression>
#include <QtTest>

// Tests of the number, date and text helpers, each run under the region it sets, plus the error
// dialog, date picker and busy-cursor helpers driven through scripted dialogs.
class TstLibFunciones : public QObject {
    Q_OBJECT

private:
    // Every conversion under test reads the region set here, not the system locale.
    static void Region(const QString& nombre) { LibFunciones::setLocale(QLocale(nombre)); }

    // Runs f and returns the Number of the ErrorEjecucion it throws, or 0 when it throws nothing;
    // any other exception type propagates and fails the test.
    template <class F>
    static qint32 NumeroDeError(F&& f) {
        try {
            f();
        } catch (const ErrorEjecucion& e) {
            return e.Number;
        }
        return 0;
    }

private slots:
    // Restores the library's default locale after each test function, so a region set by one test
    // cannot change the next.
    void cleanup() { LibFunciones::resetLocale(); }

    // Region picks the decimal and group separators. AEntero rounds halves to even (2,5 to 2, 3,5
    // to 4, -2.5 to -2). AMoneda keeps four decimals, also half to even: 0,00005 becomes 0 and
    // 0,00015 becomes 0.0002, while 0.123456 becomes 0.1235.
    void lecturaRegional_data() {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("doble");
        QTest::addColumn<double>("moneda");
        QTest::addColumn<int>("entero");

        QTest::newRow("es grupos y coma") << "es_AR" << "1.234,56" << 1234.56 << 1234.56 << 1235;
        QTest::newRow("en grupos y punto") << "en_US" << "1,234.56" << 1234.56 << 1234.56 << 1235;
        QTest::newRow("es punto es de grupo") << "es_AR" << "1.500" << 1500.0 << 1500.0 << 1500;
        QTest::newRow("en coma es de grupo") << "en_US" << "1,500" << 1500.0 << 1500.0 << 1500;
        QTest::newRow("es cero con punto") << "es_AR" << "0.00" << 0.0 << 0.0 << 0;
        QTest::newRow("es grupos y signo") << "es_AR" << "-12.345.678" << -12345678.0 << -12345678.0 << -12345678;
        QTest::newRow("vacio") << "es_AR" << "" << 0.0 << 0.0 << 0;
        QTest::newRow("blancos") << "es_AR" << "  " << 0.0 << 0.0 << 0;
        QTest::newRow("con blancos") << "es_AR" << " -7,25 " << -7.25 << -7.25 << -7;
        QTest::newRow("mitad par abajo") << "es_AR" << "2,5" << 2.5 << 2.5 << 2;
        QTest::newRow("mitad par arriba") << "es_AR" << "3,5" << 3.5 << 3.5 << 4;
        QTest::newRow("mitad negativa") << "en_US" << "-2.5" << -2.5 << -2.5 << -2;
        QTest::newRow("moneda 4 decimales") << "en_US" << "0.123456" << 0.123456 << 0.1235 << 0;
        QTest::newRow("moneda mitad par") << "es_AR" << "0,00005" << 0.00005 << 0.0 << 0;
        QTest::newRow("moneda mitad impar") << "es_AR" << "0,00015" << 0.00015 << 0.0002 << 0;
        QTest::newRow("exponente") << "es_AR" << "1,5E3" << 1500.0 << 1500.0 << 1500;
        QTest::newRow("signo mas") << "en_US" << "+42" << 42.0 << 42.0 << 42;
    }
    void lecturaRegional() {
        QFETCH(QString, region);
        QFETCH(QString, texto);
        Region(region);
        QTEST(LibFunciones::ADoble(texto), "doble");
        QTEST(LibFunciones::AMoneda(texto), "moneda");
        QTEST(int(LibFunciones::AEntero(texto)), "entero");
        // Empty and blank texts convert to 0 yet are not numbers, so EsNumero is true here exactly
        // for non-blank texts.
        QCOMPARE(LibFunciones::EsNumero(texto), !texto.trimmed().isEmpty());
    }

    // Malformed texts fail with 13 and out-of-range ones with 6. A group separator must sit where
    // grouping puts it: under es_AR "1.500" is 1500, but "1.5", "1234.567", "1.2345,00" and a
    // trailing "1." are all rejected.
    void lecturaRechazada_data() {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("error");
        QTest::newRow("letras") << "es_AR" << "abc" << 13;
        QTest::newRow("numero y letras") << "es_AR" << "12abc" << 13;
        QTest::newRow("dos decimales es") << "es_AR" << "1,2,3" << 13;
        QTest::newRow("dos decimales en") << "en_US" << "1.2.3" << 13;
        QTest::newRow("solo signo") << "en_US" << "-" << 13;
        QTest::newRow("solo separador") << "es_AR" << "," << 13;
        QTest::newRow("grupo al comienzo") << "en_US" << ",5" << 13;
        QTest::newRow("exponente sin cifras") << "en_US" << "1E" << 13;
        QTest::newRow("fuera de rango") << "en_US" << "1E400" << 6;
        // a group separator out of its place is no figure: "1234.50" typed under a comma locale
        // is not 123450
        QTest::newRow("es punto decimal") << "es_AR" << "1234.50" << 13;
        QTest::newRow("es punto ante dos cifras") << "es_AR" << "1.5" << 13;
        QTest::newRow("en coma decimal") << "en_US" << "1234,5" << 13;
        QTest::newRow("es grupo de cuatro") << "es_AR" << "1.2345,00" << 13;
        QTest::newRow("es grupo en decimales") << "es_AR" << "1234,567.8" << 13;
        QTest::newRow("es cuatro cifras antes del grupo") << "es_AR" << "1234.567" << 13;
        QTest::newRow("es grupo al final") << "es_AR" << "1." << 13;
    }
    void lecturaRechazada() {
        QFETCH(QString, region);
        QFETCH(QString, texto);
        QFETCH(int, error);
        Region(region);
        // Only the overflow row is still a well-formed number, so it alone may pass EsNumero.
        QVERIFY(!LibFunciones::EsNumero(texto) || error == 6);
        QCOMPARE(NumeroDeError([&] { LibFunciones::ADoble(texto); }), error);
        QCOMPARE(NumeroDeError([&] { LibFunciones::AMoneda(texto); }), error);
        QCOMPARE(NumeroDeError([&] { LibFunciones::AEntero(texto); }), error);
    }

    // AEntero covers exactly the qint32 range: 2147483647 and -2147483648 read, 2147483648 raises
    // 6. AMoneda raises 6 at 1E16.
    void desbordamientos() {
        Region(QStringLiteral("en_US"));
        QCOMPARE(LibFunciones::AEntero(QStringLiteral("2147483647")), 2147483647);
        QCOMPARE(LibFunciones::AEntero(QStringLiteral("-2147483648")), qint32(-2147483647 - 1));
        QCOMPARE(NumeroDeError([] { LibFunciones::AEntero(QStringLiteral("2147483648")); }), 6);
        QCOMPARE(NumeroDeError([] { LibFunciones::AMoneda(QStringLiteral("1E16")); }), 6);
    }

    // ATexto writes no group separators and at most 15 significant digits (0.1 + 0.2 prints 0,3),
    // switching to "1E+16" form for large values. Dates print dd/MM/yyyy in every region, a
    // midnight date-time prints the date alone, booleans print Verdadero/Falso, nulls print empty
    // and strings pass untouched.
    void aTexto_data() {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("doble es") << "es_AR" << QVariant(1234.5) << "1234,5";
        QTest::newRow("doble en") << "en_US" << QVariant(1234.5) << "1234.5";
        QTest::newRow("sin grupos") << "en_US" << QVariant(1234567.25) << "1234567.25";
        QTest::newRow("15 cifras") << "es_AR" << QVariant(0.1 + 0.2) << "0,3";
        QTest::newRow("entero doble") << "es_AR" << QVariant(100.0) << "100";
        QTest::newRow("negativo") << "es_AR" << QVariant(-0.5) << "-0,5";
        QTest::newRow("grande") << "es_AR" << QVariant(123456789012345.0) << "123456789012345";
        QTest::newRow("exponente") << "es_AR" << QVariant(1e16) << "1E+16";
        QTest::newRow("chico") << "es_AR" << QVariant(0.0001) << "0,0001";
        QTest::newRow("entero largo") << "es_AR" << QVariant(qlonglong(123456789012)) << "123456789012";
        QTest::newRow("fecha") << "es_AR" << QVariant(QDate(2004, 12, 31)) << "31/12/2004";
        QTest::newRow("fecha en") << "en_US" << QVariant(QDate(2004, 1, 2)) << "02/01/2004";
        QTest::newRow("fecha y hora") << "es_AR" << QVariant(QDateTime(QDate(2004, 12, 31), QTime(13, 5, 9)))
                                      << "31/12/2004 13:05:09";
        QTest::newRow("medianoche") << "es_AR" << QVariant(QDateTime(QDate(2004, 12, 31), QTime(0, 0))) << "31/12/2004";
        QTest::newRow("verdadero") << "es_AR" << QVariant(true) << "Verdadero";
        QTest::newRow("falso") << "es_AR" << QVariant(false) << "Falso";
        QTest::newRow("nulo") << "es_AR" << QVariant() << "";
        QTest::newRow("doble nulo") << "es_AR" << QVariant(QMetaType::fromType<double>()) << "";
        QTest::newRow("texto") << "es_AR" << QVariant(QStringLiteral(" 1.5 ")) << " 1.5 ";
    }
    void aTexto() {
        QFETCH(QString, region);
        QFETCH(QVariant, valor);
        Region(region);
        QTEST(LibFunciones::ATexto(valor), "texto");
    }

    // Always two decimals, rounded on the decimal value: 2.675, stored just below 2.675 in binary,
    // still prints 2,68. A negative that rounds to zero prints "0,00" without a sign.
    void formatoImporte_data() {
        QTest::addColumn<QString>("region");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("es") << "es_AR" << 1234.5 << "1234,50";
        QTest::newRow("en") << "en_US" << 1234.5 << "1234.50";
        QTest::newRow("cero") << "es_AR" << 0.0 << "0,00";
        QTest::newRow("menos de uno") << "es_AR" << 0.5 << "0,50";
        QTest::newRow("redondeo decimal") << "es_AR" << 2.675 << "2,68";
        QTest::newRow("redondeo arriba") << "en_US" << 0.005 << "0.01";
        QTest::newRow("acarreo") << "en_US" << 99.999 << "100.00";
        QTest::newRow("negativo") << "es_AR" << -1234.567 << "-1234,57";
        QTest::newRow("negativo a cero") << "es_AR" << -0.004 << "0,00";
        QTest::newRow("sin grupos") << "en_US" << 12345678901.0 << "12345678901.00";
    }
    void formatoImporte() {
        QFETCH(QString, region);
        QFETCH(double, valor);
        Region(region);
        QTEST(LibFunciones::FormatoImporte(valor), "texto");
        // the amount reads back in the same region as the same amount
        QFETCH(QString, texto);
        // Reading the printed amount back with AMoneda and printing again gives the same text.
        QCOMPARE(LibFunciones::FormatoImporte(LibFunciones::AMoneda(texto)), texto);
    }

    // 1234.0625 is exact in binary, so the round trip through text can be compared with ==.
    void separadorDecimal() {
        Region(QStringLiteral("es_AR"));
        QCOMPARE(LibFunciones::SeparadorDecimal(), QChar(u','));
        Region(QStringLiteral("en_US"));
        QCOMPARE(LibFunciones::SeparadorDecimal(), QChar(u'.'));
        // a number written in one region and read in it gives the value back
        for (const char* nombre : {"es_AR", "en_US", "de_DE"}) {
            Region(QString::fromLatin1(nombre));
            QCOMPARE(LibFunciones::ADoble(LibFunciones::ATexto(1234.0625)), 1234.0625);
        }
    }

    // Val takes the leading number, skipping blanks inside it and stopping at the first other
    // character: "1,5" gives 1, "1e" gives 1, "2004;" gives 2004. The &H and &O prefixes read
    // hexadecimal and octal, so &HFF is 255 and &O17 is 15.
    void val_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::newRow("numero y letras") << "12abc" << 12.0;
        QTest::newRow("vacio") << "" << 0.0;
        QTest::newRow("exponente") << "  -3.5e2x" << -350.0;
        QTest::newRow("blancos dentro") << "1 2 3" << 123.0;
        QTest::newRow("coma corta") << "1,5" << 1.0;
        QTest::newRow("punto inicial") << ".5" << 0.5;
        QTest::newRow("letras") << "abc" << 0.0;
        QTest::newRow("hexadecimal") << "&HFF" << 255.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("exponente incompleto") << "1e" << 1.0;
        QTest::newRow("signo separado") << "- 4" << -4.0;
        QTest::newRow("anio") << "2004;" << 2004.0;
        QTest::newRow("signo mas") << "+7.25" << 7.25;
        QTest::newRow("importe con centavos") << "1234567.89" << 1234567.89;
    }
    void val() {
        QFETCH(QString, texto);
        // es_AR is set on purpose: the point in "1234567.89" must still read as decimal.
        Region(QStringLiteral("es_AR"));   // Val does not depend on the region
        QTEST(LibFunciones::Val(texto), "valor");
    }

    // A text starting with the separator gives what follows it ("=a=b" gives "a=b"); "x=y" comes
    // back whole. With NUL as separator the text is cut at the first NUL, trailing characters 255
    // go too, and surrounding blanks stay.
    void extraer_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("resultado");
        const QString nul(1, QChar(0));
        const QString c255(1, QChar(255));
        QTest::newRow("igual y valor") << "=valor" << "=" << "valor";
        QTest::newRow("igual y valor con igual") << "=a=b" << "=" << "a=b";
        QTest::newRow("sin separador") << "x=y" << "=" << "x=y";
        QTest::newRow("solo igual") << "=" << "=" << "";
        QTest::newRow("relleno nul") << "abc" + QString(5, QChar(0)) << nul << "abc";
        QTest::newRow("todo nul") << QString(8, QChar(0)) << nul << "";
        QTest::newRow("relleno 255") << "texto" + QString(4, QChar(255)) << nul << "texto";
        QTest::newRow("nul y 255") << "ab" + nul + c255 << nul + c255 << "ab";
        QTest::newRow("blancos quedan") << " abc  " + nul << nul << " abc  ";
        QTest::newRow("tres caracteres") << "@@=dato" << "@@=" << "dato";
    }
    void extraer() {
        QFETCH(QString, texto);
        QFETCH(QString, separador);
        QTEST(LibFunciones::Extraer(texto, separador), "resultado");
    }

    // The text is trimmed, then right-aligned with spaces to the width or cut to its first
    // characters: " 1 " becomes "   1", "12345" at 4 becomes "1234". An empty text stays empty,
    // and width -1 returns the text untouched.
    void rellenar_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("unidad") << "1" << 4 << "   1";
        QTest::newRow("justo") << "0001" << 4 << "0001";
        QTest::newRow("con blancos") << " 1 " << 4 << "   1";
        QTest::newRow("vacio") << "" << 4 << "";
        QTest::newRow("largo") << "12345" << 4 << "1234";
        QTest::newRow("sin ancho") << " abc " << -1 << " abc ";
        QTest::newRow("articulo") << "A1" << 25 << QString(23, u' ') + "A1";
    }
    void rellenar() {
        QFETCH(QString, texto);
        QFETCH(int, ancho);
        QTEST(LibFunciones::Rellenar(texto, ancho), "resultado");
    }

    // Reemplazar is case-sensitive and leaves the text alone for an empty search; ReemplazarTexto
    // ignores case. BarraFinal adds a backslash unless the path already ends in either slash, and
    // RutaLocal turns it back into "/". Izquierda raises 5 for a negative length. CantidadPalabras
    // splits on spaces, tabs and newlines. ValorCampo turns a null into an empty QString and
    // passes other values through.
    void textos() {
        QCOMPARE(LibFunciones::Reemplazar("a|b|c", "|", ","), QStringLiteral("a,b,c"));
        QCOMPARE(LibFunciones::Reemplazar("Aa", "a", "x"), QStringLiteral("Ax"));
        QCOMPARE(LibFunciones::Reemplazar("abc", "", "x"), QStringLiteral("abc"));
        QCOMPARE(LibFunciones::ReemplazarTexto("select * from v_ma_articulos, V_MA_ARTICULOS", "V_MA_ARTICULOS",
                                               "VT_MA_ARTICULOS"),
                 QStringLiteral("select * from VT_MA_ARTICULOS, VT_MA_ARTICULOS"));
        QCOMPARE(LibFunciones::BarraFinal("/opt/app"), QStringLiteral("/opt/app\\"));
        QCOMPARE(LibFunciones::BarraFinal("C:\\app\\"), QStringLiteral("C:\\app\\"));
        QCOMPARE(LibFunciones::BarraFinal("/tmp/"), QStringLiteral("/tmp/"));
        QCOMPARE(LibFunciones::RutaLocal(LibFunciones::BarraFinal("/opt/app") + "consultas.kvd"),
                 QStringLiteral("/opt/app/consultas.kvd"));
        QCOMPARE(LibFunciones::Izquierda("ABC", 1), QStringLiteral("A"));
        QCOMPARE(LibFunciones::Izquierda("", 1), QString());
        QCOMPARE(LibFunciones::Izquierda("AB", 5), QStringLiteral("AB"));
        QCOMPARE(NumeroDeError([] { LibFunciones::Izquierda("AB", -1); }), 5);
        QCOMPARE(LibFunciones::CantidadPalabras("LEN"), 1);
        QCOMPARE(LibFunciones::CantidadPalabras("  "), 0);
        QCOMPARE(LibFunciones::CantidadPalabras(" select  a\tfrom\nb "), 4);
        QCOMPARE(LibFunciones::ValorCampo(QVariant()).toString(), QString());
        QCOMPARE(LibFunciones::ValorCampo(QVariant()).typeId(), int(QMetaType::QString));
        QCOMPARE(LibFunciones::ValorCampo(QVariant(QMetaType::fromType<int>())).toString(), QString());
        QCOMPARE(LibFunciones::ValorCampo(QVariant(7)), QVariant(7));
    }

    // Day-first dates with "/" or "-", ISO dates, two-digit years (04 is 2004, 95 is 1995), a
    // leading blank and a valid trailing time are accepted. Impossible days, month 13, a bad time,
    // mixed separators and plain numbers give an invalid date, and EsFecha must agree.
    void fechas_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QDate>("fecha");
        QTest::newRow("corta") << "31/12/2004" << QDate(2004, 12, 31);
        QTest::newRow("sin ceros") << "1/2/2004" << QDate(2004, 2, 1);
        QTest::newRow("anio corto") << "01/02/04" << QDate(2004, 2, 1);
        QTest::newRow("anio corto viejo") << "01/02/95" << QDate(1995, 2, 1);
        QTest::newRow("guiones") << "31-12-2004" << QDate(2004, 12, 31);
        QTest::newRow("iso") << "2004-12-31" << QDate(2004, 12, 31);
        QTest::newRow("con hora") << "31/12/2004 10:20:30" << QDate(2004, 12, 31);
        QTest::newRow("bisiesto") << "29/02/2004" << QDate(2004, 2, 29);
        QTest::newRow("no bisiesto") << "29/02/2005" << QDate();
        QTest::newRow("mes 13") << "01/13/2004" << QDate();
        QTest::newRow("dia cero") << "00/12/2004" << QDate();
        QTest::newRow("blanco inicial") << " 1/12/2004" << QDate(2004, 12, 1);
        QTest::newRow("hora mala") << "31/12/2004 25:00" << QDate();
        QTest::newRow("separadores mezclados") << "31/12-2004" << QDate();
        QTest::newRow("numero") << "12,5" << QDate();
        QTest::newRow("vacio") << "" << QDate();
    }
    void fechas() {
        QFETCH(QString, texto);
        QFETCH(QDate, fecha);
        QCOMPARE(LibFunciones::AFecha(texto), fecha);
        QCOMPARE(LibFunciones::EsFecha(texto), fecha.isValid());
    }

    // The platform name is matched ignoring case. An unknown platform, and the call without one,
    // both give the SQL Server form '20041231'.
    void fechaSQL_data() {
        QTest::addColumn<QString>("plataforma");
        QTest::addColumn<QString>("literal");
        QTest::newRow("sql server") << "SQLSERVER" << "'20041231'";
        QTest::newRow("oracle") << "ORACLE" << "TO_DATE('31/12/2004','DD/MM/YYYY')";
        QTest::newRow("postgresql") << "postgresql" << "DATE '2004-12-31'";
        QTest::newRow("sqlite") << "SQLite" << "'2004-12-31'";
        QTest::newRow("access") << "ACCESS" << "#12/31/2004#";
        QTest::newRow("desconocida") << "OTRA" << "'20041231'";
    }
    void fechaSQL() {
        QFETCH(QString, plataforma);
        QTEST(LibFunciones::FechaSQL(QStringLiteral("31/12/2004"), plataforma), "literal");
        QCOMPARE(LibFunciones::FechaSQL(QStringLiteral("1/1/2005")), QStringLiteral("'20050101'"));
        // a text that is no date never reaches the statement
        QCOMPARE(NumeroDeError([&] { LibFunciones::FechaSQL(QStringLiteral("31/02/2004"), plataforma); }), 13);
        // A text that is no date, including one carrying quotes, raises 13 on every platform
        // instead of being placed in the literal.
        QCOMPARE(NumeroDeError([&] { LibFunciones::FechaSQL(QStringLiteral("1' OR '1'='1"), plataforma); }), 13);
    }

    // Covers the empty text, accents, characters outside the basic plane, separators and quotes,
    // and a long text.
    void encriptar_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("vacio") << "";
        QTest::newRow("base") << "CONTABLE_2004";
        QTest::newRow("acentos") << QStringLiteral("Ñandú Café ü");
        QTest::newRow("fuera del plano basico") << QStringLiteral("base 😀 \U0001F600");
        QTest::newRow("separadores") << "a,b;c=d \"e\"";
        QTest::newRow("largo") << QString(100, u'x');
    }
    void encriptar() {
        QFETCH(QString, texto);
        const QString guardado = LibFunciones::Encriptar(texto);
        QCOMPARE(LibFunciones::Desencriptar(guardado), texto);
        // the stored form can sit in a comma-separated line that is trimmed
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/=]*$")).match(guardado).hasMatch());
        if (!texto.isEmpty()) QVERIFY(!guardado.contains(texto));
    }
    void desencriptarBasura() {
        // A text that is not valid stored form gives an empty string rather than an exception.
        QCOMPARE(LibFunciones::Desencriptar(QStringLiteral("esto no!")), QString());
    }

    // Answers 3, 4 and 5 come back unchanged; any other answer, such as 1 or 7, is returned as 3.
    void manejarError_data() {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<int>("resultado");
        QTest::newRow("anular") << 3 << 3;
        QTest::newRow("reintentar") << 4 << 4;
        QTest::newRow("ignorar") << 5 << 5;
        QTest::newRow("aceptar") << 1 << 3;
        QTest::newRow("no") << 7 << 3;
    }
    void manejarError() {
        QFETCH(int, respuesta);
        DialogosGuionados dialogos;
        // The queued answer is taken by the one dialog ManejarError shows; that dialog is then
        // read from mensajes.
        dialogos.respuestas.enqueue(respuesta);
        const ErrorEjecucion error(3021, QStringLiteral("No hay registro actual."), QStringLiteral("ADODB.Field"));
        QTEST(LibFunciones::ManejarError(error, QString(), QStringLiteral("AsignarDatosBien")), "resultado");
        QCOMPARE(dialogos.mensajes.size(), 1);
        const MensajeMostrado& m = dialogos.ultimo();
        QCOMPARE(m.botones(), Estilo::AnularReintentarIgnorar);
        QCOMPARE(m.icono(), Estilo::Critico);
        QVERIFY(m.texto.contains(QStringLiteral("3021")));
        QVERIFY(m.texto.contains(error.Description));
        // The routine name may appear in either the text or the title, so both are searched
        // together.
        QVERIFY((m.texto + m.titulo).contains(QStringLiteral("AsignarDatosBien")));
    }

    // The chosen date is returned and also written into the argument; a cancelled choice returns
    // empty and leaves the argument as it was.
    void elegirFecha() {
        DialogosGuionados dialogos;
        QString fecha = QStringLiteral("01/01/2004");
        dialogos.fechas.enqueue(QStringLiteral("15/03/2005"));
        QCOMPARE(LibFunciones::ElegirFecha(fecha), QStringLiteral("15/03/2005"));
        QCOMPARE(fecha, QStringLiteral("15/03/2005"));
        dialogos.fechas.enqueue(QString());   // cancelled
        QCOMPARE(LibFunciones::ElegirFecha(fecha), QString());
        QCOMPARE(fecha, QStringLiteral("15/03/2005"));
    }

    // ProcesoEnCurso(true) sets an override cursor; the error dialog shown inside the block must
    // not remove it.
    void procesoEnCurso() {
        LibFunciones::ProcesoEnCurso(true);
        QVERIFY(LibFunciones::HayProcesoEnCurso());
        QVERIFY(QGuiApplication::overrideCursor());
        // an error while the process runs is answered with the normal cursor
        {
            DialogosGuionados dialogos;
            LibFunciones::ManejarError(ErrorEjecucion(5, QStringLiteral("x")), {}, QStringLiteral("GeneraAuxiliarSubdiarios"));
        }
        QVERIFY(QGuiApplication::overrideCursor());
        // A second start does not stack another override: one end clears it, and a further end is
        // harmless.
        LibFunciones::ProcesoEnCurso(true);   // twice still needs only one end
        LibFunciones::ProcesoEnCurso(false);
        QVERIFY(!LibFunciones::HayProcesoEnCurso());
        QVERIFY(!QGuiApplication::overrideCursor());
        LibFunciones::ProcesoEnCurso(false);
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

QTEST_MAIN(TstLibFunciones)
#include "tst_libfunciones.moc"
