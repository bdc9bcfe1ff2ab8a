/*
 * Turns a CuadroBienes into its two outputs: a text table for printing and a workbook written
 * through EscribirXlsx. Both read every row through Cifras, so the order of Titulos and the
 * handling of unknown figures are the same in each. Celdas formats the figures with Importe for
 * the text, while Hoja keeps them as numbers for the sheet. The historic rows and their total
 * always come first. The restated rows and total are added only when the schedule is marked
 * reexpresado, after an empty line in the text and as a second sheet in the workbook. Ruta and
 * RutaPdf choose where the files go.
 */
#include "InformeCuadro.h"

#include "EscritorPlanilla.h"
#include "SerieIndices.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString Dia(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Lays out the title row, one row per account and the total last, as columns. Each column is as
// wide as its longest text. The account and description are padded on the right, and the amounts
// from the third column on are aligned to the right.
QString Tabla(const QList<FilaCuadro>& filas, const FilaCuadro& total) {
    QList<QStringList> tabla{InformeCuadro::Titulos()};
    for (const FilaCuadro& f : filas)
        tabla << InformeCuadro::Celdas(f);
    tabla << InformeCuadro::Celdas(total);
    // Widths are indexed by column, so every row needs as many cells as Titulos. Celdas gives that
    // many.
    QList<qsizetype> anchos(InformeCuadro::Titulos().size(), 0);
    for (const QStringList& fila : tabla)
        for (int i = 0; i < fila.size(); ++i)
            anchos[i] = std::max(anchos[i], fila.at(i).size());
    QStringList lineas;
    for (const QStringList& fila : tabla) {
        QStringList celdas;
        for (int i = 0; i < fila.size(); ++i)
            celdas << (i >= 2 ? fila.at(i).rightJustified(anchos[i]) : fila.at(i).leftJustified(anchos[i]));
        // Cells are separated by two spaces, and trimmed drops the padding at the ends of the
        // joined line before the two-space indent is put in front.
        lineas << QStringLiteral("  ") + celdas.join(QStringLiteral("  ")).trimmed();
    }
    return lineas.join(u'\n');
}

// Builds one sheet. The account and description columns get the text format "@" and widths 12 and
// 32, and every amount column gets a thousands-separated two-decimal number format and width 18.
HojaEscrita Hoja(const QString& nombre, const QList<FilaCuadro>& filas, const FilaCuadro& total) {
    HojaEscrita hoja;
    hoja.nombre = nombre;
    hoja.titulos = InformeCuadro::Titulos();
    hoja.formatos = {QStringLiteral("@"), QStringLiteral("@")};
    hoja.anchos = {12, 32};
    for (int c = 2; c < hoja.titulos.size(); ++c) {
        hoja.formatos << QStringLiteral("#,##0.00");
        hoja.anchos << 18;
    }
    QList<FilaCuadro> todas = filas;
    todas << total;
    for (const FilaCuadro& f : todas) {
        // An empty description is passed as a null QVariant rather than as an empty text.
        QVariantList celdas{f.cuenta, f.descripcion.isEmpty() ? QVariant() : QVariant(f.descripcion)};
        for (const auto& cifra : InformeCuadro::Cifras(f))
            celdas << (cifra ? QVariant(double(*cifra) / 10000.0) : QVariant(CuadroBienes::NoSeConoce));
        hoja.filas << celdas;
    }
    return hoja;
}

} // namespace

const QString InformeCuadro::HojaHistorica = QStringLiteral("Cuadro");
const QString InformeCuadro::HojaReexpresada = QStringLiteral("Cuadro reexpresado");

const QStringList& InformeCuadro::Titulos() {
    static const QStringList titulos = {QStringLiteral("Cuenta"),
                                        QStringLiteral("Rubro"),
                                        QStringLiteral("Valor al comienzo"),
                                        QStringLiteral("Aumentos"),
                                        QStringLiteral("Disminuciones"),
                                        QStringLiteral("Valor al cierre"),
                                        QStringLiteral("Depreciación acumulada al comienzo"),
                                        QStringLiteral("Depreciación de las disminuciones"),
                                        QStringLiteral("Depreciación del ejercicio"),
                                        QStringLiteral("Depreciación acumulada al cierre"),
                                        QStringLiteral("Neto resultante"),
                                        QStringLiteral("Neto resultante del ejercicio anterior")};
    return titulos;
}

