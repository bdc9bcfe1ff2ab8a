// Validation around the depreciation sheet: its state while an asset or improvement is entered
// (RevisarPlanilla), the purchase date against the fiscal years, the sheet's own fields and the
// depreciation of the year it shows.
#include "FrmQeltrano.h"

#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "Lbc_Asiento.h"
#include "LibFunciones.h"
#include "NumeroTexto.h"
#include "RechazoCampo.h"
#include "ValidacionTexto.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

using namespace ValidacionTexto;

// Reads the first and last dates of the active fiscal year through EjercicioRango for
// PeriodoActual and turns both texts into dates.
void FrmQeltrano::RangoEjercicioActivo(QDate& desde, QDate& hasta) {
    QString textoDesde, textoHasta;
    ObjetoAsiento().EjercicioRango(textoDesde, textoHasta, CNStuffContable::PeriodoActual);
    desde = Fecha(textoDesde);
    hasta = Fecha(textoHasta);
}

// Sets whether the sheet is shown for the current mode and values, and rejects a date past the end
// of the active fiscal year. NoDepreciable always ends equal to the sheet being hidden, so after
// this call it reads true whenever FrmCalculo is hidden, including for a new asset bought in the
// active period.
void FrmQeltrano::RevisarPlanilla() {
    const double anioActivo = LibFunciones::Val(CNStuffContable::PeriodoActual);
    if (ModoAlta) {
        NoDepreciable = LibFunciones::Val(Buso(QStringLiteral("VIDA_UTIL"))->text()) == 0;
        // A new asset needs the sheet only when it was bought in a period other than the active
        // one and has a life. For example, period 5 with active period 6 and a life of 10 shows
        // the sheet, while a life of 0 hides it and sets the recovery value to 0.00.
        FrmCalculo->setVisible(LibFunciones::Val(Buso(QStringLiteral("PERIODO"))->text()) != anioActivo &&
                               !NoDepreciable);
        QLineEdit* recupero = Buso(QStringLiteral("VALOR_RECUPERO"));
        recupero->setEnabled(!NoDepreciable);
        if (NoDepreciable) recupero->setText(QStringLiteral("0.00"));
        QDate desde, hasta;
        RangoEjercicioActivo(desde, hasta);
        const QString compra = Buso(QStringLiteral("FECHA_COMPRA"))->text().trimmed();
        if (LibFunciones::EsFecha(compra) && Fecha(compra) > hasta)
            Rechazar("La fecha ingresada es mayor al ejercicio activo! ");
    } else if (ModoNovedad) {
        QDate desde, hasta;
        RangoEjercicioActivo(desde, hasta);
        const QString fecha = Buso(QStringLiteral("NOVEDAD_FECHA"))->text().trimmed();
        // An improvement dated before the active year needs the figures at the last closing, so
        // the sheet is shown. One dated inside the year hides the sheet. One dated after the year
        // hides it and is refused.
        if (LibFunciones::EsFecha(fecha)) {
            const QDate novedad = Fecha(fecha);
            if (novedad < desde) {
                FrmCalculo->show();
            } else if (novedad <= hasta) {
                FrmCalculo->hide();
            } else {
                FrmCalculo->hide();
                Rechazar("La fecha ingresada es mayor al ejercicio activo! ");
            }
        }
        const QString vida = Buso(QStringLiteral("Novedad_Vida_Util"))->text();
        Buso(QStringLiteral("Novedad_Porcentaje"))->setText(PorcentajeDeVida(vida));
        // A life of zero or less hides the sheet, whatever the date decided.
        if (LibFunciones::Val(vida) <= 0) FrmCalculo->hide();
    }
    NoDepreciable = FrmCalculo->isHidden();
}

