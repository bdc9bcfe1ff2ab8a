// The database platforms the session speaks to.
#pragma once

enum class Plataforma { SqlServer, Oracle, PostgreSQL, SQLite, Access };
