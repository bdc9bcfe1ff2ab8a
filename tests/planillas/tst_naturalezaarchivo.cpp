// What a file given to be read is, told before it is read: a folder, a pipe, a device, a path
// that is not there, each named for what it is; and the extensions read, the same for the reader
// and for the file chooser's filter.
#include "LectorHoja.h"
#include "NaturalezaArchivo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(NaturalezaArchivo::Formato)

class TstNaturalezaArchivo : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

  private slots:
    // What the path is, said instead of "No existe el archivo".
    void noEsArchivo_data() {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("carpeta") << dir_.path() << "es una carpeta";
        const QString fifo = dir_.filePath(QStringLiteral("tuberia.csv"));
        ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
        QTest::newRow("tubería") << fifo << "es una tubería (FIFO)";
        QTest::newRow("dispositivo") << "/dev/zero"
                                     << "es un dispositivo";
        QTest::newRow("no existe") << dir_.filePath(QStringLiteral("no.csv")) << "No existe el archivo";
        const QString bucle = dir_.filePath(QStringLiteral("bucle.csv"));
        QFile::link(bucle, bucle);
        QTest::newRow("enlace circular") << bucle << "es un enlace circular";
        // a file named in Latin-1 bytes, as the program receives its name in a UTF-8 locale
        ::close(::creat((QFile::encodeName(dir_.path()) + "/a\xE9.csv").constData(), 0600));
        QTest::newRow("nombre que no es UTF-8")
            << dir_.filePath(QString::fromLocal8Bit("a\xE9.csv")) << "nombre de archivo no válido en UTF-8";
    }
    void noEsArchivo() {
        QFETCH(QString, ruta);
        QFETCH(QString, mensaje);
        const Hoja hoja = LectorHoja::Leer(ruta);
        QVERIFY2(hoja.error.contains(mensaje), qPrintable(hoja.error));
    }

    void extensiones_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<NaturalezaArchivo::Formato>("formato");
        using F = NaturalezaArchivo::Formato;
        QTest::newRow("xlsx") << "xlsx" << F::Xlsx;
        QTest::newRow("xlsm con mayúsculas") << "XLSM" << F::Xlsx;
        QTest::newRow("ods") << "ods" << F::Ods;
        QTest::newRow("csv") << "Csv" << F::Csv;
        QTest::newRow("txt") << "txt" << F::Csv;
        QTest::newRow("xls") << "xls" << F::Ninguno;
        QTest::newRow("sin extensión") << "" << F::Ninguno;
    }
    // Every extension the reader takes is offered by the file chooser's filter, and no other.
    void extensiones() {
        QFETCH(QString, extension);
        QFETCH(NaturalezaArchivo::Formato, formato);
        QCOMPARE(NaturalezaArchivo::PorExtension(extension), formato);
        // "Planillas (*.xlsx *.xlsm ...);;Todos los archivos (*)": the patterns between the parentheses
        const QString filtro = LectorHoja::FiltroArchivos().section(u';', 0, 0);
        const QStringList patrones = filtro.section(u'(', 1).section(u')', 0, 0).split(u' ');
        const bool enElFiltro = patrones.contains(QStringLiteral("*.") + extension.toLower());
        QCOMPARE(enElFiltro, formato != NaturalezaArchivo::Formato::Ninguno);
    }
};

QTEST_MAIN(TstNaturalezaArchivo)
#include "tst_naturalezaarchivo.moc"
