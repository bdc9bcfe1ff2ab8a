// The rights a database user needs on the suite's tables, and the one message that tells a user
// whom the database does not let in what an administrator must grant. On PostgreSQL the program
// checks, right after connecting, that its user may read the tables it reads and write those it
// writes; a refusal met anywhere during start-up ends the program the same way (exit status 2).
#pragma once

#include <QString>
#include <QStringList>

class DB_Dll;

namespace PermisosBase {

// The group role an administrator creates once and grants to each user of the program.
inline const QString RolDelPrograma = QStringLiteral("bienesdeuso_usuarios");

// The tables the program reads at start-up and in its windows, as PostgreSQL names them.
QStringList TablasLeidas();
// The tables the program writes (besides reading every table of the suite), as PostgreSQL
// names them.
QStringList TablasEscritas();
// The statements that give the rights, for PostgreSQL: the group role with its rights, then the
// role granted to the user (written as a quoted identifier).
QString Concesiones(const QString& usuario);
// The object a refusal names ("permission denied for table ta_usuarios" gives "la tabla
// ta_usuarios"); the database's description itself when it names none that is known.
QString ObjetoRechazado(const QString& descripcion);
// The message: who was refused what, and what an administrator must run.
QString Mensaje(const QString& usuario, const QString& rechazo, const QString& baseDeDatos);
// What the connected PostgreSQL user lacks ("la tabla ma_bienes (INSERT)"...); empty when
// nothing, on other platforms, or when it cannot be read.
QStringList Faltantes(DB_Dll& db);

} // namespace PermisosBase
