/*
 * Runs reconciliation and export from a command line of "@Key=value;" pairs. Ejecutar first checks
 * the line without touching the database, then connects, exports if asked, then reconciles, and
 * turns each outcome into one of the exit codes Uso lists. Exportar and Conciliar write their
 * summary to stdout and faults to stderr. AlTerminarCarga is the post-load variant: it reconciles
 * at the default date, writes the CSV to a given path and returns the summary text.
 */
#include "ConciliacionLinea.h"

#include "ConciliacionBienes.h"
#include "DB_Dll.h"
#include "ErrorEjecucion.h"
#include "ExportacionBienes.h"
#include "InformeConciliacion.h"
#include "LibFunciones.h"
#include "LineaComando.h"
#include "SesionDeLinea.h"

#include <QFileInfo>

#include <cstdio>

namespace {

const QString ClaveConciliar = QStringLiteral("@Conciliar");
const QString ClaveFecha = QStringLiteral("@FechaCierre");
const QString ClaveExportar = QStringLiteral("@Exportar");

// Each message is converted to the local 8-bit encoding, ended with a newline and flushed at once,
// so stdout and stderr lines keep their order on a shared console.
void escribir(FILE* destino, const QString& texto) {
    std::fputs(texto.toLocal8Bit().constData(), destino);
    std::fputc('\n', destino);
    std::fflush(destino);
}

// A key counts only when "=" follows it; the match ignores case and can fall anywhere in the line.
bool tiene(const QString& linea, const QString& clave) {
    return linea.contains(clave + u'=', Qt::CaseInsensitive);
}

// "NO", "N", "0", "FALSE" and "FALSO" read as no, in any case and with blanks trimmed.
bool esNo(const QString& valor) {
    const QString v = valor.trimmed().toUpper();
    return v == QStringLiteral("NO") || v == QStringLiteral("N") || v == QStringLiteral("0") ||
           v == QStringLiteral("FALSE") || v == QStringLiteral("FALSO");
}

} // namespace

bool ConciliacionLinea::EsLinea(const QStringList& argumentos) {
    const QString linea = LineaComando::Unir(argumentos);
    // Either key selects this mode, so a line with only @Exportar also comes here.
    return tiene(linea, ClaveConciliar) || tiene(linea, ClaveExportar);
}

QString ConciliacionLinea::Uso() {
    return QStringLiteral(
        "Uso: bienesdeuso \"[@Server=...;@DbName=...;@Usuario=...;@Password=...;]"
        "@Conciliar=SI;[@FechaCierre=dd/mm/aaaa;][@Exportar=/ruta/bienes.xlsx;]\"\n"
        "@Conciliar=SI compara el registro de Bienes de Uso con los saldos contables por cuenta (o una "
        "carpeta o "
        "archivo junto al cual se escribe la tabla); @FechaCierre indica la fecha (por defecto, el cierre "
        "del "
        "ejercicio anterior al activo); @Exportar escribe el registro en una planilla con las columnas de la "
        "carga "
        "inicial.\n"
        "Salida: 0 todas las cuentas coinciden, 2 error, 3 línea incompleta, 4 alguna cuenta no coincide.");
}

