// Merged cells and the sheet that is read, in workbooks as spreadsheet programs write them: the
// first visible worksheet (a hidden sheet and a chart sheet before it are passed over) or the one
// named; a merged cell's value fills every cell of the merge, in .xlsx ranges, in OpenDocument
// spans over rows and columns, and in an OpenDocument row repeated.
#include "HojasDePrueba.h"
#include "LectorHoja.h"
#include "LibFunciones.h"

#include <QTemporaryDir>
#include <QTest>

// Each test writes its workbook into dir_, which lives as long as the test object, and every data
// row of xlsxHojaVisibleYCombinadas writes the same path hojas.xlsx again before reading it.
class TstCeldasCombinadas : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

  private slots:
    // The reader runs under the Spanish (Argentina) locale for every test of the class, and
    // cleanupTestCase undoes it after the last one.
    void initTestCase() { LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    void cleanupTestCase() { LibFunciones::resetLocale(); }

    // The sheet read is the first visible worksheet (a hidden sheet and a chart sheet before it
    // are passed over) or the one named; a merged cell's value fills every cell of the merge.
    void xlsxHojaVisibleYCombinadas_data() {
        // The sheet name handed to LectorHoja::Leer; an empty name asks for the sheet the reader
        // picks by itself.
        QTest::addColumn<QString>("pedida");
        QTest::addColumn<QString>("primera"); // first cell of the first data row; empty: error
        QTest::newRow("la primera visible") << ""
                                            << "1.2.01.03";
        // Naming the hidden sheet reads it, even in lowercase "oculta" against the stored
        // "Oculta": the expected first cell is its A2, "no leer".
        QTest::newRow("la oculta, pedida") << "oculta"
                                           << "no leer";
        // "Activos" names no sheet, so the error lists every sheet of the workbook in order, with
        // the chart sheet marked "(gráfico)".
        QTest::newRow("una que no está") << "Activos"
                                         << "";
        // Naming the chart sheet gives its own error instead of the list, quoting the stored name
        // "Gráfico" and the file's path.
        QTest::newRow("el gráfico, pedido") << "gráfico"
                                            << "";
    }
    void xlsxHojaVisibleYCombinadas() {
        QFETCH(QString, pedida);
        QFETCH(QString, primera);
        const QString ruta = dir_.filePath(QStringLiteral("hojas.xlsx"));
        // rel ends in a slash so that rel + "worksheet" is a relationship type; chopped(1) drops
        // that slash for the xmlns:r namespace.
        const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
        // The workbook lists Oculta (hidden, rId1), Gráfico (rId2, typed chartsheet) and Bienes
        // (rId3). No chartsheets part is written, so the chart is recognised from the workbook and
        // its relationships alone. In sheet3, A3 is empty and C3 is absent, and the merges A2:A3
        // and C2:C3 must fill both.
        EscribirZip(
            ruta,
            {{QStringLiteral("xl/workbook.xml"),
              "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" +
                  rel.chopped(1) +
                  "\"><sheets><sheet name=\"Oculta\" sheetId=\"1\" state=\"hidden\" r:id=\"rId1\"/>"
                  "<sheet name=\"Gráfico\" sheetId=\"2\" r:id=\"rId2\"/><sheet name=\"Bienes\" sheetId=\"3\" "
                  "r:id=\"rId3\"/>"
                  "</sheets></workbook>"},
             {QStringLiteral("xl/_rels/workbook.xml.rels"),
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"" +
                  rel +
                  "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                  "<Relationship Id=\"rId2\" Type=\"" +
                  rel +
                  "chartsheet\" Target=\"chartsheets/sheet1.xml\"/>"
                  "<Relationship Id=\"rId3\" Type=\"" +
                  rel +
                  "worksheet\" Target=\"worksheets/sheet3.xml\"/>"
                  "</Relationships>"},
             {QStringLiteral("xl/worksheets/sheet1.xml"),
              HojaXlsx("<row r=\"1\">" + CeldaXlsx("A1", "Cuenta") + "</row><row r=\"2\">" +
                       CeldaXlsx("A2", "no leer") + "</row>")},
             {QStringLiteral("xl/worksheets/sheet3.xml"),
              HojaXlsx("<row r=\"1\">" + CeldaXlsx("A1", "Cuenta") + CeldaXlsx("B1", "Identificación") +
                           CeldaXlsx("C1", "Ubicación") + "</row><row r=\"2\">" +
                           CeldaXlsx("A2", "1.2.01.03") + CeldaXlsx("B2", "X-1") +
                           CeldaXlsx("C2", "Depósito") + "</row><row r=\"3\"><c r=\"A3\"/>" +
                           CeldaXlsx("B3", "X-2") + "</row>",
                       "<mergeCells count=\"2\"><mergeCell ref=\"A2:A3\"/><mergeCell "
                       "ref=\"C2:C3\"/></mergeCells>")}});
        // An empty pedida reads the sheet the reader chooses; otherwise it reads the named one.
        const Hoja hoja = LectorHoja::Leer(ruta, pedida);
        // An empty expected cell marks the rows that must fail; the chart row and the unknown-name
        // row each check their own message.
        if (primera.isEmpty()) {
            QVERIFY(!hoja.leida());
            QVERIFY2(
                hoja.error.contains(
                    pedida == u"gráfico"
                        ? QStringLiteral("La hoja \"Gráfico\" de %1 es un gráfico, no una hoja de cálculo")
                              .arg(ruta)
                        : QStringLiteral("Oculta, Gráfico (gráfico), Bienes")),
                qPrintable(hoja.error));
            return;
        }
        // A named sheet that is read only checks its first data cell; the checks below apply to
        // the default choice.
        QVERIFY2(hoja.leida(), qPrintable(hoja.error));
        QCOMPARE(hoja.filas.first().celdas.first().texto, primera);
        if (!pedida.isEmpty()) return;
        // The first assumption names the sheet that was chosen: "Bienes", past Oculta and Gráfico.
        QVERIFY2(hoja.supuestos.first().contains(QStringLiteral("\"Bienes\"")),
                 qPrintable(hoja.supuestos.first()));
        QCOMPARE(hoja.filas.size(), 2);
        QCOMPARE(Textos(hoja.filas.at(1)), QStringLiteral("1.2.01.03|X-2|Depósito"));
    }

    // The same in an OpenDocument sheet: a table hidden by its style is passed over, a cell
    // spanned over the next row gives its value to the covered cell.
    void odsHojaVisibleYCombinadas() {
        const QString ruta = dir_.filePath(QStringLiteral("hojas.ods"));
        // Used as the table namespace of content.xml.
        const QByteArray t = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
        // The automatic style ta2 sets table:display="false", which hides the Oculta table. In
        // Bienes, row 2's first cell spans two rows and row 3 opens with the covered cell under
        // it.
        EscribirZip(
            ruta,
            {{QStringLiteral("content.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
              "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
              "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" xmlns:table=\"" +
                  t +
                  "\" "
                  "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
                  "<office:automatic-styles><style:style style:name=\"ta2\" style:family=\"table\">"
                  "<style:table-properties table:display=\"false\"/></style:style></office:automatic-styles>"
                  "<office:body><office:spreadsheet>"
                  "<table:table table:name=\"Oculta\" "
                  "table:style-name=\"ta2\"><table:table-row><table:table-cell "
                  "office:value-type=\"string\"><text:p>no "
                  "leer</text:p></table:table-cell></table:table-row></table:table>"
                  "<table:table table:name=\"Bienes\">"
                  "<table:table-row><table:table-cell "
                  "office:value-type=\"string\"><text:p>Cuenta</text:p></table:table-cell>"
                  "<table:table-cell "
                  "office:value-type=\"string\"><text:p>Identificación</text:p></table:table-cell></"
                  "table:table-row>"
                  "<table:table-row><table:table-cell table:number-rows-spanned=\"2\" "
                  "office:value-type=\"string\">"
                  "<text:p>1.2.01.03</text:p></table:table-cell><table:table-cell "
                  "office:value-type=\"string\"><text:p>X-1</text:p>"
                  "</table:table-cell></table:table-row>"
                  "<table:table-row><table:covered-table-cell/><table:table-cell "
                  "office:value-type=\"string\"><text:p>X-2</text:p>"
                  "</table:table-cell></table:table-row>"
                  "</table:table></office:spreadsheet></office:body></office:document-content>"}});
        // No sheet name, so the reader must skip the hidden table on its own.
        const Hoja hoja = LectorHoja::Leer(ruta);
        QVERIFY2(hoja.leida(), qPrintable(hoja.error));
        QVERIFY2(hoja.supuestos.first().contains(QStringLiteral("\"Bienes\"")),
                 qPrintable(hoja.supuestos.first()));
        QCOMPARE(hoja.filas.size(), 2);
        QCOMPARE(Textos(hoja.filas.at(1)), QStringLiteral("1.2.01.03|X-2"));
        // Naming the hidden table reads it; its only row becomes the header, so "no leer" is
        // looked for in encabezado, not in filas.
        QCOMPARE(LectorHoja::Leer(ruta, QStringLiteral("Oculta")).encabezado.celdas.value(0).texto,
                 QStringLiteral("no leer"));
    }

    // A row repeated with a cell spanned across columns: each copy shows the span's value.
    void odsFilaRepetidaConCeldasUnidas() {
        const QString ruta = dir_.filePath(QStringLiteral("repetida.ods"));
        // atributos goes into the cell's start tag, and an empty value only leaves extra spaces
        // there.
        const auto celda = [](const QByteArray& texto, const QByteArray& atributos = {}) {
            return "<table:table-cell " + atributos + " office:value-type=\"string\"><text:p>" + texto +
                   "</text:p></table:table-cell>";
        };
        // A header, then a single row element repeated twice, whose Depósito spans columns 2 and 3
        // with the covered cell taking column 3.
        EscribirZip(
            ruta,
            {{QStringLiteral("content.xml"),
              "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
              "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
              "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:"
              "spreadsheet>"
              "<table:table table:name=\"Bienes\"><table:table-row>" +
                  celda("Cuenta") + celda("Ubicación") + celda("Afectado a") +
                  "</table:table-row><table:table-row table:number-rows-repeated=\"2\">" +
                  celda("1.2.01.03") + celda("Depósito", "table:number-columns-spanned=\"2\"") +
                  "<table:covered-table-cell/></table:table-row>"
                  "</table:table></office:spreadsheet></office:body></office:document-content>"}});
        const Hoja hoja = LectorHoja::Leer(ruta);
        QVERIFY2(hoja.leida(), qPrintable(hoja.error));
        // number-rows-repeated="2" yields two data rows out of one element.
        QCOMPARE(hoja.filas.size(), 2);
        // Both copies carry the span into the covered third column: Depósito twice.
        QCOMPARE(Textos(hoja.filas.at(0)), QStringLiteral("1.2.01.03|Depósito|Depósito"));
        QCOMPARE(Textos(hoja.filas.at(1)), QStringLiteral("1.2.01.03|Depósito|Depósito"));
    }
};

QTEST_MAIN(TstCeldasCombinadas)
#include "tst_celdascombinadas.moc"
