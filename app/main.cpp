// The process entry: the command line chooses one of the program's modes (app/ModosPrograma.h):
// the editor window, whose load event starts the session, or a run without windows.
#include "BaseDanada.h"
#include "CNStuffContable.h"
#include "Dialogos.h"
#include "DialogosQt.h"
#include "DialogosSinPantalla.h"
#include "EstadoSalida.h"
#include "LineaComando.h"
#include "ModosPrograma.h"
#include "TraduccionesQt.h"
#include "frmAcceso.h"

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // The program reads a copy of its arguments; the password is wiped from the originals, which
    // every user of the machine reads in ps and /proc/<pid>/cmdline.
    std::vector<std::string> copia(argv, argv + argc);
    std::vector<char*> argumentos_propios;
    for (std::string& a : copia) argumentos_propios.push_back(a.data());
    argumentos_propios.push_back(nullptr);
    LineaComando::BorrarPassword(argc, argv);
    // Without a display (a scheduled job, a service) the window system cannot start: the
    // command-line runs go on offscreen, where no window can be seen.
    const bool hayPantalla = DialogosSinPantalla::HayPantalla();
    if (!hayPantalla) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argumentos_propios.data());
    QApplication::setApplicationName(QStringLiteral("bienesdeuso"));
    // Qt's own dialogs and buttons speak the user's language.
    TraduccionesQt::Cargar(app);
    const QStringList argumentos = QApplication::arguments().mid(1);
    const ModoPrograma& modo = ModoPrograma::Pedido(argumentos);
    const ModoPrograma::Pantalla pantalla = modo.pantalla(argumentos);

    // The program's dialogs are real windows; the layers below ask through the seam only.
    static DialogosQt dialogosQt;
    InstalarDialogosDelPrograma(&dialogosQt);
    // Nobody could answer a dialog there (no display, or windows nobody can see, whatever the
    // mode): every question is answered on the spot, its text printed, and no dialog waits.
    static DialogosSinPantalla sinPantalla;
    const bool invisible = !hayPantalla || DialogosSinPantalla::PantallaInvisible();
    if (invisible) InstalarDialogos(&sinPantalla);

    if (const QString danada = BaseSQLiteDanada(argumentos); !danada.isEmpty()) {
        Dialogo().Mensaje(MensajeBaseDanada(danada), Estilo::Critico, QStringLiteral("Error de Conexión"));
        // as every failed start, one line on the standard error says why the program ends
        std::fprintf(stderr, "bienesdeuso: %s no es una base de datos SQLite.\n", qPrintable(danada));
        return EstadoSalida::Fallido;
    }
    // A failed connection asks for the values again in the connection window.
    InstalarVentanaAcceso(CNStuffContable::DB());
    if ((pantalla == ModoPrograma::Pantalla::Cualquiera && !hayPantalla) ||
        (pantalla == ModoPrograma::Pantalla::Visible && invisible)) {
        std::fprintf(stderr, "bienesdeuso: no hay pantalla disponible para %s.\n", qPrintable(modo.ventana));
        return EstadoSalida::Fallido;
    }
    return modo.ejecutar(argumentos, CNStuffContable::DB());
}
