// Focus, keys and mouse of the editor's two field arrays: every advance key validates the field
// and, when it passes, moves on to the next enabled field in tab order; typed characters go
// through the key filters; F5, the right button and "[F5] C&onsultar" run the lookup of the
// field that last had the focus.
#include "FrmQeltrano.h"

#include "CNStuffContable.h"
#include "LibControles.h"
#include "LibFunciones.h"
#include "ValidacionTexto.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

#include <functional>

using ValidacionTexto::Es;

namespace {

// Sees the mouse presses of the editor's window before Qt hands them to the widget under the
// mouse, which takes the focus on any button: a right-button press runs the lookup of the field
// that has the focus, and must not move the focus to the field under the mouse first.
class PresionesDeVentana final : public QObject {
  public:
    PresionesDeVentana(QObject* dueno, std::function<bool(const QMouseEvent&)> alPresionar)
        : QObject(dueno), alPresionar_(std::move(alPresionar)) {}

  protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        return evento->type() == QEvent::MouseButtonPress && alPresionar_(*static_cast<QMouseEvent*>(evento));
    }

  private:
    std::function<bool(const QMouseEvent&)> alPresionar_;
};

// Moves on after an advance key from where the focus is in the editor's window: after a lookup
// the window may not be active yet, and the focus is then only the window's own.
void AvanzarEnVentana(QWidget* ventana, QWidget* elemento) {
    QWidget* desde = ventana->focusWidget();
    LibControles::Avanzar(desde ? desde : elemento);
}

} // namespace

bool FrmQeltrano::EventoCampo(QLineEdit* campo, QEvent* evento) {
    const bool esBuso = txtbuso.contains(campo);
    const int indice = int(esBuso ? txtbuso.indexOf(campo) : txtCalculo.indexOf(campo));
    switch (evento->type()) {
    case QEvent::FocusIn:
        if (esBuso)
            SinTrampa("txtbuso_GotFocus", [&] { txtbuso_GotFocus(indice); });
        else
            SinTrampa("txtCalculo_GotFocus", [&] { txtCalculo_GotFocus(indice); });
        return false;
    case QEvent::KeyPress:
        return TeclaCampo(campo, evento, esBuso, indice);
    case QEvent::ContextMenu:
        // on a field with a lookup the right button is the lookup, not the edit menu
        return esBuso && !LibControles::Tag(campo).trimmed().isEmpty();
    case QEvent::MouseButtonPress:
        if (esBuso)
            SinTrampa("txtbuso_MouseDown",
                      [&] { txtbuso_MouseDown(indice, int(static_cast<QMouseEvent*>(evento)->button())); });
        return false;
    case QEvent::Show:
        // The window exists once a field shows: watch its presses (once per window).
        if (QWindow* ventana = window()->windowHandle(); ventana && !ventana->property("bdu_presiones").isValid()) {
            ventana->setProperty("bdu_presiones", true);
            ventana->installEventFilter(new PresionesDeVentana(this, [this](const QMouseEvent& presion) {
                if (presion.button() != Qt::RightButton) return false;
                auto* elemento = qobject_cast<QLineEdit*>(childAt(presion.position().toPoint()));
                if (!elemento || !txtbuso.contains(elemento) || !elemento->isEnabled()) return false;
                const int indice = int(txtbuso.indexOf(elemento));
                SinTrampa("txtbuso_MouseDown", [&] { txtbuso_MouseDown(indice, int(Qt::RightButton)); });
                return true;
            }));
        }
        return false;
    default:
        return false;
    }
}

bool FrmQeltrano::TeclaCampo(QLineEdit* campo, QEvent* evento, bool esBuso, int indice) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const int codigo = tecla->key();
    const int mayusculas = int(tecla->modifiers());
    if (esBuso)
        SinTrampa("txtbuso_KeyDown", [&] { txtbuso_KeyDown(indice, codigo, mayusculas); });
    else
        SinTrampa("txtCalculo_KeyDown", [&] { txtCalculo_KeyDown(indice, codigo, mayusculas); });
    // the advance key was handled: the field does not see it
    if (LibControles::EsTeclaAvance(codigo) || (esBuso && codigo == Qt::Key_F5)) return true;
    return FiltrarCaracter(campo, evento, esBuso, indice);
}

