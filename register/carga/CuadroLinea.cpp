/*
 * Reads the command line for the fixed-asset schedule, checks it, and then computes and writes the
 * schedule. Ejecutar reads the line through SesionDeLinea and checks every key before it connects,
 * so a wrong line never reaches the database. It also reads the index series before connecting.
 * CuadroBienes then computes the year, and restates it when a series was given. InformeCuadro
 * prints the text and writes the workbook, and PdfCuadro writes the PDF next to it. Each outcome
 * is a status from EstadoSalida.
 */
#include "CuadroLinea.h"

#include "CuadroBienes.h"
#include "DB_Dll.h"
#include "EstadoSalida.h"
#include "InformeCuadro.h"
#include "LectorIndices.h"
#include "PdfCuadro.h"
#include "SesionDeLinea.h"
#include "SiNo.h"
#include "Terminal.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

namespace {

using namespace EstadoSalida;

// The only keys this line knows; SesionDeLinea receives them as the accepted set.
const QString ClaveCuadro = QStringLiteral("@Cuadro");
const QString ClaveEjercicio = QStringLiteral("@Ejercicio");
const QString ClaveIndices = QStringLiteral("@Indices");

} // namespace

QString CuadroLinea::Uso() {
    return QStringLiteral(
        "Uso: bienesdeuso \"[@Server=...;@DbName=...;@Usuario=...;@Password=...;]"
        "@Cuadro=SI;[@Ejercicio=aaaa;][@Indices=/ruta/indices.csv;]\"\n"
        "@Cuadro=SI escribe el cuadro de bienes de uso del ejercicio (por defecto, el anterior al activo) "
        "como "
        "planilla y PDF en la carpeta de documentos (o en la carpeta indicada, o en el archivo .xlsx "
        "indicado y "
        "su .pdf); @Indices agrega el cuadro reexpresado con un índice mensual de precios.\n"
        "Salida: 0 escrito, 2 error, 3 línea incompleta o errónea.");
}

int CuadroLinea::Ejecutar(const QStringList& argumentos, DB_Dll& db) {
    SesionDeLinea linea({ClaveCuadro, ClaveEjercicio, ClaveIndices}, {}, Uso());
    if (!linea.Leer(argumentos)) return LineaIncompleta;
    if (!linea.Tiene(ClaveCuadro))
        return linea.Rechazar(QStringLiteral("@Ejercicio e @Indices acompañan a @Cuadro, que falta."));
    const QString cuadro = linea.Valor(ClaveCuadro);
    const QString ejercicioTexto = linea.Valor(ClaveEjercicio);
    const QString indices = linea.Valor(ClaveIndices);
    const auto si = SiNo::Leer(cuadro);
    const QFileInfo info(cuadro);
    // A value is taken as a path only if it is not a yes/no word and either contains a slash or
    // names something that exists. It must also be a folder, have no suffix, or end in .xlsx in
    // any case. So "salida/cuadro.XLSX" is a path, while "salida/datos.csv" and a bare
    // "cuadro.xlsx" that does not exist are refused.
    const bool ruta = !si && !cuadro.isEmpty() && (cuadro.contains(u'/') || info.exists()) &&
                      (info.isDir() || info.suffix().isEmpty() ||
                       info.suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0);
    if (!si && !ruta)
        return linea.Rechazar(
            QStringLiteral("@Cuadro=%1: se espera %2, o la ruta de una carpeta o de un archivo .xlsx.")
                .arg(cuadro.left(40), SiNo::Palabras()));
    int ejercicio = 0;
    if (linea.Tiene(ClaveEjercicio)) {
        // The year must be exactly four digits; "25" or "2025a" is refused, not converted.
        static const QRegularExpression anio(QStringLiteral("^\\d{4}$"));
        if (!anio.match(ejercicioTexto).hasMatch())
            return linea.Rechazar(
                QStringLiteral("El ejercicio \"%1\" no es un año (aaaa).").arg(ejercicioTexto.left(40)));
        ejercicio = ejercicioTexto.toInt();
    }
    if (linea.Tiene(ClaveIndices) && indices.isEmpty())
        return linea.Rechazar(QStringLiteral("Falta la ruta de la serie de índices de @Indices."));
    // "@Cuadro=NO" succeeds only after the other keys passed their checks, so a bad year is still
    // reported.
    if (si && !*si) return Terminado;

    SerieIndices serie;
    QString error;
    // An unreadable series fails before any connection is made.
    if (!indices.isEmpty() && !LectorIndices::Leer(indices, serie, &error)) {
        Terminal::Escribir(stderr, error);
        return Fallido;
    }
    if (!linea.Conectar(db)) return Fallido;
    CuadroBienes calculo(db);
    // Zero means @Ejercicio was absent, so CuadroBienes picks the year. A default that is still
    // zero fails with calculo.error.
    if (ejercicio == 0) ejercicio = calculo.EjercicioPorDefecto();
    // Because of short-circuiting, Reexpresar runs only after Calcular succeeded, and only when a
    // series file was named.
    if (ejercicio == 0 || !calculo.Calcular(ejercicio) ||
        (!indices.isEmpty() && !calculo.Reexpresar(serie))) {
        Terminal::Escribir(stderr, calculo.error);
        return Fallido;
    }
    Terminal::Escribir(stdout, InformeCuadro::Texto(calculo, serie.archivo));
    // A path value chooses the folder or workbook; SI passes an empty path. The PDF path is always
    // derived from the workbook path.
    const QString planilla = InformeCuadro::Ruta(ejercicio, ruta ? cuadro : QString());
    const QString pdf = InformeCuadro::RutaPdf(planilla);
    // The workbook is written before the PDF, and the PDF is attempted only if the workbook was
    // written.
    if (!InformeCuadro::EscribirPlanilla(calculo, planilla, &error) ||
        !PdfCuadro::Escribir(calculo, db.gDBName, serie.archivo, pdf, &error)) {
        Terminal::Escribir(stderr, error);
        return Fallido;
    }
    Terminal::Escribir(stdout, QStringLiteral("Cuadro: %1\nCuadro: %2").arg(planilla, pdf));
    return Terminado;
}
