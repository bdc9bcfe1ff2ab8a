// The engine's fields and state: the names it knows, the text each holds, the sheet's and the
// improvement frame's state, the reset of the entry and its preparation for the next asset.
#include "MotorRegistro.h"

#include "CatalogoCampos.h"
#include "DB_Dll.h"
#include "DatosContables.h"
#include "DialogosEnUso.h"
#include "Lbc_Asiento.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "Recordset.h"

#include <QDate>
#include <QHash>

namespace {

// The asset fields and the sheet's, each in its control array's index order.
const QStringList& ListaBien() {
    return CatalogoCampos::PorIndice("txtbuso");
}
const QStringList& ListaPlanilla() {
    return CatalogoCampos::PorIndice("txtCalculo");
}

const QStringList& ListaCompleta() {
    // Asset fields come first and sheet fields after them, so a position at or past
    // ListaBien().size() belongs to the sheet; the joined list is built on the first call and then
    // shared.
    static const QStringList todos = ListaBien() + ListaPlanilla();
    return todos;
}

// Position of each field by its name in capitals.
const QHash<QString, int>& Posiciones() {
    // Built once from the joined list; if a name appeared twice, QHash::insert would keep the
    // later index.
    static const QHash<QString, int> posiciones = [] {
        QHash<QString, int> p;
        for (int i = 0; i < ListaCompleta().size(); ++i)
            p.insert(ListaCompleta()[i], i);
        return p;
    }();
    return posiciones;
}

// Returns the field's position in the joined list, or -1 when the name is unknown.
int Posicion(const QString& campo) {
    // the engine's own calls name the field as the list spells it: found without a copy
    const auto exacta = Posiciones().constFind(campo);
    if (exacta != Posiciones().cend()) return exacta.value();
    // A name such as " costo " is trimmed and put in capitals, giving "COSTO", before this second
    // lookup.
    return Posiciones().value(campo.trimmed().toUpper(), -1);
}

} // namespace

// The view's notifications do nothing by default, so a view overrides only the ones it uses.
void VistaRegistro::ValorCambiado(const QString&, const QString&) {}
void VistaRegistro::PlanillaCambiada(bool, bool) {}
void VistaRegistro::NovedadesCambiadas(bool, bool) {}
void VistaRegistro::RecuperoHabilitado(bool) {}
void VistaRegistro::PeriodoDescripto(const QString&) {}
void VistaRegistro::ModoElegido(bool) {}
void VistaRegistro::BienCargado() {}

// Both vectors get one slot per known field, so every position Posicion returns is a valid index
// into valores_ and propios_.
MotorRegistro::MotorRegistro(DB_Dll& db, Dialogos* dialogos)
    : db_(db), dialogos_(dialogos), valores_(ListaCompleta().size()), propios_(ListaCompleta().size()) {}

MotorRegistro::MotorRegistro(DB_Dll& db, const QString& periodoActual, const QString& unidadUsuario,
                             Dialogos* dialogos)
    : MotorRegistro(db, dialogos) {
    // Only this call sets conSesion_; an engine built with the shorter constructor stays without a
    // session until AsignarSesion runs.
    AsignarSesion(periodoActual, unidadUsuario);
}

MotorRegistro::~MotorRegistro() = default;

void MotorRegistro::AsignarVista(VistaRegistro* vista) {
    vista_ = vista;
}

void MotorRegistro::AsignarSesion(const QString& periodoActual, const QString& unidadUsuario) {
    periodoActual_ = periodoActual;
    unidadUsuario_ = unidadUsuario;
    conSesion_ = true;
}

QString MotorRegistro::MensajeSinSesion() {
    return QStringLiteral(
        "El registro no recibió la sesión de trabajo (el ejercicio activo y la unidad de negocio "
        "del usuario): no se valida ni se graba nada.");
}

