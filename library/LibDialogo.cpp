/*
 * Asks the installed dialogs for a file, and clears Archivo when the choice is cancelled.
 */
#include "LibDialogo.h"

#include "Dialogos.h"

void LibDialogo::Mostrar() {
    Cancelado = false;
    Archivo = Dialogo().Archivo(Titulo, Filtro, &Cancelado);
    if (Cancelado) Archivo.clear();
}
