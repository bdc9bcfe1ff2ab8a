/*
 * Runs the initial load from the command line. Ejecutar reads the keys and connects, then hands an
 * empty path to the window opener. Otherwise Cargar opens the sheet, checks that the report can be
 * written, and validates or stores the rows under the banner's progress and signal polling. It
 * then prints and writes the report, reconciles after a real load, and maps the outcome to an exit
 * code. The banner and the signal handlers live only inside the run's block, so both are released
 * before the report is written.
 */
#include "CargaLinea.h"

#include "AvanceEnCartel.h"
#include "CargaLote.h"
#include "ClavesLinea.h"
#include "ConciliacionLinea.h"
#include "DB_Dll.h"
#include "InformeCarga.h"
#include "LineaComando.h"
#include "NaturalezaArchivo.h"
#include "SenalesCarga.h"
#include "SesionDeLinea.h"
#include "Terminal.h"
#include "banner/Dll_Display.h"

#include <cstdio>

namespace {

const QString ClavePrueba = QStringLiteral("@Prueba");
const QString ClaveTodo = QStringLiteral("@Todo");
const QString ClaveHoja = QStringLiteral("@Hoja");

void escribir(FILE* destino, const QString& texto) {
    Terminal::Escribir(destino, texto);
}

} // namespace

QString CargaLinea::Clave() {
    return QStringLiteral("@Importar");
}

const QStringList& CargaLinea::Claves() {
    static const QStringList claves = {Clave(), ClavePrueba, ClaveTodo, ClaveHoja};
    return claves;
}

// True only when the line names @Importar, parses, and gives it an empty or absent value; a line
// that does not parse asks for no window.
bool CargaLinea::PideVentana(const QStringList& argumentos) {
    if (!ClavesLinea::Nombra(argumentos, Clave())) return false;
    ClavesLinea claves;
    return claves.Leer(LineaComando::Unir(argumentos)) && claves.Valor(Clave()).value_or(QString()).isEmpty();
}

QString CargaLinea::Uso() {
    return QStringLiteral(
        "Uso: bienesdeuso \"[@Server=...;@DbName=...;@Usuario=...;@Password=...;]"
        "@Importar=/ruta/bienes.xlsx;[@Prueba=SI;][@Todo=SI;][@Hoja=nombre;]\"\n"
        "Carga los Bienes de Uso de una planilla (.xlsx, .ods o .csv). @Prueba=SI revisa sin grabar; "
        "@Todo=SI graba todas las filas o ninguna; @Hoja elige la hoja del libro (sin ella, la primera "
        "visible). Sin ruta (@Importar=;) abre la ventana de carga.\n"
        "Salida: 0 terminado, 1 detenido por el usuario, 2 error, 3 línea incompleta o errónea, 4 filas rechazadas.");
}

int CargaLinea::Ejecutar(const QStringList& argumentos, DB_Dll& db, int (*abrirVentana)(DB_Dll& db)) {
    // the keys by the line's own structure: a value never holds another key
    SesionDeLinea linea(Claves(), {ClavePrueba, ClaveTodo}, Uso());
    // An unparsed line ends with LineaIncompleta and a failed connection with Fallido, before any
    // file is touched.
    if (!linea.Leer(argumentos)) return LineaIncompleta;
    if (!linea.Conectar(db)) return Fallido;
    const QString ruta = linea.Valor(Clave());
    // With an empty path, the window's own return becomes the exit code.
    if (ruta.isEmpty()) return abrirVentana(db);
    return Cargar(db, ruta, linea.Si(ClavePrueba), linea.Si(ClaveTodo), linea.Valor(ClaveHoja));
}

