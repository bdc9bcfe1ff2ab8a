// The asset editor "Actualización de Bienes de Uso": the program's main window, in which the
// initial load of the fixed-asset register is entered one asset after another.
//
// The window is a view over the register engine (MotorRegistro), which holds the entry and its
// rules: each text box is bound to the engine's field of the same column, both ways; the window
// shows the engine's refusals and changes, and keeps its own keys, focus and enabled states.
// Its procedures are split by concern:
//   FrmQeltrano_Ventana.cpp     controls, layout, binding of the field arrays, window events
//   FrmQeltrano_Enlace.cpp      the binding to the engine and what the window shows of it
//   FrmQeltrano_Estados.cpp     load sequence, Inicializa, Habilita_BienDeUso, buttons, leaving
//   FrmQeltrano_Lista.cpp       the list page: the register in FG_Bienes, its search, Modificar
//   FrmQeltrano_Planilla.cpp    Datos_CargaInicial
//   FrmQeltrano_Validacion.cpp  Campo_Valida and ValidarTodo: the engine's refusals reported
//   FrmQeltrano_Guardar.cpp     Aceptar: the save's outcomes as the operator meets them
//   FrmQeltrano_Teclas.cpp      focus, keys and lookups of the fields
//
// Fields are reached by the column they are bound to (Buso / Calculo), never by position.
#pragma once

#include "ErrorEjecucion.h"
#include "MotorRegistro.h"
#include "Recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class DB_Dll;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class ListaBienes;

class FrmQeltrano : public QWidget, private VistaRegistro {
    Q_OBJECT

    DB_Dll& db_;
    // The entry and its rules; declared first, as the window's state below names its members.
    MotorRegistro motor_;

  public:
    // The editor on a database session (the process-wide one unless another is given). The
    // controls are built here; the load sequence runs in Form_Load.
    explicit FrmQeltrano(DB_Dll& db, QWidget* parent = nullptr);
    FrmQeltrano();
    ~FrmQeltrano() override;

    // The process-wide reference to the window; released by the unload procedure.
    static FrmQeltrano* Instancia();

    // ---- hooks ----
    // The session start-up run by the load sequence; tests that give an already connected
    // session replace it with nothing.
    std::function<void()> IniciarSesion;
    // Ends the process at once; tests replace it to observe the end.
    std::function<void()> TerminarPrograma;

    // ---- window state ----
    // The editing state is the engine's (set through Motor()); these are its names in the window.
    bool EsCargaInicial = false;
    bool ModoAlta() const { return motor_.ModoAlta(); }
    bool ModoBaja() const { return motor_.ModoBaja(); }
    bool ModoNovedad() const { return motor_.ModoNovedad(); }
    bool ValidandoTodo() const { return motor_.ValidandoTodo(); }
    bool HayError() const { return motor_.HayError(); }
    bool NoDepreciable() const { return motor_.NoDepreciable(); }
    bool CodigoValidado() const { return motor_.CodigoValidado(); }
    qint16 CampoActual = 0;
    Recordset* rsBienes() const { return motor_.rsBienes(); }

    // The engine the window shows.
    MotorRegistro& Motor() { return motor_; }

    // ---- controls ----
    QTabWidget* SSTab1 = nullptr;
    QPushButton* CmdAlta = nullptr;
    QPushButton* CmdModificar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    QLabel* LblAclaracion = nullptr;
    // The register, newest first, read a page at a time (ListaBienes); above it one search box
    // per column that can be searched, empty for the others (nullptr).
    QTableView* FG_Bienes = nullptr;
    QList<QLineEdit*> BusquedaBienes;
    QGroupBox* FrmBienes = nullptr;
    QGroupBox* frmBusoCabecera = nullptr;
    QGroupBox* FrmBusoDatosCompra = nullptr;
    QGroupBox* FrmBusoDatosAdic = nullptr;
    QGroupBox* frmBusoNovedades = nullptr;
    QGroupBox* FrmCalculo = nullptr;
    QLabel* LblMensajeNovedad = nullptr;
    QLabel* LblMensajeDepreciable = nullptr;
    QLabel* LBLvALORrESIDUAL = nullptr;
    QLabel* lblDescPeriodo = nullptr;
    QObject* SkinFramework1 = nullptr;
    QPushButton* CmdBusoAceptar = nullptr;
    QPushButton* CmdConsulta = nullptr;
    QPushButton* CmdBusoCancelar = nullptr;
    QList<QLineEdit*> txtbuso;    // 27 elements
    QList<QLineEdit*> txtCalculo; // 6 elements

    // The element of an array bound to a column (letter case ignored); error 340 when none is.
    QLineEdit* Buso(const QString& columna) const;
    QLineEdit* Calculo(const QString& columna) const;

    // ---- procedures ----
    // The window's load event.
    void Form_Load();
    // Prepares the editor for the next new asset.
    void Datos_CargaInicial();
    // Resets the editor.
    void Inicializa();
    // Enables the fields for a new asset (Nuevo) or for an existing one.
    void Habilita_BienDeUso(const bool& Nuevo);
    // Opens rsBienes on a table.
    void AbrirRecordset(const QString& Tabla);
    // The initial-load set-up step of the load sequence.
    void PrepararModo();
    // Loads the asset whose code is in the code field.
    void AsignarDatosBien();
    // Fills the editor from the last accepted asset.
    void CargarDesdeRegistro();
    // Validates one field of either array and runs what its value sets off in the editor;
    // sets HayError and shows the message itself (FrmQeltrano_Validacion.cpp).
    void Campo_Valida(QLineEdit* control);
    // Validates the whole editor before a save; True when every field validated passed.
    bool ValidarTodo();
    // Writes what the editor holds in one transaction; HayError tells a save that did not
    // happen (FrmQeltrano_Guardar.cpp).
    void Actualizar_Datos();
    // The lookup of the field that last had the focus (FrmQeltrano_Teclas.cpp).
    void ConsultarCampo();
    // The unload procedure: hides the window and ends the process.
    void Form_Unload();

