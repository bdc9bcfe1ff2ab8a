// Schema helpers of the database session: tables and columns tested against the driver's own
// catalogue, and a column added when it is missing.
#include "DB_Dll.h"

#include "Pasos.h"

#include <QSqlRecord>

// The table list comes from the driver's catalogue of the open connection (QSql::AllTables takes
// tables, views and system tables alike) and is compared trimmed and case-insensitively. A failure
// goes to TratamientoErrores under the name "VerificaCampos"; existe is set only on a match, so
// any failure leaves it false.
bool DB_Dll::ExisteTablaDB(const QString& Tabla) {
    bool existe = false;
    EjecutarPasos({[&] {
                      gCnn.ExigirAbierta();
                      const QStringList tablas = gCnn.db().tables(QSql::AllTables);
                      for (const QString& t : tablas)
                          if (t.trimmed().compare(Tabla.trimmed(), Qt::CaseInsensitive) == 0) {
                              existe = true;
                              // Leaves the step at the first match; the rest of the list is not
                              // read.
                              return;
                          }
                  }},
                  [&](const ErrorEjecucion& e) { return TratamientoErrores(e, QVariant(), QStringLiteral("VerificaCampos")); });
    return existe;
}

bool DB_Dll::ExisteCampoDB(const QString& Tabla, const QString& Campo) {
    // On Oracle every column counts as present without asking the server, so VerCampoDB never adds
    // a column there.
    if (EsOracle()) return true;
    bool existe = false;
    EjecutarPasos({[&] {
                      gCnn.ExigirAbierta();
                      QString tabla = Tabla.trimmed();
                      // PostgreSQL keeps unquoted names in lower case, so "Clientes" is asked for
                      // as "clientes".
                      if (gCnn.plataforma() == Plataforma::PostgreSQL) tabla = tabla.toLower();
                      // A table the driver does not know gives an empty record, so the loop finds
                      // nothing and the result is false.
                      const QSqlRecord registro = gCnn.db().record(tabla);
                      for (int i = 0; i < registro.count(); ++i)
                          if (registro.fieldName(i).trimmed().compare(Campo.trimmed(), Qt::CaseInsensitive) == 0) {
                              existe = true;
                              return;
                          }
                  }},
                  [&](const ErrorEjecucion& e) { return TratamientoErrores(e, QVariant(), QStringLiteral("VerificaCampos")); });
    return existe;
}

void DB_Dll::AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                      const QVariant& ValorDefault) {
    EjecutarPasos({[&] {
                      // The statement is plain concatenation under the "dbo." owner. For instance
                      // ("T", "C", "int", false, 0) gives "ALTER TABLE dbo.T ADD C int Not Null
                      // CONSTRAINT DF_T_C DEFAULT (0)".
                      QString sql = QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ") + Campo +
                                    QStringLiteral(" ") + Tipo +
                                    (PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null "));
                      // An invalid QVariant means no default. The value's text goes in without
                      // quotes, so a text default must come already quoted.
                      if (ValorDefault.isValid())
                          sql += QStringLiteral(" CONSTRAINT DF_") + Tabla.trimmed() + QStringLiteral("_") + Campo.trimmed() +
                                 QStringLiteral(" DEFAULT (") + ValorDefault.toString() + QStringLiteral(")");
                      EjecutaConsultaSQL(sql);
                  }},
                  [&](const ErrorEjecucion& e) { return TratamientoErrores(e, QVariant(), QStringLiteral("errAddField")); });
}

bool DB_Dll::VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo,
                        bool PermiteNulos, const QVariant& ValorDefault) {
    // Short-circuit order: the column is asked for only once the table is found, and added only
    // when Agregar is set. The result is true in every case.
    if (ExisteTablaDB(Tabla) && !ExisteCampoDB(Tabla, Campo) && Agregar)
        AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
    return true;
}
