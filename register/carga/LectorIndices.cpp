/*
 * Reads a monthly index series from a small CSV text into SerieIndices, keyed by month. The file
 * overload reads at most one byte more than Bytes and passes the content to the byte overload.
 * That overload checks the size, each line's length and the line count before parsing, then parses
 * with LectorHoja::LeerCsv. One decimal separator is chosen for the whole file from the second
 * column. Each row is then checked in turn, and the first fault ends the read with a message
 * naming its line.
 */
#include "LectorIndices.h"

#include "ConversionCarga.h"
#include "LectorHoja.h"
#include "LibFunciones.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The month of a text: mm/aaaa, aaaa-mm, or a date dd/mm/aaaa (its month); none otherwise.
std::optional<int> Mes(const QString& texto) {
    static const QRegularExpression mesAnio(QStringLiteral("^(\\d{1,2})/(\\d{4})$"));
    static const QRegularExpression anioMes(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
    const QString t = texto.trimmed();
    int anio = 0, mes = 0;
    if (const auto m = mesAnio.match(t); m.hasMatch()) {
        mes = m.captured(1).toInt();
        anio = m.captured(2).toInt();
    } else if (const auto m = anioMes.match(t); m.hasMatch()) {
        anio = m.captured(1).toInt();
        mes = m.captured(2).toInt();
    } else if (const QDate d = LibFunciones::AFecha(t); d.isValid() && t.count(u'/') == 2) {
        anio = d.year();
        mes = d.month();
    }
    // A text matching none of the forms leaves both numbers at zero and is refused here too.
    // 13/2024 and 06/1899 are also refused.
    if (mes < 1 || mes > 12 || anio < 1900) return std::nullopt;
    return SerieIndices::Mes(anio, mes);
}

QString Linea(int numero) {
    return QStringLiteral("línea %1").arg(numero);
}

} // namespace

bool LectorIndices::Leer(const QString& ruta, SerieIndices& serie, QString* error) {
    const QFileInfo info(ruta);
    QFile archivo(ruta);
    if (!info.isFile() || !archivo.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("No se pudo abrir la serie de índices %1.").arg(ruta);
        return false;
    }
    // Reading one byte past the limit lets the byte overload tell a file over Bytes from one that
    // exactly fills it.
    const QByteArray contenido = archivo.read(Bytes + 1);
    serie.archivo = info.fileName();
    if (!Leer(contenido, serie, error)) {
        *error = QStringLiteral("Serie de índices %1: %2").arg(ruta, *error);
        return false;
    }
    return true;
}

