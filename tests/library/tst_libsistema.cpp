// Workstation names and folders, the file dialog object and the application object.
#include "DialogosGuionados.h"
#include "LibAplicacion.h"
#include "LibDialogo.h"
#include "LibFunciones.h"
#include "LibSistema.h"

#include <QWidget>
#include <QtTest>

class TstLibSistema : public QObject {
    Q_OBJECT

private slots:
    // NombreUsuario must follow USER when it is set; the earlier value of USER is saved and put
    // back at the end.
    void nombres() {
        QVERIFY(!LibSistema::NombreEquipo().trimmed().isEmpty());
        const QByteArray antes = qgetenv("USER");
        qputenv("USER", "jperez");
        QCOMPARE(LibSistema::NombreUsuario(), QStringLiteral("jperez"));
        qunsetenv("USER");
        QVERIFY(!LibSistema::NombreUsuario().isEmpty());   // LOGNAME or the process's account
        qputenv("USER", antes);
    }

    void directorioTemporal() {
        // TEMP is expected to win over TMP, and each result to end in "/". Both earlier values are
        // saved first.
        const QByteArray temp = qgetenv("TEMP"), tmp = qgetenv("TMP");
        qputenv("TEMP", "/var/tmp/suite");
        qputenv("TMP", "/otro");
        QCOMPARE(LibSistema::DirectorioTemporal(), QStringLiteral("/var/tmp/suite/"));
        qunsetenv("TEMP");
        QCOMPARE(LibSistema::DirectorioTemporal(), QStringLiteral("/otro/"));
        qunsetenv("TMP");
        QVERIFY(LibSistema::DirectorioTemporal().endsWith(u'/'));
        // the log file name joined the suite's way opens here
        QCOMPARE(LibFunciones::RutaLocal(LibFunciones::BarraFinal(LibSistema::DirectorioTemporal()) + "ZKERR.LOG"),
                 LibSistema::DirectorioTemporal() + "ZKERR.LOG");
        // A variable that was unset before the test stays unset.
        if (!temp.isNull()) qputenv("TEMP", temp);
        if (!tmp.isNull()) qputenv("TMP", tmp);
    }

    // PrepararVentana is expected to give an untitled window a title, leave an existing title
    // alone, and accept a null pointer.
    void prepararVentana() {
        QWidget ventana;
        LibSistema::PrepararVentana(&ventana);
        QVERIFY(!ventana.windowTitle().isEmpty());
        ventana.setWindowTitle(QStringLiteral("Carga Inicial"));
        LibSistema::PrepararVentana(&ventana);
        QCOMPARE(ventana.windowTitle(), QStringLiteral("Carga Inicial"));
        LibSistema::PrepararVentana(nullptr);
    }

    // Each enqueued string is the answer the next Mostrar is expected to get. A path is stored in
    // Archivo with Cancelado false.
    void dialogoDeArchivo() {
        DialogosGuionados dialogos;
        LibDialogo dlg;
        dlg.Titulo = QStringLiteral("Base de Datos");
        dlg.Filtro = QStringLiteral("Access |*.MDB");
        dialogos.archivos.enqueue(QStringLiteral("/datos/contable.mdb"));
        dlg.Mostrar();
        QVERIFY(!dlg.Cancelado);
        QCOMPARE(dlg.Archivo, QStringLiteral("/datos/contable.mdb"));
        // An empty answer reads as a cancel and clears Archivo.
        dialogos.archivos.enqueue(QString());
        dlg.Mostrar();
        QVERIFY(dlg.Cancelado);
        QCOMPARE(dlg.Archivo, QString());
    }

    void aplicacion() {
        // The folder is expected to be kept exactly as given, trailing backslash included.
        LibAplicacion::Iniciar(QStringLiteral("/opt/suite\\"));
        QCOMPARE(LibAplicacion::Carpeta(), QStringLiteral("/opt/suite\\"));
    }
};

QTEST_MAIN(TstLibSistema)
#include "tst_libsistema.moc"
