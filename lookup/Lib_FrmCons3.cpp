// The list lookup window: controls and their places (in twips, as the suite lays out its
// windows), the window's key preview and the search boxes' focus colours, resizing, and where the
// window appears and which control takes the keyboard when it opens.
#include "Lib_FrmCons3.h"

#include "CNStuffContable.h"
#include "CodigoTecla.h"
#include "DB_Dll.h"
#include "FilasConsulta.h"
#include "Recordset.h"
#include "UbicacionConsulta.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

namespace {

// The window's frame and caption, which the suite's measures of a window include.
constexpr double MarcoAncho = 120, MarcoAlto = 480;
// The dynamic property carries a search box's index on both the box and its line edit. eventFilter
// reads it to tell search boxes from the other watched controls.
const char* const PropiedadCaja = "indiceCaja";

// All four measures are converted from twips to pixels, and a negative width or height becomes 0.
void Colocar(QWidget* w, double x, double y, double ancho, double alto, const Lib_FrmCons3* v) {
    w->setGeometry(v->Px(x), v->Px(y), std::max(0, v->Px(ancho)), std::max(0, v->Px(alto)));
}

} // namespace

Lib_FrmCons3::Lib_FrmCons3(DB_Dll* sesion, QWidget* parent)
    : QDialog(parent), sesion_(sesion), rs_(new Recordset), filas_(new FilasConsulta(this)) {
    setWindowTitle(QStringLiteral("Consulta..."));
    // 7260 × 5115 twips is 484 × 341 px at 96 dpi.
    resize(Px(7260), Px(5115));

    CmdNuevo = new QPushButton(QStringLiteral("N&uevo"), this);
    CmdTodos = new QPushButton(QStringLiteral("&Marcar"), this);
    Label1 = new QLabel(QStringLiteral("CONSULTA"), this);
    Label1->setAlignment(Qt::AlignCenter);
    picFields = new QWidget(this);
    lblFieldName = new QLabel(picFields);
    ListView1 = new QTreeView(picFields);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    // The model is set before the currentRowChanged connection below, because selectionModel()
    // exists only once a model is set.
    ListView1->setModel(filas_);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not sort by itself. Header clicks reach ListView1_ColumnClick through
    // sectionClicked instead.
    ListView1->setSortingEnabled(false);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->setMinimumSectionSize(0);
    ListView1->header()->setSortIndicatorShown(false);
    ListView1->header()->setSectionResizeMode(QHeaderView::Interactive);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::NoFrame);
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), Frame1);
    CmdAceptar->setDefault(true);
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), Frame1);
    CmdNueva = new QPushButton(QStringLiteral("&Nueva Busqueda"), Frame1);
    // With auto-default off, a button that has the focus does not take Enter for itself, so Enter
    // keeps going to Aceptar.
    for (QPushButton* b : {CmdNuevo, CmdTodos, CmdAceptar, CmdCancelar, CmdNueva}) b->setAutoDefault(false);
    CmdAceptar->setDefault(true);

    // Places are twips from each control's parent. The list, the field label and the search boxes
    // sit inside picFields, and the three command buttons inside Frame1.
    Colocar(CmdNuevo, 0, 0, 1095, 375, this);
    Colocar(CmdTodos, 1680, 0, 1455, 375, this);
    Colocar(Label1, 1080, 0, 6135, 375, this);
    Colocar(picFields, 0, 360, 7200, 4215, this);
    Colocar(ListView1, 0, 360, 7335, 3495, this);
    Colocar(lblFieldName, 0, 60, 1572, 252, this);
    Colocar(HScroll1, 0, 4200, 7215, 255, this);
    Colocar(Frame1, 15, 4560, 7080, 375, this);
    Colocar(CmdAceptar, 323, 0, 1695, 375, this);
    Colocar(CmdCancelar, 2760, 0, 1695, 375, this);
    Colocar(CmdNueva, 5160, 0, 1695, 375, this);
    // The labels go beneath their siblings and the scroll bar above, so overlapping controls stay
    // visible.
    lblFieldName->lower();
    Label1->lower();
    HScroll1->raise();
    // Search box 0 is created here, so CmbSearch(0) is never nullptr once the window exists.
    crearCaja(0);

    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(CmdTodos, &QPushButton::clicked, this, [this] { CmdTodos_Click(); });
    connect(CmdNuevo, &QPushButton::clicked, this, [this] { CmdNuevo_Click(); });
    connect(CmdNueva, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });
    connect(ListView1, &QTreeView::doubleClicked, this, [this] { CmdAceptar_Click(); });
    // A row chosen in the list, by the operator or by a search that found it, is what Aceptar
    // hands back again.
    connect(ListView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { MostrarSinCoincidencia(QString()); });
    // A press also clears the text, including a press on the row already current, when
    // currentRowChanged does not fire.
    connect(ListView1, &QTreeView::pressed, this, [this] { MostrarSinCoincidencia(QString()); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int c) { ListView1_ColumnClick(c); });
    // The scroll bar's value is taken as twips: picFields moves left by that much, keeping its
    // vertical place.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { picFields->move(-Px(v), picFields->y()); });

    // The filter sees these controls' keys before they do.
    for (QWidget* w : {static_cast<QWidget*>(CmdNuevo), static_cast<QWidget*>(CmdTodos), static_cast<QWidget*>(ListView1),
                       static_cast<QWidget*>(CmdAceptar), static_cast<QWidget*>(CmdCancelar),
                       static_cast<QWidget*>(CmdNueva), static_cast<QWidget*>(HScroll1)})
        w->installEventFilter(this);
}

