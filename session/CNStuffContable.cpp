#include "CNStuffContable.h"

#include "DB_Dll.h"

namespace CNStuffContable {

QString CarpetaAplicacion;
QString UsuarioLogeado;
bool FlatToolbars = false;
QString PeriodoActual;
QString UNegocioUsuario;
bool EscribeSoloMayusculas = false;
bool Confidencialidad = false;
QString ParametroAdicional;
QString MenuOrigen;
QString Caja;

DB_Dll& DB() {
    static DB_Dll sesion;
    return sesion;
}

} // namespace CNStuffContable
