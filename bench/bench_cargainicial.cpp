// The initial load of a 10 000-row workbook on SQLite and on PostgreSQL (BDU_PG_PORT) into a
// register that already holds 100 000 assets: reading the file, the dry run (every row through
// the editor's rules, nothing written) and the real run (each row stored in its own
// transaction), each with the statements it sent per row. Rows are realistic: four asset
// accounts, purchases from 2019 to the active year, two thirds with an opening depreciation
// sheet. Targets: dry run 3 s on SQLite and 6 s on PostgreSQL, real run 15 s and 30 s; at most
// 1 statement per row of the dry run and 8 per stored row.
#include "BaseDePrueba.h"
#include "CNStuffContable.h"
#include "CargaLote.h"
#include "ContadorEscrituras.h"
#include "DB_Dll.h"
#include "EscritorPlanilla.h"
#include "LectorHoja.h"
#include "LibFunciones.h"
#include "RegistroGrande.h"
#include "SesionDePrueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Filas = 10000;
constexpr int BienesEnRegistro = 100000;

QString EscribirArchivo(const QString& carpeta) {
    HojaEscrita h{QStringLiteral("Bienes"),
                  {QStringLiteral("Nº Cta. Bien de Uso"), QStringLiteral("Identificación"),
                   QStringLiteral("Fecha de Compra/ Revaluación"), QStringLiteral("Costo"),
                   QStringLiteral("Ejercicio de Compra/ Revaluación Nº"), QStringLiteral("Vida Util (en Años)"),
                   QStringLiteral("Valor de Recupero"), QStringLiteral("Ubicación"), QStringLiteral("Afectado a"),
                   QStringLiteral("Descripción"), QStringLiteral("Cantidad de Meses"), QStringLiteral("Costo Inicio Ejercicio"),
                   QStringLiteral("Fecha Cierre (Ult.Ejerc)"), QStringLiteral("Depreciación Acumulada")},
                  {},
                  {},
                  {}};
    const char* cuentas[] = {"1.2.01.01", "1.2.01.02", "1.2.01.03", "1.2.01.04"};
    for (int i = 0; i < Filas; ++i) {
        const int anio = i % 3 == 0 ? 2026 : 2019 + i % 7;
        const QDate compra(anio, 1 + i % 9, 1 + i % 27);
        const double costo = 1000 + (i * 37) % 90000 + 0.25;
        const int vida = 5 + i % 6;
        QVariantList fila{QString::fromLatin1(cuentas[i % 4]), QStringLiteral("BEN-%1").arg(i + 1, 6, 10, QChar(u'0')),
                          compra, costo, anio, vida, 0.0, QStringLiteral("Depósito %1").arg(i % 40),
                          QStringLiteral("Área %1").arg(i % 12), QStringLiteral("Bien de uso número %1").arg(i + 1)};
        if (anio != 2026) {
            // a year's depreciation at least: the editor computes the closed year's in full
            const int meses = std::max(12, (2025 - anio) * 12 + 12 - compra.month() + 1);
            // rounded up to the cent: never below the year's depreciation the editor rounds
            const double acumulada = std::min(costo, std::ceil(costo * meses / (vida * 12.0) * 100 - 1e-6) / 100);
            fila << 12 << costo << QDate(2025, 12, 31) << acumulada;
        }
        h.filas << fila;
    }
    const QString ruta = carpeta + QStringLiteral("/bienes-10000.xlsx");
    if (!EscribirXlsx(ruta, {h})) qFatal("no se pudo escribir %s", qPrintable(ruta));
    return ruta;
}

void Medir(BaseDePrueba::Motor motor, const QString& ruta) {
    BaseDePrueba base(motor, true);
    if (!base.Lista()) {
        std::printf("%s: %s\n", BaseDePrueba::NombreMotor(motor), qPrintable(base.Error()));
        return;
    }
    QTemporaryDir dir;
    DB_Dll db;
    db.gLogErr = dir.filePath(QStringLiteral("ZKERR.LOG"));
    ConectarSesionDePrueba(db, base);
    CNStuffContable::PeriodoActual = QStringLiteral("2026");
    CNStuffContable::UNegocioUsuario = QStringLiteral("   1");
    std::printf("%s\n", BaseDePrueba::NombreMotor(motor));
    CargarRegistroGrande(base, BienesEnRegistro);
    int sentencias = 0;
    db.gCnn.AlEjecutar = [&sentencias](const QString&) { ++sentencias; };

    QElapsedTimer reloj;
    reloj.start();
    CargaLote prueba(db);
    if (!prueba.Abrir(ruta)) qFatal("%s", qPrintable(prueba.errorGeneral));
    const double lectura = reloj.elapsed() / 1000.0;
    sentencias = 0;
    reloj.restart();
    prueba.Validar();
    const double validacion = reloj.elapsed() / 1000.0;
    std::printf("  lectura %6.2f s   prueba %6.2f s, %.2f sentencias por fila (%d válidas, %d con problemas, %d avisos)\n",
                lectura, validacion, double(sentencias) / Filas, prueba.Validas(), prueba.Rechazadas(), prueba.Avisos());
    // a benchmark of good rows that finds faults names the first ones, to mend the file it writes
    for (const ProblemaCarga& p : prueba.Problemas().mid(0, 5))
        std::printf("    fila %d, %s: %s\n", p.fila, qPrintable(p.columna), qPrintable(p.mensaje));

    CargaLote real(db);
    real.Abrir(ruta);
    sentencias = 0;
    ContadorEscrituras contador(db.gCnn);
    reloj.restart();
    real.Grabar(false);
    const double grabacion = reloj.elapsed() / 1000.0;
    std::printf("  grabación %6.2f s, %.2f sentencias por bien grabado (%.2f escrituras) (%d bienes, %d filas de "
                "MV_CALCULO_BIENES)\n",
                grabacion, double(sentencias) / std::max(real.grabadas, 1),
                double(contador.escrituras) / std::max(real.grabadas, 1), real.grabadas,
                base.Valor(QStringLiteral("SELECT COUNT(*) FROM MV_CALCULO_BIENES WHERE CODIGO > %1")
                               .arg(1000 + BienesEnRegistro))
                    .toInt());
    db.gCnn.AlEjecutar = nullptr;
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
    QTemporaryDir dir;
    QElapsedTimer reloj;
    reloj.start();
    const QString ruta = EscribirArchivo(dir.path());
    std::printf("Carga inicial de %d filas (archivo escrito en %.2f s)\n", Filas, reloj.elapsed() / 1000.0);
    for (auto motor : BaseDePrueba::Disponibles())
        Medir(motor, ruta);
    return 0;
}
