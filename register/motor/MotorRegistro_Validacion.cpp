// Field validation: the rules of the asset fields with what a valid value sets off (the mode the
// code chooses, the accounts an asset account brings, the percentage of a useful life), and the
// whole-entry validation, stopping at the first refusal or collecting every one. The depreciation
// sheet's rules are in MotorRegistro_Planilla.cpp.
#include "MotorRegistro.h"

#include "CatalogoCampos.h"
#include "DB_Dll.h"
#include "DatosContables.h"
#include "DialogosEnUso.h"
#include "Lbc_Asiento.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "RechazoCampo.h"
#include "SiNo.h"
#include "ValidacionTexto.h"

#include <QDate>
#include <QVariant>

using namespace ValidacionTexto;

namespace {

// The fields in the order the editor is filled in (its tab order), which is the order their
// values depend on each other: the asset account brings the two depreciation accounts, the
// useful life the percentage, the closing date may zero the year's depreciation that the cost at
// the start computed.
const QStringList& BienEnOrdenDeCarga() {
    return CatalogoCampos::EnOrden("txtbuso");
}
const QStringList& PlanillaEnOrdenDeCarga() {
    return CatalogoCampos::EnOrden("txtCalculo");
}

// Two texts of a field are the same value: the same text, or the same number ("1" and "1,00").
bool MismoValor(const QString& a, const QString& b) {
    const QString x = a.trimmed(), y = b.trimmed();
    if (x == y) return true;
    return LibFunciones::EsNumero(x) && LibFunciones::EsNumero(y) &&
           LibFunciones::ADoble(x) == LibFunciones::ADoble(y);
}

} // namespace

void MotorRegistro::Pasos(const std::vector<std::function<void()>>& pasos) {
    const bool completo = EjecutarPasos(pasos, [this](const ErrorEjecucion& e) {
        // a focus request on a control that cannot take it is passed over
        if (e.Number == CodigoError::LlamadaNoValida) return int(Respuesta::Ignorar);
        ultimoError_ = QStringLiteral("Error %1: %2").arg(e.Number).arg(e.Description);
        causaUltimoError_ = e.Number == CodigoError::Desbordamiento ? Rechazo::Causa::Desbordamiento
                            : sinEjercicioActivo_                   ? Rechazo::Causa::FueraDeEjercicios
                                                                    : Rechazo::Causa::Regla;
        return LibFunciones::ManejarError(e, QString(), QStringLiteral("Campo_Valida"));
    });
    if (!completo) throw ValidacionAbandonada{};
}

std::optional<Rechazo> MotorRegistro::ValidarCampo(const QString& campo) {
    DialogosEnUso seam(dialogos_);
    const QString nombre = Campos()[Indice(campo)];
    if (auto sinSesion = SinSesion()) return sinSesion;
    const bool esBien = !EsDePlanilla(nombre);
    sinEjercicioActivo_ = false;
    QString texto;
    try {
        Pasos({
            [&] {
                if (!validandoTodo_) noDepreciable_ = false;
            },
            [&] {
                texto = Valor(nombre).trimmed();
                hayError_ = false;
            },
            [&] {
                // what the editor's box could not hold is refused before any rule reads it
                const int largo = CatalogoCampos::Campo(nombre)->largo;
                if (largo > 0 && texto.size() > largo)
                    Rechazar(MensajeLargo(nombre, largo, int(texto.size())));
            },
        });
        if (esBien) {
            try {
                Pasos({[&] { RevisarPlanilla(); }});
            } catch (const ValidacionAbandonada&) {
                // While every refusal is collected, a run-time error met refreshing the sheet (no
                // fiscal year to read) is given once and the field goes on with its own rules.
                if (!recogidos_) throw;
                const Rechazo rechazo{nombre, ultimoError_, true, causaUltimoError_, {}};
                if (!recogidos_->contains(rechazo)) recogidos_->append(rechazo);
            }
        }
        Pasos({
            [&] {
                if (esBien)
                    ReglasBien(nombre, texto);
                else if (planillaVisible_)
                    ReglasPlanilla(nombre, texto);
            },
        });
    } catch (const RechazoCampo& rechazo) {
        hayError_ = true;
        return Rechazo{nombre, rechazo.mensaje, false, rechazo.causa, rechazo.origen};
    } catch (const ValidacionAbandonada&) {
        // the operator gave up on a run-time error: the field did not pass
        hayError_ = true;
        return Rechazo{nombre, ultimoError_, true, causaUltimoError_, {}};
    }
    return std::nullopt;
}

