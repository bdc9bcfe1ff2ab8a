#include "ModosPrograma.h"

#include "CargaLinea.h"
#include "ClavesLinea.h"
#include "ConciliacionLinea.h"
#include "CrearEsquema.h"
#include "CuadroLinea.h"
#include "EstadoSalida.h"
#include "ExportacionBienes.h"
#include "FrmCargaInicial.h"
#include "FrmQeltrano.h"
#include "SubdiariosLinea.h"
#include "Terminal.h"

#include <QApplication>

namespace {

using Pantalla = ModoPrograma::Pantalla;

Pantalla sinVentanas(const QStringList&) {
    return Pantalla::Ninguna;
}

Pantalla ventanaDeCarga(const QStringList& argumentos) {
    return CargaLinea::PideVentana(argumentos) ? Pantalla::Visible : Pantalla::Ninguna;
}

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

// The load window, modal, on the session the line connected; its status is the last load's.
int abrirVentanaDeCarga(DB_Dll& db) {
    FrmCargaInicial ventana(db);
    ventana.show();
    return ventana.Ejecutar();
}

// The initial load: a file, or without a path its window.
int importar(const QStringList& argumentos, DB_Dll& db) {
    return CargaLinea::Ejecutar(argumentos, db, abrirVentanaDeCarga);
}

// The register against the books, and out to a workbook.
int conciliar(const QStringList& argumentos, DB_Dll& db) {
    return ConciliacionLinea::Ejecutar(argumentos, db, ExportacionBienes::EnLinea);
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
    // the initial load from a spreadsheet (see register/carga/ventanas/CargaLinea.h)
    {{CargaLinea::Clave()}, QStringLiteral("la ventana de carga"), CargaLinea::Claves, ventanaDeCarga, importar},
    // the register against the books, and out to a workbook (see accounting/ConciliacionLinea.h)
    {{QStringLiteral("@Conciliar"), QStringLiteral("@Exportar")}, {}, ConciliacionLinea::Claves, sinVentanas, conciliar},
    // the schedule of fixed assets of a fiscal year, historical and restated (see register/carga/CuadroLinea.h);
    // its year or index without it is a wrong line of this mode
    {{QStringLiteral("@Cuadro"), QStringLiteral("@Ejercicio"), QStringLiteral("@Indices")}, {}, ningunaPropia,
     sinVentanas, CuadroLinea::Ejecutar},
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
