#include "CatalogoFechas.h"

#include <QSqlQuery>
#include <QVariant>

std::optional<ColumnasFecha> LeerColumnasFecha(const QSqlDatabase& db, Plataforma plataforma) {
    QString sql;
    switch (plataforma) {
    case Plataforma::SQLite:
    case Plataforma::Access:
        // A column is a date by its declared type (DATE, DATETIME, TIMESTAMP...).
        sql = QStringLiteral(
            "SELECT m.name, c.name, CASE WHEN upper(c.type) LIKE '%DATE%' OR upper(c.type) LIKE '%TIME%' "
            "THEN 1 ELSE 0 END FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS c "
            "WHERE m.type IN ('table', 'view')");
        break;
    case Plataforma::PostgreSQL:
        // date, timestamp and timestamptz, and domains over them (a domain takes its base
        // type's category); time of day is no date.
        sql = QStringLiteral(
            "SELECT c.relname, a.attname, CASE WHEN t.typcategory = 'D' AND "
            "COALESCE(NULLIF(t.typbasetype, 0), t.oid) NOT IN ('time'::regtype, 'timetz'::regtype) "
            "THEN 1 ELSE 0 END "
            "FROM pg_catalog.pg_attribute AS a "
            "JOIN pg_catalog.pg_class AS c ON c.oid = a.attrelid "
            "JOIN pg_catalog.pg_namespace AS n ON n.oid = c.relnamespace "
            "JOIN pg_catalog.pg_type AS t ON t.oid = a.atttypid "
            "WHERE c.relkind IN ('r', 'v', 'm', 'p', 'f') AND a.attnum > 0 AND NOT a.attisdropped "
            "AND n.nspname = ANY (current_schemas(false))");
        break;
    case Plataforma::SqlServer:
    case Plataforma::Oracle:
        return std::nullopt;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql)) return std::nullopt;
    ColumnasFecha columnas;
    while (q.next()) {
        // A DATETIME column gives 1 and goes to AgregarFecha with its table. An INTEGER column
        // gives 0 and only names its table, so a table without any date column is still among
        // those read.
        if (q.value(2).toInt() == 1)
            columnas.AgregarFecha(q.value(0).toString(), q.value(1).toString());
        else
            columnas.AgregarTabla(q.value(0).toString());
    }
    return columnas;
}
