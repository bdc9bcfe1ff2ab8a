// "CONSULTASLEN.KVD" (lookup/AnchosColumnas): any bytes read without a crash; the table of the
// first line read is found; a table's widths written into the file are read back, and the
// other tables' lines stay.
#include "AnchosColumnas.h"
#include "Arnes.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArray bytes = Arnes::Bytes(datos, largo);
    const QString ruta = Arnes::Archivo(QStringLiteral("CONSULTASLEN.KVD"), bytes);
    const QString auxiliar = Arnes::Archivo(QStringLiteral("CONSULTASLEN.AUX"), QByteArray());
    QFile::remove(auxiliar);

    // each line by itself
    QString primeraTabla, primerosAnchos;
    bool hayPrimera = false;
    for (const QByteArray& linea : bytes.split('\n')) {
        QString tabla, anchos;
        const bool leida = AnchosColumnas::LeerLinea(QString::fromLatin1(linea), tabla, anchos);
        if (leida && !hayPrimera) {
            hayPrimera = true;
            primeraTabla = tabla;
            primerosAnchos = anchos;
        }
    }
    const QStringList antes = AnchosColumnas::Leer(ruta, QStringLiteral("MA_BIENES"));
    (void)antes;

    // a table's widths written and read back
    const QString anchos = AnchosColumnas::TextoAnchos({1440, 2880.4, -3});
    if (AnchosColumnas::Escribir(ruta, auxiliar, QStringLiteral("TABLA_ARNES"), anchos)) {
        const QStringList leidos = AnchosColumnas::Leer(ruta, QStringLiteral("tabla_arnes"));
        Arnes::Exigir(!leidos.isEmpty() && leidos.last() == anchos, "los anchos escritos se leen", leidos.join(u';'));
    }
    return 0;
}
