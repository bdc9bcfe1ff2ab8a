// Connects a database session to a test database of the suite (SQLite or PostgreSQL), as an
// administrator, without the admin check; stops the test program when it cannot.
#pragma once

class BaseDePrueba;
class DB_Dll;

void ConectarSesionDePrueba(DB_Dll& db, const BaseDePrueba& base);
