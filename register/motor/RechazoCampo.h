// How a field rule ends early inside Campo_Valida. Both pass through the step runner untouched
// (it only traps run-time errors) up to Campo_Valida itself.
#pragma once

#include <QString>

// A rule rejected the field: the message for the operator.
struct RechazoCampo {
    QString mensaje;
};

// The operator answered a run-time error inside the validation with Anular: Campo_Valida ends
// without a report.
struct ValidacionAbandonada {};
