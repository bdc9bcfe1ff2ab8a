// The test programs start as the program does: their dialogs are the real windows (DialogosQt),
// installed as the program's own when the application object is created. A test that scripts
// the dialogs installs DialogosGuionados over them for as long as it lives.
#include "DialogosQt.h"

#include <QCoreApplication>

namespace {

void instalarDialogosQt() {
    static DialogosQt dialogos;
    InstalarDialogosDelPrograma(&dialogos);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(instalarDialogosQt)
