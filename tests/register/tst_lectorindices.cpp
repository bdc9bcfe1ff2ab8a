// The monthly index series as files other programs save: months as mm/aaaa, aaaa-mm or a date,
// decimal comma or point told from the figures, a title line or none, CRLF; and hostile files
// (a line too long, too many lines, an index that is no number, zero or negative, a repeated
// month, a third column) refused with one sentence naming the line.
#include "LectorIndices.h"
#include "LibFunciones.h"

#include <QTest>

class TstLectorIndices : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    void cleanupTestCase() { LibFunciones::resetLocale(); }

    // contenido; the month and index read (hundred-millionths) of the last line, and the count
    void leidas_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<int>("meses");
        QTest::addColumn<int>("mes");
        QTest::addColumn<qint64>("indice");
        const int dic = SerieIndices::Mes(2025, 12);
        QTest::newRow("coma decimal, título, CRLF")
            << QByteArray("Mes;Índice\r\n11/2025;7.694,0075\r\n12/2025;7.864,1257\r\n") << 2 << dic
            << qint64(786412570000);
        QTest::newRow("punto decimal, aaaa-mm, sin título")
            << QByteArray("2025-11,7694.0075\n2025-12,7864.1257\n") << 2 << dic << qint64(786412570000);
        QTest::newRow("fecha completa, tabulación")
            << QByteArray("01/12/2025\t300\n") << 1 << dic << qint64(30000000000);
        QTest::newRow("ninguna cifra decide: la coma del usuario")
            << QByteArray("12/2025;1.234\n") << 1 << dic << qint64(123400000000);
    }
    void leidas() {
        QFETCH(QByteArray, contenido);
        QFETCH(int, meses);
        QFETCH(int, mes);
        QFETCH(qint64, indice);
        SerieIndices serie;
        QString error;
        QVERIFY2(LectorIndices::Leer(contenido, serie, &error), qPrintable(error));
        QCOMPARE(serie.indices.size(), meses);
        QCOMPARE(serie.indices.lastKey(), mes);
        QCOMPARE(serie.indices.last(), indice);
    }

    void rechazadas_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("índice que no es número")
            << QByteArray("Mes;Índice\n01/2025;100\n02/2025;cien\n")
            << QStringLiteral("el índice de la línea 3 («cien») no es un número");
        QTest::newRow("índice cero") << QByteArray("01/2025;100\n02/2025;0\n")
                                     << QStringLiteral("el índice de la línea 2 (0) no es mayor que cero.");
        QTest::newRow("índice negativo")
            << QByteArray("01/2025;-5,5\n")
            << QStringLiteral("el índice de la línea 1 (-5,5) no es mayor que cero.");
        QTest::newRow("mes repetido") << QByteArray("01/2025;100\n2025-01;101\n")
                                      << QStringLiteral("la línea 2 repite el mes 01/2025.");
        QTest::newRow("línea sin mes") << QByteArray("Mes;Índice\n01/2025;100\n13/2025;100\n")
                                       << QStringLiteral("la línea 3 no empieza con un mes");
        QTest::newRow("tercera columna")
            << QByteArray("01/2025,100,5\n") << QStringLiteral("la línea 1 tiene más de dos columnas");
        QTest::newRow("demasiados decimales")
            << QByteArray("01/2025;1,123456789\n") << QStringLiteral("hasta 8 decimales");
        QTest::newRow("línea larga") << QByteArray("01/2025;100\n") + QByteArray(500, '1') + "\n"
                                     << QStringLiteral("la línea 2 pasa de 200 caracteres.");
        QTest::newRow("demasiadas líneas")
            << QByteArray("01/2025;1\n").repeated(3000) << QStringLiteral("el archivo pasa de 2400 líneas.");
        QTest::newRow("archivo grande") << QByteArray(300 * 1024, '\n') << QStringLiteral("pasa de 256 KiB");
        QTest::newRow("vacío") << QByteArray("Mes;Índice\n") << QStringLiteral("no tiene ningún mes");
    }
    void rechazadas() {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, mensaje);
        SerieIndices serie;
        QString error;
        QVERIFY(!LectorIndices::Leer(contenido, serie, &error));
        QVERIFY2(error.contains(mensaje), qPrintable(error));
    }
};

QTEST_MAIN(TstLectorIndices)
#include "tst_lectorindices.moc"
