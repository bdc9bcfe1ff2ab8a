// The lookups' files: records of "consultas.kvd" (blank or NUL padding, Windows-1252 text, cut
// and corrupt files), the shipped demo file as the tool writes it, and the column widths of
// "CONSULTASLEN.KVD" rewritten through "CONSULTASLEN.AUX".
#include "AnchosColumnas.h"
#include "MascaraConsultas.h"
#include "MascarasDemo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray Registro(const QByteArray& tabla, const QByteArray& columnas, const QByteArray& condicion, char relleno) {
    QByteArray r(RegistroMascara::Largo, relleno);
    r.replace(100, tabla.size(), tabla);
    r.replace(200, columnas.size(), columnas);
    r.replace(700, condicion.size(), condicion);
    return r;
}

bool Escribir(const QString& ruta, const QByteArray& contenido) {
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenido) == contenido.size();
}

QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstArchivosConsulta : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void registro();
    void busqueda();
    void archivosDanados_data();
    void archivosDanados();
    void archivoDemo();
    void anchos();
};

void TstArchivosConsulta::registro() {
    // Blank padding, NUL padding, text after the first NUL, Windows-1252 letters.
    QByteArray bytes = Registro("  MA_CUENTAS  ", "|CODIGO|DESCRIPCION|", "x = 1\0basura", ' ');
    bytes.replace(700, 12, QByteArray("x = 1\0basura", 12));
    RegistroMascara r = RegistroMascara::Decodificar(bytes);
    QCOMPARE(r.tabla, QString("MA_CUENTAS"));
    QCOMPARE(r.columnas, QString("|CODIGO|DESCRIPCION|"));
    QCOMPARE(r.condicion, QString("x = 1"));

    r = RegistroMascara::Decodificar(Registro("V_TA_\xD1" "AND\xDA", "A|B", "", '\0'));
    QCOMPARE(r.tabla, QString::fromUtf8("V_TA_ÑANDÚ"));
    QCOMPARE(r.condicion, QString());
    QCOMPARE(RegistroMascara::Decodificar(Registro("T", "\x80", "", '\0')).columnas, QString::fromUtf8("€"));

    // What the tool writes reads back the same.
    const RegistroMascara escrito{QString::fromUtf8("Depósitos"), "V_TA_DEPOSITO", "|IdDeposito|", "UNIDADNEGOCIO = 'Ñ'"};
    const QByteArray codificado = escrito.Codificar();
    QCOMPARE(codificado.size(), RegistroMascara::Largo);
    const RegistroMascara leido = RegistroMascara::Decodificar(codificado);
    QCOMPARE(leido.descripcion, escrito.descripcion);
    QCOMPARE(leido.tabla, escrito.tabla);
    QCOMPARE(leido.columnas, escrito.columnas);
    QCOMPARE(leido.condicion, escrito.condicion);
}

void TstArchivosConsulta::busqueda() {
    const QString ruta = dir_.filePath("consultas.kvd");
    QVERIFY(Escribir(ruta, Registro("OTRA", "|A|B|", "", ' ') + Registro("vt_clientes", "|CODIGO|NOMBRE|", "", '\0') +
                               Registro("VT_CLIENTES", "|SEGUNDO|", "", ' ')));
    const auto r = MascaraConsultas::Buscar(ruta, "  VT_Clientes ");
    QVERIFY(r.has_value());
    QCOMPARE(r->columnas, QString("|CODIGO|NOMBRE|"));
    QVERIFY(!MascaraConsultas::Buscar(ruta, "NO_ESTA").has_value());
    QVERIFY(!MascaraConsultas::Buscar(dir_.filePath("no-existe.kvd"), "OTRA").has_value());
    QCOMPARE(MascaraConsultas::Leer(ruta).size(), 3);
}

