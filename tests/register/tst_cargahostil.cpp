// Cells a file does not say plainly, loaded for real on SQLite and PostgreSQL: a row with one
// Windows-1252 byte in a UTF-8 file, or a NUL byte in a text, is refused under its column with
// the reason, while the file's other rows are stored with their accents as written. Titles not
// found in a file read as Windows-1252 are reported with that assumption. What a file shows is
// what the dry run takes, or one line says why not: formulas without a saved result (.xlsx and
// .ods), an amount merged over two rows, two columns of one field that disagree, dates in
// month/day order or in both orders, an error cell, a percent figure, a 16-digit identification;
// and the report file escapes control characters.
#include "EditorDePrueba.h"

#include "CargaLinea.h"
#include "CargaLote.h"
#include "InformeCarga.h"
#include "LibFunciones.h"

#include <QFile>
#include <QRegularExpression>

#include <quazip.h>
#include <quazipfile.h>

namespace {
using Motor = BaseDePrueba::Motor;

const QByteArray Titulos =
    "Cuenta;Identificación;Fecha de compra;Costo;Ejercicio;Vida útil;Ubicación;Afectado a;"
    "Descripción;Valor de Recupero";
const QByteArray Buena = "1.2.01.03;NB-01;01/02/2026;1500;2026;3;Depósito;Ventas;Notebook;";

bool Zip(const QString& ruta, const QString& parte, const QByteArray& datos) {
    QuaZip zip(ruta);
    if (!zip.open(QuaZip::mdCreate)) return false;
    QList<QPair<QString, QByteArray>> partes{{parte, datos}};
    if (parte.startsWith(u"xl/"))
        partes = {
            {QStringLiteral("xl/workbook.xml"),
             "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<sheets><sheet name=\"Bienes\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
            {QStringLiteral("xl/_rels/workbook.xml.rels"),
             "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
            {parte, datos}};
    for (const auto& [nombre, contenido] : partes) {
        QuaZipFile p(&zip);
        if (!p.open(QIODevice::WriteOnly, QuaZipNewInfo(nombre))) return false;
        p.write(contenido);
    }
    zip.close();
    return zip.getZipError() == 0;
}

// The file of a case, from its rows written as CSV with ";": as they are for a .csv, or as a
// workbook (.xlsx) or document (.ods) whose cells are numbers where the text is one, formulas
// where it starts with "=" (with the result after a "|", or none saved), texts otherwise.
QString EscribirCaso(const QString& ruta, const QByteArray& filas, const QByteArray& combinadas) {
    if (ruta.endsWith(u".csv")) {
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(filas);
        return ruta;
    }
    static const QRegularExpression numero(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    const bool ods = ruta.endsWith(u".ods");
    QByteArray xml;
    int r = 0;
    for (const QByteArray& linea : filas.split('\n')) {
        ++r;
        xml += ods ? "<table:table-row>" : "<row r=\"" + QByteArray::number(r) + "\">";
        int c = 0;
        for (const QByteArray& celda : linea.split(';')) {
            const QByteArray ref = QByteArray(1, char('A' + c++)) + QByteArray::number(r);
            const QString texto = QString::fromUtf8(celda);
            const QByteArray valor = celda.contains('|') ? celda.mid(celda.indexOf('|') + 1) : QByteArray();
            const QByteArray escapado = texto.toHtmlEscaped().toUtf8();
            if (ods) {
                if (celda.isEmpty())
                    xml += "<table:table-cell/>";
                else if (celda.startsWith('='))
                    xml += "<table:table-cell table:formula=\"of:" + celda.split('|').first() +
                           "\" office:value-type=\"float\"" +
                           (valor.isEmpty() ? "" : " office:value=\"" + valor + "\"") + "/>";
                else if (numero.match(texto).hasMatch())
                    xml += "<table:table-cell office:value-type=\"float\" office:value=\"" + celda + "\"/>";
                else
                    xml += "<table:table-cell office:value-type=\"string\"><text:p>" + escapado +
                           "</text:p></table:table-cell>";
            } else if (celda.startsWith('=')) {
                xml += "<c r=\"" + ref + "\"><f>" + celda.mid(1).split('|').first() + "</f>" +
                       (valor.isEmpty() ? "" : "<v>" + valor + "</v>") + "</c>";
            } else if (numero.match(texto).hasMatch()) {
                xml += "<c r=\"" + ref + "\"><v>" + celda + "</v></c>";
            } else if (!celda.isEmpty()) {
                xml += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + escapado + "</t></is></c>";
            }
        }
        xml += ods ? "</table:table-row>" : "</row>";
    }
    if (ods)
        Zip(ruta, QStringLiteral("content.xml"),
            "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
            "<table:table table:name=\"Bienes\">" +
                xml + "</table:table></office:spreadsheet></office:body></office:document-content>");
    else
        Zip(ruta, QStringLiteral("xl/worksheets/sheet1.xml"),
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
                xml + "</sheetData>" +
                (combinadas.isEmpty() ? QByteArray()
                                      : "<mergeCells><mergeCell ref=\"" + combinadas + "\"/></mergeCells>") +
                "</worksheet>");
    return ruta;
}

} // namespace

class TstCargaHostil : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

  private slots:
    void initTestCase() { LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    void cleanupTestCase() { LibFunciones::resetLocale(); }

    void celdasQueNoSeLeenRechazanSuFila_data() {
        QTest::addColumn<Motor>("motor");
        for (auto m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
    }
    void celdasQueNoSeLeenRechazanSuFila() {
        QFETCH(Motor, motor);
        SesionDelRegistro sesion(motor);
        QFile f(dir_.filePath(QStringLiteral("bienes.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("Cuenta;Identificación;Fecha de compra;Costo;Ejercicio;Vida "
                           "útil;Ubicación;Afectado a;Descripción\n"
                           "1.2.01.03;NB-01;01/02/2026;1.500,75;2026;3;Depósito;Ventas;Notebook\n"
                           "1.2.01.03;NB-02;01/02/2026;100;2026;3;Dep\xF3sito;Ventas;Mesa\n"
                           "1.2.01.03;NB-03;01/02/2026;100;2026;3;Oficina;Ventas;Si") +
                QByteArray(1, '\0') + "lla\n");
        f.close();
        CargaLote carga(sesion.db);
        QVERIFY2(carga.Abrir(f.fileName()), qPrintable(carga.errorGeneral));
        QCOMPARE(carga.Grabar(false), CargaLote::Resultado::ConRechazos);
        QCOMPARE(carga.grabadas, 1);
        QCOMPARE(sesion.base.Valor(QStringLiteral("SELECT UBICACION FROM MA_BIENES WHERE SERIE = 'NB-01'"))
                     .toString()
                     .trimmed(),
                 QStringLiteral("Depósito"));
        QCOMPARE(
            sesion.base
                .Valor(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES WHERE SERIE IN ('NB-02', 'NB-03')"))
                .toInt(),
            0);
        const QList<ProblemaCarga> problemas = carga.Problemas();
        QCOMPARE(problemas.size(), 2);
        QCOMPARE(problemas.at(0).fila, 3);
        QCOMPARE(problemas.at(0).columna, QStringLiteral("Ubicación"));
        QVERIFY2(problemas.at(0).mensaje.contains(QStringLiteral("no está en UTF-8")),
                 qPrintable(problemas.at(0).mensaje));
        QCOMPARE(problemas.at(1).fila, 4);
        QCOMPARE(problemas.at(1).columna, QStringLiteral("Descripción"));
        QVERIFY2(problemas.at(1).mensaje.contains(QStringLiteral("carácter de control")),
                 qPrintable(problemas.at(1).mensaje));
    }

    // What a file shows is what is stored, or the row says why it cannot be: a formula without
    // its result, a figure merged over several rows, two columns of one field that disagree, a
    // date that reads both ways in a column written both ways. Dates in month/day order are read
    // so; a long number in a text column keeps its digits; a formula's saved result is taken.
    void loQueMuestraElArchivo_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("filas");
        QTest::addColumn<QByteArray>("combinadas");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("columna"); // the column with the refusal; empty: the row is valid
        QTest::addColumn<QString>("mensaje"); // the refusal, or "CAMPO=valor" stored for a valid row
        const QByteArray otra = "1.2.01.03;NB-02;01/02/2026;;2026;3;Depósito;Ventas;Silla;";
        QTest::newRow("fórmula sin resultado en el recupero")
            << "f1.xlsx" << Titulos + "\n" + Buena + "=50*2" << QByteArray() << 2 << "Valor de Recupero"
            << "La celda J2 es una fórmula sin resultado guardado: abra el archivo en su planilla y guárdelo "
               "de nuevo";
        QTest::newRow("fórmula sin resultado en el costo de un documento")
            << "f2.ods" << Titulos + "\n1.2.01.03;NB-01;01/02/2026;=1000+500;2026;3;Depósito;Ventas;Notebook;"
            << QByteArray() << 2 << "Costo"
            << "La celda D2 es una fórmula sin resultado guardado";
        QTest::newRow("fórmula con su resultado")
            << "f3.xlsx" << Titulos + "\n" + Buena + "=50*2|100" << QByteArray() << 2 << ""
            << "VALOR_RECUPERO=100";
        QTest::newRow("costo combinado sobre dos filas")
            << "m.xlsx" << Titulos + "\n" + Buena + "\n" + otra << QByteArray("D2:D3") << 3 << "Costo"
            << "La cifra 1500 está en celdas combinadas sobre varias filas (D2:D3)";
        QTest::newRow("dos columnas de costo que difieren")
            << "d1.csv" << Titulos + ";Costo Original\n" + Buena + ";1600" << QByteArray() << 2 << "Costo"
            << "Las columnas «Costo» (D) y «Costo Original» (K) dicen distinto en esta fila (1500 y 1600)";
        QTest::newRow("dos columnas de costo que coinciden")
            << "d2.csv" << Titulos + ";Costo Original\n" + Buena + ";1.500,00" << QByteArray() << 2 << ""
            << "COSTO=1500";
        QTest::newRow("la segunda columna donde la primera está vacía")
            << "d3.csv" << Titulos + ";Costo Original\n" + otra + ";700" << QByteArray() << 2 << ""
            << "COSTO=700";
        QTest::newRow("fechas mes/día")
            << "us.csv"
            << QByteArray(Titulos).replace(';', ',') +
                   "\n1.2.01.03,NB-01,03/05/2026,1500.50,2026,3,Depósito,Ventas,Notebook,\n"
                   "1.2.01.03,NB-02,11/30/2026,99.5,2026,3,Depósito,Ventas,Silla,"
            << QByteArray() << 2 << ""
            << "FECHA_COMPRA=05/03/2026";
        QTest::newRow("fechas en los dos órdenes")
            << "dos.csv"
            << Titulos + "\n" + QByteArray(Buena).replace("01/02/2026", "13/02/2026") + "\n" +
                   QByteArray(otra).replace("01/02/2026;", "02/13/2026;10") + "\n" +
                   QByteArray(Buena).replace("NB-01;01/02/2026", "NB-03;03/05/2026")
            << QByteArray() << 4 << "Fecha de compra"
            << "La fecha «03/05/2026» se lee de dos maneras";
        QTest::newRow("error de la planilla")
            << "na.csv" << Titulos + "\n" + QByteArray(Buena).replace(";1500;", ";#N/A;") << QByteArray() << 2
            << "Costo"
            << "La celda muestra el error #N/A de la planilla, no un valor";
        QTest::newRow("coeficiente en porcentaje")
            << "pc.csv" << Titulos + ";Coeficiente\n" + Buena + ";100%" << QByteArray() << 2 << "Coeficiente"
            << "La cifra «100%» está escrita como porcentaje: escríbala como número (100% es 1; 105% es "
               "1,05)";
        QTest::newRow("identificación de 16 cifras")
            << "id.xlsx" << Titulos + "\n" + QByteArray(Buena).replace("NB-01", "1234567890123456")
            << QByteArray() << 2 << ""
            << "SERIE=1234567890123456";
    }
    void loQueMuestraElArchivo() {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, filas);
        QFETCH(QByteArray, combinadas);
        QFETCH(int, fila);
        QFETCH(QString, columna);
        QFETCH(QString, mensaje);
        SesionDePrueba sesion(Motor::SQLite);
        CargaLote carga(sesion.db);
        QVERIFY2(carga.Abrir(EscribirCaso(dir_.filePath(nombre), filas, combinadas)),
                 qPrintable(carga.errorGeneral));
        carga.Validar();
        const FilaLote* f = nullptr;
        for (const FilaLote& candidata : carga.filas)
            if (candidata.numero == fila) f = &candidata;
        QVERIFY(f);
        QStringList problemas;
        for (const ProblemaCarga& p : f->problemas)
            problemas << p.columna + QStringLiteral(": ") + p.mensaje;
        if (columna.isEmpty()) {
            QVERIFY2(f->estado == FilaLote::Estado::Valida, qPrintable(problemas.join(u'\n')));
            const QString campo = mensaje.section(u'=', 0, 0);
            QCOMPARE(f->valores.value(campo).trimmed(), mensaje.section(u'=', 1));
            return;
        }
        QCOMPARE(f->estado, FilaLote::Estado::Rechazada);
        // one line, for what the file holds: not what the rules make of the cell
        QVERIFY2(problemas.size() == 1 &&
                     problemas.first().startsWith(columna + QStringLiteral(": ") + mensaje),
                 qPrintable(problemas.join(u'\n')));
    }

    // The report file shows a cell's control characters as "\x1B", never the raw byte.
    void informeSinCaracteresDeControl() {
        SesionDePrueba sesion(Motor::SQLite);
        const QString ruta =
            EscribirCaso(dir_.filePath(QStringLiteral("esc.csv")),
                         Titulos + "\n" + QByteArray(Buena).replace("NB-01", "NB\x1B[31m-01\x07"), {});
        CargaLote carga(sesion.db);
        QVERIFY2(carga.Abrir(ruta), qPrintable(carga.errorGeneral));
        QCOMPARE(carga.Validar(), CargaLote::Resultado::ConRechazos);
        const QString informe = dir_.filePath(QStringLiteral("esc-informe.csv"));
        QVERIFY(InformeCarga::EscribirCsv(carga, informe));
        QFile f(informe);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(!bytes.contains('\x1B') && !bytes.contains('\x07'));
        QVERIFY2(bytes.contains("NB\\x1B[31m-01\\x07"), bytes.constData());
    }

    // Titles that are not found in a file read as Windows-1252 (say, one in another code page)
    // come with what the reader assumed, not a bare "Faltan columnas obligatorias".
    void columnasFaltantesDicenLaCodificacion() {
        SesionDelRegistro sesion(Motor::SQLite);
        QFile f(dir_.filePath(QStringLiteral("mac.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Cuenta;Identificaci\x97n;Fecha de compra;Costo\n1.2.01.03;NB-01;01/02/2026;10\n");
        f.close();
        CargaLote carga(sesion.db);
        QVERIFY(!carga.Abrir(f.fileName()));
        QVERIFY2(carga.errorGeneral.contains(QStringLiteral("Faltan columnas obligatorias")),
                 qPrintable(carga.errorGeneral));
        QVERIFY2(carga.errorGeneral.contains(QStringLiteral("se leyó como Windows-1252")),
                 qPrintable(carga.errorGeneral));
    }
};

QTEST_MAIN(TstCargaHostil)
#include "tst_cargahostil.moc"
