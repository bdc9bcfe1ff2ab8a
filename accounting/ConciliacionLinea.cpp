/*
 * Runs the reconciliation from the command line. Ejecutar reads and validates the keys through
 * SesionDeLinea and refuses bad input before connecting. It then connects, runs the export first
 * when asked, and runs Conciliar. Conciliar and AlTerminarCarga build a ConciliacionBienes, print
 * its table through InformeConciliacion and write it as CSV; the first returns an exit status, the
 * second the summary line.
 */
#include "ConciliacionLinea.h"

#include "ConciliacionBienes.h"
#include "DB_Dll.h"
#include "InformeConciliacion.h"
#include "LibFunciones.h"
#include "SesionDeLinea.h"
#include "SiNo.h"
#include "Terminal.h"

#include <QFileInfo>

#include <cstdio>

namespace {

const QString ClaveConciliar = QStringLiteral("@Conciliar");
const QString ClaveFecha = QStringLiteral("@FechaCierre");
const QString ClaveExportar = QStringLiteral("@Exportar");

// What "@Conciliar=" asks for: a yes/no word, or a folder or file written as a path (it holds a
// "/", or names something that exists); anything else (YES, X) is neither.
enum class Pedido { No, Si, Junto, Ninguno };

Pedido pedidoConciliar(const QString& valor) {
    // A yes/no word is tried first, so a file named like one of those words is read as the word,
    // not as a path.
    if (const auto si = SiNo::Leer(valor)) return *si ? Pedido::Si : Pedido::No;
    if (valor.contains(u'/') || QFileInfo::exists(valor)) return Pedido::Junto;
    return Pedido::Ninguno;
}

} // namespace

const QStringList& ConciliacionLinea::Claves() {
    static const QStringList claves = {ClaveConciliar, ClaveExportar, ClaveFecha};
    return claves;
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

int ConciliacionLinea::Ejecutar(const QStringList& argumentos, DB_Dll& db, Exportacion exportacion) {
    SesionDeLinea linea(Claves(), {}, Uso());
    if (!linea.Leer(argumentos)) return LineaIncompleta;
    const QString conciliar = linea.Valor(ClaveConciliar);
    const QString exportar = linea.Valor(ClaveExportar);
    const QString fechaTexto = linea.Valor(ClaveFecha);
    // A key given with an empty value is refused, while an absent key also yields an empty value,
    // which simply means it was not asked for.
    if ((linea.Tiene(ClaveConciliar) && conciliar.isEmpty()) ||
        (linea.Tiene(ClaveExportar) && exportar.isEmpty()))
        return linea.Rechazar(QStringLiteral("Falta el valor de @Conciliar o de @Exportar."));
    // Without @Conciliar the line does only the export, or nothing at all.
    const Pedido pedido = linea.Tiene(ClaveConciliar) ? pedidoConciliar(conciliar) : Pedido::No;
    if (pedido == Pedido::Ninguno)
        return linea.Rechazar(
            QStringLiteral("@Conciliar=%1: se espera %2, o la ruta de una carpeta o de un archivo.")
                .arg(conciliar.left(40), SiNo::Palabras()));
    // The suffix check ignores case, so .XLSX passes and .xls is refused. All these refusals
    // happen before Conectar, so nothing is written.
    if (!exportar.isEmpty() &&
        QFileInfo(exportar).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) != 0)
        return linea.Rechazar(
            QStringLiteral("La planilla de @Exportar debe ser un libro .xlsx: %1").arg(exportar));
    QDate fecha;
    if (!fechaTexto.isEmpty()) {
        fecha = LibFunciones::AFecha(fechaTexto);
        if (!fecha.isValid())
            return linea.Rechazar(
                QStringLiteral("La fecha de cierre \"%1\" no es una fecha (dd/mm/aaaa).").arg(fechaTexto));
    }

    if (!linea.Conectar(db)) return Fallido;
    if (!exportar.isEmpty()) {
        // A failed export returns here, and the reconciliation does not run.
        const int salida = exportacion(db, exportar);
        if (salida != Terminado) return salida;
    }
    // "@Conciliar=NO;" asks for nothing
    if (pedido == Pedido::No) return Terminado;
    // For SI an empty junto selects the default folder; a path is passed on as written.
    return Conciliar(db, fecha, pedido == Pedido::Si ? QString() : conciliar);
}

int ConciliacionLinea::Conciliar(DB_Dll& db, const QDate& fecha, const QString& junto) {
    ConciliacionBienes conciliacion(db);
    // When FechaPorDefecto gives an invalid date, its error stays in conciliacion.error and is
    // printed below.
    const QDate al = fecha.isValid() ? fecha : conciliacion.FechaPorDefecto();
    if (!al.isValid() || !conciliacion.Calcular(al)) {
        Terminal::Escribir(stderr, conciliacion.error);
        return Fallido;
    }
    Terminal::Escribir(stdout, InformeConciliacion::Texto(conciliacion));
    const QString ruta = InformeConciliacion::Ruta(al, junto);
    QString error;
    if (!InformeConciliacion::EscribirCsv(conciliacion, ruta, &error)) {
        Terminal::Escribir(stderr, error);
        return Fallido;
    }
    Terminal::Escribir(stdout, QStringLiteral("Conciliación: %1").arg(ruta));
    // The CSV is written even when accounts differ; only the exit status tells the two apart.
    return conciliacion.Coincide() ? Terminado : ConDiferencias;
}

// Failures do not stop it. Without a default date Calcular is skipped, a CSV failure is printed
// only when imprimir is set, and Resumen returns error whenever it is set.
QString ConciliacionLinea::AlTerminarCarga(DB_Dll& db, const QString& rutaInforme, bool imprimir) {
    ConciliacionBienes conciliacion(db);
    const QDate al = conciliacion.FechaPorDefecto();
    if (al.isValid()) conciliacion.Calcular(al);
    if (imprimir) Terminal::Escribir(stdout, InformeConciliacion::Texto(conciliacion));
    QString error;
    if (!InformeConciliacion::EscribirCsv(conciliacion, rutaInforme, &error, true) && imprimir)
        Terminal::Escribir(stderr, error);
    return conciliacion.Resumen();
}
