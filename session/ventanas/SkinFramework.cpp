/*
 * Reads a style sheet from disk and sets it on windows. LoadSkin resolves the sheet and keeps its
 * text and path, and ApplyWindow gives that text to a window, so it must follow a load.
 */
#include "SkinFramework.h"

#include "ErrorEjecucion.h"
#include "LibFunciones.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

SkinFramework::SkinFramework(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("SkinFramework1")); }

void SkinFramework::LoadSkin(const QString& archivoEstilo, const QString& archivoConfiguracion) {
    QString ruta = LibFunciones::RutaLocal(archivoEstilo);
    if (QFileInfo(ruta).isDir())
        ruta = QDir(ruta).filePath(QFileInfo(LibFunciones::RutaLocal(archivoConfiguracion)).completeBaseName() +
                                   QStringLiteral(".qss"));
    QFile archivo(ruta);
    // A failed open throws before either field changes, so the last loaded sheet stays.
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ErrorEjecucion(53, QStringLiteral("No se encontró el archivo"), QStringLiteral("SkinFramework"));
    hoja_ = QString::fromUtf8(archivo.readAll());
    archivo_ = ruta;
}

void SkinFramework::ApplyWindow(QWidget* ventana) {
    if (ventana) ventana->setStyleSheet(hoja_);
}
