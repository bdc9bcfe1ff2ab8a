// The application object of the utility library: start-up hands it the program's folder once.
#pragma once

#include <QString>

class LibAplicacion {
public:
    static void Iniciar(const QString& carpeta);
    // The folder given to Iniciar ("" before).
    static QString Carpeta();
};
