// The user's own folders, where the program writes what belongs to one user: its registered
// connections (configuration folder) and its error log (state folder). The program's folder is
// read-only once installed and shared by every user of the machine, so nothing of one user is
// written there nor in a folder every user writes (such as /tmp).
#pragma once

#include <QString>

namespace CarpetasUsuario {

// "$XDG_CONFIG_HOME/bienesdeuso", else "~/.config/bienesdeuso"; no separator at the end.
QString Configuracion();
// "$XDG_STATE_HOME/bienesdeuso", else "~/.local/state/bienesdeuso"; no separator at the end.
QString Estado();
// Creates the folder (and its parents) readable by its owner alone when missing; true when it
// exists afterwards.
bool Crear(const QString& carpeta);

} // namespace CarpetasUsuario
