// The connection window "Control de Acceso": the user enters or picks the connection
// parameters (server, database, user, password, port, platform). The session shows it modally
// when a connection failed and the user wants to try again. It lists the connections
// registered in "BASES.TXT" (the program folder's, shared and read-only, then the user's own),
// registers a new one in the user's file after testing it, and puts a launcher of the program on
// the desktop. Each entry field has a visible label; the port shown follows the platform and the
// server text.
//
// The procedures are split by concern: frmAcceso.cpp (controls, loading, prompts, choosing a
// registered connection, Aceptar and Cancelar), frmAcceso_Registrar.cpp ("Registrar"),
// frmAcceso_AccesoDirecto.cpp ("Crear Acceso Directo"), frmAcceso_Sesion.cpp (the session's
// way of asking through the window).
#pragma once

#include "BasesTxt.h"

#include <QDialog>
#include <optional>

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
    // The program's folder holds the shared "BASES.TXT" and the optional helper "ODBC"; empty:
    // the session's program folder.
    explicit frmAcceso(const QString& carpetaPrograma = {}, QWidget* parent = nullptr);

    // ---- controls, named as the callers use them ----
    QLabel* Label1[2] = {};
    // The visible labels of the entry fields, in the fields' order: server, database, user,
    // password, port, platform.
    QLabel* Etiquetas[6] = {};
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
    // The user's own list, where "Registrar" writes (the user's configuration folder).
    QString ArchivoUsuario;

    QString CarpetaPrograma() const { return carpetaPrograma_; }
    // The port a platform entry listens on unless told otherwise: 1433 SQL Server, 1521 Oracle,
    // 5432 PostgreSQL, none for a SQLite file.
    static QString PuertoDePlataforma(int plataforma);
    // The prompt an entry field shows while empty, as its placeholder ("" for the password).
    QString Indicacion(const QLineEdit* campo) const;
    // A field's text as a value (the prompt is never part of it).
    QString Valor(const QLineEdit* campo) const;
    // The server as the connection takes it: a port typed apart from the server (one that is not
    // the platform's own) joins it as "host:port" on SQL Server and PostgreSQL; a server that
    // already names its port, and the other platforms, are taken as written.
    QString ServidorConPuerto() const;

    // Fills the list from "BASES.TXT" and selects the first entry.
    void CargarLista();
    // The registered connection selected in the list goes into the fields.
    void ElegirConexion();
    void Registrar();
    void CrearAccesoDirecto();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    // The port field after a change of platform or server: the port written in the server
    // ("host:port") or the platform's.
    void ActualizarPuerto();
    // The registered connection of a key: the user's file first, then the shared one.
    std::optional<ConexionRegistrada> BuscarConexion(const QString& clave,
                                                     Qt::CaseSensitivity mayusculas = Qt::CaseSensitive) const;
    void crearControles();

    QString carpetaPrograma_;
    QString puertoMostrado_; // the last port the window put in the field itself
};

// Makes the session ask for its connection parameters through this window, shown modally:
// filled with the session's values and platform; the four fields and the platform chosen go
// back when the user accepts.
void InstalarVentanaAcceso(DB_Dll& db);
