// How the load tells the fault of a row from its consequences, by what the register engine says
// caused each refusal (its kind and, for a value that follows from another field, that field),
// never by the wording of the engine's messages: the fault is reported under the column that
// holds it, its consequences are left out.
#pragma once

#include "ReglasCarga.h"

#include <QList>
#include <QMap>
#include <QString>

namespace CausasCarga {

// The refusal as the load reports it: the editor's message, or the fault behind it under the
// column that holds it. valores: the row's fields as the rules took them.
ReglasCarga::Rechazo Causa(const ReglasCarga::Rechazo& rechazo, const QMap<QString, QString>& valores);
// Whether the refusal (already through Causa) follows from another of the row's refusals.
bool EsConsecuencia(const ReglasCarga::Rechazo& rechazo, const QList<ReglasCarga::Rechazo>& rechazos);

} // namespace CausasCarga
