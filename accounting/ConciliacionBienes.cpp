/*
 * Reconciles the asset register with the journal at a date. Calcular reads the chart, then the
 * register's assets, improvements and last depreciation rows, adding each figure to the row that
 * filaDe finds or creates, and then the journal balances from SaldosAl. Every query goes through
 * Leer, which passes the SQL through the session's synonyms and returns all rows as plain value
 * lists. Once figures are rounded to cents and empty rows dropped, accounts that share an
 * accumulated-depreciation account are grouped so each compares against the group's sum. estado,
 * Difiere and Observacion classify one row, and Coincide and Resumen read only the filas and error
 * that Calcular leaves.
 */
#include "ConciliacionBienes.h"

#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "ErrorEjecucion.h"
#include "LibFunciones.h"
#include "NumeroTexto.h"
#include "Plataforma.h"
#include "ValoresCampo.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace {

// Half a cent: below it two figures are the same amount.
constexpr double Tolerancia = 0.005;

// True when v lies within half a cent of zero: 0.004 and -0.0049 count as zero, 0.005 does not.
bool Cero(double v) {
    return std::fabs(v) < Tolerancia;
}

// An account code as the books compare it: as typed but for trailing blanks, in upper case.
QString Clave(const QVariant& cuenta) {
    QString codigo = ValoresCampo::Texto(cuenta);
    // Only trailing whitespace is chopped, one character at a time, so " 1101" and "1101" stay
    // different keys while "1101  " and "1101" become one.
    while (!codigo.isEmpty() && codigo.back().isSpace())
        codigo.chop(1);
    return codigo.toUpper();
}

// The register's assets in service at the date: bought by then and not written off by then.
QString EnServicio(const QString& alias, const QString& fecha) {
    // Both placeholders receive the same date literal, so an asset bought on the date counts and
    // one written off on the date does not.
    return QStringLiteral("%1.FECHA_COMPRA <= %2 AND (%1.FECHA_BAJA IS NULL OR %1.FECHA_BAJA > %2)")
        .arg(alias, fecha);
}

} // namespace

const QString ConciliacionBienes::SubdiarioApertura = QStringLiteral("AP");
const QString ConciliacionBienes::SubdiarioCierre = QStringLiteral("CI");

// The order of the checks decides the state. A hidden account is never compared, and a row flagged
// sinDepreciacion is judged on cost alone. The two one-sided cases come next; otherwise both
// differences must be under half a cent. Example: bienes 3, costo 1000, acumulada 200 and both
// book balances 0 gives BienesSinSaldo.
FilaConciliacion::Estado FilaConciliacion::estado() const {
    if (noVisible) return Estado::NoVisible;
    // The books hold something for the row when either the asset account or its
    // accumulated-depreciation account carries a balance.
    const bool hayLibros = !Cero(saldoCuenta) || !Cero(saldoAcumulada);
    if (sinDepreciacion) return Cero(DiferenciaCosto()) ? Estado::SinDepreciacion : Estado::Difiere;
    if (bienes > 0 && !hayLibros && !(Cero(costo) && Cero(acumulada))) return Estado::BienesSinSaldo;
    // Chosen only when the register has nothing at all for the account but the books do.
    if (bienes == 0 && Cero(costo) && Cero(acumulada) && hayLibros) return Estado::SaldoSinBienes;
    return Cero(DiferenciaCosto()) && Cero(DiferenciaAcumulada()) ? Estado::Coincide : Estado::Difiere;
}

// NoVisible and SinDepreciacion are left out together with Coincide, so rows that cannot be
// compared never make Coincide() false.
bool FilaConciliacion::Difiere() const {
    const Estado e = estado();
    return e != Estado::Coincide && e != Estado::NoVisible && e != Estado::SinDepreciacion;
}

