// Field validation: Campo_Valida with its report, the rules of the asset fields (txtbuso) and
// the whole-editor validation run by Aceptar. The depreciation sheet's rules and the state of
// the sheet are in FrmQeltrano_ValidacionPlanilla.cpp.
#include "FrmQeltrano.h"

#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "Dialogos.h"
#include "Lbc_Asiento.h"
#include "LibControles.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "RechazoCampo.h"
#include "ValidacionTexto.h"

#include <QDate>
#include <QGroupBox>
#include <QLineEdit>

using namespace ValidacionTexto;

// Runs the steps in order through EjecutarPasos. A LlamadaNoValida error is answered with Ignorar,
// and any other error goes to ManejarError under the name Campo_Valida. When EjecutarPasos reports
// the run as not complete, ValidacionAbandonada is thrown, so the caller stops at once instead of
// going on with later steps or rules.
void FrmQeltrano::PasosValidacion(const std::vector<std::function<void()>>& pasos) {
    const bool completo = EjecutarPasos(pasos, [](const ErrorEjecucion& e) {
        // a focus request on a control that cannot take it is passed over
        if (e.Number == CodigoError::LlamadaNoValida) return int(Respuesta::Ignorar);
        return ManejarError(e, QStringLiteral("Campo_Valida"));
    });
    if (!completo) throw ValidacionAbandonada{};
}

// Validates one field in two runs. The first run applies the rules of the field's group, and a
// RechazoCampo ends it with its message. The second run happens only when a rejection was caught:
// it shows the message box and puts focus back on the field. HayError is the result that
// ValidarTodo reads.
void FrmQeltrano::Campo_Valida(QLineEdit* control) {
    QString texto, columna, mensaje;
    try {
        PasosValidacion({
            [&] {
                // Outside a whole-editor validation each field starts as depreciable.
                // RevisarPlanilla later sets NoDepreciable again from the state of the sheet.
                if (!ValidandoTodo) NoDepreciable = false;
            },
            [&] {
                texto = control->text().trimmed();
                // The column comes from the control's data field, so the rules below are chosen by
                // column and not by the control's name.
                columna = LibControles::DataField(control).trimmed();
                HayError = false;
            },
            [&] {
                // The sheet's state is brought up to date before any asset-field rule runs, so
                // those rules see the sheet shown or hidden for the current values.
                if (Es(control->objectName(), "txtbuso")) RevisarPlanilla();
            },
            [&] {
                // Sheet fields are checked only while FrmCalculo is shown; a field of a hidden
                // sheet is never rejected.
                if (Es(control->objectName(), "txtbuso"))
                    ReglasBuso(control, columna, texto);
                else if (Es(control->objectName(), "txtCalculo") && !FrmCalculo->isHidden())
                    ReglasCalculo(columna, texto);
            },
        });
    } catch (const RechazoCampo& rechazo) {
        HayError = true;
        mensaje = rechazo.mensaje;
    } catch (const ValidacionAbandonada&) {
        // An abandoned run ends here with no message box of its own. HayError keeps whatever value
        // the run left, which is false once the second step has run.
        return;
    }
    if (!HayError) return;
    // The message comes before focus is put back, so the operator reads it and then lands on the
    // rejected field. An abandonment of this run is swallowed.
    try {
        PasosValidacion({
            [&] {
                Dialogo().Mensaje(mensaje, Estilo::SoloAceptar | Estilo::Critico,
                                  QStringLiteral("Aviso al Operador..."));
            },
            [&] { Enfocar(control); },
        });
    } catch (const ValidacionAbandonada&) {
    }
}

