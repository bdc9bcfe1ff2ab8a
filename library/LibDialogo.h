// The file-open dialog of the utility library: set Titulo and Filtro, call Mostrar, then read
// Archivo and Cancelado.
#pragma once

#include <QString>

class LibDialogo {
public:
    QString Titulo;
    QString Filtro;
    QString Archivo;
    bool Cancelado = false;
    void Mostrar();
};