// Hidden rows and rows without depreciation return at once, so they never receive the
// shared-account note; the other states may have it appended.
QString FilaConciliacion::Observacion() const {
    QString texto;
    switch (estado()) {
    case Estado::Coincide:
        texto = QStringLiteral("Coincide");
        break;
    case Estado::Difiere:
        texto = QStringLiteral("Difiere");
        break;
    case Estado::BienesSinSaldo:
        texto = QStringLiteral("Bienes sin saldo contable");
        break;
    case Estado::SaldoSinBienes:
        texto = QStringLiteral("Saldo contable sin bienes");
        break;
    case Estado::NoVisible:
        return QStringLiteral("Cuenta no visible para este usuario: no se compara");
    case Estado::SinDepreciacion:
        return QStringLiteral(
            "Sin depreciación en el registro a la fecha (planillas de apertura posteriores): "
            "solo se compara el costo");
    }
    // The note names the other accounts of the group and the group's summed register figure, which
    // DiferenciaAcumulada uses in place of the row's own figure.
    if (!compartidaCon.isEmpty() && !sinDepreciacion)
        texto += QStringLiteral(" (Dep. Acum. compartida con %1: su saldo se compara con la suma, %2)")
                     .arg(compartidaCon.join(QStringLiteral(", ")),
                          LibFunciones::FormatoImporte(acumuladaCompartida));
    return texto;
}

double ConciliacionBienes::Centavos(double importe) {
    // Rounds through the decimal text that NumeroTexto::Redondeado returns, converted back to
    // double, not through binary arithmetic.
    return NumeroTexto::Redondeado(importe, 2).toDouble();
}

ConciliacionBienes::ConciliacionBienes(DB_Dll& db) : db_(db) {}

QString ConciliacionBienes::FechaSQL(const QDate& d) const {
    // The date is written as dd/MM/yyyy and LibFunciones turns it into a literal for the platform
    // of the open connection.
    return LibFunciones::FechaSQL(d.toString(QStringLiteral("dd/MM/yyyy")),
                                  NombrePlataforma(db_.gCnn.plataforma()));
}

// A statement of the session's dialect, through the confidential synonyms; every row whole.
QList<QList<QVariant>> ConciliacionBienes::Leer(const QString& sql) {
    // Every row is copied at once from GetRows into plain lists. An empty result gives an empty
    // list, which callers test before reading the first row. Failures of Execute are not caught
    // here; Calcular and FechaPorDefecto catch ErrorEjecucion.
    Recordset rs = db_.gCnn.Execute(db_.SS_TSinonimos(sql));
    QList<QList<QVariant>> filas;
    for (const QVector<QVariant>& f : rs.GetRows())
        filas.append(QList<QVariant>(f.begin(), f.end()));
    return filas;
}

// Returns the lowest PERIODO whose range contains the date, so overlapping years resolve to the
// earliest one. 0 means no year contains the date, and SaldosAl and Calcular treat that as an
// error.
int ConciliacionBienes::EjercicioDe(const QDate& d) {
    const QString f = FechaSQL(d);
    const auto filas = Leer(QStringLiteral("SELECT PERIODO FROM MV_EJERCICIOS WHERE [FECHA DESDE] <= %1 AND "
                                           "[FECHA HASTA] >= %1 ORDER BY PERIODO")
                                .arg(f));
    return filas.isEmpty() ? 0 : int(ValoresCampo::Numero(filas.first().value(0)));
}

// Tries the FECHA HASTA of the newest year before the active one. When there is none, or its date
// is invalid, it falls back to the day before the active year's FECHA DESDE. Otherwise it sets
// error and returns an invalid date.
QDate ConciliacionBienes::FechaPorDefecto() {
    error.clear();
    try {
        const int activo = int(LibFunciones::Val(CNStuffContable::PeriodoActual));
        auto anterior =
            Leer(QStringLiteral("SELECT PERIODO, [FECHA HASTA] FROM MV_EJERCICIOS WHERE PERIODO < %1 "
                                "ORDER BY PERIODO DESC")
                     .arg(activo));
        if (!anterior.isEmpty()) {
            const QDate d = ValoresCampo::Fecha(anterior.first().value(1));
            if (d.isValid()) return d;
        }
        const auto actual =
            Leer(QStringLiteral("SELECT [FECHA DESDE] FROM MV_EJERCICIOS WHERE PERIODO = %1").arg(activo));
        if (!actual.isEmpty()) {
            const QDate d = ValoresCampo::Fecha(actual.first().value(0));
            if (d.isValid()) return d.addDays(-1);
        }
        error = QStringLiteral(
                    "No se encuentra el ejercicio anterior al activo (%1): indique la fecha de cierre.")
                    .arg(CNStuffContable::PeriodoActual.trimmed());
    } catch (const ErrorEjecucion& e) {
        error = QStringLiteral("No se pudieron leer los ejercicios: %1").arg(e.Description);
    }
    return {};
}

