// One register engine for the whole load, driven for each row as the operator drives the
// editor: a new asset, then each field typed and left with Enter in the editor's tab order
// (so that the account fills its depreciation accounts, the useful life the percentage, the
// sheet's cost and closing date the year depreciation), then the whole-entry validation; and
// for the real run the editor's Aceptar. Questions of the engine (run-time errors) are answered
// without a window: the operation is abandoned and the row reported.
#include "ReglasCarga.h"

#include "CNStuffContable.h"
#include "CatalogoCampos.h"
#include "DB_Dll.h"
#include "DialogosSinVentana.h"
#include "LibFunciones.h"
#include "MotorRegistro.h"

#include <QSet>

#include <optional>

namespace {

// The spreadsheet's fields the operator types for a new asset, in the editor's tab order. The
// sheet's coefficient and year depreciation are not typed: the first is set before, the second is
// computed.
const QStringList& Recorrido() {
    static const QStringList campos = [] {
        QStringList lista;
        for (const CampoCatalogo& c : CatalogoCampos::Todos())
            if (c.carga != CampoCatalogo::Carga::No && !c.oculto &&
                c.abiertoEn(CampoCatalogo::AlIniciar | CampoCatalogo::Alta))
                lista << c.Columna();
        return lista;
    }();
    return campos;
}

// What the load needs to know of the engine's view: whether the recovery value is open.
class VistaCarga final : public VistaRegistro {
  public:
    void RecuperoHabilitado(bool habilitado) override { recuperoAbierto = habilitado; }
    bool recuperoAbierto = true;
};

// The notice the rules showed before a run-time error ("No se han creado Ejercicios!!!" before
// the type mismatch it leads to) says what is wrong; the error report itself does not.
QString AvisoPrevio(const QList<DialogosSinVentana::MensajeRecibido>& mensajes, qsizetype desde) {
    for (qsizetype i = desde; i < mensajes.size(); ++i) {
        const auto& m = mensajes.at(i);
        if ((m.estilo & Estilo::MascaraBotones) == Estilo::AnularReintentarIgnorar) continue;
        return m.texto.simplified();
    }
    return {};
}

} // namespace

struct ReglasCarga::Datos {
    // the load runs in a session that start-up has opened
    explicit Datos(DB_Dll& db)
        : motor(db, CNStuffContable::PeriodoActual, CNStuffContable::UNegocioUsuario, &dialogos) {
        motor.AsignarVista(&vista);
    }
    DialogosSinVentana dialogos;
    MotorRegistro motor;
    VistaCarga vista;
    // the values of the last entry validated without refusals, still in the engine
    std::optional<QMap<QString, QString>> validados;
};

ReglasCarga::ReglasCarga(DB_Dll& db) : d_(std::make_unique<Datos>(db)) {}

ReglasCarga::~ReglasCarga() = default;

QString ReglasCarga::SiguienteCodigo() {
    return d_->motor.CodigoSiguiente();
}

void ReglasCarga::Anticipar(const QStringList& codigos, const QStringList& series) {
    d_->motor.AnticiparRegistro(codigos, series);
}

