#include "PlantillaCarga.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace PlantillaCarga {

QString Ruta(const QString& extension) {
    const QString nombre = QStringLiteral("plantilla-carga-inicial.") + extension;
    const QString carpeta = QCoreApplication::applicationDirPath();
    // beside the program (a build), the package's data folder beside its program folder
    // (/usr/lib/bienesdeuso -> /usr/share/bienesdeuso), then the system's data folders
    for (const QString& ruta : {QDir(carpeta).filePath(nombre),
                                QDir(carpeta).filePath(QStringLiteral("../../share/bienesdeuso/") + nombre)})
        if (QFileInfo(ruta).isFile()) return QDir::cleanPath(ruta);
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                  QStringLiteral("bienesdeuso/") + nombre);
}

QString GuardarCopia(const QString& destino, QString* error) {
    QString ruta = destino.trimmed();
    QString extension = QFileInfo(ruta).suffix().toLower();
    if (extension != QStringLiteral("csv") && extension != QStringLiteral("xlsx")) {
        ruta += QStringLiteral(".xlsx");
        extension = QStringLiteral("xlsx");
    }
    const QString origen = Ruta(extension);
    QFile leido(origen);
    if (origen.isEmpty() || !leido.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("No se encontró la plantilla plantilla-carga-inicial.") + extension +
                 QStringLiteral(" del programa: vuelva a instalarlo.");
        return {};
    }
    // written whole or not at all: a file the user had there is never left half replaced
    QSaveFile copia(ruta);
    if (!copia.open(QIODevice::WriteOnly) || copia.write(leido.readAll()) < 0 || !copia.commit()) {
        *error = QStringLiteral("No se pudo guardar la plantilla en ") + ruta + QStringLiteral(": ") +
                 copia.errorString();
        return {};
    }
    return ruta;
}

} // namespace PlantillaCarga