// Bounds the journal lines: periods up to the date's year, every line of earlier years but only
// lines of that year dated by the date, starting at the latest year up to it that has an opening
// entry, with closing-subdiary lines excluded throughout. Debits minus credits are summed per
// Clave.
QMap<QString, double> ConciliacionBienes::SaldosAl(const QDate& d) {
    const int anio = EjercicioDe(d);
    if (anio == 0)
        throw ErrorEjecucion(0, QStringLiteral("La fecha %1 no pertenece a ningún ejercicio")
                                    .arg(d.toString(QStringLiteral("dd/MM/yyyy"))));
    // MAX over no matching rows yields one NULL row rather than an empty result. Both cases leave
    // desde without a value, so no lower bound is added and reading starts at the first year.
    const auto apertura = Leer(QStringLiteral("SELECT MAX(PERIODO) FROM MV_ASIENTOS WHERE PERIODO <= %1 AND "
                                              "UPPER(RTRIM(LTRIM(TIPO_REG))) = '%2'")
                                   .arg(anio)
                                   .arg(SubdiarioApertura));
    const QVariant desde = apertura.isEmpty() ? QVariant() : apertura.first().value(0);
    QString condicion =
        QStringLiteral("PERIODO <= %1 AND (PERIODO < %1 OR FECHA <= %2)").arg(anio).arg(FechaSQL(d));
    if (!desde.isNull() && desde.isValid())
        condicion +=
            QStringLiteral(" AND PERIODO >= %1").arg(ValoresCampo::NumeroSQL(ValoresCampo::Numero(desde)));
    const auto filas = Leer(
        QStringLiteral("SELECT CUENTA, SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE 0 END), "
                       "SUM(CASE WHEN [DEBE-HABER] = 'H' THEN IMPORTE ELSE 0 END) FROM MV_ASIENTOS "
                       "WHERE %1 AND UPPER(RTRIM(LTRIM(COALESCE(TIPO_REG, '')))) <> '%2' GROUP BY CUENTA")
            .arg(condicion, SubdiarioCierre));
    QMap<QString, double> saldos;
    for (const auto& f : filas)
        saldos[Clave(f.value(0))] += ValoresCampo::Numero(f.value(1)) - ValoresCampo::Numero(f.value(2));
    return saldos;
}

