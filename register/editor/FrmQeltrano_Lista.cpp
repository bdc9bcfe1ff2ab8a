// The editor's list page: the buttons Alta, Modificar and Cancelar, and the register in FG_Bienes
// (newest first, read a page at a time) with a search box over each column that can be searched.
// Typing in a box narrows the list to the assets whose column starts with the text and chooses
// the first; Modificar, a double-click or Enter loads the chosen asset into the editor exactly as
// a pick in the code field's lookup does.
#include "FrmQeltrano.h"

#include "Dialogos.h"
#include "LibFunciones.h"
#include "ListaBienes.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

namespace {

// Width of the identification's column in twips (20 characters are allowed; most are shorter).
constexpr int AnchoIdentificacion = 1500;

} // namespace

void FrmQeltrano::CrearPaginaLista(QWidget* pagina) {
    CmdAlta = new QPushButton(QStringLiteral("Dar de &Alta un Nuevo Bien de Uso"), pagina);
    CmdAlta->setObjectName(QStringLiteral("CmdAlta"));
    CmdModificar = new QPushButton(QStringLiteral("&Modificar  uno existente"), pagina);
    CmdModificar->setObjectName(QStringLiteral("CmdModificar"));
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), pagina);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    LblAclaracion = new QLabel(
        QStringLiteral("Para modificar uno de los Bienes de Uso Existentes, debe seleccionarlo de la lista."),
        pagina);
    LblAclaracion->setObjectName(QStringLiteral("LblAclaracion"));
    LblAclaracion->setWordWrap(true);

    lista_ = new ListaBienes(db_, this);
    FG_Bienes = new QTableView(pagina);
    FG_Bienes->setObjectName(QStringLiteral("FG_Bienes"));
    FG_Bienes->setModel(lista_);
    FG_Bienes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FG_Bienes->setSelectionBehavior(QAbstractItemView::SelectRows);
    FG_Bienes->setSelectionMode(QAbstractItemView::SingleSelection);
    FG_Bienes->setAlternatingRowColors(true);
    FG_Bienes->setWordWrap(false);
    FG_Bienes->verticalHeader()->hide();
    FG_Bienes->verticalHeader()->setDefaultSectionSize(FG_Bienes->fontMetrics().height() + Px(90));
    // The short columns as wide as their title and the values shown, the identification as
    // wide as a long one, the description what is left.
    QHeaderView* titulos = FG_Bienes->horizontalHeader();
    titulos->setSectionsClickable(false);
    titulos->setSectionResizeMode(QHeaderView::ResizeToContents);
    titulos->setSectionResizeMode(ListaBienes::Identificacion, QHeaderView::Interactive);
    titulos->resizeSection(ListaBienes::Identificacion, Px(AnchoIdentificacion));
    titulos->setSectionResizeMode(ListaBienes::Descripcion, QHeaderView::Stretch);
    for (QWidget* zona : {FG_Bienes->viewport(), titulos->viewport()})
        zona->installEventFilter(this);
    FG_Bienes->installEventFilter(this);

    // One search box over each column that can be searched, moved with its column.
    auto* barra = new QWidget(pagina);
    barra->setObjectName(QStringLiteral("BarraBusqueda"));
    for (int c = 0; c < ListaBienes::CantidadColumnas; ++c) {
        if (!ListaBienes::Buscable(c)) {
            BusquedaBienes << nullptr;
            continue;
        }
        auto* caja = new QLineEdit(barra);
        caja->setObjectName(QStringLiteral("BusquedaBienes"));
        caja->setProperty("Index", c);
        caja->setToolTip(QStringLiteral("Escriba el comienzo de ") +
                         lista_->headerData(c, Qt::Horizontal).toString().toLower());
        caja->installEventFilter(this);
        connect(caja, &QLineEdit::textEdited, this, [this, c] { BuscarBienes(c); });
        BusquedaBienes << caja;
    }
    barra->setFixedHeight(BusquedaBienes.first()->sizeHint().height());
    connect(titulos, &QHeaderView::sectionResized, this, [this] { UbicarBusquedas(); });
    connect(titulos, &QHeaderView::geometriesChanged, this, [this] { UbicarBusquedas(); });
    connect(FG_Bienes->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { UbicarBusquedas(); });

    // Laid out, not placed: the captions keep their whole width at any font and scale.
    auto* botones = new QHBoxLayout;
    botones->addWidget(CmdAlta);
    botones->addWidget(CmdModificar);
    botones->addStretch();
    botones->addWidget(CmdCancelar);
    auto* columna = new QVBoxLayout(pagina);
    columna->setContentsMargins(Px(60), Px(120), Px(60), Px(60));
    columna->addLayout(botones);
    columna->addWidget(LblAclaracion);
    columna->addWidget(barra);
    columna->setSpacing(Px(60));
    columna->addWidget(FG_Bienes, 1);

    // Tab goes from box to box, then to the list and its buttons.
    QWidget* anterior = nullptr;
    for (QLineEdit* caja : BusquedaBienes) {
        if (!caja) continue;
        if (anterior) QWidget::setTabOrder(anterior, caja);
        anterior = caja;
    }
    QWidget::setTabOrder(anterior, FG_Bienes);
    QWidget::setTabOrder(FG_Bienes, CmdModificar);
    QWidget::setTabOrder(CmdModificar, CmdAlta);
    QWidget::setTabOrder(CmdAlta, CmdCancelar);

    connect(CmdAlta, &QPushButton::clicked, this,
            [this] { SinTrampa("CmdAlta_Click", [this] { CmdAlta_Click(); }); });
    connect(CmdModificar, &QPushButton::clicked, this,
            [this] { SinTrampa("CmdModificar_Click", [this] { CmdModificar_Click(); }); });
    connect(CmdCancelar, &QPushButton::clicked, this,
            [this] { SinTrampa("CmdCancelar_Click", [this] { CmdCancelar_Click(); }); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == 0) SinTrampa("MostrarLista", [this] { MostrarLista(); });
    });
}

