// The program started for the reconciliation and the export, on a demo database (SQLite and
// PostgreSQL) whose books tie or not: exit status, the table on the standard output and the CSV
// file in the user's documents folder or beside the path given; the workbook of the export.
#include "BaseDePrueba.h"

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

// The opening entry of 2025 that carries the demo register's figures at 31/12/2025.
const char* const Apertura[][3] = {{"D", "1.2.01.01", "24000000"},   {"D", "1.2.01.02", "1440000"},
                                   {"D", "1.2.01.07", "42000000.5"}, {"H", "1.2.02.01", "13600000"},
                                   {"H", "1.2.02.02", "226000"},     {"H", "3.1.01.01", "53614000.5"}};

// case, what follows the connection, what the run says
const char* const Rechazadas[][3] = {
    {"@Conciliar=YES", "@Conciliar=YES;", "@Conciliar=YES: se espera SI o NO"},
    {"@Conciliar=X", "@Conciliar=X;", "@Conciliar=X: se espera SI o NO"},
    {"clave mal escrita", "@Conciliar=SI;@FechaCierres=30/06/2025;", "La clave @FechaCierres no se conoce"},
    {"clave de la carga", "@Conciliar=SI;@Prueba=SI;", "La clave @Prueba no se conoce"},
    {"exportar con @Conciliar=YES", "@Exportar=%1/bienes.xlsx;@Conciliar=YES;",
     "@Conciliar=YES: se espera SI o NO"},
};

} // namespace

class PruebaProgramaConciliacion : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY2(QFile::exists(programa()), qPrintable(programa())); }

    // claves: what follows the connection ("%1" is a folder of the test); archivo: the file the
    // run must leave ("~" the user's home).
    void conciliarYExportar_data() {
        QTest::addColumn<BaseDePrueba::Motor>("motor");
        QTest::addColumn<bool>("libros");
        QTest::addColumn<QString>("claves");
        QTest::addColumn<int>("salida");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("texto");
        for (auto m : BaseDePrueba::Disponibles()) {
            const QString n = QString::fromLatin1(BaseDePrueba::NombreMotor(m));
            auto fila = [&](const char* caso, bool libros, const char* claves, int salida,
                            const char* archivo, const char* texto) {
                QTest::newRow(qPrintable(n + u' ' + QLatin1String(caso)))
                    << m << libros << QString::fromUtf8(claves) << salida << QString::fromUtf8(archivo)
                    << QString::fromUtf8(texto);
            };
            fila("sin saldos en los libros", false, "@Conciliar=SI;", 4,
                 "~/Documents/conciliacion-2025-12-31.csv", "Bienes sin saldo contable");
            fila("coinciden", true, "@Conciliar=SI;", 0, "~/Documents/conciliacion-2025-12-31.csv",
                 "las 3 cuentas de Bienes de Uso coinciden");
            fila("junto a un archivo, en otra fecha", true,
                 "@Conciliar=%1/bienes.xlsx;@FechaCierre=30/06/2025;", 4, "%1/conciliacion-2025-06-30.csv",
                 "Difiere");
            fila("fecha que no es fecha", true, "@Conciliar=SI;@FechaCierre=31/02/2025;", 3, "",
                 "no es una fecha");
            fila("fecha fuera de los ejercicios", true, "@Conciliar=SI;@FechaCierre=31/12/1999;", 2, "",
                 "no pertenece a ningún ejercicio");
            fila("exportar a un archivo que no es un libro", false, "@Exportar=%1/bienes.csv;", 3, "",
                 ".xlsx");
            fila("no conciliar", false, "@Conciliar=NO;", 0, "", "");
            // a value that is neither yes, no nor a path, and keys the reconciliation does not know:
            // status 3, nothing written
            for (const auto& r : Rechazadas)
                fila(r[0], true, r[1], 3, "", r[2]);
            fila("exportar", false, "@Exportar=%1/bienes.xlsx;", 0, "%1/bienes.xlsx",
                 "Exportados 4 bienes de uso");
            fila("exportar y conciliar", true, "@Exportar=%1/bienes.xlsx;@Conciliar=%1;", 0,
                 "%1/conciliacion-2025-12-31.csv",
                 "Las mejoras (1, hoja \"Mejoras\") y las bajas (1, hoja \"Bajas\")");
        }
    }
    void conciliarYExportar() {
        QFETCH(BaseDePrueba::Motor, motor);
        QFETCH(bool, libros);
        QFETCH(QString, claves);
        QFETCH(int, salida);
        QFETCH(QString, archivo);
        QFETCH(QString, texto);
        BaseDePrueba b(motor, true);
        QVERIFY2(b.Lista(), qPrintable(b.Error()));
        if (libros)
            for (const auto& l : Apertura)
                QVERIFY(b.Ejecutar(
                    QStringLiteral("INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, \"numero asiento\", "
                                   "FECHA, TIPO_REG, \"debe-haber\", CUENTA, IMPORTE, DETALLE) VALUES (2025, "
                                   "1, 1, '2025-01-01', 'AP', '%1', '%2', %3, 'Apertura')")
                        .arg(QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2]))));
        QTemporaryDir casa, carpeta;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), casa.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("datos")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("LANG"), QStringLiteral("es_AR.UTF-8"));
        p.setProcessEnvironment(env);
        // a relative path would be taken from here
        p.setWorkingDirectory(carpeta.path());
        p.start(programa(), {conexion(b) + claves.arg(carpeta.path())});
        QVERIFY(p.waitForFinished(120000));
        const QString salidaTexto =
            QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == salida,
                 qPrintable(QStringLiteral("salida %1: %2").arg(p.exitCode()).arg(salidaTexto)));
        QVERIFY2(salidaTexto.contains(texto), qPrintable(salidaTexto));
        // a refused line writes nothing: no table, no export
        if (salida == 3) {
            QVERIFY2(QDir(carpeta.path()).isEmpty(), qPrintable(QDir(carpeta.path()).entryList().join(u' ')));
            QVERIFY(!QFileInfo::exists(casa.filePath(QStringLiteral("Documents"))) ||
                    QDir(casa.filePath(QStringLiteral("Documents"))).isEmpty());
        }
        if (!archivo.isEmpty()) {
            const QString ruta = QString(archivo).replace(u'~', casa.path()).arg(carpeta.path());
            QVERIFY2(QFile::exists(ruta), qPrintable(ruta + QStringLiteral(" no existe: ") + salidaTexto));
        }
    }
};

QTEST_MAIN(PruebaProgramaConciliacion)
#include "tst_programa_conciliacion.moc"
