// Registration of the suite's text comparison on a raw SQLite connection (see ColacionSuite.h).
#pragma once

struct sqlite3;

// Registers the collation SUITE and like(), ltrim(), rtrim(). Returns SQLite's result code; on
// failure *que (when given) names what SQLite refused.
int RegistrarFuncionesSuite(sqlite3* base, const char** que = nullptr);