QList<ReglasCarga::Rechazo> ReglasCarga::Validar(const QMap<QString, QString>& valores,
                                                 QMap<QString, QString>* completos) {
    MotorRegistro& m = d_->motor;
    QList<Rechazo> rechazos;
    QSet<QString> vistos;
    qsizetype desde = 0; // the first message of the field being validated
    // A message is reported once, under the first column it comes with: the rules that run
    // again for the fields after it repeat the same fault, not new ones.
    auto anotar = [&](const ::Rechazo& r) {
        QString mensaje = r.mensaje;
        if (r.errorEjecucion) {
            const QString aviso = AvisoPrevio(d_->dialogos.mensajes, desde);
            if (!aviso.isEmpty()) mensaje = aviso;
        }
        if (vistos.contains(mensaje)) return;
        vistos.insert(mensaje);
        rechazos.append({r.campo, mensaje, r.errorEjecucion && mensaje == r.mensaje, r.causa, r.origen});
    };

    d_->validados.reset();
    d_->dialogos.mensajes.clear();
    d_->vista.recuperoAbierto = true;
    // a row that brings its code needs none offered
    m.ProponerCodigo = !valores.contains(QStringLiteral("CODIGO"));
    m.NuevoBien();
    m.Poner(QStringLiteral("COEFICIENTE"), valores.value(QStringLiteral("COEFICIENTE"), QStringLiteral("1")));
    for (const QString& campo : Recorrido()) {
        if (MotorRegistro::EsDePlanilla(campo) && !m.PlanillaVisible()) continue;
        if (campo == u"VALOR_RECUPERO" && !d_->vista.recuperoAbierto) continue;
        if (valores.contains(campo)) m.Poner(campo, valores.value(campo));
        desde = d_->dialogos.mensajes.size();
        if (const auto r = m.ValidarCampo(campo)) anotar(*r);
    }
    desde = d_->dialogos.mensajes.size();
    for (const ::Rechazo& r : m.ValidarCampos())
        anotar(r);
    if (rechazos.isEmpty()) d_->validados = valores;
    if (completos) {
        completos->clear();
        for (const QString& campo : MotorRegistro::Campos())
            completos->insert(campo, m.Valor(campo));
        completos->insert(QStringLiteral("_PLANILLA"), m.PlanillaVisible() ? QStringLiteral("1") : QString());
    }
    return rechazos;
}

bool ReglasCarga::Grabar(const QMap<QString, QString>& valores, QString* error, bool codigoLibre,
                         QString* codigo, QString* campo) {
    // the entry as the operator leaves it before Aceptar (already there when these values
    // were the last ones validated)
    if (!d_->validados || *d_->validados != valores) {
        const QList<Rechazo> rechazos = Validar(valores);
        if (!rechazos.isEmpty()) {
            if (error) *error = rechazos.first().mensaje;
            return false;
        }
    }
    d_->validados.reset();
    d_->dialogos.mensajes.clear();
    // a proposed code another user stored meanwhile gives way, inside the save, to the next free one
    if (codigoLibre)
        d_->motor.CodigoPropuesto = [this](qint64 c) { return CodigoApartado && CodigoApartado(c); };
    const MotorRegistro::Grabacion g = d_->motor.Grabar();
    d_->motor.CodigoPropuesto = nullptr;
    if (codigo) *codigo = d_->motor.Valor(QStringLiteral("CODIGO")).trimmed();
    if (g.resultado == MotorRegistro::Grabado) return true;
    if (campo) *campo = g.rechazo ? g.rechazo->campo : QString();
    if (!error) return false;
    // what the operator of a window would be told to press means nothing in a batch: say what
    // happened
    const QString base = d_->dialogos.mensajes.isEmpty() ? QString() : d_->dialogos.mensajes.last().texto.trimmed();
    switch (g.resultado) {
    case MotorRegistro::CampoRechazado: *error = g.rechazo ? g.rechazo->mensaje : QString(); break;
    case MotorRegistro::CodigoOcupado:
        *error = QStringLiteral("Otro usuario grabó un Bien de Uso con el Nº de Control Interno %1 durante la carga: "
                                "la fila no se grabó")
                     .arg(valores.value(QStringLiteral("CODIGO")).trimmed());
        break;
    case MotorRegistro::Deshecho:
        *error = QStringLiteral("La base de datos no aceptó la grabación y se deshizo todo lo escrito de este Bien "
                                "de Uso%1")
                     .arg(base.isEmpty() ? QString() : QStringLiteral(": ") + base);
        break;
    default: *error = g.mensaje.isEmpty() ? base : g.mensaje; break;
    }
    if (error->isEmpty()) *error = QStringLiteral("No se grabó el Bien de Uso.");
    return false;
}
