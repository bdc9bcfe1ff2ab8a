#include "DialogosGuionados.h"

#include <QDialog>

int DialogosGuionados::Mensaje(const QString& texto, int estilo, const QString& titulo) {
    // An empty title is recorded as the application's title.
    mensajes.append({texto, estilo, titulo.isEmpty() ? TituloAplicacion() : titulo});
    // The hook sees the message before any answer is taken from the queue.
    if (alMostrar) alMostrar(mensajes.last());
    // A queued answer is used whatever the buttons are.
    if (!respuestas.isEmpty()) return respuestas.dequeue();
    switch (estilo & Estilo::MascaraBotones) {
    case Estilo::AnularReintentarIgnorar: return 3;
    case Estilo::SiNo:
    case Estilo::SiNoCancelar: return 6;
    case Estilo::ReintentarCancelar: return 4;
    default: return 1;
    }
}

QString DialogosGuionados::Entrada(const QString& indicacion, const QString&, const QString&) {
    indicaciones.append(indicacion);
    return entradas.isEmpty() ? QString() : entradas.dequeue();
}

QString DialogosGuionados::Fecha(const QString&) { return fechas.isEmpty() ? QString() : fechas.dequeue(); }

QString DialogosGuionados::Archivo(const QString&, const QString&, bool* cancelado) {
    const QString nombre = archivos.isEmpty() ? QString() : archivos.dequeue();
    // An empty name, whether queued or from an empty queue, reports cancellation.
    if (cancelado) *cancelado = nombre.isEmpty();
    return nombre;
}

int DialogosGuionados::Modal(QDialog* ventana) {
    ++ventanasModales;
    // Without a scripted handler the window is counted but never shown.
    if (modales.isEmpty()) return QDialog::Rejected;
    return modales.dequeue()(ventana);
}
