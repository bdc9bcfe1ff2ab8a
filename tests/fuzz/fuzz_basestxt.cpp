// "BASES.TXT" (session/BasesTxt): any bytes, in UTF-8 or Windows-1252 or neither, read without a
// crash; every connection read has a key, no field holds "," or a line break, and there are no
// more connections than lines. The file and a device holding the same bytes read alike.
#include "Arnes.h"
#include "BasesTxt.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    QByteArray bytes = Arnes::Bytes(datos, largo);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QList<ConexionRegistrada> leidas = BasesTxt::Leer(buffer);
    const qsizetype lineas = bytes.count('\n') + bytes.count('\r') + 1;
    Arnes::Exigir(leidas.size() <= lineas, "no mas conexiones que lineas");
    for (const ConexionRegistrada& c : leidas) {
        Arnes::Exigir(!c.Clave.isEmpty(), "cada conexion tiene clave");
        for (const QString* campo : {&c.Clave, &c.Base, &c.Base2, &c.BaseGuardada, &c.Servidor})
            Arnes::Exigir(BasesTxt::CampoAdmitido(*campo) && campo->size() <= BasesTxt::LargoMaximoLinea,
                          "un campo no tiene comas ni saltos", *campo);
    }
    // through a file, as the program reads it (and the lookup of the first key)
    const QString ruta = Arnes::Archivo(QStringLiteral("BASES.TXT"), bytes);
    const QList<ConexionRegistrada> delArchivo = BasesTxt::Leer(ruta);
    Arnes::Exigir(delArchivo.size() == leidas.size(), "archivo y dispositivo leen igual");
    if (!leidas.isEmpty()) {
        const auto hallada = BasesTxt::Buscar(ruta, leidas.first().Clave);
        Arnes::Exigir(hallada.has_value() && hallada->Clave == leidas.first().Clave.trimmed(), "se halla la primera clave",
                      leidas.first().Clave);
    }
    return 0;
}
