#include "SubdiariosSentencia.h"

#include "ComillasSQL.h"

#include <QStringList>

namespace {

// A key value as the entry list read it: numbers as numbers, anything else as a quoted text.
QString literal(const QVariant& v) {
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

const QString ClaveLinea = QStringLiteral("M.Periodo, M.MES_OPERATIVO, M.[NUMERO ASIENTO]");

// (month, number, year) of the line at or after / at or before the given entry.
QString desdeClave(const SubdiariosSentencia::Clave& c, const QString& mayor, const QString& igual) {
    return QStringLiteral("(M.MES_OPERATIVO %1 %2 OR (M.MES_OPERATIVO = %2 AND (M.[NUMERO ASIENTO] %1 %3 OR "
                          "(M.[NUMERO ASIENTO] = %3 AND M.Periodo %4 %5))))")
        .arg(mayor, literal(c.mes), literal(c.numero), igual, literal(c.periodo));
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

// SQLite would otherwise compute the lines of the stretch again for every row joined to them.
QString SubdiariosSentencia::materializada() const {
    return plataforma == Plataforma::SQLite || plataforma == Plataforma::Access ? QStringLiteral("MATERIALIZED ")
                                                                                : QString();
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
    QStringList anios;
    for (const QVariant& p : periodos)
        anios << literal(p);
    const QString porAsiento = QStringLiteral(" OVER (PARTITION BY ") + ClaveLinea + u')';

    // Every line of the subdiary of the entries in the stretch; an entry counts when one of its
    // lines falls in the date range, and then all its lines are paired whatever their date.
    const QString asientos =
        QStringLiteral("WITH L AS ") + materializada() + QStringLiteral("(SELECT M.Periodo, M.MES_OPERATIVO, M.[NUMERO ASIENTO], M.Cuenta, M.Importe, "
                       "M.Detalle, M.Fecha, M.TC, M.Sucursal, M.Numero, M.letra, M.Cabimporte, "
                       "CASE WHEN M.[DEBE-HABER] = 'D' THEN 'D' WHEN M.[DEBE-HABER] = 'H' THEN 'H' ELSE 'X' END "
                       "AS Lado, ROW_NUMBER() OVER (PARTITION BY ") +
        ClaveLinea +
        QStringLiteral(", CASE WHEN M.[DEBE-HABER] = 'D' THEN 1 WHEN M.[DEBE-HABER] = 'H' THEN 2 ELSE 3 END "
                       "ORDER BY M.Cuenta) AS Orden, SUM(CASE WHEN M.[DEBE-HABER] = 'D' THEN 1 ELSE 0 END)") +
        porAsiento + QStringLiteral(" AS Debe, SUM(CASE WHEN M.[DEBE-HABER] = 'H' THEN 1 ELSE 0 END)") + porAsiento +
        QStringLiteral(" AS Haber, MAX(CASE WHEN M.FECHA >= ") + desde + QStringLiteral(" AND M.FECHA <= ") + hasta +
        QStringLiteral(" THEN 1 ELSE 0 END)") + porAsiento +
        QStringLiteral(" AS EnRango FROM MV_ASIENTOS M WHERE RTRIM(LTRIM(M.TIPO_REG)) = '") + tipo +
        QStringLiteral("' AND M.Periodo IN (") + anios.join(QStringLiteral(", ")) +
        QStringLiteral(") AND M.MES_OPERATIVO >= ") + literal(primera.mes) +
        QStringLiteral(" AND M.MES_OPERATIVO <= ") + literal(ultima.mes) + QStringLiteral(" AND ") +
        desdeClave(primera, QStringLiteral(">"), QStringLiteral(">=")) + QStringLiteral(" AND ") +
        desdeClave(ultima, QStringLiteral("<"), QStringLiteral("<=")) + QStringLiteral(")");
    const QString cuentas = QStringLiteral(
        ", C AS ") + materializada() + QStringLiteral("(SELECT LTRIM(RTRIM(CODIGO)) AS Clave, MIN(DESCRIPCION) AS Descripcion FROM MA_CUENTAS "
        "GROUP BY LTRIM(RTRIM(CODIGO)))");

    // One side's three columns: from the driving line, from its partner, or the table's default
    // when the driving line has none.
    const auto lado = [&](const QString& letra, const QString& sufijo) {
        const auto col = [&](const QString& propia, const QString& pareja, const QString& columna) {
            return QStringLiteral("CASE WHEN X.Lado = '%1' THEN %2 WHEN Y.Orden IS NULL THEN %3 ELSE %4 END")
                .arg(letra, propia, Defecto(columna + sufijo), pareja);
        };
        return col(QStringLiteral("COALESCE(X.Cuenta, '')"), QStringLiteral("COALESCE(Y.Cuenta, '')"),
                   QStringLiteral("cuenta_")) +
               QStringLiteral(", ") +
               col(QStringLiteral("COALESCE(CX.Descripcion, '')"), QStringLiteral("COALESCE(CY.Descripcion, '')"),
                   QStringLiteral("descripcion_")) +
               QStringLiteral(", ") + col(QStringLiteral("X.Importe"), QStringLiteral("Y.Importe"), QStringLiteral("importe_"));
    };

    return renombrar(asientos) + renombrar(cuentas) +
           QStringLiteral(
               " INSERT INTO AUX_SUBDIARIOS (Usuario, Periodo, Mes_Operativo, [numero asiento], Fecha, TC, Sucursal, "
               "Numero, letra, Cabimporte, cuenta_D, descripcion_D, importe_D, cuenta_H, descripcion_H, importe_H, "
               "Concepto) SELECT '") +
           ComillasDobladas(usuario) +
           QStringLiteral("', COALESCE(X.Periodo, 0), COALESCE(X.MES_OPERATIVO, 0), X.[NUMERO ASIENTO], "
                          "CASE WHEN X.Lado = 'D' THEN ") +
           Fecha(QStringLiteral("X.Fecha"), false) + QStringLiteral(" ELSE ") + Fecha(QStringLiteral("X.Fecha"), true) +
           QStringLiteral(" END, COALESCE(X.TC, ''), COALESCE(CAST(X.Sucursal AS VARCHAR(10)), ''), "
                          "COALESCE(CAST(X.Numero AS VARCHAR(12)), ''), COALESCE(X.letra, ''), X.Cabimporte, ") +
           lado(QStringLiteral("D"), QStringLiteral("d")) + QStringLiteral(", ") + lado(QStringLiteral("H"), QStringLiteral("h")) +
           QStringLiteral(
               ", COALESCE(X.Detalle, '') FROM L X LEFT JOIN L Y ON Y.Periodo = X.Periodo AND Y.MES_OPERATIVO = "
               "X.MES_OPERATIVO AND Y.[NUMERO ASIENTO] = X.[NUMERO ASIENTO] AND Y.Orden = X.Orden AND Y.Lado = "
               "CASE WHEN X.Lado = 'D' THEN 'H' ELSE 'D' END LEFT JOIN C CX ON CX.Clave = LTRIM(RTRIM(X.Cuenta)) "
               "LEFT JOIN C CY ON CY.Clave = LTRIM(RTRIM(Y.Cuenta)) WHERE X.EnRango = 1 AND X.Lado = CASE WHEN "
               "X.Debe >= X.Haber THEN 'D' ELSE 'H' END ORDER BY X.MES_OPERATIVO, X.[NUMERO ASIENTO], X.Periodo, "
               "X.Orden");
}
