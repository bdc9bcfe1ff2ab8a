// The editor's controls: the two pages, the frames, the two field arrays with their bindings,
// labels and tab order, all placed from their positions in twips (15 twips are one pixel at
// 96 dpi; the scale follows the screen), and the window events that are not a procedure of
// their own.
#include "FrmQeltrano.h"

#include "CNStuffContable.h"
#include "CajaVariasLineas.h"
#include "CatalogoCampos.h"
#include "Dialogos.h"
#include "LibControles.h"
#include "SkinFramework.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <cstdlib>

namespace {

// Client area of the window, and where the two-page control sits in it.
constexpr int AnchoCliente = 8655, AltoCliente = 6180;
constexpr int SSTabIzquierda = -180, SSTabArriba = -260;
constexpr int AltoCampo = 285;

// Where a field sits in its frame and the label(s) beside it; what it is bound to, its lookup,
// its length and its frame are the field catalogue's (CatalogoCampos).
struct UbicacionCampo {
    const char* columna;
    const char* etiqueta;  // nullptr: none
    const char* etiqueta2; // a second label after the first ("(en Años)")
    int etiquetaIzquierda, etiquetaAncho;
    int izquierda, arriba, ancho, alto = AltoCampo;
};

// Positions in twips inside the frame.
const UbicacionCampo Ubicaciones[] = {
    {"CUENTA_CONTABLE", "Nº Cta. Bien de Uso", nullptr, 120, 2740, 2880, 135, 1440},
    {"CUENTA_ACUMULADA", "Nº Cta. Depreciación Acumulada", nullptr, 120, 2740, 2880, 405, 1440},
    {"CUENTA_EJERCICIO", "Nº Cta. Depreciación Ejercicio", nullptr, 120, 2740, 2880, 675, 1440},
    {"CODIGO", "Nº Control Interno", nullptr, 4560, 1620, 6240, 135, 1200},
    {"SERIE", "Identificación", nullptr, 4560, 1620, 6240, 405, 2160},
    {"UNEGOCIO", "Unidad de Negocio", nullptr, 4560, 1620, 6240, 675, 720},
    {"FECHA_COMPRA", "Fecha de Compra/ Revaluación", nullptr, 120, 2600, 2760, 150, 1200},
    {"COSTO", "Costo", nullptr, 120, 2600, 2760, 420, 1560},
    {"PERIODO", "Ejercicio de Compra/ Revaluación Nº", nullptr, 4440, 3000, 7440, 150, 960},
    {"VALOR_RESIDUAL", "Valor Residual", nullptr, 120, 2600, 2760, 960, 1560},
    {"VALOR_RECUPERO", "Valor de Recupero", nullptr, 4440, 3000, 7440, 420, 960},
    {"VIDA_UTIL", "Vida Util ", "(en Años)", 120, 2600, 2760, 690, 600},
    {"PORCENTAJE", "% Depreciación", nullptr, 4440, 3000, 7440, 690, 960},
    {"FECHA_REVALUACION", nullptr, nullptr, 0, 0, 4440, 960, 1200},
    {"IMPORTE", nullptr, nullptr, 0, 0, 5760, 960, 1440},
    {"PERIODO_REVALUACION", nullptr, nullptr, 0, 0, 7440, 960, 960},
    {"UBICACION", "Ubicación ", nullptr, 120, 1500, 1680, 120, 6720},
    {"AFECTA", "Afectado a", nullptr, 120, 1500, 1680, 390, 6720},
    {"DESCRIPCION", "Descripción ", nullptr, 120, 1500, 1680, 660, 6720},
    {"FECHA_BAJA", "Fecha de Baja", nullptr, 120, 1500, 1680, 915, 1200},
    {"MOTIVO", "Motivo", nullptr, 3000, 720, 3720, 915, 4680},
    {"NOVEDAD_ID", "Nº Id. Mejoras", nullptr, 120, 1620, 1800, 240, 720},
    {"NOVEDAD_FECHA", "Fecha", nullptr, 2640, 540, 3180, 240, 1140},
    {"NOVEDAD_IMPORTE", "Importe", nullptr, 120, 1620, 1800, 510, 1440},
    {"NOVEDAD_DETALLE", "Descripción", nullptr, 4440, 1080, 5520, 240, 2880, 795},
    {"NOVEDAD_VIDA_UTIL", "Vida Util ", "(en Años)", 120, 1620, 1800, 780, 600},
    {"NOVEDAD_PORCENTAJE", "% Depreciación", nullptr, 2520, 1260, 3780, 780, 540},
    {"PERIODO_CALCULO", "Cantidad de Meses ", nullptr, 120, 2040, 2160, 240, 600},
    {"COEFICIENTE", "Coeficiente", nullptr, 4560, 2100, 6660, 240, 1200},
    {"COSTO_INICIO", "Costo Incio Ejercicio:", nullptr, 120, 2040, 2160, 510, 1200},
    {"FECHA_CIERRE", "Fecha Cierre (Ult.Ejerc)", nullptr, 4560, 2100, 6660, 510, 1200},
    {"DEP_EJERCICIO", "Depreciación Ejercicio:", nullptr, 120, 2040, 2160, 780, 1200},
    {"DEP_ACUMULADA", "Depreciación Acumulada:", nullptr, 4560, 2100, 6660, 780, 1200},
};

const UbicacionCampo& Ubicacion(const QString& columna) {
    for (const UbicacionCampo& u : Ubicaciones)
        if (columna == QLatin1String(u.columna)) return u;
    throw ErrorEjecucion(CodigoError::ElementoMatrizInexistente,
                         QStringLiteral("El campo '%1' no tiene lugar en la ventana").arg(columna));
}

QString T(const char* texto) {
    return QString::fromUtf8(texto);
}

QGroupBox* NuevoMarco(QWidget* padre, const char* nombre, const QString& titulo) {
    auto* marco = new QGroupBox(titulo, padre);
    marco->setObjectName(T(nombre));
    marco->setAutoFillBackground(true); // covers the explanatory label behind it
    return marco;
}

} // namespace

