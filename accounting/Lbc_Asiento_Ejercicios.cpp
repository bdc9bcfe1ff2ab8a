// Fiscal years and periods: the range of a year, its state and the one before it, date ranges
// against the registered years, the last adjustment entry and the operating dates.
#include "Lbc_Asiento.h"

#include "DB_Dll.h"
#include "Dialogos.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "SiNo.h"
#include "ValoresCampo.h"

namespace {

// Two lines joined by a carriage return, shared by EjercicioRango (which shows it) and
// ValidaEstadoPeriodoActual (which hands it back in mensaje).
const QString SinEjercicios =
    QStringLiteral("No se han creado Ejercicios!!!") + QChar(13) +
    QStringLiteral("Para crear un Ejercicio debe hacerlo desde la configuración del sistema");

// Every registered year in ascending order. ValidaEstadoPeriodoActual relies on this order to step
// back to the year before, and FechaHastaUltimoPeriodo relies on it to reach the latest year with
// MoveLast.
const QString EjerciciosPorAnio = QStringLiteral("SELECT * FROM MV_EJERCICIOS ORDER BY PERIODO");

ManejadorError informarComo(const QString& rutina) {
    return [rutina](const ErrorEjecucion& e) { return LibFunciones::ManejarError(e, {}, rutina); };
}


// A date typed by the user; a text that is not a date is a type mismatch, as the suite's own
// date conversion reports it.
QDate fechaTipeada(const QString& texto) {
    // AFecha gives an invalid date for text it cannot read. Error 13 is not caught here, so it
    // reaches the caller of ValidaRangoFechaEjercicio.
    const QDate d = LibFunciones::AFecha(texto.trimmed());
    if (!d.isValid()) throw ErrorEjecucion(13, QStringLiteral("No coinciden los tipos"));
    return d;
}

} // namespace

// The outputs are reset before the query, so a year without an adjustment entry, or a default year
// of 0, leaves them empty and 0.
void Lbc_Asiento::UltimoAjuste(QString& Fecha, QString& Periodo, QVariant& NroAsiento) {
    Fecha.clear();
    Periodo.clear();
    NroAsiento = 0;
    Recordset rs;
    // This query is not wrapped in EjecutarPasos, so its errors go straight to the caller. The
    // first row returned is the one read.
    db_.AbrirRecordset(QStringLiteral("SELECT top 1  * FROM MV_ASIENTOS WHERE PERIODO = ") +
                           QString::number(periodo_) + QStringLiteral(" AND EsAjuste = 1"),
                       rs, nullptr, Recordset::adOpenDynamic, Recordset::adLockOptimistic);
    if (!rs.Eof()) {
        Fecha = ValoresCampo::FechaTexto(rs.Fields(QStringLiteral("Fecha")));
        Periodo = ValoresCampo::Texto(rs.Fields(QStringLiteral("Ajuste_Hasta")));
        NroAsiento = rs.Fields(QStringLiteral("numero asiento"));
    }
    db_.CierraRecordset(rs);
}

void Lbc_Asiento::EjercicioRango(QString& FhDesde, QString& FhHasta, const std::optional<QString>& Periodo) {
    // A year typed by the user goes into the statement as the number it starts with.
    const QString anio =
        Periodo ? ValoresCampo::NumeroSQL(LibFunciones::Val(Periodo->trimmed())) : QString::number(periodo_);
    FhDesde.clear();
    FhHasta.clear();
    Recordset rs;
    db_.AbrirRecordset(QStringLiteral("SELECT * FROM MV_EJERCICIOS WHERE PERIODO = ") + anio, rs, nullptr,
                       Recordset::adOpenDynamic, Recordset::adLockOptimistic);
    // The outputs were already cleared, so a year that is not found leaves both empty after the
    // message.
    if (rs.Eof()) {
        Dialogo().Mensaje(SinEjercicios, Estilo::SoloAceptar, QString());
        return;
    }
    rs.MoveFirst();
    FhDesde = ValoresCampo::FechaTexto(rs.Fields(QStringLiteral("Fecha Desde")));
    FhHasta = ValoresCampo::FechaTexto(rs.Fields(QStringLiteral("fecha hasta")));
    db_.CierraRecordset(rs);
}

// The returned value is always empty: the result travels in mensaje and lhayError, so callers set
// lhayError to False beforehand. The checks run in order (empty, not a date, outside the operating
// dates), and the first two return early, so only one message is written.
QVariant Lbc_Asiento::FechaValidada(const QString& Campo, QString& mensaje, bool& lhayError) {
    if (Campo.trimmed().isEmpty()) {
        lhayError = true;
        mensaje = QStringLiteral("Debe ingresar una fecha");
        return {};
    }
    if (!LibFunciones::EsFecha(Campo.trimmed())) {
        lhayError = true;
        mensaje = QStringLiteral("La fecha ingresada no es correcta!!");
        return {};
    }
    const QDate fecha = LibFunciones::AFecha(Campo.trimmed());
    // A limit that is missing from the configuration (or is not a date) does not restrict.
    const QDate desde = LibFunciones::AFecha(LeerConfiguracion(QStringLiteral("FECHAOPERDESDE")).trimmed());
    const QDate hasta = LibFunciones::AFecha(LeerConfiguracion(QStringLiteral("FECHAOPERHASTA")).trimmed());
    // Example: FECHAOPERDESDE 01/01/2024 with a blank FECHAOPERHASTA rejects 31/12/2023 and
    // accepts any later date.
    if ((desde.isValid() && fecha < desde) || (hasta.isValid() && fecha > hasta)) {
        mensaje = QStringLiteral("La fecha ingresada No es una Fecha Operativa posible!");
        lhayError = true;
    }
    return {};
}

