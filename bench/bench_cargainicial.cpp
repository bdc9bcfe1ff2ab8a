// The initial load of a 10 000-row workbook on SQLite and on PostgreSQL (BDU_PG_PORT): reading
// the file, the dry run (every row through the editor's rules, nothing written) and the real run
// (each row stored in its own transaction). Rows are realistic: four asset accounts, purchases
// from 2019 to the active year, two thirds with an opening depreciation sheet. Targets on
// SQLite: dry run under 10 s, real run under 30 s.
#include "BaseDePrueba.h"
#include "CNStuffContable.h"
#include "CargaLote.h"
#include "DB_Dll.h"
#include "EscritorPlanilla.h"
#include "LectorHoja.h"
#include "LibFunciones.h"
#include "SesionDePrueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Filas = 10000;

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
            const int meses = (2025 - anio) * 12 + 12 - compra.month() + 1;
            const double acumulada = std::min(costo, std::round(costo * meses / (vida * 12.0) * 100) / 100);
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

    QElapsedTimer reloj;
    reloj.start();
    CargaLote prueba(db);
    if (!prueba.Abrir(ruta)) qFatal("%s", qPrintable(prueba.errorGeneral));
    const double lectura = reloj.elapsed() / 1000.0;
    reloj.restart();
    prueba.Validar();
    const double validacion = reloj.elapsed() / 1000.0;
    std::printf("%-10s lectura %6.2f s   prueba %6.2f s (%d válidas, %d con problemas, %d avisos)\n",
                BaseDePrueba::NombreMotor(motor), lectura, validacion, prueba.Validas(), prueba.Rechazadas(), prueba.Avisos());

    reloj.restart();
    CargaLote real(db);
    real.Abrir(ruta);
    real.Grabar(false);
    const double grabacion = reloj.elapsed() / 1000.0;
    std::printf("%-10s grabación %6.2f s (%d bienes, %d filas de MV_CALCULO_BIENES)\n", BaseDePrueba::NombreMotor(motor),
                grabacion, real.grabadas,
                base.Valor(QStringLiteral("SELECT COUNT(*) FROM MV_CALCULO_BIENES WHERE CODIGO > 5")).toInt());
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