FrmQeltrano::FrmQeltrano() : FrmQeltrano(CNStuffContable::DB()) {}

FrmQeltrano::FrmQeltrano(DB_Dll& db, QWidget* parent) : QWidget(parent), db_(db), motor_(db) {
    IniciarSesion = [] { CNStuffContable::InicioSistema(); };
    TerminarPrograma = [] { std::exit(0); };
    setObjectName(QStringLiteral("FrmQeltrano"));
    CrearControles();
    EnlazarMotor();
    Instancia_() = this;
}

FrmQeltrano::~FrmQeltrano() {
    // The controls outlive the engine by a moment: their binding goes first.
    DesenlazarMotor();
    // and the list page stops following its list, whose boxes go before the widgets
    for (QObject* emisor : {static_cast<QObject*>(SSTab1), static_cast<QObject*>(FG_Bienes->horizontalHeader()),
                            static_cast<QObject*>(FG_Bienes->horizontalScrollBar())})
        emisor->disconnect(this);
    if (Instancia_() == this) Instancia_() = nullptr;
}

FrmQeltrano*& FrmQeltrano::Instancia_() {
    static FrmQeltrano* instancia = nullptr;
    return instancia;
}

FrmQeltrano* FrmQeltrano::Instancia() {
    return Instancia_();
}

int FrmQeltrano::Px(int twips) const {
    const QScreen* pantalla = screen();
    const double puntos = pantalla ? pantalla->logicalDotsPerInchX() : 96.0;
    return qRound(twips * puntos / 1440.0);
}

void FrmQeltrano::Ubicar(QWidget* control, int izquierda, int arriba, int ancho, int alto) const {
    control->setGeometry(Px(izquierda), Px(arriba), Px(ancho), Px(alto));
}

// Controls on a page are placed in the two-page control's coordinates; the page itself shows
// the window's client area, below the tab strip.
void FrmQeltrano::UbicarEnPagina(QWidget* control, int izquierda, int arriba, int ancho, int alto) const {
    Ubicar(control, izquierda + SSTabIzquierda, std::max(0, arriba + SSTabArriba), ancho, alto);
}

