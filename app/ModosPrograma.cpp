#include "ModosPrograma.h"

#include "ClavesLinea.h"
#include "CrearEsquema.h"
#include "FrmQeltrano.h"
#include "SubdiariosLinea.h"
#ifdef BDU_CARGA_INICIAL
#include "register/carga/CargaLinea.h"
#include "register/carga/ConciliacionLinea.h"
#include "register/carga/CuadroLinea.h"
#endif

#include <QApplication>

namespace {

using Pantalla = ModoPrograma::Pantalla;

Pantalla sinVentanas(const QStringList&) {
    return Pantalla::Ninguna;
}

#ifdef BDU_CARGA_INICIAL
Pantalla ventanaDeCarga(const QStringList& argumentos) {
    return CargaLinea::PideVentana(argumentos) ? Pantalla::Visible : Pantalla::Ninguna;
}
#endif

Pantalla editor(const QStringList&) {
    return Pantalla::Cualquiera;
}

// The editor window, whose load event starts the session.
int abrirEditor(const QStringList&, DB_Dll&) {
    FrmQeltrano ventana;
    ventana.Form_Load();
    ventana.show();
    return QApplication::exec();
}

// in the order they are looked for: a line that names two modes runs the first, which refuses
// the other's keys
// clang-format off
const ModoPrograma Modos[] = {
    // the suite's report programs ask for the subdiary work table (see accounting/SubdiariosLinea.h)
    {{QStringLiteral("@Subdiario")}, {}, sinVentanas, SubdiariosLinea::Ejecutar},
#ifdef BDU_CARGA_INICIAL
    // the initial load from a spreadsheet (see register/carga/CargaLinea.h)
    {{QStringLiteral("@Importar")}, QStringLiteral("la ventana de carga"), ventanaDeCarga, CargaLinea::Ejecutar},
    // the register against the books, and out to a workbook (see register/carga/ConciliacionLinea.h)
    {{QStringLiteral("@Conciliar"), QStringLiteral("@Exportar")}, {}, sinVentanas, ConciliacionLinea::Ejecutar},
    // the schedule of fixed assets of a fiscal year, historical and restated (see register/carga/CuadroLinea.h);
    // its year or index without it is a wrong line of this mode
    {{QStringLiteral("@Cuadro"), QStringLiteral("@Ejercicio"), QStringLiteral("@Indices")}, {}, sinVentanas,
     CuadroLinea::Ejecutar},
#endif
    // an empty database gets the suite's tables (see session/CrearEsquema.h)
    {{QStringLiteral("@CrearEsquema")}, {}, sinVentanas, CrearEsquema::Ejecutar},
    // the register's editor, when the line asks for nothing else
    {{}, QStringLiteral("el editor"), editor, abrirEditor},
};
// clang-format on

} // namespace

const ModoPrograma& ModoPrograma::Pedido(const QStringList& argumentos) {
    for (const ModoPrograma& modo : Modos)
        for (const QString& clave : modo.claves)
            if (ClavesLinea::Nombra(argumentos, clave)) return modo;
    return Modos[std::size(Modos) - 1];
}
