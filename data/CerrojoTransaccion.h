// A lock that makes the program's writers of one kind of change take turns: taken inside the
// open transaction, held until it ends (commit or rollback), waited for as long as a statement
// may run. What each one then reads is what the writer before it committed, so a check and the
// write that follows it cannot be slipped between by another writer that takes the same lock.
//
//   PostgreSQL  an advisory lock of the transaction on the key's hash
//   SQL Server  an application lock owned by the transaction (a time-out is an error)
//   Oracle      the table locked in exclusive mode (readers go on)
//   SQLite      one writer at a time: the native transaction begins with the write lock already;
//               through ODBC a write that changes nothing takes it
#pragma once

#include <QString>

class Conexion;

// Raises the provider's error when the lock is not obtained (the command time-out ran out).
void TomarCerrojo(Conexion& cn, const QString& clave, const QString& tabla);
