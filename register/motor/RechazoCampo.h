// How a field rule ends early inside Campo_Valida. Both pass through the step runner untouched
// (it only traps run-time errors) up to Campo_Valida itself.
#pragma once

#include <QString>

// What caused a refusal, as far as the rule that gives it knows: the field's own rule; an
// account that is not in the chart; a date after the active fiscal year, or no fiscal year to
// measure it by; a figure past what its field holds; a value that follows from another field
// (named as the refusal's origin), refused because of that field.
enum class CausaRechazo { Regla, CuentaInexistente, FueraDeEjercicios, Desbordamiento, Dependiente };

// A rule rejected the field: the message for the operator, and its cause.
struct RechazoCampo {
    QString mensaje;
    CausaRechazo causa = CausaRechazo::Regla;
    QString origen; // Dependiente: the field the value follows from
};

// The operator answered a run-time error inside the validation with Anular: Campo_Valida ends
// without a report.
struct ValidacionAbandonada {};