bool LectorIndices::Leer(const QByteArray& contenido, SerieIndices& serie, QString* error) {
    // The indices are cleared first, so after a failure the series holds the months accepted
    // before the failing line.
    serie.indices.clear();
    if (contenido.size() > Bytes) {
        *error = QStringLiteral("el archivo pasa de %1 KiB; una serie mensual ocupa mucho menos.")
                     .arg(Bytes / 1024);
        return false;
    }
    int numero = 1;
    qsizetype inicio = 0;
    while (inicio < contenido.size()) {
        qsizetype fin = contenido.indexOf('\n', inicio);
        if (fin < 0) fin = contenido.size();
        if (fin - inicio > LargoLinea) {
            *error = QStringLiteral("la %1 pasa de %2 caracteres.").arg(Linea(numero)).arg(LargoLinea);
            return false;
        }
        if (numero > Lineas + 1) {
            *error = QStringLiteral("el archivo pasa de %1 líneas.").arg(Lineas);
            return false;
        }
        inicio = fin + 1;
        ++numero;
    }
    const Hoja hoja = LectorHoja::LeerCsv(contenido);
    if (!hoja.leida()) {
        *error = hoja.error;
        return false;
    }
    QList<FilaHoja> filas;
    // The reader takes the first non-empty row as the header, so it is put back as the first row.
    // Below, it is skipped only when it is not a month.
    if (!hoja.encabezado.vacia()) filas << hoja.encabezado;
    filas << hoja.filas;
    // the decimal separator, as the load tells it
    int comas = 0, puntos = 0;
    // Each row with a second cell votes through ConversionCarga::Evidencia: positive for comma,
    // negative for point. The majority decides, and a tie, including no votes at all, falls back
    // to the system's decimal separator.
    for (const FilaHoja& f : filas)
        if (f.celdas.size() > 1) {
            const int e = ConversionCarga::Evidencia(f.celdas.at(1).texto);
            comas += e > 0;
            puntos += e < 0;
        }
    const ConversionCarga::Decimal decimal = comas > puntos   ? ConversionCarga::Decimal::Coma
                                             : puntos > comas ? ConversionCarga::Decimal::Punto
                                             : LibFunciones::SeparadorDecimal() == u','
                                                 ? ConversionCarga::Decimal::Coma
                                                 : ConversionCarga::Decimal::Punto;
    for (int i = 0; i < filas.size(); ++i) {
        const FilaHoja& f = filas.at(i);
        QString celdas[3];
        // Only the first three cells are read. A cell with a non-empty defecto ends the read with
        // that text.
        for (int c = 0; c < 3 && c < f.celdas.size(); ++c) {
            if (!f.celdas.at(c).defecto.isEmpty()) {
                *error = QStringLiteral("%1: %2.").arg(Linea(f.numero), f.celdas.at(c).defecto);
                return false;
            }
            celdas[c] = f.celdas.at(c).Mostrar().trimmed();
        }
        const auto mes = Mes(celdas[0]);
        // a first line that is no month is the title
        if (!mes && i == 0) continue;
        if (!mes) {
            *error = QStringLiteral("la %1 no empieza con un mes (mm/aaaa o aaaa-mm): «%2».")
                         .arg(Linea(f.numero), celdas[0].left(40));
            return false;
        }
        // A filled third cell is refused. With a comma separator, a comma decimal splits the
        // index, so 01/2024,123,45 gives the cells 01/2024, 123 and 45, which is the case the
        // message names.
        if (!celdas[2].isEmpty()) {
            *error =
                QStringLiteral("la %1 tiene más de dos columnas (con coma decimal, separe con punto y coma).")
                    .arg(Linea(f.numero));
            return false;
        }
        const auto plano = ConversionCarga::Plano(celdas[1], decimal);
        // A minus sign is caught on the plain text before parsing, so a negative index is reported
        // as not greater than zero rather than as not a number. Zero itself is caught after
        // parsing.
        if (plano && plano->startsWith(u'-')) {
            *error = QStringLiteral("el índice de la %1 (%2) no es mayor que cero.")
                         .arg(Linea(f.numero), celdas[1]);
            return false;
        }
        const auto indice = plano ? SerieIndices::DeTexto(*plano) : std::nullopt;
        if (!indice) {
            *error = QStringLiteral("el índice de la %1 («%2») no es un número con %3 (hasta %4 decimales).")
                         .arg(Linea(f.numero), celdas[1].left(40),
                              decimal == ConversionCarga::Decimal::Coma ? QStringLiteral("coma decimal")
                                                                        : QStringLiteral("punto decimal"))
                         .arg(SerieIndices::Decimales);
            return false;
        }
        if (*indice <= 0) {
            *error = QStringLiteral("el índice de la %1 (%2) no es mayor que cero.")
                         .arg(Linea(f.numero), celdas[1]);
            return false;
        }
        // 03/2024 and 2024-03 become the same key, so writing one month in two forms also counts
        // as a repeat.
        if (serie.indices.contains(*mes)) {
            *error =
                QStringLiteral("la %1 repite el mes %2.").arg(Linea(f.numero), SerieIndices::MesTexto(*mes));
            return false;
        }
        serie.indices.insert(*mes, *indice);
    }
    // A file with only a title line, or with no rows, ends here.
    if (serie.indices.isEmpty()) {
        *error = QStringLiteral("no tiene ningún mes con su índice.");
        return false;
    }
    return true;
}
