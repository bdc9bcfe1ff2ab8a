// What the Qt ODBC driver leaves out of its errors and settings: the SQL state of each diagnostic
// record (QSqlError carries only the native numbers) and the statement time-out of a connection.
#pragma once

#include <QList>
#include <QString>

class QSqlDriver;
class QSqlQuery;

struct RegistroDiagnostico {
    QString estado;     // SQLSTATE, five characters
    qint32 nativo = 0;  // the driver's native number
};

// The diagnostic records left by the last call on a statement or on a connection of the Qt
// ODBC driver (empty for any other driver, or when the handle is gone).
QList<RegistroDiagnostico> DiagnosticoSentenciaODBC(const QSqlQuery& consulta);
QList<RegistroDiagnostico> DiagnosticoConexionODBC(const QSqlDriver* driver);

// Sets the query time-out that the statements of an open ODBC connection get; false when the
// driver refuses it.
bool FijarTiempoConsultaODBC(const QSqlDriver* driver, int segundos);
