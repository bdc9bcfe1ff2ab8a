// The asset editor "Actualización de Bienes de Uso": the program's main window, in which the
// initial load of the fixed-asset register is entered one asset after another.
//
// The window's state lives in this class; its procedures are split by concern:
//   FrmQeltrano_Ventana.cpp     controls, layout, binding of the field arrays, window events
//   FrmQeltrano_Estados.cpp     load sequence, Inicializa, Habilita_BienDeUso, buttons, leaving
//   FrmQeltrano_Carga.cpp       AsignarDatosBien, CargarDesdeRegistro
//   FrmQeltrano_Planilla.cpp    Datos_CargaInicial and the depreciation sheet
//   FrmQeltrano_Validacion.cpp  field validation: Campo_Valida, the asset fields, ValidarTodo
//   FrmQeltrano_ValidacionPlanilla.cpp  the depreciation sheet's state, rules and figures
//   FrmQeltrano_Guardar.cpp     Aceptar: the save's transaction and its outcomes
//   FrmQeltrano_GuardarFilas.cpp  the rows a save writes
//   FrmQeltrano_Teclas.cpp      focus, keys and lookups of the fields
//
// Fields are reached by the column they are bound to (Buso / Calculo), never by position.
#pragma once

#include "ErrorEjecucion.h"
#include "Recordset.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class DB_Dll;
class QDate;
class Lbc_Asiento;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class FrmQeltrano : public QWidget {
    Q_OBJECT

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
    bool EsCargaInicial = false;
    bool ModoAlta = false;
    bool ModoBaja = false;
    bool ModoNovedad = false;
    bool ValidandoTodo = false;
    bool HayError = false;
    bool NoDepreciable = false;
    bool CodigoValidado = false;
    qint16 CampoActual = 0;
    std::unique_ptr<Recordset> rsBienes;
    std::unique_ptr<Lbc_Asiento> Asiento;

    // ---- controls ----
    QTabWidget* SSTab1 = nullptr;
    QPushButton* CmdAlta = nullptr;
    QPushButton* CmdModificar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    QLabel* LblAclaracion = nullptr;
    QTableWidget* FG_Bienes = nullptr;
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
    // FrmQeltrano_Ventana.cpp
    void CrearControles();
    void CrearPaginaLista(QWidget* pagina);
    void CrearPaginaEditor(QWidget* pagina);
    void CrearCampos();
    void EstablecerOrdenTabulacion();
    int Px(int twips) const;
    void Ubicar(QWidget* control, int izquierda, int arriba, int ancho, int alto) const;
    void UbicarEnPagina(QWidget* control, int izquierda, int arriba, int ancho, int alto) const;
    QPushButton* CrearBoton(QWidget* pagina, const QString& texto, const QString& nombre, int izquierda, int arriba,
                            int ancho, int alto) const;
    // Puts the focus on a field; like a focus request on a window that is not shown yet, it
    // raises error 5 while the window is hidden.
    void Enfocar(QWidget* control);
    // Runs an event handler that has no error trap of its own and reports what escapes it.
    void SinTrampa(const char* rutina, const std::function<void()>& handler);
    // The field events (focus, keys, mouse) of the two arrays; true when the event was consumed.
    bool EventoCampo(QLineEdit* campo, QEvent* evento); // FrmQeltrano_Teclas.cpp

    // FrmQeltrano_Carga.cpp
    QString CuentaDepreciacion(const QString& columna);

    // FrmQeltrano_Validacion.cpp, FrmQeltrano_ValidacionPlanilla.cpp
    void ReglasBuso(QLineEdit* control, const QString& columna, const QString& texto);
    void ReglaCuenta(const QString& columna, const QString& texto);
    void ReglasCalculo(const QString& columna, const QString& texto);
    void RevisarPlanilla();
    void VerificarEjercicioCompra();
    void RecalcularDepreciacion();
    // First and last date of the active fiscal year.
    void RangoEjercicioActivo(QDate& desde, QDate& hasta);
    // Runs steps with Campo_Valida's error trap; an abandoned list leaves Campo_Valida.
    void PasosValidacion(const std::vector<std::function<void()>>& pasos);

    // FrmQeltrano_Guardar.cpp, FrmQeltrano_GuardarFilas.cpp
    // Figures of one save: year of purchase, last closed year, asset and improvement numbers.
    struct ValoresGuardado {
        qint32 Pc = 0, Pa = 0, N = 0, I = 0;
    };
    // The new asset's code was taken by another user since it was offered.
    struct CodigoYaUsado {};
    bool GrabarEnTransaccion(const std::vector<std::function<void()>>& pasos);
    void GrabarBienNuevo(ValoresGuardado& v);
    void GrabarNovedad(Recordset& rsNovedades, ValoresGuardado& v);
    void GrabarBaja();
    std::vector<std::function<void()>> PasosFilasCalculo(Recordset& rsCalculo, ValoresGuardado& v);
    bool CodigoOcupado();
    void AsignarCodigoLibre();
    void AvisarGrabacionDeshecha();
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

    // FrmQeltrano_Estados.cpp
    void CentrarVentana();
    // The appearance of the suite (visual style and window icon) for this window.
    void AplicarApariencia();
    void AsignarIcono();
    void ModificarSeleccionado();
    Lbc_Asiento& ObjetoAsiento();
    static int ManejarError(const ErrorEjecucion& error, const QString& rutina);

    static FrmQeltrano*& Instancia_();

    DB_Dll& db_;
    QList<QWidget*> ordenTab_; // the editor's fields and buttons in tab order
    bool primeraVez_ = true;
};
