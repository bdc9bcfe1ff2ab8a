// Appearance and launching: the user's visual style from "ht520pr.ini" loaded from the
// program's Styles folder, the suite's icon and the toolbar style, and another program of the
// suite started with the current connection on its command line.
#include "CNStuffContable.h"
#include "CNStuffContable_Apariencia.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "LibIni.h"
#include "LibSistema.h"
#include "SkinFramework.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWidget>

using namespace CNStuffContable;

// The suite's main frame: keeps its toolbars as they are.
class FrmMdi : public QWidget {
    Q_OBJECT
};

namespace {

// Creates the parent folders first, so nested paths like "Styles/iTunes/..." can be written. It
// returns false only when the file cannot be opened; the outcome of the write is not checked.
bool escribir(const QString& ruta, const QByteArray& contenido) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(contenido);
    return true;
}

} // namespace

class PruebaApariencia : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aplicarSkin_data();
    void aplicarSkin();
    void skinSinComponenteOArchivo();
    void asignarIcono();
    void iconoInexistenteNoCambia();
    void ejecutarModulo_data();
    void ejecutarModulo();
    void moduloInexistente();

private:
    // Members, so files written in one test remain for the following ones unless a test removes
    // them.
    QTemporaryDir carpeta_;   // the program's folder
    QTemporaryDir actual_;    // the current folder, where the settings files are found
    QString previa_;
};

// CarpetaAplicacion ends in a backslash. The current folder becomes actual_, where settings files
// are looked up. Both settings files are removed from actual_; if LibIni::Ubicar still finds one,
// it lies outside this test's control and would override what the test writes, so the test is
// skipped.
void PruebaApariencia::init() {
    QVERIFY(carpeta_.isValid() && actual_.isValid());
    CarpetaAplicacion = carpeta_.path() + u'\\';
    FlatToolbars = false;
    previa_ = QDir::currentPath();
    QDir::setCurrent(actual_.path());
    for (const char* ini : {"ht520pr.ini", "HT520p.INI"}) {
        QFile::remove(actual_.filePath(ini));
        const QString u = LibIni::Ubicar(QString::fromLatin1(ini));
        if (!u.isEmpty()) QSKIP("the program's folder holds its own settings file");
    }
}

// Restores the previous current folder so actual_ is not left as the working folder, and clears
// the program folder.
void PruebaApariencia::cleanup() {
    QDir::setCurrent(previa_);
    CarpetaAplicacion.clear();
}

// No settings file means Vista; "1" to "4" pick their own sheets; "9" and a non-numeric value both
// fall back to Office2007.
void PruebaApariencia::aplicarSkin_data() {
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("hoja");
    QTest::newRow("sin entrada: Vista") << QString() << "Styles/Vista.qss";
    QTest::newRow("1") << "1" << "Styles/Vista.qss";
    QTest::newRow("2") << "2" << "Styles/WinXP.Luna.qss";
    QTest::newRow("3") << "3" << "Styles/WinXP.Royale.qss";
    QTest::newRow("4 con su configuracion") << "4" << "Styles/iTunes/Normalitunes.qss";
    QTest::newRow("9: Office2007") << "9" << "Styles/Office2007.qss";
    QTest::newRow("no numerico: Office2007") << "x" << "Styles/Office2007.qss";
}

