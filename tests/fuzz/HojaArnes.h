// Shared pieces of the spreadsheet readers' harnesses (fuzz_lector*.cpp): the promises every
// sheet read keeps, whatever the bytes, and a zip container made in memory around a part, so
// that the fuzzer works on the XML instead of on the zip layer.
#pragma once

#include "Arnes.h"
#include "Hoja.h"
#include "LimitesLectura.h"

#include <QBuffer>
#include <QList>
#include <QPair>

#include <quazip.h>
#include <quazipfile.h>

namespace HojaArnes {

// The promises: a sheet is read or refused with a sentence; a sheet read holds no more rows,
// columns and characters than the limits allow, and numbers its rows as a spreadsheet can.
inline void Revisar(const Hoja& hoja) {
    if (!hoja.leida()) {
        Arnes::Exigir(!hoja.error.trimmed().isEmpty(), "un archivo rechazado dice por qué");
        return;
    }
    Arnes::Exigir(hoja.filas.size() < LimitesLectura::Filas, "no más filas que el límite");
    QList<FilaHoja> todas = hoja.filas;
    todas.prepend(hoja.encabezado);
    for (const FilaHoja& f : todas) {
        Arnes::Exigir(f.numero >= 1 && f.numero <= LimitesLectura::NumeroDeFila, "número de fila posible",
                      QString::number(f.numero));
        Arnes::Exigir(f.celdas.size() <= LimitesLectura::Columnas, "no más columnas que el límite");
        for (const Celda& c : f.celdas) {
            Arnes::Exigir(c.texto.size() <= LimitesLectura::LargoCelda, "ninguna celda pasa el largo");
            if (c.tipo == Celda::Tipo::Texto && c.defecto.isEmpty())
                for (const QChar ch : c.texto)
                    Arnes::Exigir(ch.unicode() >= 0x20 || ch == u'\n' || ch == u'\t' || ch == u'\r',
                                  "un texto aceptado no tiene caracteres de control");
        }
    }
}

// A zip container holding the parts given (name, bytes).
inline QByteArray Contenedor(const QList<QPair<QString, QByteArray>>& partes) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate)) Arnes::Falla("no se pudo crear el contenedor");
    for (const auto& [nombre, datos] : partes) {
        QuaZipFile parte(&zip);
        if (!parte.open(QIODevice::WriteOnly, QuaZipNewInfo(nombre)))
            Arnes::Falla("no se pudo crear una parte");
        parte.write(datos);
        parte.close();
    }
    zip.close();
    return bytes;
}

} // namespace HojaArnes
