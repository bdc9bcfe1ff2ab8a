// Running a multi-statement SQL script (the schema and demo data files) one statement at a time.
//
// Script rules: a statement ends with ";" as the last character of a line (trailing blanks
// allowed); lines whose first non-blank characters are "--" are comments and are dropped;
// a dollar-quoted body ($$ ... $$ or $tag$ ... $tag$, PostgreSQL functions and DO blocks) is
// kept whole, whatever semicolons it holds.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class GuionSql {
public:
    // The statements of a script, in order, without their final ";".
    static QStringList Dividir(const QString& guion);
    // Runs every statement of the script on db; the first failure throws ErrorEsquema naming the
    // script (origen), the statement and the database's message. No transaction is opened here.
    static void Ejecutar(const QSqlDatabase& db, const QString& guion, const QString& origen);
    // Runs one statement; throws ErrorEsquema on failure.
    static void EjecutarSentencia(const QSqlDatabase& db, const QString& sentencia, const QString& origen);
};
