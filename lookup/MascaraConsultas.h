// The query-definition file "consultas.kvd": fixed records of RegistroMascara::Largo bytes,
// record 1 first, no header. The lookups only read it; the project's tool writes it.
#pragma once

#include "RegistroMascara.h"

#include <QList>
#include <optional>

class MascaraConsultas {
public:
    // The first record whose table name equals `tabla` (blanks around it and letter case
    // ignored); nothing when no record matches or the file cannot be read. A cut last record
    // is read as far as it goes.
    static std::optional<RegistroMascara> Buscar(const QString& ruta, const QString& tabla);
    // Every record of the file, in order.
    static QList<RegistroMascara> Leer(const QString& ruta);
    // Writes the records as a whole new file (under a temporary name, renamed when complete);
    // false with the reason in *error when it cannot.
    static bool Escribir(const QString& ruta, const QList<RegistroMascara>& registros, QString* error = nullptr);
};
