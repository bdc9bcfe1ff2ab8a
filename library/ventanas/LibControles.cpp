/*
 * Matches fields to columns through their dynamic properties, moves the focus along the window's
 * focus chain for Enter-like keys, and selects a field's text when it gets the focus. The
 * selection is repeated by a queued call when a mouse click gave the focus, since the click then
 * places the cursor.
 */
#include "LibControles.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace {

// A widget the focus can move to with the keyboard.
bool AceptaFoco(const QWidget* w, const QWidget* ventana) {
    // A widget with a focus proxy hands its focus on, so it is skipped; widgets of other top-level
    // windows are skipped too.
    return w->window() == ventana && w->isEnabled() && w->isVisible() && !w->focusProxy() &&
           (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

} // namespace

bool LibControles::EstaEnlazado(const QObject* campo, const QString& columna) {
    // An empty column never matches, not even a field without a DataField.
    return campo && DataField(campo).compare(columna, Qt::CaseInsensitive) == 0 && !columna.isEmpty();
}

QString LibControles::DataField(const QObject* campo) {
    return campo ? campo->property("DataField").toString() : QString();
}

QString LibControles::Tag(const QObject* campo) { return campo ? campo->property("Tag").toString() : QString(); }

ErrorEjecucion LibControles::SinElemento(const QString& columna) {
    return ErrorEjecucion(CodigoError::ElementoMatrizInexistente,
                          QStringLiteral("No existe el elemento de la matriz de controles para '%1'").arg(columna));
}

bool LibControles::EsTeclaAvance(int codigoTecla) {
    return codigoTecla == Qt::Key_Return || codigoTecla == Qt::Key_Enter || codigoTecla == 13;
}

bool LibControles::Avanzar(int) { return Avanzar(QApplication::focusWidget()); }

bool LibControles::Avanzar(QWidget* desde) {
    if (!desde) return false;
    const QWidget* ventana = desde->window();
    // The focus chain is a ring, so the walk stops on coming back to desde; false when no other
    // widget qualifies.
    for (QWidget* w = desde->nextInFocusChain(); w && w != desde; w = w->nextInFocusChain()) {
        if (!AceptaFoco(w, ventana)) continue;
        w->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

QChar LibControles::FiltrarTecla(QWidget*, QChar caracter) { return caracter; }

void LibControles::AlEntrar(QWidget* campo, bool seleccionar) {
    if (!campo || !seleccionar) return;
    QObject* destino = campo;
    // A combo box selects in its line edit; a non-editable one has none and is left alone.
    if (auto* combo = qobject_cast<QComboBox*>(campo)) destino = combo->lineEdit();
    // Spin boxes select directly and return before the queued repeat.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(campo)) {
        spin->selectAll();
        return;
    }
    if (!destino) return;
    const char* metodo = nullptr;
    if (auto* linea = qobject_cast<QLineEdit*>(destino)) {
        linea->selectAll();
        metodo = "selectAll";
    } else if (auto* texto = qobject_cast<QPlainTextEdit*>(destino)) {
        texto->selectAll();
        metodo = "selectAll";
    } else if (auto* rico = qobject_cast<QTextEdit*>(destino)) {
        rico->selectAll();
        metodo = "selectAll";
    }
    // A click that gives the focus places the cursor after this runs; select again once the
    // click has been handled.
    if (metodo && QApplication::mouseButtons() != Qt::NoButton)
        QMetaObject::invokeMethod(destino, metodo, Qt::QueuedConnection);
}