// Resets error and rows first. Rows are held in a QMap keyed by Clave, so they come out in key
// order. Any ErrorEjecucion from the queries clears filas and returns false.
bool ConciliacionBienes::Calcular(const QDate& d) {
    error.clear();
    filas.clear();
    fecha = d;
    try {
        ejercicio = EjercicioDe(d);
        if (ejercicio == 0) {
            error = QStringLiteral("La fecha %1 no pertenece a ningún ejercicio.")
                        .arg(d.toString(QStringLiteral("dd/MM/yyyy")));
            return false;
        }
        const QString f = FechaSQL(d);
        QMap<QString, FilaConciliacion> porCuenta;
        // the chart as this user sees it: the asset accounts, and any other the register uses
        struct Cuenta {
            QString descripcion, acumulada;
            bool bienes;
        };
        QHash<QString, Cuenta> plan;
        // Every chart account goes into plan, but only those flagged BIENES get a row up front.
        // Others get a row only when the register or its depreciation names them.
        for (const auto& c : Leer(QStringLiteral("SELECT CODIGO, DESCRIPCION, CODIGO_DEPREC_ACUMULADA, "
                                                 "BIENES FROM MA_CUENTAS ORDER BY CODIGO"))) {
            const Cuenta cuenta{ValoresCampo::Texto(c.value(1)).trimmed(),
                                ValoresCampo::Texto(c.value(2)).trimmed(), ValoresCampo::EsUno(c.value(3))};
            plan.insert(Clave(c.value(0)), cuenta);
            if (!cuenta.bienes) continue;
            FilaConciliacion fila;
            fila.cuenta = ValoresCampo::Texto(c.value(0)).trimmed();
            fila.descripcion = cuenta.descripcion;
            fila.cuentaAcumulada = cuenta.acumulada;
            porCuenta.insert(Clave(c.value(0)), fila);
        }
        // the accumulated-depreciation account the assets of each account name
        QHash<QString, QString> acumuladaDeBienes;
        // MAX keeps one accumulated account per asset account when its assets name several. It is
        // read only for rows created by filaDe whose chart entry names no accumulated account.
        for (const auto& b :
             Leer(QStringLiteral("SELECT CUENTA_CONTABLE, MAX(CUENTA_ACUMULADA) FROM MA_BIENES "
                                 "GROUP BY CUENTA_CONTABLE")))
            acumuladaDeBienes.insert(Clave(b.value(0)), ValoresCampo::Texto(b.value(1)).trimmed());
        // with confidentiality, the chart a user who is not the administrator reads hides accounts
        const bool ocultas = !db_.gEsAdmin && db_.Confidencialidad;
        // Returns a reference into porCuenta, creating the row on first sight with a description
        // that tells why it is there. Callers use the reference at once, before any other insert.
        auto filaDe = [&](const QVariant& cuenta) -> FilaConciliacion& {
            const QString clave = Clave(cuenta);
            if (!porCuenta.contains(clave)) {
                FilaConciliacion nueva;
                nueva.cuenta = ValoresCampo::Texto(cuenta).trimmed();
                const auto enPlan = plan.constFind(clave);
                if (enPlan != plan.constEnd()) {
                    nueva.descripcion = enPlan->descripcion +
                                        QStringLiteral(" (el plan no la marca como cuenta de Bienes de Uso)");
                    nueva.cuentaAcumulada = enPlan->acumulada;
                } else if (ocultas) {
                    nueva.descripcion = QStringLiteral("(cuenta no visible para este usuario)");
                    nueva.noVisible = true;
                } else {
                    nueva.descripcion = QStringLiteral("(no está en el plan de cuentas)");
                }
                if (nueva.cuentaAcumulada.isEmpty() && !nueva.noVisible)
                    nueva.cuentaAcumulada = acumuladaDeBienes.value(clave);
                porCuenta.insert(clave, nueva);
            }
            return porCuenta[clave];
        };
        // Per asset, the revalued IMPORTE counts when the revaluation date is by the date and
        // IMPORTE is set; otherwise COSTO counts. Example: COSTO 1000 revalued to 1500 before the
        // date counts 1500, but counts 1000 when revalued after it.
        for (const auto& b :
             Leer(QStringLiteral("SELECT B.CUENTA_CONTABLE, COUNT(*), SUM(CASE WHEN "
                                 "B.FECHA_REVALUACION <= %1 AND B.IMPORTE IS NOT NULL THEN B.IMPORTE "
                                 "ELSE B.COSTO END) FROM MA_BIENES B WHERE %2 GROUP BY B.CUENTA_CONTABLE")
                      .arg(f, EnServicio(QStringLiteral("B"), f)))) {
            FilaConciliacion& fila = filaDe(b.value(0));
            fila.bienes += int(ValoresCampo::Numero(b.value(1)));
            fila.costo += ValoresCampo::Numero(b.value(2));
        }
        // Improvements dated by the date, of assets still in service, add to the cost of their
        // asset's account.
        for (const auto& n :
             Leer(QStringLiteral("SELECT B.CUENTA_CONTABLE, SUM(N.COSTO) FROM MA_BIENES_NOVEDADES N "
                                 "INNER JOIN MA_BIENES B ON B.CODIGO = N.CODIGO WHERE N.FECHA <= %1 AND "
                                 "%2 GROUP BY B.CUENTA_CONTABLE")
                      .arg(f, EnServicio(QStringLiteral("B"), f))))
            filaDe(n.value(0)).costo += ValoresCampo::Numero(n.value(1));
        // the depreciation rows of the last fiscal year closed by the date
        const auto cerrado =
            Leer(QStringLiteral("SELECT MAX(PERIODO) FROM MV_EJERCICIOS WHERE [FECHA HASTA] <= %1").arg(f));
        // When no year has closed by the date, no depreciation is read and every acumulada stays
        // 0.
        const QVariant ultimo = cerrado.isEmpty() ? QVariant() : cerrado.first().value(0);
        if (!ultimo.isNull() && ultimo.isValid()) {
            const QString anio = ValoresCampo::NumeroSQL(ValoresCampo::Numero(ultimo));
            // The subquery picks, for each asset and improvement (CODIGO, ID), its latest row up
            // to that year. An improvement (ID not 0) counts only if it is dated by the date. The
            // third column counts rows with no FECHA_CIERRE and PERIODO_DE_CALCULO 0.
            for (const auto& c :
                 Leer(QStringLiteral(
                          "SELECT B.CUENTA_CONTABLE, SUM(C.DEP_ACUMULADA), SUM(CASE WHEN C.FECHA_CIERRE IS "
                          "NULL AND C.PERIODO_DE_CALCULO = 0 THEN 1 ELSE 0 END) FROM MV_CALCULO_BIENES C "
                          "INNER JOIN (SELECT CODIGO, ID, MAX(PERIODO) AS ULTIMO FROM MV_CALCULO_BIENES "
                          "WHERE PERIODO <= %2 GROUP BY CODIGO, ID) U ON U.CODIGO = C.CODIGO AND U.ID = C.ID "
                          "AND U.ULTIMO = C.PERIODO INNER JOIN MA_BIENES B ON B.CODIGO = C.CODIGO LEFT JOIN "
                          "MA_BIENES_NOVEDADES N ON N.CODIGO = C.CODIGO AND N.ID = C.ID WHERE %1 AND "
                          "(C.ID = 0 OR N.FECHA <= %3) GROUP BY B.CUENTA_CONTABLE")
                          .arg(EnServicio(QStringLiteral("B"), f), anio, f))) {
                FilaConciliacion& fila = filaDe(c.value(0));
                fila.acumulada += ValoresCampo::Numero(c.value(1));
                // a row in zero of the load: the opening sheet is of a later year
                if (ValoresCampo::Numero(c.value(2)) > 0) fila.sinDepreciacion = true;
            }
        }
        const QMap<QString, double> saldos = SaldosAl(d);
        for (auto it = porCuenta.begin(); it != porCuenta.end(); ++it) {
            FilaConciliacion& fila = it.value();
            // Rounding happens once, after all the sums, so cents are not rounded asset by asset.
            fila.costo = Centavos(fila.costo);
            fila.acumulada = Centavos(fila.acumulada);
            // Hidden rows keep both book balances at 0, so no balance of a hidden account reaches
            // the row.
            if (!fila.noVisible) fila.saldoCuenta = Centavos(saldos.value(it.key()));
            if (!fila.noVisible && !fila.cuentaAcumulada.isEmpty())
                fila.saldoAcumulada = Centavos(-saldos.value(Clave(fila.cuentaAcumulada)));
            // A row with nothing on either side is dropped, so chart asset accounts that nothing
            // uses do not appear.
            const bool vacia = fila.bienes == 0 && Cero(fila.costo) && Cero(fila.acumulada) &&
                               Cero(fila.saldoCuenta) && Cero(fila.saldoAcumulada);
            if (!vacia) filas.append(fila);
        }
        // accounts that share one accumulated-depreciation account: its balance against their sum
        QHash<QString, QList<int>> porAcumulada;
        // Indices into filas are collected after all appends, so they stay valid. Hidden rows and
        // rows without an accumulated account never join a group.
        for (int i = 0; i < filas.size(); ++i)
            if (!filas.at(i).cuentaAcumulada.isEmpty() && !filas.at(i).noVisible)
                porAcumulada[Clave(filas.at(i).cuentaAcumulada)].append(i);
        for (const QList<int>& grupo : std::as_const(porAcumulada)) {
            // A lone account is compared with its own figure, and its compartidaCon stays empty.
            if (grupo.size() < 2) continue;
            double suma = 0;
            for (int i : grupo)
                suma += filas.at(i).acumulada;
            for (int i : grupo) {
                FilaConciliacion& fila = filas[i];
                // Each member gets the same rounded sum of the group's already rounded figures.
                // Example: A with 200.00 and B with 50.00 sharing X each get 250.00, which is
                // compared with X's balance.
                fila.acumuladaCompartida = Centavos(suma);
                for (int j : grupo)
                    if (j != i) fila.compartidaCon << filas.at(j).cuenta;
            }
        }
    } catch (const ErrorEjecucion& e) {
        error = QStringLiteral("No se pudo calcular la conciliación: %1").arg(e.Description);
        filas.clear();
        return false;
    }
    return true;
}