void FrmQeltrano::UbicarBusquedas() {
    const QHeaderView* titulos = FG_Bienes->horizontalHeader();
    for (int c = 0; c < BusquedaBienes.size(); ++c) {
        if (QLineEdit* caja = BusquedaBienes[c])
            caja->setGeometry(FG_Bienes->frameWidth() + titulos->sectionViewportPosition(c), 0,
                              titulos->sectionSize(c), caja->parentWidget()->height());
    }
}

void FrmQeltrano::MostrarLista() {
    int buscada = -1;
    for (int c = 0; c < BusquedaBienes.size(); ++c)
        if (BusquedaBienes[c] && !BusquedaBienes[c]->text().trimmed().isEmpty()) buscada = c;
    UbicarBusquedas();
    if (buscada >= 0) {
        BuscarBienes(buscada, true);
    } else {
        // the register as it stands now, nothing chosen yet
        lista_->Buscar(-1, QString(), true);
        FG_Bienes->scrollToTop();
    }
    QLineEdit* caja = BusquedaBienes[buscada >= 0 ? buscada : 0];
    if (isVisible()) caja->setFocus(Qt::OtherFocusReason);
}

void FrmQeltrano::BuscarBienes(int columna, bool releer) {
    for (int c = 0; c < BusquedaBienes.size(); ++c)
        if (c != columna && BusquedaBienes[c]) BusquedaBienes[c]->clear();
    lista_->Buscar(columna, BusquedaBienes[columna]->text(), releer);
    // as in a lookup, the first row the text finds is the one chosen
    if (lista_->rowCount() > 0) {
        FG_Bienes->setCurrentIndex(lista_->index(0, columna));
        FG_Bienes->selectRow(0);
    }
    FG_Bienes->scrollToTop();
}

bool FrmQeltrano::TeclaLista(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool enLista = objeto == FG_Bienes;
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    const bool enCaja = caja && BusquedaBienes.contains(caja);
    if (!enLista && !enCaja) return false;
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        SinTrampa("CmdModificar_Click", [this] { CmdModificar_Click(); });
        return true;
    }
    // the arrows and the page keys leave a search box for the list, and move in it
    if (enCaja && (tecla->key() == Qt::Key_Down || tecla->key() == Qt::Key_Up ||
                   tecla->key() == Qt::Key_PageDown || tecla->key() == Qt::Key_PageUp)) {
        FG_Bienes->setFocus(Qt::OtherFocusReason);
        if (FG_Bienes->currentIndex().isValid() || tecla->key() == Qt::Key_Up ||
            tecla->key() == Qt::Key_PageUp) {
            QKeyEvent copia(tecla->type(), tecla->key(), tecla->modifiers());
            QCoreApplication::sendEvent(FG_Bienes, &copia);
        } else if (lista_->rowCount() > 0) {
            FG_Bienes->setCurrentIndex(lista_->index(0, 0));
            FG_Bienes->selectRow(0);
        }
        return true;
    }
    return false;
}

QString FrmQeltrano::CodigoElegido() const {
    const QModelIndex actual = FG_Bienes->currentIndex();
    if (!actual.isValid() || !FG_Bienes->selectionModel()->isRowSelected(actual.row(), QModelIndex())) return {};
    return lista_->CodigoDe(actual.row());
}

// The chosen asset goes into the editor as a pick in the code field's lookup does: its code is
// written into the code field and validated as Enter would, which loads it for an improvement
// or a write-off. Without a chosen asset the operator is asked to choose one.
void FrmQeltrano::ModificarSeleccionado() {
    const QString codigo = CodigoElegido();
    if (LibFunciones::Val(codigo) == 0) {
        Dialogo().Mensaje(QStringLiteral("Debe seleccionar el Bien de Uso a Modificar"),
                          Estilo::SoloAceptar | Estilo::Exclamacion, QStringLiteral("Error de Carga!"));
        return;
    }
    SSTab1->setCurrentIndex(1);
    QLineEdit* campo = Buso(QStringLiteral("CODIGO"));
    const int indice = int(txtbuso.indexOf(campo));
    if (campo->isVisible()) campo->setFocus(Qt::OtherFocusReason);
    CampoActual = qint16(indice);
    campo->setText(codigo);
    txtbuso_KeyDown(indice, 13, 0);
}