// Four steps run under the handler: an optional change of the default year, reading all years, the
// no-years case, and the search. The flag outputs are written only when the default year is found.
// lNoCreado is only ever set True, so callers initialise the flags.
bool Lbc_Asiento::ValidaEstadoPeriodoActual(QString& mensaje, bool* lCierre, bool* lCancelacion,
                                            bool* lNoCreado, const QString& Periodo) {
    bool resultado = false;
    Recordset rs;
    EjecutarPasos(
        {
            [&] {
                // A given Periodo replaces periodo_ for every later call on this object; "2025",
                // for example, makes 2025 the default. A value outside the 16-bit range raises
                // error 6 before periodo_ changes.
                if (Periodo.isEmpty()) return;
                const qint32 anio = LibFunciones::AEntero(Periodo);
                if (anio < -32768 || anio > 32767) throw ErrorEjecucion(6, QStringLiteral("Desbordamiento"));
                periodo_ = static_cast<qint16>(anio);
            },
            [&] {
                db_.AbrirRecordset(EjerciciosPorAnio, rs, nullptr, Recordset::adOpenDynamic,
                                   Recordset::adLockOptimistic);
            },
            [&] {
                if (!rs.Eof()) return;
                mensaje = SinEjercicios;
                if (lNoCreado) *lNoCreado = true;
                resultado = false;
                // SalirPasos ends the remaining steps early, so resultado stays False and mensaje
                // carries the no-years text.
                throw SalirPasos{};
            },
            [&] {
                for (; !rs.Eof(); rs.MoveNext()) {
                    // Rows of other years are skipped; the search stops at the first row of the
                    // default year.
                    if (ValoresCampo::Numero(rs.Fields(QStringLiteral("PERIODO"))) != periodo_) continue;
                    const QVariant cerrado = rs.Fields(QStringLiteral("Cerrado"));
                    const QVariant cancelacion = rs.Fields(QStringLiteral("Cancelacion"));
                    if (lCierre) *lCierre = SiNo::Marcado(cerrado);
                    if (lCancelacion) *lCancelacion = SiNo::Marcado(cancelacion);
                    const bool estaCerrado = SiNo::Marcado(cerrado);
                    const bool estaCancelado = SiNo::Marcado(cancelacion);
                    if (estaCerrado && estaCancelado) {
                        mensaje = QStringLiteral(
                            "El Periodo tiene realizado el Cierre y la Cancelacion de saldos de "
                            "cuentas de resultados");
                        resultado = false;
                    } else if (estaCerrado) {
                        mensaje = QStringLiteral("El Periodo tiene realizado el Cierre de libros contables ");
                        resultado = false;
                    } else if (estaCancelado) {
                        mensaje = QStringLiteral(
                            "El Periodo tiene realizada la Cancelacion de saldos de cuentas de "
                            "resultados");
                        resultado = false;
                    } else {
                        // Rows are in ascending order, so the previous row is the year before. Bof
                        // means the default year is the first one registered, and it needs no
                        // earlier close. Example: 2023 and 2024 both open, default 2024, gives
                        // False with a message naming 2023.
                        rs.MovePrevious();
                        if (!rs.Bof() && !SiNo::Marcado(rs.Fields(QStringLiteral("Cerrado")))) {
                            mensaje = QStringLiteral("El Periodo anterior (") +
                                      ValoresCampo::Texto(rs.Fields(QStringLiteral("PERIODO"))) +
                                      QStringLiteral(") no tiene realizado el cierre");
                            resultado = false;
                        } else {
                            resultado = true;
                        }
                    }
                    return;
                }
                // A default year that is not among the registered ones is accepted.
                resultado = true;
            },
        },
        informarComo(QStringLiteral("ValidaEstadoPeriodoActual")));
    return resultado;
}

QDate Lbc_Asiento::FechaHastaUltimoPeriodo() {
    // 30/12/1899 remains the result when no year exists (SalirPasos skips the rest) or when the
    // latest year's last date cannot be read.
    QDate resultado(1899, 12, 30);
    Recordset rs;
    EjecutarPasos({
                      [&] {
                          db_.AbrirRecordset(EjerciciosPorAnio, rs, nullptr, Recordset::adOpenDynamic,
                                             Recordset::adLockOptimistic);
                      },
                      [&] {
                          if (rs.Eof()) throw SalirPasos{};
                      },
                      [&] { rs.MoveLast(); },
                      [&] {
                          const QDate hasta = ValoresCampo::Fecha(rs.Fields(QStringLiteral("fecha hasta")));
                          if (hasta.isValid()) resultado = hasta;
                      },
                  },
                  informarComo(QStringLiteral("FechaHastaUltimoPeriodo")));
    return resultado;
}

