// Rewrites a statement written in the suite's SQL Server dialect for the platform it goes to.
// SQL Server and Oracle get the text unchanged (Oracle has its own rewriting, DB_Dll::ORACLE_Dicc);
// SQLite and PostgreSQL get it rewritten token by token after their DialectoSQL, so the inside
// of a quoted literal never changes.
#pragma once

#include "Plataforma.h"

#include <QString>

struct DialectoSQL;

QString TraducirSentencia(const QString& sql, Plataforma plataforma);
QString TraducirSentencia(const QString& sql, const DialectoSQL& dialecto);