void FrmQeltrano::CrearControles() {
    setWindowTitle(QStringLiteral("Actualización de Bienes de Uso"));
    QFont letra = font();
    letra.setPointSize(8);
    setFont(letra);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setDocumentMode(true);
    SSTab1->setFocusPolicy(Qt::NoFocus);
    SSTab1->tabBar()->setFocusPolicy(Qt::NoFocus);
    auto* pagina0 = new QWidget;
    auto* pagina1 = new QWidget;
    // The pages say what they hold; each is reached by its access key too (Alt+B, Alt+D).
    SSTab1->addTab(pagina0, QStringLiteral("&Bienes de Uso existentes"));
    SSTab1->addTab(pagina1, QStringLiteral("Carga de &Datos"));
    CrearPaginaLista(pagina0);
    CrearPaginaEditor(pagina1);

    const int altoPestanas = SSTab1->tabBar()->sizeHint().height();
    setFixedSize(Px(AnchoCliente), Px(AltoCliente) + altoPestanas);
    SSTab1->setGeometry(0, 0, width(), height());

    // Esc presses the editor's Cancelar, the window's cancel button.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { CmdBusoCancelar->click(); });
}

// A command button of a page, named and placed in twips as the window's buttons are.
QPushButton* FrmQeltrano::CrearBoton(QWidget* pagina, const QString& texto, const QString& nombre,
                                     int izquierda, int arriba, int ancho, int alto) const {
    auto* boton = new QPushButton(texto, pagina);
    boton->setObjectName(nombre);
    UbicarEnPagina(boton, izquierda, arriba, ancho, alto);
    return boton;
}

void FrmQeltrano::CrearPaginaEditor(QWidget* pagina) {
    FrmBienes = NuevoMarco(pagina, "FrmBienes", {});
    UbicarEnPagina(FrmBienes, 240, 240, 8535, 5655);

    // The explanatory labels lie under their frames and show while the frame is hidden.
    LblMensajeNovedad = new QLabel(
        QStringLiteral(
            "Este cuadro sólo se habilitará cuando se esté cargando una modificación a un Bien de Uso."),
        FrmBienes);
    LblMensajeNovedad->setObjectName(QStringLiteral("LblMensajeNovedad"));
    LblMensajeNovedad->setProperty("Index", 1);
    LblMensajeNovedad->setWordWrap(true);
    Ubicar(LblMensajeNovedad, 120, 3600, 8265, 735);
    LblMensajeDepreciable = new QLabel(
        QStringLiteral(
            "Este cuadro sólo se habilitará cuando el ejercicio de compra sea menor al ejercicio activo, y "
            "el Bien de Uso sea un bien depreciable, es decir: la vida útil es mayor a cero (0)"),
        FrmBienes);
    LblMensajeDepreciable->setObjectName(QStringLiteral("LblMensajeDepreciable"));
    LblMensajeDepreciable->setProperty("Index", 0);
    LblMensajeDepreciable->setWordWrap(true);
    Ubicar(LblMensajeDepreciable, 120, 4680, 8295, 615);

    frmBusoCabecera = NuevoMarco(FrmBienes, "frmBusoCabecera", {});
    frmBusoCabecera->setProperty("Index", 1);
    Ubicar(frmBusoCabecera, 0, 0, 8535, 1095);
    FrmBusoDatosCompra = NuevoMarco(FrmBienes, "FrmBusoDatosCompra", {});
    Ubicar(FrmBusoDatosCompra, 0, 960, 8535, 1335);
    FrmBusoDatosAdic = NuevoMarco(FrmBienes, "FrmBusoDatosAdic", {});
    FrmBusoDatosAdic->setProperty("Index", 0);
    Ubicar(FrmBusoDatosAdic, 0, 2280, 8535, 1215);
    frmBusoNovedades =
        NuevoMarco(FrmBienes, "frmBusoNovedades", QStringLiteral("Mejoras sobre el Bien de Uso"));
    Ubicar(frmBusoNovedades, 0, 3480, 8535, 1095);
    FrmCalculo = NuevoMarco(FrmBienes, "FrmCalculo",
                            QStringLiteral("Planilla de Cálculo: Depreciación Bienes de Uso"));
    Ubicar(FrmCalculo, 0, 4560, 8535, 1095);
    LblMensajeNovedad->lower();
    LblMensajeDepreciable->lower();
    LblMensajeNovedad->hide();
    LblMensajeDepreciable->hide();
    for (QGroupBox* marco : {frmBusoNovedades, FrmCalculo})
        marco->installEventFilter(this);

    // The skin component of the window ("SkinFramework1"); it has no look of its own.
    SkinFramework1 = new SkinFramework(FrmCalculo);

    CrearCampos();

    CmdBusoAceptar = CrearBoton(pagina, QStringLiteral("&Aceptar"), QStringLiteral("CmdBusoAceptar"), 720,
                                5880, 2295, 375);
    CmdConsulta = CrearBoton(pagina, QStringLiteral("[F5] C&onsultar"), QStringLiteral("CmdConsulta"), 3120,
                             5880, 2295, 375);
    CmdBusoCancelar = CrearBoton(pagina, QStringLiteral("&Cancelar"), QStringLiteral("CmdBusoCancelar"), 5520,
                                 5880, 2415, 375);
    for (QPushButton* boton : {CmdBusoAceptar, CmdConsulta, CmdBusoCancelar})
        boton->setAutoDefault(false);

    connect(CmdBusoAceptar, &QPushButton::clicked, this,
            [this] { SinTrampa("CmdBusoAceptar_Click", [this] { CmdBusoAceptar_Click(); }); });
    connect(CmdConsulta, &QPushButton::clicked, this,
            [this] { SinTrampa("CmdConsulta_Click", [this] { CmdConsulta_Click(); }); });
    connect(CmdBusoCancelar, &QPushButton::clicked, this,
            [this] { SinTrampa("CmdBusoCancelar_Click", [this] { CmdBusoCancelar_Click(); }); });

    EstablecerOrdenTabulacion();
}

