/*
 * Runs the load of assets from a spreadsheet when the command line carries @Importar. EsLineaCarga
 * and PideVentana look at the raw line to decide whether this path applies and whether it opens
 * the load window. Ejecutar reads the keys, connects, and then either opens the window or calls
 * Cargar. Cargar checks or stores the rows with a progress display that a signal can stop, prints
 * the report, writes it as CSV beside the source file and turns the outcome into the exit status
 * that Uso lists.
 */
#include "CargaLinea.h"

#include "AvanceEnCartel.h"
#include "CNStuffContable.h"
#include "CargaLote.h"
#include "ConciliacionLinea.h"
#include "ClavesLinea.h"
#include "DB_Dll.h"
#include "FrmCargaInicial.h"
#include "InformeCarga.h"
#include "LineaComando.h"
#include "SenalesCarga.h"
#include "NaturalezaArchivo.h"
#include "banner/Dll_Display.h"

#include <cstdio>

namespace {

const QString ClaveImportar = QStringLiteral("@Importar");
const QString ClavePrueba = QStringLiteral("@Prueba");
const QString ClaveTodo = QStringLiteral("@Todo");
const QString ClaveHoja = QStringLiteral("@Hoja");
// the keys of the load itself; start-up takes the connection keys
const QStringList ClavesCarga = {ClaveImportar, ClavePrueba, ClaveTodo, ClaveHoja};

// The text with its control characters (an escape sequence in a cell, a carriage return that
// would write over a line) shown as "\x1B" instead of reaching the terminal.
QString ParaTerminal(const QString& texto) {
    QString limpio;
    limpio.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // Control characters below space other than newline and tab, and those from DEL up to
        // 0x9F, become a four-character escape: ESC (0x1B) gives \x1B, and a carriage return gives
        // \x0D.
        if ((u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7F && u < 0xA0))
            limpio += QStringLiteral("\\x") + QString::number(int(u), 16).toUpper().rightJustified(2, u'0');
        else
            limpio += c;
    }
    return limpio;
}

void escribir(FILE* destino, const QString& texto) {
    // Each write ends with a newline and is flushed, so every line is out before the next write to
    // either stream.
    std::fputs(ParaTerminal(texto).toLocal8Bit().constData(), destino);
    std::fputc('\n', destino);
    std::fflush(destino);
}

} // namespace

bool CargaLinea::EsLineaCarga(const QStringList& argumentos) {
    // A plain text search on the joined line, not a parse: @Importar= written in any letter case
    // counts.
    return LineaComando::Unir(argumentos).contains(ClaveImportar + u'=', Qt::CaseInsensitive);
}

