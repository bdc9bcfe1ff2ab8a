// The error log "ZKERR.LOG": one line per reported error, one log per user in the user's state
// folder (CarpetasUsuario::Estado), written by the data layer's error treatment and by the
// windows' error report alike.
#pragma once

#include <QString>

// "MM-dd-yyyy hh:mm:ss Rutina: <routine part> Mensaje <message> Respondió : <answer word>" + CR LF.
QString LineaRegistroErrores(const QString& parteRutina, const QString& mensaje, int respuesta);
// A path written with the suite's "\" separators, as this platform opens it.
QString RutaLocal(const QString& ruta);
// The user's log: "ZKERR.LOG" in the user's state folder.
QString RutaRegistroErrores();
// Appends the text to the log (an empty text only creates it), creating the user's state folder
// when the log is the user's. A log that cannot be written is told to the user once per file and
// process, in a message of its own (unless avisar is false); false when nothing was written.
bool AgregarAlRegistroErrores(const QString& ruta, const QString& texto, bool avisar = true);