void FrmQeltrano::CrearCampos() {
    const QList<QGroupBox*> marcos = {frmBusoCabecera, FrmBusoDatosCompra, FrmBusoDatosAdic, frmBusoNovedades,
                                      FrmCalculo};
    txtbuso = QList<QLineEdit*>(CatalogoCampos::PorIndice("txtbuso").size(), nullptr);
    txtCalculo = QList<QLineEdit*>(CatalogoCampos::PorIndice("txtCalculo").size(), nullptr);
    for (const CampoCatalogo& def : CatalogoCampos::Todos()) {
        const UbicacionCampo& lugar = Ubicacion(def.Columna());
        QGroupBox* marco = marcos[int(def.marco)];
        // the improvement's description is the one box of several lines
        QLineEdit* campo = lugar.alto > AltoCampo ? new CajaVariasLineas(marco) : new QLineEdit(marco);
        campo->setObjectName(T(def.control));
        campo->setProperty("Index", def.indice);
        campo->setProperty("DataField", T(def.dataField));
        campo->setProperty("Tag", T(def.tag));
        campo->setMaxLength(def.largo > 0 ? def.largo : 32767);
        Ubicar(campo, lugar.izquierda, lugar.arriba, lugar.ancho, lugar.alto);
        campo->installEventFilter(this);
        (def.planilla() ? txtCalculo : txtbuso)[def.indice] = campo;
        (def.planilla() ? calculoPorColumna_ : busoPorColumna_).insert(T(def.dataField).toUpper(), campo);
        if (!lugar.etiqueta) continue;
        auto* etiqueta = new QLabel(T(lugar.etiqueta), marco);
        etiqueta->setBuddy(campo);
        if (lugar.etiqueta2) {
            // "Vida Util " and "(en Años)" share the label's place
            constexpr int primera = 840;
            Ubicar(etiqueta, lugar.etiquetaIzquierda, lugar.arriba, primera, AltoCampo);
            auto* segunda = new QLabel(T(lugar.etiqueta2), marco);
            segunda->setBuddy(campo);
            Ubicar(segunda, lugar.etiquetaIzquierda + primera, lugar.arriba,
                   lugar.izquierda - lugar.etiquetaIzquierda - primera, AltoCampo);
        } else {
            Ubicar(etiqueta, lugar.etiquetaIzquierda, lugar.arriba, lugar.etiquetaAncho, AltoCampo);
        }
        if (def.Columna() == QStringLiteral("VALOR_RESIDUAL")) {
            LBLvALORrESIDUAL = etiqueta;
            etiqueta->setObjectName(QStringLiteral("LBLvALORrESIDUAL"));
        }
    }

    lblDescPeriodo = new QLabel(QStringLiteral("..."), FrmCalculo);
    lblDescPeriodo->setObjectName(QStringLiteral("lblDescPeriodo"));
    Ubicar(lblDescPeriodo, 2820, 240, 1080, AltoCampo);
}

