// The list lookup window: the rows of one SELECT statement in a list with a search box above
// every column, stock colours for article lists, column widths remembered per table, and the
// picked row's value (or the checked rows' values) handed back to the opener. It also shows the
// option lists of the lookup request, whose rows are added directly.
//
// The procedures are split by concern: Lib_FrmCons3.cpp (controls and layout, resizing),
// Lib_FrmCons3_Carga.cpp (loading: columns, rows, sizing, the width file),
// Lib_FrmCons3_Botones.cpp (Aceptar, Cancelar, Marcar, Nuevo, closing),
// Lib_FrmCons3_Busqueda.cpp (finding as you type, F5, the list's keys, F12, sorting).
#pragma once

#include "Coleccion.h"

#include <QDialog>
#include <QVariant>
#include <QVector>

class DB_Dll;
class FilasConsulta;
class Recordset;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QTreeView;

class Lib_FrmCons3 : public QDialog {
    Q_OBJECT
public:
    // `sesion` runs the statements; nullptr means the process's session.
    explicit Lib_FrmCons3(DB_Dll* sesion = nullptr, QWidget* parent = nullptr);
    ~Lib_FrmCons3() override;

    // ---- public properties ----
    QVariant StkNivel1, StkNivel2, StkNivel3, StkNivel4;
    QString MuestraStock;
    QString SQL;
    QString CampoDevuelto;
    Coleccion CmpsDevueltos;
    bool CheckBoxes = false;
    QString gConnString;
    QVariant ValorDevuelto;
    QString FiltroInicial;
    QString CampoBusqueda;
    bool OrdenarPorLwv = false;
    Coleccion Valores;
    Coleccion Cantidades;
    bool UsaCantidades = false;
    QString ValoresDefault;
    bool CfgUsaConsultaLIKE = false;
    bool GrabarCfg = false;
    bool UsarUDBC = false;
    // The second session used while UsarUDBC is set (nothing in this program connects one).
    DB_Dll* SesionUDBC = nullptr;

    // ---- controls ----
    QPushButton* CmdNuevo;
    QPushButton* CmdTodos;
    QLabel* Label1;
    QWidget* picFields;
    // The list in report form over the rows' model (one row per record, one column per field).
    QTreeView* ListView1;
    QLabel* lblFieldName;
    QScrollBar* HScroll1;
    QFrame* Frame1;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;
    QPushButton* CmdNueva;
    // The search boxes, element i over column i+1.
    QComboBox* CmbSearch(int indice) const;
    int CantidadCajas() const { return cajas_.size(); }

    // ---- public methods ----
    void Leer(qint32 Cdesde, qint16 Cuantas = 0);
    void Encolumnar();
    void CalcularAncho();
    qint32 Busqueda(qint32 Clave, const QString& QueValor);
    qint16 IndiceColumna(const QString& Columna) const;

    // The window's Load: runs Form_Load the first time only.
    void Cargar();
    void Form_Load();
    // The window's Unload: the widths are written when GrabarCfg is set, the rows removed.
    void Form_Unload();

    // ---- rows (0-based, in the list's current order): text of column c (1-based), check marks ----
    FilasConsulta* Filas() const { return filas_; }
    int CantidadFilas() const;
    QString TextoColumna(int fila, int columna) const;
    // The header of column c (0-based).
    QString TituloColumna(int columna) const;
    bool Marcado(int fila) const;
    void Marcar(int fila, bool marcado);
    // Turns the list's check boxes on or off.
    void MostrarCasillas(bool mostrar);
    // The selected row, -1 when there is none; making a row the selected one shows it.
    int FilaSeleccionada() const;
    void SeleccionarFila(int fila);
    // A length in twips as pixels on this window's screen, and back.
    int Px(double twips) const;
    double Twips(int pixeles) const;

    // The state that the search and the keys keep (read by tests).
    QString SqlOriginal() const { return sqlOriginal_; }
    QString SqlBase() const { return sqlBase_; }
    QString TablaConsulta() const { return tablaConsulta_; }
    bool EsArticulos() const { return esArticulos_; }
    int CajaActual() const { return cajaActual_; }
    // The text last typed that starts no value of any column; empty while what is typed finds a
    // row. While it is set, Aceptar picks nothing and says so.
    QString SinCoincidencia() const { return sinCoincidencia_; }
    static QString TextoSinCoincidencia(const QString& texto);

    // ---- handlers ----
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdTodos_Click();
    void CmdNuevo_Click();
    void CmdNueva_Click();
    // Whether the key was used (the list does not see it then).
    bool ListView1_KeyDown(int KeyCode, bool soloMayusculas, bool sinMayusculas);
    void ListView1_ColumnClick(int columna);
    void CmbSearch_Change(int indice);
    void CmbSearch_F5(int indice);
    void Form_Resize();
    // F12 in an article list: the selected article reported as missing from stock.
    void InformarFaltante();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    // The first show places the window over its opener and gives the list the keyboard.
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    DB_Dll& sesion() const;
    DB_Dll& sesionConsulta() const;
    QComboBox* crearCaja(int indice);
    void ubicarCaja(int indice, double izquierda, double ancho);
    void aplicarAnchosGuardados();
    void grabarAnchos();
    QString archivoAnchos() const;
    void cerrarRecordset();
    // The first column (0-based) in which a value starts with the text; -1 when none does.
    int ColumnaQueEmpieza(const QString& texto) const;
    // Moves the text of one search box to another, which searches it and takes the keyboard.
    void CambiarDeCaja(int desde, int hacia);
    // Shows above the list that the text finds nothing (an empty text: that all is well).
    void MostrarSinCoincidencia(const QString& texto);

    DB_Dll* sesion_;
    Recordset* rs_;
    FilasConsulta* filas_;
    bool mostrada_ = false;
    QVector<QComboBox*> cajas_;
    QVector<QString> columnasCajas_;   // the field name each box searches in for F5
    bool cargada_ = false;
    bool esArticulos_ = false;
    QString sqlOriginal_;
    QString sqlBase_;
    QString colaOrden_;
    QString tablaConsulta_;
    int cajaActual_ = 0;
    QString sinCoincidencia_;
    // The list's own sorting.
    bool ordenActivo_ = false;
    int columnaOrden_ = 0;
    Qt::SortOrder sentidoOrden_ = Qt::AscendingOrder;
};
