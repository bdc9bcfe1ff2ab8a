// Spreadsheets that come from outside, read without a database: the tiny files that asked the
// readers for gigabytes or minutes (a cell in column ZZZZZZ, a space repeated a hundred million
// times, rows repeated a billion times, a line of separators, a sparse file of gigabytes) are
// refused at once with a sentence that names the limit; cells the file does not say plainly (a
// shared text that is not there, a number cell holding "1,5", a NUL byte, one Windows-1252 byte
// in a UTF-8 file) are marked so that their row is refused; an external entity, whose text the
// XML reader would silently drop, refuses the file; a quote
// left open does not swallow the rows after it; UTF-16 is read; an old .xls and a workbook locked
// with a password are named for what they are (a folder, a pipe, a device, a link that leads back
// to itself, a name that is no UTF-8: tests/planillas/tst_naturalezaarchivo.cpp). Formulas without
// a saved result refuse their cell, formulas with one are that result; containers that two
// programs would read differently (two entries of one name, an entry header against the
// directory, a row given twice) are refused as damaged; an XML part nested without end is
// refused at the depth limit, in a child process whose peak memory is checked. The fuzzing seeds
// of tests/fuzz/lector* replay the same files against the readers' general promises.
#include "ColumnasCarga.h"
#include "ConversionCarga.h"
#include "HojasDePrueba.h"
#include "LectorHoja.h"
#include "LimitesLectura.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <quazip.h>
#include <quazipfile.h>
#include <zlib.h>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The opening of a worksheet part, with sheetData left open. FinHoja closes both elements, so a
// case's rows go between the two.
const QByteArray HojaXml =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
const QByteArray FinHoja = "</sheetData></worksheet>";
// A header row of two inline texts, so a case's first data row is row 2, the number the expected
// messages use.
const QByteArray Titulos = "<row r=\"1\"><c t=\"inlineStr\"><is><t>Identificación</t></is></c>"
                           "<c t=\"inlineStr\"><is><t>Costo</t></is></c></row>";
// The content part opened down to its table, whose first row holds the header cell. A case's rows
// follow it, so they start at row 2, as in "La celda A2". FinDocumento closes the rest.
const QByteArray Documento =
    "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
    "<table:table table:name=\"Bienes\"><table:table-row><table:table-cell office:value-type=\"string\">"
    "<text:p>Identificación</text:p></table:table-cell></table:table-row>";
const QByteArray FinDocumento = "</table:table></office:spreadsheet></office:body></office:document-content>";
// One string cell holding x, the data that the repeated rows and cells carry.
const QByteArray CeldaX =
    "<table:table-cell office:value-type=\"string\"><text:p>x</text:p></table:table-cell>";

// Creates the zip at ruta and writes the parts in the order given, each under its own name, so a
// name given twice is written twice. It returns false at the first part that cannot be opened, or
// when the zip reports an error once it is closed.
bool Zip(const QString& ruta, const QList<QPair<QString, QByteArray>>& partes) {
    QuaZip zip(ruta);
    if (!zip.open(QuaZip::mdCreate)) return false;
    for (const auto& [nombre, datos] : partes) {
        QuaZipFile parte(&zip);
        if (!parte.open(QIODevice::WriteOnly, QuaZipNewInfo(nombre))) return false;
        parte.write(datos);
        parte.close();
    }
    zip.close();
    return zip.getZipError() == 0;
}

// A workbook whose first sheet is the XML given (shared strings optional).
QByteArray Libro(const QByteArray& hoja, const QByteArray& compartidos = {}) {
    // The "xlsx\n" tag and the "\n--\n" cut let Escribir split this back into the shared strings
    // and the sheet. An empty compartidos yields an empty sharedStrings part.
    return "xlsx\n" + compartidos + "\n--\n" + hoja;
}

QByteArray Ods(const QByteArray& filas, const QByteArray& manifiesto = {}) {
    // With no manifest, the bytes are "ods\n\n--\n…": the cut is found at 4, and Escribir then
    // adds no manifest part.
    return "ods\n" + manifiesto + "\n--\n" + filas;
}