int CargaLinea::Cargar(DB_Dll& db, const QString& ruta, bool prueba, bool todoONada, const QString& hoja) {
    CargaLote carga(db);
    // A sheet that does not open still gets its report printed, skips the run, and ends with
    // Fallido.
    const bool abierta = carga.Abrir(ruta, hoja);
    // known before anything is stored: a report that cannot be written
    const QString informe = InformeCarga::RutaInforme(ruta);
    // The report check is made only for a sheet that opened, and before any row is validated or
    // stored, so an unwritable report never leaves rows stored without a record.
    if (const QString sinInforme = InformeCarga::NoSePuedeEscribir(informe); abierta && !sinInforme.isEmpty()) {
        escribir(stderr, sinInforme);
        return Fallido;
    }
    CargaLote::Resultado resultado = CargaLote::Resultado::Fallido;
    if (abierta) {
        AvanceEnCartel avance(DisplayProceso(), prueba ? QStringLiteral("Carga Inicial: prueba de la planilla")
                                                       : QStringLiteral("Carga Inicial de Bienes de Uso"));
        avance.accion = prueba ? QStringLiteral("Revisando la planilla") : QStringLiteral("Grabando los Bienes de Uso");
        SenalesCarga senales;
        // True from either the banner's confirmed stop or a noted signal is the load's request to
        // stop after the row in course.
        auto alAvanzar = [&avance](int hechas, int total) {
            return avance(hechas, total) || SenalesCarga::Recibida() != 0;
        };
        resultado = prueba ? carga.Validar(alAvanzar) : carga.Grabar(todoONada, alAvanzar);
        avance.Cerrar();
        // The general error names the signal only when the load stopped and a signal was noted. It
        // says what was kept: nothing in a test, nothing after an all-or-nothing rollback,
        // otherwise the count in grabadas.
        if (resultado == CargaLote::Resultado::Detenido && SenalesCarga::Recibida())
            carga.errorGeneral =
                QStringLiteral("Carga interrumpida por la señal %1: %2")
                    .arg(SenalesCarga::Nombre(SenalesCarga::Recibida()),
                         prueba ? QStringLiteral("no se grabó nada.")
                         : todoONada ? QStringLiteral("se deshizo la transacción y no quedó grabada ninguna fila.")
                                     : QStringLiteral("quedan grabados %1 bienes.").arg(carga.grabadas));
    }
    escribir(stdout, InformeCarga::Texto(carga, prueba, resultado, todoONada));
    // the report goes beside the user's own file; beside a device, a pipe or a folder there is
    // no such place
    bool informeEscrito = false;
    // A non-empty answer means the path is not a regular file: the report is only printed, and
    // informeEscrito stays false, so the run ends with Fallido.
    if (!NaturalezaArchivo::NoEsArchivoComun(ruta).isEmpty()) {
        escribir(stderr, QStringLiteral("No se escribió el informe en un archivo: %1 no es un archivo común.").arg(ruta));
    } else {
        QString error;
        informeEscrito = InformeCarga::EscribirCsv(carga, informe, &error);
        // (checked before the run: only a disk that fills up or goes away meanwhile)
        if (!informeEscrito && carga.grabadas > 0)
            error += QStringLiteral(" Quedaron grabados %1 bienes.").arg(carga.grabadas);
        escribir(informeEscrito ? stdout : stderr, informeEscrito ? QStringLiteral("Informe: %1").arg(informe) : error);
        // a real load ends with the register against the books
        if (abierta && !prueba && informeEscrito) ConciliacionLinea::AlTerminarCarga(db, informe);
    }
    // An unopened sheet is checked first and a lost report next; both end with Fallido before the
    // load's own result is looked at.
    if (!abierta) return Fallido;
    // a load whose report is lost cannot say which rows were stored: that is a failure
    if (!informeEscrito) return Fallido;
    // Completo, ConRechazos and Detenido map to the terminated, rejected-rows and stopped exits
    // that Uso lists.
    switch (resultado) {
    case CargaLote::Resultado::Completo: return Terminado;
    case CargaLote::Resultado::ConRechazos: return FilasRechazadas;
    case CargaLote::Resultado::Detenido: return Detenido;
    case CargaLote::Resultado::Fallido: break;
    }
    // Fallido falls through to this line, as would any value the switch does not name.
    return Fallido;
}
