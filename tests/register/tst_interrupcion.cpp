// A save killed between two of its writes (SIGKILL, as a power cut or the task manager would end
// it), for every write of every kind of save, on SQLite and PostgreSQL. A copy of the test
// program runs the real editor offscreen and enters the asset; the write counter it installs on
// its connection stops it for good right after its n-th write, and the test kills it there. Afterwards the
// register holds none of the asset, and the program started again stores the same entry whole,
// exactly as an uninterrupted save does.
#include "GuardadosDePrueba.h"

#include <QProcess>

namespace {

using Motor = BaseDePrueba::Motor;

// A copy of this program that saves one entry of the kind on the base; with pausa > 0 it
// stops after that write.
std::unique_ptr<QProcess> Iniciar(Motor motor, const BaseDePrueba& base, Guardado tipo, int pausa) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(ContadorEscrituras::VariablePausa), QString::number(pausa));
    p->setProcessEnvironment(entorno);
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--guardar"), QString::fromLatin1(BaseDePrueba::NombreMotor(motor)), base.NombreBase(),
              QString::number(int(tipo)), QStringLiteral("1")});
    return p;
}

// Runs a copy to its end; what it reports.
ResultadoGuardados Guardar(Motor motor, const BaseDePrueba& base, Guardado tipo) {
    auto p = Iniciar(motor, base, tipo, 0);
    if (!p->waitForFinished(120000)) qWarning("la copia no terminó");
    const QByteArray errores = p->readAllStandardError();
    if (!errores.isEmpty()) qWarning("%s", errores.constData());
    return ResultadoGuardados::Leer(p->readAllStandardOutput());
}

} // namespace

class TstInterrupcion : public QObject {
    Q_OBJECT

  private slots:
    void muerteEntreEscrituras_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<int>("tipo");
        for (Motor m : BaseDePrueba::Disponibles())
            for (Guardado g : {Guardado::AltaAnterior, Guardado::AltaDelAnio, Guardado::Mejora, Guardado::Baja})
                QTest::addRow("%s %s", BaseDePrueba::NombreMotor(m), NombreGuardado(g)) << m << int(g);
    }
    void muerteEntreEscrituras() {
        QFETCH(Motor, motor);
        QFETCH(int, tipo);
        const Guardado guardado = Guardado(tipo);

        QStringList limpio;
        int escrituras = 0;
        {
            BaseDePrueba base(motor);
            QVERIFY2(base.Lista(), qPrintable(base.Error()));
            const ResultadoGuardados r = Guardar(motor, base, guardado);
            QCOMPARE(r.guardados, 1);
            escrituras = r.escrituras;
            limpio = Tablas(base);
        }
        QVERIFY(escrituras >= 1);

        int muertes = 0;
        for (int n = 1; n <= escrituras; ++n) {
            const QByteArray caso = "tras la escritura " + QByteArray::number(n);
            BaseDePrueba base(motor);
            QVERIFY2(base.Lista(), qPrintable(base.Error()));
            const QStringList antes = Tablas(base);
            auto p = Iniciar(motor, base, guardado, n);
            QByteArray salida;
            p->setReadChannel(QProcess::StandardError);
            while (!salida.contains("en pausa") && p->waitForReadyRead(60000)) salida += p->readAllStandardError();
            QVERIFY2(salida.contains("en pausa"), (caso + ": " + salida).constData());
            p->kill(); // SIGKILL
            QVERIFY(p->waitForFinished(30000));
            QCOMPARE(p->exitStatus(), QProcess::CrashExit);
            ++muertes;

            const QStringList despues = Tablas(base);
            QVERIFY2(despues == antes || despues == limpio, caso.constData());
            QVERIFY2(despues == antes, (caso + ": la base guardó un asiento sin confirmarlo").constData());

            // started again, the program stores the same entry whole
            const ResultadoGuardados r = Guardar(motor, base, guardado);
            QVERIFY2(r.guardados == 1 && r.errores == 0, caso.constData());
            QVERIFY2(Tablas(base) == limpio, caso.constData());
        }
        qInfo("%s: %d escrituras, %d procesos muertos entre escrituras", NombreGuardado(guardado), escrituras, muertes);
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], "--guardar") == 0) {
        QApplication app(argc, argv);
        QStringList args = app.arguments().mid(2);
        return GuardarEnProceso(args);
    }
    // every write of every save is one process started, killed and started again
    qputenv("QTEST_FUNCTION_TIMEOUT", "1200000");
    QApplication app(argc, argv);
    TstInterrupcion prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_interrupcion.moc"
