// The module's error report: the dialog's text, title and buttons, the answer, the line in
// "ZKERR.LOG" and where that log lies (the user's state folder, never TEMP, TMP or /tmp).
#include "CNStuffContable.h"
#include "DialogosGuionados.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using CNStuffContable::ReportarError;

namespace {

// Reads the whole file as UTF-8; a file that cannot be opened gives "<no existe>", so a missing
// log never passes for an empty one.
QString leer(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<no existe>");
    return QString::fromUtf8(f.readAll());
}

} // namespace

// Each test runs with TEMP, TMP, TMPDIR, XDG_STATE_HOME and HOME pointed at folders of its own, so
// the log lands where the test looks and any write to a temporary folder can be seen.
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
    // Where the log is expected while XDG_STATE_HOME points at estado_:
    // <estado_>/bienesdeuso/ZKERR.LOG.
    QString registro() const { return estado_.filePath("bienesdeuso/ZKERR.LOG"); }
    // The folders live as long as the test object, across all test functions, which is why init
    // deletes old logs instead of relying on fresh folders.
    QTemporaryDir temp_, tmp_, tmpdir_, estado_, casa_;
    QByteArray temp0_, tmp0_, tmpdir0_, estado0_, casa0_;
};

void PruebaReportarError::init() {
    temp0_ = qgetenv("TEMP");
    tmp0_ = qgetenv("TMP");
    tmpdir0_ = qgetenv("TMPDIR");
    estado0_ = qgetenv("XDG_STATE_HOME");
    casa0_ = qgetenv("HOME");
    // Leftover logs go first because reporte and errorCeroCreaRegistroVacio count the lines in the
    // log.
    QFile::remove(registro());
    QFile::remove(temp_.filePath("ZKERR.LOG"));
    QFile::remove(tmp_.filePath("ZKERR.LOG"));
    QFile::remove(tmpdir_.filePath("ZKERR.LOG"));
    qputenv("TEMP", temp_.path().toLocal8Bit());
    qputenv("TMP", tmp_.path().toLocal8Bit());
    qputenv("TMPDIR", tmpdir_.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", estado_.path().toLocal8Bit());
    qputenv("HOME", casa_.path().toLocal8Bit());
}

// Also undoes the unset in carpetaDelRegistro and the file path set in
// registroImposibleAvisaIgual.
void PruebaReportarError::cleanup() {
    qputenv("TEMP", temp0_);
    qputenv("TMP", tmp0_);
    qputenv("TMPDIR", tmpdir0_);
    qputenv("XDG_STATE_HOME", estado0_);
    qputenv("HOME", casa0_);
}

// The resto column is the log line after its 19-character timestamp; texto shows the description
// trimmed of the blanks reporte passes it with.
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
    // 0x80004005 cast to int is -2147467259 and the text shows it signed; with no routine the
    // title drops the " - " part and the log has two blanks after "Rutina:".
    QTest::newRow("hresult negativo sin rutina")
        << int(0x80004005u) << QVariant() << QVariant() << 4 << 18
        << "Ha ocurrido el Siguiente Error (-2147467259) Sin registro actual."
        << "ADODB.Recordset Aviso al operador!!! "
        << " Rutina:  Mensaje Ha ocurrido el Siguiente Error (-2147467259) Sin registro actual. Respondió : Reintentar\r\n";
    // With botones 0 the expected style is 0, and answer 1 leaves nothing after "Respondió : " in
    // the log.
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
    // The answer is queued before the call; the scripted dialog returns it and ReportarError must
    // hand it back unchanged.
    dialogos.respuestas.enqueue(respuesta);
    const ErrorEjecucion e(numero, "  Sin registro actual.  ", "ADODB.Recordset");
    QCOMPARE(int(ReportarError(e, botones, rutina)), respuesta);
    QCOMPARE(dialogos.mensajes.size(), 1);
    QTEST(dialogos.ultimo().texto, "texto");
    QTEST(dialogos.ultimo().titulo, "titulo");
    QTEST(dialogos.ultimo().estilo, "estilo");
    const QString linea = leer(registro());
    QCOMPARE(linea.count("\r\n"), 1);
    // "dd-mm-yyyy hh:mm:ss" is 19 characters, which is where mid(19) starts the compared rest.
    QVERIFY2(QRegularExpression("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d").match(linea).hasMatch(), qPrintable(linea));
    QTEST(linea.mid(19), "resto");
}

