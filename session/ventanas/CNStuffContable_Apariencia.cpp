// Appearance: the user's visual style and the suite's icon and toolbar style on a window.
#include "CNStuffContable_Apariencia.h"

#include "CNStuffContable.h"
#include "LibFunciones.h"
#include "LibIni.h"
#include "LibSistema.h"
#include "SkinFramework.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

namespace CNStuffContable {

namespace {

// A visual style: the style file or folder, relative to the program folder, and for a folder the
// settings file naming its variant; empty for a single ".qss" file.
struct EstiloVisual {
    QString archivo;
    QString configuracion;
};

// The visual styles by number, as the suite numbers them.
EstiloVisual estiloNumero(int numero) {
    // Any number outside 1 to 4 gives the Office 2007 sheet, including the 0 that a non-numeric
    // setting reads as.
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
    // Val reads the leading number and the cast truncates: "2.7" gives 2 (WinXP Luna), and "4x"
    // gives 4 (the iTunes folder).
    const EstiloVisual estilo = estiloNumero(static_cast<int>(LibFunciones::Val(texto)));
    // The component is found by the object name its constructor gives itself; a null window, or no
    // such child, raises error 438 before anything loads.
    SkinFramework* skin = Formulario ? Formulario->findChild<SkinFramework*>(QStringLiteral("SkinFramework1")) : nullptr;
    if (!skin)
        throw ErrorEjecucion(438, QStringLiteral("El objeto no admite esta propiedad o método"), QStringLiteral("AplicarSkin"));
    skin->LoadSkin(CarpetaPrograma() + estilo.archivo, estilo.configuracion);
    skin->ApplyWindow(Formulario);
    // Bit 1 is set with an OR, so any option bits already set are kept.
    skin->ApplyOptions = skin->ApplyOptions | 1;
}

void AsignarIcono(QWidget* Formulario) {
    if (!Formulario) return;
    // A missing icon file leaves the window's icon as it is.
    const QString nombre = LibFunciones::RutaLocal(
        LibIni::Leer(QStringLiteral("HT520p.INI"), QStringLiteral("Iconos"), QStringLiteral("IconoDelSistema"),
                     QStringLiteral("ICONTAUQ")));
    QPixmap icono;
    // A relative name is tried under the program folder first, then as given; an absolute name is
    // tried only as given.
    if (QFileInfo(nombre).isRelative()) icono.load(LibFunciones::RutaLocal(CarpetaPrograma()) + nombre);
    if (icono.isNull()) icono.load(nombre);
    if (!icono.isNull()) Formulario->setWindowIcon(QIcon(icono));

    if (QString::fromLatin1(Formulario->metaObject()->className()).compare(QStringLiteral("FRMMDI"), Qt::CaseInsensitive) == 0)
        return;
    LibSistema::PrepararVentana(Formulario);
    for (const char* barra : {"UtilTauq1", "TBarRep1", "Util0011"}) {
        QWidget* b = Formulario->findChild<QWidget*>(QString::fromLatin1(barra));
        if (!b) continue;
        // A style sheet reads dynamic properties only when the widget is polished, so each toolbar
        // found is unpolished and polished again after the property changes; missing toolbars are
        // skipped.
        b->setProperty("StyleBar", FlatToolbars);
        b->style()->unpolish(b);
        b->style()->polish(b);
    }
    QCoreApplication::processEvents();
}

} // namespace CNStuffContable
