// The session fixture of the tests: a test database of the suite (SQLite or PostgreSQL, with the
// demo's data or only the suite's tables) and a database session connected to it as an
// administrator, without the admin check, its error log in a temporary folder of its own. Stops
// the test program when the database cannot be made or the session cannot connect.
#pragma once

#include "BaseDePrueba.h"
#include "DB_Dll.h"

#include <QTemporaryDir>

void ConectarSesionDePrueba(DB_Dll& db, const BaseDePrueba& base);

struct SesionDePrueba {
    explicit SesionDePrueba(BaseDePrueba::Motor motor, bool conDatosDemo = true);
    BaseDePrueba base;
    QTemporaryDir dir;
    DB_Dll db;
};