Lib_FrmCons3::~Lib_FrmCons3() { delete rs_; }

DB_Dll& Lib_FrmCons3::sesion() const { return sesion_ ? *sesion_ : CNStuffContable::DB(); }

// The UDBC session is used only when UsarUDBC is set and SesionUDBC is not nullptr; otherwise the
// window's own session is used.
DB_Dll& Lib_FrmCons3::sesionConsulta() const { return UsarUDBC && SesionUDBC ? *SesionUDBC : sesion(); }

// Example: 1440 twips is one inch, or 96 px at 96 dpi, rounded to the nearest pixel.
int Lib_FrmCons3::Px(double twips) const { return qRound(twips * logicalDpiX() / 1440.0); }

double Lib_FrmCons3::Twips(int pixeles) const { return pixeles * 1440.0 / logicalDpiX(); }

// An index out of range gives nullptr.
QComboBox* Lib_FrmCons3::CmbSearch(int indice) const { return indice >= 0 && indice < cajas_.size() ? cajas_[indice] : nullptr; }

QComboBox* Lib_FrmCons3::crearCaja(int indice) {
    auto* caja = new QComboBox(picFields);
    caja->setObjectName(QStringLiteral("CmbSearch_%1").arg(indice));
    caja->setEditable(true);
    caja->setInsertPolicy(QComboBox::NoInsert);
    caja->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    // Every box starts at the same place; ubicarCaja later moves it sideways and sets its width.
    Colocar(caja, 0, 0, 1815, 315, this);
    // The box takes the focus for its text field (its focus proxy), so both are watched.
    caja->setProperty(PropiedadCaja, indice);
    caja->lineEdit()->setProperty(PropiedadCaja, indice);
    caja->lineEdit()->installEventFilter(this);
    caja->installEventFilter(this);
    // Typing and picking from the drop-down both run CmbSearch_Change with this box's index,
    // captured by value.
    connect(caja->lineEdit(), &QLineEdit::textChanged, this, [this, indice] { CmbSearch_Change(indice); });
    connect(caja, &QComboBox::activated, this, [this, indice] { CmbSearch_Change(indice); });
    // Each new box follows the previous one in the tab order.
    if (!cajas_.isEmpty()) QWidget::setTabOrder(cajas_.last(), caja);
    cajas_.append(caja);
    // columnasCajas_ grows with cajas_, so the two share indexes.
    columnasCajas_.append(QString());
    caja->show();
    return caja;
}

void Lib_FrmCons3::ubicarCaja(int indice, double izquierda, double ancho) {
    QComboBox* caja = CmbSearch(indice);
    if (!caja) return;
    // Only the left edge and width change; the top and height stay as they were.
    caja->setGeometry(Px(izquierda), caja->y(), std::max(0, Px(ancho)), caja->height());
}

