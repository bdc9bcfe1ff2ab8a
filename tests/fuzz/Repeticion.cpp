// The replay of a harness's kept inputs without libFuzzer: every file under the folders given
// (the seeds and the failing inputs found, tests/fuzz/<harness>/) goes once through the
// harness's entry point. A broken promise or a crash fails the test; the file's name is printed
// first, so the failing input is known.
#include "Arnes.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    QStringList archivos;
    for (int i = 1; i < argc; ++i) {
        const QString ruta = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(ruta).isFile()) {
            archivos << ruta;
            continue;
        }
        QDirIterator it(ruta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) archivos << it.next();
    }
    std::sort(archivos.begin(), archivos.end());
    if (archivos.isEmpty()) {
        std::fprintf(stderr, "sin casos que repetir\n");
        return 1;
    }
    for (const QString& ruta : archivos) {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "no se pudo leer %s\n", qPrintable(ruta));
            return 1;
        }
        const QByteArray datos = f.readAll();
        std::fprintf(stderr, "%s\n", qPrintable(ruta));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(datos.constData()), size_t(datos.size()));
    }
    std::printf("%lld casos repetidos\n", static_cast<long long>(archivos.size()));
    return 0;
}
