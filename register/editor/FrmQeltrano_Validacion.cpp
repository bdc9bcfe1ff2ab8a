// Field validation as the operator meets it: the engine validates, the window reports a refusal
// in a message box and gives the focus back to the refused field. A run-time error the operator
// abandoned was reported already and counts as a refusal without a message of its own.
#include "FrmQeltrano.h"

#include "Dialogos.h"
#include "Pasos.h"

#include <QLineEdit>

void FrmQeltrano::Campo_Valida(QLineEdit* control) {
    const std::optional<Rechazo> rechazo = motor_.ValidarCampo(NombreDe(control));
    if (rechazo) Informar(*rechazo, control);
}

bool FrmQeltrano::ValidarTodo() {
    const std::optional<Rechazo> rechazo = motor_.ValidarTodo();
    if (rechazo) Informar(*rechazo, CampoDe(rechazo->campo));
    return !rechazo;
}

void FrmQeltrano::Informar(const Rechazo& rechazo, QLineEdit* control) {
    if (rechazo.errorEjecucion) return;
    EjecutarPasos({
                      [&] {
                          Dialogo().Mensaje(rechazo.mensaje, Estilo::SoloAceptar | Estilo::Critico,
                                            QStringLiteral("Aviso al Operador..."));
                      },
                      [&] { Enfocar(control); },
                  },
                  [](const ErrorEjecucion& e) {
                      // a focus request on a control that cannot take it is passed over
                      if (e.Number == CodigoError::LlamadaNoValida) return int(Respuesta::Ignorar);
                      return ManejarError(e, QStringLiteral("Campo_Valida"));
                  });
}
