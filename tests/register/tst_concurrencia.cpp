// Many users storing new assets at the same moment, as a department does during a migration:
// on PostgreSQL twenty copies of the program store 50 assets each, on SQLite two copies 200
// each. Each copy runs the real editor offscreen and enters assets of an earlier year (the
// asset, its zero rows, its closing row) at the keyboard; they start together once all are
// connected. Afterwards every asset is there once, under a code of its own, with all its rows,
// and no copy saw an error: a code another copy took meanwhile is only the notice that gives
// the next free code, and the entry is stored with it.
//
// SQLite runs in write-ahead-log mode (a reader and a writer coexist) with a busy time-out,
// and a save takes the write lock when its transaction begins, waiting for the other writer.
#include "GuardadosDePrueba.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

namespace {

using Motor = BaseDePrueba::Motor;

} // namespace

class TstConcurrencia : public QObject {
    Q_OBJECT

  private slots:
    void altasALaVez_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<int>("copias");
        QTest::addColumn<int>("altas");
        for (Motor m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m << (m == Motor::SQLite ? 2 : 20)
                                                        << (m == Motor::SQLite ? 200 : 50);
    }
    void altasALaVez() {
        QFETCH(Motor, motor);
        QFETCH(int, copias);
        QFETCH(int, altas);
        // (a shorter run while working on the save: BDU_CONCURRENCIA_ALTAS assets per copy)
        if (const int pedidas = qEnvironmentVariableIntValue("BDU_CONCURRENCIA_ALTAS"); pedidas > 0) altas = pedidas;
        BaseDePrueba base(motor);
        QVERIFY2(base.Lista(), qPrintable(base.Error()));
        const int bienesAntes = base.Valor(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")).toInt();

        QTemporaryDir salidas; // what each copy prints to standard error (every message it saw)
        std::vector<std::unique_ptr<QProcess>> procesos;
        for (int i = 0; i < copias; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setStandardErrorFile(salidas.filePath(QString::number(i)));
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--guardar"), QStringLiteral("--a-la-vez"),
                      QString::fromLatin1(BaseDePrueba::NombreMotor(motor)), base.NombreBase(),
                      QString::number(int(Guardado::AltaAnterior)), QString::number(altas),
                      QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'))});
            procesos.push_back(std::move(p));
        }
        for (auto& p : procesos) {
            QByteArray salida;
            while (!salida.contains("listo") && p->waitForReadyRead(120000)) salida += p->readAllStandardOutput();
            QVERIFY2(salida.contains("listo"), "una copia no llegó a conectarse");
        }
        QElapsedTimer reloj;
        reloj.start();
        for (auto& p : procesos) p->write("ya\n");
        ResultadoGuardados total;
        QByteArray errores;
        for (std::size_t i = 0; i < procesos.size(); ++i) {
            QProcess* p = procesos[i].get();
            QVERIFY(p->waitForFinished(1100000));
            const ResultadoGuardados r = ResultadoGuardados::Leer(p->readAllStandardOutput());
            total.guardados += r.guardados;
            total.reasignados += r.reasignados;
            total.errores += r.errores;
            if (r.errores) {
                QFile f(salidas.filePath(QString::number(i)));
                if (f.open(QIODevice::ReadOnly)) errores += f.readAll();
            }
        }
        const double segundos = reloj.elapsed() / 1000.0;
        qInfo("%s: %d copias, %d altas guardadas en %.1f s: %.1f altas por segundo; %d avisos de código tomado",
              BaseDePrueba::NombreMotor(motor), copias, total.guardados, segundos, total.guardados / segundos,
              total.reasignados);
        QVERIFY2(total.errores == 0, errores.constData());
        QCOMPARE(total.guardados, copias * altas);

        // every asset once, under a code of its own, with its five rows
        QCOMPARE(base.Valor(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")).toInt(), bienesAntes + copias * altas);
        QCOMPARE(base.Valor(QStringLiteral("SELECT COUNT(DISTINCT SERIE) FROM MA_BIENES WHERE SERIE LIKE 'C%-%'")).toInt(),
                 copias * altas);
        const auto incompletos = base.Filas(QStringLiteral(
            "SELECT B.CODIGO, COUNT(C.PERIODO), SUM(CASE WHEN C.PERIODO = 2025 THEN C.DEP_ACUMULADA ELSE 0 END) "
            "FROM MA_BIENES B LEFT JOIN MV_CALCULO_BIENES C ON C.CODIGO = B.CODIGO AND C.ID = 0 "
            "WHERE B.SERIE LIKE 'C%-%' GROUP BY B.CODIGO "
            "HAVING COUNT(C.PERIODO) <> 5 OR SUM(CASE WHEN C.PERIODO = 2025 THEN C.DEP_ACUMULADA ELSE 0 END) <> 382500"));
        QVERIFY2(incompletos.isEmpty(), qPrintable(QStringLiteral("bien incompleto: %1").arg(incompletos.value(0).value(0).toString())));
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], "--guardar") == 0) {
        QApplication app(argc, argv);
        return GuardarEnProceso(app.arguments().mid(2));
    }
    // a thousand saves at the keyboard take longer than one test function is usually given
    qputenv("QTEST_FUNCTION_TIMEOUT", "1200000");
    QApplication app(argc, argv);
    TstConcurrencia prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_concurrencia.moc"
