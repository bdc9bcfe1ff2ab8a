/*
 * Reads the machine, the user and the temporary folder, taking environment variables first and
 * falling back to the system when they are unset or blank.
 */
#include "LibSistema.h"

#include "LibFunciones.h"

#include <QDir>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

QString LibSistema::NombreEquipo() { return QSysInfo::machineHostName(); }

QString LibSistema::NombreUsuario() {
    for (const char* variable : {"USER", "LOGNAME"}) {
        const QString valor = qEnvironmentVariable(variable).trimmed();
        if (!valor.isEmpty()) return valor;
    }
    // When neither variable is set, the account of the effective user id is looked up; "" when it
    // has no entry.
    if (const passwd* cuenta = getpwuid(geteuid()); cuenta && cuenta->pw_name)
        return QString::fromLocal8Bit(cuenta->pw_name);
    return {};
}

QString LibSistema::DirectorioTemporal() {
    QString carpeta;
    for (const char* variable : {"TEMP", "TMP", "TMPDIR"}) {
        carpeta = qEnvironmentVariable(variable).trimmed();
        if (!carpeta.isEmpty()) break;
    }
    if (carpeta.isEmpty()) carpeta = QDir::tempPath();
    // A TEMP written with "\" still gets "/" separators and a "/" at the end.
    carpeta = LibFunciones::RutaLocal(carpeta);
    if (!carpeta.endsWith(u'/')) carpeta += u'/';
    return carpeta;
}
