// The subdiary's statement on SQLite. The lines of the run's entries are copied once into a
// temporary table in pairing order (month, number and year of the entry; debits, then credits,
// then the rest; each side by account) and numbered by position there, and each entry keeps its
// first position and its number of debit and credit lines. The k-th line of the driving side then
// finds its partner Debe positions after it (debits drive) or before it (credits drive) by key,
// and a stretch of entries is a range of positions. Each copied line carries its entry's counts
// and its account's name, so a stretch joins the lines to nothing but themselves.
#include "SubdiariosSentencia.h"

#include "SubdiariosSentencia_Piezas.h"

using namespace SubdiariosPiezas;

namespace {

const QString Lineas = QStringLiteral("BDU_SUB_LINEAS");
const QString Asientos = QStringLiteral("BDU_SUB_ASIENTOS");

QString temporal(const QString& tabla) {
    return QStringLiteral("temp.") + tabla;
}

// The entry's key in the temporary tables, as the entry list read it.
QString esAsiento(const SubdiariosSentencia::Clave& c) {
    return QStringLiteral("MES_OPERATIVO = %1 AND [NUMERO ASIENTO] = %2 AND Periodo = %3")
        .arg(Literal(c.mes), Literal(c.numero), Literal(c.periodo));
}

} // namespace

bool SubdiariosSentencia::porCopia() const {
    return plataforma == Plataforma::SQLite || plataforma == Plataforma::Access;
}

QStringList SubdiariosSentencia::Limpieza() const {
    if (!porCopia()) return {};
    QStringList r;
    for (const QString& t : {TablaCuentas, Lineas, Asientos})
        r << QStringLiteral("DROP TABLE IF EXISTS ") + temporal(t);
    return r;
}

QStringList SubdiariosSentencia::Preparacion() const {
    if (!porCopia()) return {};
    QStringList r = Limpieza();
    // Account names keyed by the trimmed code, in the suite's collation, as the statement
    // compares a trimmed code there (case and trailing blanks ignored).
    r << QStringLiteral("CREATE TEMP TABLE ") + TablaCuentas +
             QStringLiteral(" (Clave TEXT COLLATE SUITE PRIMARY KEY, Descripcion TEXT)")
      << QStringLiteral("INSERT INTO ") + temporal(TablaCuentas) + u' ' + renombrar(LecturaCuentas) +
             QStringLiteral(" COLLATE SUITE");
    // The entries with a line of the subdiary in the range, each with its count of debit,
    // credit and all lines of the subdiary, and the position its first line will take below.
    const QString clave = QStringLiteral("M.MES_OPERATIVO, M.[NUMERO ASIENTO], M.Periodo");
    r << QStringLiteral("CREATE TEMP TABLE ") + Asientos +
             QStringLiteral(" (MES_OPERATIVO, [NUMERO ASIENTO], Periodo, Primera INTEGER, Debe INTEGER, "
                            "Haber INTEGER, Lineas INTEGER, PRIMARY KEY (MES_OPERATIVO, [NUMERO ASIENTO], Periodo)) "
                            "WITHOUT ROWID")
      << QStringLiteral("INSERT INTO ") + temporal(Asientos) + u' ' +
             renombrar(QStringLiteral("SELECT ") + clave + QStringLiteral(", SUM(COUNT(*)) OVER (ORDER BY ") + clave +
                       QStringLiteral(" ROWS UNBOUNDED PRECEDING) - COUNT(*) + 1, SUM(CASE WHEN M.[DEBE-HABER] = 'D' "
                                      "THEN 1 ELSE 0 END), SUM(CASE WHEN M.[DEBE-HABER] = 'H' THEN 1 ELSE 0 END), "
                                      "COUNT(*) FROM MV_ASIENTOS M WHERE ") +
                       DelSubdiario(QStringLiteral("M.TIPO_REG"), tipo) +
                       QStringLiteral(" GROUP BY M.Periodo, M.MES_OPERATIVO, M.[NUMERO ASIENTO] HAVING MAX(CASE "
                                      "WHEN M.FECHA >= ") +
                       desde + QStringLiteral(" AND M.FECHA <= ") + hasta + QStringLiteral(" THEN 1 ELSE 0 END) = 1"));
    // All their lines of the subdiary, whatever their date, in pairing order: positions from 1
    // in the order of the entries above. Each line carries what pairing needs of its entry and
    // its account's name, so a stretch reads nothing but the lines.
    r << QStringLiteral("CREATE TEMP TABLE ") + Lineas +
             QStringLiteral(" (Pos INTEGER PRIMARY KEY, MES_OPERATIVO, [NUMERO ASIENTO], Periodo, Lado INTEGER, "
                            "Cuenta, Importe, Detalle, Fecha, TC, Sucursal, Numero, letra, Cabimporte, "
                            "Primera INTEGER, Debe INTEGER, Haber INTEGER, Descripcion)")
      << QStringLiteral("INSERT INTO ") + temporal(Lineas) +
             QStringLiteral(" (MES_OPERATIVO, [NUMERO ASIENTO], Periodo, Lado, Cuenta, Importe, Detalle, Fecha, TC, "
                            "Sucursal, Numero, letra, Cabimporte, Primera, Debe, Haber, Descripcion) ") +
             renombrar(QStringLiteral("SELECT E.MES_OPERATIVO, E.[NUMERO ASIENTO], E.Periodo, ") + LadoDeM +
                       QStringLiteral(", M.Cuenta, M.Importe, M.Detalle, M.Fecha, M.TC, M.Sucursal, M.Numero, "
                                      "M.letra, M.Cabimporte, E.Primera, E.Debe, E.Haber, C.Descripcion FROM ") +
                       temporal(Asientos) +
                       QStringLiteral(" E CROSS JOIN MV_ASIENTOS M ON M.Periodo = E.Periodo AND M.MES_OPERATIVO = "
                                      "E.MES_OPERATIVO AND M.[NUMERO ASIENTO] = E.[NUMERO ASIENTO] LEFT JOIN ") +
                       temporal(TablaCuentas) +
                       QStringLiteral(" C ON C.Clave = LTRIM(RTRIM(M.Cuenta)) WHERE ") +
                       DelSubdiario(QStringLiteral("M.TIPO_REG"), tipo) + QStringLiteral(" ORDER BY E.MES_OPERATIVO, E.[NUMERO ASIENTO], E.Periodo, ") + LadoDeM +
                       QStringLiteral(", M.Cuenta"));
    return r;
}

