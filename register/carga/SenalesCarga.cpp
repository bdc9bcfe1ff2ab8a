/*
 * Installs one handler for SIGINT and SIGTERM that only records the signal number in a
 * sig_atomic_t. The destructor puts the previous handlers back, and the load polls Recibida
 * between rows.
 */
#include "SenalesCarga.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t recibida = 0;
struct sigaction anteriorInt, anteriorTerm;

extern "C" void Anotar(int senal) {
    recibida = senal;
}

} // namespace

SenalesCarga::SenalesCarga() {
    // Cleared so that a signal noted under an earlier object is not reported again.
    recibida = 0;
    struct sigaction accion = {};
    accion.sa_handler = Anotar;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESETHAND; // the second one ends the process
    sigaction(SIGINT, &accion, &anteriorInt);
    sigaction(SIGTERM, &accion, &anteriorTerm);
}

SenalesCarga::~SenalesCarga() {
    sigaction(SIGINT, &anteriorInt, nullptr);
    sigaction(SIGTERM, &anteriorTerm, nullptr);
}

int SenalesCarga::Recibida() {
    return recibida;
}

QString SenalesCarga::Nombre(int senal) {
    return senal == SIGINT    ? QStringLiteral("SIGINT")
           : senal == SIGTERM ? QStringLiteral("SIGTERM")
                              : QString::number(senal);
}
