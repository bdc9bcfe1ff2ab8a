#include "SubdiariosSentencia.h"

#include "ComillasSQL.h"
#include "SubdiariosSentencia_Piezas.h"

#include <QStringList>

using namespace SubdiariosPiezas;

namespace SubdiariosPiezas {

QString Literal(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toString();
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (d == qint64(d)) return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    default:
        return u'\'' + ComillasDobladas(v.toString()) + u'\'';
    }
}

const QString LadoDeM =
    QStringLiteral("CASE WHEN M.[DEBE-HABER] = 'D' THEN 1 WHEN M.[DEBE-HABER] = 'H' THEN 2 ELSE 3 END");
const QString TablaCuentas = QStringLiteral("BDU_SUB_CUENTAS");
const QString LecturaCuentas = QStringLiteral(
    "SELECT LTRIM(RTRIM(CODIGO)) AS Clave, MIN(DESCRIPCION) AS Descripcion FROM MA_CUENTAS GROUP BY LTRIM(RTRIM(CODIGO))");

QString DelSubdiario(const QString& columna, const QString& tipo) {
    const QString codigo = u'\'' + tipo + u'\'';
    return u'(' + columna + QStringLiteral(" = ") + codigo + QStringLiteral(" OR RTRIM(LTRIM(") + columna +
           QStringLiteral(")) = ") + codigo + u')';
}

QString AsientosDelDiario(const QString& tipo, const QString& desde, const QString& hasta) {
    return QStringLiteral("SELECT DISTINCT Periodo,[MES_OPERATIVO],[NUMERO ASIENTO] FROM MV_ASIENTOS "
                          "WHERE ") +
           DelSubdiario(QStringLiteral("TIPO_REG"), tipo) + QStringLiteral(" AND FECHA >= ") + desde + QStringLiteral(" AND FECHA <= ") + hasta +
           QStringLiteral(" ORDER BY [MES_OPERATIVO],[NUMERO ASIENTO],Periodo");
}

} // namespace SubdiariosPiezas

namespace {

// (month, number, year) of the line at or after / at or before the given entry.
QString desdeClave(const SubdiariosSentencia::Clave& c, const QString& mayor, const QString& igual) {
    return QStringLiteral("(M.MES_OPERATIVO %1 %2 OR (M.MES_OPERATIVO = %2 AND (M.[NUMERO ASIENTO] %1 %3 OR "
                          "(M.[NUMERO ASIENTO] = %3 AND M.Periodo %4 %5))))")
        .arg(mayor, Literal(c.mes), Literal(c.numero), igual, Literal(c.periodo));
}

} // namespace

const QStringList& SubdiariosSentencia::ColumnasDeLado() {
    static const QStringList columnas = {QStringLiteral("cuenta_d"), QStringLiteral("descripcion_d"),
                                         QStringLiteral("importe_d"), QStringLiteral("cuenta_h"),
                                         QStringLiteral("descripcion_h"), QStringLiteral("importe_h")};
    return columnas;
}

QString SubdiariosSentencia::LecturaDefectos(Plataforma p) {
    if (p == Plataforma::SQLite || p == Plataforma::Access)
        return QStringLiteral("SELECT name, dflt_value FROM pragma_table_info('AUX_SUBDIARIOS')");
    return QStringLiteral("SELECT COLUMN_NAME, COLUMN_DEFAULT FROM INFORMATION_SCHEMA.COLUMNS WHERE "
                          "LOWER(TABLE_NAME) = 'aux_subdiarios'");
}

QString SubdiariosSentencia::Defecto(const QString& columna) const {
    const QString d = defectos.value(columna).trimmed();
    return d.isEmpty() ? QStringLiteral("NULL") : d;
}

// A debit-driven row keeps the date as text (dd/mm/yyyy); a credit-driven one writes dd/mm/yy.
// Each platform formats dates its own way, so the fragment is written for it.
QString SubdiariosSentencia::Fecha(const QString& c, bool corta) const {
    QString f;
    switch (plataforma) {
    case Plataforma::SQLite:
    case Plataforma::Access:
        f = corta ? QStringLiteral("strftime('%d/%m/', %1) || substr(strftime('%Y', %1), 3, 2)").arg(c)
                  : QStringLiteral("strftime('%d/%m/%Y', %1)").arg(c);
        break;
    case Plataforma::PostgreSQL:
    case Plataforma::Oracle:
        f = QStringLiteral("to_char(%1, '%2')").arg(c, corta ? QStringLiteral("DD/MM/YY") : QStringLiteral("DD/MM/YYYY"));
        break;
    case Plataforma::SqlServer:
        f = corta ? QStringLiteral("CONVERT(VARCHAR(8), %1, 3)").arg(c) : QStringLiteral("CONVERT(VARCHAR(10), %1, 103)").arg(c);
        break;
    }
    return QStringLiteral("COALESCE(") + f + QStringLiteral(", '')");
}

