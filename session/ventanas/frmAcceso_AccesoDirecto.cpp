// "Crear Acceso Directo": a launcher of the program on the user's desktop that starts it on the
// window's server (with the port the window shows), database and user, so that it connects at
// every start without an error. The password is never written into it: the program finds it in
// the user's password file (~/.pgpass for PostgreSQL) or asks for it. Each database has its own launcher; one
// that is already on the desktop is replaced only when the user says so.
#include "frmAcceso.h"

#include "AccesoDirecto.h"
#include "CNStuffContable.h"
#include "Dialogos.h"
#include "LibFunciones.h"
#include "LineaComando.h"
#include "Pasos.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// A value the command line cannot carry: ";" ends a value, "@" starts a key, and a line break
// has no place in a launcher.
bool admitidoEnLineaComando(const QString& valor) {
    return !valor.contains(u';') && !valor.contains(u'@') && !valor.contains(u'\r') && !valor.contains(u'\n');
}

} // namespace

void frmAcceso::CrearAccesoDirecto() {
    const QString servidor = ServidorConPuerto().trimmed();
    const QString base = Valor(TxtDbName).trimmed();
    const QString usuario = Valor(TxtUserId).trimmed();
    if (!admitidoEnLineaComando(servidor) || !admitidoEnLineaComando(base) || !admitidoEnLineaComando(usuario)) {
        Dialogo().Mensaje(
            QStringLiteral("El nombre del servidor, el de la base de datos y el del usuario no pueden contener "
                           "\";\", \"@\" ni saltos de linea"),
            Estilo::Exclamacion, QStringLiteral("Atencion"));
        return;
    }
    QString servidorLinea = servidor;
    switch (CboPlataformaDB->currentIndex()) {
    case 1:
        if (!servidorLinea.contains(u'#')) servidorLinea += u'#';
        break;
    case 2:
        servidorLinea = LineaComando::ServidorConPlataforma(servidor, QStringLiteral("PostgreSQL"));
        break;
    case 3:
        servidorLinea = LineaComando::ServidorConPlataforma(servidor, QStringLiteral("SQLite"));
        break;
    default:
        break;
    }
    QStringList argumentos;
    if (!servidorLinea.isEmpty() || !base.isEmpty() || !usuario.isEmpty())
        argumentos << QStringLiteral("@Server=") + servidorLinea + QStringLiteral(";@DbName=") + base +
                          QStringLiteral(";@Usuario=") + usuario + u';';
    const QString programa = QDir::cleanPath(LibFunciones::RutaLocal(carpetaPrograma_ + NombreEjecutable));
    const QString nombre = AccesoDirecto::NombreArchivo(base);
    if (QFileInfo::exists(QDir(CarpetaEscritorio).filePath(nombre)) &&
        Dialogo().Mensaje(QStringLiteral("Ya existe en el escritorio el acceso directo ") + nombre +
                              QStringLiteral(". ¿Desea reemplazarlo?"),
                          Estilo::SiNo | Estilo::Pregunta | Estilo::BotonDefecto2,
                          QStringLiteral("Crear Acceso Directo")) != Respuesta::Si)
        return;
    EjecutarPasos({[&] { AccesoDirecto::Crear(CarpetaEscritorio, programa, argumentos, base); }},
                  [](const ErrorEjecucion& e) -> int {
                      return CNStuffContable::ReportarError(e, {}, QStringLiteral("CmdLineaComando_Click"));
                  });
}
