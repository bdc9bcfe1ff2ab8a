// The .xlsx reader (planillas/LectorXlsx): any bytes as the container itself, and any bytes
// as the sheet (and, before a line "--", as the shared strings) of a sound container, are read
// or refused with a sentence, within the reading limits, without a crash or a hang.
#include "HojaArnes.h"
#include "LectorHoja.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    QByteArray bytes = Arnes::Bytes(datos, largo);
    {
        QBuffer crudo(&bytes);
        crudo.open(QIODevice::ReadOnly);
        HojaArnes::Revisar(LectorHoja::LeerXlsx(crudo, QStringLiteral("crudo.xlsx")));
    }
    QByteArray hoja = bytes, compartidos;
    if (const qsizetype corte = bytes.indexOf("\n--\n"); corte >= 0) {
        compartidos = bytes.left(corte);
        hoja = bytes.mid(corte + 4);
    }
    QByteArray libro = HojaArnes::Contenedor({
        {QStringLiteral("xl/workbook.xml"),
         "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
         "<sheet name=\"Bienes\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {QStringLiteral("xl/sharedStrings.xml"), compartidos},
        {QStringLiteral("xl/worksheets/sheet1.xml"), hoja},
    });
    QBuffer buffer(&libro);
    buffer.open(QIODevice::ReadOnly);
    HojaArnes::Revisar(LectorHoja::LeerXlsx(buffer, QStringLiteral("libro.xlsx")));
    return 0;
}
