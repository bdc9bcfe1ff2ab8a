/*
 * Builds the asset schedule for one fiscal year. Calcular reads the year's dates, the depreciation
 * rows and the register, then splits each asset, revaluation and improvement into a Pieza that
 * holds an account index, a source month, and integer amounts scaled by 10000. Sumar folds the
 * pieces into per-account FilaCuadro rows and a total, either as recorded or, through Reexpresar,
 * restated with a SerieIndices from each piece's month to the closing month. Reexpresar works on
 * the pieces Calcular leaves, so it comes after a successful Calcular.
 */
#include "CuadroBienes.h"

#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "ErrorEjecucion.h"
#include "LibFunciones.h"
#include "Plataforma.h"
#include "SerieIndices.h"
#include "ValoresCampo.h"

#include <QHash>
#include <QMap>
#include <QStringList>

#include <cmath>

namespace {

QString Clave(const QVariant& cuenta) {
    // Unlike the reconciliation's key, this trims both ends before upper-casing.
    return ValoresCampo::Texto(cuenta).trimmed().toUpper();
}

qint64 Diezmilesimos(const QVariant& v) {
    // Scales by 10000 and rounds to the nearest integer: 12.34567 becomes 123457.
    return std::llround(ValoresCampo::Numero(v) * 10000.0);
}

int MesDe(const QDate& d) {
    return SerieIndices::Mes(d.year(), d.month());
}

// The assets that may count in the year: bought by its end, not written off before it starts.
QString DelEjercicio(const QString& alias, const QString& inicio, const QString& fin) {
    // %2 is the day before the year starts and %3 its last day, so assets written off before the
    // year or on its eve are left out.
    return QStringLiteral("%1.FECHA_COMPRA <= %3 AND (%1.FECHA_BAJA IS NULL OR %1.FECHA_BAJA > %2)")
        .arg(alias, inicio, fin);
}

// What the depreciation rows say of one asset or improvement for the year.
struct Depreciacion {
    qint64 acumulada = 0, delEjercicio = 0;
    // Set to false for a row in zero that carries no real depreciation figure.
    bool conocida = true;
};

} // namespace

const QString CuadroBienes::NoSeConoce = QStringLiteral("No se conoce");

void FilaCuadro::Sumar(const FilaCuadro& o) {
    comienzo += o.comienzo;
    aumentos += o.aumentos;
    disminuciones += o.disminuciones;
    depComienzo += o.depComienzo;
    depDisminuciones += o.depDisminuciones;
    depEjercicio += o.depEjercicio;
    // An AND, so one unknown piece makes the row, and then the total, unknown.
    depreciacionConocida = depreciacionConocida && o.depreciacionConocida;
}

// A piece goes into the opening balance or into increases, depending on whether it counts from
// before the year, and also into decreases when written off in the year. depComienzo takes the
// accumulated depreciation less the year's. Example: acumulada 500 and delEjercicio 100 give
// depComienzo 400 and depEjercicio 100; written off, depDisminuciones 500.
void CuadroBienes::Pieza::Sumar(FilaCuadro& f, qint64 valor, qint64 acumulada, qint64 delEjercicio) const {
    if (comienzo) f.comienzo += valor;
    if (aumento) f.aumentos += valor;
    if (disminucion) f.disminuciones += valor;
    f.depEjercicio += delEjercicio;
    f.depComienzo += acumulada - delEjercicio;
    if (dadaDeBaja) f.depDisminuciones += acumulada;
    if (!conocida) f.depreciacionConocida = false;
}

CuadroBienes::CuadroBienes(DB_Dll& db) : db_(db) {}

QString CuadroBienes::Nota() const {
    // Empty when the depreciation of every piece is known.
    if (total.depreciacionConocida) return {};
    return QStringLiteral(
               "%1: las depreciaciones de %2 son anteriores a las planillas de apertura de la carga "
               "inicial (sus filas en cero no son depreciaciones).")
        .arg(NoSeConoce)
        .arg(ejercicio);
}

QString CuadroBienes::FechaSQL(const QDate& d) const {
    return LibFunciones::FechaSQL(d.toString(QStringLiteral("dd/MM/yyyy")),
                                  NombrePlataforma(db_.gCnn.plataforma()));
}