bool CargaLinea::PideVentana(const QStringList& argumentos) {
    if (!EsLineaCarga(argumentos)) return false;
    ClavesLinea claves;
    // The window is asked for when the line parses and @Importar has an empty value.
    return claves.Leer(LineaComando::Unir(argumentos)) && claves.Valor(ClaveImportar).value_or(QString()).isEmpty();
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

int CargaLinea::Ejecutar(const QStringList& argumentos, DB_Dll& db) {
    // the keys by the line's own structure: a value never holds another key
    ClavesLinea claves;
    bool prueba = false, todo = false, pruebaValida = true, todoValida = true;
    if (claves.Leer(LineaComando::Unir(argumentos)) && claves.SoloClaves(ClavesCarga)) {
        prueba = claves.SiNo(ClavePrueba, &pruebaValida);
        if (pruebaValida) todo = claves.SiNo(ClaveTodo, &todoValida);
    }
    // A parse error or an invalid yes/no value prints the error together with the usage text to
    // stderr.
    if (!claves.error.isEmpty() || !pruebaValida || !todoValida) {
        escribir(stderr, claves.error + u'\n' + Uso());
        return LineaIncompleta;
    }
    const QString ruta = claves.Valor(ClaveImportar).value_or(QString()).trimmed();
    const QString hoja = claves.Valor(ClaveHoja).value_or(QString()).trimmed();
    const QString conexion = claves.Conexion();

    // Start-up ends the program when it cannot connect; here that is an exit status.
    bool sinConexion = false;
    // The program-ending hook is swapped for one that only records the failure, and it is restored
    // right after start-up, so a failed connection returns Fallido instead of ending the process.
    const auto terminar = db.TerminarPrograma;
    db.TerminarPrograma = [&sinConexion](int, const QString&) { sinConexion = true; };
    CNStuffContable::InicioSistema(conexion, db);
    db.TerminarPrograma = terminar;
    if (sinConexion || !db.gOpenFlag) {
        escribir(stderr, QStringLiteral("No se pudo conectar con la base de datos."));
        return Fallido;
    }
    // An empty path opens the load window and returns the window's own result.
    if (ruta.trimmed().isEmpty()) {
        FrmCargaInicial ventana(db);
        ventana.show();
        return ventana.Ejecutar();
    }
    return Cargar(db, ruta, prueba, todo, hoja);
}

int CargaLinea::Cargar(DB_Dll& db, const QString& ruta, bool prueba, bool todoONada, const QString& hoja) {
    CargaLote carga(db);
    const bool abierta = carga.Abrir(ruta, hoja);
    CargaLote::Resultado resultado = CargaLote::Resultado::Fallido;
    if (abierta) {
        AvanceEnCartel avance(DisplayProceso(), prueba ? QStringLiteral("Carga Inicial: prueba de la planilla")
                                                       : QStringLiteral("Carga Inicial de Bienes de Uso"));
        avance.accion = prueba ? QStringLiteral("Revisando la planilla") : QStringLiteral("Grabando los Bienes de Uso");
        SenalesCarga senales;
        // The callback returns true when the display's call does, or once a signal has been
        // recorded.
        auto alAvanzar = [&avance](int hechas, int total) {
            return avance(hechas, total) || SenalesCarga::Recibida() != 0;
        };
        resultado = prueba ? carga.Validar(alAvanzar) : carga.Grabar(todoONada, alAvanzar);
        avance.Cerrar();
        // When a signal stopped the run, the message says what was kept: nothing in a test,
        // nothing after the rollback of an all-or-nothing load, and otherwise the count of stored
        // rows.
        if (resultado == CargaLote::Resultado::Detenido && SenalesCarga::Recibida())
            carga.errorGeneral =
                QStringLiteral("Carga interrumpida por la señal %1: %2")
                    .arg(SenalesCarga::Nombre(SenalesCarga::Recibida()),
                         prueba ? QStringLiteral("no se grabó nada.")
                         : todoONada ? QStringLiteral("se deshizo la transacción y no quedó grabada ninguna fila.")
                                     : QStringLiteral("quedan grabados %1 bienes.").arg(carga.grabadas));
    }
    // The report is printed even when the spreadsheet did not open.
    escribir(stdout, InformeCarga::Texto(carga, prueba, resultado, todoONada));
    // the report goes beside the user's own file; beside a device, a pipe or a folder there is
    // no such place
    bool informeEscrito = false;
    // A non-empty answer means the path is not a regular file, so no report file is written beside
    // it.
    if (!NaturalezaArchivo::NoEsArchivoComun(ruta).isEmpty()) {
        escribir(stderr, QStringLiteral("No se escribió el informe en un archivo: %1 no es un archivo común.").arg(ruta));
    } else {
        const QString informe = InformeCarga::RutaInforme(ruta);
        QString error;
        informeEscrito = InformeCarga::EscribirCsv(carga, informe, &error);
        escribir(informeEscrito ? stdout : stderr, informeEscrito ? QStringLiteral("Informe: %1").arg(informe) : error);
        // a real load ends with the register against the books
        if (abierta && !prueba && informeEscrito) ConciliacionLinea::AlTerminarCarga(db, informe);
    }
    // A file that did not open and a report that was not written both give Fallido before the load
    // result is mapped to a status.
    if (!abierta) return Fallido;
    // a load whose report is lost cannot say which rows were stored: that is a failure
    if (!informeEscrito) return Fallido;
    switch (resultado) {
    case CargaLote::Resultado::Completo: return Terminado;
    case CargaLote::Resultado::ConRechazos: return FilasRechazadas;
    case CargaLote::Resultado::Detenido: return Detenido;
    case CargaLote::Resultado::Fallido: break;
    }
    return Fallido;
}
