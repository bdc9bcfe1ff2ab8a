/*
 * Runs the steps in a loop whose index advances only after a step returns or when the handler
 * answers Ignorar. Exceptions of any other type pass out of the call.
 */
#include "Pasos.h"

bool EjecutarPasos(const std::vector<Paso>& pasos, const ManejadorError& manejador) {
    std::size_t i = 0;
    while (i < pasos.size()) {
        try {
            pasos[i]();
            ++i;
        } catch (const SalirPasos&) {
            return true;
        } catch (const ErrorEjecucion& e) {
            const int respuesta = manejador(e);
            // Retry leaves i unchanged, so a step that keeps failing runs again for as long as the
            // handler answers 4.
            if (respuesta == Respuesta::Reintentar) continue;
            if (respuesta == Respuesta::Ignorar) {
                ++i;
                continue;
            }
            return false;
        }
    }
    return true;
}
