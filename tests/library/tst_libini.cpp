// Settings files read through the utility library, from a real file in a temporary folder.
#include "LibIni.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Builds one settings file in a temporary folder at start, reads it through LibIni::Leer in a
// table of cases, then checks missing files, relative names, backslash paths and single-byte text
// with files of their own.
class TstLibIni : public QObject {
    Q_OBJECT

    QTemporaryDir carpeta;
    // Full path of the shared settings file; set once in initTestCase and read by every row of
    // leer.
    QString archivo;

    // Overwrites any earlier file at the path. QVERIFY returns only from this helper on failure,
    // so a failed open is recorded but the caller goes on.
    static void Escribir(const QString& ruta, const QByteArray& contenido) {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    }

private slots:
    void initTestCase() {
        QVERIFY(carpeta.isValid());
        archivo = carpeta.filePath(QStringLiteral("HT520p.INI"));
        // The file mixes CRLF and LF line ends and has a comment line before the first section,
        // blanks around keys and values and inside a section name, an empty value, a quoted value,
        // a value holding '=', a '#' line and non-ASCII text. Each of these is checked by a row of
        // leer_data.
        Escribir(archivo,
                 "\xEF\xBB\xBF; settings of the workstations\r\n"
                 "[General]\r\n"
                 "Icono = C:\\Sistemas\\icono.ico\r\n"
                 "FlatToolbars=0\r\n"
                 "\r\n"
                 "[PUESTO1|JPEREZ]\r\n"
                 "  flattoolbars = 1 \r\n"
                 "Vacio=\r\n"
                 "Comillas=\"  con blancos  \"\r\n"
                 "Igual=a=b\r\n"
                 "# comment = no\r\n"
                 "Nombre=Ñandú\r\n"
                 "[PUESTO2|JPEREZ]\r\n"
                 "FlatToolbars=2\r\n"
                 "[ Otra ]\n"
                 "Clave=sin retorno de carro\n");
    }

    // Each row names a section, a key and the expected string; "(ninguno)" is the default that
    // leer passes, so it marks the rows where nothing should be found.
    void leer_data() {
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("valor");
        QTest::newRow("general") << "General" << "FlatToolbars" << "0";
        // The section and key differ in case from the file ("GENERAL", "icono"), and the
        // backslashes must come back unchanged.
        QTest::newRow("barra invertida") << "GENERAL" << "icono" << "C:\\Sistemas\\icono.ico";
        QTest::newRow("seccion con barra") << "PUESTO1|JPEREZ" << "FlatToolbars" << "1";
        QTest::newRow("seccion sin mayusculas") << "puesto1|jperez" << "FLATTOOLBARS" << "1";
        QTest::newRow("otra seccion misma clave") << "PUESTO2|JPEREZ" << "FlatToolbars" << "2";
        QTest::newRow("valor vacio") << "PUESTO1|JPEREZ" << "Vacio" << "";
        QTest::newRow("comillas") << "PUESTO1|JPEREZ" << "Comillas" << "  con blancos  ";
        QTest::newRow("igual en el valor") << "PUESTO1|JPEREZ" << "Igual" << "a=b";
        QTest::newRow("utf8") << "PUESTO1|JPEREZ" << "Nombre" << QStringLiteral("Ñandú");
        // A line starting with '#' must not define a key named "# comment".
        QTest::newRow("comentario") << "PUESTO1|JPEREZ" << "# comment" << "(ninguno)";
        // Icono exists only under [General], so a lookup in another section must not fall through
        // to it.
        QTest::newRow("clave ausente") << "PUESTO1|JPEREZ" << "Icono" << "(ninguno)";
        QTest::newRow("seccion ausente") << "PUESTO3|JPEREZ" << "FlatToolbars" << "(ninguno)";
        // "PUESTO" is a prefix of "PUESTO1|JPEREZ"; a section name must match whole.
        QTest::newRow("prefijo de seccion") << "PUESTO" << "FlatToolbars" << "(ninguno)";
        // The file writes "[ Otra ]" with blanks, and its last lines end in LF only.
        QTest::newRow("blancos en el nombre") << "Otra" << "Clave" << "sin retorno de carro";
    }
    void leer() {
        QFETCH(QString, seccion);
        QFETCH(QString, clave);
        // QTEST compares the returned string with the row's "valor" column.
        QTEST(LibIni::Leer(archivo, seccion, clave, QStringLiteral("(ninguno)")), "valor");
    }