// Writes the case's file: "xlsx\n<shared>\n--\n<sheet>", "ods\n<manifest>\n--\n<content>", or
// "<!DOCTYPE office…" (that DTD before a document with a reference to its entity), or the
// bytes themselves.
QString Escribir(const QString& carpeta, const QString& nombre, const QByteArray& contenido) {
    const QString ruta = carpeta + u'/' + nombre;
    // The first cut in the bytes. Only the two tagged branches use it; for raw bytes it can be -1.
    const qsizetype corte = contenido.indexOf("\n--\n");
    if (contenido.startsWith("xlsx\n")) {
        // The file name picks a workbook property. "1904" in the name sets the 1904 date system
        // (libro1904.xlsx), and "recalc" asks for a full recalculation on load (recalc.xlsx). Any
        // other name adds nothing.
        const QByteArray sistema = nombre.contains(u"1904")     ? "<workbookPr date1904=\"1\"/>"
                                   : nombre.contains(u"recalc") ? "<calcPr fullCalcOnLoad=\"1\"/>"
                                                                : "";
        // The workbook names one sheet, Bienes, whose relationship leads to sheet1.xml. The shared
        // strings are the bytes between the 5-byte tag and the cut; the sheet is everything after
        // the 4-byte cut.
        Zip(ruta,
            {{QStringLiteral("xl/workbook.xml"),
              "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" +
                  sistema +
                  "<sheets>"
                  "<sheet name=\"Bienes\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
             {QStringLiteral("xl/_rels/workbook.xml.rels"),
              "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
             {QStringLiteral("xl/sharedStrings.xml"), contenido.mid(5, corte - 5)},
             {QStringLiteral("xl/worksheets/sheet1.xml"), contenido.mid(corte + 4)}});
    } else if (contenido.startsWith("<!DOCTYPE office")) {
        // The declaration given goes first, then the document, then a row whose text uses &xxe;,
        // so the reader meets the entity inside a cell.
        Zip(ruta, {{QStringLiteral("content.xml"),
                    contenido + Documento +
                        "<table:table-row><table:table-cell office:value-type=\"string\">"
                        "<text:p>A&xxe;B</text:p></table:table-cell></table:table-row>" +
                        FinDocumento}});
    } else if (contenido.startsWith("ods\n")) {
        QList<QPair<QString, QByteArray>> partes{
            {QStringLiteral("content.xml"), Documento + contenido.mid(corte + 4) + FinDocumento}};
        // The tag is 4 bytes, so a cut found at 4 means the manifest is empty. Only bytes between
        // the tag and the cut add META-INF/manifest.xml.
        if (corte > 4) partes.append({QStringLiteral("META-INF/manifest.xml"), contenido.mid(4, corte - 4)});
        Zip(ruta, partes);
    } else {
        // Any other content is the file itself, byte for byte: CSV text, the leading bytes of an
        // old workbook, or a zip signature under a .csv name.
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(contenido);
    }
    return ruta;
}

} // namespace

// Every case writes its file into dir_, one folder for the whole run, which goes away with the
// object. That is why each row's file name differs from every other row's.
class TstArchivosHostiles : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

  private slots:
    // a name that is no UTF-8 cannot be removed through the temporary folder's own names
    void cleanupTestCase() { ::unlink((QFile::encodeName(dir_.path()) + "/a\xE9.csv").constData()); }

    // Files that crashed the load or ran for minutes: refused at once, the limit named.
    void rechazados_data() {
        // The extension of nombre picks the format. contenido is in Escribir's form. mensaje need
        // only be a part of the error, since it is checked with contains.
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("celda en la columna ZZZZZZ")
            << "zz.xlsx"
            << Libro(HojaXml + "<row r=\"1\"><c r=\"ZZZZZZ1\" t=\"inlineStr\"><is><t>x</t></is></c></row>" +
                     FinHoja)
            << "la referencia de celda «ZZZZZZ1» no es válida";
        // XFD is the last column a workbook can name, so the reference itself is valid. It is the
        // 1,024-column limit that refuses it, reported with its row.
        QTest::newRow("columna más allá de las que se leen")
            << "xfd.xlsx"
            << Libro(HojaXml + Titulos +
                     "<row r=\"2\"><c r=\"XFD2\" t=\"inlineStr\"><is><t>x</t></is></c></row>" + FinHoja)
            << "La fila 2 tiene datos en la columna XFD, más allá de las 1.024 columnas";
        // Row 0 and the lowest 32-bit int, -2147483648, are no row numbers at all, refused by name
        // before any row is counted.
        QTest::newRow("fila 0") << "f0.xlsx"
                                << Libro(HojaXml +
                                         "<row r=\"0\"><c t=\"inlineStr\"><is><t>x</t></is></c></row>" +
                                         FinHoja)
                                << "el número de fila «0» no es válido";
        QTest::newRow("fila -2147483648")
            << "fm.xlsx"
            << Libro(HojaXml + Titulos +
                     "<row r=\"-2147483648\"><c t=\"inlineStr\"><is><t>x</t></is></c></row>" + FinHoja)
            << "el número de fila «-2147483648» no es válido";
        // A workbook's last row is 1,048,576, so 1048577 is the first row past it.
        QTest::newRow("fila después de la última")
            << "fu.xlsx"
            << Libro(HojaXml + Titulos + "<row r=\"1048577\"><c t=\"inlineStr\"><is><t>x</t></is></c></row>" +
                     FinHoja)
            << "datos en la fila 1.048.577, más allá de la última fila";
        QTest::newRow("fila repetida")
            << "fr.xlsx"
            << Libro(HojaXml + Titulos + "<row r=\"2\"><c t=\"inlineStr\"><is><t>A</t></is></c></row>" +
                     "<row r=\"2\"><c t=\"inlineStr\"><is><t>B</t></is></c></row>" + FinHoja)
            << "está dañada: la fila 2 figura dos veces";
        // Rows must come in increasing order: row 3 after row 5 is refused as damaged, like the
        // repeated row 2 before it.
        QTest::newRow("fila fuera de orden")
            << "fo.xlsx"
            << Libro(HojaXml + Titulos + "<row r=\"5\"><c t=\"inlineStr\"><is><t>A</t></is></c></row>" +
                     "<row r=\"3\"><c t=\"inlineStr\"><is><t>B</t></is></c></row>" + FinHoja)
            << "está dañada: la fila 3 figura después de la fila 5";
        QTest::newRow("celda repetida")
            << "cr.xlsx"
            << Libro(HojaXml + Titulos + "<row r=\"2\"><c r=\"B2\"><v>1</v></c><c r=\"B2\"><v>2</v></c></row>" +
                     FinHoja)
            << "está dañada: la celda B2 figura dos veces";
        // Twenty space marks, each asking for 100,000,000 spaces: a few hundred bytes that would
        // expand to two billion characters in cell A2, past the 32,767-character limit of a cell.
        QTest::newRow("espacio repetido cien millones de veces")
            << "s.ods"
            << Ods(("<table:table-row><table:table-cell office:value-type=\"string\"><text:p>" +
                    QByteArray("<text:s text:c=\"100000000\"/>").repeated(20) +
                    "</text:p></table:table-cell></table:table-row>"))
            << "La celda A2 tiene más de 32.767 caracteres";
        // One row repeated a billion times is refused by the 250,000-row count of rows with data,
        // without being expanded.
        QTest::newRow("fila repetida mil millones de veces")
            << "r.ods"
            << Ods("<table:table-row table:number-rows-repeated=\"1000000000\">" + CeldaX +
                   "</table:table-row>")
            << "más de 250.000 filas con datos";
        // No single repeat passes the limit, but 2,000 × 100,000 = 200,000,000 rows together do.
        // The count must therefore add up the repeats across rows.
        QTest::newRow("2.000 filas repetidas 100.000 veces")
            << "r2.ods"
            << Ods(("<table:table-row table:number-rows-repeated=\"100000\">" + CeldaX + "</table:table-row>")
                       .repeated(2000))
            << "más de 250.000 filas con datos";
        QTest::newRow("celda repetida un millón de veces")
            << "c.ods"
            << Ods("<table:table-row><table:table-cell table:number-columns-repeated=\"1000000\" "
                   "office:value-type=\"string\">"
                   "<text:p>x</text:p></table:table-cell></table:table-row>")
            << "más allá de las 1.024 columnas";
        // The 2,147,483,647 repeated rows (the largest 32-bit int) hold no data. The row with x
        // after them is the one that lands past row 1,048,576.
        QTest::newRow("fila tras filas vacías sin fin")
            << "v.ods"
            << Ods("<table:table-row "
                   "table:number-rows-repeated=\"2147483647\"><table:table-cell/></table:table-row>"
                   "<table:table-row>" +
                   CeldaX + "</table:table-row>")
            << "datos en la fila 1.048.577";
        // One line of 10,000,000 separators makes more than ten million columns, refused at the
        // 1,024-column limit.
        QTest::newRow("a;b y diez millones de ;")
            << "sep.csv" << QByteArray("a;b\n" + QByteArray(10'000'000, ';') + "x\n")
            << "más allá de las 1.024 columnas";
        QTest::newRow("comilla abierta en la última columna")
            << "q.csv"
            << QByteArray("Identificación;Descripción\nA-1;Silla\nA-2;\"Mesa\nA-3;Banco\nA-4;Sofá\n")
            << "La fila 3 abre comillas que no se cierran";
        // The content, not the .xlsx name, decides what the file is. These eight bytes and 512
        // zeros serve both this case and the next one.
        QTest::newRow("xls con otro nombre")
            << "viejo.xlsx" << QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(512, '\0')
            << "es un libro de Excel 97-2003 (.xls)";
        // The name is given with an explicit length of 28 (14 letters, each followed by a zero
        // byte), because a QByteArray built from a plain literal would stop at the first zero.
        QTest::newRow("libro cifrado") << "cifrado.xlsx"
                                       << QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(512, '\0') +
                                              QByteArray("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28)
                                       << "es un libro protegido con contraseña";
        // The manifest marks content.xml with encryption data, so the document is named as locked
        // even though its content part is plain.
        QTest::newRow("ods cifrado")
            << "cifrado.ods"
            << Ods(CeldaX,
                   "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
                   "<manifest:file-entry manifest:full-path=\"content.xml\">"
                   "<manifest:encryption-data/></manifest:file-entry></manifest:manifest>")
            << "protegida con contraseña";
        // The declaration sits inside the sheet part, before the worksheet element. The expected
        // error names both the entity and the file it points to.
        QTest::newRow("entidad externa en el libro")
            << "e.xlsx"
            << Libro("<!DOCTYPE worksheet [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>" + HojaXml +
                     Titulos + "<row r=\"2\"><c t=\"inlineStr\"><is><t>A&xxe;B</t></is></c></row>" + FinHoja)
            << "declara la entidad externa &xxe; (file:///etc/passwd)";
        // The content is only the declaration. Escribir's DOCTYPE branch adds the document and a
        // cell that uses &xxe;.
        QTest::newRow("entidad externa en el documento")
            << "e.ods"
            << QByteArray("<!DOCTYPE office:document-content [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>")
            << "declara la entidad externa &xxe;";
        // The entity is used but never declared. The expected text is the XML reader's own English
        // message, carried into the error.
        QTest::newRow("entidad sin declarar")
            << "u.xlsx"
            << Libro(HojaXml + Titulos + "<row r=\"2\"><c t=\"inlineStr\"><is><t>A&xxe;B</t></is></c></row>" +
                     FinHoja)
            << "Entity 'xxe' not declared";
        // 2 MB of spaces between the sheetData tags, over the 1 MB limit of text without markup.
        // Spaces compress to almost nothing, so the zip stays small.
        QTest::newRow("blancos sin marcas (bomba de zip)")
            << "bomba.xlsx" << Libro(HojaXml + QByteArray(2 * 1024 * 1024, ' ') + FinHoja)
            << "tiene más de 1 MB de texto seguido, sin una sola marca XML";
        // merges no spreadsheet program writes: which value a cell has would be a guess
        const QByteArray tresFilas =
            HojaXml + Titulos +
            "<row r=\"2\"><c t=\"inlineStr\"><is><t>A-2</t></is></c></row>"
            "<row r=\"3\"><c t=\"inlineStr\"><is><t>A-3</t></is></c></row>"
            "<row r=\"4\"><c t=\"inlineStr\"><is><t>A-4</t></is></c></row></sheetData>";
        // The three-row sheet closes sheetData itself. The merge list follows it, one mergeCell
        // per space-separated reference.
        const auto combinadas = [&](const QByteArray& refs) {
            QByteArray m = "<mergeCells>";
            for (const QByteArray& ref : refs.split(' '))
                m += "<mergeCell ref=\"" + ref + "\"/>";
            return Libro(tresFilas + m + "</mergeCells></worksheet>");
        };
        QTest::newRow("combinación invertida") << "m1.xlsx" << combinadas("B3:A2")
                                               << "la combinación de celdas «B3:A2» termina antes de donde empieza";
        QTest::newRow("combinación fuera de la hoja")
            << "m2.xlsx" << combinadas("A2:A1048577") << "«A2:A1048577» sale de la hoja";
        // XFE is one column past XFD, the last column a workbook has.
        QTest::newRow("combinación más allá de la última columna")
            << "m3.xlsx" << combinadas("B2:XFE2") << "«B2:XFE2» sale de la hoja";
        QTest::newRow("combinación que no es un rango")
            << "m4.xlsx" << combinadas("A2") << "«A2» no es un rango de celdas";
        // A2:A3 and A3:A4 share A3, and the message names both ranges and the row where they meet.
        QTest::newRow("combinaciones superpuestas")
            << "m5.xlsx" << combinadas("A2:A3 A3:A4")
            << "celdas combinadas que se superponen (A2:A3 y A3:A4, en la fila 3)";
        // The cell of row 2 spans two rows (A2:A3); the cell of row 3 spans two columns (A3:B3).
        // They share A3, the same overlap as the workbook case above.
        QTest::newRow("celdas unidas superpuestas en el documento")
            << "m6.ods"
            << Ods("<table:table-row><table:table-cell table:number-rows-spanned=\"2\" office:value-type=\"string\">"
                   "<text:p>x</text:p></table:table-cell></table:table-row>"
                   "<table:table-row><table:table-cell table:number-columns-spanned=\"2\" "
                   "office:value-type=\"string\"><text:p>y</text:p></table:table-cell></table:table-row>")
            << "celdas combinadas que se superponen (A2:A3 y A3:B3, en la fila 3)";
        // A zip signature ("PK\x03\x04") at the start of a .csv: the content is named a compressed
        // workbook, whatever the extension says.
        QTest::newRow("libro como csv")
            << "libro.csv" << QByteArray("PK\x03\x04rest") << "es un libro comprimido";
    }
    void rechazados() {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, contenido);
        QFETCH(QString, mensaje);
        const QString ruta = Escribir(dir_.path(), nombre, contenido);
        const Hoja hoja = LectorHoja::Leer(ruta);
        // If a file that should be refused is read, the failure shows its header texts.
        QVERIFY2(!hoja.leida(), qPrintable(Textos(hoja.encabezado)));
        QVERIFY2(hoja.error.contains(mensaje), qPrintable(hoja.error));
    }

    // A part that inflates past the bytes read from one part of a container (a zip of a few
    // hundred KB that becomes more than 512 MB) is refused without reading it, the limit named.
    // The file is made here, part by part, never kept.
    void parteQueSeInflaDemasiado_data() {
        QTest::addColumn<QString>("nombre");
        // The part that inflates past the limit. For a workbook, the workbook and its
        // relationships are written first so the reader reaches that part.
        QTest::addColumn<QString>("parte");
        QTest::newRow("hoja de un libro") << "inflada.xlsx" << "xl/worksheets/sheet1.xml";
        QTest::newRow("textos compartidos de un libro") << "compartidos.xlsx" << "xl/sharedStrings.xml";
        QTest::newRow("contenido de un documento") << "inflado.ods" << "content.xml";
    }
    void parteQueSeInflaDemasiado() {
        QFETCH(QString, nombre);
        QFETCH(QString, parte);
        const QString ruta = dir_.filePath(nombre);
        {
            // The inner braces end the zip before its size is checked and it is read.
            QuaZip zip(ruta);
            QVERIFY(zip.open(QuaZip::mdCreate));
            const auto escribir = [&](const QString& nombreParte, const QByteArray& datos, qint64 veces) {
                QuaZipFile p(&zip);
                // Deflate at level 1, the fastest. Repeated "<row/>" still shrinks far enough for
                // 513 MB to stay under the 4 MB checked at 804.
                if (!p.open(QIODevice::WriteOnly, QuaZipNewInfo(nombreParte), nullptr, 0, Z_DEFLATED, 1)) return false;
                // Writing the same megabyte piece by piece keeps only one MB in memory, not the
                // 513 MB the part inflates to.
                for (qint64 i = 0; i < veces; ++i)
                    if (p.write(datos) != datos.size()) return false;
                p.close();
                return p.getZipError() == 0;
            };
            if (nombre.endsWith(u".xlsx")) {
                QVERIFY(escribir(QStringLiteral("xl/workbook.xml"),
                                 "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                 "relationships\"><sheets><sheet name=\"Bienes\" sheetId=\"1\" r:id=\"rId1\"/>"
                                 "</sheets></workbook>",
                                 1));
                QVERIFY(escribir(QStringLiteral("xl/_rels/workbook.xml.rels"),
                                 "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
                                 "</Relationships>",
                                 1));
            }
            // one MB of empty elements, 513 times: more than 512 MB inflated
            const QByteArray mega = QByteArray("<row/>").repeated(1024 * 1024 / 6 + 1);
            // 1024 × 1024 / 6 + 1 = 174,763 copies of the 6-byte "<row/>" make 1,048,578 bytes.
            // Written 513 times, that is 537,920,514 bytes, just over 512 MB (536,870,912).
            QVERIFY(escribir(parte, mega, 513));
            zip.close();
        }
        // A small file keeps the case about the inflated size of one part, not about the size of
        // the file on disk.
        QVERIFY(QFileInfo(ruta).size() < 4 * 1024 * 1024);
        const Hoja hoja = LectorHoja::Leer(ruta);
        QVERIFY(!hoja.leida());
        QVERIFY2(hoja.error.contains(QStringLiteral("tiene más de 512 MB de datos")), qPrintable(hoja.error));
        // Reached only when every check has passed. On a failure the file stays in dir_ until the
        // object goes.
        QFile::remove(ruta);
    }

    // A CSV of gigabytes (sparse: it takes no disk) is refused by its size, unread.
    void csvDeGigabytes() {
        QFile f(dir_.filePath(QStringLiteral("enorme.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Identificación;Costo\n");
        // Resizing extends the file without writing to it, so it takes no disk where sparse files
        // are supported. The ll keeps 3 × 1024³ = 3,221,225,472 from overflowing an int.
        QVERIFY(f.resize(3ll * 1024 * 1024 * 1024));
        f.close();
        const Hoja hoja = LectorHoja::Leer(f.fileName());
        QVERIFY2(hoja.error.contains(QStringLiteral("tiene más de 512 MB")), qPrintable(hoja.error));
    }

    // Cells the file does not say plainly: read, and marked with why, so that the row is refused
    // instead of storing a wrong value.
    void celdasDefectuosas_data() {
        // columna is the zero-based index of the marked cell in the one data row; defecto is a
        // part of its mark.
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("defecto");
        // The shared table has entries 0 and 1 only, both used by the header. So 7 lies outside
        // it, and 1.5 is no whole index.
        const QByteArray compartidos = "<sst><si><t>Identificación</t></si><si><t>Costo</t></si></sst>";
        const QByteArray titulos = "<row r=\"1\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c></row>";
        QTest::newRow("texto compartido 1.5")
            << "c1.xlsx"
            << Libro(HojaXml + titulos + "<row r=\"2\"><c t=\"s\"><v>1.5</v></c></row>" + FinHoja,
                     compartidos)
            << 0 << "remite al texto compartido «1.5», que el libro no tiene";
        QTest::newRow("texto compartido fuera de la tabla")
            << "c2.xlsx"
            << Libro(HojaXml + titulos + "<row r=\"2\"><c t=\"s\"><v>7</v></c></row>" + FinHoja, compartidos)
            << 0 << "remite al texto compartido «7»";
        // A plain number cell holding a decimal comma, which the format's numbers do not allow.
        QTest::newRow("número que guarda 1,5")
            << "n.xlsx"
            << Libro(HojaXml + titulos + "<row r=\"2\"><c t=\"s\"><v>0</v></c><c><v>1,5</v></c></row>" +
                         FinHoja,
                     compartidos)
            << 1 << "guarda «1,5» como número, pero no es un número";
        // The zero byte is joined on its own because a literal would end at the NUL, cutting
        // "Silla" short.
        QTest::newRow("byte NUL") << "nul.csv"
                                  << QByteArray("Identificación;Costo\nSi") + QByteArray(1, '\0') + "lla;1\n"
                                  << 0 << "carácter de control (código 0)";
        // a formula shows its result: without one saved, the value a user sees is unknown
        const QByteArray costo = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Identificación</t></is></c>"
                                 "<c r=\"F1\" t=\"inlineStr\"><is><t>Costo</t></is></c></row>";
        // Costo sits in column F (index 5), so F7 falls under it. Row 7 is the only data row, so
        // the one row checked at 888 is row 7.
        QTest::newRow("fórmula sin valor")
            << "f1.xlsx" << Libro(HojaXml + costo + "<row r=\"7\"><c r=\"F7\"><f>50*2</f></c></row>" + FinHoja)
            << 5
            << "La celda F7 es una fórmula sin resultado guardado: abra el archivo en su planilla y guárdelo "
               "de nuevo";
        // An empty saved value counts as no result at all, the same as a missing one.
        QTest::newRow("fórmula con valor vacío")
            << "f2.xlsx"
            << Libro(HojaXml + costo + "<row r=\"7\"><c r=\"F7\"><f>ROW()+498</f><v></v></c></row>" + FinHoja)
            << 5 << "La celda F7 es una fórmula sin resultado guardado";
        // "recalc" in the name makes Escribir add fullCalcOnLoad, so the saved 0 cannot be taken
        // as the value a user would see.
        QTest::newRow("fórmula de un libro que pide recalcular")
            << "recalc.xlsx"
            << Libro(HojaXml + costo + "<row r=\"7\"><c r=\"F7\"><f>1+1</f><v>0</v></c></row>" + FinHoja) << 5
            << "La celda F7 es una fórmula que el libro pide calcular de nuevo al abrirlo";
        // A float cell with a formula but no office:value, so no saved number.
        QTest::newRow("fórmula sin valor en un documento")
            << "f3.ods"
            << Ods("<table:table-row><table:table-cell "
                   "office:value-type=\"string\"><text:p>A-1</text:p></table:table-cell>"
                   "<table:table-cell table:formula=\"of:=1+0.05\" "
                   "office:value-type=\"float\"/></table:table-row>")
            << 1 << "La celda B2 es una fórmula sin resultado guardado";
        // A formula with no value type and no value, in column A.
        QTest::newRow("fórmula sin tipo en un documento")
            << "f4.ods"
            << Ods("<table:table-row><table:table-cell table:formula=\"of:=1+1\"/></table:table-row>") << 0
            << "La celda A2 es una fórmula sin resultado guardado";
        // The first data cell holds one byte that is not valid UTF-8; the second holds the same
        // word in UTF-8. Only the first is marked, and its mark gives the Windows-1252 reading.
        QTest::newRow("un byte Windows-1252 en UTF-8")
            << "mezcla.csv" << QByteArray("Identificación;Ubicación\nDep\xF3sito;Depósito\n") << 0
            << "no está en UTF-8 como el resto del archivo (en Windows-1252 diría «Depósito»)";
    }
    void celdasDefectuosas() {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, contenido);
        QFETCH(int, columna);
        QFETCH(QString, defecto);
        const QString ruta = Escribir(dir_.path(), nombre, contenido);
        const Hoja hoja = LectorHoja::Leer(ruta);
        QVERIFY2(hoja.leida(), qPrintable(hoja.error));
        QCOMPARE(hoja.filas.size(), 1);
        QVERIFY(hoja.filas.first().celdas.size() > columna);
        const Celda& celda = hoja.filas.first().celdas.at(columna);
        QVERIFY2(celda.defecto.contains(defecto), qPrintable(celda.defecto));
        // A marked cell still holds what was read, so its row is refused for the mark rather than
        // passed over as empty.
        QVERIFY(!celda.vacia());
    }

    // A formula whose result the file keeps is that result, as a spreadsheet program shows it.
    void formulaConResultado_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("contenido");
        // The expected row is its cells' texts joined with '|', as Textos gives them.
        QTest::addColumn<QString>("fila");
        QTest::newRow("número") << "r1.xlsx"
                                << Libro(HojaXml + Titulos + "<row r=\"2\"><c><f>50*2</f><v>100</v></c></row>" +
                                         FinHoja)
                                << "100";
        // Three cells: an untyped formula with an empty value (a number, so no result), a text
        // formula with an empty result, and a text formula whose result is x.
        QTest::newRow("texto vacío")
            << "r2.xlsx"
            << Libro(HojaXml + Titulos +
                     "<row r=\"2\"><c><f>\"\"</f><v></v></c><c t=\"str\"><f>\"\"&amp;\"\"</f><v></v></c>"
                     "<c t=\"str\"><f>\"x\"</f><v>x</v></c></row>" +
                     FinHoja)
            << "||x";
        QTest::newRow("documento")
            << "r3.ods"
            << Ods("<table:table-row><table:table-cell table:formula=\"of:=50*2\" "
                   "office:value-type=\"float\" "
                   "office:value=\"100\"><text:p>100</text:p></table:table-cell></table:table-row>")
            << "100";
    }
    void formulaConResultado() {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, contenido);
        QFETCH(QString, fila);
        const Hoja hoja = LectorHoja::Leer(Escribir(dir_.path(), nombre, contenido));
        QVERIFY2(hoja.leida(), qPrintable(hoja.error));
        // This row mixes a refused cell with read ones, so it is checked cell by cell instead of
        // by its joined texts.
        if (nombre == u"r2.xlsx") {
            // a formula with no saved number refuses its cell, one with an empty text result is empty
            QVERIFY2(hoja.filas.first().celdas.at(0).defecto.contains(
                         QStringLiteral("A2 es una fórmula sin resultado")),
                     qPrintable(hoja.filas.first().celdas.at(0).defecto));
            QVERIFY(hoja.filas.first().celdas.at(1).vacia());
            QCOMPARE(hoja.filas.first().celdas.at(2).texto, QStringLiteral("x"));
            return;
        }
        QCOMPARE(Textos(hoja.filas.first()), fila);
        QVERIFY(hoja.filas.first().celdas.first().defecto.isEmpty());
    }

    // Containers that two programs read differently are refused as damaged, naming what.
    void contenedorDudoso_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("dos partes del mismo nombre")
            << "repetida"
            << "tiene dos partes con el nombre «xl/worksheets/sheet1.xml»";
        QTest::newRow("encabezado con otro nombre")
            << "nombre"
            << "la parte «xl/worksheets/sheet1.xml» dice en su propio encabezado otro nombre "
               "(«xl/worksheets/sheet9.xml») que en el índice del archivo";
        QTest::newRow("encabezado con otro método")
            << "metodo"
            << "dice en su propio encabezado otro método de compresión";
        QTest::newRow("parte con contraseña") << "cifrada"
                                              << "protegida con contraseña";
    }
    void contenedorDudoso() {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        const QString ruta = dir_.filePath(caso + QStringLiteral(".xlsx"));
        // The sheet holds only its header. Its contents are sound, so only the changed container
        // bytes can cause the refusal.
        const QByteArray hoja = HojaXml + Titulos + FinHoja;
        QList<QPair<QString, QByteArray>> partes{
            {QStringLiteral("xl/workbook.xml"),
             "<workbook "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
             "<sheet name=\"Bienes\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
            {QStringLiteral("xl/_rels/workbook.xml.rels"),
             "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
            {QStringLiteral("xl/worksheets/sheet1.xml"), hoja}};
        // Zip writes a part for every pair given, so the sheet appears twice under one name.
        if (caso == u"repetida") partes.append({QStringLiteral("xl/worksheets/sheet1.xml"), hoja});
        QVERIFY(Zip(ruta, partes));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // the entry's own header comes before the directory: the first time the name is written
        const qsizetype local = bytes.indexOf("xl/worksheets/sheet1.xml") - 30;
        // The signature check makes a wrong offset fail here instead of changing some other byte.
        QVERIFY(local >= 0 && bytes.mid(local, 4) == QByteArray("PK\x03\x04"));
        // sheet9 has the same 24-byte length, so every offset in the file stays right and only the
        // local header's name differs from the directory's.
        if (caso == u"nombre")
            bytes.replace(bytes.indexOf("xl/worksheets/sheet1.xml"), 24, "xl/worksheets/sheet9.xml");
        // Byte 8 of a local header is the compression method, and 0 means stored.
        if (caso == u"metodo") bytes[local + 8] = 0; // stored, where the directory says deflated
        // Byte 8 of each central directory header ("PK\x01\x02") holds the general-purpose flags.
        // Setting bit 0 marks every entry as encrypted.
        if (caso == u"cifrada")
            for (qsizetype i = 0; (i = bytes.indexOf("PK\x01\x02", i)) >= 0; ++i)
                bytes[i + 8] = char(bytes[i + 8] | 1);
        // Every change keeps the length, so writing from the start replaces the file with no
        // truncation.
        f.seek(0);
        f.write(bytes);
        f.close();
        const Hoja leida = LectorHoja::Leer(ruta);
        QVERIFY(!leida.leida());
        QVERIFY2(leida.error.contains(mensaje), qPrintable(leida.error));
    }

    // An XML part that opens elements without end (a few KB of zip, hundreds of MB for the XML
    // reader) is refused at the depth limit, whatever part it is; a copy of this program reads
    // it and says the most memory it held.
    void anidamientoSinFin_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("parte");
        QTest::newRow("hoja") << "hondo.xlsx"
                              << "xl/worksheets/sheet1.xml";
        QTest::newRow("textos compartidos") << "hondo2.xlsx"
                                            << "xl/sharedStrings.xml";
        QTest::newRow("estilos") << "hondo3.xlsx"
                                 << "xl/styles.xml";
        QTest::newRow("libro") << "hondo4.xlsx"
                               << "xl/workbook.xml";
        QTest::newRow("documento") << "hondo.ods"
                                   << "content.xml";
        // "celda" puts the nesting inside a cell's paragraph in content.xml rather than at the top
        // of a part.
        QTest::newRow("texto de una celda del documento") << "hondo2.ods"
                                                          << "celda";
    }
    void anidamientoSinFin() {
        QFETCH(QString, nombre);
        QFETCH(QString, parte);
        // Two million opening elements of 9 bytes each are 18,000,000 bytes of XML, none of them
        // ever closed.
        const QByteArray hondo = QByteArray("<x a=\"/\">").repeated(2'000'000);
        const QString ruta = dir_.filePath(nombre);
        // For a document, content.xml is either the nesting alone or the document opened down to a
        // cell's paragraph and then the nesting.
        if (nombre.endsWith(u".ods")) {
            QVERIFY(Zip(
                ruta, {{QStringLiteral("content.xml"),
                        parte == u"celda" ? Documento + "<table:table-row><table:table-cell><text:p>" + hondo
                                          : hondo}}));
        } else {
            QList<QPair<QString, QByteArray>> partes{
                {QStringLiteral("xl/workbook.xml"),
                 "<workbook "
                 "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                 "<sheet name=\"Bienes\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
                {QStringLiteral("xl/_rels/workbook.xml.rels"),
                 "<Relationships><Relationship Id=\"rId1\" "
                 "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
                {QStringLiteral("xl/sharedStrings.xml"), "<sst/>"},
                {QStringLiteral("xl/styles.xml"), "<styleSheet/>"},
                {QStringLiteral("xl/worksheets/sheet1.xml"), HojaXml + Titulos + FinHoja}};
            // The chosen part keeps only its first tag, for example "<sst>", so the nesting starts
            // under the part's own root element. Every other part stays sound.
            for (auto& [nombreParte, datos] : partes)
                if (nombreParte == parte) datos = datos.left(datos.indexOf('>') + 1) + hondo;
            QVERIFY(Zip(ruta, partes));
        }
        QVERIFY(QFileInfo(ruta).size() < 200 * 1024);
        QProcess lector;
        // This same program, started with --leer (see main), reads the file in a child process.
        // The peak it reports therefore belongs to that one read, not to the test run.
        lector.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--leer"), ruta});
        QVERIFY(lector.waitForFinished(60'000));
        // The child prints two lines: the error first, then its memory peak in KB.
        const QStringList salida = QString::fromUtf8(lector.readAllStandardOutput()).split(u'\n');
        QVERIFY2(
            salida.value(0).contains(QStringLiteral("más de 256 elementos XML abiertos uno dentro de otro")),
            qPrintable(salida.value(0)));
        const qint64 picoKb = salida.value(1).toLongLong();
        // The peak must stay under 100 MB (102,400 KB). A -1, meaning no /proc, fails the check as
        // well.
        QVERIFY2(picoKb > 0 && picoKb < 100 * 1024, qPrintable(salida.value(1)));
    }

    // A bare serial day in a date column of a 1904 workbook counts from 1904, as the workbook's
    // date cells do: the purchase date is not four years off.
    void serieDeLibro1904() {
        // A bare serial day, 43000, under the purchase date header, in a workbook that Escribir
        // marks as 1904 because of its name.
        const QString ruta =
            Escribir(dir_.path(), QStringLiteral("libro1904.xlsx"),
                     Libro(HojaXml +
                           "<row r=\"1\"><c t=\"inlineStr\"><is><t>Fecha de Compra</t></is></c></row>"
                           "<row r=\"2\"><c><v>43000</v></c></row>" +
                           FinHoja));
        const Hoja hoja = LectorHoja::Leer(ruta);
        QVERIFY2(hoja.leida(), qPrintable(hoja.error));
        // The header places the columns, the conversion settles the decimal sign from the sheet,
        // and Valores gives the date as text in dd/MM/yyyy.
        ColumnasCarga columnas;
        columnas.Ubicar(hoja.encabezado);
        ConversionCarga conversion;
        conversion.DetectarDecimal(hoja, columnas, ConversionCarga::Decimal::Coma);
        QCOMPARE(conversion.Valores(hoja.filas.first(), columnas).value(QStringLiteral("FECHA_COMPRA")),
                 QDate(1904, 1, 1).addDays(43000).toString(QStringLiteral("dd/MM/yyyy")));
    }

    // The UTF-8 cells of a file with one stray byte keep their accents.
    void mezclaConservaElUtf8() {
        // LeerCsv reads the bytes directly, with no file. Row 0 holds the stray byte and row 1
        // holds the UTF-8 word.
        const Hoja hoja =
            LectorHoja::LeerCsv(QByteArray("Identificación;Ubicación\nA-1;Dep\xF3sito\nA-2;Depósito\n"));
        QVERIFY2(hoja.leida(), qPrintable(hoja.error));
        QCOMPARE(Textos(hoja.encabezado), QStringLiteral("Identificación|Ubicación"));
        QCOMPARE(hoja.filas.at(1).celdas.at(1).texto, QStringLiteral("Depósito"));
        QVERIFY(hoja.filas.at(1).celdas.at(1).defecto.isEmpty());
    }

    // UTF-16, with or without its mark, is read as the text it is.
    void utf16_data() {
        QTest::addColumn<QByteArray>("contenido");
        const QString texto = QStringLiteral("Identificación;Costo\r\nA-1;1.500,75\r\n");
        // The QString's 16-bit units are copied in the machine's own byte order, so these rows are
        // little-endian only on a little-endian machine.
        QByteArray le(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2);
        // FF FE is the UTF-16 little-endian byte order mark; the second row must be recognised
        // without it.
        QTest::newRow("UTF-16 LE con BOM") << QByteArray("\xFF\xFE") + le;
        QTest::newRow("UTF-16 LE sin BOM") << le;
    }
    void utf16() {
        QFETCH(QByteArray, contenido);
        const Hoja hoja = LectorHoja::LeerCsv(contenido);
        QVERIFY2(hoja.leida(), qPrintable(hoja.error));
        QCOMPARE(Textos(hoja.encabezado), QStringLiteral("Identificación|Costo"));
        QCOMPARE(Textos(hoja.filas.first()), QStringLiteral("A-1|1.500,75"));
        // The first assumption the reader notes about the file must name UTF-16.
        QVERIFY2(hoja.supuestos.first().contains(QStringLiteral("UTF-16")),
                 qPrintable(hoja.supuestos.first()));
    }
};

// The most memory this process has held (VmHWM), in KB.
qint64 PicoDeMemoria() {
    // The line reads like "VmHWM:   12345 kB". Dropping the six-character label, trimming, and
    // taking the first word gives 12345. The result is -1 when the file cannot be opened or the
    // line is missing.
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& linea : estado.readAll().split('\n'))
        if (linea.startsWith("VmHWM:")) return linea.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Written out in place of QTEST_MAIN so that the same executable can also be the reading child of
// anidamientoSinFin.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // "--leer ruta": the sheet read, its error and the memory peak printed (anidamientoSinFin)
    if (argc > 2 && qstrcmp(argv[1], "--leer") == 0) {
        // The path is taken from the application's arguments, as a QString, rather than from the
        // raw argv bytes.
        const Hoja hoja = LectorHoja::Leer(app.arguments().at(2));
        // The error is empty when the sheet was read. The exit code is always 0, since the parent
        // judges only by what is printed.
        std::printf("%s\n%lld\n", hoja.error.toUtf8().constData(), static_cast<long long>(PicoDeMemoria()));
        return 0;
    }
    TstArchivosHostiles prueba;
    // Any other arguments run the tests, with argc and argv passed on for QTest's own options.
    return QTest::qExec(&prueba, argc, argv);
}
#include "tst_archivoshostiles.moc"
