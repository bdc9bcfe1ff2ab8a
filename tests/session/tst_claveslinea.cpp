// The command line read by its own structure: a value never holds another key, a yes/no key
// takes only the yes/no words, and whatever is no "@Clave=valor;" is refused with a sentence.
#include "ClavesLinea.h"
#include "SiNo.h"

#include <QTest>

// Tests how ClavesLinea reads a command line made of "@Clave=valor;" pieces, and how SiNo reads a
// stored yes/no flag, using Qt Test data-driven slots. Each *_data slot builds rows, and its
// paired slot fetches the columns and compares what the reader gives. leer chains Leer, SoloClaves
// and SiNo, then checks the error text, the yes/no result and Conexion(). valorEntero checks the
// value Valor returns for a key. nombra checks the static Nombra on raw lines, and marcado checks
// SiNo::Marcado on QVariant values of several types.
class TstClavesLinea : public QObject {
    Q_OBJECT

  private slots:
    void leer_data() {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("error");    // empty: the line is read
        QTest::addColumn<QString>("prueba");   // "SI", "NO" or "" (absent)
        QTest::addColumn<QString>("conexion"); // what start-up gets
        // "@Password=a=b;" shows that a value may itself contain "=". Rows whose conexion column
        // is this base expect Conexion() to give back exactly these four pieces, without @Importar
        // or @Prueba.
        const QString base = QStringLiteral("@Server=pg:h:5432;@DbName=conta;@Usuario=ana;@Password=a=b;");
        QTest::newRow("sin prueba") << base + "@Importar=/tmp/b.csv;"
                                    << ""
                                    << "NO" << base;
        // The "@Prueba=NO" inside the path belongs to @Importar's value, so only the later
        // "@Prueba=SI" sets the flag.
        QTest::newRow("prueba en la ruta") << base + "@Importar=/tmp/x@Prueba=NO.csv;@Prueba=SI;"
                                           << ""
                                           << "SI" << base;
        // Separate arguments, blanks around values, a lower-case key and the word "verdadero" are
        // all accepted. Conexion() is empty because no connection key is given.
        QTest::newRow("argumentos separados") << "@Importar= /tmp/b.csv ; @prueba=verdadero;"
                                              << ""
                                              << "SI"
                                              << "";
        QTest::newRow("blancos alrededor del =") << "@Importar =/x.csv;@Prueba = SI;"
                                                 << ""
                                                 << "SI"
                                                 << "";
        QTest::newRow("NO escrito 0") << "@Importar=/tmp/b.csv;@Prueba=0;"
                                      << ""
                                      << "NO"
                                      << "";
        // The error column is matched with contains, so rows such as "SI." give only the tail "se
        // espera SI o NO".
        QTest::newRow("YES") << "@Importar=/tmp/b.csv;@Prueba=YES;"
                             << "@Prueba=YES: se espera SI o NO"
                             << ""
                             << "";
        QTest::newRow("SI.") << "@Importar=/tmp/b.csv;@Prueba=SI.;"
                             << "se espera SI o NO"
                             << ""
                             << "";
        QTest::newRow("X") << "@Importar=/tmp/b.csv;@Prueba=X;"
                           << "@Prueba=X: se espera SI o NO"
                           << ""
                           << "";
        QTest::newRow("N") << "@Importar=/tmp/b.csv;@Prueba=N;"
                           << "se espera SI o NO"
                           << ""
                           << "";
        QTest::newRow("palabra suelta") << "@Importar=/x.csv;xyz;@Prueba=SI;"
                                        << "No se entiende «xyz»"
                                        << ""
                                        << "";
        // A ";" always ends a value, so "b.csv" is left as a stray piece instead of part of the
        // path.
        QTest::newRow("; en la ruta") << "@Importar=/tmp/a;b.csv;"
                                      << "No se entiende «b.csv»"
                                      << ""
                                      << "";
        QTest::newRow("sin ; final") << "@Importar=/tmp/b.csv"
                                     << "Falta el \";\" que cierra el valor de @Importar"
                                     << ""
                                     << "";
        // Keys are compared without letter case, so "@PRUEBA" repeats "@Prueba".
        QTest::newRow("clave dos veces") << "@Importar=/a.csv;@Prueba=SI;@PRUEBA=NO;"
                                         << "figura dos veces"
                                         << ""
                                         << "";
        QTest::newRow("clave mal escrita") << "@Importar=/a.csv;@Pruebas=SI;"
                                           << "La clave @Pruebas no se conoce"
                                           << ""
                                           << "";
    }
    void leer() {
        QFETCH(QString, linea);
        QFETCH(QString, error);
        QFETCH(QString, prueba);
        QFETCH(QString, conexion);
        ClavesLinea claves;
        // valida starts true, so when Leer or SoloClaves fails first, only claves.error decides
        // the row.
        bool valida = true, si = false;
        // SiNo runs only when both earlier steps succeed; SoloClaves refuses any key outside the
        // two listed.
        if (claves.Leer(linea) && claves.SoloClaves({QStringLiteral("@Importar"), QStringLiteral("@Prueba")}))
            si = claves.SiNo(QStringLiteral("@Prueba"), &valida);
        // Error rows return right after the message check; the flag and the connection are not
        // compared for them.
        if (!error.isEmpty()) {
            QVERIFY2(claves.error.contains(error), qPrintable(claves.error));
            return;
        }
        QVERIFY2(claves.error.isEmpty() && valida, qPrintable(claves.error));
        // A prueba of "NO" or "" both expect false.
        QCOMPARE(si, prueba == u"SI");
        QCOMPARE(claves.Conexion(), conexion);
    }