// Checks the purchase date against the fiscal years, read in period order. The first year whose
// range holds the date must be the entered period, except in an improvement. When no year holds
// the date, the date is refused only if the entered period itself exists as a fiscal year, so a
// date outside every year with an unknown period passes.
void FrmQeltrano::VerificarEjercicioCompra() {
    Recordset rs;
    db_.AbrirRecordset(QStringLiteral("SELECT * FROM MV_EJERCICIOS ORDER BY PERIODO"), rs, &db_.gCnn,
                       Recordset::adOpenForwardOnly, Recordset::adLockReadOnly, -1, true);
    const QDate compra = Fecha(Buso(QStringLiteral("Fecha_Compra"))->text());
    const QString periodo = Buso(QStringLiteral("Periodo"))->text().trimmed();
    const qint32 anio = LibFunciones::AEntero(periodo);
    bool hallado = false;
    while (!rs.Eof()) {
        const QDate desde = rs.Fields(QStringLiteral("Fecha Desde")).toDate();
        const QDate hasta = rs.Fields(QStringLiteral("fecha hasta")).toDate();
        // Both ends of the range are inclusive, so the last day of a year belongs to that year.
        if (desde <= compra && compra <= hasta) {
            hallado = true;
            const double del = LibFunciones::Val(LibFunciones::ATexto(rs.Fields(QStringLiteral("PERIODO"))));
            if (LibFunciones::Val(periodo) != del && !ModoNovedad)
                Rechazar("La fecha ingresada no pertenece al periodo informado");
            break;
        }
        rs.MoveNext();
    }
    if (!hallado && db_.ExisteEnTabla(QStringLiteral("MV_EJERCICIOS"), QString::number(anio),
                                      QStringLiteral("PERIODO"), nullptr, 3, QString(), true))
        Rechazar("La fecha de compra no pertenece al ejercicio informado");
    rs.Close();
}

// Rules of the sheet fields, chosen by column. control is the sheet field of that column and is
// reformatted after a successful check.
void FrmQeltrano::ReglasCalculo(const QString& columna, const QString& texto) {
    auto calculo = [this](const char* nombre) { return Calculo(QString::fromLatin1(nombre)); };
    QLineEdit* control = Calculo(columna);

    if (Es(columna, "PERIODO_CALCULO")) {
        PasosValidacion({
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
                // Only 3 and 12 months get their own labels; any other count from 1 to 12, such as
                // 6, is labelled Mensual.
                lblDescPeriodo->setText(meses == 3    ? QStringLiteral("Trimestral")
                                        : meses == 12 ? QStringLiteral("Anual")
                                                      : QStringLiteral("Mensual"));
            },
        });
    } else if (Es(columna, "COEFICIENTE")) {
        // An empty coefficient is refused first, then any value of 0 or below, such as -1.
        if (texto.isEmpty()) Rechazar("Debe informar el Coeficiente");
        if (LibFunciones::Val(texto) <= 0) Rechazar("El Campo Mayor a cero");
    } else if (Es(columna, "COSTO_INICIO")) {
        // RecalcularDepreciacion reads the asset's cost and recovery value, or the improvement
        // amount, and not this field. The recalculation here refreshes DEP_EJERCICIO from those
        // current values.
        PasosValidacion({
            [&] {
                if (texto.isEmpty()) Rechazar("Debe informar el Costo");
            },
            [&] {
                if (LibFunciones::AMoneda(texto) <= 0) Rechazar("El costo no puede ser 0");
            },
            [&] { RecalcularDepreciacion(); },
            [&] { control->setText(Importe(texto)); },
        });
    } else if (Es(columna, "DEP_EJERCICIO") || Es(columna, "DEP_ACUMULADA")) {
        PasosValidacion({
            [&] {
                if (texto.isEmpty() || LibFunciones::AMoneda(texto) < 0) Rechazar("Debe informar el campo");
            },
            [&] {
                // Accumulated depreciation must lie between the year's depreciation and the cost
                // at the start of the year. For example, with 100 for the year and a cost of 1000,
                // both 50 and 1200 are refused, while anything from 100 to 1000 passes.
                if (!Es(columna, "DEP_ACUMULADA")) return;
                const double acumulada = LibFunciones::AMoneda(texto);
                if (acumulada < LibFunciones::AMoneda(calculo("dep_ejercicio")->text().trimmed()))
                    Rechazar("La depreciación acumulada no puede ser menor a la depreciación del ejercicio");
                if (acumulada > LibFunciones::AMoneda(calculo("COSTO_INICIO")->text().trimmed()))
                    Rechazar(
                        "La depreciación acumulada debe ser menor o igual al Costo al inicio del Ejercicio");
            },
            [&] { control->setText(Importe(texto)); },
        });
    } else if (Es(columna, "FECHA_CIERRE")) {
        PasosValidacion({
            [&] {
                if (!LibFunciones::EsFecha(texto))
                    Rechazar("Debe informar la fecha Cierre del último Ejercicio");
            },
            [&] {
                QDate desde, hasta;
                RangoEjercicioActivo(desde, hasta);
                // The closing must fall strictly before the first day of the active year; a
                // closing on that very day is refused.
                if (!(desde > Fecha(texto)))
                    Rechazar(QStringLiteral("La fecha de cierre debe ser menor a la ") +
                             QStringLiteral("de inicio del ejercicio actual!!!"));
            },
            [&] {
                const QDate inicio =
                    Fecha(Buso(ModoNovedad ? QStringLiteral("NOVEDAD_FECHA") : QStringLiteral("FECHA_COMPRA"))
                              ->text());
                // Elapsed years count only calendar years between the start of the asset or
                // improvement and the closing. For example, a start in year Y and a closing in
                // year Y+6 give 6; with a life of 5, 5 < 6, so the year's depreciation is set to
                // 0.00.
                const int transcurridos = Fecha(texto).year() - inicio.year();
                const double vida = LibFunciones::Val(
                    Buso(ModoNovedad ? QStringLiteral("NOVEDAD_VIDA_UTIL") : QStringLiteral("VIDA_UTIL"))
                        ->text());
                if (vida < transcurridos)
                    calculo("DEP_EJERCICIO")->setText(QStringLiteral("0.00"));
                else
                    RecalcularDepreciacion();
            },
        });
    }
}

