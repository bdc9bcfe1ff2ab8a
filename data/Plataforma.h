// The database platforms the session speaks to.
#pragma once

#include <QString>

enum class Plataforma { SqlServer, Oracle, PostgreSQL, SQLite, Access };

// The platform's name as the utility library's date literals take it (LibFunciones::FechaSQL):
// "SQLSERVER", "ORACLE", "POSTGRESQL" or "SQLITE" (an Access file is a SQLite file here).
QString NombrePlataforma(Plataforma p);
