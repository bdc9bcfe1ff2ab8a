// Error treatment of the database session: the Abort/Retry/Ignore dialog and the user's error
// log "ZKERR.LOG".
#include "DB_Dll.h"

#include "Dialogos.h"
#include "Pasos.h"
#include "RegistroErrores.h"

qint16 DB_Dll::TratamientoErrores(const ErrorEjecucion& CodErr, const QVariant& Botones, const QVariant& Rutina) {
    // The user's own log unless the session was given a whole path.
    const QString ruta = gLogErr.isEmpty() ? RutaRegistroErrores() : gLogErr;
    const QString mensaje = QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(CodErr.Number) +
                            QStringLiteral(") ") + CodErr.Description.trimmed();
    const QString parteRutina = Rutina.isValid() ? QStringLiteral(" - ") + Rutina.toString() : QString();
    const QString titulo = CodErr.Source + parteRutina + QStringLiteral(" Aviso al operador!!! - 5 ");
    const int botones = Botones.isValid() ? Botones.toInt() : Estilo::AnularReintentarIgnorar | Estilo::Critico;
    if (CodErr.Number == 0) return 0;
    if (PermisoDenegado && UltimoErrorEsPermisoDenegado()) {
        PermisoDenegado(gCnn.Errors.first().Description);
        return Respuesta::Anular;
    }
    const int respuesta = Dialogo().Mensaje(mensaje, botones, titulo);
    // A log that cannot be written leaves the answer as it is.
    AgregarAlRegistroErrores(ruta, LineaRegistroErrores(parteRutina, mensaje, respuesta));
    return static_cast<qint16>(respuesta);
}

bool DB_Dll::UltimoErrorEsPermisoDenegado() const {
    if (gCnn.Errors.isEmpty()) return false;
    const ErrorProveedor& e = gCnn.Errors.first();
    switch (PlataformaActual()) {
    case Plataforma::PostgreSQL: return e.SQLState == QStringLiteral("42501");
    case Plataforma::SqlServer: return e.NativeError == 229 || e.NativeError == 230;
    default: return false;
    }
}
