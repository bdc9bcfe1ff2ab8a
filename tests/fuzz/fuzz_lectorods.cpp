// The .ods reader (planillas/LectorOds): any bytes as the container itself, and any bytes
// as content.xml of a sound container, are read or refused with a sentence, within the reading
// limits, without a crash or a hang.
#include "HojaArnes.h"
#include "LectorHoja.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    QByteArray bytes = Arnes::Bytes(datos, largo);
    {
        QBuffer crudo(&bytes);
        crudo.open(QIODevice::ReadOnly);
        HojaArnes::Revisar(LectorHoja::LeerOds(crudo, QStringLiteral("crudo.ods")));
    }
    QByteArray documento = HojaArnes::Contenedor({{QStringLiteral("content.xml"), bytes}});
    QBuffer buffer(&documento);
    buffer.open(QIODevice::ReadOnly);
    HojaArnes::Revisar(LectorHoja::LeerOds(buffer, QStringLiteral("documento.ods")));
    return 0;
}
