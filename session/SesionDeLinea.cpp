#include "SesionDeLinea.h"

#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "LineaComando.h"

bool SesionDeLinea::Conectar(const QString& linea, const QStringList& clavesPropias, DB_Dll& db) {
    QString conexion = linea;
    for (const QString& clave : clavesPropias)
        conexion = LineaComando::SinClave(conexion, clave);
    bool sinConexion = false;
    const auto terminar = db.TerminarPrograma;
    db.TerminarPrograma = [&sinConexion](int, const QString&) { sinConexion = true; };
    CNStuffContable::InicioSistema(conexion, db);
    db.TerminarPrograma = terminar;
    return !sinConexion && db.gOpenFlag;
}
