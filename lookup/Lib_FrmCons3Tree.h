// The tree lookup window: the user picks one node, or checks several nodes, of a hierarchy of
// codes (product families, positions, cost centres, accounts). The rows of a statement become
// nodes under one root, either by the parent the family statement computes or by the longest
// code prefix; the search box selects as you type and F5 narrows the statement by description.
//
// The opener sets SQL, CampoDevuelto and CheckBoxes, shows the window modally through
// Dialogo().Modal(&ventana), reads ValorDevuelto and Valores after the window has hidden itself,
// and then discards it. The window loads (runs its statement and builds the tree) the first time
// it is shown, or earlier when Form_Load() is called.
//
// The procedures are split by concern: Lib_FrmCons3Tree.cpp (window, loading, closing),
// Lib_FrmCons3Tree_Armado.cpp (the two builders), Lib_FrmCons3Tree_Busqueda.cpp (finding as
// you type, F5, keys), Lib_FrmCons3Tree_Resultado.cpp (check cascade, Aceptar, Cancelar); the
// nodes themselves are the item model of Lib_FrmCons3Tree_Nodos.h.
#pragma once

#include "CNStuffContable.h"
#include "Coleccion.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class DB_Dll;
class NodosArbol;
class QComboBox;
class QFrame;
class QLabel;
class QModelIndex;
class QPushButton;
class QTreeView;
class QWidget;

class Lib_FrmCons3Tree : public QDialog {
    Q_OBJECT

public:
    // The session through which the window reads its rows (the process-wide one by default).
    explicit Lib_FrmCons3Tree(DB_Dll& db = CNStuffContable::DB(), QWidget* parent = nullptr);
    ~Lib_FrmCons3Tree() override;

    // ---- public properties, in declaration order ----
    // Collections are shared (Coleccion); nothing is the null pointer.
    QString SQL;                                  // "v_ta_familias" in it (any case) selects the family tree
    QString CampoDevuelto;                        // "IDFAMILIA", "IDPOSICION" or "CODIGO" (any case)
    Coleccion CmpsDevueltos;                      // only set to nothing on cancel
    bool CheckBoxes = false;                      // nodes carry check boxes; Aceptar returns every checked node
    QString gConnString;                          // received, not read
    QVariant ValorDevuelto;                       // result: the value picked ("" after a cancel)
    QString FiltroInicial;                        // received, not read
    QString CampoBusqueda;                        // received, not read
    bool OrdenarPorLwv = false;                   // received, not read
    Coleccion Valores;                            // result: texts of the checked nodes; nothing after a cancel
    Coleccion Cantidades;                         // received, not read
    bool UsaCantidades = false;                   // received, not read

    // Builds the family tree from the window's own family statement (SQL is replaced by it).
    void ArmarTreeVFamilias();

    // The window's load: empties Valores, removes every node, turns the check boxes on or off
    // after CheckBoxes and builds the tree with the builder the statement asks for. Runs by
    // itself the first time the window is shown; F5 runs it again.
    void Form_Load();

    // ---- for tests and the benchmark ----
    // The nodes in the order they were added, the root (node 0) first: NodosArbol::Indice(i)
    // is node i in the tree view. The key of a node (an index of the view) and its code, the
    // key without the leading "A"; "" for no node.
    const NodosArbol& Nodos() const { return *nodos_; }
    static QString Clave(const QModelIndex& nodo);
    static QString Codigo(const QModelIndex& nodo) { return Clave(nodo).mid(1); }

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

public slots:
    void reject() override;   // Escape and the close box: "&Cancelar"

private slots:
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdNueva_Click();
    void CmbSearch_Change();
    void TreeV_NodeCheck(int nodo);

private:
    void crearControles();
    void ArmarTreeVAutomatico();
    // Common start of both builders: the root alone, then the rows of SQL (code, description
    // and, for the family tree, the parent code). False when the builder must end.
    bool comenzarArbol(const QString& rutina, QList<QVariantList>& filas);
    // A node under node padre (NodosArbol::Ninguno: the root), refused when its key (letter case
    // ignored) is already in the tree; its number. The automatic builder, whose prefix tree
    // refuses repeated keys itself, adds to nodos_ directly.
    int agregarNodo(int padre, const QString& clave, const QString& texto);
    int nodoPorClave(const QString& clave) const;   // NodosArbol::Ninguno when absent
    // Hangs the tree built by the builder in the view, the root expanded and selected.
    void colgarRaiz();
    void quitarNodos();
    void CmbSearch_F5();
    void Form_Unload();

    DB_Dll& db_;
    bool cargada_ = false;
    bool mostrada_ = false;
    bool casillas_ = false;      // the tree shows check boxes (set by the load from CheckBoxes)
    bool propagando_ = false;    // check marks set by the cascade are not check events
    QString SqlBase;
    QString ColaOrden;
    NodosArbol* nodos_ = nullptr;
    QHash<QString, int> porClave_;   // keys added by agregarNodo, letter case folded

    QWidget* picFields = nullptr;
    QComboBox* CmbSearch = nullptr;
    QTreeView* TreeV = nullptr;
    QLabel* lblFieldName = nullptr;
    QFrame* Frame1 = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    QPushButton* CmdNueva = nullptr;
};
