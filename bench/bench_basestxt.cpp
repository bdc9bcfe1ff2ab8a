// Reading "BASES.TXT" of 10 MB (and of 5 MB, to see the time grow with the size alone): lines
// alternately in UTF-8 and Windows-1252, as a suite's file with lines this program appended.
//
//   bench_basestxt [megabytes]     (10 by default)
#include "BasesTxt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QString escribir(const QTemporaryDir& dir, const QString& nombre, qint64 bytes) {
    const QString ruta = dir.filePath(nombre);
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) std::exit(1);
    qint64 escritos = 0;
    for (int i = 0; escritos < bytes; ++i) {
        const QByteArray linea = (i % 2 ? QByteArray("BASE\xd1") : QByteArray("BASE\xc3\x91")) + QByteArray::number(i) +
                                 " / SRV" + QByteArray::number(i % 7) + ",BASE,BASE,Q09OVEE=,SRV:1450\r\n";
        f.write(linea);
        escritos += linea.size();
    }
    return ruta;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int mb = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10;
    QTemporaryDir dir;
    for (const int tamano : {mb, mb / 2}) {
        const QString ruta = escribir(dir, QStringLiteral("BASES_%1.TXT").arg(tamano), qint64(tamano) << 20);
        QElapsedTimer t;
        t.start();
        const auto conexiones = BasesTxt::Leer(ruta);
        const qint64 ms = t.elapsed();
        std::printf("BASES.TXT de %d MB: %lld conexiones leidas en %lld ms\n", tamano,
                    static_cast<long long>(conexiones.size()), static_cast<long long>(ms));
    }
    return 0;
}