// The fields of the whole-entry validation, each validated once the ones before it have set the
// modes and the sheet: a new asset, its fields and then its sheet when it has one; a write-off,
// its date; otherwise the sheet and then the asset fields. Stopping at the first refusal, the
// asset fields go in index order and a new asset's sheet in the order it is filled in; collecting
// every refusal (an entry that no one typed), everything goes in the order it is filled in.
std::optional<Rechazo> MotorRegistro::RecorrerEntrada(QList<Rechazo>* todos) {
    const QStringList& bien = todos ? BienEnOrdenDeCarga() : CamposBien();
    const QStringList& planilla = todos ? PlanillaEnOrdenDeCarga() : CamposPlanilla();
    validandoTodo_ = true;
    hayError_ = false;
    std::optional<Rechazo> primero;
    // the register's answers given moments ago for this entry are taken again
    struct Reuso {
        bool& activo;
        explicit Reuso(bool& a) : activo(a) { activo = true; }
        ~Reuso() { activo = false; }
    } reuso(reusarConsultas_);
    validada_.reset();
    auto validar = [&](const QStringList& campos) {
        for (const QString& campo : campos) {
            std::optional<Rechazo> r = ValidarCampo(campo);
            if (!r) continue;
            if (!todos) {
                primero = r;
                return false;
            }
            if (!todos->contains(*r)) todos->append(*r);
        }
        return true;
    };
    if (modoAlta_) {
        if (validar(bien) && planillaVisible_) validar(PlanillaEnOrdenDeCarga());
    } else if (!Texto("FECHA_BAJA").isEmpty()) {
        validar({QStringLiteral("FECHA_BAJA")});
    } else if (validar(planilla)) {
        validar(bien);
    }
    // once the rules have filled what they fill, a text left in a closed field is the caller's
    if (!primero) {
        for (const Rechazo& r : CamposCerrados()) {
            if (!todos) {
                primero = r;
                break;
            }
            if (!todos->contains(r)) todos->append(r);
        }
    }
    hayError_ = primero.has_value() || (todos && !todos->isEmpty());
    if (!hayError_) validada_ = HuellaActual();
    return primero;
}

QList<Rechazo> MotorRegistro::CamposCerrados() const {
    // the states the editor passes through before this one: a new asset is entered from the
    // prepared editor; an existing asset may be reached from a new one and written off after
    const int estados = modoAlta_ ? CampoCatalogo::AlIniciar | CampoCatalogo::Alta
                                  : CampoCatalogo::AlIniciar | CampoCatalogo::Alta | CampoCatalogo::Novedad |
                                        CampoCatalogo::Baja;
    QList<Rechazo> cerrados;
    for (const CampoCatalogo& c : CatalogoCampos::Todos()) {
        // the sheet's figures count only while it applies; hidden, nothing of it is saved
        if (c.planilla() && !planillaVisible_) continue;
        const bool abierto = c.abiertoEn(estados) && !c.oculto &&
                             (c.marco != CampoCatalogo::Marco::Novedades || novedadesVisibles_);
        if (abierto) continue;
        const int i = Indice(c.Columna());
        if (!MismoValor(valores_[i], propios_[i]))
            cerrados.append({c.Columna(), MensajeCerrado(c.Columna(), propios_[i])});
    }
    return cerrados;
}

std::optional<Rechazo> MotorRegistro::ValidarTodo() {
    DialogosEnUso seam(dialogos_);
    if (auto sinSesion = SinSesion()) return sinSesion;
    return RecorrerEntrada(nullptr);
}

QList<Rechazo> MotorRegistro::ValidarCampos() {
    DialogosEnUso seam(dialogos_);
    if (auto sinSesion = SinSesion()) return {*sinSesion};
    QList<Rechazo> todos;
    recogidos_ = &todos;
    try {
        RecorrerEntrada(&todos);
    } catch (...) {
        recogidos_ = nullptr;
        throw;
    }
    recogidos_ = nullptr;
    return todos;
}

