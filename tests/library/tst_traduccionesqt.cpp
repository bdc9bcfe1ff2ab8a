// Qt's own dialogs for a user of es_AR, as the program starts them: Qt's installed translation is
// loaded, a standard message box says "Sí", "No", "Cancelar", and the file dialog speaks Spanish,
// opens in the user's documents folder and offers the filter it is given.
#include "DialogosQt.h"
#include "TraduccionesQt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QString sinAcelerador(QString texto) {
    return texto.remove(u'&');
}

} // namespace

class PruebaTraduccionesQt : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_es.qm")))
            QSKIP("Qt's Spanish translation is not installed (qt6-translations-l10n)");
        QVERIFY2(TraduccionesQt::Cargar(*qApp).endsWith(QStringLiteral("qtbase_es.qm")),
                 qPrintable(QLocale().name()));
    }
    void botonesEstandar_data();
    void botonesEstandar();
    void dialogoDeArchivo();
};

void PruebaTraduccionesQt::botonesEstandar_data() {
    QTest::addColumn<int>("boton");
    QTest::addColumn<QString>("texto");
    QTest::newRow("Sí") << int(QMessageBox::Yes) << QStringLiteral("Sí");
    QTest::newRow("No") << int(QMessageBox::No) << QStringLiteral("No");
    QTest::newRow("Cancelar") << int(QMessageBox::Cancel) << QStringLiteral("Cancelar");
    QTest::newRow("Aceptar") << int(QMessageBox::Ok) << QStringLiteral("Aceptar");
}

void PruebaTraduccionesQt::botonesEstandar() {
    QFETCH(int, boton);
    QFETCH(QString, texto);
    QMessageBox caja(QMessageBox::Question, QStringLiteral("Pregunta"), QStringLiteral("¿Sigue?"),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
    QCOMPARE(sinAcelerador(caja.button(QMessageBox::StandardButton(boton))->text()), texto);
}

// The load window's "Examinar…" asks through the program's dialogs with the reader's filter.
void PruebaTraduccionesQt::dialogoDeArchivo() {
    QTemporaryDir casa;
    qputenv("HOME", casa.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toLocal8Bit());
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(QDir().mkpath(documentos));
    const QString filtro = QStringLiteral("Planillas (*.xlsx *.ods *.csv *.txt);;Todos los archivos (*)");

    QString carpeta, botones;
    QStringList filtros;
    QTimer::singleShot(0, [&] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialogo) return;
        carpeta = dialogo->directory().absolutePath();
        filtros = dialogo->nameFilters();
        for (const QPushButton* b : dialogo->findChildren<QPushButton*>())
            botones += sinAcelerador(b->text()) + u'|';
        // the picture of the dialog, when asked for (scripts/captura's folder)
        if (const QString destino = qEnvironmentVariable("BDU_CAPTURA_DIALOGO"); !destino.isEmpty())
            dialogo->grab().save(destino);
        dialogo->reject();
    });
    bool cancelado = false;
    DialogosQt dialogos;
    QCOMPARE(dialogos.Archivo(QStringLiteral("Planilla de la carga inicial"), filtro, &cancelado), QString());
    QVERIFY(cancelado);
    QCOMPARE(QDir(carpeta).canonicalPath(), QDir(documentos).canonicalPath());
    QCOMPARE(filtros, filtro.split(QStringLiteral(";;")));
    QVERIFY2(botones.contains(QStringLiteral("Abrir|")) && botones.contains(QStringLiteral("Cancelar|")),
             qPrintable(botones));
}

int main(int argc, char** argv) {
    // A user of Argentina.
    qputenv("LANG", "es_AR.UTF-8");
    qputenv("LC_ALL", "es_AR.UTF-8");
    qputenv("LANGUAGE", "es_AR:es");
    QApplication app(argc, argv);
    PruebaTraduccionesQt prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_traduccionesqt.moc"
