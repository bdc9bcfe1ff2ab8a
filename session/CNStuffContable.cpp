// The session module's values and the one database session of the process.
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
bool BloqueoActivo = false;
QString ParametroAdicional;
QString MenuOrigen;
QString Caja;
QVariant IdAcceso;

// Lives until the process ends and is never destroyed: at exit Qt's own SQL state may already be
// gone, and the connection closes with the process.
DB_Dll& DB() {
    static DB_Dll* sesion = new DB_Dll;
    return *sesion;
}

} // namespace CNStuffContable
