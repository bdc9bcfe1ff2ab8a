// The start of every harness, run once before the first input: the process's application object.
#include "Arnes.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Arnes::IniciarAplicacion(argc, argv);
    return 0;
}
