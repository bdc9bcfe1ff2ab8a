// The error log "ZKERR.LOG": one line per reported error.
#pragma once

#include <QString>

// "MM-dd-yyyy hh:mm:ss Rutina: <routine part> Mensaje <message> Respondió : <answer word>" + CR LF.
QString LineaRegistroErrores(const QString& parteRutina, const QString& mensaje, int respuesta);
// A path written with the suite's "\" separators, as this platform opens it.
QString RutaLocal(const QString& ruta);
