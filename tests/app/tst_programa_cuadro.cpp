// The program started for the schedule of fixed assets on the demo database (SQLite and
// PostgreSQL): exit status, the table on the standard output, the workbook and the PDF where the
// line says (read back: the workbook's titles and number cells, the PDF's text through
// pdftotext); wrong lines and series that cannot be used write nothing.
#include "BaseDePrueba.h"
#include "InformeCuadro.h"
#include "LectorHoja.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString programa() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/bienesdeuso");
}

QString conexion(const BaseDePrueba& b) {
    if (b.motor() == BaseDePrueba::Motor::SQLite)
        return QStringLiteral("@Server=sqlite:;@DbName=%1;@Usuario=DEMO;@Password=;").arg(b.NombreBase());
    return QStringLiteral("@Server=pg:%1:%2;@DbName=%3;@Usuario=%4;@Password=;")
        .arg(b.Servidor())
        .arg(b.Puerto())
        .arg(b.NombreBase(), b.Usuario());
}

// The months the demo register's figures of 2025 come from, and its closing month; decimal
// commas, a title line, as a spreadsheet saves it.
const char SerieDemo[] =
    "Mes;Índice\r\n02/2022;60,5\r\n08/2022;75\r\n03/2023;100\r\n06/2024;150\r\n2025-04;240\r\n"
    "12/2025;302,25\r\n";
// The same without 03/2023 and 06/2024.
const char SerieCorta[] = "02/2022;60,5\n08/2022;75\n2025-04;240\n12/2025;302,25\n";
// An index that is no number on its third line.
const char SerieMala[] = "Mes;Índice\n02/2022;60,5\n08/2022;setenta\n";

