#include "ConciliacionBienes.h"

#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "ErrorEjecucion.h"
#include "LibFunciones.h"
#include "Plataforma.h"
#include "ValoresCampo.h"

#include <cmath>

namespace {

// Half a cent: below it two figures are the same amount.
constexpr double Tolerancia = 0.005;

bool Cero(double v) {
    return std::fabs(v) < Tolerancia;
}

QString Clave(const QVariant& cuenta) {
    return ValoresCampo::Texto(cuenta).trimmed().toUpper();
}

// The register's assets in service at the date: bought by then and not written off by then.
QString EnServicio(const QString& alias, const QString& fecha) {
    return QStringLiteral("%1.FECHA_COMPRA <= %2 AND (%1.FECHA_BAJA IS NULL OR %1.FECHA_BAJA > %2)")
        .arg(alias, fecha);
}

} // namespace

const QString ConciliacionBienes::SubdiarioApertura = QStringLiteral("AP");
const QString ConciliacionBienes::SubdiarioCierre = QStringLiteral("CI");

FilaConciliacion::Estado FilaConciliacion::estado() const {
    const bool hayLibros = !Cero(saldoCuenta) || !Cero(saldoAcumulada);
    if (bienes > 0 && !hayLibros && !(Cero(costo) && Cero(acumulada))) return Estado::BienesSinSaldo;
    if (bienes == 0 && Cero(costo) && Cero(acumulada) && hayLibros) return Estado::SaldoSinBienes;
    return Cero(DiferenciaCosto()) && Cero(DiferenciaAcumulada()) ? Estado::Coincide : Estado::Difiere;
}

QString FilaConciliacion::Observacion() const {
    switch (estado()) {
    case Estado::Coincide:
        return QStringLiteral("Coincide");
    case Estado::Difiere:
        return QStringLiteral("Difiere");
    case Estado::BienesSinSaldo:
        return QStringLiteral("Bienes sin saldo contable");
    case Estado::SaldoSinBienes:
        return QStringLiteral("Saldo contable sin bienes");
    }
    return {};
}

ConciliacionBienes::ConciliacionBienes(DB_Dll& db) : db_(db) {}

QString ConciliacionBienes::FechaSQL(const QDate& d) const {
    return LibFunciones::FechaSQL(d.toString(QStringLiteral("dd/MM/yyyy")),
                                  NombrePlataforma(db_.gCnn.plataforma()));
}

// A statement of the session's dialect, through the confidential synonyms; every row whole.
QList<QList<QVariant>> ConciliacionBienes::Leer(const QString& sql) {
    Recordset rs = db_.gCnn.Execute(db_.SS_TSinonimos(sql));
    QList<QList<QVariant>> filas;
    for (const QVector<QVariant>& f : rs.GetRows())
        filas.append(QList<QVariant>(f.begin(), f.end()));
    return filas;
}

int ConciliacionBienes::EjercicioDe(const QDate& d) {
    const QString f = FechaSQL(d);
    const auto filas = Leer(QStringLiteral("SELECT PERIODO FROM MV_EJERCICIOS WHERE [FECHA DESDE] <= %1 AND "
                                           "[FECHA HASTA] >= %1 ORDER BY PERIODO")
                                .arg(f));
    return filas.isEmpty() ? 0 : int(ValoresCampo::Numero(filas.first().value(0)));
}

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

