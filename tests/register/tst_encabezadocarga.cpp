// The header row of a load's sheet: the first row that holds anything, unless a title line
// stands above the headers; then, within the first rows, the one with the most recognised titles,
// said in the report, the rows above it left unread. Sheets made in memory, no database.
#include "ColumnasCarga.h"
#include "EncabezadoCarga.h"

#include <QTest>

namespace {

FilaHoja Fila(int numero, const QStringList& textos) {
    FilaHoja fila;
    fila.numero = numero;
    for (const QString& t : textos)
        fila.celdas << Celda::DeTexto(t);
    return fila;
}

// The template's titles of the first n columns.
QStringList Titulos(int n) {
    QStringList titulos;
    for (const ColumnasCarga::Columna& c : ColumnasCarga::Todas().mid(0, n))
        titulos << QString::fromUtf8(c.titulo);
    return titulos;
}

} // namespace

class TstEncabezadoCarga : public QObject {
    Q_OBJECT

  private slots:
    void ubicar_data() {
        QTest::addColumn<int>("titulosArriba"); // title lines above the headers
        QTest::addColumn<int>("incompleta");    // a row with fewer titles just above the headers
        QTest::addColumn<int>("filaEsperada");  // the header's row number; 1 when it is the first
        QTest::addColumn<bool>("dicho");        // the report says where it was found
        QTest::newRow("en la primera fila") << 0 << 0 << 1 << false;
        QTest::newRow("bajo un título") << 1 << 0 << 2 << true;
        QTest::newRow("la fila con más títulos") << 1 << 1 << 3 << true;
        QTest::newRow("más abajo de lo que se busca")
            << EncabezadoCarga::FilasBuscadas + 1 << 0 << 1 << false;
    }
    void ubicar() {
        QFETCH(int, titulosArriba);
        QFETCH(int, incompleta);
        QFETCH(int, filaEsperada);
        QFETCH(bool, dicho);
        const QStringList titulos = Titulos(ColumnasCarga::Todas().size());
        QList<FilaHoja> filas;
        int numero = 0;
        for (int i = 0; i < titulosArriba; ++i)
            filas << Fila(++numero, {QStringLiteral("Bienes de uso al 31/12/2025")});
        for (int i = 0; i < incompleta; ++i)
            filas << Fila(++numero, titulos.mid(0, 2));
        filas << Fila(numero + 1, titulos);
        filas << Fila(numero + 2, {QStringLiteral("1.2.01.02")});
        Hoja hoja;
        hoja.encabezado = filas.takeFirst();
        hoja.filas = filas;
        ColumnasCarga columnas;
        const QString frase = EncabezadoCarga::Ubicar(hoja, columnas);
        QCOMPARE(hoja.encabezado.numero, filaEsperada);
        QCOMPARE(!frase.isEmpty(), dicho);
        if (!dicho) return;
        QVERIFY2(frase.contains(QStringLiteral("la fila %1").arg(filaEsperada)), qPrintable(frase));
        QVERIFY(columnas.faltantes.isEmpty());
        // the rows above the header are not read; the data row follows it
        QCOMPARE(hoja.filas.size(), 1);
        QCOMPARE(hoja.filas.first().numero, filaEsperada + 1);
    }
};

QTEST_MAIN(TstEncabezadoCarga)
#include "tst_encabezadocarga.moc"
