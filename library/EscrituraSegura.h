// A whole file written safely beside the user's own files: the bytes go to a new file of the
// same folder (created for this write, never an existing one), which then takes the final name
// in one rename. A reader sees the old file or the new one, never half of one; a link standing
// at the final name is replaced, never followed (its target is not touched); a failure leaves
// what was there and says why.
#pragma once

#include <QByteArray>
#include <QString>

namespace EscrituraSegura {

// Writes the file. False, with the reason in *error (in Spanish), when it could not be
// written; nothing is then left behind.
bool Escribir(const QString& ruta, const QByteArray& datos, QString* error = nullptr);

} // namespace EscrituraSegura
