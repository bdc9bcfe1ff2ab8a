// Aceptar: the editor copied into the last accepted asset record, every field validated again,
// and the new asset, the improvement or the write-off written in one transaction. A save that
// does not reach its commit leaves the editor as it was, for the operator to correct and accept
// again; a new asset whose code another user took meanwhile gets the next free code.
#include "FrmQeltrano.h"

#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "Dialogos.h"
#include "Lbc_Asiento.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "PuntoGuardado.h"
#include "RegistroBien.h"

#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace {

const QString TituloAviso = QStringLiteral("Aviso al Operador...");

// Inside the transaction only a retry goes on: anything else rolls the whole save back.
int ReintentarOAnular(const ErrorEjecucion& e) {
    const int respuesta = LibFunciones::ManejarError(e, QString(), QStringLiteral("Actualizar_Datos"));
    return respuesta == Respuesta::Reintentar ? respuesta : int(Respuesta::Anular);
}

} // namespace

void FrmQeltrano::CmdBusoAceptar_Click() {
    RegistroBien& r = RegistroBien::Compartido();
    const std::pair<const char*, RegistroBien::Campo> copia[] = {
        {"CODIGO", RegistroBien::Codigo},
        {"CUENTA_CONTABLE", RegistroBien::CuentaContable},
        {"CUENTA_EJERCICIO", RegistroBien::CuentaEjercicio},
        {"serie", RegistroBien::Serie},
        {"CUENTA_ACUMULADA", RegistroBien::CuentaAcumulada},
        {"FECHA_COMPRA", RegistroBien::FechaCompra},
        {"COSTO", RegistroBien::Costo},
        {"VALOR_RESIDUAL", RegistroBien::ValorResidual},
        {"FECHA_REVALUACION", RegistroBien::FechaRevaluacion},
        {"IMPORTE", RegistroBien::Importe},
        {"VIDA_UTIL", RegistroBien::VidaUtil},
        {"PORCENTAJE", RegistroBien::Porcentaje},
        {"UBICACION", RegistroBien::Ubicacion},
        {"AFECTA", RegistroBien::Afecta},
        {"DESCRIPCION", RegistroBien::Descripcion},
        {"FECHA_BAJA", RegistroBien::FechaBaja},
        {"MOTIVO", RegistroBien::Motivo},
        {"NOVEDAD_ID", RegistroBien::NovedadId},
        {"NOVEDAD_DETALLE", RegistroBien::NovedadDetalle},
        {"NOVEDAD_FECHA", RegistroBien::NovedadFecha},
        {"NOVEDAD_IMPORTE", RegistroBien::NovedadImporte},
        {"Novedad_porcentaje", RegistroBien::NovedadPorcentaje},
        {"Novedad_Vida_Util", RegistroBien::NovedadVidaUtil},
        {"Valor_Recupero", RegistroBien::ValorRecupero},
    };
    for (const auto& [columna, campo] : copia)
        r.Asignar(campo, Buso(QString::fromLatin1(columna))->text());

    Actualizar_Datos();
    if (HayError) return;
    Inicializa();
    Datos_CargaInicial();
}

