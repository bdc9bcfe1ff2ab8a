/*
 * Builds an .xlsx workbook in memory and writes it through a temporary zip beside the target.
 * Column formats are collected first so that each maps to a fixed style index, and texts are
 * collected into a shared-strings table as the sheets are written. The workbook, relationships,
 * shared-strings, styles and content-types parts are built afterwards from those collections. The
 * parts go into the zip one by one, stopping at the first failure, and the temporary file is
 * renamed over the target only when every part and the zip's closing succeeded.
 */
#include "EscritorPlanilla.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QXmlStreamWriter>

#include <quazip.h>
#include <quazipfile.h>

#include <cstdio>

namespace {

// A 0-based column number to letters, counting in base 26 with no zero digit: for 27, c becomes
// 28, the last letter is 'A' + 27 % 26 = 'B', then c = 27 / 26 = 1 gives 'A', so "AB".
QString Columna(int c) {
    QString letras;
    for (++c; c > 0; c = (c - 1) / 26)
        letras.prepend(QChar(u'A' + (c - 1) % 26));
    return letras;
}

// One entry of the zip: false when it cannot be opened, when fewer bytes than given are written,
// or when the zip reports an error after closing it.
bool Parte(QuaZip& zip, const QString& nombre, const QByteArray& datos) {
    QuaZipFile parte(&zip);
    if (!parte.open(QIODevice::WriteOnly, QuaZipNewInfo(nombre))) return false;
    const bool ok = parte.write(datos) == datos.size();
    parte.close();
    return ok && parte.getZipError() == 0;
}

} // namespace