    // A file that does not exist and an empty path both give back the caller's default; Ubicar
    // returns an empty string when it finds no file.
    void archivoAusente() {
        QCOMPARE(LibIni::Leer(carpeta.filePath(QStringLiteral("NOEXISTE.INI")), "General", "FlatToolbars", "1"),
                 QStringLiteral("1"));
        QCOMPARE(LibIni::Leer(QString(), "General", "FlatToolbars", "1"), QStringLiteral("1"));
        QCOMPARE(LibIni::Ubicar(QStringLiteral("NOEXISTE.INI")), QString());
    }

    void nombreRelativo() {
        // relative names: the program's folder first, then the current folder; any letter case
        const QString programa = QCoreApplication::applicationDirPath();
        const QString enPrograma = programa + QStringLiteral("/tst_libini_prueba.ini");
        Escribir(enPrograma, "[S]\nK=programa\n");
        Escribir(carpeta.filePath(QStringLiteral("tst_libini_prueba.ini")), "[S]\nK=actual\n");
        Escribir(carpeta.filePath(QStringLiteral("solo_actual.ini")), "[S]\nK=actual\n");
        // The current folder is changed only for the three reads and is restored before any
        // QCOMPARE. The program-folder file is also removed first, because a failing QCOMPARE
        // returns at once and would leave both behind.
        const QString antes = QDir::currentPath();
        QVERIFY(QDir::setCurrent(carpeta.path()));
        const QString enPrograma1 = LibIni::Leer(QStringLiteral("tst_libini_prueba.ini"), "S", "K");
        // An upper-case name must still find the lower-case file in the program folder.
        const QString mayusculas = LibIni::Leer(QStringLiteral("TST_LIBINI_PRUEBA.INI"), "S", "K");
        // This file exists only in the current folder, so the search must fall back to it.
        const QString enActual = LibIni::Leer(QStringLiteral("SOLO_ACTUAL.INI"), "S", "K");
        QDir::setCurrent(antes);
        QFile::remove(enPrograma);
        QCOMPARE(enPrograma1, QStringLiteral("programa"));
        QCOMPARE(mayusculas, QStringLiteral("programa"));
        QCOMPARE(enActual, QStringLiteral("actual"));
    }

    void rutaConBarrasInvertidas() {
        QDir(carpeta.path()).mkdir(QStringLiteral("sub"));
        Escribir(carpeta.filePath(QStringLiteral("sub/ht520pr.ini")), "[Estilo]\nArchivo=Office2007.cjstyles\n");
        // The path uses backslashes and an upper-case file name, while the file on disk is
        // lower-case under "sub"; the section and key are asked for in lower case.
        const QString ruta = carpeta.path() + QStringLiteral("\\sub\\HT520PR.INI");
        QCOMPARE(LibIni::Leer(ruta, "estilo", "archivo"), QStringLiteral("Office2007.cjstyles"));
    }

    void latin1() {
        const QString ruta = carpeta.filePath(QStringLiteral("ansi.ini"));
        // The literal is split after "\xD1" because a hex escape would otherwise also swallow the
        // following "a", which is a hex digit. The row expects these bytes to be read back as
        // Ñandú.
        Escribir(ruta, "[S]\nNombre=\xD1" "and\xFA\n");
        QCOMPARE(LibIni::Leer(ruta, "S", "Nombre"), QStringLiteral("Ñandú"));
    }
};

QTEST_MAIN(TstLibIni)
#include "tst_libini.moc"