QString SubdiariosSentencia::Insercion(const Clave& primera, const Clave& ultima,
                                       const QList<QVariant>& periodos) const {
    return porCopia() ? insercionPorCopia(primera, ultima) : insercionConVentanas(primera, ultima, periodos);
}

const QString& SubdiariosSentencia::ColumnasDeAux() {
    static const QString columnas = QStringLiteral(
        "Usuario, Periodo, Mes_Operativo, [numero asiento], Fecha, TC, Sucursal, Numero, letra, Cabimporte, cuenta_D, "
        "descripcion_D, importe_D, cuenta_H, descripcion_H, importe_H, Concepto");
    return columnas;
}

QStringList SubdiariosSentencia::columnasDeCabeza(const QString& fechaHecha) const {
    QString fecha = QStringLiteral("CASE WHEN X.Lado = 1 THEN ") + Fecha(QStringLiteral("X.Fecha"), false) +
                    QStringLiteral(" ELSE ") + Fecha(QStringLiteral("X.Fecha"), true) + QStringLiteral(" END");
    if (!fechaHecha.isEmpty()) fecha = QStringLiteral("COALESCE(%1, %2)").arg(fechaHecha, fecha);
    return {QStringLiteral("COALESCE(X.Periodo, 0)"), QStringLiteral("COALESCE(X.MES_OPERATIVO, 0)"),
            QStringLiteral("X.[NUMERO ASIENTO]"), fecha, QStringLiteral("COALESCE(X.TC, '')"),
            QStringLiteral("COALESCE(CAST(X.Sucursal AS VARCHAR(10)), '')"),
            QStringLiteral("COALESCE(CAST(X.Numero AS VARCHAR(12)), '')"), QStringLiteral("COALESCE(X.letra, '')"),
            QStringLiteral("X.Cabimporte")};
}

QStringList SubdiariosSentencia::ladoPropio(const QString& descripcionPropia) {
    return {QStringLiteral("COALESCE(X.Cuenta, '')"), QStringLiteral("COALESCE(%1, '')").arg(descripcionPropia),
            QStringLiteral("X.Importe")};
}

QString SubdiariosSentencia::cabeza(const QString& fechaHecha) const {
    return QStringLiteral("INSERT INTO AUX_SUBDIARIOS (") + ColumnasDeAux() + QStringLiteral(") SELECT '") +
           ComillasDobladas(usuario) + QStringLiteral("', ") + columnasDeCabeza(fechaHecha).join(QStringLiteral(", ")) +
           QStringLiteral(", ");
}

QString SubdiariosSentencia::lados(const Pareja& p) const {
    QStringList r;
    for (int numero : {1, 2}) {
        const QString sufijo = numero == 1 ? QStringLiteral("d") : QStringLiteral("h");
        const auto col = [&](const QString& propia, const QString& dePareja, const QString& columna) {
            return QStringLiteral("CASE WHEN X.Lado = %1 THEN %2 WHEN %3 THEN %4 ELSE %5 END")
                .arg(QString::number(numero), propia, p.falta, Defecto(columna + sufijo), dePareja);
        };
        const QStringList propio = ladoPropio(p.descripcionPropia);
        r << col(propio[0], QStringLiteral("COALESCE(%1, '')").arg(p.cuenta), QStringLiteral("cuenta_"))
          << col(propio[1], QStringLiteral("COALESCE(%1, '')").arg(p.descripcion), QStringLiteral("descripcion_"))
          << col(propio[2], p.importe, QStringLiteral("importe_"));
    }
    return r.join(QStringLiteral(", "));
}

// C: the account names by trimmed code. B: every line of the subdiary (and of filtro, a condition
// on M) with its account's name, its side (1 debit, 2 credit, 3 neither) and whether its date is
// in the range; an entry counts when one of its lines is, and then all its lines are paired
// whatever their date.
QString SubdiariosSentencia::lineasConNombre(const QString& filtro) const {
    const QString cuentas = QStringLiteral("WITH C AS (") + LecturaCuentas + u')';
    const QString lineas = QStringLiteral(", B AS (SELECT CM.Descripcion, ") + columnasDeM() +
                           QStringLiteral(" FROM MV_ASIENTOS M LEFT JOIN C CM ON CM.Clave = LTRIM(RTRIM(M.Cuenta)) WHERE ") +
                           DelSubdiario(QStringLiteral("M.TIPO_REG"), tipo) + filtro + u')';
    return renombrar(cuentas) + renombrar(lineas);
}

