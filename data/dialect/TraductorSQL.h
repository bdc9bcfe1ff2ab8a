// Rewrites a statement written in the suite's SQL Server dialect for the platform it goes to.
// SQL Server and Oracle get the text unchanged (Oracle has its own rewriting, DB_Dll::ORACLE_Dicc);
// SQLite and PostgreSQL get it rewritten token by token after their DialectoSQL, so the inside
// of a quoted literal never changes.
//
// A quoted 'd/m/yyyy' literal becomes a date only where it is compared with a date: a date
// column (the columnas given, read from the connected database's catalogue; without them no
// column is taken for a date), a #...# literal, a date conversion or GETDATE(). #...# literals
// are always dates.
#pragma once

#include "Plataforma.h"

#include <QString>

struct DialectoSQL;
class ColumnasFecha;

QString TraducirSentencia(const QString& sql, Plataforma plataforma, const ColumnasFecha* columnas = nullptr);
QString TraducirSentencia(const QString& sql, const DialectoSQL& dialecto, const ColumnasFecha* columnas = nullptr);