// Returns nothing once a session is assigned; otherwise it marks hayError_ and returns a rejection
// with the Regla cause and MensajeSinSesion's text.
std::optional<Rechazo> MotorRegistro::SinSesion() {
    if (conSesion_) return std::nullopt;
    hayError_ = true;
    return Rechazo{QString(), MensajeSinSesion(), false, Rechazo::Causa::Regla, {}};
}

const QStringList& MotorRegistro::CamposBien() {
    return ListaBien();
}

const QStringList& MotorRegistro::CamposPlanilla() {
    return ListaPlanilla();
}

const QStringList& MotorRegistro::Campos() {
    return ListaCompleta();
}

bool MotorRegistro::EsCampo(const QString& campo) {
    return Posicion(campo) >= 0;
}

bool MotorRegistro::EsDePlanilla(const QString& campo) {
    // An unknown name gives -1, which is below the asset list's size, so it counts as not
    // belonging to the sheet.
    return Posicion(campo) >= ListaBien().size();
}

QString MotorRegistro::Nombre(const QString& campo) {
    const int i = Posicion(campo);
    // Gives the list's own spelling of the field, for example "COSTO" for " costo ", or an empty
    // text for an unknown name.
    return i < 0 ? QString() : ListaCompleta()[i];
}

int MotorRegistro::Indice(const QString& campo) const {
    const int i = Posicion(campo);
    // Unlike Posicion, an unknown name is an error here, so every lookup in Valor, Texto, Poner
    // and Cambiar throws on a misspelled field.
    if (i < 0)
        throw ErrorEjecucion(
            CodigoError::ElementoMatrizInexistente,
            QStringLiteral("El elemento de la matriz de controles '%1' no existe").arg(campo));
    return i;
}

QString MotorRegistro::Valor(const QString& campo) const {
    return valores_[Indice(campo)];
}

QString MotorRegistro::Texto(const char* campo) const {
    return valores_[Indice(QString::fromLatin1(campo))];
}

// Changes only the shown value; the view hears of it only when the text really differs.
void MotorRegistro::Poner(const QString& campo, const QString& texto) {
    const int i = Indice(campo);
    if (valores_[i] == texto) return;
    valores_[i] = texto;
    if (vista_) vista_->ValorCambiado(ListaCompleta()[i], texto);
}

void MotorRegistro::Fijar(int i, const QString& texto) {
    // Unlike Poner, this records the text in propios_ as well, even when the shown value already
    // equals it.
    propios_[i] = texto;
    if (valores_[i] == texto) return;
    valores_[i] = texto;
    if (vista_) vista_->ValorCambiado(ListaCompleta()[i], texto);
}

void MotorRegistro::Cambiar(const char* campo, const QString& texto) {
    Fijar(Indice(QString::fromLatin1(campo)), texto);
}

void MotorRegistro::AsignarModos(bool alta, bool novedad) {
    modoAlta_ = alta;
    modoNovedad_ = novedad;
}

void MotorRegistro::AsignarCodigoValidado(bool validado) {
    codigoValidado_ = validado;
}

QString MotorRegistro::MensajeLargo(const QString& campo, int largo, int tiene) {
    const CampoCatalogo* c = CatalogoCampos::Campo(campo);
    return QStringLiteral("El campo %1 admite hasta %2 caracteres y tiene %3")
        .arg(c ? c->Titulo() : campo)
        .arg(largo)
        .arg(tiene);
}

QString MotorRegistro::MensajeCerrado(const QString& campo, const QString& propio) {
    const CampoCatalogo* c = CatalogoCampos::Campo(campo);
    const QString titulo = c ? c->Titulo() : campo;
    // A blank value, after trimming, means the field must stay empty; otherwise the message names
    // the trimmed value it must keep.
    if (propio.trimmed().isEmpty())
        return QStringLiteral(
                   "El campo %1 no se ingresa en el editor para este Bien de Uso: debe quedar vacío")
            .arg(titulo);
    return QStringLiteral("El campo %1 no se ingresa en el editor para este Bien de Uso: debe quedar en %2")
        .arg(titulo, propio.trimmed());
}

