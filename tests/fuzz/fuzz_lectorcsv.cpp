// The CSV reader (planillas/LectorCsv): any bytes, in any encoding or none, are read or
// refused with a sentence, within the reading limits, without a crash or a hang; the file and
// the same bytes in memory read alike.
#include "HojaArnes.h"
#include "LectorHoja.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArray bytes = Arnes::Bytes(datos, largo);
    const Hoja hoja = LectorHoja::LeerCsv(bytes);
    HojaArnes::Revisar(hoja);
    const Hoja delArchivo = LectorHoja::LeerCsv(Arnes::Archivo(QStringLiteral("bienes.csv"), bytes));
    Arnes::Exigir(delArchivo.leida() == hoja.leida() && delArchivo.filas.size() == hoja.filas.size(),
                  "archivo y memoria leen igual", delArchivo.error + u'|' + hoja.error);
    return 0;
}
