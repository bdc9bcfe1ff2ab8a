/*
 * Answers every dialog request at once and writes its text to standard error, prefixed with the
 * given title or the application's. Each question gets the answer that cancels or declines. The
 * two static checks decide whether such a run is needed: HayPantalla before the application object
 * exists, PantallaInvisible after.
 */
#include "DialogosSinPantalla.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

void escribir(const QString& titulo, const QString& texto) {
    const QString linea = (titulo.isEmpty() ? Dialogos::TituloAplicacion() : titulo) + QStringLiteral(": ") + texto;
    std::fputs(linea.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace

int DialogosSinPantalla::Mensaje(const QString& texto, int estilo, const QString& titulo) {
    escribir(titulo, texto);
    // Only the button bits count, so icon and default-button flags never change the answer:
    // SiNo|Pregunta is 36, 36 & 7 is 4, and the answer is 7 (No).
    switch (estilo & Estilo::MascaraBotones) {
    case Estilo::AceptarCancelar:
    case Estilo::SiNoCancelar:
    case Estilo::ReintentarCancelar:
        return 2; // Cancelar
    case Estilo::AnularReintentarIgnorar:
        return 3; // Anular
    case Estilo::SiNo:
        return 7; // No
    default:
        return 1; // Aceptar
    }
}

QString DialogosSinPantalla::Entrada(const QString& indicacion, const QString& titulo, const QString&) {
    escribir(titulo, indicacion);
    return {};
}

QString DialogosSinPantalla::Fecha(const QString&) { return {}; }

QString DialogosSinPantalla::Archivo(const QString&, const QString&, bool* cancelado) {
    if (cancelado) *cancelado = true;
    return {};
}

// The window's own title is not read here: this library links no widget.
int DialogosSinPantalla::Modal(QDialog* ventana) {
    // A null window is not reported; either way the result is the rejected code.
    if (ventana) escribir(QString(), QStringLiteral("ventana no disponible sin pantalla"));
    return 0; // QDialog::Rejected
}

bool DialogosSinPantalla::HayPantalla() {
    // Any explicit platform counts as a display, even offscreen; PantallaInvisible catches that
    // case once the application exists.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // On X11 or Wayland systems, a run with neither variable set has no display to reach.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

bool DialogosSinPantalla::PantallaInvisible() {
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}
