// Hidden rows and columns of a workbook or an OpenDocument sheet are read as the others, and the
// sheet's assumptions say which; an empty sheet is refused naming the file's other sheets.
#include "LectorHoja.h"
#include "LibFunciones.h"
#include "HojasDePrueba.h"

#include <QTemporaryDir>
#include <QTest>

// Each data row writes its own file into dir_ and reads it back.
class TstFilasOcultas : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

  private slots:
    // The reader runs under the Spanish (Argentina) locale for every test, and cleanupTestCase
    // restores the default afterwards.
    void initTestCase() { LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    void cleanupTestCase() { LibFunciones::resetLocale(); }

    // Hidden rows (by hand or by a filter) and hidden columns are read as the others, and the
    // report says which; an empty sheet is refused naming the file's other sheets and @Hoja.
    void ocultasYHojaVacia_data() {
        // The file written; its extension chooses between the workbook and the OpenDocument
        // branch.
        QTest::addColumn<QString>("nombre");
        // The sheet named; an empty name must read the data, a named sheet here must be refused.
        QTest::addColumn<QString>("pedida");
        QTest::addColumn<QStringList>("dice"); // the assumptions, or the error
        // Columns 2 to 3 are hidden, but only B has data, so only B is reported. Rows 3
        // (hidden="1") and 4 (hidden="true") give the count 2 and the list (3, 4); the empty
        // hidden row 5 is not counted.
        QTest::newRow("libro") << "ocultas.xlsx"
                               << ""
                               << QStringList{
                                      "Filas ocultas en la planilla (también las que oculta un filtro), que "
                                      "se leen como las demás: 2 (3, 4).",
                                      "Columnas ocultas en la planilla, que se leen como las demás: B."};
        // One visible column, then two collapsed ones; a collapsed row and a row hidden by a
        // filter yield the same two phrases as the workbook.
        QTest::newRow("documento") << "ocultas.ods"
                                   << ""
                                   << QStringList{
                                          "Filas ocultas en la planilla (también las que oculta un filtro), "
                                          "que se leen como las demás: 2 (3, 4).",
                                          "Columnas ocultas en la planilla, que se leen como las demás: B."};
        QTest::newRow("hoja vacía del libro")
            << "ocultas.xlsx"
            << "Vacía"
            << QStringList{"La hoja \"Vacía\" está vacía: no tiene fila de títulos. El archivo tiene las "
                           "hojas Bienes, Vacía: "
                           "indique la que se lee con @Hoja=nombre;"};
        // The expected text stops at the colon, so the rest of this message goes unchecked.
        QTest::newRow("hoja vacía del documento")
            << "ocultas.ods"
            << "Vacía"
            << QStringList{"La hoja \"Vacía\" está vacía: no tiene fila de títulos. El archivo tiene las "
                           "hojas Bienes, Vacía:"};
    }
    void ocultasYHojaVacia() {
        QFETCH(QString, nombre);
        QFETCH(QString, pedida);
        QFETCH(QStringList, dice);
        const QString ruta = dir_.filePath(nombre);
        if (nombre.endsWith(u".xlsx")) {
            // This workbook has no main namespace and its relationships have no Type, and the rows
            // still expect the sheets to be found.
            const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
            EscribirZip(
                ruta,
                {{QStringLiteral("xl/workbook.xml"),
                  "<workbook xmlns:r=\"" + rel +
                      "\"><sheets><sheet name=\"Bienes\" sheetId=\"1\" r:id=\"rId1\"/>"
                      "<sheet name=\"Vacía\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>"},
                 {QStringLiteral("xl/_rels/workbook.xml.rels"),
                  "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
                  "<Relationship Id=\"rId2\" Target=\"worksheets/sheet2.xml\"/></Relationships>"},
                 {QStringLiteral("xl/worksheets/sheet1.xml"),
                  "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><cols><col "
                  "min=\"2\" "
                  "max=\"3\" hidden=\"1\"/></cols><sheetData><row r=\"1\">" +
                      CeldaXlsx("A1", "Identificación") + CeldaXlsx("B1", "Costo") + "</row><row r=\"2\">" +
                      CeldaXlsx("A2", "X-1") + "</row><row r=\"3\" hidden=\"1\">" + CeldaXlsx("A3", "X-2") +
                      "</row><row r=\"4\" hidden=\"true\">" + CeldaXlsx("A4", "X-3") +
                      "</row><row r=\"5\" hidden=\"1\"/>"
                      "</sheetData></worksheet>"},
                 {QStringLiteral("xl/worksheets/sheet2.xml"), HojaXlsx({})}});
        } else {
            // A plain text cell, with no attributes.
            const auto celda = [](const QByteArray& texto) {
                return "<table:table-cell office:value-type=\"string\"><text:p>" + texto +
                       "</text:p></table:table-cell>";
            };
            EscribirZip(
                ruta,
                {{QStringLiteral("content.xml"),
                  "<office:document-content "
                  "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                  "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                  "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:"
                  "spreadsheet>"
                  "<table:table table:name=\"Bienes\"><table:table-column/><table:table-column "
                  "table:visibility=\"collapse\" table:number-columns-repeated=\"2\"/><table:table-row>" +
                      celda("Identificación") + celda("Costo") + "</table:table-row><table:table-row>" +
                      celda("X-1") + "</table:table-row><table:table-row table:visibility=\"collapse\">" +
                      celda("X-2") + "</table:table-row><table:table-row table:visibility=\"filter\">" +
                      celda("X-3") +
                      "</table:table-row></table:table><table:table table:name=\"Vacía\"/>"
                      "</office:spreadsheet></office:body></office:document-content>"}});
        }
        const Hoja hoja = LectorHoja::Leer(ruta, pedida);
        // The assumptions when the sheet is read, the error otherwise, so one loop checks either.
        const QString todo = hoja.leida() ? hoja.supuestos.join(u'\n') : hoja.error;
        for (const QString& frase : dice)
            QVERIFY2(todo.contains(frase), qPrintable(todo));
        // Reading succeeds exactly when no sheet is named: both Vacía rows expect a refusal.
        QCOMPARE(hoja.leida(), pedida.isEmpty());
    }
};

QTEST_MAIN(TstFilasOcultas)
#include "tst_filasocultas.moc"
