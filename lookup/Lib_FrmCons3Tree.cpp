// The tree lookup window: its controls, the load, the nodes and closing.
#include "Lib_FrmCons3Tree.h"

#include "ArbolPorPrefijos.h"
#include "DB_Dll.h"
#include "Dialogos.h"
#include "Lib_FrmCons3Tree_Nodos.h"
#include "Pasos.h"
#include "UbicacionConsulta.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace {
// The window was drawn in twips at 15 twips per pixel.
QRect twips(int izquierda, int arriba, int ancho, int alto) {
    // Integer division drops the remainder, so 1572 twips wide becomes 104 pixels, not 104.8.
    return QRect(izquierda / 15, arriba / 15, ancho / 15, alto / 15);
}
} // namespace

// Builds every control at once; no rows are read until the first show or an explicit Form_Load.
Lib_FrmCons3Tree::Lib_FrmCons3Tree(DB_Dll& db, QWidget* parent) : QDialog(parent), db_(db) {
    crearControles();
}

Lib_FrmCons3Tree::~Lib_FrmCons3Tree() = default;

void Lib_FrmCons3Tree::crearControles() {
    setObjectName(QStringLiteral("Lib_FrmCons3Tree"));
    setWindowTitle(QStringLiteral("Consulta..."));
    // A fixed 394 by 317 pixel window, so the layout below never has to move on resize.
    setFixedSize(5910 / 15, 4755 / 15);

    picFields = new QWidget(this);
    picFields->setObjectName(QStringLiteral("picFields"));
    picFields->setGeometry(twips(0, 0, 5955, 4185));

    lblFieldName = new QLabel(picFields);
    lblFieldName->setObjectName(QStringLiteral("lblFieldName"));
    lblFieldName->setGeometry(twips(0, 60, 1572, 252));

    CmbSearch = new QComboBox(picFields);
    CmbSearch->setObjectName(QStringLiteral("CmbSearch"));
    CmbSearch->setEditable(true);
    // Typed text only searches; it is never added to the combo's item list.
    CmbSearch->setInsertPolicy(QComboBox::NoInsert);
    CmbSearch->setGeometry(twips(0, 0, 5895, 315));
    CmbSearch->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    CmbSearch->installEventFilter(this);
    // Keys typed in an editable combo reach its line edit, so the filter is installed on both to
    // see F5 and the other keys.
    if (CmbSearch->lineEdit()) CmbSearch->lineEdit()->installEventFilter(this);

    // The model exists before the view so it can be set right away; it belongs to this window.
    nodos_ = new NodosArbol(this);
    TreeV = new QTreeView(picFields);
    TreeV->setObjectName(QStringLiteral("TreeV"));
    TreeV->setGeometry(twips(0, 330, 5895, 3705));
    TreeV->setModel(nodos_);
    TreeV->setHeaderHidden(true);
    TreeV->setRootIsDecorated(true);
    TreeV->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeV->setUniformRowHeights(true);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setGeometry(twips(0, 4095, 6180, 615));

    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), Frame1);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setGeometry(twips(120, 0, 1695, 495));
    CmdAceptar->setDefault(true);
    // Enter anywhere accepts, because the other buttons refuse auto-default and cannot take the
    // default role when focused.
    CmdAceptar->setAutoDefault(true);

    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), Frame1);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdCancelar->setGeometry(twips(2040, 0, 1695, 495));
    CmdCancelar->setAutoDefault(false);

    CmdNueva = new QPushButton(QStringLiteral("&Nueva Busqueda"), Frame1);
    CmdNueva->setObjectName(QStringLiteral("CmdNueva"));
    CmdNueva->setGeometry(twips(3915, 0, 1695, 495));
    CmdNueva->setAutoDefault(false);

    connect(CmdAceptar, &QPushButton::clicked, this, &Lib_FrmCons3Tree::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &Lib_FrmCons3Tree::CmdCancelar_Click);
    connect(CmdNueva, &QPushButton::clicked, this, &Lib_FrmCons3Tree::CmdNueva_Click);
    connect(CmbSearch, &QComboBox::editTextChanged, this, &Lib_FrmCons3Tree::CmbSearch_Change);
    // Editing the text and picking an item from the list run the same search.
    connect(CmbSearch, &QComboBox::activated, this, &Lib_FrmCons3Tree::CmbSearch_Change);
    // The model reports a check change with the node number, and the cascade in TreeV_NodeCheck
    // handles it.
    connect(nodos_, &NodosArbol::Marcado, this, &Lib_FrmCons3Tree::TreeV_NodeCheck);
    connect(TreeV, &QTreeView::doubleClicked, this, &Lib_FrmCons3Tree::CmdAceptar_Click);
}

