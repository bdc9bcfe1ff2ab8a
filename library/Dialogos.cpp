#include "Dialogos.h"

#include "DialogosSinPantalla.h"

#include <QCoreApplication>

namespace {

Dialogos* instalados = nullptr;
Dialogos* delPrograma = nullptr;

} // namespace

QString Dialogos::TituloAplicacion() {
    const QString nombre = QCoreApplication::applicationName();
    return nombre.isEmpty() ? QStringLiteral("bienesdeuso") : nombre;
}

Dialogos& Dialogo() {
    // A program that installed none has nobody to ask: every question gets its cancelling answer
    // and its text goes to the standard error.
    static DialogosSinPantalla sinPantalla;
    if (instalados) return *instalados;
    return delPrograma ? *delPrograma : sinPantalla;
}

void InstalarDialogos(Dialogos* dialogos) { instalados = dialogos; }

void InstalarDialogosDelPrograma(Dialogos* dialogos) { delPrograma = dialogos; }