void MotorRegistro::MostrarPlanilla(bool visible) {
    // Only visibility changes; the enabled flag stays as it was, and the view is told even if
    // nothing changed.
    CambiarPlanilla(visible, planillaHabilitada_);
}

void MotorRegistro::MostrarNovedades(bool visible) {
    CambiarNovedades(visible, novedadesHabilitadas_);
}

void MotorRegistro::CambiarPlanilla(bool visible, bool habilitada) {
    planillaVisible_ = visible;
    planillaHabilitada_ = habilitada;
    if (vista_) vista_->PlanillaCambiada(visible, habilitada);
}

void MotorRegistro::CambiarNovedades(bool visible, bool habilitadas) {
    novedadesVisibles_ = visible;
    novedadesHabilitadas_ = habilitadas;
    if (vista_) vista_->NovedadesCambiadas(visible, habilitadas);
}

void MotorRegistro::DescribirPeriodo(const QString& descripcion) {
    descripcionPeriodo_ = descripcion;
    if (vista_) vista_->PeriodoDescripto(descripcion);
}

Lbc_Asiento& MotorRegistro::Asiento() {
    // Created on first use over the engine's database and reused afterwards; Datos works the same
    // way.
    if (!asiento_) asiento_ = std::make_unique<Lbc_Asiento>(db_);
    return *asiento_;
}

DatosContables& MotorRegistro::Datos() {
    if (!datos_) datos_ = std::make_unique<DatosContables>(db_);
    return *datos_;
}

MotorRegistro::Huella MotorRegistro::HuellaActual() const {
    // Holds the field values, the mode flags, the sheet and improvement frame state and the
    // session; propios_ and the lazily built helpers are not part of it.
    return {valores_,
            modoAlta_,
            modoNovedad_,
            modoBaja_,
            noDepreciable_,
            planillaVisible_,
            planillaHabilitada_,
            novedadesVisibles_,
            novedadesHabilitadas_,
            periodoActual_,
            unidadUsuario_};
}

QString MotorRegistro::CodigoSiguiente() {
    DialogosEnUso seam(dialogos_);
    return Asiento().UltimoIDBienDeUso();
}

// Opened on the table's columns with no row: adding needs nothing read.
void MotorRegistro::AbrirRecordset(const QString& tabla) {
    DialogosEnUso seam(dialogos_);
    EjecutarPasos({
                      [&] {
                          // The recordset object is created only once and reused on later calls.
                          if (!rsBienes_) rsBienes_ = std::make_unique<Recordset>();
                      },
                      [&] { AbrirParaAgregar(tabla, *rsBienes_); },
                  },
                  [](const ErrorEjecucion& e) {
                      return LibFunciones::ManejarError(e, QString(), QStringLiteral("AbrirRecordset"));
                  });
}

void MotorRegistro::AbrirParaAgregar(const QString& tabla, Recordset& rs) {
    // Opened dynamic with optimistic locking on the engine's connection, so rows can be added
    // through it.
    db_.AbrirRecordset(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE 1 = 0"), rs,
                       &db_.gCnn, Recordset::adOpenDynamic, Recordset::adLockOptimistic, -1, true);
}

// The columns of a table do not change while the engine lives: the empty recordset is opened
// once and each save adds its rows to a copy of it (one that could not be opened is tried again).
Recordset MotorRegistro::ParaAgregar(const QString& tabla) {
    // Linear search by table name; an entry that is no longer open is skipped, and a fresh
    // template is then opened and appended under the same name.
    for (const auto& [nombre, plantilla] : plantillas_)
        if (nombre == tabla && plantilla->Abierto()) return *plantilla;
    auto plantilla = std::make_shared<Recordset>();
    AbrirParaAgregar(tabla, *plantilla);
    // A template that failed to open is still returned but not kept, so the next call tries again.
    if (plantilla->Abierto()) plantillas_.emplace_back(tabla, plantilla);
    return *plantilla;
}