// Also true when there are no rows, including after a failed Calcular.
bool ConciliacionBienes::Coincide() const {
    for (const FilaConciliacion& f : filas)
        if (f.Difiere()) return false;
    return true;
}

// An error takes precedence over any figures. Rows that are not differences yet are not Coincide
// count as not fully comparable. Each differing row adds its cost difference, and adds its
// accumulated difference unless it is sinDepreciacion.
QString ConciliacionBienes::Resumen() const {
    if (!error.isEmpty()) return error;
    int difieren = 0, sinComparar = 0;
    double costo = 0, acumulada = 0;
    QSet<QString> compartidas; // a shared account's difference counts once
    for (const FilaConciliacion& f : filas) {
        if (!f.Difiere()) {
            if (f.estado() != FilaConciliacion::Estado::Coincide) ++sinComparar;
            continue;
        }
        ++difieren;
        costo += f.DiferenciaCosto();
        if (f.sinDepreciacion) continue;
        // For a shared accumulated account only the first differing member adds its difference,
        // because every member carries the same group sum and book balance. Example: A and B share
        // X and both differ by 30 on X, so 30 is added once.
        if (f.compartidaCon.isEmpty() || !compartidas.contains(Clave(f.cuentaAcumulada)))
            acumulada += f.DiferenciaAcumulada();
        if (!f.compartidaCon.isEmpty()) compartidas.insert(Clave(f.cuentaAcumulada));
    }
    const QString al = fecha.toString(QStringLiteral("dd/MM/yyyy"));
    if (filas.isEmpty())
        return QStringLiteral("Conciliación al %1: no hay bienes ni saldos en cuentas de Bienes de Uso.")
            .arg(al);
    // total counts all rows, comparable or not, while comparadas leaves out the hidden rows and
    // the rows without depreciation.
    const int total = int(filas.size());
    QString texto;
    const int comparadas = total - sinComparar;
    // There are three cases: nothing is comparable, every comparable account ties (worded in the
    // singular for one), or some differ, with the totals rounded to cents.
    if (difieren == 0 && comparadas == 0)
        texto = QStringLiteral("Conciliación al %1: ninguna cuenta de Bienes de Uso se puede comparar con la "
                               "contabilidad.")
                    .arg(al);
    else if (difieren == 0)
        texto = comparadas == 1
                    ? QStringLiteral("Conciliación al %1: la cuenta de Bienes de Uso coincide con la "
                                     "contabilidad.")
                          .arg(al)
                    : QStringLiteral("Conciliación al %1: las %2 cuentas de Bienes de Uso coinciden con "
                                     "la contabilidad.")
                          .arg(al)
                          .arg(comparadas);
    else
        texto =
            QStringLiteral("Conciliación al %1: %2 de %3 %4 con la contabilidad (diferencia de costo %5, de "
                           "depreciación acumulada %6).")
                .arg(al)
                .arg(difieren)
                .arg(total)
                .arg(difieren == 1 ? (total == 1 ? QStringLiteral("cuenta no coincide")
                                                 : QStringLiteral("cuentas no coincide"))
                                   : QStringLiteral("cuentas no coinciden"),
                     LibFunciones::FormatoImporte(Centavos(costo)),
                     LibFunciones::FormatoImporte(Centavos(acumulada)));
    if (sinComparar == 1)
        texto += QStringLiteral(" 1 cuenta no se puede comparar del todo (ver su observación).");
    else if (sinComparar > 1)
        texto += QStringLiteral(" %1 cuentas no se pueden comparar del todo (ver su observación).")
                     .arg(sinComparar);
    return texto;
}