QList<QList<QVariant>> CuadroBienes::Leer(const QString& sql) {
    Recordset rs = db_.gCnn.Execute(db_.SS_TSinonimos(sql));
    QList<QList<QVariant>> filas;
    for (const QVector<QVariant>& f : rs.GetRows())
        filas.append(QList<QVariant>(f.begin(), f.end()));
    return filas;
}

// Returns the newest year before the active one, or 0 with error when there is none.
int CuadroBienes::EjercicioPorDefecto() {
    error.clear();
    try {
        const int activo = int(LibFunciones::Val(CNStuffContable::PeriodoActual));
        const auto anterior =
            Leer(QStringLiteral("SELECT PERIODO FROM MV_EJERCICIOS WHERE PERIODO < %1 ORDER BY PERIODO DESC")
                     .arg(activo));
        if (!anterior.isEmpty()) return int(ValoresCampo::Numero(anterior.first().value(0)));
        error = QStringLiteral("No hay un ejercicio anterior al activo (%1): indique el ejercicio.")
                    .arg(CNStuffContable::PeriodoActual.trimmed());
    } catch (const ErrorEjecucion& e) {
        error = QStringLiteral("No se pudieron leer los ejercicios: %1").arg(e.Description);
    }
    return 0;
}

// Clears every output, including the restated rows, first, so a restatement from an earlier year
// never remains after a new Calcular.
bool CuadroBienes::Calcular(int anio) {
    error.clear();
    filas.clear();
    reexpresadas.clear();
    piezas_.clear();
    total = totalReexpresado = FilaCuadro{};
    reexpresado = false;
    ejercicio = anio;
    try {
        const auto fechas =
            Leer(QStringLiteral("SELECT [FECHA DESDE], [FECHA HASTA] FROM MV_EJERCICIOS WHERE PERIODO = %1")
                     .arg(anio));
        if (fechas.isEmpty()) {
            error = QStringLiteral("El ejercicio %1 no existe (no está en MV_EJERCICIOS).").arg(anio);
            return false;
        }
        desde = ValoresCampo::Fecha(fechas.first().value(0));
        hasta = ValoresCampo::Fecha(fechas.first().value(1));
        // A year whose end falls before its start is refused like one with missing dates.
        if (!desde.isValid() || !hasta.isValid() || hasta < desde) {
            error = QStringLiteral("El ejercicio %1 no tiene fechas válidas en MV_EJERCICIOS.").arg(anio);
            return false;
        }
        const QDate antes = desde.addDays(-1);
        const QString s = FechaSQL(antes), e = FechaSQL(hasta);
        const QString filtro = DelEjercicio(QStringLiteral("B"), s, e);

        // the rows: accounts in code order, described by the chart
        QHash<QString, QString> descripciones;
        for (const auto& c : Leer(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS")))
            descripciones.insert(Clave(c.value(0)), ValoresCampo::Texto(c.value(1)).trimmed());
        QMap<QString, int> porCuenta;
        // Rows are appended in order of first sight and found by position. porCuenta maps each key
        // to that position, so the reordering at the end has to remap every piece's index.
        auto cuentaDe = [&](const QVariant& cuenta) {
            const QString clave = Clave(cuenta);
            auto it = porCuenta.find(clave);
            if (it != porCuenta.end()) return it.value();
            FilaCuadro fila;
            fila.cuenta = ValoresCampo::Texto(cuenta).trimmed();
            fila.descripcion = descripciones.value(clave, QStringLiteral("(no está en el plan de cuentas)"));
            filas.append(fila);
            porCuenta.insert(clave, int(filas.size() - 1));
            return int(filas.size() - 1);
        };

        // depreciation: each asset's and improvement's last row up to the year
        QHash<qint64, Depreciacion> depreciaciones;
        for (const auto& c :
             Leer(QStringLiteral(
                      "SELECT C.CODIGO, C.ID, C.PERIODO, C.PERIODO_DE_CALCULO, C.COSTO, C.DEP_EJERCICIO, "
                      "C.DEP_ACUMULADA "
                      "FROM MV_CALCULO_BIENES C INNER JOIN (SELECT CODIGO, ID, MAX(PERIODO) AS ULTIMO FROM "
                      "MV_CALCULO_BIENES WHERE PERIODO <= %1 GROUP BY CODIGO, ID) U ON U.CODIGO = C.CODIGO "
                      "AND "
                      "U.ID = C.ID AND U.ULTIMO = C.PERIODO INNER JOIN MA_BIENES B ON B.CODIGO = C.CODIGO "
                      "WHERE %2")
                      .arg(anio)
                      .arg(filtro))) {
            Depreciacion d;
            d.acumulada = Diezmilesimos(c.value(6));
            const qint64 delEjercicio = Diezmilesimos(c.value(5));
            // The year's depreciation counts only if that last row is of this year. An asset whose
            // last row is older depreciated nothing this year but keeps its accumulated figure.
            if (int(ValoresCampo::Numero(c.value(2))) == anio) d.delEjercicio = delEjercicio;
            // A row whose PERIODO_DE_CALCULO, COSTO, year's depreciation and accumulated
            // depreciation are all zero is taken as not a real figure.
            d.conocida = !(ValoresCampo::Numero(c.value(3)) == 0 && Diezmilesimos(c.value(4)) == 0 &&
                           delEjercicio == 0 && d.acumulada == 0);
            const qint64 clave =
                (qint64(ValoresCampo::Numero(c.value(0))) << 32) | quint32(ValoresCampo::Numero(c.value(1)));
            depreciaciones.insert(clave, d);
        }

        struct Bien {
            QDate compra, baja;
            int cuenta;
        };
        // A piece of an asset that counts from `fecha` (never before the purchase).
        auto agregar = [&](const Bien& b, QDate fecha, qint64 importe, const QDate& origen,
                           const Depreciacion* d) {
            // A piece dated before the purchase counts from the purchase. A piece dated after the
            // write-off, or after the year, is dropped.
            if (fecha < b.compra) fecha = b.compra;
            const bool bajaEnAnio = b.baja.isValid() && b.baja <= hasta; // after S by the query
            const QDate tope = bajaEnAnio ? b.baja : hasta;
            if (fecha > tope) return; // after the write-off, or after the year
            Pieza p;
            p.cuenta = b.cuenta;
            p.mes = MesDe(origen);
            p.importe = importe;
            // A piece that counts from the eve or earlier opens the year; any other piece is an
            // increase.
            p.comienzo = fecha <= antes;
            p.aumento = !p.comienzo;
            p.disminucion = bajaEnAnio;
            p.dadaDeBaja = bajaEnAnio;
            if (d) {
                p.depAcumulada = d->acumulada;
                p.depEjercicio = d->delEjercicio;
                p.conocida = d->conocida;
            }
            piezas_.push_back(p);
        };

        QHash<qint64, Bien> bienes;
        for (const auto& b :
             Leer(QStringLiteral("SELECT B.CODIGO, B.CUENTA_CONTABLE, B.FECHA_COMPRA, B.COSTO, "
                                 "B.FECHA_BAJA, B.FECHA_REVALUACION, B.IMPORTE FROM MA_BIENES B WHERE "
                                 "%1 ORDER BY B.CODIGO")
                      .arg(filtro))) {
            const qint64 codigo = qint64(ValoresCampo::Numero(b.value(0)));
            const Bien bien{ValoresCampo::Fecha(b.value(2)), ValoresCampo::Fecha(b.value(4)),
                            cuentaDe(b.value(1))};
            // An asset without a valid purchase date is skipped along with its improvements, which
            // look the asset up in bienes.
            if (!bien.compra.isValid()) continue;
            bienes.insert(codigo, bien);
            const qint64 costo = Diezmilesimos(b.value(3));
            const auto d = depreciaciones.constFind(codigo << 32);
            agregar(bien, bien.compra, costo, bien.compra, d == depreciaciones.cend() ? nullptr : &d.value());
            // a revaluation: its amount in, the cost out, from its date
            const QDate revaluacion = ValoresCampo::Fecha(b.value(5));
            // The revalued amount comes in at its date and month, and COSTO goes out at the same
            // date but restated from the purchase month. Example: cost 1000 revalued to 1500
            // within the year gives an opening of 1000 and increases of 1500 and -1000. Neither
            // piece carries depreciation.
            if (revaluacion.isValid() && !b.value(6).isNull()) {
                agregar(bien, revaluacion, Diezmilesimos(b.value(6)), revaluacion, nullptr);
                agregar(bien, revaluacion, -costo, bien.compra, nullptr);
            }
        }
        for (const auto& n :
             Leer(QStringLiteral("SELECT N.CODIGO, N.ID, N.FECHA, N.COSTO FROM MA_BIENES_NOVEDADES N "
                                 "INNER JOIN MA_BIENES B ON B.CODIGO = N.CODIGO WHERE %1 AND "
                                 "N.FECHA <= %2 ORDER BY N.CODIGO, N.ID")
                      .arg(filtro, e))) {
            const qint64 codigo = qint64(ValoresCampo::Numero(n.value(0)));
            const auto bien = bienes.constFind(codigo);
            const QDate fecha = ValoresCampo::Fecha(n.value(2));
            // Improvements of assets not kept above, or without a valid date, are skipped.
            if (bien == bienes.cend() || !fecha.isValid()) continue;
            const auto d =
                depreciaciones.constFind((codigo << 32) | quint32(ValoresCampo::Numero(n.value(1))));
            agregar(bien.value(), fecha, Diezmilesimos(n.value(3)), fecha,
                    d == depreciaciones.cend() ? nullptr : &d.value());
        }
        // rows in account order
        QList<FilaCuadro> ordenadas;
        // QMap iterates in key order, and nuevoIndice maps each old position to its sorted one.
        QList<int> nuevoIndice(filas.size());
        for (auto it = porCuenta.cbegin(); it != porCuenta.cend(); ++it) {
            nuevoIndice[it.value()] = int(ordenadas.size());
            ordenadas.append(filas.at(it.value()));
        }
        filas = ordenadas;
        for (Pieza& p : piezas_)
            p.cuenta = nuevoIndice.at(p.cuenta);
        // The unrestated rows and total are summed here; restatement is left to Reexpresar.
        Sumar(filas, total, nullptr);
    } catch (const ErrorEjecucion& ex) {
        error = QStringLiteral("No se pudo calcular el cuadro de bienes de uso: %1").arg(ex.Description);
        filas.clear();
        piezas_.clear();
        return false;
    }
    return true;
}

// Adds every piece into destino at its account index, restated through serie from the piece's
// month to the closing month when serie is given. suma is then rebuilt from nothing as the total
// of all rows. destino must be indexed like filas.
void CuadroBienes::Sumar(QList<FilaCuadro>& destino, FilaCuadro& suma, const SerieIndices* serie) const {
    const int cierre = MesDe(hasta);
    for (const Pieza& p : piezas_) {
        FilaCuadro& f = destino[p.cuenta];
        if (!serie) {
            p.Sumar(f, p.importe, p.depAcumulada, p.depEjercicio);
            continue;
        }
        p.Sumar(f, serie->Reexpresar(p.importe, p.mes, cierre),
                serie->Reexpresar(p.depAcumulada, p.mes, cierre),
                serie->Reexpresar(p.depEjercicio, p.mes, cierre));
    }
    suma = FilaCuadro{};
    suma.cuenta = QStringLiteral("Total");
    for (const FilaCuadro& f : destino)
        suma.Sumar(f);
}

bool CuadroBienes::Reexpresar(const SerieIndices& serie) {
    error.clear();
    reexpresadas.clear();
    reexpresado = false;
    const int cierre = MesDe(hasta);
    QMap<int, bool> faltan;
    // The series must hold every month the pieces use plus the closing month. Missing months are
    // listed in month order, and then nothing is restated.
    if (!serie.indices.contains(cierre)) faltan.insert(cierre, true);
    for (const Pieza& p : piezas_)
        if (!serie.indices.contains(p.mes)) faltan.insert(p.mes, true);
    if (!faltan.isEmpty()) {
        QStringList meses;
        for (auto it = faltan.cbegin(); it != faltan.cend(); ++it)
            meses << SerieIndices::MesTexto(it.key());
        error = QStringLiteral("La serie de índices %1 no tiene %2 %3: el cuadro no se puede reexpresar.")
                    .arg(serie.archivo,
                         meses.size() == 1 ? QStringLiteral("el mes") : QStringLiteral("los meses"),
                         meses.join(QStringLiteral(", ")));
        return false;
    }
    // Each row keeps only its account and description, with zero figures, so Sumar fills it with
    // restated amounts.
    reexpresadas = filas;
    for (FilaCuadro& f : reexpresadas) {
        FilaCuadro vacia;
        vacia.cuenta = f.cuenta;
        vacia.descripcion = f.descripcion;
        f = vacia;
    }
    Sumar(reexpresadas, totalReexpresado, &serie);
    indiceCierre = serie.indices.value(cierre);
    reexpresado = true;
    return true;
}