void FrmQeltrano::Actualizar_Datos() {
    ValoresGuardado v;
    Recordset rsCalculo, rsNovedades;
    auto abrir = [this](const char* tabla, Recordset& rs) {
        db_.AbrirRecordset(QString::fromLatin1(tabla), rs, &db_.gCnn, Recordset::adOpenDynamic,
                           Recordset::adLockOptimistic, -1, true);
    };
    const bool preparado = EjecutarPasos(
        {
            [&] { v.Pc = LibFunciones::AEntero(Buso(QStringLiteral("PERIODO"))->text()); },
            [&] { v.Pa = LibFunciones::AEntero(CNStuffContable::PeriodoActual) - 1; },
            [&] { abrir("MV_CALCULO_BIENES", rsCalculo); },
            [&] { AbrirRecordset(QStringLiteral("MA_BIENES")); },
            [&] { abrir("MA_BIENES_NOVEDADES", rsNovedades); },
        },
        [](const ErrorEjecucion& e) { return ManejarError(e, QStringLiteral("Actualizar_Datos")); });
    if (!preparado) {
        HayError = true;
        EnfocarPrimerCampo();
        return;
    }

    // A new asset's code is offered, not reserved: another user may have stored it meanwhile.
    if (!ModoNovedad && !ModoBaja && CodigoOcupado()) {
        AsignarCodigoLibre();
        return;
    }

    if (!ValidarTodo()) return;

    std::vector<Paso> pasos;
    bool esNovedad = false;
    if (ModoAlta) {
        pasos.push_back([&] { GrabarBienNuevo(v); });
        for (Paso& paso : PasosFilasCalculo(rsCalculo, v))
            pasos.push_back(std::move(paso));
    } else if (ModoNovedad) {
        esNovedad = true;
        if (!Buso(QStringLiteral("NOVEDAD_ID"))->text().trimmed().isEmpty()) {
            pasos.push_back([&] { GrabarNovedad(rsNovedades, v); });
            for (Paso& paso : PasosFilasCalculo(rsCalculo, v))
                pasos.push_back(std::move(paso));
        }
    } else if (ModoBaja) {
        if (!Buso(QStringLiteral("FECHA_BAJA"))->text().trimmed().isEmpty())
            pasos.push_back([&] { GrabarBaja(); });
    }

    std::optional<Transaccion> transaccion;
    bool grabado = EjecutarPasos({[&] { transaccion.emplace(db_.gCnn); }}, ReintentarOAnular);
    try {
        grabado = grabado && GrabarEnTransaccion(pasos) &&
                  EjecutarPasos({[&] { transaccion->commit(); }}, ReintentarOAnular);
    } catch (const CodigoYaUsado&) {
        transaccion.reset();
        AsignarCodigoLibre();
        return;
    }
    if (!grabado) {
        transaccion.reset(); // rolls back whatever was written
        HayError = true;
        AvisarGrabacionDeshecha();
        EnfocarPrimerCampo();
        return;
    }
    if (esNovedad) Datos_CargaInicial();
}

// Runs the writes of the save, each behind a savepoint: a failed write is undone alone and may
// be tried again; any other answer ends the save (the caller rolls everything back).
bool FrmQeltrano::GrabarEnTransaccion(const std::vector<std::function<void()>>& pasos) {
    std::size_t i = 0;
    while (i < pasos.size()) {
        std::optional<PuntoGuardado> punto;
        try {
            punto.emplace(db_.gCnn, QStringLiteral("bdu_fila"));
            pasos[i]();
            punto->Liberar();
            ++i;
        } catch (const ErrorEjecucion& e) {
            if (punto) {
                try {
                    punto->Deshacer();
                } catch (const ErrorEjecucion&) {
                    // the connection is gone: the retry reports it again
                }
            }
            if (ReintentarOAnular(e) != Respuesta::Reintentar) return false;
        }
    }
    return true;
}

bool FrmQeltrano::CodigoOcupado() {
    const QString codigo = Buso(QStringLiteral("CODIGO"))->text().trimmed();
    return !codigo.isEmpty() && db_.ExisteEnTabla(QStringLiteral("MA_BIENES"), codigo,
                                                  QStringLiteral("CODIGO"), nullptr, 3, QString(), true);
}

// The taken code replaced by the next free one; everything else typed stays for the next Aceptar.
void FrmQeltrano::AsignarCodigoLibre() {
    HayError = true;
    QLineEdit* codigo = Buso(QStringLiteral("CODIGO"));
    const QString tomado = codigo->text().trimmed();
    const QString libre = ObjetoAsiento().UltimoIDBienDeUso();
    codigo->setText(libre);
    Dialogo().Mensaje(QStringLiteral("Otro usuario grabó un Bien de Uso con el Nº de Control Interno %1 "
                                     "mientras se cargaba este.\nSe le asignó el Nº %2; los demás datos se "
                                     "conservan. Presione Aceptar para grabarlo.")
                          .arg(tomado, libre),
                      Estilo::SoloAceptar | Estilo::Exclamacion, TituloAviso);
    if (CmdBusoAceptar->isVisible() && CmdBusoAceptar->isEnabled()) CmdBusoAceptar->setFocus();
}

void FrmQeltrano::AvisarGrabacionDeshecha() {
    Dialogo().Mensaje(
        QStringLiteral("No se grabó ningún dato: se deshizo todo lo escrito de este Bien de Uso.\n"
                       "Los datos cargados se conservan; corrija lo necesario y presione Aceptar "
                       "nuevamente."),
        Estilo::SoloAceptar | Estilo::Exclamacion, TituloAviso);
}

void FrmQeltrano::EnfocarPrimerCampo() {
    for (QWidget* control : ordenTab_) {
        if (qobject_cast<QLineEdit*>(control) && control->isVisible() && control->isEnabled()) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}
