// The session module: the process-wide values set once at start-up and the shared objects
// every window uses (the one database session and the one lookup request).
#pragma once

#include <QString>

class DB_Dll;

namespace CNStuffContable {

// Values set by start-up (all empty/False before it runs).
extern QString CarpetaAplicacion;
extern QString UsuarioLogeado;
extern bool FlatToolbars;
extern QString PeriodoActual;      // the active fiscal year (configuration key "PERIODO")
extern QString UNegocioUsuario;    // the user's business unit, 4 characters
extern bool EscribeSoloMayusculas;
extern bool Confidencialidad;
extern QString ParametroAdicional;
extern QString MenuOrigen;
extern QString Caja;

// The one database session of the process, created on first use.
DB_Dll& DB();

// Start-up: turns the command line into a connected session (ends the process when no
// connection can be made).
void InicioSistema();

} // namespace CNStuffContable
