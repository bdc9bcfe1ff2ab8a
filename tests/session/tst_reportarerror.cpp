// The module's error report: the dialog's text, title and buttons, the answer, the line in
// "ZKERR.LOG" and where that log lies (TMP when TEMP is set, else the temporary folder).
#include "CNStuffContable.h"
#include "DialogosGuionados.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using CNStuffContable::ReportarError;

namespace {

QString leer(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<no existe>");
    return QString::fromUtf8(f.readAll());
}

} // namespace

class PruebaReportarError : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void reporte_data();
    void reporte();
    void errorCeroCreaRegistroVacio();
    void carpetaDelRegistro_data();
    void carpetaDelRegistro();
    void registroImposibleAvisaIgual();

private:
    QTemporaryDir temp_, tmp_, tmpdir_;
    QByteArray temp0_, tmp0_, tmpdir0_;
};

void PruebaReportarError::init() {
    temp0_ = qgetenv("TEMP");
    tmp0_ = qgetenv("TMP");
    tmpdir0_ = qgetenv("TMPDIR");
    QFile::remove(temp_.filePath("ZKERR.LOG"));
    QFile::remove(tmp_.filePath("ZKERR.LOG"));
    QFile::remove(tmpdir_.filePath("ZKERR.LOG"));
    qputenv("TEMP", temp_.path().toLocal8Bit());
    qputenv("TMP", tmp_.path().toLocal8Bit());
    qputenv("TMPDIR", tmpdir_.path().toLocal8Bit());
}

void PruebaReportarError::cleanup() {
    qputenv("TEMP", temp0_);
    qputenv("TMP", tmp0_);
    qputenv("TMPDIR", tmpdir0_);
}

void PruebaReportarError::reporte_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QVariant>("botones");
    QTest::addColumn<QVariant>("rutina");
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<int>("estilo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("resto");
    QTest::newRow("ignorar") << 3021 << QVariant() << QVariant("FORM_LOAD") << 5 << 18
                             << "Ha ocurrido el Siguiente Error (3021) Sin registro actual."
                             << "ADODB.Recordset - FORM_LOAD Aviso al operador!!! "
                             << " Rutina: - FORM_LOAD Mensaje Ha ocurrido el Siguiente Error (3021) Sin registro actual. "
                                "Respondió : Ignorar\r\n";
    QTest::newRow("hresult negativo sin rutina")
        << int(0x80004005u) << QVariant() << QVariant() << 4 << 18
        << "Ha ocurrido el Siguiente Error (-2147467259) Sin registro actual."
        << "ADODB.Recordset Aviso al operador!!! "
        << " Rutina:  Mensaje Ha ocurrido el Siguiente Error (-2147467259) Sin registro actual. Respondió : Reintentar\r\n";
    QTest::newRow("solo aceptar") << 3021 << QVariant(0) << QVariant("HScroll1_Change") << 1 << 0
                                  << "Ha ocurrido el Siguiente Error (3021) Sin registro actual."
                                  << "ADODB.Recordset - HScroll1_Change Aviso al operador!!! "
                                  << " Rutina: - HScroll1_Change Mensaje Ha ocurrido el Siguiente Error (3021) Sin "
                                     "registro actual. Respondió : \r\n";
}

void PruebaReportarError::reporte() {
    QFETCH(int, numero);
    QFETCH(QVariant, botones);
    QFETCH(QVariant, rutina);
    QFETCH(int, respuesta);
    DialogosGuionados dialogos;
    dialogos.respuestas.enqueue(respuesta);
    const ErrorEjecucion e(numero, "  Sin registro actual.  ", "ADODB.Recordset");
    QCOMPARE(int(ReportarError(e, botones, rutina)), respuesta);
    QCOMPARE(dialogos.mensajes.size(), 1);
    QTEST(dialogos.ultimo().texto, "texto");
    QTEST(dialogos.ultimo().titulo, "titulo");
    QTEST(dialogos.ultimo().estilo, "estilo");
    const QString linea = leer(tmp_.filePath("ZKERR.LOG"));
    QCOMPARE(linea.count("\r\n"), 1);
    QVERIFY2(QRegularExpression("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d").match(linea).hasMatch(), qPrintable(linea));
    QTEST(linea.mid(19), "resto");
}

void PruebaReportarError::errorCeroCreaRegistroVacio() {
    DialogosGuionados dialogos;
    QCOMPARE(int(ReportarError(ErrorEjecucion(0, "nada"))), 0);
    QVERIFY(dialogos.mensajes.isEmpty());
    QCOMPARE(leer(tmp_.filePath("ZKERR.LOG")), QString());
    // A second report appends; nothing is overwritten.
    ReportarError(ErrorEjecucion(5, "a"));
    ReportarError(ErrorEjecucion(5, "b"));
    QCOMPARE(leer(tmp_.filePath("ZKERR.LOG")).count("\r\n"), 2);
}

void PruebaReportarError::carpetaDelRegistro_data() {
    QTest::addColumn<bool>("conTemp");
    QTest::addColumn<bool>("conTmp");
    QTest::addColumn<QString>("carpeta");
    QTest::newRow("TEMP y TMP: TMP") << true << true << "tmp";
    QTest::newRow("sin TEMP ni TMP: la temporal de la biblioteca") << false << false << "tmpdir";
    QTest::newRow("TEMP sin TMP: la temporal de la biblioteca") << true << false << "temp";
}

void PruebaReportarError::carpetaDelRegistro() {
    QFETCH(bool, conTemp);
    QFETCH(bool, conTmp);
    QFETCH(QString, carpeta);
    if (!conTemp) qunsetenv("TEMP");
    if (!conTmp) qunsetenv("TMP");
    DialogosGuionados dialogos;
    ReportarError(ErrorEjecucion(13, "Tipos no coinciden"), QVariant(), QStringLiteral("FormLoad"));
    const QString esperado = carpeta == "tmp" ? tmp_.path() : carpeta == "temp" ? temp_.path() : tmpdir_.path();
    for (const QString& d : {temp_.path(), tmp_.path(), tmpdir_.path()}) {
        const bool hay = QFile::exists(d + "/ZKERR.LOG");
        QCOMPARE(hay, d == esperado);
    }
}

// Without a log the user still sees the error and the answer still counts.
void PruebaReportarError::registroImposibleAvisaIgual() {
    qputenv("TMP", (tmp_.path() + "/no/existe").toLocal8Bit());
    DialogosGuionados dialogos;
    dialogos.respuestas.enqueue(4);
    QCOMPARE(int(ReportarError(ErrorEjecucion(13, "Tipos no coinciden"))), 4);
    QCOMPARE(dialogos.mensajes.size(), 1);
}

QTEST_MAIN(PruebaReportarError)
#include "tst_reportarerror.moc"