// Computes the year's depreciation. The base is cost minus recovery value for a new asset, and
// otherwise the improvement amount. The base is multiplied by the coefficient and rounded to four
// decimals, then multiplied by the annual percentage scaled to the months. For example, cost 1200,
// recovery 200, coefficient 1.1 and 20% over 6 months give 1000 × 1.1 = 1100 and 20 / 12 × 6 =
// 10%, so the result is 110.
void FrmQeltrano::RecalcularDepreciacion() {
    auto texto = [](QLineEdit* campo) { return campo->text().trimmed(); };
    // The month count is rounded to a whole number before it scales the percentage.
    const double meses = std::nearbyint(LibFunciones::Val(texto(Calculo(QStringLiteral("PERIODO_CALCULO")))));
    const double base = ModoAlta ? LibFunciones::AMoneda(texto(Buso(QStringLiteral("COSTO")))) -
                                       LibFunciones::AMoneda(texto(Buso(QStringLiteral("VALOR_RECUPERO"))))
                                 : LibFunciones::AMoneda(texto(Buso(QStringLiteral("Novedad_Importe"))));
    const double coeficiente = LibFunciones::ADoble(texto(Calculo(QStringLiteral("COEFICIENTE"))));
    double porcentaje = 0;
    // Outside new-asset and improvement modes the percentage stays 0, so the result is 0.
    if (ModoAlta)
        porcentaje = LibFunciones::ADoble(texto(Buso(QStringLiteral("PORCENTAJE"))));
    else if (ModoNovedad)
        porcentaje = LibFunciones::ADoble(texto(Buso(QStringLiteral("Novedad_PORCENTAJE"))));
    porcentaje = porcentaje / 12 * meses;
    // the adjusted base is a currency value: four decimals
    const double ajustada = NumeroTexto::Redondeado(base * coeficiente, 4, true).toDouble();
    Calculo(QStringLiteral("DEP_EJERCICIO"))
        ->setText(LibFunciones::FormatoImporte(ajustada * porcentaje / 100));
}
