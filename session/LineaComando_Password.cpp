// The password taken out of the program's own command line, which ps and /proc/<pid>/cmdline
// show to every user of the machine.
#include "LineaComando.h"

#include <algorithm>
#include <string>
#include <vector>

void LineaComando::BorrarPassword(int argc, char** argv) {
    // The line as Unir joins it, in bytes: the key, "=" and ";" are ASCII and never part of a
    // multi-byte character. Each byte remembers where it lives; a joining blank lives nowhere.
    std::string linea;
    std::vector<char*> lugar;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            linea += ' ';
            lugar.push_back(nullptr);
        }
        for (char* c = argv[i]; *c; ++c) {
            linea += (*c >= 'A' && *c <= 'Z') ? char(*c - 'A' + 'a') : *c;
            lugar.push_back(c);
        }
    }
    const std::string clave = "@password";
    for (size_t p = linea.find(clave); p != std::string::npos; p = linea.find(clave, p + clave.size())) {
        // As Valor reads it: after the first "=" that follows the key, up to the next ";".
        size_t inicio = p + clave.size();
        const size_t fin = std::min(linea.find(';', inicio), linea.size());
        if (const size_t igual = linea.find('=', inicio); igual < fin) inicio = igual + 1;
        for (size_t k = inicio; k < fin; ++k)
            if (lugar[k]) *lugar[k] = 'x';
    }
}
