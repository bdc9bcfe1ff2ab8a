// The open database in words the user knows, for the editor's caption: "base de demostración" for
// the embedded demo file, "archivo <path>" for another SQLite file, "<server>, base <database>"
// for a server (PostgreSQL with its port). Never the user's password.
#pragma once

#include <QString>

class DB_Dll;

namespace BaseEnUso {

QString Descripcion(const DB_Dll& db);

} // namespace BaseEnUso
