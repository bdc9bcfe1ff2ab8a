/*
 * Hands the program entry's arguments to SubdiariosLinea and runs the subdiary on the process-wide
 * CNStuffContable session.
 */
#include "SubdiarioCli.h"

#include "CNStuffContable.h"
#include "SubdiariosLinea.h"

bool EsLineaSubdiario(const QStringList& args) {
    return SubdiariosLinea::EsLineaSubdiario(args);
}

int EjecutarSubdiarioDesdeLinea(const QStringList& args) {
    return SubdiariosLinea::Ejecutar(args, CNStuffContable::DB());
}