void Lib_FrmCons3Tree::showEvent(QShowEvent* evento) {
    // Form_Load sets cargada_, so a load already done by the opener is not repeated on show.
    if (!cargada_) Form_Load();
    // Placing the window and giving it the keyboard happen on the first show only; later shows
    // keep the user's position.
    if (!mostrada_) {
        mostrada_ = true;
        // Over the window that opened it, with the keyboard in the search box: the first key
        // typed searches, Enter accepts, Escape cancels.
        UbicacionConsulta::SobreSuVentana(this);
        UbicacionConsulta::DarTeclado(this, CmbSearch);
    }
    QDialog::showEvent(evento);
}

void Lib_FrmCons3Tree::Form_Load() {
    // Set before the steps, so a load that fails part-way is not rerun by the next show.
    cargada_ = true;
    // Each step runs in turn; an error is reported under FORM_LOAD, and the answer of that report
    // decides whether the step is retried, skipped or the load stops.
    EjecutarPasos(
        {
            [&] { Valores = NuevaColeccion(); },
            [&] {
                quitarNodos();
                casillas_ = CheckBoxes;
            },
            [&] {
                // Any letter case matches; the family builder then replaces SQL with its own
                // statement.
                if (SQL.contains(QStringLiteral("v_ta_familias"), Qt::CaseInsensitive))
                    ArmarTreeVFamilias();
                else
                    ArmarTreeVAutomatico();
            },
        },
        [](const ErrorEjecucion& e) { return CNStuffContable::ReportarError(e, QVariant(), QStringLiteral("FORM_LOAD")); });
}

void Lib_FrmCons3Tree::closeEvent(QCloseEvent* evento) {
    QDialog::closeEvent(evento);
    // Nodes are removed only when the close was accepted, not when it was refused.
    if (evento->isAccepted()) Form_Unload();
}

void Lib_FrmCons3Tree::Form_Unload() {
    try {
        quitarNodos();
    } catch (const ErrorEjecucion& e) {
        // A failure while removing nodes is shown to the operator instead of escaping the close.
        Dialogo().Mensaje(e.Description, Estilo::Critico, QStringLiteral("Aviso al Operador"));
    }
}

QString Lib_FrmCons3Tree::Clave(const QModelIndex& nodo) {
    // An invalid index carries no data and gives "".
    return nodo.data(Qt::UserRole).toString();
}

int Lib_FrmCons3Tree::agregarNodo(int padre, const QString& clave, const QString& texto) {
    // Keys are folded, so adding "a10" after "A10" throws 35602 and adds nothing.
    QString plegada = ArbolPorPrefijos::Plegar(clave);
    if (porClave_.contains(plegada))
        throw ErrorEjecucion(35602, QStringLiteral("La clave no es única en la colección"), QStringLiteral("TreeView"));
    const int nodo = nodos_->Agregar(padre, clave, texto);
    // The key is recorded only after the model has taken the node, so a failing add leaves no
    // stale entry.
    porClave_.insert(std::move(plegada), nodo);
    return nodo;
}

int Lib_FrmCons3Tree::nodoPorClave(const QString& clave) const {
    return porClave_.value(ArbolPorPrefijos::Plegar(clave), NodosArbol::Ninguno);
}

void Lib_FrmCons3Tree::colgarRaiz() {
    nodos_->Colgar();
    // Node 0 is the root; it is missing when the build stopped before the root was added.
    const QModelIndex raiz = nodos_->Indice(0);
    if (!raiz.isValid()) return;
    TreeV->expand(raiz);
    TreeV->setCurrentIndex(raiz);
}

void Lib_FrmCons3Tree::quitarNodos() {
    // Both are emptied together, so porClave_ never names a node that the model no longer holds.
    porClave_.clear();
    nodos_->Vaciar();
}