void MotorRegistro::Inicializar() {
    modoAlta_ = false;
    modoBaja_ = false;
    modoNovedad_ = false;
    validandoTodo_ = false;
    // Queries and the last validation are dropped first, so nothing remembered refers to the asset
    // being cleared.
    OlvidarConsultas();
    validada_.reset();
    // Cleared through Fijar, so propios_ is emptied too, not only the shown values.
    for (const QString& campo : ListaPlanilla())
        Fijar(Indice(campo), QString());
    for (const QString& campo : ListaBien())
        Fijar(Indice(campo), QString());
    // These run after the clearing, so the amounts end as a formatted zero and the coefficient as
    // "1" instead of empty.
    for (const char* campo :
         {"VALOR_RECUPERO", "COSTO", "IMPORTE", "COSTO_INICIO", "DEP_EJERCICIO", "DEP_ACUMULADA"})
        Cambiar(campo, LibFunciones::FormatoImporte(0));
    Cambiar("COEFICIENTE", QStringLiteral("1"));
    // The sheet is hidden while keeping its enabled flag.
    CambiarPlanilla(false, planillaHabilitada_);
}

void MotorRegistro::PrepararCargaInicial() {
    DialogosEnUso seam(dialogos_);
    EjecutarPasos({
                      [this] {
                          for (const QString& campo : ListaBien())
                              Fijar(Indice(campo), QString());
                      },
                      [this] { Cambiar("FECHA_COMPRA", LibFunciones::ATexto(QDate::currentDate())); },
                      [this] { Cambiar("VALOR_RECUPERO", LibFunciones::FormatoImporte(0)); },
                      [this] {
                          // A code is proposed from the last asset id only when ProponerCodigo is
                          // set; otherwise CODIGO stays empty after the clearing above.
                          if (ProponerCodigo) Cambiar("CODIGO", Asiento().UltimoIDBienDeUso());
                      },
                      // the next asset may have a sheet and improvements again, after a write-off too
                      [this] { CambiarPlanilla(true, true); },
                      [this] { CambiarNovedades(novedadesVisibles_, true); },
                      [this] { DescribirPeriodo(QStringLiteral("...")); },
                  },
                  [](const ErrorEjecucion& e) {
                      return LibFunciones::ManejarError(e, QString(), QStringLiteral("Datos_CargaInicial"));
                  });
}

void MotorRegistro::Habilitar(bool nuevo) {
    // The purchase date is emptied whatever it held, including the date PrepararCargaInicial set
    // during NuevoBien.
    Cambiar("FECHA_COMPRA", QString());
    // A new asset is never written off: a date or reason left from before would turn its save
    // into the write-off of an asset that does not exist.
    if (nuevo) {
        Cambiar("FECHA_BAJA", QString());
        Cambiar("MOTIVO", QString());
    }
    // Improvements are hidden only in add mode without an improvement: alta true and novedad false
    // give false; any edit mode gives true.
    CambiarNovedades(!modoAlta_ || modoNovedad_, novedadesHabilitadas_);
}

void MotorRegistro::NuevoBien() {
    DialogosEnUso seam(dialogos_);
    // Inicializar sets all modes to false, so add mode is set only after both preparations.
    Inicializar();
    PrepararCargaInicial();
    modoAlta_ = true;
    modoNovedad_ = false;
    modoBaja_ = false;
    // Runs after the modes are set because Habilitar reads modoAlta_ and modoNovedad_ to decide
    // whether improvements show.
    Habilitar(true);
    // The user's business unit fills UNEGOCIO only when the previous steps left it empty.
    if (Texto("UNEGOCIO").isEmpty()) Cambiar("UNEGOCIO", unidadUsuario_);
}
