// The error report of the windows and the module: the Abort/Retry/Ignore dialog and one line
// in "ZKERR.LOG" in the temporary folder.
#include "CNStuffContable.h"

#include "Dialogos.h"
#include "LibFunciones.h"
#include "LibSistema.h"
#include "RegistroErrores.h"

#include <QFile>

namespace CNStuffContable {

namespace {

// TMP when TEMP is set (the suite's rule), else the library's temporary folder; ends in "\".
QString carpetaRegistro() {
    QString carpeta;
    if (!qEnvironmentVariable("TEMP").isEmpty()) carpeta = qEnvironmentVariable("TMP");
    carpeta = carpeta.trimmed();
    if (carpeta.isEmpty()) carpeta = LibSistema::DirectorioTemporal();
    carpeta = LibFunciones::BarraFinal(carpeta);
    if (!carpeta.endsWith(u'\\') && !carpeta.endsWith(u'/')) carpeta += u'\\';
    return carpeta;
}

} // namespace

qint16 ReportarError(const ErrorEjecucion& CodErr, const QVariant& Botones, const QVariant& Rutina) {
    // The log is opened first, so that it exists (empty) even when nothing is reported. A log
    // that cannot be opened leaves the report to the user without its line.
    QFile registro(RutaLocal(carpetaRegistro() + QStringLiteral("ZKERR.LOG")));
    const bool conRegistro = registro.open(QIODevice::Append | QIODevice::WriteOnly);
    const QString mensaje = QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(CodErr.Number) +
                            QStringLiteral(") ") + CodErr.Description.trimmed();
    const QString parteRutina = Rutina.isValid() ? QStringLiteral(" - ") + Rutina.toString() : QString();
    const QString titulo = CodErr.Source + parteRutina + QStringLiteral(" Aviso al operador!!! ");
    const int botones = Botones.isValid() ? Botones.toInt() : Estilo::AnularReintentarIgnorar | Estilo::Critico;
    if (CodErr.Number == 0) return 0;
    const int respuesta = Dialogo().Mensaje(mensaje, botones, titulo);
    if (conRegistro) registro.write(LineaRegistroErrores(parteRutina, mensaje, respuesta).toUtf8());
    return static_cast<qint16>(respuesta);
}

} // namespace CNStuffContable
