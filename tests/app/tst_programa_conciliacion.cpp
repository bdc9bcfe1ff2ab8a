// The program started for the reconciliation and the export, on a demo database (SQLite and
// PostgreSQL) whose books tie or not: exit status, the table on the standard output and the CSV
// file in the user's documents folder or beside the path given; the workbook of the export.
#include "BaseDePrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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

// The program run with the line on a demo database; its exit status and what it printed.
struct Corrida {
    int salida = -1;
    QString texto;
};

Corrida correr(const BaseDePrueba& b, const QString& linea, const QString& carpeta, const QString& casa,
               const QString& lang = QStringLiteral("es_AR.UTF-8")) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), casa);
    env.insert(QStringLiteral("XDG_DATA_HOME"), casa + QStringLiteral("/datos"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa + QStringLiteral("/config"));
    env.insert(QStringLiteral("LANG"), lang);
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_NUMERIC"));
    p.setProcessEnvironment(env);
    // a relative path would be taken from here
    p.setWorkingDirectory(carpeta);
    p.start(programa(), {conexion(b) + linea});
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// A ";" separated file read as a spreadsheet program reads it: quoted fields, "" inside quotes.
QList<QStringList> LeerCsv(QByteArray datos) {
    if (datos.startsWith("\xEF\xBB\xBF")) datos.remove(0, 3);
    const QString texto = QString::fromUtf8(datos);
    QList<QStringList> filas;
    QStringList fila;
    QString campo;
    bool comillas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (comillas) {
            if (c == u'"' && i + 1 < texto.size() && texto.at(i + 1) == u'"') {
                campo += u'"';
                ++i;
            } else if (c == u'"') {
                comillas = false;
            } else {
                campo += c;
            }
        } else if (c == u'"') {
            comillas = true;
        } else if (c == u';') {
            fila << campo;
            campo.clear();
        } else if (c == u'\n') {
            fila << campo;
            filas << fila;
            fila.clear();
            campo.clear();
        } else if (c != u'\r') {
            campo += c;
        }
    }
    if (!campo.isEmpty() || !fila.isEmpty()) filas << (fila << campo);
    return filas;
}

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
            // before the opening sheets the register has no depreciation figure: said, no difference
            fila("junto a un archivo, antes de las planillas", true,
                 "@Conciliar=%1/bienes.xlsx;@FechaCierre=30/06/2025;", 0, "%1/conciliacion-2025-06-30.csv",
                 "3 cuentas no se pueden comparar del todo");
            // the demo's tools, bought in the books in 2026 and not in the register
            fila("una cuenta difiere", true, "@Conciliar=%1;@FechaCierre=31/03/2026;", 4,
                 "%1/conciliacion-2026-03-31.csv", "1 de 5 cuentas no coincide");
            // a key of a mode without its mode: a wrong line, no editor
            fila("fecha de cierre sin conciliar", true, "@FechaCierre=31/12/2025;", 3, "",
                 "@FechaCierre va con @Conciliar o @Exportar");
            fila("hoja sin importar", true, "@Hoja=Bienes;", 3, "", "@Hoja va con @Importar");
            fila("fecha hasta sin subdiario", true, "@FechaHasta=31/12/2025;", 3, "",
                 "@FechaHasta va con @Subdiario");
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
        // the demo's books carry its register; without them, only the year 2026 is there
        if (!libros) QVERIFY(b.Ejecutar(QStringLiteral("DELETE FROM MV_ASIENTOS WHERE PERIODO < 2026")));
        QTemporaryDir casa, carpeta;
        const Corrida corrida = correr(b, claves.arg(carpeta.path()), carpeta.path(), casa.path());
        const QString& salidaTexto = corrida.texto;
        QVERIFY2(corrida.salida == salida,
                 qPrintable(QStringLiteral("salida %1: %2").arg(corrida.salida).arg(salidaTexto)));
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

    // The CSV file opened as a spreadsheet program opens it, whatever the program's locale: no
    // cell starts a formula (chart descriptions "=1+1", "=HIPERVINCULO(…)"), every amount is a
    // number with a decimal comma and no group separator, the cents exact.
    void csvComoLoLeeUnaPlanilla_data() {
        QTest::addColumn<BaseDePrueba::Motor>("motor");
        QTest::addColumn<QString>("lang");
        for (auto m : BaseDePrueba::Disponibles())
            for (const char* lang : {"C", "es_AR.UTF-8"})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 LANG=%2")
                                   .arg(QLatin1String(BaseDePrueba::NombreMotor(m)), QLatin1String(lang))))
                    << m << QString::fromLatin1(lang);
    }
    void csvComoLoLeeUnaPlanilla() {
        QFETCH(BaseDePrueba::Motor, motor);
        QFETCH(QString, lang);
        BaseDePrueba b(motor, true);
        QVERIFY2(b.Lista(), qPrintable(b.Error()));
        for (const char* sql : {"UPDATE MA_CUENTAS SET DESCRIPCION = '=1+1' WHERE CODIGO = '1.2.01.01'",
                                "UPDATE MA_CUENTAS SET DESCRIPCION = "
                                "'=HIPERVINCULO(\"http://x.invalid\";\"ver\")' WHERE CODIGO = '1.2.01.02'",
                                "UPDATE MA_CUENTAS SET DESCRIPCION = '-2+3' WHERE CODIGO = '1.2.01.07'",
                                // the truck 0,004 over a cent short in the register: one cent less
                                "UPDATE MA_BIENES SET COSTO = 23999999.994 WHERE CODIGO = 1"})
            QVERIFY2(b.Ejecutar(QString::fromUtf8(sql)), sql);
        QTemporaryDir casa, carpeta;
        const Corrida corrida = correr(b, QStringLiteral("@Conciliar=%1;").arg(carpeta.path()),
                                       carpeta.path(), casa.path(), lang);
        QVERIFY2(corrida.salida == 4, qPrintable(corrida.texto));
        QFile archivo(carpeta.filePath(QStringLiteral("conciliacion-2025-12-31.csv")));
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        const QList<QStringList> filas = LeerCsv(archivo.readAll());
        QVERIFY(filas.size() >= 5);
        QCOMPARE(filas.at(1).value(0), QStringLiteral("Cuenta"));
        const QRegularExpression numero(QStringLiteral("^-?\\d+,\\d\\d$"));
        for (const QStringList& fila : filas)
            for (const QString& celda : fila)
                QVERIFY2(celda.isEmpty() || !QStringLiteral("=+-@").contains(celda.at(0)) ||
                             numero.match(celda).hasMatch(),
                         qPrintable(celda));
        QStringList cuentas;
        for (int i = 2; i < filas.size(); ++i) {
            const QStringList& f = filas.at(i);
            cuentas << f.value(0) + u' ' + f.value(1);
            for (int c : {3, 4, 5, 7, 8, 9, 10})
                QVERIFY2(numero.match(f.value(c)).hasMatch(), qPrintable(f.join(u'|')));
        }
        QCOMPARE(cuentas,
                 (QStringList{"1.2.01.01 '=1+1", "1.2.01.02 '=HIPERVINCULO(\"http://x.invalid\";\"ver\")",
                              "1.2.01.07 '-2+3"}));
        // costs, books and their difference to the cent, and they add up
        QCOMPARE(filas.at(2).mid(3, 3), (QStringList{"23999999,99", "13600000,00", "10399999,99"}));
        QCOMPARE(filas.at(2).mid(7, 5),
                 (QStringList{"24000000,00", "13600000,00", "-0,01", "0,00", "Difiere"}));
        QCOMPARE(filas.at(4).mid(3, 1), QStringList{"42000000,50"});
        QVERIFY2(filas.at(0).value(0).startsWith(QStringLiteral("Conciliación al 31/12/2025: ")),
                 qPrintable(filas.at(0).value(0)));
    }
};

QTEST_MAIN(PruebaProgramaConciliacion)
#include "tst_programa_conciliacion.moc"