// Rules of the asset fields, chosen by column; a column not listed passes. Several rules change
// the mode flags ModoAlta, ModoNovedad and ModoBaja, which later rules and RevisarPlanilla read,
// so the order in which fields are validated matters.
void FrmQeltrano::ReglasBuso(QLineEdit* control, const QString& columna, const QString& texto) {
    auto campo = [this](const char* nombre) { return Buso(QString::fromLatin1(nombre)); };

    if (Es(columna, "CODIGO")) {
        PasosValidacion({
            [&] {
                // An empty code decides no mode and leaves the flags as they were.
                if (texto.isEmpty()) return;
                // A code already in MA_BIENES means an improvement to an existing asset: its data
                // is loaded and its asset fields are locked, except during ValidarTodo, where the
                // screen is not rebuilt. A code that is not found starts a new asset.
                if (db_.ExisteEnTabla(QStringLiteral("MA_BIENES"), texto, QStringLiteral("CODIGO"), nullptr,
                                      3, QString(), true)) {
                    ModoNovedad = true;
                    ModoAlta = false;
                    ModoBaja = false;
                    if (!ValidandoTodo) {
                        Habilita_BienDeUso(false);
                        AsignarDatosBien();
                    }
                } else {
                    ModoAlta = true;
                    ModoBaja = false;
                    ModoNovedad = false;
                    if (!ValidandoTodo) Habilita_BienDeUso(true);
                }
            },
            [&] {
                // Only a new asset takes the user's business unit, and only when none was typed.
                if (ModoAlta && campo("unegocio")->text().isEmpty())
                    campo("unegocio")->setText(CNStuffContable::UNegocioUsuario);
            },
            [&] { CodigoValidado = true; },
        });
    } else if (Es(columna, "UNEGOCIO")) {
        PasosValidacion({[&] {
            if (!db_.ExisteEnTabla(QStringLiteral("V_TA_UNIDADNEGOCIO"), texto, QStringLiteral("CODIGO"),
                                   nullptr, 8, QString(), true))
                Rechazar("Unidad de negocio incorrecta!!!");
        }});
    } else if (Es(columna, "SERIE")) {
        PasosValidacion({
            [&] {
                if (texto.isEmpty()) Rechazar("Debe informar el Campo!!!");
            },
            [&] {
                // The serial has to be unique only for a new asset, so an existing asset is never
                // refused for matching its own serial.
                if (ModoAlta && db_.ExisteEnTabla(QStringLiteral("MA_BIENES"), texto, QStringLiteral("SERIE"),
                                                  nullptr, 8, QString(), true))
                    Rechazar("Ya existe un Bien de Uso con esta identificación");
            },
        });
    } else if (Es(columna, "CUENTA_CONTABLE") || Es(columna, "CUENTA_EJERCICIO") ||
               Es(columna, "CUENTA_ACUMULADA")) {
        ReglaCuenta(columna, texto);
    } else if (Es(columna, "DESCRIPCION")) {
        if (texto.isEmpty()) Rechazar("Debe Ingresar una Descripción");
    } else if (Es(columna, "VIDA_UTIL")) {
        // RevisarPlanilla runs again once the life is known to be numeric, because for a new asset
        // a life of 0 hides the sheet and forces the recovery value to 0.00.
        PasosValidacion({
            [&] {
                if (texto.isEmpty()) Rechazar("Debe informar la vida útil del Bien de Uso");
            },
            [&] {
                if (!LibFunciones::EsNumero(texto)) Rechazar("El campo Ingresado no es válido");
            },
            [&] { campo("Porcentaje")->setText(PorcentajeDeVida(texto)); },
            [&] { RevisarPlanilla(); },
        });
    } else if (Es(columna, "Novedad_Vida_Util")) {
        // The improvement's life is checked only while the improvement frame is shown.
        if (frmBusoNovedades->isHidden()) return;
        PasosValidacion({
            [&] {
                if (!LibFunciones::EsNumero(texto)) Rechazar("El campo Ingresado no es válido");
            },
            [&] { campo("Novedad_Porcentaje")->setText(PorcentajeDeVida(texto)); },
            [&] { RevisarPlanilla(); },
        });
    } else if (Es(columna, "UBICACION") || Es(columna, "AFECTA")) {
        if (texto.isEmpty()) Rechazar("Debe informar el campo ");
    } else if (Es(columna, "FECHA_COMPRA")) {
        // In an improvement the purchase date belongs to the existing asset and is not checked
        // again.
        if (ModoNovedad) return;
        PasosValidacion({
            [&] {
                if (!LibFunciones::EsFecha(texto)) Rechazar("La fecha ingresada no es válida");
            },
            [&] {
                if (Fecha(texto) > QDate::currentDate())
                    Rechazar("La fecha de compra no puede ser mayor a la fecha actual");
            },
            [&] { RevisarPlanilla(); },
        });
    } else if (Es(columna, "NOVEDAD_FECHA")) {
        if (!ModoNovedad) return;
        PasosValidacion({
            [&] {
                if (!LibFunciones::EsFecha(texto)) Rechazar("La fecha ingresada no es válida");
            },
            [&] {
                // The improvement may carry the same date as the purchase, but not an earlier one.
                if (Fecha(campo("FECHA_COMPRA")->text()) > Fecha(texto))
                    Rechazar("La fecha de compra de una novedad no puede ser menor a la de compra del bien");
            },
            [&] { RevisarPlanilla(); },
        });
    } else if (Es(columna, "FECHA_BAJA")) {
        // A blank disposal date means no disposal, and it passes.
        if (texto.isEmpty()) return;
        PasosValidacion({
            [&] {
                if (!LibFunciones::EsFecha(texto)) Rechazar("Debe Ingresar una Fecha válida");
            },
            [&] {
                if (Fecha(campo("FECHA_COMPRA")->text()) > Fecha(texto))
                    Rechazar("La Fecha de baja debe ser Mayor o igual a la fecha de compra");
            },
            [&] {
                // A valid disposal date switches the editor to disposal mode and locks both the
                // sheet and the improvement frame for the asset being written off.
                ModoBaja = true;
                ModoNovedad = false;
                ModoAlta = false;
            },
            [&] { FrmCalculo->setEnabled(false); },
            [&] { frmBusoNovedades->setEnabled(false); },
        });
    } else if (Es(columna, "MOTIVO")) {
        // The reason is required only when a disposal date is present.
        if (texto.isEmpty() && !campo("FECHA_BAJA")->text().trimmed().isEmpty())
            Rechazar("Debe informar un motivo!!!");
    } else if (Es(columna, "COSTO")) {
        PasosValidacion({
            [&] {
                if (!LibFunciones::EsNumero(texto)) Rechazar("El Costo informado no es válido!!!");
            },
            [&] {
                // After the numeric check only an amount of zero is refused here. The text is then
                // rewritten in Importe's format.
                if (LibFunciones::AMoneda(texto) == 0)
                    Rechazar(QStringLiteral("Debe informar el campo  ") + columna);
            },
            [&] { control->setText(Importe(texto)); },
        });
    } else if (Es(columna, "PERIODO")) {
        PasosValidacion({
            [&] {
                if (texto.isEmpty()) Rechazar("Debe informar el Ejercicio de compra");
            },
            [&] {
                // The entered period may not exceed the highest PERIODO in MV_EJERCICIOS; for
                // example, 7 is refused when the last fiscal year created is 6.
                // VerificarEjercicioCompra then matches the purchase date to the period.
                const QVariant ultimo =
                    db_.BuscaMaximo(QStringLiteral("MV_EJERCICIOS"), QStringLiteral("PERIODO"), 3);
                if (LibFunciones::Val(texto) > LibFunciones::Val(LibFunciones::ATexto(ultimo)))
                    Rechazar("El Periodo informado es Mayor al último creado");
            },
            [&] { VerificarEjercicioCompra(); },
            [&] { RevisarPlanilla(); },
        });
    } else if (Es(columna, "VALOR_RECUPERO")) {
        PasosValidacion({
            [&] {
                // The recovery value is compared with the cost field as it currently stands, so an
                // amount equal to the cost passes.
                if (LibFunciones::AMoneda(texto) > LibFunciones::AMoneda(campo("COSTO")->text().trimmed()))
                    Rechazar("El Valor de Recupero no puede ser mayor que el costo");
            },
            [&] { control->setText(Importe(texto)); },
        });
    }
}

