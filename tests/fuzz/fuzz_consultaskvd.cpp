// The lookup definitions file "consultas.kvd" (lookup/MascaraConsultas, RegistroMascara): any
// bytes read without a crash; a record read encodes and decodes back to itself; the first
// record's table is found by Buscar.
#include "Arnes.h"
#include "MascaraConsultas.h"
#include "RegistroMascara.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArray bytes = Arnes::Bytes(datos, largo);
    const QString ruta = Arnes::Archivo(QStringLiteral("consultas.kvd"), bytes);
    const QList<RegistroMascara> registros = MascaraConsultas::Leer(ruta);
    Arnes::Exigir(registros.size() <= (bytes.size() + RegistroMascara::Largo - 1) / RegistroMascara::Largo,
                  "no mas registros que bloques");
    for (const RegistroMascara& r : registros) {
        const QByteArray codificado = r.Codificar();
        Arnes::Exigir(codificado.size() == RegistroMascara::Largo, "un registro ocupa su largo");
        const RegistroMascara otra = RegistroMascara::Decodificar(codificado);
        Arnes::Exigir(otra.descripcion == r.descripcion && otra.tabla == r.tabla && otra.columnas == r.columnas &&
                          otra.condicion == r.condicion,
                      "un registro leido vuelve igual", r.tabla);
    }
    if (!registros.isEmpty() && !registros.first().tabla.trimmed().isEmpty()) {
        const auto hallado = MascaraConsultas::Buscar(ruta, registros.first().tabla);
        Arnes::Exigir(hallado.has_value(), "Buscar halla la tabla del primer registro", registros.first().tabla);
    }
    // and straight from the bytes, one record
    (void)RegistroMascara::Decodificar(bytes);
    return 0;
}
