// The schedule of fixed assets in a window: the fiscal year (the one before the active to start
// with), the index series file (empty: historical only), "&Calcular", the schedule in a grid
// ("&Histórico", and "Reexpre&sado" when a series is given), "Guardar P&DF…" and "Guardar
// p&lanilla…", which ask for the path (the workbook and PDF names of the command line, in the
// documents folder or beside the load's spreadsheet, proposed). Keyboard first: Alt+E and Alt+N
// reach the two fields, Enter in either calculates, Esc closes.
#pragma once

#include "CuadroBienes.h"

#include <QWidget>
#include <memory>

class DB_Dll;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class FrmCuadro : public QWidget {
  public:
    // junto: the folder or file beside which the files are proposed; empty for the documents folder.
    FrmCuadro(DB_Dll& db, const QString& junto, QWidget* parent = nullptr);
    ~FrmCuadro() override;

    QLineEdit* TxtEjercicio = nullptr;
    QLineEdit* TxtIndices = nullptr;
    QPushButton* CmdExaminar = nullptr;
    QPushButton* CmdCalcular = nullptr;
    QTabWidget* Pestanas = nullptr;
    QTableWidget* GrillaHistorica = nullptr;
    QTableWidget* GrillaReexpresada = nullptr;
    QLabel* LblNota = nullptr;
    QPushButton* CmdGuardarPdf = nullptr;
    QPushButton* CmdGuardarPlanilla = nullptr;
    QPushButton* CmdCerrar = nullptr;

    // Calculates the year typed (restated when a series is named); false (and the message shown)
    // when it cannot.
    bool CmdCalcular_Click();
    void CmdExaminar_Click();
    // Ask for the path and write; the path written, empty when nothing was.
    QString CmdGuardarPdf_Click();
    QString CmdGuardarPlanilla_Click();
    // The last schedule calculated (nullptr before one).
    const CuadroBienes* Cuadro() const { return cuadro_.get(); }

  private:
    QString Pedir(const QString& indicacion, const QString& ruta);
    // The folder the files are proposed in (empty: the documents folder).
    QString Carpeta() const;

    DB_Dll& db_;
    QString junto_, serie_;
    std::unique_ptr<CuadroBienes> cuadro_;
};