void MotorRegistro::ReglasBien(const QString& columna, const QString& texto) {
    if (Es(columna, "CODIGO")) {
        ReglaCodigo(texto);
    } else if (Es(columna, "UNEGOCIO")) {
        Pasos({[&] {
            if (!Datos().ExisteUnidadNegocio(texto)) Rechazar("Unidad de negocio incorrecta!!!");
        }});
    } else if (Es(columna, "SERIE")) {
        Pasos({
            [&] {
                if (texto.isEmpty()) Rechazar("Debe informar el Campo!!!");
            },
            [&] {
                if (modoAlta_ && IdentificacionEnRegistro(texto, false))
                    Rechazar("Ya existe un Bien de Uso con esta identificación");
            },
        });
    } else if (Es(columna, "CUENTA_CONTABLE") || Es(columna, "CUENTA_EJERCICIO") ||
               Es(columna, "CUENTA_ACUMULADA")) {
        ReglaCuenta(columna, texto);
    } else if (Es(columna, "DESCRIPCION")) {
        if (texto.isEmpty()) Rechazar("Debe Ingresar una Descripción");
    } else if (Es(columna, "VIDA_UTIL")) {
        Pasos({
            [&] {
                if (texto.isEmpty()) Rechazar("Debe informar la vida útil del Bien de Uso");
            },
            [&] {
                if (!LibFunciones::EsNumero(texto)) Rechazar("El campo Ingresado no es válido");
            },
            [&] { Cambiar("PORCENTAJE", PorcentajeDeVida(texto)); },
            [&] { RevisarPlanilla(); },
        });
    } else if (Es(columna, "NOVEDAD_VIDA_UTIL")) {
        if (!novedadesVisibles_) return;
        Pasos({
            [&] {
                if (!LibFunciones::EsNumero(texto)) Rechazar("El campo Ingresado no es válido");
            },
            [&] { Cambiar("NOVEDAD_PORCENTAJE", PorcentajeDeVida(texto)); },
            [&] { RevisarPlanilla(); },
        });
    } else if (Es(columna, "UBICACION") || Es(columna, "AFECTA")) {
        if (texto.isEmpty()) Rechazar("Debe informar el campo ");
    } else if (Es(columna, "FECHA_COMPRA")) {
        if (modoNovedad_) return;
        Pasos({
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
        if (!modoNovedad_) return;
        Pasos({
            [&] {
                if (!LibFunciones::EsFecha(texto)) Rechazar("La fecha ingresada no es válida");
            },
            [&] {
                if (Fecha(Texto("FECHA_COMPRA")) > Fecha(texto))
                    Rechazar("La fecha de compra de una novedad no puede ser menor a la de compra del bien");
            },
            [&] { RevisarPlanilla(); },
        });
    } else if (Es(columna, "FECHA_BAJA")) {
        if (texto.isEmpty()) return;
        Pasos({
            [&] {
                // only an asset in the register can be written off
                if (modoAlta_)
                    Rechazar("Un Bien de Uso nuevo no puede darse de baja: deje vacía la Fecha de Baja");
            },
            [&] {
                if (!LibFunciones::EsFecha(texto)) Rechazar("Debe Ingresar una Fecha válida");
            },
            [&] {
                if (Fecha(Texto("FECHA_COMPRA")) > Fecha(texto))
                    Rechazar("La Fecha de baja debe ser Mayor o igual a la fecha de compra");
            },
            [&] {
                modoBaja_ = true;
                modoNovedad_ = false;
                modoAlta_ = false;
            },
            [&] { CambiarPlanilla(planillaVisible_, false); },
            [&] { CambiarNovedades(novedadesVisibles_, false); },
        });
    } else if (Es(columna, "MOTIVO")) {
        if (texto.isEmpty() && !Texto("FECHA_BAJA").trimmed().isEmpty())
            Rechazar("Debe informar un motivo!!!");
    } else if (Es(columna, "COSTO")) {
        Pasos({
            [&] {
                if (!LibFunciones::EsNumero(texto)) Rechazar("El Costo informado no es válido!!!");
            },
            [&] {
                // the field's column as the form writes it
                if (LibFunciones::AMoneda(texto) == 0) Rechazar("Debe informar el campo  Costo");
            },
            [&] { Cambiar("COSTO", Importe(texto)); },
        });
    } else if (Es(columna, "PERIODO")) {
        Pasos({
            [&] {
                if (texto.isEmpty()) Rechazar("Debe informar el Ejercicio de compra");
            },
            [&] {
                const QVariant ultimo = Datos().UltimoEjercicio();
                if (LibFunciones::Val(texto) > LibFunciones::Val(LibFunciones::ATexto(ultimo)))
                    Rechazar("El Periodo informado es Mayor al último creado", Rechazo::Causa::Dependiente,
                             "FECHA_COMPRA");
            },
            [&] { VerificarEjercicioCompra(); },
            [&] { RevisarPlanilla(); },
        });
    } else if (Es(columna, "VALOR_RECUPERO")) {
        Pasos({
            [&] {
                if (LibFunciones::AMoneda(texto) > LibFunciones::AMoneda(Texto("COSTO").trimmed()))
                    Rechazar("El Valor de Recupero no puede ser mayor que el costo",
                             Rechazo::Causa::Dependiente, "COSTO");
            },
            [&] { Cambiar("VALOR_RECUPERO", Importe(texto)); },
        });
    }
}

// The code decides between a new asset and an existing one, which is loaded.
void MotorRegistro::ReglaCodigo(const QString& texto) {
    Pasos({
        [&] {
            if (texto.isEmpty()) return;
            if (CodigoEnRegistro(texto, false)) {
                modoNovedad_ = true;
                modoAlta_ = false;
                modoBaja_ = false;
                if (!validandoTodo_) {
                    Habilitar(false);
                    if (vista_) vista_->ModoElegido(false);
                    CargarBien();
                }
            } else {
                modoAlta_ = true;
                modoBaja_ = false;
                modoNovedad_ = false;
                if (!validandoTodo_) {
                    Habilitar(true);
                    if (vista_) vista_->ModoElegido(true);
                }
            }
        },
        [&] {
            if (modoAlta_ && Texto("UNEGOCIO").isEmpty())
                Cambiar("UNEGOCIO", unidadUsuario_);
        },
        [&] { codigoValidado_ = true; },
    });
}

// One rule for the asset account and the two depreciation accounts.
void MotorRegistro::ReglaCuenta(const QString& columna, const QString& texto) {
    const bool esCuentaBien = Es(columna, "CUENTA_CONTABLE");
    QVariant bienes;
    std::vector<std::function<void()>> pasos;
    // an account without its depreciation accounts may be one that is not in the chart at all
    const auto sinDepreciacion = [&](const char* mensaje) {
        if (Datos().CuentaPorCodigoRecortado(texto)) Rechazar(mensaje);
        Rechazar(mensaje, Rechazo::Causa::CuentaInexistente);
    };
    if (esCuentaBien) {
        pasos.insert(
            pasos.end(),
            {
                [&] {
                    const DatosContables::Cuenta* c = Datos().CuentaPorCodigoRecortado(texto);
                    Cambiar("CUENTA_EJERCICIO", c ? c->deprecEjercicio : QString());
                },
                [&] {
                    const DatosContables::Cuenta* c = Datos().CuentaPorCodigoRecortado(texto);
                    Cambiar("CUENTA_ACUMULADA", c ? c->deprecAcumulada : QString());
                },
                [&] {
                    if (Texto("CUENTA_EJERCICIO").isEmpty())
                        sinDepreciacion("La cuenta informada no tiene una Cuenta de Depreciacion del Ejercicio");
                },
                [&] {
                    if (Texto("CUENTA_ACUMULADA").isEmpty())
                        sinDepreciacion("La cuenta informada no tiene una Cuenta de Depreciacion Acumulada");
                },
                [&] {
                    if (!validandoTodo_ && ProponerCodigo) Cambiar("CODIGO", Asiento().UltimoIDBienDeUso());
                },
            });
    }
    pasos.insert(pasos.end(),
                 {
                     [&] {
                         if (texto.isEmpty()) return;
                         // an account retired or blocked is one that does not exist
                         const DatosContables::Cuenta* c = Datos().CuentaPorCodigo(texto);
                         if (!c || !c->vigente) Rechazar("La cuenta informada no existe!!!");
                         bienes = c->bienes;
                         if (esCuentaBien && !SiNo::Marcado(bienes))
                             Rechazar("La cuenta debe estar asociada a bienes de uso!!!");
                     },
                     [&] {
                         if (!texto.isEmpty()) return;
                         if (esCuentaBien) Rechazar("Debe Informar una cuenta asociada a bienes de uso");
                         if (Es(columna, "CUENTA_EJERCICIO"))
                             Rechazar("La cuenta informada no tiene una cuenta de depreciacion de ejercicio");
                         Rechazar("La cuenta informada no tiene una cuenta de depreciacion acumulada");
                     },
                     [&] {
                         if (!esCuentaBien &&
                             texto.compare(Texto("CUENTA_CONTABLE").trimmed(), Qt::CaseInsensitive) == 0)
                             Rechazar("Esta Cuenta no puede ser la cuenta contable");
                     },
                 });
    Pasos(pasos);
}
