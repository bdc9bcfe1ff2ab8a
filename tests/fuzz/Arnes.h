// Shared pieces of the fuzzing harnesses (tests/fuzz/fuzz_*.cpp). Each harness is one
// LLVMFuzzerTestOneInput that feeds one reader of outside input with arbitrary bytes and checks
// the reader's promises; their common LLVMFuzzerInitialize is Inicio.cpp. Built two ways:
//   - with clang and libFuzzer (BDU_FUZZ=ON, scripts/fuzz), to search for failing inputs;
//   - with the ordinary build, linked with Repeticion.cpp, as a CTest test that runs every seed
//     and every kept failing input of tests/fuzz/<harness>/ through the same entry point.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo);

namespace Arnes {

// The process's application object (some readers look for the program's folder).
inline void IniciarAplicacion(int* argc, char*** argv) {
    static QCoreApplication* app = nullptr;
    if (!app && !QCoreApplication::instance()) app = new QCoreApplication(*argc, *argv);
}

inline QByteArray Bytes(const uint8_t* datos, size_t largo) {
    return QByteArray(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
}

// A file of the harness's own temporary folder (made once per process) holding the bytes.
inline QString Archivo(const QString& nombre, const QByteArray& contenido) {
    // in memory where the system has it: the file is written at every execution
    static QTemporaryDir carpeta(QFile::exists(QStringLiteral("/dev/shm"))
                                     ? QStringLiteral("/dev/shm/bdu-arnes-XXXXXX")
                                     : QDir::tempPath() + QStringLiteral("/bdu-arnes-XXXXXX"));
    const QString ruta = carpeta.filePath(nombre);
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "no se pudo escribir %s\n", qPrintable(ruta));
        std::abort();
    }
    f.write(contenido);
    f.close();
    return ruta;
}

// A promise of the reader that the input broke: the message, then a crash libFuzzer records.
[[noreturn]] inline void Falla(const char* promesa, const QString& detalle = {}) {
    std::fprintf(stderr, "PROMESA ROTA: %s\n%s\n", promesa, qPrintable(detalle));
    std::abort();
}

inline void Exigir(bool cumplida, const char* promesa, const QString& detalle = {}) {
    if (!cumplida) Falla(promesa, detalle);
}

} // namespace Arnes
