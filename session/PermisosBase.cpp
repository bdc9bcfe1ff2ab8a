/*
 * Gathers what a database user needs on the suite's tables and turns a refusal into advice. The
 * read and written table lists feed both the PostgreSQL grant script in Concesiones and the
 * privilege check in Faltantes, so changing a list changes both. ObjetoRechazado shortens a
 * database's refusal text to the object it names, and Mensaje combines that with the user, the
 * database and the script.
 */
#include "PermisosBase.h"

#include "DB_Dll.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// "table"/"tabla" and the other kinds of object PostgreSQL and SQL Server name in a refusal.
QString clase(const QString& palabra) {
    // Compared in lower case, so "Table" and "TABLE" both match. An unknown word gives "", and
    // ObjetoRechazado then keeps the raw text.
    const QString p = palabra.toLower();
    if (p == QStringLiteral("table") || p == QStringLiteral("tabla") || p == QStringLiteral("relation") ||
        p == QStringLiteral("relación") || p == QStringLiteral("object"))
        return QStringLiteral("la tabla ");
    if (p == QStringLiteral("view") || p == QStringLiteral("vista")) return QStringLiteral("la vista ");
    if (p == QStringLiteral("schema") || p == QStringLiteral("esquema")) return QStringLiteral("el esquema ");
    if (p == QStringLiteral("sequence") || p == QStringLiteral("secuencia"))
        return QStringLiteral("la secuencia ");
    if (p == QStringLiteral("function") || p == QStringLiteral("función"))
        return QStringLiteral("la función ");
    if (p == QStringLiteral("database") || p == QStringLiteral("base"))
        return QStringLiteral("la base de datos ");
    return {};
}