QMap<QString, double> ConciliacionBienes::SaldosAl(const QDate& d) {
    const int anio = EjercicioDe(d);
    if (anio == 0)
        throw ErrorEjecucion(0, QStringLiteral("La fecha %1 no pertenece a ningún ejercicio")
                                    .arg(d.toString(QStringLiteral("dd/MM/yyyy"))));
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
        // the asset accounts of the chart
        for (const auto& c :
             Leer(QStringLiteral("SELECT CODIGO, DESCRIPCION, CODIGO_DEPREC_ACUMULADA FROM MA_CUENTAS "
                                 "WHERE BIENES = 1 ORDER BY CODIGO"))) {
            FilaConciliacion fila;
            fila.cuenta = ValoresCampo::Texto(c.value(0)).trimmed();
            fila.descripcion = ValoresCampo::Texto(c.value(1)).trimmed();
            fila.cuentaAcumulada = ValoresCampo::Texto(c.value(2)).trimmed();
            porCuenta.insert(Clave(c.value(0)), fila);
        }
        auto filaDe = [&porCuenta](const QVariant& cuenta) -> FilaConciliacion& {
            const QString clave = Clave(cuenta);
            if (!porCuenta.contains(clave)) {
                FilaConciliacion nueva;
                nueva.cuenta = ValoresCampo::Texto(cuenta).trimmed();
                nueva.descripcion = QStringLiteral("(no es una cuenta de Bienes de Uso del plan)");
                porCuenta.insert(clave, nueva);
            }
            return porCuenta[clave];
        };
        for (const auto& b :
             Leer(QStringLiteral("SELECT B.CUENTA_CONTABLE, COUNT(*), SUM(CASE WHEN "
                                 "B.FECHA_REVALUACION <= %1 AND B.IMPORTE IS NOT NULL THEN B.IMPORTE "
                                 "ELSE B.COSTO END) FROM MA_BIENES B WHERE %2 GROUP BY B.CUENTA_CONTABLE")
                      .arg(f, EnServicio(QStringLiteral("B"), f)))) {
            FilaConciliacion& fila = filaDe(b.value(0));
            fila.bienes += int(ValoresCampo::Numero(b.value(1)));
            fila.costo += ValoresCampo::Numero(b.value(2));
        }
        for (const auto& n :
             Leer(QStringLiteral("SELECT B.CUENTA_CONTABLE, SUM(N.COSTO) FROM MA_BIENES_NOVEDADES N "
                                 "INNER JOIN MA_BIENES B ON B.CODIGO = N.CODIGO WHERE N.FECHA <= %1 AND "
                                 "%2 GROUP BY B.CUENTA_CONTABLE")
                      .arg(f, EnServicio(QStringLiteral("B"), f))))
            filaDe(n.value(0)).costo += ValoresCampo::Numero(n.value(1));
        // the depreciation rows of the last fiscal year closed by the date
        const auto cerrado =
            Leer(QStringLiteral("SELECT MAX(PERIODO) FROM MV_EJERCICIOS WHERE [FECHA HASTA] <= %1").arg(f));
        const QVariant ultimo = cerrado.isEmpty() ? QVariant() : cerrado.first().value(0);
        if (!ultimo.isNull() && ultimo.isValid()) {
            const QString anio = ValoresCampo::NumeroSQL(ValoresCampo::Numero(ultimo));
            for (const auto& c :
                 Leer(QStringLiteral(
                          "SELECT B.CUENTA_CONTABLE, SUM(C.DEP_ACUMULADA) FROM MV_CALCULO_BIENES C "
                          "INNER JOIN (SELECT CODIGO, ID, MAX(PERIODO) AS ULTIMO FROM MV_CALCULO_BIENES "
                          "WHERE PERIODO <= %2 GROUP BY CODIGO, ID) U ON U.CODIGO = C.CODIGO AND U.ID = C.ID "
                          "AND U.ULTIMO = C.PERIODO INNER JOIN MA_BIENES B ON B.CODIGO = C.CODIGO LEFT JOIN "
                          "MA_BIENES_NOVEDADES N ON N.CODIGO = C.CODIGO AND N.ID = C.ID WHERE %1 AND "
                          "(C.ID = 0 OR N.FECHA <= %3) GROUP BY B.CUENTA_CONTABLE")
                          .arg(EnServicio(QStringLiteral("B"), f), anio, f)))
                filaDe(c.value(0)).acumulada += ValoresCampo::Numero(c.value(1));
        }
        const QMap<QString, double> saldos = SaldosAl(d);
        for (auto it = porCuenta.begin(); it != porCuenta.end(); ++it) {
            FilaConciliacion& fila = it.value();
            fila.saldoCuenta = saldos.value(it.key());
            if (!fila.cuentaAcumulada.isEmpty())
                fila.saldoAcumulada = -saldos.value(fila.cuentaAcumulada.toUpper());
            const bool vacia = fila.bienes == 0 && Cero(fila.costo) && Cero(fila.acumulada) &&
                               Cero(fila.saldoCuenta) && Cero(fila.saldoAcumulada);
            if (!vacia) filas.append(fila);
        }
    } catch (const ErrorEjecucion& e) {
        error = QStringLiteral("No se pudo calcular la conciliación: %1").arg(e.Description);
        filas.clear();
        return false;
    }
    return true;
}

bool ConciliacionBienes::Coincide() const {
    for (const FilaConciliacion& f : filas)
        if (f.estado() != FilaConciliacion::Estado::Coincide) return false;
    return true;
}

QString ConciliacionBienes::Resumen() const {
    if (!error.isEmpty()) return error;
    int difieren = 0;
    double costo = 0, acumulada = 0;
    for (const FilaConciliacion& f : filas) {
        if (f.estado() == FilaConciliacion::Estado::Coincide) continue;
        ++difieren;
        costo += f.DiferenciaCosto();
        acumulada += f.DiferenciaAcumulada();
    }
    const QString al = fecha.toString(QStringLiteral("dd/MM/yyyy"));
    if (filas.isEmpty())
        return QStringLiteral("Conciliación al %1: no hay bienes ni saldos en cuentas de Bienes de Uso.")
            .arg(al);
    if (difieren == 0)
        return QStringLiteral(
                   "Conciliación al %1: las %2 cuentas de Bienes de Uso coinciden con la contabilidad.")
            .arg(al)
            .arg(filas.size());
    return QStringLiteral(
               "Conciliación al %1: %2 de %3 cuentas no coinciden con la contabilidad (diferencia de costo "
               "%4, de depreciación acumulada %5).")
        .arg(al)
        .arg(difieren)
        .arg(filas.size())
        .arg(LibFunciones::FormatoImporte(costo), LibFunciones::FormatoImporte(acumulada));
}
