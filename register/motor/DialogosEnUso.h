// Puts a dialog seam in use for the lifetime of the object and gives back the one in use before:
// an operation of the register engine answers its run-time errors through the seam its caller
// chose, even when the caller has no window.
#pragma once

#include "Dialogos.h"

class DialogosEnUso {
  public:
    // With nullptr the seam in use stays.
    explicit DialogosEnUso(Dialogos* dialogos) : anterior_(&Dialogo()), propios_(dialogos) {
        if (propios_) InstalarDialogos(propios_);
    }
    ~DialogosEnUso() {
        if (propios_) InstalarDialogos(anterior_);
    }
    DialogosEnUso(const DialogosEnUso&) = delete;
    DialogosEnUso& operator=(const DialogosEnUso&) = delete;

  private:
    Dialogos* anterior_;
    Dialogos* propios_;
};
