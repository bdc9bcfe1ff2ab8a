// Writes the template of the initial load: plantilla-carga-inicial.xlsx (the columns, formatted
// for what they hold, and a second sheet that explains each one) and plantilla-carga-inicial.csv
// (the same titles, ";" separated, UTF-8). Usage: generar_plantilla <carpeta>
#include "ColumnasCarga.h"
#include "EscritorPlanilla.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// What each column holds, as the README says it.
QString Explicacion(const QString& campo) {
    // The map is built once, on the first call; its keys are the column's field name (c.campo),
    // and its text becomes the second cell of that column's row on the help sheet.
    static const QMap<QString, QString> textos = {
        {"CUENTA_CONTABLE", "Obligatoria. Cuenta del plan asociada a bienes de uso (p. ej. 1.2.01.02). Las dos cuentas de "
                            "depreciación se toman del plan de cuentas."},
        {"CODIGO", "Opcional. Número entero. Vacío: el siguiente libre, como lo asigna el editor."},
        {"SERIE", "Obligatoria. Identificación del bien, hasta 20 caracteres, única en el registro y en la planilla."},
        {"UNEGOCIO", "Opcional. Código de la unidad de negocio. Vacío: la del usuario."},
        {"FECHA_COMPRA", "Obligatoria. Fecha de compra o revaluación (dd/mm/aaaa), no posterior a hoy ni al ejercicio activo."},
        {"COSTO", "Obligatoria. Costo, mayor que cero."},
        {"PERIODO", "Obligatoria. Ejercicio de compra (p. ej. 2023); debe contener la fecha de compra."},
        {"VIDA_UTIL", "Obligatoria. Vida útil en años; 0 para un bien que no se deprecia."},
        {"VALOR_RECUPERO", "Opcional. Valor de recupero, no mayor que el costo. Vacío: 0,00."},
        {"UBICACION", "Obligatoria. Ubicación del bien."},
        {"AFECTA", "Obligatoria. A qué está afectado el bien."},
        {"DESCRIPCION", "Obligatoria. Descripción del bien."},
        {"PERIODO_CALCULO", "Planilla de apertura (bienes de ejercicios anteriores al activo con vida útil): meses "
                            "depreciados en el último ejercicio cerrado, de 1 a 12."},
        {"COEFICIENTE", "Planilla de apertura. Coeficiente aplicado al costo. Vacío: 1."},
        {"COSTO_INICIO", "Planilla de apertura. Costo al inicio del último ejercicio cerrado, mayor que cero."},
        {"FECHA_CIERRE", "Planilla de apertura. Fecha de cierre del último ejercicio cerrado (dd/mm/aaaa), anterior al "
                         "inicio del ejercicio activo."},
        {"DEP_EJERCICIO", "Planilla de apertura. Opcional: la calcula el editor; si difiere, el informe lo avisa."},
        {"DEP_ACUMULADA", "Planilla de apertura. Depreciación acumulada al cierre: no menor que la del ejercicio ni mayor "
                          "que el costo al inicio. Se compara con la de línea recta (aviso si difiere más del 1 %)."},
    };
    // A field missing from the map gets an empty QString, so its help row is left blank rather
    // than failing.
    return textos.value(campo);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Without an argument both files go to the current directory; extra arguments are ignored.
    const QDir carpeta(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // The Bienes sheet starts empty and gets one title, one format and one width per column in the
    // loop below; the help sheet has fixed titles and widths of 28 and 110.
    HojaEscrita bienes{QStringLiteral("Bienes"), {}, {}, {}, {}};
    HojaEscrita ayuda{QStringLiteral("Columnas"), {QStringLiteral("Columna"), QStringLiteral("Contenido")}, {}, {}, {28, 110}};
    for (const ColumnasCarga::Columna& c : ColumnasCarga::Todas()) {
        const QString titulo = QString::fromUtf8(c.titulo);
        bienes.titulos << titulo;
        bienes.formatos << (c.clase == ColumnasCarga::Clase::Fecha    ? QStringLiteral("dd/mm/yyyy")
                            : c.clase == ColumnasCarga::Clase::Texto ? QStringLiteral("@")
                                                                     : QString());
        // The width is the title length plus 2, but never under 12: a 5-character title gets 12, a
        // 15-character one gets 17.
        bienes.anchos << std::max<double>(12, titulo.size() + 2);
        // The help rows are in the same order as the titles of the Bienes sheet.
        ayuda.filas << QVariantList{titulo, Explicacion(QString::fromLatin1(c.campo))};
    }
    const QString xlsx = carpeta.filePath(QStringLiteral("plantilla-carga-inicial.xlsx"));
    // If the workbook fails, the program stops with 1 and no CSV is written.
    if (!EscribirXlsx(xlsx, {bienes, ayuda})) {
        std::fprintf(stderr, "No se pudo escribir %s\n", qPrintable(xlsx));
        return 1;
    }
    QFile csv(carpeta.filePath(QStringLiteral("plantilla-carga-inicial.csv")));
    // Unlike the workbook failure, this one exits with 1 without a message.
    if (!csv.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    // The UTF-8 byte order mark comes first, then the titles joined with ";" and a CRLF ending;
    // the CSV holds only this header line.
    csv.write("\xEF\xBB\xBF" + bienes.titulos.join(u';').toUtf8() + "\r\n");
    // The CSV is flushed and closed by the QFile destructor when main returns.
    return 0;
}