bool FrmQeltrano::FiltrarCaracter(QLineEdit* campo, QEvent* evento, bool esBuso, int indice) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const QString texto = tecla->text();
    if (texto.size() != 1 || texto[0].unicode() < 32 || texto[0].unicode() == 127 || campo->isReadOnly() ||
        (tecla->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    QChar caracter = texto[0];
    bool filtrado = false;
    const char* rutina = esBuso ? "txtbuso_KeyPress" : "txtCalculo_KeyPress";
    SinTrampa(rutina, [&] {
        if (esBuso)
            txtbuso_KeyPress(indice, caracter);
        else
            txtCalculo_KeyPress(indice, caracter);
        filtrado = true;
    });
    if (!filtrado || caracter == texto[0]) return false;
    if (!caracter.isNull()) campo->insert(QString(caracter));
    return true;
}

void FrmQeltrano::txtbuso_GotFocus(int Index) {
    QLineEdit* campo = txtbuso[Index];
    CampoActual = qint16(Index);
    CmdConsulta->setEnabled(!LibControles::Tag(campo).trimmed().isEmpty());
    if (!Es(LibControles::DataField(campo), "Novedad_Detalle")) LibControles::AlEntrar(campo, true);
}

void FrmQeltrano::txtbuso_KeyDown(int Index, int KeyCode, int) {
    if (KeyCode == Qt::Key_F5) ConsultarCampo();
    if (LibControles::EsTeclaAvance(KeyCode)) {
        Campo_Valida(txtbuso[Index]);
        if (!HayError()) AvanzarEnVentana(this, txtbuso[Index]);
    }
}

void FrmQeltrano::txtbuso_KeyPress(int Index, QChar& KeyAscii) {
    KeyAscii = LibControles::FiltrarTecla(txtbuso[Index], KeyAscii);
    KeyAscii = QChar(CNStuffContable::FiltrarMayusculas(KeyAscii.unicode()));
}

void FrmQeltrano::txtbuso_MouseDown(int, int Button) {
    if (Button == int(Qt::RightButton)) ConsultarCampo();
}

void FrmQeltrano::txtCalculo_GotFocus(int Index) {
    CampoActual = -2;
    LibControles::AlEntrar(txtCalculo[Index], true);
}

void FrmQeltrano::txtCalculo_KeyDown(int Index, int KeyCode, int) {
    if (LibControles::EsTeclaAvance(KeyCode)) {
        Campo_Valida(txtCalculo[Index]);
        if (!HayError()) AvanzarEnVentana(this, txtCalculo[Index]);
    }
}

void FrmQeltrano::txtCalculo_KeyPress(int Index, QChar& KeyAscii) {
    KeyAscii = QChar(CNStuffContable::FiltrarMayusculas(KeyAscii.unicode()));
    KeyAscii = LibControles::FiltrarTecla(txtCalculo[Index], KeyAscii);
}

void FrmQeltrano::CmdConsulta_Click() {
    ConsultarCampo();
}

QString& FrmQeltrano::FechaElegida() {
    static QString fecha;
    return fecha;
}

void FrmQeltrano::ConsultarCampo() {
    if (CampoActual < 0) return;
    const int indice = CampoActual;
    QLineEdit* campo = txtbuso.value(indice);
    if (!campo) return;
    const QString tag = LibControles::Tag(campo).trimmed();
    if (tag.isEmpty()) return;
    // Back from the lookup the editor is in front again with the focus in the field, wherever
    // the key or click that opened it had left it (the Consultar button takes the focus): a
    // pick then moves on from the field exactly as Enter typed there does.
    auto volver = [this, campo] {
        if (isVisible() && !isActiveWindow()) activateWindow();
        if (campo->isVisible() && campo->isEnabled()) campo->setFocus(Qt::OtherFocusReason);
    };
    if (Es(tag, "MA_CUENTAS") || Es(tag, "V_TA_UNIDADNEGOCIO") || Es(tag, "MA_BIENES")) {
        const QString valor = ElegirDeLista(tag).trimmed();
        volver();
        if (valor.isEmpty()) return;
        campo->setText(valor);
        txtbuso_KeyDown(indice, 13, 0);
    } else if (Es(tag, "FECHA")) {
        LibFunciones::ElegirFecha(FechaElegida());
        volver();
        campo->setText(FechaElegida());
        if (!FechaElegida().trimmed().isEmpty()) txtbuso_KeyDown(indice, 13, 0);
    }
}
