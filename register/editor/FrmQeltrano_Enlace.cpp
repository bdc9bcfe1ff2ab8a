// The window's binding to the register engine: what is typed in a text box goes to the engine's
// field of the same column, and what the engine changes (texts, the sheet, the improvement frame,
// the period's name, the mode a code chose) shows in the window.
#include "FrmQeltrano.h"

#include "CNStuffContable.h"
#include "CatalogoCampos.h"
#include "LibControles.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void FrmQeltrano::EnlazarMotor() {
    for (QLineEdit* campo : txtbuso + txtCalculo) {
        const QString nombre = NombreDe(campo);
        connect(campo, &QLineEdit::textChanged, this,
                [this, nombre](const QString& texto) { motor_.Poner(nombre, texto); });
        motor_.Poner(nombre, campo->text());
    }
    motor_.MostrarPlanilla(!FrmCalculo->isHidden());
    motor_.MostrarNovedades(!frmBusoNovedades->isHidden());
    motor_.AsignarVista(this);
    DarSesionAlMotor();
}

void FrmQeltrano::DarSesionAlMotor() {
    motor_.AsignarSesion(CNStuffContable::PeriodoActual, CNStuffContable::UNegocioUsuario);
}

void FrmQeltrano::DesenlazarMotor() {
    motor_.AsignarVista(nullptr);
    for (QLineEdit* campo : txtbuso + txtCalculo)
        disconnect(campo, &QLineEdit::textChanged, this, nullptr);
    for (QGroupBox* marco : {frmBusoNovedades, FrmCalculo})
        marco->removeEventFilter(this);
}

QLineEdit* FrmQeltrano::CampoDe(const QString& nombre) const {
    return MotorRegistro::EsDePlanilla(nombre) ? Calculo(nombre) : Buso(nombre);
}

QString FrmQeltrano::NombreDe(const QLineEdit* campo) const {
    return MotorRegistro::Nombre(LibControles::DataField(campo));
}

void FrmQeltrano::ValorCambiado(const QString& campo, const QString& texto) {
    QLineEdit* caja = CampoDe(campo);
    if (caja->text() == texto) return;
    caja->setText(texto);
    // a value the program writes is read from its start ("33,3333333333333" shows "33,33…"), not
    // from the end where setText leaves the cursor; the field being typed in keeps its cursor
    if (!caja->hasFocus()) caja->setCursorPosition(0);
}

void FrmQeltrano::PlanillaCambiada(bool visible, bool habilitada) {
    FrmCalculo->setVisible(visible);
    FrmCalculo->setEnabled(habilitada);
}

void FrmQeltrano::NovedadesCambiadas(bool visible, bool habilitadas) {
    frmBusoNovedades->setVisible(visible);
    frmBusoNovedades->setEnabled(habilitadas);
}

void FrmQeltrano::RecuperoHabilitado(bool habilitado) {
    Buso(QStringLiteral("VALOR_RECUPERO"))->setEnabled(habilitado);
}

void FrmQeltrano::PeriodoDescripto(const QString& descripcion) {
    lblDescPeriodo->setText(descripcion);
}

void FrmQeltrano::ModoElegido(bool nuevo) {
    HabilitarCampos(nuevo);
}

void FrmQeltrano::BienCargado() {
    CmdBusoAceptar->setEnabled(true);
}

// Which fields take entry for a new asset and for an existing one, as the catalogue says.
void FrmQeltrano::HabilitarCampos(bool nuevo) {
    const int estado = nuevo ? CampoCatalogo::Alta : CampoCatalogo::Novedad;
    for (const CampoCatalogo& c : CatalogoCampos::Todos())
        if (!c.planilla()) Buso(c.Columna())->setEnabled(c.abiertoEn(estado));
    FrmBusoDatosCompra->setEnabled(ModoNovedad() || nuevo);
}