bool Lib_FrmCons3::eventFilter(QObject* objeto, QEvent* evento) {
    // The property is invalid on every watched object that is not a search box or its line edit.
    const QVariant indiceCaja = objeto->property(PropiedadCaja);
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        if (indiceCaja.isValid()) {
            auto* caja = qobject_cast<QComboBox*>(objeto);
            // An object carrying the property that is not a combo box is a box's line edit, since
            // only those two carry it.
            QLineEdit* edicion = caja ? caja->lineEdit() : static_cast<QLineEdit*>(objeto);
            QPalette paleta = edicion->palette();
            // 0xFFFF00 in the suite's blue-green-red order: cyan while the box has the focus.
            paleta.setColor(QPalette::Base, evento->type() == QEvent::FocusIn ? QColor(0, 255, 255) : QColor(Qt::white));
            edicion->setPalette(paleta);
            // cajaActual_ remembers the last box to take the focus. Losing the focus leaves it as
            // it is.
            if (evento->type() == QEvent::FocusIn) cajaActual_ = indiceCaja.toInt();
        }
        // Focus events are only watched, never consumed.
        return QDialog::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const int codigo = CodigoTecla::De(tecla);
    // The window sees every key first: F12 in an article list is its own.
    if (codigo == CodigoTecla::F12 && esArticulos_) {
        InformarFaltante();
        // F12 is consumed, so the control that had the focus never receives it.
        return true;
    }
    if (objeto == ListView1) {
        // A key ListView1_KeyDown does not consume goes on to the list as usual.
        const bool consumida = ListView1_KeyDown(codigo, CodigoTecla::SoloMayusculas(tecla), CodigoTecla::SinMayusculas(tecla));
        return consumida || QDialog::eventFilter(objeto, evento);
    }
    if (indiceCaja.isValid()) {
        const int indice = indiceCaja.toInt();
        if (codigo == CodigoTecla::F5) {
            CmbSearch_F5(indice);
            return true;
        }
        // Arrow and page keys in a search box move the list's row as an unshifted key, then hand
        // the focus to the list. The box never gets the key.
        if (codigo == CodigoTecla::Abajo || codigo == CodigoTecla::Arriba || codigo == CodigoTecla::AvPag ||
            codigo == CodigoTecla::RePag) {
            ListView1_KeyDown(codigo, false, true);
            ListView1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void Lib_FrmCons3::resizeEvent(QResizeEvent* evento) {
    // The base handler runs first, so Form_Resize reads the new size.
    QDialog::resizeEvent(evento);
    Form_Resize();
}

void Lib_FrmCons3::Form_Resize() {
    // Sizes are the suite's (twips, the window's frame included); any failure leaves the
    // controls where they are.
    const double H = Twips(height()) + MarcoAlto, W = Twips(width()) + MarcoAncho;
    const double altoMarco = Twips(Frame1->height());
    const double altoFields = H - altoMarco - 480;
    const double anchoFields = W - 120;
    picFields->resize(std::max(0, Px(anchoFields)), std::max(0, Px(altoFields)));
    ListView1->resize(std::max(0, Px(anchoFields - 20)), std::max(0, Px(altoFields - altoMarco - 600)));
    Frame1->setGeometry(0, Px(H - altoMarco - 520), std::max(0, Px(W)), Frame1->height());
    HScroll1->setGeometry(HScroll1->x(), Px(altoFields - Twips(HScroll1->height()) - 120), std::max(0, Px(W - 120)),
                          HScroll1->height());
    const double anchoFrame = Twips(Frame1->width());
    CmdAceptar->move(Px(100), CmdAceptar->y());
    CmdCancelar->move(Px((anchoFrame - Twips(CmdCancelar->width())) / 2), CmdCancelar->y());
    CmdNueva->move(Px(anchoFrame - (Twips(CmdCancelar->width()) + 150)), CmdNueva->y());
    // With Nueva Busqueda hidden, as in option lists, Cancelar takes its right-hand place. When
    // Aceptar and Cancelar plus 400 twips do not fit, Aceptar is halved and Cancelar gets
    // Aceptar's new width.
    if (CmdNueva->isHidden()) {
        if (Twips(CmdAceptar->width()) + Twips(CmdCancelar->width()) + 400 > anchoFrame) {
            CmdAceptar->resize(CmdAceptar->width() / 2, CmdAceptar->height());
            CmdCancelar->resize(CmdAceptar->width(), CmdCancelar->height());
            CmdAceptar->move(Px(100), CmdAceptar->y());
            CmdCancelar->move(Px(anchoFrame - (Twips(CmdCancelar->width()) + 150)), CmdCancelar->y());
            CmdNueva->move(CmdCancelar->x(), CmdNueva->y());
        } else {
            CmdCancelar->move(CmdNueva->x(), CmdCancelar->y());
        }
    }
    // The title label spans the list's width less the Nuevo button's width.
    Label1->resize(std::max(0, ListView1->width() - CmdNuevo->width()), Label1->height());
}

// Escape and the window's close both end in CmdCancelar_Click, the same path as the Cancelar
// button.
void Lib_FrmCons3::reject() { CmdCancelar_Click(); }

void Lib_FrmCons3::showEvent(QShowEvent* evento) {
    // Placement and keyboard focus are set on the first show only; a later show keeps the window
    // where it is.
    if (!mostrada_) {
        mostrada_ = true;
        UbicacionConsulta::SobreSuVentana(this);
        // The list takes the keyboard: a key typed there goes on in the search box last used
        // (search box 0 at first) and searches at once; Enter accepts the selected row. Set
        // before the window is activated, it is the control that the activation gives the
        // focus to, with or without a window manager.
        UbicacionConsulta::DarTeclado(this, ListView1);
    }
    QDialog::showEvent(evento);
}
