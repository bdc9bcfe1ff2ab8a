#include "InformeConciliacion.h"

#include "EscritorCsv.h"
#include "LibFunciones.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString Importe(double v) {
    return LibFunciones::FormatoImporte(v);
}

// The columns that hold numbers (right-aligned in the text table).
bool EsNumero(int columna) {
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
    return {f.cuenta,
            f.descripcion,
            QString::number(f.bienes),
            Importe(f.costo),
            Importe(f.acumulada),
            Importe(f.Neto()),
            f.cuentaAcumulada,
            Importe(f.saldoCuenta),
            Importe(f.saldoAcumulada),
            Importe(f.DiferenciaCosto()),
            Importe(f.DiferenciaAcumulada()),
            f.Observacion()};
}

QString InformeConciliacion::Texto(const ConciliacionBienes& c) {
    QStringList lineas{c.Resumen()};
    if (!c.error.isEmpty() || c.filas.isEmpty()) return lineas.first();
    QList<QStringList> tabla{Titulos()};
    for (const FilaConciliacion& f : c.filas)
        tabla << Celdas(f);
    QList<qsizetype> anchos(Titulos().size(), 0);
    for (const QStringList& fila : tabla)
        for (int i = 0; i < fila.size(); ++i)
            anchos[i] = std::max(anchos[i], fila.at(i).size());
    for (const QStringList& fila : tabla) {
        QStringList celdas;
        for (int i = 0; i < fila.size(); ++i)
            celdas << (EsNumero(i) ? fila.at(i).rightJustified(anchos[i])
                                   : fila.at(i).leftJustified(anchos[i]));
        lineas << QStringLiteral("  ") + celdas.join(QStringLiteral("  ")).trimmed();
    }
    return lineas.join(u'\n');
}

QString InformeConciliacion::NombreArchivo(const QDate& fecha) {
    return QStringLiteral("conciliacion-%1.csv").arg(fecha.toString(Qt::ISODate));
}

QString InformeConciliacion::Ruta(const QDate& fecha, const QString& junto) {
    QString carpeta;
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
    const bool nuevo = !agregar || !archivo.exists() || archivo.size() == 0;
    if (!archivo.open(agregar ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error =
                QStringLiteral("No se pudo escribir la conciliación %1: %2").arg(ruta, archivo.errorString());
        return false;
    }
    QByteArray datos = nuevo ? QByteArray(EscritorCsv::Marca) : QByteArray("\r\n");
    datos += EscritorCsv::Linea({c.Resumen()});
    if (c.error.isEmpty()) {
        datos += EscritorCsv::Linea(Titulos());
        for (const FilaConciliacion& f : c.filas)
            datos += EscritorCsv::Linea(Celdas(f));
    }
    if (archivo.write(datos) != datos.size() || !archivo.flush()) {
        if (error)
            *error =
                QStringLiteral("No se pudo escribir la conciliación %1: %2").arg(ruta, archivo.errorString());
        return false;
    }
    return true;
}
