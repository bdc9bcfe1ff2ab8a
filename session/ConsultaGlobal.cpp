/*
 * Returns the single process-wide settings object, built at its first call.
 */
#include "ConsultaGlobal.h"

ConsultaGlobal& ConsultaGlobal::Proceso() {
    static ConsultaGlobal global;
    return global;
}