// One rule for the asset account and the two depreciation accounts.
void FrmQeltrano::ReglaCuenta(const QString& columna, const QString& texto) {
    const bool esCuentaBien = Es(columna, "CUENTA_CONTABLE");
    QVariant titulo, bienes, ajuste;
    // One list holds the steps so that a single PasosValidacion run covers both the asset-only
    // steps and the common ones. The lambdas capture locals by reference; these stay alive because
    // the run ends before this method returns.
    std::vector<std::function<void()>> pasos;
    // The asset account fills the two depreciation accounts from its MA_CUENTAS row and requires
    // both, before the checks that all three accounts share.
    if (esCuentaBien) {
        pasos.insert(
            pasos.end(),
            {
                [&] {
                    Buso(QStringLiteral("CUENTA_EJERCICIO"))
                        ->setText(LibFunciones::ATexto(db_.DatosTabla(
                            QStringLiteral("MA_CUENTAS"), texto, QStringLiteral("CODIGO_DEPREC_EJERCICIO"),
                            QStringLiteral("CODIGO"), 8, QString(), true, false)));
                },
                [&] {
                    Buso(QStringLiteral("CUENTA_ACUMULADA"))
                        ->setText(LibFunciones::ATexto(db_.DatosTabla(
                            QStringLiteral("MA_CUENTAS"), texto, QStringLiteral("CODIGO_DEPREC_ACUMULADA"),
                            QStringLiteral("CODIGO"), 8, QString(), true, false)));
                },
                [&] {
                    if (Buso(QStringLiteral("CUENTA_EJERCICIO"))->text().isEmpty())
                        Rechazar("La cuenta informada no tiene una Cuenta de Depreciacion del Ejercicio");
                },
                [&] {
                    if (Buso(QStringLiteral("CUENTA_ACUMULADA"))->text().isEmpty())
                        Rechazar("La cuenta informada no tiene una Cuenta de Depreciacion Acumulada");
                },
                [&] {
                    // Outside ValidarTodo, a new asset code is drawn again once the account's
                    // depreciation accounts are in place.
                    if (!ValidandoTodo)
                        Buso(QStringLiteral("CODIGO"))->setText(ObjetoAsiento().UltimoIDBienDeUso());
                },
            });
    }
    pasos.insert(pasos.end(),
                 {
                     [&] {
                         if (texto.isEmpty()) return;
                         // ExisteCuentas fills in the account's attributes. The bienes attribute
                         // must be nonzero for the asset account only.
                         if (!ObjetoAsiento().ExisteCuentas(texto, &titulo, nullptr, &bienes, &ajuste))
                             Rechazar("La cuenta informada no existe!!!");
                         if (esCuentaBien && LibFunciones::Val(LibFunciones::ATexto(bienes)) == 0)
                             Rechazar("La cuenta debe estar asociada a bienes de uso!!!");
                     },
                     [&] {
                         // An empty account is refused with a message for its column: first the
                         // asset account, then the year account, and otherwise the accumulated
                         // account.
                         if (!texto.isEmpty()) return;
                         if (esCuentaBien) Rechazar("Debe Informar una cuenta asociada a bienes de uso");
                         if (Es(columna, "CUENTA_EJERCICIO"))
                             Rechazar("La cuenta informada no tiene una cuenta de depreciacion de ejercicio");
                         Rechazar("La cuenta informada no tiene una cuenta de depreciacion acumulada");
                     },
                     [&] {
                         // A depreciation account equal to the asset account, compared without
                         // regard to case, is refused.
                         if (!esCuentaBien &&
                             texto.compare(Buso(QStringLiteral("CUENTA_CONTABLE"))->text().trimmed(),
                                           Qt::CaseInsensitive) == 0)
                             Rechazar("Esta Cuenta no puede ser la cuenta contable");
                     },
                 });
    PasosValidacion(pasos);
}

// Validates the whole editor with ValidandoTodo set, which keeps the per-field rules from
// reloading data, drawing a new code or resetting NoDepreciable. A new asset runs every asset
// field in order. A record with a disposal date runs only that date. Otherwise the sheet's fields
// come first, then the visible asset fields. Each loop stops at the first field that sets
// HayError, and the result is true when none did.
bool FrmQeltrano::ValidarTodo() {
    ValidandoTodo = true;
    HayError = false;
    if (ModoAlta) {
        for (QLineEdit* campo : txtbuso) {
            Campo_Valida(campo);
            if (HayError) break;
        }
    } else if (!Buso(QStringLiteral("fecha_baja"))->text().isEmpty()) {
        Campo_Valida(Buso(QStringLiteral("fecha_baja")));
    } else {
        for (QLineEdit* campo : txtCalculo) {
            Campo_Valida(campo);
            if (HayError) break;
        }
        if (!HayError) {
            for (QLineEdit* campo : txtbuso) {
                if (campo->isHidden()) continue;
                Campo_Valida(campo);
                if (HayError) break;
            }
        }
    }
    return !HayError;
}
