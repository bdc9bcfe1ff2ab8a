// Appearance and launching: the user's visual style, the suite's icon and toolbar style, and
// starting another program of the suite with the current connection on its command line.
#include "CNStuffContable.h"

#include "DB_Dll.h"
#include "Dialogos.h"
#include "LibFunciones.h"
#include "LibIni.h"
#include "LibSistema.h"
#include "LineaComando.h"
#include "SkinFramework.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QProcess>
#include <QStyle>
#include <QWidget>

namespace CNStuffContable {

namespace {

// The program's folder ending in "\" (before start-up, the executable's folder).
QString carpetaPrograma() {
    if (!CarpetaAplicacion.isEmpty()) return LibFunciones::BarraFinal(CarpetaAplicacion);
    return LibFunciones::BarraFinal(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
}

struct EstiloVisual {
    QString archivo;
    QString configuracion;
};

// The visual styles by number, as the suite numbers them.
EstiloVisual estiloNumero(int numero) {
    switch (numero) {
    case 1: return {QStringLiteral("Styles\\Vista.qss"), {}};
    case 2: return {QStringLiteral("Styles\\WinXP.Luna.qss"), {}};
    case 3: return {QStringLiteral("Styles\\WinXP.Royale.qss"), {}};
    case 4: return {QStringLiteral("Styles\\iTunes"), QStringLiteral("Normalitunes.ini")};
    default: return {QStringLiteral("Styles\\Office2007.qss"), {}};
    }
}

} // namespace

void AplicarSkin(QWidget* Formulario) {
    const QString texto = LibIni::Leer(QStringLiteral("ht520pr.ini"), LibSistema::NombreUsuario().toUpper() + QStringLiteral("Styles"),
                                       QStringLiteral("Styles"), QStringLiteral("1"));
    const EstiloVisual estilo = estiloNumero(static_cast<int>(LibFunciones::Val(texto)));
    SkinFramework* skin = Formulario ? Formulario->findChild<SkinFramework*>(QStringLiteral("SkinFramework1")) : nullptr;
    if (!skin)
        throw ErrorEjecucion(438, QStringLiteral("El objeto no admite esta propiedad o método"), QStringLiteral("AplicarSkin"));
    skin->LoadSkin(carpetaPrograma() + estilo.archivo, estilo.configuracion);
    skin->ApplyWindow(Formulario);
    skin->ApplyOptions = skin->ApplyOptions | 1;
}

void AsignarIcono(QWidget* Formulario) {
    if (!Formulario) return;
    // A missing icon file leaves the window's icon as it is.
    const QString nombre = LibFunciones::RutaLocal(
        LibIni::Leer(QStringLiteral("HT520p.INI"), QStringLiteral("Iconos"), QStringLiteral("IconoDelSistema"),
                     QStringLiteral("ICONTAUQ")));
    QPixmap icono;
    if (QFileInfo(nombre).isRelative()) icono.load(LibFunciones::RutaLocal(carpetaPrograma()) + nombre);
    if (icono.isNull()) icono.load(nombre);
    if (!icono.isNull()) Formulario->setWindowIcon(QIcon(icono));

    if (QString::fromLatin1(Formulario->metaObject()->className()).compare(QStringLiteral("FRMMDI"), Qt::CaseInsensitive) == 0)
        return;
    LibSistema::PrepararVentana(Formulario);
    for (const char* barra : {"UtilTauq1", "TBarRep1", "Util0011"}) {
        QWidget* b = Formulario->findChild<QWidget*>(QString::fromLatin1(barra));
        if (!b) continue;
        b->setProperty("StyleBar", FlatToolbars);
        b->style()->unpolish(b);
        b->style()->polish(b);
    }
    QCoreApplication::processEvents();
}

void EjecutarModulo(const QString& Programa, const QString& Adicional, qint32& IdProceso, DB_Dll& db) {
    QString programa = Programa.mid(6);
    // Programs of the suite are named without ".exe" here.
    if (programa.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) programa.chop(4);
    const QString ruta = LibFunciones::RutaLocal(carpetaPrograma() + programa);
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