QString InformeCuadro::Importe(qint64 v) {
    // to the cent, half away from zero
    const qint64 absoluto = v < 0 ? -v : v;
    // Rounds on the absolute value: 123456789 gives (123456789 + 50) / 100 = 1234568 cents. That
    // is 12345 whole, with a point inserted every three digits from the right, and reads as
    // 12.345,68.
    const qint64 centavos = (absoluto + 50) / 100;
    QString entero = QString::number(centavos / 100);
    for (qsizetype i = entero.size() - 3; i > 0; i -= 3)
        entero.insert(i, u'.');
    const QString texto = entero + u',' + QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
    // Parentheses are used only when something nonzero is left after rounding, so -49 rounds to 0
    // cents and reads 0,00, not (0,00).
    return v < 0 && centavos > 0 ? u'(' + texto + u')' : texto;
}

QList<std::optional<qint64>> InformeCuadro::Cifras(const FilaCuadro& f) {
    // The four value figures are always given. The six figures from accumulated depreciation
    // through to the previous net are given only when the row's depreciation is known, so an
    // unknown depreciation also leaves both net figures unknown.
    QList<std::optional<qint64>> cifras{f.comienzo, f.aumentos, f.disminuciones, f.Cierre()};
    for (const qint64 v :
         {f.depComienzo, f.depDisminuciones, f.depEjercicio, f.DepCierre(), f.Neto(), f.NetoAnterior()})
        cifras << (f.depreciacionConocida ? std::optional<qint64>(v) : std::nullopt);
    return cifras;
}

QStringList InformeCuadro::Celdas(const FilaCuadro& f) {
    QStringList celdas{f.cuenta, f.descripcion};
    for (const auto& cifra : Cifras(f))
        celdas << (cifra ? Importe(*cifra) : CuadroBienes::NoSeConoce);
    return celdas;
}

QString InformeCuadro::Titulo(const CuadroBienes& c) {
    return QStringLiteral("Cuadro de bienes de uso del ejercicio %1 (%2 al %3)")
        .arg(c.ejercicio)
        .arg(Dia(c.desde), Dia(c.hasta));
}

QString InformeCuadro::TituloReexpresado(const CuadroBienes& c, const QString& serie) {
    // The month shown is that of the closing date, and the index is the one stored for the close.
    // The series name is appended as ", serie X" only when one is given.
    return QStringLiteral("Cuadro reexpresado en moneda de %1 (índice %2%3)")
        .arg(SerieIndices::MesTexto(SerieIndices::Mes(c.hasta.year(), c.hasta.month())),
             SerieIndices::IndiceTexto(c.indiceCierre),
             serie.isEmpty() ? QString() : QStringLiteral(", serie %1").arg(serie));
}

QString InformeCuadro::Texto(const CuadroBienes& c, const QString& serie) {
    QStringList partes{Titulo(c), Tabla(c.filas, c.total)};
    if (!c.Nota().isEmpty()) partes << c.Nota();
    if (c.reexpresado)
        partes << QString() << TituloReexpresado(c, serie) << Tabla(c.reexpresadas, c.totalReexpresado);
    return partes.join(u'\n');
}

QString InformeCuadro::NombreArchivo(int ejercicio) {
    return QStringLiteral("cuadro-bienes-%1.xlsx").arg(ejercicio);
}

QString InformeCuadro::Ruta(int ejercicio, const QString& junto) {
    // A given path ending in .xlsx in any case, and not a folder, is used as the file itself. An
    // existing folder, or any other text taken as a folder, receives cuadro-bienes-<year>.xlsx:
    // "salida" gives the relative path salida/cuadro-bienes-2025.xlsx. Unlike the default folder,
    // a given folder is not created.
    const QString dado = junto.trimmed();
    if (!dado.isEmpty()) {
        const QFileInfo info(dado);
        if (!info.isDir() && info.suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0)
            return info.absoluteFilePath();
        return QDir(info.isDir() ? info.absoluteFilePath() : dado).filePath(NombreArchivo(ejercicio));
    }
    // With no path given, the documents folder is used, or the home folder when the platform
    // reports none. That folder is created if it is missing.
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (carpeta.isEmpty()) carpeta = QDir::homePath();
    QDir().mkpath(carpeta);
    return QDir(carpeta).filePath(NombreArchivo(ejercicio));
}

QString InformeCuadro::RutaPdf(const QString& rutaPlanilla) {
    const QFileInfo info(rutaPlanilla);
    // completeBaseName drops only the last suffix, so a/cuadro.v2.xlsx gives a/cuadro.v2.pdf.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

bool InformeCuadro::EscribirPlanilla(const CuadroBienes& c, const QString& ruta, QString* error) {
    // The historic sheet is always first. The restated sheet is added only for a restated
    // schedule.
    QList<HojaEscrita> hojas{Hoja(HojaHistorica, c.filas, c.total)};
    if (c.reexpresado) hojas << Hoja(HojaReexpresada, c.reexpresadas, c.totalReexpresado);
    if (!EscribirXlsx(ruta, hojas)) {
        if (error) *error = QStringLiteral("No se pudo escribir la planilla del cuadro %1.").arg(ruta);
        return false;
    }
    return true;
}
