/*
 * Fills AUX_SUBDIARIOS from a command line. It reads the @ keys, checks the subdiary and both
 * dates, and only then connects, so a rejected line never reaches the database. It then runs
 * SubdiariosGenerador for the connected user, maps its three results to exit codes, and prints a
 * summary line: on stdout when the run completes, on stderr otherwise.
 */
#include "SubdiariosLinea.h"

#include "CNStuffContable.h"
#include "ClavesLinea.h"
#include "DB_Dll.h"
#include "LibFunciones.h"
#include "SesionDeLinea.h"
#include "SubdiariosGenerador.h"
#include "Terminal.h"
#include "banner/Dll_Display.h"
#include "banner/Lbf_CtrlDisplay.h"

#include <cstdio>

namespace {

// The key names the line is parsed by; @Subdiario alone marks a line as a subdiary run.
const QString ClaveSubdiario = QStringLiteral("@Subdiario");
const QString ClaveDesde = QStringLiteral("@FechaDesde");
const QString ClaveHasta = QStringLiteral("@FechaHasta");
const QString ClaveLegal = QStringLiteral("@ArchivoLegal");

// A dd/mm/yyyy date as the run takes it; the empty text when it is not a date.
QString fechaNormal(const QString& texto) {
    // A text that is not a date yields an empty string, which every caller below treats as a
    // rejection; a valid one is rewritten as dd/MM/yyyy, the form Generar expects.
    const QDate fecha = LibFunciones::AFecha(texto.trimmed());
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

const QStringList& SubdiariosLinea::Claves() {
    // Built once on first use; @ArchivoLegal is also given to SesionDeLinea as a flag key.
    static const QStringList claves = {ClaveSubdiario, ClaveDesde, ClaveHasta, ClaveLegal};
    return claves;
}

bool SubdiariosLinea::EsLineaSubdiario(const QStringList& argumentos) {
    return ClavesLinea::Nombra(argumentos, ClaveSubdiario);
}

QString SubdiariosLinea::Uso() {
    return QStringLiteral(
        "Uso: bienesdeuso \"[@Server=...;@DbName=...;@Usuario=...;@Password=...;]"
        "@Subdiario=CODIGO;[@FechaDesde=dd/mm/aaaa;]@FechaHasta=dd/mm/aaaa;[@ArchivoLegal=SI;]\"\n"
        "Llena AUX_SUBDIARIOS del usuario conectado. Salida: 0 terminado, 1 detenido por el usuario, "
        "2 error (nada cambia), 3 línea incompleta o fechas en orden inverso.");
}

int SubdiariosLinea::Ejecutar(const QStringList& argumentos, DB_Dll& db) {
    // the keys by the line's own structure: a value never holds another key
    SesionDeLinea linea(Claves(), {ClaveLegal}, Uso());
    if (!linea.Leer(argumentos)) return LineaIncompleta;
    QString subdiario = linea.Valor(ClaveSubdiario);
    if (subdiario.isEmpty()) return linea.Rechazar(QStringLiteral("Falta el subdiario (@Subdiario)."));
    QString hastaNormal = fechaNormal(linea.Valor(ClaveHasta));
    if (hastaNormal.isEmpty())
        return linea.Rechazar(QStringLiteral("@FechaHasta debe ser una fecha dd/mm/aaaa."));
    QString desdeNormal;
    // An absent @FechaDesde stays empty so that Generar fills in its own starting date; the order
    // check below assumes that same date.
    if (!linea.Valor(ClaveDesde).isEmpty()) {
        desdeNormal = fechaNormal(linea.Valor(ClaveDesde));
        if (desdeNormal.isEmpty())
            return linea.Rechazar(QStringLiteral("@FechaDesde debe ser una fecha dd/mm/aaaa."));
    }

    // A range that ends before it starts would silently empty the user's work table.
    const QDate primera = LibFunciones::AFecha(desdeNormal.isEmpty() ? QStringLiteral("01/01/1990") : desdeNormal);
    // For example, @FechaDesde=10/05/2024 with @FechaHasta=01/05/2024 is rejected here, before
    // Conectar, so the user's earlier rows are untouched.
    if (primera > LibFunciones::AFecha(hastaNormal))
        return linea.Rechazar(
            QStringLiteral("La fecha desde (%1) es posterior a la fecha hasta (%2): "
                           "AUX_SUBDIARIOS no se modificó.")
                .arg(desdeNormal.isEmpty() ? QStringLiteral("01/01/1990") : desdeNormal, hastaNormal));
    if (!linea.Conectar(db)) return Fallido;

    SubdiariosGenerador generador(db, DisplayProceso());
    // The rows replaced are those of the user that Conectar logged in.
    generador.Usuario = CNStuffContable::UsuarioLogeado;
    // desdeNormal is passed by reference: when blank, Generar writes back its starting date, so
    // the summary line prints the real start of the range.
    switch (generador.Generar(desdeNormal, hastaNormal, subdiario, QVariant(linea.Si(ClaveLegal)))) {
    case SubdiariosGenerador::Resultado::Completado:
        Terminal::Escribir(
            stdout, QStringLiteral("%1 filas en AUX_SUBDIARIOS para %2 (subdiario %3, %4 a %5).")
                        .arg(generador.FilasEscritas())
                        .arg(generador.Usuario.trimmed(), subdiario.trimmed(), desdeNormal, hastaNormal));
        return Terminado;
    case SubdiariosGenerador::Resultado::Cancelado:
        Terminal::Escribir(stderr, QStringLiteral("Proceso detenido por el usuario: %1 filas guardadas.")
                                       .arg(generador.FilasEscritas()));
        return Detenido;
    // Falls through to the single failure message below, after the switch.
    case SubdiariosGenerador::Resultado::Fallido:
        break;
    }
    Terminal::Escribir(stderr, QStringLiteral("El proceso falló; AUX_SUBDIARIOS quedó como estaba."));
    return Fallido;
}