bool EscribirXlsx(const QString& ruta, const QList<HojaEscrita>& hojas) {
    const QString ns = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    const QString nsR = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    // styles: 0 plain, 1 bold title, 2 date; then one per distinct column format
    QStringList formatos{QStringLiteral("dd/mm/yyyy")};
    for (const HojaEscrita& h : hojas)
        for (const QString& f : h.formatos)
            if (!f.isEmpty() && f != u"@" && !formatos.contains(f)) formatos << f;
    // style index: 0 plain, 1 bold, 2 date (format 164), 3 text (@), 4.. the other formats (165..)
    auto indiceEstilo = [&](const QString& f) -> int {
        if (f.isEmpty()) return 0;
        if (f == u"@") return 3;
        // This must match the order of cellXfs written below. With formatos = {dd/mm/yyyy, 0.00},
        // "0.00" is at index 1 and gets style 4, whose xf uses numFmtId 165.
        const int i = int(formatos.indexOf(f));
        return i == 0 ? 2 : 3 + i;
    };

    QStringList cadenas;
    QHash<QString, int> indices;
    // The shared-string index of a text: its first appearance gets the next number and later
    // appearances reuse it, so the table holds each text once, in order of first use.
    auto cadena = [&](const QString& t) {
        auto it = indices.constFind(t);
        if (it != indices.constEnd()) return it.value();
        indices.insert(t, int(cadenas.size()));
        cadenas << t;
        return int(cadenas.size() - 1);
    };

    const QFileInfo destino(ruta);
    // The temporary file sits in the target's directory, so the final rename stays within one
    // directory; any leftover from an earlier run is removed first.
    const QString temporal =
        destino.absoluteDir().filePath(QStringLiteral(".") + destino.fileName() + QStringLiteral(".escribiendo"));
    QFile::remove(temporal);
    QuaZip zip(temporal);
    if (!zip.open(QuaZip::mdCreate)) return false;
    QList<QByteArray> partesHoja;
    for (const HojaEscrita& h : hojas) {
        QByteArray datos;
        QXmlStreamWriter w(&datos);
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("worksheet"));
        w.writeDefaultNamespace(ns);
        // The cols element is written only when the sheet has formats or widths, with one col per
        // title. A column without a width gets 12, and one whose style index is 0 gets no style
        // attribute.
        if (!h.formatos.isEmpty() || !h.anchos.isEmpty()) {
            w.writeStartElement(QStringLiteral("cols"));
            for (int c = 0; c < h.titulos.size(); ++c) {
                w.writeEmptyElement(QStringLiteral("col"));
                w.writeAttribute(QStringLiteral("min"), QString::number(c + 1));
                w.writeAttribute(QStringLiteral("max"), QString::number(c + 1));
                w.writeAttribute(QStringLiteral("width"), QString::number(h.anchos.value(c, 12)));
                w.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
                const int s = indiceEstilo(h.formatos.value(c));
                if (s) w.writeAttribute(QStringLiteral("style"), QString::number(s));
            }
            w.writeEndElement();
        }
        w.writeStartElement(QStringLiteral("sheetData"));
        QList<QVariantList> filas;
        QVariantList titulos;
        for (const QString& t : h.titulos)
            titulos << t;
        // The titles become row 1 and the data rows follow, so row r of this list is spreadsheet
        // row r + 1.
        filas << titulos << h.filas;
        for (int r = 0; r < filas.size(); ++r) {
            w.writeStartElement(QStringLiteral("row"));
            w.writeAttribute(QStringLiteral("r"), QString::number(r + 1));
            for (int c = 0; c < filas.at(r).size(); ++c) {
                const QVariant& v = filas.at(r).at(c);
                // An invalid QVariant writes no c element, leaving the cell empty.
                if (!v.isValid()) continue;
                w.writeStartElement(QStringLiteral("c"));
                w.writeAttribute(QStringLiteral("r"), Columna(c) + QString::number(r + 1));
                if (v.typeId() == QMetaType::QDate) {
                    w.writeAttribute(QStringLiteral("s"), QStringLiteral("2"));
                    // The serial day number is counted from 30/12/1899: for 01/03/1900 that is 2
                    // days to 01/01/1900, plus 31 and 28, so 61.
                    w.writeTextElement(QStringLiteral("v"), QString::number(QDate(1899, 12, 30).daysTo(v.toDate())));
                } else if (v.typeId() == QMetaType::QString) {
                    w.writeAttribute(QStringLiteral("t"), QStringLiteral("s"));
                    // Texts are stored by shared-string index; in the title row they take the bold
                    // style 1.
                    if (r == 0) w.writeAttribute(QStringLiteral("s"), QStringLiteral("1"));
                    w.writeTextElement(QStringLiteral("v"), QString::number(cadena(v.toString())));
                } else {
                    // a number carries its column's number format itself, not only through the column
                    const int s = r == 0 ? 0 : indiceEstilo(h.formatos.value(c));
                    // Only the formats past index 3 are put on numbers; the plain, date and text
                    // styles are not.
                    if (s > 3) w.writeAttribute(QStringLiteral("s"), QString::number(s));
                    w.writeTextElement(QStringLiteral("v"), QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest));
                }
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndDocument();
        partesHoja << datos;
    }

    QByteArray libro, relaciones, tipos, compartidas, estilos;
    {
        QXmlStreamWriter w(&libro);
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("workbook"));
        w.writeDefaultNamespace(ns);
        w.writeNamespace(nsR, QStringLiteral("r"));
        w.writeStartElement(QStringLiteral("sheets"));
        for (int i = 0; i < hojas.size(); ++i) {
            w.writeEmptyElement(QStringLiteral("sheet"));
            // A sheet with no name is called Hoja1, Hoja2… by its position; sheet i is tied by
            // rId(i+1) to its relationship entry.
            w.writeAttribute(QStringLiteral("name"),
                             hojas.at(i).nombre.isEmpty() ? QStringLiteral("Hoja%1").arg(i + 1) : hojas.at(i).nombre);
            w.writeAttribute(QStringLiteral("sheetId"), QString::number(i + 1));
            w.writeAttribute(nsR, QStringLiteral("id"), QStringLiteral("rId%1").arg(i + 1));
        }
        // writeEndDocument closes the sheets and workbook elements still open.
        w.writeEndDocument();
    }
    {
        QXmlStreamWriter w(&relaciones);
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("Relationships"));
        w.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
        const QString base = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
        for (int i = 0; i < hojas.size(); ++i) {
            w.writeEmptyElement(QStringLiteral("Relationship"));
            w.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(i + 1));
            w.writeAttribute(QStringLiteral("Type"), base + QStringLiteral("worksheet"));
            w.writeAttribute(QStringLiteral("Target"), QStringLiteral("worksheets/sheet%1.xml").arg(i + 1));
        }
        const int n = int(hojas.size());
        for (const auto& [tipo, destino] : {std::pair{QStringLiteral("sharedStrings"), QStringLiteral("sharedStrings.xml")},
                                            std::pair{QStringLiteral("styles"), QStringLiteral("styles.xml")}}) {
            w.writeEmptyElement(QStringLiteral("Relationship"));
            // The shared strings and the styles take the two ids after the sheets: with two
            // sheets, rId3 and rId4.
            w.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(n + (tipo == u"styles" ? 2 : 1)));
            w.writeAttribute(QStringLiteral("Type"), base + tipo);
            w.writeAttribute(QStringLiteral("Target"), destino);
        }
        w.writeEndDocument();
    }
    {
        QXmlStreamWriter w(&compartidas);
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("sst"));
        w.writeDefaultNamespace(ns);
        w.writeAttribute(QStringLiteral("uniqueCount"), QString::number(cadenas.size()));
        for (const QString& t : cadenas) {
            w.writeStartElement(QStringLiteral("si"));
            w.writeStartElement(QStringLiteral("t"));
            // Leading or trailing whitespace is marked with xml:space="preserve" so that it is
            // kept when read.
            if (t != t.trimmed()) w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            w.writeCharacters(t);
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndDocument();
    }
    {
        QXmlStreamWriter w(&estilos);
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("styleSheet"));
        w.writeDefaultNamespace(ns);
        w.writeStartElement(QStringLiteral("numFmts"));
        for (int i = 0; i < formatos.size(); ++i) {
            w.writeEmptyElement(QStringLiteral("numFmt"));
            w.writeAttribute(QStringLiteral("numFmtId"), QString::number(164 + i));
            w.writeAttribute(QStringLiteral("formatCode"), formatos.at(i));
        }
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("fonts"));
        w.writeStartElement(QStringLiteral("font"));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("font"));
        w.writeEmptyElement(QStringLiteral("b"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("fills"));
        w.writeStartElement(QStringLiteral("fill"));
        w.writeEmptyElement(QStringLiteral("patternFill"));
        w.writeAttribute(QStringLiteral("patternType"), QStringLiteral("none"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("borders"));
        w.writeEmptyElement(QStringLiteral("border"));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("cellXfs"));
        // Each xf's position in cellXfs is the style index that indiceEstilo gives: 0 plain, 1
        // bold font, 2 the date format 164, 3 the built-in text format 49, then 165 onwards from
        // index 4.
        auto xf = [&w](int numFmt, int font) {
            w.writeEmptyElement(QStringLiteral("xf"));
            w.writeAttribute(QStringLiteral("numFmtId"), QString::number(numFmt));
            w.writeAttribute(QStringLiteral("fontId"), QString::number(font));
            w.writeAttribute(QStringLiteral("fillId"), QStringLiteral("0"));
            w.writeAttribute(QStringLiteral("borderId"), QStringLiteral("0"));
            if (numFmt) w.writeAttribute(QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
        };
        xf(0, 0);
        xf(0, 1);
        xf(164, 0);
        xf(49, 0); // "@"
        // The loop starts at 1 because formatos[0], the date, already has its xf.
        for (int i = 1; i < formatos.size(); ++i)
            xf(164 + i, 0);
        w.writeEndDocument();
    }
    {
        QXmlStreamWriter w(&tipos);
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("Types"));
        w.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
        auto defecto = [&w](const char* ext, const char* tipo) {
            w.writeEmptyElement(QStringLiteral("Default"));
            w.writeAttribute(QStringLiteral("Extension"), QString::fromLatin1(ext));
            w.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(tipo));
        };
        auto propio = [&w](const QString& parte, const char* tipo) {
            w.writeEmptyElement(QStringLiteral("Override"));
            w.writeAttribute(QStringLiteral("PartName"), parte);
            w.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(tipo));
        };
        // Every .rels and .xml part gets a default type, and the workbook, each sheet, the shared
        // strings and the styles get an override naming their own type.
        defecto("rels", "application/vnd.openxmlformats-package.relationships+xml");
        defecto("xml", "application/xml");
        propio(QStringLiteral("/xl/workbook.xml"), "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
        for (int i = 0; i < hojas.size(); ++i)
            propio(QStringLiteral("/xl/worksheets/sheet%1.xml").arg(i + 1),
                   "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
        propio(QStringLiteral("/xl/sharedStrings.xml"), "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
        propio(QStringLiteral("/xl/styles.xml"), "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
        w.writeEndDocument();
    }
    // The package's root relationship, which points readers to xl/workbook.xml.
    const QByteArray raiz =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/></Relationships>";
    // The && chain stops at the first part that fails to be written, and the sheets are added only
    // when all of these went in.
    bool ok = Parte(zip, QStringLiteral("[Content_Types].xml"), tipos) && Parte(zip, QStringLiteral("_rels/.rels"), raiz) &&
              Parte(zip, QStringLiteral("xl/workbook.xml"), libro) &&
              Parte(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), relaciones) &&
              Parte(zip, QStringLiteral("xl/sharedStrings.xml"), compartidas) &&
              Parte(zip, QStringLiteral("xl/styles.xml"), estilos);
    for (int i = 0; ok && i < partesHoja.size(); ++i)
        ok = Parte(zip, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), partesHoja.at(i));
    zip.close();
    // Errors that surface only when the zip is closed also make the write fail.
    ok = ok && zip.getZipError() == 0;
    // rename() replaces the old file in one step
    if (ok) ok = std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(ruta).constData()) == 0;
    // On any failure the temporary file is deleted.
    if (!ok) QFile::remove(temporal);
    return ok;
}
