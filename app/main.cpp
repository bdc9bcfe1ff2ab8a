// The process entry: loads the editor window, whose load event starts the session; the suite's
// report programs ask for the subdiary work table on the command line instead.
#include "BaseDanada.h"
#include "CNStuffContable.h"
#include "CrearEsquema.h"
#include "Dialogos.h"
#include "DialogosQt.h"
#include "DialogosSinPantalla.h"
#include "FrmQeltrano.h"
#include "LineaComando.h"
#include "SubdiarioCli.h"
#include "SubdiariosLinea.h"
#include "register/carga/CargaLinea.h"
#include "register/carga/ConciliacionLinea.h"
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
    const QStringList argumentos = QApplication::arguments().mid(1);
    const bool esLinea = EsLineaSubdiario(argumentos);
    // every run that works from the command line alone, whatever it is asked to do
    bool sinVentanas = esLinea || CrearEsquema::EsLineaCrearEsquema(argumentos);
#ifdef BDU_CARGA_INICIAL
    sinVentanas = sinVentanas || (CargaLinea::EsLineaCarga(argumentos) && !CargaLinea::PideVentana(argumentos));
#endif

    // The program's dialogs are real windows; the layers below ask through the seam only.
    static DialogosQt dialogosQt;
    InstalarDialogosDelPrograma(&dialogosQt);
    // Nobody could answer a dialog there (no display, or windows nobody can see): every
    // question is answered on the spot, its text printed, and the run ends.
    static DialogosSinPantalla sinPantalla;
    const bool invisible = !hayPantalla || DialogosSinPantalla::PantallaInvisible();
    if (!hayPantalla || (sinVentanas && invisible)) InstalarDialogos(&sinPantalla);

    if (const QString danada = BaseSQLiteDanada(argumentos); !danada.isEmpty()) {
        Dialogo().Mensaje(MensajeBaseDanada(danada), Estilo::Critico, QStringLiteral("Error de Conexión"));
        return SubdiariosLinea::Fallido;
    }
    // A failed connection asks for the values again in the connection window.
    InstalarVentanaAcceso(CNStuffContable::DB());
    // The suite's report programs ask for the subdiary work table through this form.
    if (esLinea) return EjecutarSubdiarioDesdeLinea(argumentos);
#ifdef BDU_CARGA_INICIAL
    // The initial load from a spreadsheet ("@Importar=", see register/carga/CargaLinea.h).
    if (CargaLinea::EsLineaCarga(argumentos)) {
        if (!sinVentanas && invisible) {
            std::fputs("bienesdeuso: no hay pantalla disponible para la ventana de carga.\n", stderr);
            return SubdiariosLinea::Fallido;
        }
        return CargaLinea::Ejecutar(argumentos, CNStuffContable::DB());
    }
    // The register against the books, and out to a workbook ("@Conciliar=", "@Exportar=", see
    // register/carga/ConciliacionLinea.h).
    if (ConciliacionLinea::EsLinea(argumentos)) return ConciliacionLinea::Ejecutar(argumentos, CNStuffContable::DB());
#endif
    // An empty database gets the suite's tables through this form.
    if (CrearEsquema::EsLineaCrearEsquema(argumentos)) return CrearEsquema::Ejecutar(argumentos, CNStuffContable::DB());
    if (!hayPantalla) {
        std::fputs("bienesdeuso: no hay pantalla disponible para el editor.\n", stderr);
        return SubdiariosLinea::Fallido;
    }
    FrmQeltrano ventana;
    ventana.Form_Load();
    ventana.show();
    return app.exec();
}
