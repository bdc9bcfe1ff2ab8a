/*
 * Sets the process up as an ordinary user before Qt starts: drops root for "nobody", then gives it
 * a fresh home folder, a runtime folder, default XDG paths and a fixed locale.
 */
#include "UsuarioComun.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Kept at file scope so that the captureless atexit lambda and Casa can reach it.
std::string casa;

bool fallar(const char* motivo) {
    std::fprintf(stderr, "UsuarioComun: %s\n", motivo);
    return false;
}

} // namespace

namespace UsuarioComun {

bool Asumir() {
    if (geteuid() == 0) {
        const passwd* nadie = getpwnam("nobody");
        if (!nadie) return fallar("no existe el usuario nobody");
        // The groups and the group id change first, because after setuid the process may no longer
        // change them.
        if (setgroups(0, nullptr) != 0 || setgid(nadie->pw_gid) != 0 || setuid(nadie->pw_uid) != 0)
            return fallar("no se pudo dejar de ser root");
        // A successful setuid(0) would mean root could be regained.
        if (setuid(0) == 0) return fallar("el proceso pudo volver a ser root");
        // A change of user makes the process undumpable, which the leak checker of the sanitizer
        // build needs it to be.
        prctl(PR_SET_DUMPABLE, 1);
    }
    char plantilla[] = "/tmp/bdu-casa.XXXXXX";
    // mkdtemp writes the created path into plantilla in place.
    if (!mkdtemp(plantilla)) return fallar("no se pudo crear la carpeta personal");
    casa = plantilla;
    // The folder is removed at normal exit.
    std::atexit([] { QDir(QString::fromStdString(casa)).removeRecursively(); });
    setenv("HOME", plantilla, 1);
    const std::string ejecucion = casa + "/run";
    // The runtime folder is readable only by its owner.
    if (mkdir(ejecucion.c_str(), 0700) != 0) return fallar("no se pudo crear XDG_RUNTIME_DIR");
    setenv("XDG_RUNTIME_DIR", ejecucion.c_str(), 1);
    // Unsetting them makes the XDG defaults under the new HOME apply.
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        unsetenv(v);
    setenv("LANG", "es_AR.UTF-8", 1);
    unsetenv("LC_ALL");
    return true;
}

QString Casa() {
    return QString::fromStdString(casa);
}

} // namespace UsuarioComun