int ConciliacionLinea::Ejecutar(const QStringList& argumentos, DB_Dll& db) {
    const QString linea = LineaComando::Unir(argumentos);
    QString conciliar, fechaTexto, exportar;
    try {
        // Valor throws ErrorEjecucion for a value left without its closing ";", which is reported
        // as an incomplete line.
        conciliar = LineaComando::Valor(linea, ClaveConciliar + u'=');
        fechaTexto = LineaComando::Valor(linea, ClaveFecha + u'=');
        exportar = LineaComando::Valor(linea, ClaveExportar + u'=');
    } catch (const ErrorEjecucion&) {
        escribir(stderr, QStringLiteral("Falta el \";\" que cierra un valor.\n") + Uso());
        return LineaIncompleta;
    }
    // A @Conciliar present with any value other than a "no" word asks for reconciliation.
    const bool pideConciliar = tiene(linea, ClaveConciliar) && !esNo(conciliar);
    // A key given with an empty value makes the line incomplete, and this is caught before any
    // connection is tried.
    if ((tiene(linea, ClaveConciliar) && conciliar.trimmed().isEmpty()) ||
        (tiene(linea, ClaveExportar) && exportar.trimmed().isEmpty())) {
        escribir(stderr, QStringLiteral("Falta el valor de @Conciliar o de @Exportar.\n") + Uso());
        return LineaIncompleta;
    }
    // The export path must have the suffix xlsx, compared without case, so "bienes.XLSX" passes
    // and "bienes.csv" does not.
    if (!exportar.trimmed().isEmpty() &&
        QFileInfo(exportar.trimmed()).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) != 0) {
        escribir(
            stderr,
            QStringLiteral("La planilla de @Exportar debe ser un libro .xlsx: %1").arg(exportar.trimmed()));
        return LineaIncompleta;
    }
    // With no @FechaCierre the date stays null, and Conciliar then takes the default date.
    QDate fecha;
    if (!fechaTexto.trimmed().isEmpty()) {
        fecha = LibFunciones::AFecha(fechaTexto.trimmed());
        if (!fecha.isValid()) {
            escribir(stderr, QStringLiteral("La fecha de cierre \"%1\" no es una fecha (dd/mm/aaaa).")
                                 .arg(fechaTexto.trimmed()));
            return LineaIncompleta;
        }
    }

    // A failed connection returns Fallido before anything is exported or reconciled.
    if (!SesionDeLinea::Conectar(linea, {ClaveConciliar, ClaveFecha, ClaveExportar}, db)) {
        escribir(stderr, QStringLiteral("No se pudo conectar con la base de datos."));
        return Fallido;
    }
    // The export runs first, and a failed export returns before reconciliation starts.
    if (!exportar.trimmed().isEmpty()) {
        const int salida = Exportar(db, exportar.trimmed());
        if (salida != Coincide) return salida;
    }
    // "@Conciliar=NO;" asks for nothing
    if (!pideConciliar) return Coincide;
    // "SI" passes an empty path, so InformeConciliacion::Ruta chooses where the table goes; any
    // other value is passed as the folder or file beside which it is written.
    return Conciliar(db, fecha, LineaComando::EsSi(conciliar) ? QString() : conciliar.trimmed());
}

int ConciliacionLinea::Exportar(DB_Dll& db, const QString& ruta) {
    ExportacionBienes exportacion(db);
    if (!exportacion.Exportar(ruta)) {
        escribir(stderr, exportacion.error);
        return Fallido;
    }
    escribir(stdout, exportacion.Resumen(ruta));
    return Coincide;
}

int ConciliacionLinea::Conciliar(DB_Dll& db, const QDate& fecha, const QString& junto) {
    ConciliacionBienes conciliacion(db);
    // An explicit date wins over the default. An invalid default, or a failed Calcular, reports
    // conciliacion.error.
    const QDate al = fecha.isValid() ? fecha : conciliacion.FechaPorDefecto();
    if (!al.isValid() || !conciliacion.Calcular(al)) {
        escribir(stderr, conciliacion.error);
        return Fallido;
    }
    escribir(stdout, InformeConciliacion::Texto(conciliacion));
    const QString ruta = InformeConciliacion::Ruta(al, junto);
    QString error;
    if (!InformeConciliacion::EscribirCsv(conciliacion, ruta, &error)) {
        escribir(stderr, error);
        return Fallido;
    }
    escribir(stdout, QStringLiteral("Conciliación: %1").arg(ruta));
    // Reaching this point with matching accounts gives Coincide; otherwise Difiere.
    return conciliacion.Coincide() ? Coincide : Difiere;
}

// No date comes from the user here. Calcular runs only when the default date is valid, yet the
// text and the CSV are produced either way. A CSV error is shown only when imprimir is set, and
// the summary is returned in every case.
QString ConciliacionLinea::AlTerminarCarga(DB_Dll& db, const QString& rutaInforme, bool imprimir) {
    ConciliacionBienes conciliacion(db);
    const QDate al = conciliacion.FechaPorDefecto();
    if (al.isValid()) conciliacion.Calcular(al);
    if (imprimir) escribir(stdout, InformeConciliacion::Texto(conciliacion));
    QString error;
    if (!InformeConciliacion::EscribirCsv(conciliacion, rutaInforme, &error, true) && imprimir)
        escribir(stderr, error);
    return conciliacion.Resumen();
}
