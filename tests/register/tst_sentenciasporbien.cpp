// How many statements the register sends, counted by the session's statement hook, on SQLite
// and PostgreSQL: per row of the initial load (dry run and real run) and per Aceptar of the
// editor for each kind of save. A rule that goes back to reading the fiscal years, the chart of
// accounts or the business units for every row, or a save that puts a savepoint around each
// write again, fails here. The counts do not depend on the register's size: the demo's is enough.
#include "GuardadosDePrueba.h"

#include "CargaLote.h"
#include "DialogosGuionados.h"
#include "LibFunciones.h"
#include "RegistroBien.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using Motor = BaseDePrueba::Motor;

constexpr int Filas = 24;
// What a run of the load reads once, whatever its rows: the configuration, the fiscal years, the
// chart, the business units, the register's answers for all the file's codes and
// identifications, the recordsets that add rows.
constexpr int PorCorrida = 12;

// A company's list as CSV: a third bought in the active year, the rest in earlier years with
// their opening sheet, over the demo's four asset accounts.
QString EscribirLista(const QString& carpeta) {
    QStringList lineas{QStringLiteral(
        "Nº Cta. Bien de Uso;Identificación;Fecha de Compra/ Revaluación;Costo;Ejercicio de Compra/ "
        "Revaluación Nº;Vida Util (en Años);Valor de Recupero;Ubicación;Afectado a;Descripción;Cantidad de "
        "Meses;Costo Inicio Ejercicio;Fecha Cierre (Ult.Ejerc);Depreciación Acumulada")};
    for (int i = 0; i < Filas; ++i) {
        const int anio = i % 3 == 0 ? 2026 : 2019 + i % 7;
        const QDate compra(anio, 1 + i % 9, 1 + i % 27);
        const int costo = 1000 + i * 37;
        QStringList c{QStringLiteral("1.2.01.0%1").arg(1 + i % 4),
                      QStringLiteral("PRES-%1").arg(i + 1),
                      compra.toString(QStringLiteral("dd/MM/yyyy")),
                      QString::number(costo),
                      QString::number(anio),
                      QStringLiteral("10"),
                      QStringLiteral("0"),
                      QStringLiteral("Depósito"),
                      QStringLiteral("Administración"),
                      QStringLiteral("Bien %1").arg(i + 1)};
        if (anio != 2026)
            c << QStringLiteral("12") << QString::number(costo) << QStringLiteral("31/12/2025")
              << QString::number(costo * (2026 - anio) / 10.0, 'f', 2);
        else
            c << QString() << QString() << QString() << QString();
        lineas << c.join(u';');
    }
    const QString ruta = carpeta + QStringLiteral("/lista.csv");
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) qFatal("no se pudo escribir %s", qPrintable(ruta));
    f.write(lineas.join(QStringLiteral("\r\n")).toUtf8());
    return ruta;
}

} // namespace

class TstSentenciasPorBien : public QObject {
    Q_OBJECT

    void motores() {
        QTest::addColumn<Motor>("motor");
        for (Motor m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
    }

  private slots:
    void init() {
        LibFunciones::resetLocale();
        RegistroBien::Compartido().Limpiar();
    }

    void cargaInicial_data() { motores(); }
    // The dry run reads what it needs once for the run and nothing per row; the real run adds
    // the row's writes and the identification asked again at writing.
    void cargaInicial() {
        QFETCH(Motor, motor);
        DialogosGuionados dialogos;
        SesionDelRegistro sesion(motor);
        QTemporaryDir dir;
        const QString ruta = EscribirLista(dir.path());
        int sentencias = 0;
        sesion.db.gCnn.AlEjecutar = [&sentencias](const QString&) { ++sentencias; };

        CargaLote prueba(sesion.db);
        QVERIFY2(prueba.Abrir(ruta), qPrintable(prueba.errorGeneral));
        sentencias = 0;
        QCOMPARE(prueba.Validar(), CargaLote::Resultado::Completo);
        const int enPrueba = sentencias;

        CargaLote real(sesion.db);
        QVERIFY(real.Abrir(ruta));
        sentencias = 0;
        ContadorEscrituras contador(sesion.db.gCnn);
        real.Grabar(false);
        QCOMPARE(real.grabadas, Filas);
        const int enGrabacion = sentencias, escrituras = contador.escrituras;
        sesion.db.gCnn.AlEjecutar = nullptr;
        // the dry run: nothing per row (the next free code is read once for the whole run)
        QVERIFY2(enPrueba <= PorCorrida, qPrintable(QString::number(enPrueba)));
        // the real run: besides the writes, the identification asked again at writing and the
        // next free code
        QVERIFY2(enGrabacion - escrituras <= 2 * Filas + PorCorrida,
                 qPrintable(QStringLiteral("%1 sentencias, %2 escrituras").arg(enGrabacion).arg(escrituras)));
        QVERIFY2(enGrabacion <= 8 * Filas, qPrintable(QString::number(enGrabacion)));
    }

    void aceptar_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("lecturas");
        // a new asset: its code and identification, and the next code the editor offers after;
        // an improvement: the asset's code, its row read by the key to write its business unit,
        // the next code offered twice; a write-off: the asset's row by its key, the next code
        const std::pair<Guardado, int> guardados[] = {
            {Guardado::AltaAnterior, 3}, {Guardado::AltaDelAnio, 3}, {Guardado::Mejora, 4}, {Guardado::Baja, 2}};
        for (Motor m : BaseDePrueba::Disponibles())
            for (const auto& [g, lecturas] : guardados)
                QTest::addRow("%s %s", BaseDePrueba::NombreMotor(m), NombreGuardado(g)) << m << int(g) << lecturas;
    }
    // Once the editor has stored an asset, an Aceptar sends the save's writes and, besides them,
    // only what another user could have changed since the entry was typed.
    void aceptar() {
        QFETCH(Motor, motor);
        QFETCH(int, tipo);
        QFETCH(int, lecturas);
        DialogosGuionados dialogos;
        SesionDelRegistro sesion(motor);
        auto w = AbrirEditor(sesion.db);
        Cargar(*w, Guardado::AltaAnterior, QStringLiteral("ESC-PRIMERO"));
        Aceptar(*w);
        Cargar(*w, Guardado(tipo));
        QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
        QStringList enviadas;
        sesion.db.gCnn.AlEjecutar = [&enviadas](const QString& sql) { enviadas << sql; };
        ContadorEscrituras contador(sesion.db.gCnn);
        Aceptar(*w);
        sesion.db.gCnn.AlEjecutar = nullptr;
        QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
        QVERIFY2(enviadas.size() - contador.escrituras <= lecturas, qPrintable(enviadas.join(u'\n')));
    }
};

QTEST_MAIN(TstSentenciasPorBien)
#include "tst_sentenciasporbien.moc"
