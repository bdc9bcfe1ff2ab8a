#include "RegistroBien.h"

#include "LibFunciones.h"

namespace {

constexpr std::array<int, RegistroBien::CantidadCampos> Anchos = {
    15,  // code
    15,  // asset account
    15,  // depreciation-of-the-year account
    15,  // accumulated-depreciation account
    10,  // purchase date
    15,  // cost
    15,  // residual value
    10,  // revaluation date
    15,  // revaluation amount
    3,   // useful life
    4,   // percentage
    255, // location
    255, // assigned to
    255, // description
    10,  // write-off date
    -1,  // write-off reason
    15,  // improvement number
    10,  // improvement date
    15,  // improvement amount
    255, // improvement description
    15,  // recovery value
    20,  // identification
    3,   // improvement useful life
    15,  // improvement percentage
};

} // namespace

RegistroBien& RegistroBien::Compartido() {
    static RegistroBien registro;
    return registro;
}

RegistroBien::RegistroBien() {
    Limpiar();
}

int RegistroBien::Ancho(Campo campo) {
    return Anchos[campo];
}

void RegistroBien::Asignar(Campo campo, const QString& texto) {
    const int ancho = Anchos[campo];
    if (ancho < 0) {
        campos_[campo] = texto;
        return;
    }
    campos_[campo] = texto.left(ancho).leftJustified(ancho, u' ');
}

QString RegistroBien::Texto(Campo campo) const {
    return LibFunciones::Extraer(campos_[campo], QString(QChar(0))).trimmed();
}

void RegistroBien::Limpiar() {
    for (int i = 0; i < CantidadCampos; ++i)
        campos_[i] = Anchos[i] < 0 ? QString() : QString(Anchos[i], QChar(0));
}
