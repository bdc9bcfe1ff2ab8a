// The date columns of the connected database, read from its catalogue in one query: the
// session reads them once (at its first statement after connecting) and hands them to the
// dialect translator (see dialect/ColumnasFecha.h).
#pragma once

#include "Plataforma.h"
#include "dialect/ColumnasFecha.h"

#include <QSqlDatabase>
#include <optional>

// Every table and view of the database and their date columns; nothing when the catalogue
// cannot be read (or the platform's statements are not translated: SQL Server, Oracle).
std::optional<ColumnasFecha> LeerColumnasFecha(const QSqlDatabase& db, Plataforma plataforma);