void PruebaReportarError::errorCeroCreaRegistroVacio() {
    DialogosGuionados dialogos;
    // Error 0 returns 0 without a dialog, yet the log file is created empty: leer gives "" and not
    // "<no existe>".
    QCOMPARE(int(ReportarError(ErrorEjecucion(0, "nada"))), 0);
    QVERIFY(dialogos.mensajes.isEmpty());
    QCOMPARE(leer(registro()), QString());
    // A second report appends; nothing is overwritten.
    ReportarError(ErrorEjecucion(5, "a"));
    ReportarError(ErrorEjecucion(5, "b"));
    // Two lines in total, since the empty file left by error 0 holds none of its own.
    QCOMPARE(leer(registro()).count("\r\n"), 2);
}

void PruebaReportarError::carpetaDelRegistro_data() {
    QTest::addColumn<bool>("conEstado");
    QTest::addColumn<QString>("carpeta");
    QTest::newRow("XDG_STATE_HOME") << true << "estado";
    QTest::newRow("sin XDG_STATE_HOME: ~/.local/state") << false << "casa";
}

// One log per user, in the user's state folder; none in the temporary folders every user writes.
void PruebaReportarError::carpetaDelRegistro() {
    QFETCH(bool, conEstado);
    QFETCH(QString, carpeta);
    // Only the "casa" row unsets the variable; the log must then fall back to .local/state under
    // HOME.
    if (!conEstado) qunsetenv("XDG_STATE_HOME");
    DialogosGuionados dialogos;
    ReportarError(ErrorEjecucion(13, "Tipos no coinciden"), QVariant(), QStringLiteral("FormLoad"));
    const QString esperado = carpeta == "estado" ? registro() : casa_.filePath(".local/state/bienesdeuso/ZKERR.LOG");
    QCOMPARE(leer(esperado).count("\r\n"), 1);
    // None of the three temporary folders may hold a log, whichever row runs.
    for (const QTemporaryDir* d : {&temp_, &tmp_, &tmpdir_})
        QVERIFY(!QFile::exists(d->filePath("ZKERR.LOG")));
    QCOMPARE(dialogos.mensajes.size(), 1);
}

// Without a log the user still sees the error and the answer still counts; the log that cannot
// be written is said once, after the first report.
void PruebaReportarError::registroImposibleAvisaIgual() {
    QFile bloqueo(estado_.filePath("bloqueo"));
    QVERIFY(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    qputenv("XDG_STATE_HOME", bloqueo.fileName().toLocal8Bit());
    DialogosGuionados dialogos;
    // Answers in order: 4 for the first error, 1 for the warning about the log, 5 for the second
    // error.
    dialogos.respuestas << 4 << 1 << 5;
    QCOMPARE(int(ReportarError(ErrorEjecucion(13, "Tipos no coinciden"))), 4);
    // The error dialog comes first, then the warning, which names the full log path.
    QCOMPARE(dialogos.mensajes.size(), 2);
    QVERIFY(dialogos.mensajes[1].texto.startsWith(QStringLiteral("No se puede escribir el registro de errores ") +
                                                  bloqueo.fileName() + QStringLiteral("/bienesdeuso/ZKERR.LOG")));
    QCOMPARE(int(ReportarError(ErrorEjecucion(13, "Tipos no coinciden"))), 5);
    // The second report adds only its error dialog: the warning is not shown again.
    QCOMPARE(dialogos.mensajes.size(), 3);
}

QTEST_MAIN(PruebaReportarError)
#include "tst_reportarerror.moc"
