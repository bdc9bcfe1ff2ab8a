// Creating the suite's tables in an empty database from the command line, for a new user who
// brings an empty PostgreSQL database (or wants a new SQLite file):
//
//   bienesdeuso "@Server=pg:host:5432;@DbName=conta;@Usuario=...;@Password=...;@CrearEsquema=SI;"
//
// "@CrearEsquema=SI" creates the schema alone; "@CrearEsquema=DEMO" adds the demo data. A database
// that already holds any of the suite's tables is never touched. Messages go to the standard
// streams; the exit status is 0 created, 2 refused or failed, 3 incomplete command line.
#pragma once

#include <QString>
#include <QStringList>

class DB_Dll;

namespace CrearEsquema {

// True when the command line asks for the creation.
bool EsLineaCrearEsquema(const QStringList& argumentos);
// Connects with the command line's keys and creates the tables; returns the exit status.
int Ejecutar(const QStringList& argumentos, DB_Dll& db);

// The tables whose presence marks a database as the suite's.
QStringList TablasDeLaSuite();
// The message shown when the program connects to a database without the suite's tables: the
// command line that creates them on the session's server, database and user (never the password).
QString MensajeSinTablas(const DB_Dll& db);

} // namespace CrearEsquema
