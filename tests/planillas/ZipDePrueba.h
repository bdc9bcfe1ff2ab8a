// A zip container written by the tests of the spreadsheet readers, part by part, as a
// spreadsheet program writes one.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <quazip.h>
#include <quazipfile.h>

// A zip container with the given parts, as a spreadsheet program writes them.
inline void EscribirZip(const QString& ruta, const QList<QPair<QString, QByteArray>>& partes) {
    QuaZip zip(ruta);
    if (!zip.open(QuaZip::mdCreate)) qFatal("no se creó %s", qPrintable(ruta));
    for (const auto& [nombre, contenido] : partes) {
        QuaZipFile parte(&zip);
        if (!parte.open(QIODevice::WriteOnly, QuaZipNewInfo(nombre)))
            qFatal("no se escribió %s", qPrintable(nombre));
        parte.write(contenido);
        parte.close();
    }
    zip.close();
}