void PruebaApariencia::aplicarSkin() {
    QFETCH(QString, entrada);
    QFETCH(QString, hoja);
    // Each sheet's content holds its own path in a comment, so the stylesheet that was applied
    // names the file that was loaded.
    const QStringList hojas{"Styles/Vista.qss", "Styles/WinXP.Luna.qss", "Styles/WinXP.Royale.qss",
                            "Styles/iTunes/Normalitunes.qss", "Styles/Office2007.qss"};
    for (const QString& h : hojas)
        QVERIFY(escribir(carpeta_.filePath(h), "QWidget { /* " + h.toUtf8() + " */ }"));
    // The section is the OS user upper-cased plus "Styles": for user "ana" and entry "2", the file
    // reads "[ANAStyles]" then "Styles=2". A null entry writes no file at all.
    if (!entrada.isNull())
        QVERIFY(escribir(actual_.filePath("ht520pr.ini"),
                         '[' + LibSistema::NombreUsuario().toUpper().toUtf8() + "Styles]\nStyles=" + entrada.toUtf8() + '\n'));
    QWidget ventana;
    // A child of the window, which is where AplicarSkin looks for it; ApplyOptions starts at 4 and
    // is expected at 5 afterwards.
    auto* skin = new SkinFramework(&ventana);
    skin->ApplyOptions = 4;
    AplicarSkin(&ventana);
    QCOMPARE(QDir::cleanPath(skin->ArchivoCargado()), QDir::cleanPath(carpeta_.filePath(hoja)));
    QCOMPARE(ventana.styleSheet(), "QWidget { /* " + hoja + " */ }");
    QCOMPARE(skin->ApplyOptions, 5);
}

// Neither failure is treated here: they reach the caller.
void PruebaApariencia::skinSinComponenteOArchivo() {
    QWidget sinComponente;
    try {
        // A window with no SkinFramework child raises ErrorEjecucion 438 instead of returning.
        AplicarSkin(&sinComponente);
        QFAIL("no error");
    } catch (const ErrorEjecucion& e) {
        QCOMPARE(e.Number, 438);
    }
    // Removing the Styles folder makes the sheet missing for the second call, which raises 53.
    // Later tests in this object also run without that folder.
    QDir(carpeta_.filePath("Styles")).removeRecursively();
    QWidget ventana;
    new SkinFramework(&ventana);
    try {
        AplicarSkin(&ventana);
        QFAIL("no error");
    } catch (const ErrorEjecucion& e) {
        QCOMPARE(e.Number, 53);
    }
    // A failed load leaves the window's stylesheet untouched.
    QVERIFY(ventana.styleSheet().isEmpty());
}

void PruebaApariencia::asignarIcono() {
    QImage imagen(16, 16, QImage::Format_ARGB32);
    imagen.fill(Qt::red);
    // Saved as PNG under the name ICONTAUQ, which has no extension, so the format is given
    // explicitly.
    QVERIFY(imagen.save(carpeta_.filePath("ICONTAUQ"), "PNG"));
    // With flat toolbars on, bars named "UtilTauq1" and "Util0011" get StyleBar=true, while
    // "OtraBarra" is left without the property.
    FlatToolbars = true;
    QWidget ventana;
    auto* barra = new QToolBar(&ventana);
    barra->setObjectName("UtilTauq1");
    auto* otra = new QToolBar(&ventana);
    otra->setObjectName("Util0011");
    auto* ajena = new QToolBar(&ventana);
    ajena->setObjectName("OtraBarra");
    AsignarIcono(&ventana);
    QVERIFY(!ventana.windowIcon().isNull());
    QCOMPARE(barra->property("StyleBar"), QVariant(true));
    QCOMPARE(otra->property("StyleBar"), QVariant(true));
    QVERIFY(!ajena->property("StyleBar").isValid());
    QVERIFY(!ventana.windowTitle().isEmpty());

    // The main frame gets the icon but keeps its toolbars: the same "UtilTauq1" name receives no
    // StyleBar.
    FrmMdi marco;
    auto* barraMarco = new QToolBar(&marco);
    barraMarco->setObjectName("UtilTauq1");
    AsignarIcono(&marco);
    QVERIFY(!marco.windowIcon().isNull());
    QVERIFY(!barraMarco->property("StyleBar").isValid());

    // The settings file may name another icon.
    QVERIFY(imagen.save(carpeta_.filePath("otro.png"), "PNG"));
    QVERIFY(escribir(actual_.filePath("HT520p.INI"), "[Iconos]\nIconoDelSistema=otro.png\n"));
    // Once ICONTAUQ is gone, an icon can only come from otro.png, the file HT520p.INI names in the
    // current folder.
    QFile::remove(carpeta_.filePath("ICONTAUQ"));
    QWidget segunda;
    AsignarIcono(&segunda);
    QVERIFY(!segunda.windowIcon().isNull());
}

