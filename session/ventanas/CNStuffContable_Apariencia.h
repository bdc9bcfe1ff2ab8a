// The appearance of a window: the user's visual style through its skin component and the suite's
// icon and toolbar style. With the windows, apart from the rest of CNStuffContable, so that the
// session without windows links no widget.
#pragma once

class QWidget;

namespace CNStuffContable {

// Loads the user's visual style ("ht520pr.ini") into the window's skin component
// "SkinFramework1" (a SkinFramework child); raises the error of a missing component or file.
void AplicarSkin(QWidget* Formulario);
// The suite's icon ("HT520p.INI") and, except on the suite's main frame, the toolbar style.
// Never fails.
void AsignarIcono(QWidget* Formulario);

} // namespace CNStuffContable
