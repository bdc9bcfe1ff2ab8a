/*
 * Access shares SQLite's name, and SqlServer leaves the switch to reach the "SQLSERVER" return.
 */
#include "Plataforma.h"

QString NombrePlataforma(Plataforma p) {
    switch (p) {
    case Plataforma::Oracle: return QStringLiteral("ORACLE");
    case Plataforma::PostgreSQL: return QStringLiteral("POSTGRESQL");
    case Plataforma::SQLite:
    case Plataforma::Access: return QStringLiteral("SQLITE");
    case Plataforma::SqlServer: break;
    }
    return QStringLiteral("SQLSERVER");
}
