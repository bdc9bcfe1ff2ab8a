// The editor's states: the load sequence, the reset, the enabling of the fields for a new or an
// existing asset, the buttons of the list page, the editor's Cancelar and the way out.
#include "FrmQeltrano.h"

#include "BaseEnUso.h"
#include "CNStuffContable.h"
#include "CNStuffContable_Apariencia.h"
#include "DB_Dll.h"
#include "Dialogos.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "RegistroBien.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>

namespace {

// Message-box style bit: the second button is the default one.
constexpr int SegundoBotonPorDefecto = 256;

} // namespace

int FrmQeltrano::ManejarError(const ErrorEjecucion& error, const QString& rutina) {
    return LibFunciones::ManejarError(error, QString(), rutina);
}

void FrmQeltrano::Form_Load() {
    SinTrampa("Form_Load", [this] {
        CentrarVentana();
        if (IniciarSesion) IniciarSesion();
        DarSesionAlMotor();
        AplicarApariencia();
        AbrirRecordset(QStringLiteral("MA_BIENES"));
        EsCargaInicial = true;
        // The database in use follows the caption, so that nobody takes the demo for the books.
        setWindowTitle(windowTitle().trimmed() + QStringLiteral(" - Carga Inicial de Datos [") +
                       BaseEnUso::Descripcion(db_) + u']');
        AsignarIcono();
        PrepararModo();
        Inicializa();
    });
}

void FrmQeltrano::CentrarVentana() {
    const QScreen* pantalla = screen();
    if (!pantalla) return;
    const QRect area = pantalla->geometry();
    const QSize marco = frameGeometry().size();
    move(area.x() + area.width() / 2 - marco.width() / 2, area.y() + area.height() / 2 - marco.height() / 2);
}

// The suite's visual style through the window's skin component. A style file that cannot be
// read leaves the platform look: the editor must open all the same.
void FrmQeltrano::AplicarApariencia() {
    try {
        CNStuffContable::AplicarSkin(this);
    } catch (const ErrorEjecucion&) {
    }
}

void FrmQeltrano::AsignarIcono() {
    CNStuffContable::AsignarIcono(this);
}

// Only for adding: opening the editor reads no asset.
void FrmQeltrano::AbrirRecordset(const QString& Tabla) {
    motor_.AbrirRecordset(Tabla);
}

void FrmQeltrano::PrepararModo() {
    FrmCalculo->show();
    SSTab1->setCurrentIndex(1);
    Datos_CargaInicial();
    frmBusoNovedades->setEnabled(true);
}

void FrmQeltrano::Inicializa() {
    QLineEdit* codigo = Buso(QStringLiteral("codigo"));
    codigo->setEnabled(true);
    codigo->setReadOnly(true); // only the program and the lookups write the code
    motor_.Inicializar();
    Buso(QStringLiteral("COSTO"))->setEnabled(true);
}

void FrmQeltrano::Habilita_BienDeUso(const bool& Nuevo) {
    motor_.Habilitar(Nuevo);
    HabilitarCampos(Nuevo);
}

void FrmQeltrano::AsignarDatosBien() {
    motor_.CargarBien();
}

void FrmQeltrano::CargarDesdeRegistro() {
    motor_.CargarDesdeRegistro(RegistroBien::Compartido());
}

void FrmQeltrano::CmdAlta_Click() {
    RegistroBien::Compartido().Asignar(RegistroBien::Codigo, motor_.CodigoSiguiente());

    // From now on only the editor page can be reached.
    SSTab1->setTabEnabled(1, true);
    SSTab1->setCurrentIndex(1);
    SSTab1->setTabEnabled(0, false);
    SSTab1->setTabVisible(0, false);

    motor_.AsignarModos(true, false);
    Habilita_BienDeUso(true);
    CargarDesdeRegistro();
    Enfocar(Buso(QStringLiteral("serie")));
}

void FrmQeltrano::CmdModificar_Click() {
    ModificarSeleccionado();
}

void FrmQeltrano::FG_Bienes_DblClick() {
    ModificarSeleccionado();
}

void FrmQeltrano::CmdCancelar_Click() {
    Form_Unload();
}

void FrmQeltrano::CmdBusoCancelar_Click() {
    if (!CodigoValidado()) {
        Form_Unload();
        return;
    }
    const int respuesta = Dialogo().Mensaje(QStringLiteral("¿Está seguro de abandonar la carga de datos?"),
                                            Estilo::SiNo | Estilo::Exclamacion | SegundoBotonPorDefecto,
                                            QStringLiteral("Atención!!!"));
    if (respuesta == Respuesta::Si) Form_Unload();
}

// Ends the program at once: no recordset is closed and nothing more is written.
void FrmQeltrano::Form_Unload() {
    EjecutarPasos({[this] { hide(); }, [] { Instancia_() = nullptr; },
                   [this] {
                       if (TerminarPrograma) TerminarPrograma();
                   }},
                  [](const ErrorEjecucion& e) { return ManejarError(e, QStringLiteral("Unload")); });
}