// ICONTAUQ was removed by asignarIcono, and init removed HT520p.INI, so no icon file is found. The
// cache key shows the icon is unchanged. The call with a null window must simply return.
void PruebaApariencia::iconoInexistenteNoCambia() {
    QWidget ventana;
    const qint64 antes = ventana.windowIcon().cacheKey();
    AsignarIcono(&ventana);
    QCOMPARE(ventana.windowIcon().cacheKey(), antes);
    AsignarIcono(nullptr);
}

// "SHELL:PROG1", with or without ".EXE", starts PROG1 from the program folder. With a PostgreSQL
// provider, the server on the line gets a "pg:" prefix.
void PruebaApariencia::ejecutarModulo_data() {
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("proveedor");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("linea");
    QTest::newRow("suite") << "SHELL:PROG1" << "" << "SRV01"
                           << "; @server=SRV01; @dbname=CONTA; @usuario=sa; @Password=; @ParametroAdicional=ABC; tqox@ ;";
    QTest::newRow("nombre con exe") << "SHELL:PROG1.EXE" << "" << "SRV01"
                                    << "; @server=SRV01; @dbname=CONTA; @usuario=sa; @Password=; @ParametroAdicional=ABC; "
                                       "tqox@ ;";
    QTest::newRow("postgresql") << "SHELL:PROG1" << "PostgreSQL" << "127.0.0.1:5432"
                                << "; @server=pg:127.0.0.1:5432; @dbname=CONTA; @usuario=sa; @Password=; "
                                   "@ParametroAdicional=ABC; tqox@ ;";
}

// The started program receives, after its name, the line start-up reads back.
void PruebaApariencia::ejecutarModulo() {
    QFETCH(QString, programa);
    QFETCH(QString, proveedor);
    QFETCH(QString, servidor);
    QFETCH(QString, linea);
    const QString salida = carpeta_.filePath("salida.txt");
    QFile::remove(salida);
    const QString guion = carpeta_.filePath("PROG1");
    // The script writes its argument count and then each argument, each one followed by '|', to a
    // .tmp file and renames it. The output file therefore appears only when complete, and "1|" in
    // the expected text means the whole line arrives as a single argument.
    QVERIFY(escribir(guion, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + salida.toUtf8() + ".tmp'\nmv '" +
                                salida.toUtf8() + ".tmp' '" + salida.toUtf8() + "'\n"));
    // Owner-only permissions including execute, so the suite can start the script directly.
    QFile::setPermissions(guion, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    DialogosGuionados dialogos;
    DB_Dll db;
    db.gProveedor = proveedor;
    db.gServidor = servidor;
    db.gDBName = "CONTA";
    db.gUsuario = "sa";
    qint32 id = -1;
    // Receives a positive value when the program starts; for a program that cannot be found it is
    // set to 0.
    EjecutarModulo(programa, "ABC", id, db);
    QVERIFY(id > 0);
    QVERIFY(dialogos.mensajes.isEmpty());
    // The program runs on its own, so the test polls until its output file appears.
    QTRY_VERIFY(QFile::exists(salida));
    QFile f(salida);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()), "1|" + linea + '|');
}

void PruebaApariencia::moduloInexistente() {
    DialogosGuionados dialogos;
    DB_Dll db;
    qint32 id = -1;
    // No PROG file by this name exists in the program folder, so one dialog appears and nothing is
    // started.
    EjecutarModulo("SHELL:NOEXISTE", "", id, db);
    QCOMPARE(id, 0);
    QCOMPARE(dialogos.mensajes.size(), 1);
    QCOMPARE(dialogos.ultimo().texto, QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas"));
    QCOMPARE(dialogos.ultimo().titulo, QStringLiteral("Atención"));
    QCOMPARE(dialogos.ultimo().estilo, 16);
}

QTEST_MAIN(PruebaApariencia)
#include "tst_apariencia.moc"
