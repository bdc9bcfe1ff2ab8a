// The session fixture of the register's tests, with the values start-up leaves for the user
// DEMO: the active year 2026, the business unit "   1", texts kept as typed.
#pragma once

#include "CNStuffContable.h"
#include "SesionDePrueba.h"

struct SesionDelRegistro : SesionDePrueba {
    explicit SesionDelRegistro(BaseDePrueba::Motor motor) : SesionDePrueba(motor) {
        CNStuffContable::PeriodoActual = QStringLiteral("2026");
        CNStuffContable::UNegocioUsuario = QStringLiteral("   1");
        CNStuffContable::EscribeSoloMayusculas = false;
    }
};
