// Runs a procedure written as its list of steps, with the error answer of the suite:
// 4 runs the failing step again, 5 goes on with the next step, anything else leaves.
#pragma once

#include "ErrorEjecucion.h"

#include <functional>
#include <vector>

namespace Respuesta {
constexpr int Aceptar = 1, Cancelar = 2, Anular = 3, Reintentar = 4, Ignorar = 5, Si = 6, No = 7;
}

// Thrown by a step to leave the procedure normally (the "Exit Sub" of a step list).
struct SalirPasos {};

using Paso = std::function<void()>;
using ManejadorError = std::function<int(const ErrorEjecucion&)>;

// Runs the steps in order. A step that throws ErrorEjecucion is handed to the handler, whose
// answer decides: 4 the same step again, 5 the next step, otherwise stop. Returns true when
// every step ran (or a step left through SalirPasos), false when the handler's answer stopped it.
bool EjecutarPasos(const std::vector<Paso>& pasos, const ManejadorError& manejador);
