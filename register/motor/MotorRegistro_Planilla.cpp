// The depreciation sheet: whether it applies while an asset or improvement is entered
// (RevisarPlanilla), the purchase date against the fiscal years, the sheet's own fields and the
// depreciation of the year it shows.
#include "MotorRegistro.h"

#include "DB_Dll.h"
#include "DatosContables.h"
#include "Lbc_Asiento.h"
#include "LibFunciones.h"
#include "NumeroTexto.h"
#include "RechazoCampo.h"
#include "Recordset.h"
#include "ValidacionTexto.h"

#include <QDate>

#include <cmath>

using namespace ValidacionTexto;

// The active year's range from the fiscal years read once (kept while the active year stays the
// same); a year that is not there is asked of the accounting service, which tells the operator
// that no year was created.
void MotorRegistro::RangoEjercicioActivo(QDate& desde, QDate& hasta) {
    // The cached range is reused only while the active period is unchanged; any other period reads
    // the fiscal years again.
    if (rangoActivo_ && rangoActivo_->periodo == periodoActual_) {
        desde = rangoActivo_->desde;
        hasta = rangoActivo_->hasta;
        return;
    }
    QString textoDesde, textoHasta;
    const auto rango = Datos().RangoEjercicio(LibFunciones::Val(periodoActual_.trimmed()));
    if (rango) {
        textoDesde = rango->first;
        textoHasta = rango->second;
    } else {
        // Pasos reads this flag, so a run-time error met after this point is classed as
        // FueraDeEjercicios instead of Regla.
        sinEjercicioActivo_ = true;
        Asiento().EjercicioRango(textoDesde, textoHasta, periodoActual_);
    }
    desde = Fecha(textoDesde);
    hasta = Fecha(textoHasta);
    // Only a range found among the fiscal years is cached. A range obtained from the accounting
    // service is asked for again on the next call.
    if (rango) rangoActivo_ = RangoActivo{periodoActual_, desde, hasta};
}

// While every refusal is collected, a date outside the active year is given once, on its own
// field, and the field being validated goes on with its rules.
void MotorRegistro::RechazarPlanilla(const char* campo, const QString& mensaje) {
    // When refusals are not being collected, the date's refusal is thrown as a RechazoCampo, which
    // ends validation of the current field.
    if (!recogidos_) throw RechazoCampo{mensaje, Rechazo::Causa::FueraDeEjercicios, {}};
    const Rechazo rechazo{QString::fromLatin1(campo), mensaje, false, Rechazo::Causa::FueraDeEjercicios, {}};
    // The sheet is revised from several fields, so the same date refusal can arrive more than
    // once; contains keeps a single copy.
    if (!recogidos_->contains(rechazo)) recogidos_->append(rechazo);
}

// Sets whether the sheet shows, based on the current mode. For a new asset it also sets whether
// the asset depreciates. For a novelty it also recomputes the novelty's percentage.
void MotorRegistro::RevisarPlanilla() {
    const double anioActivo = LibFunciones::Val(periodoActual_);
    const QString mayorAlEjercicio = QStringLiteral("La fecha ingresada es mayor al ejercicio activo! ");
    bool visible = planillaVisible_;
    if (modoAlta_) {
        // A useful life that reads as zero, including an empty text, marks the asset as not
        // depreciable.
        noDepreciable_ = LibFunciones::Val(Texto("VIDA_UTIL")) == 0;
        // The sheet shows only for a depreciable asset whose purchase period is not the active
        // one. A new asset bought in the active year has no prior depreciation to enter.
        visible = LibFunciones::Val(Texto("PERIODO")) != anioActivo && !noDepreciable_;
        CambiarPlanilla(visible, planillaHabilitada_);
        if (vista_) vista_->RecuperoHabilitado(!noDepreciable_);
        // A non-depreciable asset keeps no recovery value, which would otherwise lower the base
        // that RecalcularDepreciacion computes.
        if (noDepreciable_) Cambiar("VALOR_RECUPERO", LibFunciones::FormatoImporte(0));
        QDate desde, hasta;
        RangoEjercicioActivo(desde, hasta);
        const QString compra = Texto("FECHA_COMPRA").trimmed();
        // Only a purchase after the active year's end is refused; a purchase before its start is
        // the case the sheet exists for.
        if (LibFunciones::EsFecha(compra) && Fecha(compra) > hasta)
            RechazarPlanilla("FECHA_COMPRA", mayorAlEjercicio);
    } else if (modoNovedad_) {
        QDate desde, hasta;
        RangoEjercicioActivo(desde, hasta);
        const QString fecha = Texto("NOVEDAD_FECHA").trimmed();
        if (LibFunciones::EsFecha(fecha)) {
            const QDate novedad = Fecha(fecha);
            // The sheet shows only when the novelty predates the active year's start.
            CambiarPlanilla(novedad < desde, planillaHabilitada_);
            if (novedad > hasta) RechazarPlanilla("NOVEDAD_FECHA", mayorAlEjercicio);
        }
        const QString vida = Texto("NOVEDAD_VIDA_UTIL");
        Cambiar("NOVEDAD_PORCENTAJE", PorcentajeDeVida(vida));
        // A useful life of zero or less hides the sheet, whatever the novelty date.
        if (LibFunciones::Val(vida) <= 0) CambiarPlanilla(false, planillaHabilitada_);
    }
    // In both modes this replaces any earlier value with the negation of planillaVisible_ as it
    // stands after CambiarPlanilla.
    noDepreciable_ = !planillaVisible_;
}

