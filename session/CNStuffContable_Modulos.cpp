// Launching: the program's folder and the starting of another program of the suite with the
// current connection on its command line.
#include "CNStuffContable.h"

#include "DB_Dll.h"
#include "Dialogos.h"
#include "LibFunciones.h"
#include "LineaComando.h"

#include <QCoreApplication>
#include <QProcess>

namespace CNStuffContable {

QString CarpetaPrograma() {
    if (!CarpetaAplicacion.isEmpty()) return LibFunciones::BarraFinal(CarpetaAplicacion);
    return LibFunciones::BarraFinal(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
}

void EjecutarModulo(const QString& Programa, const QString& Adicional, qint32& IdProceso, DB_Dll& db) {
    QString programa = Programa.mid(6);
    // Programs of the suite are named without ".exe" here.
    if (programa.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) programa.chop(4);
    const QString ruta = LibFunciones::RutaLocal(CarpetaPrograma() + programa);
    // The text after the program's name: the connection as start-up reads it, closed by the
    // suite's marker. It carries the password: it is never written anywhere else.
    const QString parametros =
        QStringLiteral("; @server=") + LineaComando::ServidorConPlataforma(db.gServidor, db.gProveedor) +
        QStringLiteral("; @dbname=") + db.gDBName + QStringLiteral("; @usuario=") + db.gUsuario +
        QStringLiteral("; @Password=") + db.gUserPassWord + QStringLiteral("; @ParametroAdicional=") + Adicional +
        QStringLiteral("; ") + QStringLiteral("tqox@") + QStringLiteral(" ;");
    qint64 pid = 0;
    IdProceso = QProcess::startDetached(ruta, {parametros}, QString(), &pid) ? static_cast<qint32>(pid) : 0;
    if (IdProceso == 0)
        Dialogo().Mensaje(QStringLiteral("Opcion no Implementada!") + QStringLiteral("\r") +
                              QStringLiteral("Comuniquese con su proveedor de sistemas"),
                          Estilo::Critico, QStringLiteral("Atención"));
}

} // namespace CNStuffContable
