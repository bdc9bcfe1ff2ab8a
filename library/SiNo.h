// The suite's yes/no values, read in one place: command-line keys ("@Prueba=SI;"), settings of
// the configuration table ("SS_CONFIDENCIALIDAD" = "SI") and flags stored in the suite's tables
// (the BIENES mark of an account).
//   yes: SI (also SÍ, S, 1, TRUE, VERDADERO)    no: NO (also 0, FALSE, FALSO)
// letter case and surrounding blanks ignored. Any other text is neither: a key that says
// neither is refused by its caller, never taken as one of them.
#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace SiNo {

// What a text written by a person says: true, false, or no value when it says neither.
std::optional<bool> Leer(const QString& texto);

// Whether the text says yes (an empty or other text is no).
bool EsSi(const QString& texto);

// A flag stored in a column of any type: a true boolean, a number other than 0 (1, -1), a text
// that says yes or holds such a number, or one of the one-letter and English forms other
// programs of the suite store ("Y", "YES", "T", "V").
bool Marcado(const QVariant& valor);

// The words, for messages: "SI o NO".
QString Palabras();

} // namespace SiNo
