// Next free asset code and improvement number.
#include "Lbc_Asiento.h"

#include "DB_Dll.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "ValoresCampo.h"

namespace {

// Wraps a routine name into the error handler given to EjecutarPasos. The name is captured by
// value, so the handler stays valid after informarComo returns.
ManejadorError informarComo(const QString& rutina) {
    return [rutina](const ErrorEjecucion& e) { return LibFunciones::ManejarError(e, {}, rutina); };
}

// The highest value read plus one, or "1" when the table has none.
QString siguiente(const Recordset& rs, const QString& columna) {
    // MAX over an empty table still yields one row, holding Null. That Null and a result with no
    // row both give "1".
    if (rs.Eof()) return QStringLiteral("1");
    const QVariant mayor = rs.Fields(columna);
    if (mayor.isNull() || !mayor.isValid()) return QStringLiteral("1");
    // Example: a highest code of 41 gives "42".
    return ValoresCampo::NumeroSQL(ValoresCampo::Numero(mayor) + 1).trimmed();
}

} // namespace

// Opens, reads and closes in three steps run in order under the handler. resultado is set only by
// the reading step, so it stays empty if that step is not reached.
QString Lbc_Asiento::UltimoIDBienDeUso() {
    QString resultado;
    Recordset rs;
    EjecutarPasos({
                      [&] {
                          db_.AbrirRecordset(
                              QStringLiteral("SELECT MAX(CODIGO) AS [ELCODIGO] FROM MA_BIENES"), rs, nullptr,
                              Recordset::adOpenForwardOnly, Recordset::adLockReadOnly);
                      },
                      [&] { resultado = siguiente(rs, QStringLiteral("ELCODIGO")); },
                      [&] { db_.CierraRecordset(rs); },
                  },
                  informarComo(QStringLiteral("UltimoIdBienDeUso")));
    return resultado;
}

QString Lbc_Asiento::UltimoIDNovedadBienDeUso(const QString& CodigoBien) {
    QString resultado;
    Recordset rs;
    // The asset code is numeric: it goes into the statement as the number it starts with.
    const QString sql = QStringLiteral("SELECT MAX(ID) AS [ELID] FROM MA_BIENES_novedades WHERE CODIGO = ") +
                        ValoresCampo::NumeroSQL(LibFunciones::Val(CodigoBien.trimmed()));
    // Example: CodigoBien " 12-A" gives WHERE CODIGO = 12; with improvements 1 to 3 on record the
    // result is "4".
    EjecutarPasos({
                      [&] {
                          db_.AbrirRecordset(sql, rs, nullptr, Recordset::adOpenForwardOnly,
                                             Recordset::adLockReadOnly);
                      },
                      [&] { resultado = siguiente(rs, QStringLiteral("ELID")); },
                      [&] { db_.CierraRecordset(rs); },
                  },
                  informarComo(QStringLiteral("UltimoIdNovedadBienDeUso")));
    return resultado;
}