QString SubdiariosSentencia::LecturaAsientos() const {
    if (!porCopia()) return AsientosDelDiario(tipo, desde, hasta);
    return QStringLiteral("SELECT Periodo, MES_OPERATIVO, [NUMERO ASIENTO] FROM ") + temporal(Asientos) +
           QStringLiteral(" ORDER BY MES_OPERATIVO, [NUMERO ASIENTO], Periodo");
}

QString SubdiariosSentencia::insercionPorCopia(const Clave& primera, const Clave& ultima) const {
    const QString debitos = QStringLiteral("X.Debe >= X.Haber");
    // The partner's position, or NULL when the other side has fewer lines.
    const QString posicion = QStringLiteral("CASE WHEN ") + debitos +
                             QStringLiteral(" THEN CASE WHEN X.Pos - X.Primera < X.Haber THEN X.Pos + X.Debe END "
                                            "ELSE CASE WHEN X.Pos - X.Primera - X.Debe < X.Debe THEN X.Pos - X.Debe "
                                            "END END");
    const Pareja pareja{QStringLiteral("X.Descripcion"), QStringLiteral("Y.Pos IS NULL"), QStringLiteral("Y.Cuenta"),
                        QStringLiteral("Y.Descripcion"), QStringLiteral("Y.Importe")};
    return cabeza() + lados(pareja) + QStringLiteral(", COALESCE(X.Detalle, '') FROM ") + temporal(Lineas) +
           QStringLiteral(" X LEFT JOIN ") + temporal(Lineas) + QStringLiteral(" Y ON Y.Pos = ") + posicion +
           QStringLiteral(" WHERE X.Pos >= (SELECT Primera FROM ") + temporal(Asientos) + QStringLiteral(" WHERE ") +
           esAsiento(primera) + QStringLiteral(") AND X.Pos < (SELECT Primera + Lineas FROM ") + temporal(Asientos) +
           QStringLiteral(" WHERE ") + esAsiento(ultima) + QStringLiteral(") AND X.Lado = CASE WHEN ") + debitos +
           QStringLiteral(" THEN 1 ELSE 2 END ORDER BY X.Pos");
}