// Looks for the fiscal year whose inclusive range holds the purchase date. That year's period must
// match PERIODO, except in novelty mode. A date outside every year is refused only when PERIODO
// names an existing year.
void MotorRegistro::VerificarEjercicioCompra() {
    const QDate compra = Fecha(Texto("FECHA_COMPRA"));
    const QString periodo = Texto("PERIODO").trimmed();
    const qint32 anio = LibFunciones::AEntero(periodo);
    bool hallado = false;
    for (const DatosContables::Ejercicio& e : Datos().Ejercicios()) {
        const QDate desde = e.desde.toDate();
        const QDate hasta = e.hasta.toDate();
        if (desde <= compra && compra <= hasta) {
            hallado = true;
            if (LibFunciones::Val(periodo) != e.periodo && !modoNovedad_)
                Rechazar("La fecha ingresada no pertenece al periodo informado", Rechazo::Causa::Dependiente,
                         "FECHA_COMPRA");
            // The first year that contains the date decides, and no later year is checked.
            break;
        }
    }
    if (!hallado && Datos().ExisteEjercicio(anio))
        Rechazar("La fecha de compra no pertenece al ejercicio informado", Rechazo::Causa::Dependiente,
                 "FECHA_COMPRA");
}

void MotorRegistro::ReglasPlanilla(const QString& columna, const QString& texto) {
    if (Es(columna, "PERIODO_CALCULO")) {
        // The steps run in order, so the range check only reads a text that passed the emptiness
        // check.
        Pasos({
            [&] {
                if (texto.isEmpty()) Rechazar("Debe informar la cantidad de meses");
            },
            [&] {
                const double meses = LibFunciones::Val(texto);
                if (meses < 1 || meses > 12)
                    Rechazar("El campo debe ser mayor o igual a 1 y menor o igual a 12");
            },
            [&] {
                const double meses = LibFunciones::Val(texto);
                // Three months gives "Trimestral" and twelve gives "Anual"; any other accepted
                // count, such as 6, gives "Mensual".
                DescribirPeriodo(meses == 3    ? QStringLiteral("Trimestral")
                                 : meses == 12 ? QStringLiteral("Anual")
                                               : QStringLiteral("Mensual"));
            },
        });
    } else if (Es(columna, "COEFICIENTE")) {
        if (texto.isEmpty()) Rechazar("Debe informar el Coeficiente");
        // An empty text also reads as 0, so it meets the second message as well.
        if (LibFunciones::Val(texto) <= 0) Rechazar("El Campo Mayor a cero");
    } else if (Es(columna, "COSTO_INICIO")) {
        Pasos({
            [&] {
                if (texto.isEmpty()) Rechazar("Debe informar el Costo");
            },
            [&] {
                if (!LibFunciones::EsNumero(texto))
                    Rechazar("El Costo al inicio del Ejercicio informado no es válido!!!");
            },
            [&] {
                // A text such as "0,00" converts to 0 and is refused.
                if (LibFunciones::AMoneda(texto) <= 0) Rechazar("El costo no puede ser 0");
            },
            [&] { RecalcularDepreciacion(); },
            [&] { Cambiar("COSTO_INICIO", Importe(texto)); },
        });
    } else if (Es(columna, "DEP_EJERCICIO") || Es(columna, "DEP_ACUMULADA")) {
        Pasos({
            // an amount the user's region does not read ("729.17" under es_AR) is refused as the
            // field's, as "Costo" is, before any figure is taken from it
            [&] {
                // An empty text passes this step so that the next one refuses it with the general
                // message.
                if (texto.isEmpty() || LibFunciones::EsNumero(texto)) return;
                Rechazar(Es(columna, "DEP_ACUMULADA")
                             ? "La Depreciación Acumulada informada no es válida!!!"
                             : "La Depreciación del Ejercicio informada no es válida!!!");
            },
            [&] {
                // Zero is accepted and a negative amount is refused.
                if (texto.isEmpty() || LibFunciones::AMoneda(texto) < 0) Rechazar("Debe informar el campo");
            },
            [&] {
                if (!Es(columna, "DEP_ACUMULADA")) return;
                const double acumulada = LibFunciones::AMoneda(texto);
                // The accumulated figure is checked against the other fields as they stand. For
                // example, 500 accumulated against 600 for the year is refused.
                if (acumulada < LibFunciones::AMoneda(Texto("DEP_EJERCICIO").trimmed()))
                    Rechazar("La depreciación acumulada no puede ser menor a la depreciación del ejercicio");
                if (acumulada > LibFunciones::AMoneda(Texto("COSTO_INICIO").trimmed()))
                    Rechazar(
                        "La depreciación acumulada debe ser menor o igual al Costo al inicio del Ejercicio");
            },
            [&] { Poner(columna, Importe(texto)); },
        });
    } else if (Es(columna, "FECHA_CIERRE")) {
        Pasos({
            [&] {
                if (!LibFunciones::EsFecha(texto))
                    Rechazar("Debe informar la fecha Cierre del último Ejercicio");
            },
            [&] {
                QDate desde, hasta;
                RangoEjercicioActivo(desde, hasta);
                // The closing date must be strictly before the active year's start, so a closing
                // date equal to the start is refused.
                if (!(desde > Fecha(texto)))
                    Rechazar(QStringLiteral("La fecha de cierre debe ser menor a la ") +
                             QStringLiteral("de inicio del ejercicio actual!!!"));
            },
            [&] {
                const QDate inicio = Fecha(Texto(modoNovedad_ ? "NOVEDAD_FECHA" : "FECHA_COMPRA"));
                // Only calendar years are counted. A start in year Y and a closing in Y+6 give 6,
                // whatever the months.
                const int transcurridos = Fecha(texto).year() - inicio.year();
                const double vida =
                    LibFunciones::Val(Texto(modoNovedad_ ? "NOVEDAD_VIDA_UTIL" : "VIDA_UTIL"));
                // A useful life shorter than the years elapsed means the asset is fully
                // depreciated. For example, a life of 5 against 6 elapsed years zeroes the year's
                // depreciation.
                if (vida < transcurridos)
                    Cambiar("DEP_EJERCICIO", LibFunciones::FormatoImporte(0));
                else
                    RecalcularDepreciacion();
            },
        });
    }
}

