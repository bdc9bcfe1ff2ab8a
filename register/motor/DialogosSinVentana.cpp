/*
 * Answers every dialog without showing anything: a message gets a fixed answer chosen by its
 * buttons and is appended to mensajes, input and date boxes return empty text, file choices report
 * cancelled, and windows return 0.
 */
#include "DialogosSinVentana.h"

#include "Pasos.h"

int DialogosSinVentana::Mensaje(const QString& texto, int estilo, const QString& titulo) {
    int respuesta = Respuesta::Aceptar;
    // Only the button bits choose the answer; any other style gets Aceptar.
    switch (estilo & Estilo::MascaraBotones) {
    case Estilo::AnularReintentarIgnorar:
        respuesta = respuestaError;
        break;
    case Estilo::SiNo:
    case Estilo::SiNoCancelar:
        respuesta = respuestaSiNo;
        break;
    case Estilo::AceptarCancelar:
    case Estilo::ReintentarCancelar:
        respuesta = Respuesta::Cancelar;
        break;
    default:
        break;
    }
    mensajes.append({texto, titulo, estilo, respuesta});
    return respuesta;
}

QString DialogosSinVentana::Entrada(const QString&, const QString&, const QString&) {
    return {};
}

QString DialogosSinVentana::Fecha(const QString&) {
    return {};
}

QString DialogosSinVentana::Archivo(const QString&, const QString&, bool* cancelado) {
    if (cancelado) *cancelado = true;
    return {};
}

int DialogosSinVentana::Modal(QDialog*) {
    return 0;
}
