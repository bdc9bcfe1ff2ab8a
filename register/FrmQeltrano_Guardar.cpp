// Saving the asset in the editor (Aceptar).
#include "FrmQeltrano.h"

// Nothing is saved yet.
void FrmQeltrano::CmdBusoAceptar_Click() {}
