// The connection window "Control de Acceso": the user enters or picks the connection
// parameters (server, database, user, password, port, platform). The session shows it modally
// when a connection failed and the user wants to try again. It lists the connections
// registered in "BASES.TXT" in the program's folder, registers a new one after testing it, and
// puts a launcher of the program on the desktop.
//
// The procedures are split by concern: frmAcceso.cpp (controls, loading, prompts, choosing a
// registered connection, Aceptar and Cancelar), frmAcceso_Registrar.cpp ("Registrar"),
// frmAcceso_AccesoDirecto.cpp ("Crear Acceso Directo"), frmAcceso_Sesion.cpp (the session's
// way of asking through the window).
#pragma once

#include <QDialog>

class DB_Dll;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmAcceso : public QDialog {
    Q_OBJECT
  public:
    // The program's folder holds "BASES.TXT" and the optional helper "ODBC"; empty: the
    // session's program folder.
    explicit frmAcceso(const QString& carpetaPrograma = {}, QWidget* parent = nullptr);

    // ---- controls, named as the callers use them ----
    QLabel* Label1[2] = {};
    QGroupBox* framAcceso = nullptr;
    QLineEdit* TxtServidor = nullptr;
    QLineEdit* TxtDbName = nullptr;
    QLineEdit* TxtUserId = nullptr;
    QLineEdit* TxtUserPassword = nullptr;
    QLineEdit* TxtPuerto = nullptr;
    QComboBox* CboPlataformaDB = nullptr; // 0 SQL Server, 1 Oracle, 2 PostgreSQL, 3 SQLite
    QListWidget* lstBases = nullptr;
    QPushButton* bcAceptar = nullptr;
    QPushButton* bcCancelar = nullptr;
    QPushButton* CmdRegistrar = nullptr;
    QPushButton* CmdLineaComando = nullptr;

    // True after "Aceptar", False after "Cancelar" (or closing the window).
    bool Aceptar = false;

    // Where "Crear Acceso Directo" writes the launcher (the user's desktop folder) and the
    // program it starts (the executable in the program's folder).
    QString CarpetaEscritorio;
    QString NombreEjecutable;

    QString CarpetaPrograma() const { return carpetaPrograma_; }
    // The prompt an entry field shows when empty ("" for the password).
    QString Indicacion(const QLineEdit* campo) const;
    // A field's text as a value: its prompt counts as empty.
    QString Valor(const QLineEdit* campo) const;

    // Fills the list from "BASES.TXT" and selects the first entry.
    void CargarLista();
    // The registered connection selected in the list goes into the fields.
    void ElegirConexion();
    void Registrar();
    void CrearAccesoDirecto();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void MostrarIndicacion(QLineEdit* campo);
    void crearControles();

    QString carpetaPrograma_;
};

// Makes the session ask for its connection parameters through this window, shown modally:
// filled with the session's values and platform; the four fields and the platform chosen go
// back when the user accepts.
void InstalarVentanaAcceso(DB_Dll& db);
