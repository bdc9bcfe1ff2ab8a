// The data layer's error treatment: the dialog's text, title and buttons, the answer, and the
// line appended to "ZKERR.LOG".
#include "DB_Dll.h"
#include "DialogosGuionados.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class PruebaErrores : public QObject {
    Q_OBJECT
private slots:
    void tratamiento_data();
    void tratamiento();
    void errorCeroNoMuestraNiRegistra();
    void registroDelUsuario();
};

// Each row gives the error number, the buttons and routine passed (an empty QVariant meaning
// none), the scripted answer, and the style, text, title and log line expected. The answer code
// picks the word after "Respondió :": 5 Ignorar, 4 Reintentar, 3 Abortar and 7 No, while 1 leaves
// it empty. With no buttons the style is 18; buttons that are given come through unchanged as the
// style, 0 and 4 in the last two rows.
void PruebaErrores::tratamiento_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QVariant>("botones");
    QTest::addColumn<QVariant>("rutina");
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<int>("estilo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("linea");
    QTest::newRow("ignorar") << 3021 << QVariant() << QVariant("CierraRecordset") << 5 << 18
                             << "Ha ocurrido el Siguiente Error (3021) Sin registro actual."
                             << "ADODB.Recordset - CierraRecordset Aviso al operador!!! - 5 "
                             << " Rutina: - CierraRecordset Mensaje Ha ocurrido el Siguiente Error (3021) Sin registro "
                                "actual. Respondió : Ignorar";
    // 0x80004005 cast to int shows signed in both the text and the log line, as -2147467259.
    QTest::newRow("hresult negativo")
        << int(0x80004005u) << QVariant() << QVariant("AbrirRecordset") << 4 << 18
        << "Ha ocurrido el Siguiente Error (-2147467259) Sin registro actual."
        << "ADODB.Recordset - AbrirRecordset Aviso al operador!!! - 5 "
        << " Rutina: - AbrirRecordset Mensaje Ha ocurrido el Siguiente Error (-2147467259) Sin registro actual. Respondió : "
           "Reintentar";
    // Without a routine the title loses its " - " part, and the log line keeps " Rutina: "
    // followed by a second blank.
    QTest::newRow("sin rutina") << 3021 << QVariant() << QVariant() << 3 << 18
                                << "Ha ocurrido el Siguiente Error (3021) Sin registro actual."
                                << "ADODB.Recordset Aviso al operador!!! - 5 "
                                << " Rutina:  Mensaje Ha ocurrido el Siguiente Error (3021) Sin registro actual. Respondió : "
                                   "Abortar";
    QTest::newRow("solo aceptar") << 3021 << QVariant(0) << QVariant("X") << 1 << 0
                                  << "Ha ocurrido el Siguiente Error (3021) Sin registro actual."
                                  << "ADODB.Recordset - X Aviso al operador!!! - 5 "
                                  << " Rutina: - X Mensaje Ha ocurrido el Siguiente Error (3021) Sin registro actual. "
                                     "Respondió : ";
    QTest::newRow("si no") << 3021 << QVariant(4) << QVariant("X") << 7 << 4
                           << "Ha ocurrido el Siguiente Error (3021) Sin registro actual."
                           << "ADODB.Recordset - X Aviso al operador!!! - 5 "
                           << " Rutina: - X Mensaje Ha ocurrido el Siguiente Error (3021) Sin registro actual. Respondió : No";
}

// The dialog answers with the row's code, and TratamientoErrores returns that code as it is. The
// description given with surrounding blanks appears trimmed in the text, and the error's source
// "ADODB.Recordset" begins the title.
void PruebaErrores::tratamiento() {
    QFETCH(int, numero);
    QFETCH(QVariant, botones);
    QFETCH(QVariant, rutina);
    QFETCH(int, respuesta);
    QFETCH(int, estilo);
    QFETCH(QString, texto);
    QFETCH(QString, titulo);
    QFETCH(QString, linea);
    DialogosGuionados dialogos;
    dialogos.respuestas.enqueue(respuesta);
    // A fresh temporary folder, so the log holds only the line this one call writes.
    QTemporaryDir dir;
    DB_Dll db;
    db.setArchivoErrores(dir.filePath("otro.log"));
    QCOMPARE(db.ArchivoErrores().toString(), dir.filePath("otro.log"));
    const ErrorEjecucion e(numero, "  Sin registro actual.  ", "ADODB.Recordset");
    QCOMPARE(int(db.TratamientoErrores(e, botones, rutina)), respuesta);
    QCOMPARE(dialogos.mensajes.size(), 1);
    QCOMPARE(dialogos.ultimo().texto, texto);
    QCOMPARE(dialogos.ultimo().titulo, titulo);
    QCOMPARE(dialogos.ultimo().estilo, estilo);
    QFile log(db.gLogErr);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString contenido = QString::fromUtf8(log.readAll());
    // Exactly one CRLF-terminated line, so one handled error appends one line.
    QVERIFY(contenido.endsWith("\r\n"));
    QCOMPARE(contenido.count("\r\n"), 1);
    // Each line starts with a 19-character stamp, the day-month-year date and then the time.
    // mid(19) drops the stamp before comparing and chopped(2) drops the CRLF.
    static const QRegularExpression inicio(QStringLiteral("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d"));
    QVERIFY(inicio.match(contenido).hasMatch());
    QCOMPARE(contenido.mid(19).chopped(2), linea);
}

// Error number 0 returns 0 at once: no dialog is shown and the log file is not even created.
void PruebaErrores::errorCeroNoMuestraNiRegistra() {
    DialogosGuionados dialogos;
    QTemporaryDir dir;
    DB_Dll db;
    db.gLogErr = dir.filePath("ZKERR.LOG");
    QCOMPARE(int(db.TratamientoErrores(ErrorEjecucion(0, "nada"), QVariant(), "X")), 0);
    QVERIFY(dialogos.mensajes.isEmpty());
    QVERIFY(!QFile::exists(db.gLogErr));
}

// Without a path of its own the log is the user's, in the user's state folder (created).
void PruebaErrores::registroDelUsuario() {
    DialogosGuionados dialogos;
    QTemporaryDir dir;
    // XDG_STATE_HOME points at the temporary folder from before DB_Dll is built until both errors
    // are handled. It is then restored, so later code sees the earlier value.
    const QByteArray antes = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", dir.path().toLocal8Bit());
    DB_Dll db;
    // Two calls leave two lines, so the log is appended to, not rewritten.
    db.TratamientoErrores(ErrorEjecucion(5, "x"), QVariant(), "R");
    db.TratamientoErrores(ErrorEjecucion(5, "y"), QVariant(), "R");
    qputenv("XDG_STATE_HOME", antes);
    QFile log(dir.filePath("bienesdeuso/ZKERR.LOG"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll().count("\r\n"), 2);
}

QTEST_MAIN(PruebaErrores)
#include "tst_errores.moc"
