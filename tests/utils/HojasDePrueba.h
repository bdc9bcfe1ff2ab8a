// What the tests of the spreadsheet readers share: a zip container written part by part, as a
// spreadsheet program writes one, the XML of a worksheet and of a text cell, and the texts of a
// row as read.
#pragma once

#include "Hoja.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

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

inline QByteArray HojaXlsx(const QByteArray& filas, const QByteArray& combinadas = {}) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
           "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
           filas + "</sheetData>" + combinadas + "</worksheet>";
}

inline QByteArray CeldaXlsx(const char* ref, const char* texto) {
    return QByteArray("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + texto + "</t></is></c>";
}

// The cells of a row as the reader shows them, separated by "|".
inline QString Textos(const FilaHoja& fila) {
    QStringList t;
    for (const Celda& c : fila.celdas)
        t << c.Mostrar();
    return t.join(u'|');
}