void TstArchivosConsulta::archivosDanados_data() {
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<bool>("hallado");
    QTest::newRow("vacio") << QByteArray() << false;
    QTest::newRow("corto antes de la tabla") << QByteArray(60, 'x') << false;
    // A cut last record still reads as far as it goes.
    QTest::newRow("ultimo registro cortado") << Registro("A", "", "", ' ') + Registro("T", "|X|Y|", "", ' ').left(203) << true;
    QByteArray basura(5000, '\0');
    for (int i = 0; i < basura.size(); ++i) basura[i] = char((i * 7919) % 256);
    QTest::newRow("basura") << basura << false;
    QTest::newRow("texto sin registros") << QByteArray("T,|X|Y|\r\n") << false;
}

void TstArchivosConsulta::archivosDanados() {
    QFETCH(QByteArray, contenido);
    QFETCH(bool, hallado);
    const QString ruta = dir_.filePath("danado.kvd");
    QVERIFY(Escribir(ruta, contenido));
    const auto r = MascaraConsultas::Buscar(ruta, "T");
    QCOMPARE(r.has_value(), hallado);
    if (hallado) QCOMPARE(r->columnas, QString("|X|"));
}

void TstArchivosConsulta::archivoDemo() {
    // The shipped file is exactly what the tool writes from the demo definitions.
    const QByteArray enviado = Leer(QStringLiteral(BDU_FUENTES) + "/schema/demo/consultas.kvd");
    QByteArray esperado;
    for (const RegistroMascara& r : MascarasDemo()) esperado += r.Codificar();
    QCOMPARE(enviado.size(), esperado.size());
    QVERIFY(enviado == esperado);
    const QString ruta = dir_.filePath("demo.kvd");
    QVERIFY(MascaraConsultas::Escribir(ruta, MascarasDemo()));
    QVERIFY(Leer(ruta) == esperado);
}

void TstArchivosConsulta::anchos() {
    const QString kvd = dir_.filePath("CONSULTASLEN.KVD"), aux = dir_.filePath("CONSULTASLEN.AUX");
    QFile::remove(kvd);
    QCOMPARE(AnchosColumnas::Leer(kvd, "V_TA_RUBROS"), QStringList());

    // A missing file counts as empty.
    QVERIFY(AnchosColumnas::Escribir(kvd, aux, "V_TA_RUBROS", AnchosColumnas::TextoAnchos({1440, 2880})));
    QCOMPARE(Leer(kvd), QByteArray("\"V_TA_RUBROS\",\"1440|2880|\"\r\n"));
    QVERIFY(!QFile::exists(aux));

    // Other tables' lines (and lines that do not read) are kept; the table's own is replaced.
    QVERIFY(Escribir(kvd, "\"MA_CUENTAS\",\"100|200|\"\r\nbasura sin comillas\r\n\"v_ta_rubros\",\"1|2|\"\r\n\"X\",\"9|\"\r\n"));
    QCOMPARE(AnchosColumnas::Leer(kvd, "V_TA_RUBROS"), QStringList{"1|2|"});
    QVERIFY(AnchosColumnas::Escribir(kvd, aux, "V_TA_RUBROS", "300|400|"));
    QCOMPARE(Leer(kvd), QByteArray("\"MA_CUENTAS\",\"100|200|\"\r\nbasura sin comillas\r\n\"X\",\"9|\"\r\n\"V_TA_RUBROS\",\"300|400|\"\r\n"));
    QCOMPARE(AnchosColumnas::Leer(kvd, "ma_cuentas"), QStringList{"100|200|"});

    // A line cut inside its quotes, or with one field only, does not read.
    QVERIFY(Escribir(kvd, "\"T\",\"10|20\r\n\"T\"\r\n\"T\",\"5|\"\r\n"));
    QCOMPARE(AnchosColumnas::Leer(kvd, "T"), QStringList{"5|"});
}

QTEST_GUILESS_MAIN(TstArchivosConsulta)
#include "tst_archivosconsulta.moc"