    // ---- events ----
    void CmdAlta_Click();
    void CmdModificar_Click();
    void FG_Bienes_DblClick();
    void CmdCancelar_Click();
    void CmdBusoCancelar_Click();
    void CmdBusoAceptar_Click(); // FrmQeltrano_Guardar.cpp
    void CmdConsulta_Click();    // FrmQeltrano_Teclas.cpp

  protected:
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    // The fields of each array by their column in capitals, made with the fields (the rules
    // reach fields by column many times a keystroke; reading every field's binding each time
    // showed in the save's time).
    QHash<QString, QLineEdit*> busoPorColumna_, calculoPorColumna_;
    // FrmQeltrano_Ventana.cpp
    void CrearControles();
    void CrearPaginaLista(QWidget* pagina); // FrmQeltrano_Lista.cpp
    void CrearPaginaEditor(QWidget* pagina);
    void CrearCampos();
    void EstablecerOrdenTabulacion();
    void EnsancharEtiquetas();
    int Px(int twips) const;
    void Ubicar(QWidget* control, int izquierda, int arriba, int ancho, int alto) const;
    void UbicarEnPagina(QWidget* control, int izquierda, int arriba, int ancho, int alto) const;
    QPushButton* CrearBoton(QWidget* pagina, const QString& texto, const QString& nombre, int izquierda,
                            int arriba, int ancho, int alto) const;
    // Puts the focus on a field; like a focus request on a window that is not shown yet, it
    // raises error 5 while the window is hidden.
    void Enfocar(QWidget* control);
    // Runs an event handler that has no error trap of its own and reports what escapes it.
    void SinTrampa(const char* rutina, const std::function<void()>& handler);
    // The field events (focus, keys, mouse) of the two arrays; true when the event was consumed.
    bool EventoCampo(QLineEdit* campo, QEvent* evento); // FrmQeltrano_Teclas.cpp

    // FrmQeltrano_Enlace.cpp
    // Each text box tells the engine what is typed; the frames tell it when they are shown.
    void EnlazarMotor();
    void DesenlazarMotor();
    // The session's active fiscal year and user's business unit, given to the engine: when it is
    // bound and again once start-up has read them.
    void DarSesionAlMotor();
    // The text box of an engine field, and the engine field of a text box.
    QLineEdit* CampoDe(const QString& nombre) const;
    QString NombreDe(const QLineEdit* campo) const;
    void ValorCambiado(const QString& campo, const QString& texto) override;
    void PlanillaCambiada(bool visible, bool habilitada) override;
    void NovedadesCambiadas(bool visible, bool habilitadas) override;
    void RecuperoHabilitado(bool habilitado) override;
    void PeriodoDescripto(const QString& descripcion) override;
    void ModoElegido(bool nuevo) override;
    void BienCargado() override;
    // The enabled states of the fields for a new asset (nuevo) or an existing one.
    void HabilitarCampos(bool nuevo);

    // FrmQeltrano_Validacion.cpp
    // The report step: the refusal's message, and the focus back on the field.
    void Informar(const Rechazo& rechazo, QLineEdit* control);

    // FrmQeltrano_Guardar.cpp
    void AvisarAlOperador(const QString& mensaje);
    void EnfocarPrimerCampo();

    // FrmQeltrano_Teclas.cpp
    void txtbuso_GotFocus(int Index);
    void txtbuso_KeyDown(int Index, int KeyCode, int Shift);
    void txtbuso_KeyPress(int Index, QChar& KeyAscii);
    void txtbuso_MouseDown(int Index, int Button);
    void txtCalculo_GotFocus(int Index);
    void txtCalculo_KeyDown(int Index, int KeyCode, int Shift);
    void txtCalculo_KeyPress(int Index, QChar& KeyAscii);
    // A typed character through the key filters: the event goes on as typed, is replaced or
    // dropped.
    bool FiltrarCaracter(QLineEdit* campo, QEvent* evento, bool esBuso, int indice);
    // KeyDown and KeyPress of a field of either array; true when the key was consumed.
    bool TeclaCampo(QLineEdit* campo, QEvent* evento, bool esBuso, int indice);
    // The list lookup of a table named by the field's tag; the chosen code, or empty.
    QString ElegirDeLista(const QString& tag);
    // The date text the last date choice left (kept from one choice to the next).
    static QString& FechaElegida();

    // FrmQeltrano_Lista.cpp
    // The list page came to the front: the register is read again, as the search stands.
    void MostrarLista();
    // The search boxes over their columns.
    void UbicarBusquedas();
    // A search box changed: the list narrows to that column's text, the other boxes empty;
    // releer reads the register again even where the rows already read would do.
    void BuscarBienes(int columna, bool releer = false);
    // Keys of a search box and of the list; true when the key was used.
    bool TeclaLista(QObject* objeto, QEvent* evento);
    // The chosen row's code ("" when no row is chosen).
    QString CodigoElegido() const;
    void ModificarSeleccionado();

    // FrmQeltrano_Estados.cpp
    void CentrarVentana();
    // The appearance of the suite (visual style and window icon) for this window.
    void AplicarApariencia();
    void AsignarIcono();
    static int ManejarError(const ErrorEjecucion& error, const QString& rutina);

    static FrmQeltrano*& Instancia_();

    ListaBienes* lista_ = nullptr;
    QList<QWidget*> ordenTab_; // the editor's fields and buttons in tab order
    bool primeraVez_ = true;
};
