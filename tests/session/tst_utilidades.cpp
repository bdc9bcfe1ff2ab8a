// The module's small helpers: the upper-case key filter, the voucher number, the date and time
// patterns of the access record, and the file-existence test.
#include "CNStuffContable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace CNStuffContable;

class PruebaUtilidades : public QObject {
    Q_OBJECT

private slots:
    void filtrarMayusculas_data();
    void filtrarMayusculas();
    void numeroComprobante_data();
    void numeroComprobante();
    void formatosFechaHora_data();
    void formatosFechaHora();
    void existeArchivo();
};

// Each key runs with the filter on and off, giving 22 rows; the expected values change only a to z
// and ñ, and only while active, while Ñ, á, ü, ſ, digits and punctuation come back as they are.
void PruebaUtilidades::filtrarMayusculas_data() {
    QTest::addColumn<bool>("activo");
    QTest::addColumn<QString>("tecla");
    QTest::addColumn<QString>("resultado");
    for (bool activo : {true, false}) {
        // The mode prefix keeps row names unique across the two passes.
        const QByteArray modo = activo ? "activo " : "inactivo ";
        QTest::newRow(modo + "a") << activo << "a" << (activo ? "A" : "a");
        QTest::newRow(modo + "z") << activo << "z" << (activo ? "Z" : "z");
        QTest::newRow(modo + "enie") << activo << "ñ" << (activo ? "Ñ" : "ñ");
        QTest::newRow(modo + "Enie") << activo << "Ñ" << "Ñ";
        QTest::newRow(modo + "A") << activo << "A" << "A";
        QTest::newRow(modo + "a acentuada") << activo << "á" << "á";
        QTest::newRow(modo + "u dieresis") << activo << "ü" << "ü";
        QTest::newRow(modo + "guion") << activo << "-" << "-";
        QTest::newRow(modo + "digito") << activo << "7" << "7";
        QTest::newRow(modo + "punto") << activo << "." << ".";
        QTest::newRow(modo + "s larga") << activo << "ſ" << "ſ";
    }
}

void PruebaUtilidades::filtrarMayusculas() {
    QFETCH(bool, activo);
    QFETCH(QString, tecla);
    QFETCH(QString, resultado);
    // FiltrarMayusculas reads this global flag, so it is set before the call and set back to false
    // afterwards.
    EscribeSoloMayusculas = activo;
    // The key goes in as one UTF-16 code unit and the result is turned back into a one-character
    // string.
    QCOMPARE(QString(QChar(FiltrarMayusculas(tecla.at(0).unicode()))), resultado);
    EscribeSoloMayusculas = false;
}

// Expected: branch padded to 4 digits, number to 8, then the letter's first character; blanks are
// ignored, text without a leading number counts as 0, and longer values are kept whole.
void PruebaUtilidades::numeroComprobante_data() {
    QTest::addColumn<QString>("sucursal");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("resultado");
    QTest::newRow("comun") << "1" << "1234" << "A" << "0001-00001234A";
    QTest::newRow("sucursal vacia") << "" << "5" << "B" << "0000-00000005B";
    QTest::newRow("no numericos") << "x" << "abc" << "" << "0000-00000000";
    // "12abc" gives 12 from its leading digits, so "0012"; "7.6" gives 8 and "Cx" gives "C", so
    // "0012-00000008C".
    QTest::newRow("numero inicial") << "12abc" << "7.6" << "Cx" << "0012-00000008C";
    QTest::newRow("mas digitos") << "123456" << "123456789" << "M" << "123456-123456789M";
    QTest::newRow("blancos") << "  3 " << " 42" << "E" << "0003-00000042E";
}

void PruebaUtilidades::numeroComprobante() {
    QFETCH(QString, sucursal);
    QFETCH(QString, numero);
    QFETCH(QString, letra);
    QTEST(NumeroComprobante(sucursal, numero, letra), "resultado");
}

void PruebaUtilidades::formatosFechaHora_data() {
    QTest::addColumn<QDateTime>("momento");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("hora");
    // 23:05 in December keeps the minutes apart from the month and shows the 24-hour clock.
    QTest::newRow("mes y minutos distintos") << QDateTime(QDate(2004, 12, 31), QTime(23, 5, 9)) << "31/12/04" << "23:05";
    QTest::newRow("un digito") << QDateTime(QDate(2026, 1, 2), QTime(7, 45)) << "02/01/26" << "07:45";
    QTest::newRow("medianoche") << QDateTime(QDate(2000, 3, 4), QTime(0, 0)) << "04/03/00" << "00:00";
}

// The access record writes FormatoFecha + " " + FormatoHora: "dd/mm/yy hh:mm", where "mm" is the
// month in the date and the minutes after the hour.
void PruebaUtilidades::formatosFechaHora() {
    QFETCH(QDateTime, momento);
    // The patterns are checked as strings first, then applied to each moment.
    QCOMPARE(FormatoFecha(), QStringLiteral("dd/mm/yy"));
    QCOMPARE(FormatoHora(), QStringLiteral("hh:mm"));
    QTEST(AplicarFormato(momento, FormatoFecha()), "fecha");
    QTEST(AplicarFormato(momento, FormatoHora()), "hora");
}

// Only a readable file counts: a folder, a missing file, a file under a missing folder and an
// empty path are all false.
void PruebaUtilidades::existeArchivo() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString archivo = dir.filePath(QStringLiteral("datos.txt"));
    {
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QVERIFY(ExisteArchivo(archivo));
    QVERIFY(!ExisteArchivo(dir.path()));
    QVERIFY(!ExisteArchivo(dir.filePath(QStringLiteral("falta.txt"))));
    QVERIFY(!ExisteArchivo(dir.filePath(QStringLiteral("falta/datos.txt"))));
    QVERIFY(!ExisteArchivo(QString()));
    // The suite's "\" separators name the same file.
    QVERIFY(ExisteArchivo(QString(archivo).replace(u'/', u'\\')));
    // A file that cannot be read counts as missing (root reads everything).
    if (geteuid() != 0) {
        // Leaving only the owner's write permission makes the file unreadable to the test user.
        QFile::setPermissions(archivo, QFileDevice::WriteOwner);
        QVERIFY(!ExisteArchivo(archivo));
    }
}

// Runs with a QCoreApplication, no GUI.
QTEST_GUILESS_MAIN(PruebaUtilidades)
#include "tst_utilidades.moc"
