/*
 * Keeps the program folder in one file-level variable that Iniciar sets and Carpeta reads.
 */
#include "LibAplicacion.h"

namespace {
QString carpetaAplicacion;
}

void LibAplicacion::Iniciar(const QString& carpeta) { carpetaAplicacion = carpeta; }

QString LibAplicacion::Carpeta() { return carpetaAplicacion; }
