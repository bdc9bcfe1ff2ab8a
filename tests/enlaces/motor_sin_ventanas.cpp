// A program of the register engine alone, linked with bdu_motor and nothing of the windows (see
// tests/CMakeLists.txt). That it links shows that no part of the engine needs a widget; run, it
// checks that no widget library was loaded into the process and drives the engine a little.
#include "DB_Dll.h"
#include "DialogosSinVentana.h"
#include "MotorRegistro.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

int falla(const char* texto) {
    std::fprintf(stderr, "motor_sin_ventanas: %s\n", texto);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Every part of the engine is linked in, not only what the lines below call.
    [[maybe_unused]] volatile auto grabar = &MotorRegistro::Grabar;
    [[maybe_unused]] volatile auto cargar = &MotorRegistro::CargarBien;
    [[maybe_unused]] volatile auto validar = &MotorRegistro::ValidarCampos;
    [[maybe_unused]] volatile auto anticipar = &MotorRegistro::AnticiparRegistro;
    [[maybe_unused]] volatile auto preparar = &MotorRegistro::PrepararCargaInicial;

    QFile mapa(QStringLiteral("/proc/self/maps"));
    if (!mapa.open(QIODevice::ReadOnly)) return falla("no se pudo leer /proc/self/maps");
    if (mapa.readAll().contains("libQt6Widgets")) return falla("el motor cargó la biblioteca de ventanas");

    DB_Dll db;
    DialogosSinVentana dialogos;
    MotorRegistro motor(db, &dialogos);
    motor.AsignarSesion(QStringLiteral("2026"), QStringLiteral("   1"));
    if (motor.PeriodoActual() != QStringLiteral("2026") || motor.UnidadUsuario() != QStringLiteral("   1"))
        return falla("el motor no guardó el ejercicio y la unidad de negocio dados");
    motor.Poner(QStringLiteral("descripcion"), QStringLiteral("Rodado"));
    if (motor.Valor(QStringLiteral("DESCRIPCION")) != QStringLiteral("Rodado"))
        return falla("el motor no guardó el valor del campo");
    return 0;
}