// Writes DEP_EJERCICIO from the base, the coefficient and the annual percentage prorated to the
// months of the calculation period.
void MotorRegistro::RecalcularDepreciacion() {
    auto texto = [this](const char* campo) { return Texto(campo).trimmed(); };
    // The month count is rounded, so "5,6" counts as 6.
    const double meses = std::nearbyint(LibFunciones::Val(texto("PERIODO_CALCULO")));
    // A new asset depreciates its cost less the recovery value; a novelty depreciates its own
    // amount.
    const double base =
        modoAlta_ ? LibFunciones::AMoneda(texto("COSTO")) - LibFunciones::AMoneda(texto("VALOR_RECUPERO"))
                  : LibFunciones::AMoneda(texto("NOVEDAD_IMPORTE"));
    const double coeficiente = LibFunciones::ADoble(texto("COEFICIENTE"));
    double porcentaje = 0;
    if (modoAlta_)
        porcentaje = LibFunciones::ADoble(texto("PORCENTAJE"));
    else if (modoNovedad_)
        porcentaje = LibFunciones::ADoble(texto("NOVEDAD_PORCENTAJE"));
    // The annual percentage is prorated by month. For example, 20 over 6 months gives 10.
    porcentaje = porcentaje / 12 * meses;
    // the adjusted base is a currency value: four decimals
    const double ajustada = NumeroTexto::Redondeado(base * coeficiente, 4, true).toDouble();
    // For example, a base of 10000 with a coefficient of 1.5 gives an adjusted base of 15000. At
    // 10 percent the year's depreciation is 1500.
    Cambiar("DEP_EJERCICIO", LibFunciones::FormatoImporte(ajustada * porcentaje / 100));
}
