// Whether the session's last connection failed only because the PostgreSQL server asked for a
// password and none was given (no password on the command line, none in ~/.pgpass): libpq's
// "fe_sendauth:" message, in whatever language libpq speaks. The user is then asked for the
// password, not shown the error.
#pragma once

class DB_Dll;

bool FaltaLaClave(const DB_Dll& db);
