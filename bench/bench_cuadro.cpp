// The schedule of fixed assets of 2025 for a register of 100 000 assets (RegistroGrande.h: bought
// 2010 to 2024, depreciation rows 2016 to 2025), historical and restated by a monthly series of
// 2010 to 2025, on SQLite and on PostgreSQL (BDU_PG_PORT). Prints the time of each and the
// process's peak memory while it runs (the peak is reset before). Targets: 3 s and 200 MB each.
#include "BaseDePrueba.h"
#include "CNStuffContable.h"
#include "CuadroBienes.h"
#include "DB_Dll.h"
#include "LibFunciones.h"
#include "RegistroGrande.h"
#include "SerieIndices.h"
#include "SesionDePrueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Bienes = 100000;

// VmHWM of the process, in MB; writing 5 to clear_refs starts it again from what is in use.
double PicoMB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith("VmHWM:")) return linea.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void ReiniciarPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

void Medir(BaseDePrueba::Motor motor) {
    BaseDePrueba base(motor, true);
    if (!base.Lista()) qFatal("%s", qPrintable(base.Error()));
    std::printf("%s:\n", BaseDePrueba::NombreMotor(motor));
    CargarRegistroGrande(base, Bienes);
    QTemporaryDir carpeta;
    DB_Dll db;
    db.gLogErr = carpeta.filePath(QStringLiteral("ZKERR.LOG"));
    ConectarSesionDePrueba(db, base);
    CNStuffContable::PeriodoActual = QStringLiteral("2026");
    SerieIndices serie;
    serie.archivo = QStringLiteral("serie");
    for (int anio = 2010; anio <= 2025; ++anio)
        for (int mes = 1; mes <= 12; ++mes)
            serie.indices.insert(SerieIndices::Mes(anio, mes),
                                 (100 + (anio - 2010) * 37 + mes) * SerieIndices::Escala + 1234);

    for (const bool reexpresar : {false, true}) {
        CuadroBienes cuadro(db);
        ReiniciarPico();
        QElapsedTimer reloj;
        reloj.start();
        if (!cuadro.Calcular(2025)) qFatal("%s", qPrintable(cuadro.error));
        if (reexpresar && !cuadro.Reexpresar(serie)) qFatal("%s", qPrintable(cuadro.error));
        std::printf("  cuadro 2025%s: %.2f s, pico %.0f MB (%lld cuentas, valor al cierre %s)\n",
                    reexpresar ? " reexpresado" : "", reloj.elapsed() / 1000.0, PicoMB(),
                    qint64(cuadro.filas.size()),
                    qPrintable(LibFunciones::FormatoImporte(
                        double((reexpresar ? cuadro.totalReexpresado : cuadro.total).Cierre()) / 10000.0)));
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
    for (BaseDePrueba::Motor motor : BaseDePrueba::Disponibles())
        Medir(motor);
    return 0;
}