    // The value is every character between the "=" and the ";" but the blanks at its ends:
    // nothing of a path is cut or read as filling.
    void valorEntero_data() {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("ruta");
        QTest::newRow("ÿ") << QStringLiteral("@Importar=/tmp/aÿb.csv;") << QStringLiteral("/tmp/aÿb.csv");
        QTest::newRow("ÿ al final") << QStringLiteral("@Importar=/tmp/aÿ;") << QStringLiteral("/tmp/aÿ");
        QTest::newRow("Latin-1") << QStringLiteral("@Importar=/tmp/año é.csv;")
                                 << QStringLiteral("/tmp/año é.csv");
        // The trailing "\n" is kept in the expected path, so only blanks, not every whitespace,
        // are trimmed from a value's ends.
        QTest::newRow("salto de línea")
            << QStringLiteral("@Importar=/tmp/a\nb.csv\n;") << QStringLiteral("/tmp/a\nb.csv\n");
        QTest::newRow("blanco antes del =")
            << QStringLiteral("@Importar =/x.csv;") << QStringLiteral("/x.csv");
        QTest::newRow("blancos después")
            << QStringLiteral("@Importar=  /x y.csv ;") << QStringLiteral("/x y.csv");
    }
    void valorEntero() {
        QFETCH(QString, linea);
        QFETCH(QString, ruta);
        ClavesLinea claves;
        QVERIFY2(claves.Leer(linea), qPrintable(claves.error));
        // The key is looked up in lower case, so Valor ignores letter case; value_or turns a
        // missing key into "".
        QCOMPARE(claves.Valor(QStringLiteral("@importar")).value_or(QString()), ruta);
    }

    // A mode is asked for by a piece that starts with its key, however broken the rest of the
    // line is; a value holding the key does not ask for it.
    void nombra_data() {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<bool>("nombra");
        QTest::newRow("pieza") << "@Server=sqlite:;@DbName=/a.db;@Subdiario=VE;" << true;
        QTest::newRow("letras y blancos") << "@DbName=/a.db; @subdiario = VE;" << true;
        // Neither the stray "xyz" nor the missing final ";" stops the mode from being named.
        QTest::newRow("línea rota") << "@Importar=/x.csv;xyz;@Subdiario=VE" << true;
        // A key that appears inside another piece's value does not count.
        QTest::newRow("dentro de una ruta") << "@Importar=/tmp/b@Subdiario=VE.csv;" << false;
        // A longer key that only starts with "@Subdiario" does not match; the whole key is needed.
        QTest::newRow("otra clave") << "@Subdiarios=VE;" << false;
        QTest::newRow("sin @") << "Subdiario=VE;" << false;
    }
    void nombra() {
        QFETCH(QString, linea);
        QFETCH(bool, nombra);
        QCOMPARE(ClavesLinea::Nombra({linea}, QStringLiteral("@Subdiario")), nombra);
    }

    // The stored flag reads the suite's yes in every type it comes in.
    void marcado_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("si");
        QTest::newRow("1") << QVariant(1) << true;
        // Any non-zero number counts as yes; -1 is checked alongside 1.
        QTest::newRow("-1") << QVariant(-1) << true;
        QTest::newRow("0") << QVariant(0) << false;
        // A text value with a trailing blank still reads as yes.
        QTest::newRow("'S'") << QVariant(QStringLiteral("s ")) << true;
        QTest::newRow("'Y'") << QVariant(QStringLiteral("Y")) << true;
        QTest::newRow("'NO'") << QVariant(QStringLiteral("NO")) << false;
        // An empty QVariant, as a database Null gives, reads as no.
        QTest::newRow("nulo") << QVariant() << false;
    }
    void marcado() {
        QFETCH(QVariant, valor);
        QFETCH(bool, si);
        QCOMPARE(SiNo::Marcado(valor), si);
    }
};

QTEST_MAIN(TstClavesLinea)
#include "tst_claveslinea.moc"