// The fields in the catalogue's order, then the buttons.
void FrmQeltrano::EstablecerOrdenTabulacion() {
    ordenTab_.clear();
    for (const CampoCatalogo& c : CatalogoCampos::Todos())
        ordenTab_.append(c.planilla() ? Calculo(c.Columna()) : Buso(c.Columna()));
    ordenTab_.append(CmdBusoAceptar);
    ordenTab_.append(CmdBusoCancelar);
    ordenTab_.append(CmdConsulta);
    for (qsizetype i = 1; i < ordenTab_.size(); ++i)
        QWidget::setTabOrder(ordenTab_[i - 1], ordenTab_[i]);
}

QLineEdit* FrmQeltrano::Buso(const QString& columna) const {
    if (QLineEdit* campo = busoPorColumna_.value(columna.toUpper())) return campo;
    return LibControles::Campo(columna, txtbuso);
}

QLineEdit* FrmQeltrano::Calculo(const QString& columna) const {
    if (QLineEdit* campo = calculoPorColumna_.value(columna.toUpper())) return campo;
    return LibControles::Campo(columna, txtCalculo);
}

void FrmQeltrano::Enfocar(QWidget* control) {
    if (!control->isVisible() || !control->isEnabled())
        throw ErrorEjecucion(CodigoError::LlamadaNoValida,
                             QStringLiteral("Llamada a procedimiento o argumento no válidos"));
    control->setFocus(Qt::OtherFocusReason);
}

void FrmQeltrano::SinTrampa(const char* rutina, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ErrorEjecucion& e) {
        Dialogo().Mensaje(QStringLiteral("Error %1 en %2:\n\n%3").arg(e.Number).arg(T(rutina), e.Description),
                          Estilo::Critico);
    }
}

void FrmQeltrano::closeEvent(QCloseEvent* evento) {
    evento->accept();
    Form_Unload();
}

// A field's caption wider than its place, in the font and scale the window is shown with, takes
// the room it needs to its left, where the frame leaves a gap before it: the text still ends
// next to its field.
void FrmQeltrano::EnsancharEtiquetas() {
    for (QLabel* etiqueta : FrmBienes->findChildren<QLabel*>()) {
        if (!etiqueta->buddy()) continue;
        const int falta =
            etiqueta->fontMetrics().horizontalAdvance(etiqueta->text()) - etiqueta->contentsRect().width();
        if (falta <= 0) continue;
        QRect lugar = etiqueta->geometry();
        lugar.setLeft(std::max(0, lugar.left() - falta));
        etiqueta->setGeometry(lugar);
    }
}

void FrmQeltrano::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    if (!primeraVez_) return;
    primeraVez_ = false;
    EnsancharEtiquetas();
    // The window opens with the focus in the first field of the tab order that takes it.
    if (focusWidget()) return;
    for (QWidget* control : ordenTab_) {
        if (control->isVisible() && control->isEnabled()) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool FrmQeltrano::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == frmBusoNovedades || objeto == FrmCalculo) {
        if (evento->type() == QEvent::ShowToParent || evento->type() == QEvent::HideToParent) {
            const bool visible = evento->type() == QEvent::ShowToParent;
            QLabel* mensaje = objeto == frmBusoNovedades ? LblMensajeNovedad : LblMensajeDepreciable;
            mensaje->setVisible(!visible);
            // a frame shown or hidden by the window tells the engine, which reads it
            if (objeto == FrmCalculo && motor_.PlanillaVisible() != visible) motor_.MostrarPlanilla(visible);
            if (objeto == frmBusoNovedades && motor_.NovedadesVisibles() != visible)
                motor_.MostrarNovedades(visible);
        }
        return false;
    }
    if (evento->type() == QEvent::MouseButtonDblClick &&
        (objeto == FG_Bienes->viewport() || objeto == FG_Bienes->horizontalHeader()->viewport())) {
        SinTrampa("FG_Bienes_DblClick", [this] { FG_Bienes_DblClick(); });
        return true;
    }
    if (TeclaLista(objeto, evento)) return true;
    if (auto* campo = qobject_cast<QLineEdit*>(objeto)) {
        if (txtbuso.contains(campo) || txtCalculo.contains(campo)) return EventoCampo(campo, evento);
    }
    return QWidget::eventFilter(objeto, evento);
}
