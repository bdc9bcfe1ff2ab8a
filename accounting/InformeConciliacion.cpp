/*
 * Turns a reconciliation into a table in two forms: padded text for the screen and CSV for a file.
 * Celdas and CeldasCsv both build their rows through CeldasCon and differ only in how amounts are
 * written. Texto sizes each column to its widest cell, and EsNumero decides which columns are
 * right-aligned. Ruta picks the folder and NombreArchivo the name, and EscribirCsv then either
 * creates the file or appends a further table to it.
 */
#include "InformeConciliacion.h"

#include "EscritorCsv.h"
#include "LibFunciones.h"
#include "NumeroTexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// In the CSV file: a decimal comma and no group separator, whatever the locale, the convention
// of a spreadsheet program in Spanish (the one the ";" separator is for).
QString ImporteCsv(double v) {
    // A value that the rounding writes as 34000000.00 becomes 34000000,00.
    return NumeroTexto::Redondeado(v, 2).replace(u'.', u',');
}

// The cells of a row with amounts written by importe; the figures a row cannot compare are
// left empty (the books of an account this user does not see, the depreciation the register
// does not hold at the date).
QStringList CeldasCon(const FilaConciliacion& f, QString (*importe)(double)) {
    // noVisible blanks the book columns and sinDepreciacion blanks the depreciation columns. The
    // accumulated-depreciation difference needs both figures, so it shows only when neither flag
    // is set.
    const bool libros = !f.noVisible, depreciacion = !f.sinDepreciacion;
    auto si = [importe](bool hay, double v) { return hay ? importe(v) : QString(); };
    // The twelve cells must follow the order of Titulos(), because both Texto and the CSV line
    // them up by position. The cost is always filled in.
    return {f.cuenta,
            f.descripcion,
            QString::number(f.bienes),
            importe(f.costo),
            si(depreciacion, f.acumulada),
            si(depreciacion, f.Neto()),
            f.cuentaAcumulada,
            si(libros, f.saldoCuenta),
            si(libros, f.saldoAcumulada),
            si(libros, f.DiferenciaCosto()),
            si(libros && depreciacion, f.DiferenciaAcumulada()),
            f.Observacion()};
}

QString ImporteUsuario(double v) {
    return LibFunciones::FormatoImporte(v);
}

// The columns that hold numbers (right-aligned in the text table).
bool EsNumero(int columna) {
    // Column 6 holds the depreciation account's code and column 11 the remark, so both are text
    // and stay left-aligned.
    return (columna >= 2 && columna <= 5) || (columna >= 7 && columna <= 10);
}

} // namespace

const QStringList& InformeConciliacion::Titulos() {
    static const QStringList titulos = {QStringLiteral("Cuenta"),           QStringLiteral("Descripción"),
                                        QStringLiteral("Bienes"),           QStringLiteral("Costo"),
                                        QStringLiteral("Dep. Acumulada"),   QStringLiteral("Valor Neto"),
                                        QStringLiteral("Cta. Dep. Acum."),  QStringLiteral("Saldo Cuenta"),
                                        QStringLiteral("Saldo Dep. Acum."), QStringLiteral("Dif. Costo"),
                                        QStringLiteral("Dif. Dep. Acum."),  QStringLiteral("Observación")};
    return titulos;
}

QStringList InformeConciliacion::Celdas(const FilaConciliacion& f) {
    return CeldasCon(f, ImporteUsuario);
}

QStringList InformeConciliacion::CeldasCsv(const FilaConciliacion& f) {
    return CeldasCon(f, ImporteCsv);
}

QString InformeConciliacion::Texto(const ConciliacionBienes& c) {
    QStringList lineas{c.Resumen()};
    // When there is an error or there are no rows, only the summary line is returned.
    if (!c.error.isEmpty() || c.filas.isEmpty()) return lineas.first();
    QList<QStringList> tabla{Titulos()};
    for (const FilaConciliacion& f : c.filas)
        tabla << Celdas(f);
    // Every row from CeldasCon has exactly as many cells as there are titles, so the widths list
    // has one entry per column.
    QList<qsizetype> anchos(Titulos().size(), 0);
    for (const QStringList& fila : tabla)
        for (int i = 0; i < fila.size(); ++i)
            anchos[i] = std::max(anchos[i], fila.at(i).size());
    for (const QStringList& fila : tabla) {
        QStringList celdas;
        for (int i = 0; i < fila.size(); ++i)
            celdas << (EsNumero(i) ? fila.at(i).rightJustified(anchos[i])
                                   : fila.at(i).leftJustified(anchos[i]));
        // Trimming drops the padding after the last column before the two-space indent is added.
        lineas << QStringLiteral("  ") + celdas.join(QStringLiteral("  ")).trimmed();
    }
    return lineas.join(u'\n');
}

QString InformeConciliacion::NombreArchivo(const QDate& fecha) {
    // Qt::ISODate writes the date as yyyy-MM-dd.
    return QStringLiteral("conciliacion-%1.csv").arg(fecha.toString(Qt::ISODate));
}

QString InformeConciliacion::Ruta(const QDate& fecha, const QString& junto) {
    QString carpeta;
    // A folder given is used as it is; any other path, whether or not it exists, stands for its
    // parent folder. Only the documents folder, or the home folder when it is empty, is created if
    // missing.
    if (!junto.trimmed().isEmpty()) {
        const QFileInfo info(junto.trimmed());
        carpeta = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    } else {
        carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (carpeta.isEmpty()) carpeta = QDir::homePath();
        QDir().mkpath(carpeta);
    }
    return QDir(carpeta).filePath(NombreArchivo(fecha));
}

bool InformeConciliacion::EscribirCsv(const ConciliacionBienes& c, const QString& ruta, QString* error,
                                      bool agregar) {
    QFile archivo(ruta);
    // This is decided before the open, because opening in Append mode creates the file.
    const bool nuevo = !agregar || !archivo.exists() || archivo.size() == 0;
    if (!archivo.open(agregar ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error =
                QStringLiteral("No se pudo escribir la conciliación %1: %2").arg(ruta, archivo.errorString());
        return false;
    }
    // A new file starts with the writer's Marca. An appended table is instead preceded by "\r\n"
    // to set it apart from what the file already holds.
    QByteArray datos = nuevo ? QByteArray(EscritorCsv::Marca) : QByteArray("\r\n");
    datos += EscritorCsv::Linea({c.Resumen()});
    // Unlike Texto, the titles are written even when there are no rows; only an error limits the
    // table to its summary line.
    if (c.error.isEmpty()) {
        datos += EscritorCsv::Linea(Titulos());
        for (const FilaConciliacion& f : c.filas)
            datos += EscritorCsv::Linea(CeldasCsv(f));
    }
    // A short write and a failed flush both give the same message, and whatever part was written
    // stays in the file.
    if (archivo.write(datos) != datos.size() || !archivo.flush()) {
        if (error)
            *error =
                QStringLiteral("No se pudo escribir la conciliación %1: %2").arg(ruta, archivo.errorString());
        return false;
    }
    return true;
}
