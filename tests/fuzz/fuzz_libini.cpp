// INI files (library/LibIni): any bytes read without a crash, for any section and key; a key
// added in a section of its own is read back.
#include "Arnes.h"
#include "LibIni.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArray bytes = Arnes::Bytes(datos, largo);
    // the section and key asked for come from the input's last line
    const qsizetype fin = bytes.lastIndexOf('\n');
    const QString pedido = QString::fromUtf8(fin < 0 ? bytes : bytes.mid(fin + 1));
    const QString seccion = pedido.section(u'|', 0, 0), clave = pedido.section(u'|', 1);
    const QString ruta = Arnes::Archivo(QStringLiteral("ARNES.INI"), bytes);
    (void)LibIni::Leer(ruta, seccion, clave, QStringLiteral("defecto"));
    (void)LibIni::Leer(ruta, QStringLiteral("MACHINE|USER"), QStringLiteral("FlatToolbars"));
    (void)LibIni::Ubicar(ruta);

    if (!bytes.toLower().contains("arnesseccion")) {
        const QString otra = Arnes::Archivo(QStringLiteral("ARNES2.INI"),
                                            bytes + "\r\n[ArnesSeccion]\r\nClave = \"valor = 1\"\r\n");
        const QString leido = LibIni::Leer(otra, QStringLiteral("arnesseccion"), QStringLiteral("CLAVE"));
        Arnes::Exigir(leido == QStringLiteral("valor = 1"), "la clave agregada se lee", leido);
    }
    return 0;
}
