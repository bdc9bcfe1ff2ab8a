// The load window, for those who do not use a terminal: the spreadsheet chosen with the file
// chooser, a preview grid with one line per row of the file, coloured by its result (green it
// can be stored or was stored, yellow it carries warnings, red it was refused) with its
// messages, "Validar" (the dry run) and "Grabar" (the real run, optionally all or nothing).
// The report is also written beside the file, as on the command line.
#pragma once

#include "CargaLote.h"
#include "ColoresFila.h"

#include <QWidget>
#include <memory>

class DB_Dll;
class FrmConciliacion;
class FrmCuadro;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class FrmCargaInicial : public QWidget {
  public:
    explicit FrmCargaInicial(DB_Dll& db, QWidget* parent = nullptr);
    ~FrmCargaInicial() override;

    QLineEdit* TxtArchivo = nullptr;
    QPushButton* CmdExaminar = nullptr;
    QPushButton* CmdPlantilla = nullptr;
    QCheckBox* ChkTodo = nullptr;
    QPushButton* CmdValidar = nullptr;
    QPushButton* CmdGrabar = nullptr;
    QPushButton* CmdCerrar = nullptr;
    QPushButton* CmdConciliar = nullptr;
    QPushButton* CmdExportar = nullptr;
    QPushButton* CmdCuadro = nullptr;
    QTableWidget* GrillaFilas = nullptr;
    QLabel* LblResumen = nullptr;
    QPlainTextEdit* TxtSupuestos = nullptr;

    // Runs until the window is closed; the exit status of the last load (as the command line's).
    int Ejecutar();
    // The load behind the grid (nullptr before a file is read).
    const CargaLote* Carga() const { return carga_.get(); }
    int UltimaSalida() const { return salida_; }

    void CmdExaminar_Click();
    // A copy of the load's template (PlantillaCarga), saved where the user chooses.
    void CmdPlantilla_Click();
    void CmdValidar_Click();
    void CmdGrabar_Click();
    // The register against the books, in its own window (FrmConciliacion); the register out to a
    // workbook, at a path asked for (ExportacionBienes).
    void CmdConciliar_Click();
    void CmdExportar_Click();
    // The schedule of fixed assets of a fiscal year, in its own window (FrmCuadro).
    void CmdCuadro_Click();
    FrmConciliacion* Conciliacion() const { return conciliacion_.get(); }
    FrmCuadro* Cuadro() const { return cuadro_.get(); }

    // The colours of the grid's lines.
    static constexpr const QColor& ColorValida = ColoresFila::Valida;
    static constexpr const QColor& ColorAviso = ColoresFila::Aviso;
    static constexpr const QColor& ColorRechazada = ColoresFila::Rechazada;
    static constexpr const QColor& ColorGrabada = ColoresFila::Grabada;

  protected:
    void closeEvent(QCloseEvent* evento) override;

  private:
    // Reads the file named in TxtArchivo, unless it is the one already read (releer: always).
    bool Abrir(bool releer = false);
    void LlenarGrilla();
    void MostrarResultado(bool prueba, CargaLote::Resultado resultado);

    DB_Dll& db_;
    std::unique_ptr<CargaLote> carga_;
    std::unique_ptr<FrmConciliacion> conciliacion_;
    std::unique_ptr<FrmCuadro> cuadro_;
    QString rutaLeida_;
    bool releida_ = false; // the last reading was of the same file again
    int salida_ = 0;
    bool cerrada_ = false;
};