// With no years registered, any range is accepted before the dates are even read. Otherwise a year
// overlaps when either end lies inside it or the range encloses it, and an overlapping year is
// tolerated only when it is lPeriodo.
bool Lbc_Asiento::ValidaRangoFechaEjercicio(const QString& Fecha_Desde, const QString& Fecha_Hasta,
                                            const std::optional<QString>& lPeriodo) {
    Recordset rs;
    db_.AbrirRecordset(EjerciciosPorAnio, rs, nullptr, Recordset::adOpenDynamic, Recordset::adLockOptimistic);
    if (rs.Eof()) return true;
    const QDate desde = fechaTipeada(Fecha_Desde);
    const QDate hasta = fechaTipeada(Fecha_Hasta);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QDate inicio = ValoresCampo::Fecha(rs.Fields(QStringLiteral("Fecha Desde")));
        const QDate fin = ValoresCampo::Fecha(rs.Fields(QStringLiteral("fecha hasta")));
        const bool desdeDentro = desde >= inicio && desde <= fin;
        const bool hastaDentro = hasta >= inicio && hasta <= fin;
        // A range that encloses a whole year overlaps it as well, though neither end lies in it.
        const bool loEncierra = desde < inicio && hasta > fin;
        // Example: year 2024 runs 01/01/2024 to 31/12/2024. The range 01/07/2023 to 30/06/2024
        // overlaps it through hastaDentro, and 01/01/2023 to 31/01/2025 through loEncierra; either
        // returns False unless lPeriodo is 2024.
        if (!desdeDentro && !hastaDentro && !loEncierra) continue;
        const bool esElMismo =
            lPeriodo && LibFunciones::Val(*lPeriodo) ==
                            LibFunciones::Val(ValoresCampo::Texto(rs.Fields(QStringLiteral("PERIODO"))));
        if (!esElMismo) return false;
    }
    return true;
}

bool Lbc_Asiento::EjercicioAnteriorCerrado(QString& QueEjercicio) {
    // Example: "-1" with a default year of 2024 writes "2024" back and checks the years before
    // 2024.
    if (LibFunciones::Val(QueEjercicio) == -1) QueEjercicio = QString::number(periodo_);
    Recordset rs;
    db_.AbrirRecordset(QStringLiteral("SELECT * FROM MV_EJERCICIOS WHERE PERIODO < ") +
                           ValoresCampo::NumeroSQL(LibFunciones::Val(QueEjercicio)) +
                           QStringLiteral(" ORDER BY PERIODO"),
                       rs, nullptr, Recordset::adOpenDynamic, Recordset::adLockOptimistic);
    // When no earlier year exists, the answer is True. Otherwise MoveLast reaches the nearest
    // earlier year, which counts as closed when either its Cerrado or its Cierre flag is marked.
    if (rs.Eof()) return true;
    rs.MoveLast();
    return SiNo::Marcado(rs.Fields(QStringLiteral("Cerrado"))) ||
           SiNo::Marcado(rs.Fields(QStringLiteral("Cierre")));
}

bool Lbc_Asiento::ExistenMovFueraPeriodo(const QString& Periodo, const QString& NFecha_Desde,
                                         const QString& NFecha_Hasta) {
    bool resultado = false;
    Recordset rs;
    QString desde, hasta;
    EjecutarPasos({
                      [&] {
                          // The statement is sent as text, so the date literals are built for the
                          // platform of the open connection.
                          const QString plataforma = NombrePlataforma(db_.gCnn.plataforma());
                          desde = LibFunciones::FechaSQL(NFecha_Desde, plataforma);
                          hasta = LibFunciones::FechaSQL(NFecha_Hasta, plataforma);
                      },
                      [&] {
                          // Both ends are inclusive: with the range 01/01/2024 to 31/12/2024, an
                          // entry dated 01/01/2024 already counts as outside.
                          db_.AbrirRecordset(
                              QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE VAL(PERIODO) = ") +
                                  ValoresCampo::NumeroSQL(LibFunciones::Val(Periodo)) +
                                  QStringLiteral(" AND (FECHA <= ") + desde +
                                  QStringLiteral(" OR FECHA >= ") + hasta + QStringLiteral(" )"),
                              rs, nullptr, Recordset::adOpenDynamic, Recordset::adLockOptimistic);
                      },
                      [&] { resultado = !rs.Eof(); },
                      [&] { db_.CierraRecordset(rs); },
                  },
                  informarComo(QStringLiteral("ExistenMovFueraPeriodo")));
    return resultado;
}
