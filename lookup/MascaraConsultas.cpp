/*
 * Reads and writes the query-definition file as consecutive fixed-size records. Recorrer reads
 * RegistroMascara::Largo bytes at a time, decodes each chunk and passes it to a visitor that
 * returns false to stop: Buscar stops at the first matching table, and Leer keeps every record.
 * Escribir goes through QSaveFile, so the old file stays in place until commit succeeds.
 */
#include "MascaraConsultas.h"

#include "TextoConsulta.h"

#include <QFile>
#include <QSaveFile>

namespace {

template <typename Visitar>
void Recorrer(const QString& ruta, Visitar visitar) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return;
    while (!archivo.atEnd()) {
        const QByteArray bytes = archivo.read(RegistroMascara::Largo);
        // An empty read while not at the end (a read error) ends the walk instead of retrying at
        // the same position.
        if (bytes.isEmpty()) break;
        if (!visitar(RegistroMascara::Decodificar(bytes))) break;
    }
}

} // namespace

std::optional<RegistroMascara> MascaraConsultas::Buscar(const QString& ruta, const QString& tabla) {
    std::optional<RegistroMascara> hallado;
    const QString buscada = TextoConsulta::Recortar(tabla);
    Recorrer(ruta, [&](const RegistroMascara& r) {
        // Returning true moves on to the next record. The stored name needs no trimming because
        // Decodificar already removed its blanks.
        if (r.tabla.compare(buscada, Qt::CaseInsensitive) != 0) return true;
        hallado = r;
        return false;
    });
    return hallado;
}

QList<RegistroMascara> MascaraConsultas::Leer(const QString& ruta) {
    QList<RegistroMascara> registros;
    Recorrer(ruta, [&](const RegistroMascara& r) {
        registros.append(r);
        return true;
    });
    return registros;
}

bool MascaraConsultas::Escribir(const QString& ruta, const QList<RegistroMascara>& registros, QString* error) {
    QSaveFile archivo(ruta);
    if (archivo.open(QIODevice::WriteOnly)) {
        for (const RegistroMascara& r : registros) archivo.write(r.Codificar());
        if (archivo.commit()) return true;
    }
    if (error) *error = archivo.errorString();
    return false;
}