QString Pdf(const QString& ruta) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class PruebaProgramaCuadro : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY2(QFile::exists(programa()), qPrintable(programa())); }

    // claves: what follows the connection ("%1" is a folder of the test holding the series);
    // archivo: the workbook the run must leave ("~" the user's home), its PDF beside it.
    void cuadro_data() {
        QTest::addColumn<BaseDePrueba::Motor>("motor");
        QTest::addColumn<QString>("claves");
        QTest::addColumn<int>("salida");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("texto");
        for (auto m : BaseDePrueba::Disponibles()) {
            const QString n = QString::fromLatin1(BaseDePrueba::NombreMotor(m));
            auto fila = [&](const char* caso, const char* claves, int salida, const char* archivo,
                            const char* texto) {
                QTest::newRow(qPrintable(n + u' ' + QLatin1String(caso)))
                    << m << QString::fromUtf8(claves) << salida << QString::fromUtf8(archivo)
                    << QString::fromUtf8(texto);
            };
            fila("por defecto", "@Cuadro=SI;", 0, "~/Documents/cuadro-bienes-2025.xlsx",
                 "Cuadro de bienes de uso del ejercicio 2025 (01/01/2025 al 31/12/2025)");
            fila("reexpresado, en un archivo", "@Cuadro=%1/anexo.xlsx;@Ejercicio=2025;@Indices=%1/ipc.csv;",
                 0, "%1/anexo.xlsx",
                 "Cuadro reexpresado en moneda de 12/2025 (índice 302,25, serie ipc.csv)");
            fila("en una carpeta, antes de las planillas", "@Cuadro=%1;@Ejercicio=2024;", 0,
                 "%1/cuadro-bienes-2024.xlsx", "No se conoce");
            fila("ejercicio inexistente", "@Cuadro=SI;@Ejercicio=1999;", 2, "",
                 "El ejercicio 1999 no existe");
            fila("carpeta inexistente", "@Cuadro=%1/no/hay/anexo.xlsx;", 2, "", "No se pudo escribir");
            fila("serie sin meses", "@Cuadro=SI;@Indices=%1/corta.csv;", 2, "",
                 "no tiene los meses 03/2023, 06/2024");
            fila("serie ilegible", "@Cuadro=SI;@Indices=%1/mala.csv;", 2, "", "línea 3");
            fila("ejercicio que no es un año", "@Cuadro=SI;@Ejercicio=dos mil;", 3, "", "no es un año");
            fila("ejercicio sin cuadro", "@Ejercicio=2025;", 3, "", "acompañan a @Cuadro");
            fila("índices sin cuadro", "@Indices=%1/ipc.csv;", 3, "", "acompañan a @Cuadro");
            fila("@Cuadro=YES", "@Cuadro=YES;", 3, "", "@Cuadro=YES: se espera SI o NO");
            fila("clave de la conciliación", "@Cuadro=SI;@FechaCierre=31/12/2025;", 3, "",
                 "La clave @FechaCierre no se conoce");
            fila("no", "@Cuadro=NO;", 0, "", "");
        }
    }
    void cuadro() {
        QFETCH(BaseDePrueba::Motor, motor);
        QFETCH(QString, claves);
        QFETCH(int, salida);
        QFETCH(QString, archivo);
        QFETCH(QString, texto);
        BaseDePrueba b(motor, true);
        QVERIFY2(b.Lista(), qPrintable(b.Error()));
        QTemporaryDir casa, carpeta;
        for (const auto& [nombre, contenido] :
             {std::pair{"ipc.csv", SerieDemo}, std::pair{"corta.csv", SerieCorta},
              std::pair{"mala.csv", SerieMala}}) {
            QFile f(carpeta.filePath(QLatin1String(nombre)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenido);
        }
        const QStringList series = QDir(carpeta.path()).entryList(QDir::Files);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), casa.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("datos")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("LANG"), QStringLiteral("es_AR.UTF-8"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(carpeta.path());
        p.start(programa(), {conexion(b) + QString(claves).replace(QStringLiteral("%1"), carpeta.path())});
        QVERIFY(p.waitForFinished(120000));
        const QString salidaTexto =
            QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == salida,
                 qPrintable(QStringLiteral("salida %1: %2").arg(p.exitCode()).arg(salidaTexto)));
        QVERIFY2(salidaTexto.contains(texto), qPrintable(salidaTexto));
        if (archivo.isEmpty()) {
            // nothing written: the test's folder holds its series alone, the documents folder nothing
            QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files), series);
            QVERIFY(!QFileInfo::exists(casa.filePath(QStringLiteral("Documents"))) ||
                    QDir(casa.filePath(QStringLiteral("Documents"))).isEmpty());
            return;
        }
        const QString planilla =
            QString(archivo).replace(u'~', casa.path()).replace(QStringLiteral("%1"), carpeta.path());
        const QString pdf = InformeCuadro::RutaPdf(planilla);
        QVERIFY2(QFile::exists(planilla),
                 qPrintable(planilla + QStringLiteral(" no existe: ") + salidaTexto));
        QVERIFY2(QFile::exists(pdf), qPrintable(pdf));
        // the workbook: the titles exactly, the truck's account with its numbers, the total last
        const Hoja hoja = LectorHoja::LeerXlsx(planilla, InformeCuadro::HojaHistorica);
        QVERIFY2(hoja.leida(), qPrintable(hoja.error));
        for (int c = 0; c < InformeCuadro::Titulos().size(); ++c)
            QCOMPARE(hoja.encabezado.celdas.value(c).texto, InformeCuadro::Titulos().at(c));
        QCOMPARE(hoja.filas.first().celdas.at(0).texto, QStringLiteral("1.2.01.01"));
        QCOMPARE(hoja.filas.first().celdas.at(1).texto, QStringLiteral("Rodados"));
        QCOMPARE(hoja.filas.first().celdas.at(2).tipo, Celda::Tipo::Numero);
        QCOMPARE(hoja.filas.first().celdas.at(2).texto, QStringLiteral("24000000"));
        QCOMPARE(hoja.filas.last().celdas.at(0).texto, QStringLiteral("Total"));
        const QString textoPdf = Pdf(pdf);
        for (const char* debe : {"Valores de origen", "Depreciaciones", "Base de datos:", "resultante",
                                 "1.2.01.01", "Rodados", "24.000.000,00", "Total"})
            QVERIFY2(textoPdf.contains(QString::fromUtf8(debe)),
                     qPrintable(QString::fromUtf8(debe) + u'\n' + textoPdf));
        QVERIFY(textoPdf.contains(QStringLiteral("Cuadro de bienes de uso del ejercicio %1")
                                      .arg(claves.contains(u"2024") ? 2024 : 2025)));
        if (claves.contains(QStringLiteral("@Indices"))) {
            QVERIFY(LectorHoja::LeerXlsx(planilla, InformeCuadro::HojaReexpresada).leida());
            QVERIFY2(textoPdf.contains(QStringLiteral("Cuadro reexpresado en moneda de 12/2025")),
                     qPrintable(textoPdf));
            // a figure restated to less than its nominal value shows in parentheses
            QVERIFY2(textoPdf.contains(u'('), qPrintable(textoPdf));
        }
    }
};

QTEST_MAIN(PruebaProgramaCuadro)
#include "tst_programa_cuadro.moc"
