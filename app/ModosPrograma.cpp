#include "ModosPrograma.h"

#include "ClavesLinea.h"
#include "CrearEsquema.h"
#include "EstadoSalida.h"
#include "FrmQeltrano.h"
#include "SubdiariosLinea.h"
#include "Terminal.h"
#ifdef BDU_CARGA_INICIAL
#include "register/carga/CargaLinea.h"
#include "register/carga/ConciliacionLinea.h"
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

const QStringList& ningunaPropia() {
    static const QStringList ninguna;
    return ninguna;
}

int sinSuModo(const QStringList& argumentos, DB_Dll&);

// in the order they are looked for: a line that names two modes runs the first, which refuses
// the other's keys
// clang-format off
const ModoPrograma Modos[] = {
    // the suite's report programs ask for the subdiary work table (see accounting/SubdiariosLinea.h)
    {{QStringLiteral("@Subdiario")}, {}, SubdiariosLinea::Claves, sinVentanas, SubdiariosLinea::Ejecutar},
#ifdef BDU_CARGA_INICIAL
    // the initial load from a spreadsheet (see register/carga/CargaLinea.h)
    {{QStringLiteral("@Importar")}, QStringLiteral("la ventana de carga"), CargaLinea::Claves, ventanaDeCarga, CargaLinea::Ejecutar},
    // the register against the books, and out to a workbook (see register/carga/ConciliacionLinea.h)
    {{QStringLiteral("@Conciliar"), QStringLiteral("@Exportar")}, {}, ConciliacionLinea::Claves, sinVentanas, ConciliacionLinea::Ejecutar},
#endif
    // an empty database gets the suite's tables (see session/CrearEsquema.h)
    {{QStringLiteral("@CrearEsquema")}, {}, ningunaPropia, sinVentanas, CrearEsquema::Ejecutar},
    // the register's editor, when the line asks for nothing else
    {{}, QStringLiteral("el editor"), ningunaPropia, editor, abrirEditor},
};
// a line with a mode's key but not the key that asks for the mode
const ModoPrograma SinModo = {{}, {}, ningunaPropia, sinVentanas, sinSuModo};
// clang-format on

int sinSuModo(const QStringList& argumentos, DB_Dll&) {
    for (const ModoPrograma& modo : Modos)
        for (const QString& clave : modo.propias())
            if (!modo.claves.contains(clave) && ClavesLinea::Nombra(argumentos, clave)) {
                Terminal::Escribir(stderr,
                                   QStringLiteral("%1 va con %2: la línea no lo pide, no se hace nada.")
                                       .arg(clave, modo.claves.join(QStringLiteral(" o "))));
                return EstadoSalida::LineaIncompleta;
            }
    return EstadoSalida::LineaIncompleta;
}

} // namespace

const ModoPrograma& ModoPrograma::Pedido(const QStringList& argumentos) {
    for (const ModoPrograma& modo : Modos)
        for (const QString& clave : modo.claves)
            if (ClavesLinea::Nombra(argumentos, clave)) return modo;
    for (const ModoPrograma& modo : Modos)
        for (const QString& clave : modo.propias())
            if (ClavesLinea::Nombra(argumentos, clave)) return SinModo;
    return Modos[std::size(Modos) - 1];
}