// Doubles any embedded quote and wraps the name in quotes. For example, ana"b becomes "ana""b". As
// a quoted identifier, PostgreSQL keeps the name's letter case instead of folding it.
QString identificador(const QString& nombre) {
    return u'"' + QString(nombre).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

namespace PermisosBase {

// Each name is checked for SELECT in Faltantes.
QStringList TablasLeidas() {
    return {QStringLiteral("ta_configuracion"),   QStringLiteral("ta_usuarios"),
            QStringLiteral("ta_tareas"),          QStringLiteral("ta_menu"),
            QStringLiteral("mv_ejercicios"),      QStringLiteral("ma_cuentas"),
            QStringLiteral("ma_cuentasadic"),     QStringLiteral("mv_asientos"),
            QStringLiteral("v_ta_unidadnegocio"), QStringLiteral("v_ta_familias")};
}

// These receive INSERT, UPDATE and DELETE in Concesiones, and are checked for SELECT and INSERT in
// Faltantes.
QStringList TablasEscritas() {
    return {QStringLiteral("ma_bienes"),         QStringLiteral("ma_bienes_novedades"),
            QStringLiteral("mv_calculo_bienes"), QStringLiteral("control_acceso"),
            QStringLiteral("v_mv_faltantes"),    QStringLiteral("aux_subdiarios")};
}

// The statements come in this order: create the role, give usage on schemas public and suite,
// SELECT on public's tables, write rights on the written list, usage on sequences, then grant the
// role to the user. Only the user's name is quoted. GRANT ... ON ALL TABLES covers the tables that
// exist when it runs.
QString Concesiones(const QString& usuario) {
    return QStringLiteral("CREATE ROLE ") + RolDelPrograma + QStringLiteral(" NOLOGIN;\n") +
           QStringLiteral("GRANT USAGE ON SCHEMA public, suite TO ") + RolDelPrograma +
           QStringLiteral(";\n") + QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO ") +
           RolDelPrograma + QStringLiteral(";\n") + QStringLiteral("GRANT INSERT, UPDATE, DELETE ON ") +
           TablasEscritas().join(QStringLiteral(", ")) + QStringLiteral(" TO ") + RolDelPrograma +
           QStringLiteral(";\n") + QStringLiteral("GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO ") +
           RolDelPrograma + QStringLiteral(";\n") + QStringLiteral("GRANT ") + RolDelPrograma +
           QStringLiteral(" TO ") + identificador(usuario) + u';';
}

QString ObjetoRechazado(const QString& descripcion) {
    // Only the first non-blank line of the description is examined and, when nothing is
    // recognised, returned.
    const QString primera = descripcion.trimmed().section(u'\n', 0, 0).trimmed();
    // PostgreSQL: "permission denied for table x" / "permiso denegado a la tabla x"; SQL Server:
    // "The SELECT permission was denied on the object 'x', database 'd', schema 's'."
    static const QRegularExpression postgres(QStringLiteral("(\\w+)\\s+\"?([\\w.]+)\"?\\s*$"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    // The SQL Server form is tried first. "The SELECT permission was denied on the object
    // 'ma_bienes', database 'd', schema 'dbo'." gives "la tabla ma_bienes", and a column gives "la
    // columna ...".
    static const QRegularExpression sqlServer(QStringLiteral("(object|column)\\s+'([^']+)'"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (const auto m = sqlServer.match(primera); m.hasMatch())
        return (m.captured(1).toLower() == QStringLiteral("column") ? QStringLiteral("la columna ")
                                                                    : QStringLiteral("la tabla ")) +
               m.captured(2);
    // Takes the last two words of the line. "permission denied for table ta_usuarios" gives
    // "table" and "ta_usuarios", so "la tabla ta_usuarios". Dotted names such as "suite.x" are
    // kept whole. An unknown kind word falls through.
    if (const auto m = postgres.match(primera); m.hasMatch() && !clase(m.captured(1)).isEmpty())
        return clase(m.captured(1)) + m.captured(2);
    return primera;
}

// The refusal is meant to read as an object, for example "... no permite al usuario ana usar la
// tabla ma_bienes.", followed by the grant script.
QString Mensaje(const QString& usuario, const QString& rechazo, const QString& baseDeDatos) {
    return QStringLiteral("La base de datos ") + baseDeDatos + QStringLiteral(" no permite al usuario ") +
           usuario + QStringLiteral(" usar ") + rechazo + QStringLiteral(".\n\n") +
           QStringLiteral(
               "Un administrador de la base de datos debe darle los permisos del programa, por ejemplo "
               "en PostgreSQL con:\n\n") +
           Concesiones(usuario) + QStringLiteral("\n\n(el rol ") + RolDelPrograma +
           QStringLiteral(" se crea una sola vez; ver \"Permisos en la base de datos\" en "
                          "/usr/share/doc/bienesdeuso/README.md.gz). "
                          "El programa termina.");
}

QStringList Faltantes(DB_Dll& db) {
    // Other platforms and a closed connection give an empty list, the same result as having no
    // missing rights.
    if (db.PlataformaActual() != Plataforma::PostgreSQL || !db.gCnn.Abierta()) return {};
    QStringList pares;
    // Every listed table is checked for SELECT and each written one also for INSERT. UPDATE and
    // DELETE are not checked.
    for (const QString& t : TablasLeidas() + TablasEscritas())
        pares << QStringLiteral("('") + t + QStringLiteral("','SELECT')");
    for (const QString& t : TablasEscritas())
        pares << QStringLiteral("('") + t + QStringLiteral("','INSERT')");
    // The names are the program's own constants, never outside input.
    QSqlQuery q(db.gCnn.db());
    // to_regclass skips tables that do not exist, so has_table_privilege is never asked about
    // them. A failed query gives an empty list.
    if (!q.exec(QStringLiteral("SELECT v.t, v.p FROM (VALUES ") + pares.join(u',') +
                QStringLiteral(") AS v(t, p) WHERE to_regclass(v.t) IS NOT NULL "
                               "AND NOT has_table_privilege(v.t, v.p)")))
        return {};
    QStringList faltan;
    // Each row is a table and privilege pair. ("ma_bienes", "INSERT") becomes "la tabla ma_bienes
    // (INSERT)".
    while (q.next())
        faltan << QStringLiteral("la tabla ") + q.value(0).toString() + QStringLiteral(" (") +
                      q.value(1).toString() + u')';
    return faltan;
}

} // namespace PermisosBase
