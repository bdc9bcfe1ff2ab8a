// Aceptar: the editor copied into the last accepted asset record, and the engine's save with its
// outcomes as the operator meets them. A save that does not reach its commit leaves the editor as
// it was, for the operator to correct and accept again.
#include "FrmQeltrano.h"

#include "Dialogos.h"
#include "RegistroBien.h"

#include <QLineEdit>
#include <QPushButton>

void FrmQeltrano::CmdBusoAceptar_Click() {
    motor_.CopiarARegistro(RegistroBien::Compartido());
    Actualizar_Datos();
    if (HayError()) return;
    Inicializa();
    Datos_CargaInicial();
}

void FrmQeltrano::Actualizar_Datos() {
    const MotorRegistro::Grabacion g = motor_.Grabar();
    switch (g.resultado) {
    case MotorRegistro::Grabado:
        if (g.operacion == MotorRegistro::Novedad) Datos_CargaInicial();
        return;
    case MotorRegistro::CampoRechazado:
        Informar(*g.rechazo, CampoDe(g.rechazo->campo));
        return;
    case MotorRegistro::CodigoOcupado:
        // everything typed stays: the next Aceptar stores it under the new code
        AvisarAlOperador(g.mensaje);
        if (CmdBusoAceptar->isVisible() && CmdBusoAceptar->isEnabled()) CmdBusoAceptar->setFocus();
        return;
    case MotorRegistro::BienInexistente:
    case MotorRegistro::Deshecho:
        AvisarAlOperador(g.mensaje);
        EnfocarPrimerCampo();
        return;
    case MotorRegistro::Abandonado:
        EnfocarPrimerCampo();
        return;
    }
}

void FrmQeltrano::AvisarAlOperador(const QString& mensaje) {
    Dialogo().Mensaje(mensaje, Estilo::SoloAceptar | Estilo::Exclamacion,
                      QStringLiteral("Aviso al Operador..."));
}

void FrmQeltrano::EnfocarPrimerCampo() {
    for (QWidget* control : ordenTab_) {
        if (qobject_cast<QLineEdit*>(control) && control->isVisible() && control->isEnabled()) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}
