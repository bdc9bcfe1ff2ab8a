// The list window over data that does not come from the database: a check-list of options, a
// one-choice menu of options, and a one-choice list of the lines of a text file.
#include "Lib_ClsCons3.h"

#include "CNStuffContable.h"
#include "Dialogos.h"
#include "FilasConsulta.h"
#include "LibFunciones.h"
#include "Lib_FrmCons3.h"
#include "Windows1252.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QTreeView>

#include <memory>

namespace {

// The option list: the first element when that is itself a list (options forwarded as one
// argument), else the options themselves.
QVariantList Opciones(const QVariantList& Opc) {
    // Example: with Opc = {QStringList{"1a","0b"}}, the first element is a string list, so the
    // options are "1a" and "0b". With Opc = {"1a","0b"}, Opc itself is returned.
    if (!Opc.isEmpty()) {
        const QVariant& primero = Opc.first();
        if (primero.typeId() == QMetaType::QVariantList) return primero.toList();
        if (primero.typeId() == QMetaType::QStringList) {
            QVariantList lista;
            for (const QString& s : primero.toStringList()) lista << s;
            return lista;
        }
    }
    return Opc;
}

void AgregarFila(Lib_FrmCons3* v, const QString& texto, bool marcado) {
    // The mark is kept only when the window shows check boxes, so rows of menus and file lists are
    // never marked.
    v->Filas()->AgregarFila(texto, v->CheckBoxes && marcado);
}

// A line of a text file: UTF-8 when it reads as such, else the suite's single-byte text.
QString TextoLinea(const QByteArray& bytes) {
    // hasError, checked after the whole line is decoded, tells whether any byte sequence was
    // invalid UTF-8. In that case the whole line is decoded again as Windows-1252.
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString texto = utf8(bytes);
    return utf8.hasError() ? Windows1252::Decodificar(bytes) : texto;
}

} // namespace

Lib_FrmCons3* Lib_ClsCons3::ventanaOpciones(const QString& Titulo, bool casillas) {
    // The window is returned to the caller, who owns it; each caller here holds it in a
    // unique_ptr.
    auto* v = new Lib_FrmCons3(Sesion, QApplication::activeWindow());
    // Cargar runs before these settings. The statement and connection are cleared after it, so the
    // window works only over the rows added by hand.
    v->Cargar();
    v->setWindowTitle(Titulo);
    v->CmdNueva->hide();
    v->OrdenarPorLwv = true;
    v->SQL.clear();
    v->gConnString.clear();
    // The returned field name and the single column's title are both the window's title.
    v->CampoDevuelto = Titulo;
    v->CheckBoxes = casillas;
    v->MostrarCasillas(casillas);
    // Only search box 0 exists in these windows. It is widened to the list's width, and so is
    // column 0.
    QComboBox* caja = v->CmbSearch(0);
    caja->resize(v->ListView1->width(), caja->height());
    v->Filas()->PonerTitulos({Titulo});
    v->ListView1->setColumnWidth(0, v->ListView1->width());
    return v;
}

void Lib_ClsCons3::mostrarOpciones(Lib_FrmCons3* v, int largoMaximo) {
    const QScreen* pantalla = v->screen();
    // Each character of the longest text counts as 120 twips, capped at the screen's available
    // width. Example: 30 characters give 3600 twips, minus 120 gives 3480 twips, which is 232 px
    // at 96 dpi.
    const double anchoPantalla = pantalla ? v->Twips(pantalla->availableGeometry().width()) : 1e9;
    const double ancho = largoMaximo * 120.0 < anchoPantalla ? largoMaximo * 120.0 : anchoPantalla;
    v->resize(std::max(1, v->Px(ancho - 120)), v->height());
    // The window is not shown yet, so the layout is redone here rather than left to the resize
    // event.
    v->Form_Resize();
    if (v->CantidadFilas() > 0) v->SeleccionarFila(0);
    v->update();
    Dialogo().Modal(v);
}

// The collection argument is ignored. The checked texts come from the window's Valores after it
// closes, and the text returned is always empty.
QString Lib_ClsCons3::CheckOpciones(const QString& Titulo, Coleccion*, const QVariantList& Opc) {
    const QVariantList opciones = Opciones(Opc);
    std::unique_ptr<Lib_FrmCons3> v(ventanaOpciones(Titulo, true));
    int largo = Titulo.size();
    // A single option (upper bound 0) gives an empty list, as the suite's option lists do.
    if (opciones.size() - 1 > 0) {
        for (const QVariant& opcion : opciones) {
            const QString texto = LibFunciones::ATexto(opcion);
            // The first character is the mark: "1Rojo" gives a checked row "Rojo", and "0Rojo" an
            // unchecked "Rojo". A text without the prefix loses its first letter.
            AgregarFila(v.get(), texto.mid(1), texto.left(1) == QStringLiteral("1"));
            largo = std::max(largo, int(texto.size()));
        }
    }
    mostrarOpciones(v.get(), largo);
    Valores = v->Valores;
    v->Form_Unload();
    return QString();
}

QString Lib_ClsCons3::MenuOpciones(const QString& Titulo, const QVariantList& Opc) {
    const QVariantList opciones = Opciones(Opc);
    std::unique_ptr<Lib_FrmCons3> v(ventanaOpciones(Titulo, false));
    int largo = Titulo.size();
    // The same rule as in CheckOpciones applies: a single option adds no row. Here the whole text
    // is the row, with no mark prefix.
    if (opciones.size() - 1 > 0) {
        for (const QVariant& opcion : opciones) {
            const QString texto = LibFunciones::ATexto(opcion);
            AgregarFila(v.get(), texto, false);
            largo = std::max(largo, int(texto.size()));
        }
    }
    mostrarOpciones(v.get(), largo);
    // The picked value is turned into text before Form_Unload, while the window still holds it.
    const QString elegida = LibFunciones::ATexto(v->ValorDevuelto);
    v->Form_Unload();
    return elegida;
}

// The separator argument is ignored, and each line of the file becomes one row of a single column.
QString Lib_ClsCons3::ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo, const QString&) {
    QFile archivo(LibFunciones::RutaLocal(QueArchivo));
    // A missing or unreadable file shows the message and returns "" before any window is created.
    if (!CNStuffContable::ExisteArchivo(archivo.fileName()) || !archivo.open(QIODevice::ReadOnly)) {
        Dialogo().Mensaje(QStringLiteral("No existe el archivo ") + QueArchivo + QStringLiteral(" que desea consultar consulta "),
                          Estilo::SoloAceptar);
        return QString();
    }
    std::unique_ptr<Lib_FrmCons3> v(ventanaOpciones(Titulo, false));
    int largo = Titulo.size();
    while (!archivo.atEnd()) {
        QByteArray linea = archivo.readLine();
        // The line end is removed, "\n" and then "\r", so both LF and CRLF lines come out bare. A
        // last line with no end is kept whole.
        if (linea.endsWith('\n')) linea.chop(1);
        if (linea.endsWith('\r')) linea.chop(1);
        const QString texto = TextoLinea(linea);
        AgregarFila(v.get(), texto, false);
        largo = std::max(largo, int(texto.size()));
    }
    // The file is closed before the modal window opens, since all lines are already rows.
    archivo.close();
    mostrarOpciones(v.get(), largo);
    const QString elegida = LibFunciones::ATexto(v->ValorDevuelto);
    v->Form_Unload();
    return elegida;
}
