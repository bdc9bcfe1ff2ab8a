// The reconciliation of the register with the books in a window: the closing date (the default
// one to start with), "&Calcular", a grid with one line per account (green where it ties, red
// where it differs) and the summary line. Each calculation also writes the table as CSV, in the
// user's documents folder or beside the load's spreadsheet. Enter in the date calculates, Esc
// closes.
#pragma once

#include <QDate>
#include <QWidget>

class DB_Dll;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class FrmConciliacion : public QWidget {
  public:
    // junto: the folder or file beside which the table is written; empty for the documents folder.
    FrmConciliacion(DB_Dll& db, const QString& junto, QWidget* parent = nullptr);

    QLineEdit* TxtFechaCierre = nullptr;
    QPushButton* CmdCalcular = nullptr;
    QPushButton* CmdCerrar = nullptr;
    QTableWidget* GrillaCuentas = nullptr;
    QLabel* LblResumen = nullptr;

    // Calculates at the date typed; false (and the message shown) when it cannot.
    bool CmdCalcular_Click();
    // The CSV file of the last calculation (empty before one).
    QString RutaCsv() const { return rutaCsv_; }
    bool Coincide() const { return coincide_; }

  private:
    DB_Dll& db_;
    QString junto_, rutaCsv_;
    bool coincide_ = false;
};
