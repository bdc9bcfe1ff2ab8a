// A whole file written safely beside the user's own files: the bytes go to a new file of the
// same folder (created for this write, never an existing one), which then takes the final name
// in one rename. A reader sees the old file or the new one, never half of one; a link standing
// at the final name is replaced, never followed (its target is not touched); a failure leaves
// what was there and says why.
#pragma once

#include <QByteArray>
#include <QString>

namespace EscrituraSegura {

// The longest file name the folders take, in bytes as the file system stores it.
constexpr qsizetype LargoMaximoNombre = 255;

// Writes the file. False, with the reason in *error (in Spanish), when it could not be
// written; nothing is then left behind.
bool Escribir(const QString& ruta, const QByteArray& datos, QString* error = nullptr);

// Whether the file can be written now, found by doing what Escribir does first: the new file
// is made in the folder (and removed at once), the final name checked. False, with only the
// reason in *motivo (in Spanish, "no tiene permiso para escribir en ella"), when it cannot.
bool Comprobar(const QString& ruta, QString* motivo = nullptr);

// The name cut at a whole character so that it takes at most so many bytes.
QString Acortar(const QString& nombre, qsizetype bytes);

} // namespace EscrituraSegura
