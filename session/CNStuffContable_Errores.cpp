// The error report of the windows and the module: the Abort/Retry/Ignore dialog and one line
// in the user's own "ZKERR.LOG" (the same log as the data layer's, in the user's state folder;
// never a file in a folder that every user writes, where one user's log would lock out the
// others' lines).
#include "CNStuffContable.h"

#include "Dialogos.h"
#include "RegistroErrores.h"

namespace CNStuffContable {

qint16 ReportarError(const ErrorEjecucion& CodErr, const QVariant& Botones, const QVariant& Rutina) {
    // The log is created first, so that it exists (empty) even when nothing is reported.
    const QString ruta = RutaRegistroErrores();
    AgregarAlRegistroErrores(ruta, QString(), false);
    const QString mensaje = QStringLiteral("Ha ocurrido el Siguiente Error (") +
                            QString::number(CodErr.Number) + QStringLiteral(") ") +
                            CodErr.Description.trimmed();
    const QString parteRutina = Rutina.isValid() ? QStringLiteral(" - ") + Rutina.toString() : QString();
    const QString titulo = CodErr.Source + parteRutina + QStringLiteral(" Aviso al operador!!! ");
    const int botones =
        Botones.isValid() ? Botones.toInt() : Estilo::AnularReintentarIgnorar | Estilo::Critico;
    if (CodErr.Number == 0) return 0;
    const int respuesta = Dialogo().Mensaje(mensaje, botones, titulo);
    // A log that cannot be written is said once, after the report; the answer counts all the same.
    AgregarAlRegistroErrores(ruta, LineaRegistroErrores(parteRutina, mensaje, respuesta));
    return static_cast<qint16>(respuesta);
}

} // namespace CNStuffContable
