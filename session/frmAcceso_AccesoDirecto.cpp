// "Crear Acceso Directo": a launcher of the program on the user's desktop that starts it on the
// window's server and database. User and password are never written into it: the program asks
// for them when the connection needs them.
#include "frmAcceso.h"

#include "AccesoDirecto.h"
#include "CNStuffContable.h"
#include "Dialogos.h"
#include "LibFunciones.h"
#include "LineaComando.h"
#include "Pasos.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

namespace {

// A value the command line cannot carry: ";" ends a value, "@" starts a key, and a line break
// has no place in a launcher.
bool admitidoEnLineaComando(const QString& valor) {
    return !valor.contains(u';') && !valor.contains(u'@') && !valor.contains(u'\r') && !valor.contains(u'\n');
}

} // namespace

void frmAcceso::CrearAccesoDirecto() {
    const QString servidor = Valor(TxtServidor).trimmed();
    const QString base = Valor(TxtDbName).trimmed();
    if (!admitidoEnLineaComando(servidor) || !admitidoEnLineaComando(base)) {
        Dialogo().Mensaje(
            QStringLiteral("El nombre del servidor y el de la base de datos no pueden contener \";\", "
                           "\"@\" ni saltos de linea"),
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
    if (!servidorLinea.isEmpty() || !base.isEmpty())
        argumentos << QStringLiteral("@Server=") + servidorLinea + QStringLiteral(";@DbName=") + base + u';';
    const QString programa = QDir::cleanPath(LibFunciones::RutaLocal(carpetaPrograma_ + NombreEjecutable));
    EjecutarPasos({[&] { AccesoDirecto::Crear(CarpetaEscritorio, programa, argumentos); }},
                  [](const ErrorEjecucion& e) -> int {
                      return CNStuffContable::ReportarError(e, {}, QStringLiteral("CmdLineaComando_Click"));
                  });
}
