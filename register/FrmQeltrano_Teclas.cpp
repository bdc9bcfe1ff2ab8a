// Focus, keys and lookups of the editor's fields.
#include "FrmQeltrano.h"

// Every field event goes on to the field; the editor does not act on it yet.
bool FrmQeltrano::EventoCampo(QLineEdit*, QEvent*) {
    return false;
}

// The lookup of the focused field; not offered yet.
void FrmQeltrano::CmdConsulta_Click() {}