// A journal line's columns that the rows take, its side and whether its date is in the range.
QString SubdiariosSentencia::columnasDeM() const {
    return QStringLiteral("M.Periodo, M.MES_OPERATIVO, M.[NUMERO ASIENTO], M.Cuenta, M.Importe, M.Detalle, M.Fecha, "
                          "M.TC, M.Sucursal, M.Numero, M.letra, M.Cabimporte, ") +
           LadoDeM + QStringLiteral(" AS Lado, CASE WHEN M.FECHA >= ") + desde + QStringLiteral(" AND M.FECHA <= ") +
           hasta + QStringLiteral(" THEN 1 ELSE 0 END AS EnFecha");
}

QString SubdiariosSentencia::insercionConVentanas(const Clave& primera, const Clave& ultima,
                                                  const QList<QVariant>& periodos) const {
    QStringList anios;
    for (const QVariant& p : periodos)
        anios << Literal(p);
    // Partitions in the rows' order, so that the rows leave the window functions already in the
    // order they are written.
    const QString asiento = QStringLiteral("PARTITION BY MES_OPERATIVO, [NUMERO ASIENTO], Periodo");
    const QString todoElAsiento = QStringLiteral(" OVER (") + asiento + u')';
    const QString enOrden = QStringLiteral(" OVER (") + asiento + QStringLiteral(" ORDER BY Fila)");
    const auto dePareja = [&](const QString& columna) {
        return QStringLiteral("CASE WHEN Debe >= Haber THEN LEAD(%1, Debe)%2 ELSE LAG(%1, Debe)%2 END AS P%1")
            .arg(columna, enOrden);
    };

    const QString filtro =
        QStringLiteral(" AND M.Periodo IN (") + anios.join(QStringLiteral(", ")) + QStringLiteral(") AND M.MES_OPERATIVO >= ") +
        Literal(primera.mes) + QStringLiteral(" AND M.MES_OPERATIVO <= ") + Literal(ultima.mes) + QStringLiteral(" AND ") +
        desdeClave(primera, QStringLiteral(">"), QStringLiteral(">=")) + QStringLiteral(" AND ") +
        desdeClave(ultima, QStringLiteral("<"), QStringLiteral("<="));
    // N: each entry's lines in one order, debits then credits then the rest, each side by
    // account, so the k-th debit is line k and the k-th credit line Debe + k. P: the partner of a
    // driving line lies Debe lines after it (debits drive) or before it (credits drive).
    // X: the driving lines, and whether a partner exists.
    const QString pares =
        QStringLiteral(", N AS (SELECT B.*, ROW_NUMBER() OVER (") + asiento +
        QStringLiteral(" ORDER BY Lado, Cuenta) AS Fila, CAST(SUM(CASE WHEN Lado = 1 THEN 1 ELSE 0 END)") + todoElAsiento +
        QStringLiteral(" AS INTEGER) AS Debe, CAST(SUM(CASE WHEN Lado = 2 THEN 1 ELSE 0 END)") + todoElAsiento +
        QStringLiteral(" AS INTEGER) AS Haber, MAX(EnFecha)") + todoElAsiento +
        QStringLiteral(" AS EnRango FROM B), P AS (SELECT N.*, ") + dePareja(QStringLiteral("Cuenta")) +
        QStringLiteral(", ") + dePareja(QStringLiteral("Importe")) + QStringLiteral(", ") +
        dePareja(QStringLiteral("Descripcion")) +
        QStringLiteral(" FROM N), X AS (SELECT P.*, CASE WHEN Lado = 1 AND Fila <= Haber THEN 1 WHEN Lado = 2 AND "
                       "Fila - Debe <= Debe THEN 1 ELSE 0 END AS Pareja FROM P WHERE EnRango = 1 AND Lado = CASE "
                       "WHEN Debe >= Haber THEN 1 ELSE 2 END)");
    // Within an entry only one side drives, so Fila orders its rows.
    const Pareja pareja{QStringLiteral("X.Descripcion"), QStringLiteral("X.Pareja = 0"), QStringLiteral("X.PCuenta"),
                        QStringLiteral("X.PDescripcion"), QStringLiteral("X.PImporte")};
    return lineasConNombre(filtro) + pares + u' ' + cabeza() + lados(pareja) +
           QStringLiteral(", COALESCE(X.Detalle, '') FROM X ORDER BY X.MES_OPERATIVO, X.[NUMERO ASIENTO], X.Periodo, "
                          "X.Fila");
}
