// The register engine: the rules of the fixed-asset editor without its window.
// It knows the editor's fields by name and their values as text, validates a field or the whole
// entry with the editor's exact messages, keeps the depreciation sheet, loads an asset, and saves
// the new asset, the improvement or the write-off in one transaction. Each refusal comes back as
// (field, message); the engine itself shows nothing but the run-time error reports of the suite
// (Abort/Retry/Ignore), which go through the dialog seam (Dialogos).
//
// The editor window (FrmQeltrano) is a view over one engine: it binds each text box to the field
// of the same name, shows the refusals, and keeps its keys and focus. The batch load drives an
// engine per row without any window:
//
//     MotorRegistro motor(db, periodoActual, unidadUsuario, &dialogosSinVentana);
//                                                    // the session's year and unit; errors
//                                                    // answered without a window
//     motor.NuevoBien();                             // as the Alta button: new asset, next code
//     motor.Poner("CUENTA_CONTABLE", "1.2.01.02");   // every field by name, as text
//     ...                                            // (or keep motor.Valor("CODIGO"))
//     QList<Rechazo> todos = motor.ValidarCampos();  // every refusal of every field
//     if (todos.isEmpty()) {
//         MotorRegistro::Grabacion g = motor.Grabar(); // whole entry again, then one transaction
//         if (g.resultado != MotorRegistro::Grabado) ... g.rechazo / g.mensaje
//     }
//
// Files: MotorRegistro_Campos.cpp (fields, values, state, the entry's reset),
// MotorRegistro_Carga.cpp (an asset loaded from the register or from the last accepted one),
// MotorRegistro_Validacion.cpp (field rules, whole-entry validation), MotorRegistro_Consultas.cpp
// (codes and identifications asked of the register), MotorRegistro_Planilla.cpp (the
// depreciation sheet), MotorRegistro_Guardar.cpp (the save) and MotorRegistro_Filas.cpp (the rows
// it writes). The fiscal years, the chart of accounts and the business units are read once per
// engine (DatosContables).
#pragma once

#include "RechazoCampo.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DB_Dll;
class DatosContables;
class Dialogos;
class Lbc_Asiento;
class Recordset;
class RegistroBien;
struct ErrorEjecucion;

// One refusal: the field it concerns, the message the editor shows for it and its cause.
struct Rechazo {
    using Causa = CausaRechazo;

    // The field as Campos() spells it ("COSTO", "FECHA_CIERRE"); empty for the entry as a whole.
    QString campo;
    // Exactly the editor's text ("Debe Ingresar una Descripción"). For a run-time error inside
    // the validation that was answered with Anular: "Error <n>: <description>".
    QString mensaje;
    // The refusal is a run-time error answered with Anular (already reported through the seam).
    bool errorEjecucion = false;
    // What caused it, set where it is raised: callers that tell a cause from its consequences
    // (the batch load) compare causes and fields, never messages.
    Causa causa = Causa::Regla;
    // Dependiente: the field whose value it follows from ("COSTO", "FECHA_COMPRA").
    QString origen;

    bool operator==(const Rechazo& otro) const = default;
};

// What a view shows of the engine. The engine calls these as its state changes; every member does
// nothing by default.
class VistaRegistro {
  public:
    virtual ~VistaRegistro() = default;
    // The engine set a field's text (a rule, a load, a reset).
    virtual void ValorCambiado(const QString& campo, const QString& texto);
    // The depreciation sheet was shown or hidden, or opened or closed to entry.
    virtual void PlanillaCambiada(bool visible, bool habilitada);
    // The improvement frame was shown or hidden, or opened or closed to entry.
    virtual void NovedadesCambiadas(bool visible, bool habilitadas);
    // The recovery value was opened or closed to entry (a depreciable asset or not).
    virtual void RecuperoHabilitado(bool habilitado);
    // The months of the sheet named their period: "Mensual", "Trimestral", "Anual" or "...".
    virtual void PeriodoDescripto(const QString& descripcion);
    // A code validated while entering (not within the whole-entry validation) chose the mode:
    // the view opens its fields for a new asset (nuevo) or for an existing one. Habilitar has
    // already run; for an existing asset CargarBien runs right after.
    virtual void ModoElegido(bool nuevo);
    // An existing asset was loaded into the fields (it may now be accepted).
    virtual void BienCargado();
};

class MotorRegistro {
  public:
    // An engine on a database session. With dialogos, every operation of the engine answers the
    // run-time errors it meets (its own and the data layer's) through that seam, installed for the
    // operation's duration; without, through the seam in use (Dialogo()).
    explicit MotorRegistro(DB_Dll& db, Dialogos* dialogos = nullptr);
    // ... on the session's active fiscal year and the user's business unit (AsignarSesion).
    MotorRegistro(DB_Dll& db, const QString& periodoActual, const QString& unidadUsuario,
                  Dialogos* dialogos = nullptr);
    ~MotorRegistro();
    MotorRegistro(const MotorRegistro&) = delete;
    MotorRegistro& operator=(const MotorRegistro&) = delete;

    // The view told of every change (not owned; nullptr for none).
    void AsignarVista(VistaRegistro* vista);
    // The active fiscal year (the configuration's "PERIODO") and the user's business unit (4
    // characters), as start-up read them for the session. The engine's owner gives them (the
    // editor after start-up, the batch load from its session, tests and benchmarks their own);
    // both are empty until given.
    // Until they are given, every validation and save is refused with MensajeSinSesion (on the
    // entry as a whole) and nothing is stored.
    void AsignarSesion(const QString& periodoActual, const QString& unidadUsuario);
    const QString& PeriodoActual() const { return periodoActual_; }
    const QString& UnidadUsuario() const { return unidadUsuario_; }

    // ---- fields ----
    // The asset fields in the editor's index order (txtbuso 0..26), the sheet fields in theirs
    // (txtCalculo 0..5), and both lists one after the other, as the field catalogue
    // (CatalogoCampos) describes them. Names are the bound columns in capitals; every operation
    // taking a name compares it ignoring letter case and edge blanks.
    static const QStringList& CamposBien();
    static const QStringList& CamposPlanilla();
    static const QStringList& Campos();
    static bool EsCampo(const QString& campo);
    static bool EsDePlanilla(const QString& campo);
    // The field's name as Campos() spells it; the empty text for an unknown name.
    static QString Nombre(const QString& campo);

    // The field's text. An unknown name raises ErrorEjecucion 340 (no such element).
    QString Valor(const QString& campo) const;
    // Sets the field's text as typed (nothing is checked until it is validated). Error 340 for an
    // unknown name. A text longer than the field takes, or one in a field the editor keeps
    // closed, is refused when the field or the entry is validated, and never saved.
    void Poner(const QString& campo, const QString& texto);
    // The refusals of a text the editor could not have typed: longer than the field takes.
    static QString MensajeLargo(const QString& campo, int largo, int tiene);
    // ... or in a field the editor keeps closed for this entry, at the value the engine gave it.
    static QString MensajeCerrado(const QString& campo, const QString& propio);

    // ---- state ----
    // A new asset is being entered; an existing asset is loaded (an improvement may be entered);
    // the loaded asset is being written off.
    bool ModoAlta() const { return modoAlta_; }
    bool ModoNovedad() const { return modoNovedad_; }
    bool ModoBaja() const { return modoBaja_; }
    // The whole entry has been validated since the last reset; the last validation or save did
    // not pass; the asset (or improvement) has no depreciation sheet; a code has been validated
    // once (never reset).
    bool ValidandoTodo() const { return validandoTodo_; }
    bool HayError() const { return hayError_; }
    bool NoDepreciable() const { return noDepreciable_; }
    bool CodigoValidado() const { return codigoValidado_; }
    // What the Alta button and a caller that starts the editor in a mode set before
    // Habilitar: a new asset or an existing one (a write-off is set by its date's validation).
    void AsignarModos(bool alta, bool novedad);
    void AsignarCodigoValidado(bool validado);
    // A new asset gets the next free code offered (NuevoBien, a validated asset account), as the
    // editor does. A caller that gives every asset its own code turns it off.
    bool ProponerCodigo = true;
    // Set by a caller whose new asset's code is only proposed (the batch load): when the code is
    // stored by the time the save holds the register, the save takes the next free one itself
    // (the highest + 1), passing over the codes this answers true for (kept for other entries).
    // Unset (the editor), a taken code ends the save with CodigoOcupado.
    std::function<bool(qint64)> CodigoPropuesto;
    // The recordset that adds asset rows; opened for adding only (it reads no row).
    Recordset* rsBienes() const { return rsBienes_.get(); }
    // Opens rsBienes on the table, for adding (run-time errors reported as "AbrirRecordset").
    void AbrirRecordset(const QString& tabla);

    // The depreciation sheet applies (the frame FrmCalculo shown) and is open to entry.
    bool PlanillaVisible() const { return planillaVisible_; }
    bool PlanillaHabilitada() const { return planillaHabilitada_; }
    void MostrarPlanilla(bool visible);
    // The improvement frame (frmBusoNovedades) is shown and open to entry.
    bool NovedadesVisibles() const { return novedadesVisibles_; }
    bool NovedadesHabilitadas() const { return novedadesHabilitadas_; }
    void MostrarNovedades(bool visible);
    // The period the sheet's months name ("..." until they are validated).
    QString DescripcionPeriodo() const { return descripcionPeriodo_; }

    // ---- preparing the entry ----
    // Inicializa: no mode, every field empty, amounts zero as the region writes them ("0.00", "0,00"),
    // coefficient "1", sheet hidden.
    void Inicializar();
    // The values of Datos_CargaInicial: fields empty but the next free code, today's purchase
    // date and a recovery value of zero; the sheet shown and, with the improvement frame,
    // open to entry.
    void PrepararCargaInicial();
    // A new asset as the batch load starts one: Inicializar, new-asset mode (Habilitar(true)),
    // the next free code and the user's business unit.
    void NuevoBien();
    // What Habilita_BienDeUso does to the values: empties the purchase date; for a new asset also
    // the write-off date and reason (a new asset is never written off); the improvement frame is
    // shown unless a new asset is entered. The mode flags are set by the caller.
    void Habilitar(bool nuevo);
    // AsignarDatosBien: loads the asset whose code is in CODIGO. True when it was found; when not,
    // only the two depreciation accounts of the asset account are filled.
    bool CargarBien();
    // CargarDesdeRegistro: the fields from the last accepted asset, under the record's code.
    void CargarDesdeRegistro(const RegistroBien& registro);
    // Aceptar's copy of the fields into the record.
    void CopiarARegistro(RegistroBien& registro) const;
    // The next free asset code, as the editor offers it (read, not reserved).
    QString CodigoSiguiente();

    // ---- validation ----
    // Campo_Valida: the field's rules and what its value sets off (modes, dependent fields, the
    // sheet). The refusal, or nothing when the field passes; sets HayError.
    std::optional<Rechazo> ValidarCampo(const QString& campo);
    // Every field as the editor validates it while it is filled in (in its tab order, so that
    // what a field brings - the depreciation accounts, the percentage, the year's depreciation -
    // is there for the next), collecting every refusal instead of stopping at the first; a
    // refusal of the sheet's state is given once, on the field it concerns. Sets ValidandoTodo as
    // the whole-entry validation does (nothing is reloaded or renumbered); HayError when any.
    // An entry that was not typed field by field goes through this before Grabar.
    QList<Rechazo> ValidarCampos();
    // ValidarTodo: the whole entry, stopping at the first refusal. Nothing when it passes.
    std::optional<Rechazo> ValidarTodo();

    // ---- many entries in a row ----
    // The register's answers for the codes and identifications of many entries read at once (a
    // few statements for all of them), for a caller that validates one entry after another (the
    // batch load): the validation of a field takes these answers instead of asking the register
    // for each entry. A save still asks for the identification and the new asset's code, under
    // the lock it holds. Replaces the answers of an earlier call; empty lists drop them.
    void AnticiparRegistro(const QStringList& codigos, const QStringList& series);

    // ---- saving ----
    enum Resultado {
        Grabado,         // written and committed
        CampoRechazado,  // a field did not pass (rechazo); nothing written
        CodigoOcupado,   // the new asset's code was taken by another user: CODIGO now holds the
                         // next free one (mensaje); nothing written
        BienInexistente, // the write-off's or improvement's asset is not in the register (mensaje);
                         // nothing written
        Deshecho,        // a write failed and was not retried: everything rolled back (mensaje)
        Abandonado,      // a run-time error before writing was answered with Anular; nothing written
    };
    enum Operacion { Ninguna, Alta, Novedad, Baja };
    struct Grabacion {
        Resultado resultado = Abandonado;
        Operacion operacion = Ninguna;  // what the save was (or would have been)
        std::optional<Rechazo> rechazo; // CampoRechazado
        QString mensaje;                // the text for the operator, for the other refusals
    };
    // Actualizar_Datos: validates the whole entry again (unless nothing changed since it last
    // passed whole: then only what another user can change meanwhile, the new asset's code and
    // identification, is asked of the register again) and writes the new asset with its opening
    // depreciation rows, the improvement with its rows (and the asset's business unit), or the
    // write-off, in one transaction. A new asset's transaction first takes the lock of the
    // register's new assets (held until it ends, see CerrojoTransaccion) and asks its code and
    // identification under it: two writers, whatever they run (the editor, a load, an
    // all-or-nothing load), never store one identification twice or one code for two assets; the
    // second is refused with "Ya existe un Bien de Uso con esta identificación" on SERIE. A
    // failed write undoes the transaction; the seam's Reintentar sends every write again, any
    // other answer ends the save with nothing written. The fields are left as they were (after
    // Grabado too: resetting the entry is the caller's).
    Grabacion Grabar();

    // The message of each refusal of the save that is not a field's (for the views and the tests).
    static QString MensajeCodigoOcupado(const QString& tomado, const QString& libre);
    static QString MensajeDeshecho();
    static QString MensajeSinSesion();
    static QString MensajeBienInexistente(Operacion operacion, const QString& codigo);

  private:
    // MotorRegistro_Campos.cpp
    int Indice(const QString& campo) const; // position in valores_; error 340 when unknown
    QString Texto(const char* campo) const; // the field's text as it is
    // The engine's own setting of a field (a rule, a load, a reset), as opposed to Poner.
    void Fijar(int indice, const QString& texto);
    void Cambiar(const char* campo, const QString& texto);
    void CambiarPlanilla(bool visible, bool habilitada);
    void CambiarNovedades(bool visible, bool habilitadas);
    void DescribirPeriodo(const QString& descripcion);
    QString CuentaDepreciacion(const QString& columna);
    Lbc_Asiento& Asiento();
    // The fiscal years, the chart and the business units, read once for this engine.
    DatosContables& Datos();

    // The register's answer to "is this code / identification stored?". Inside a whole-entry
    // validation the answer given for the same text since the entry was started (or the save
    // began) is taken again; everywhere else the register is asked.
    struct Consulta {
        QString texto;
        bool existe = false;
        bool hecha = false;
    };
    // A look-up the database could not answer is never "not stored": with fallo it leaves the
    // database's message there; without it, a field being validated is refused with it (a look-up
    // at save time without fallo answers false and lets the write's own error speak).
    bool CodigoEnRegistro(const QString& codigo, bool alGrabar, QString* fallo = nullptr);
    bool IdentificacionEnRegistro(const QString& serie, bool alGrabar, QString* fallo = nullptr);
    // The answers read ahead by AnticiparRegistro.
    struct Anticipado {
        bool activo = false;     // the codes' answers were read
        double codigoMayor = 0;  // every code above it was free
        QSet<double> codigosPreguntados, codigos;
        bool series = false;     // the identifications' answers were read
        QSet<QString> seriesPreguntadas, seriesEnRegistro; // by DatosContables::Clave
    };
    void OlvidarConsultas();
    // Everything a whole-entry validation depends on; equal to the one kept after the last
    // validation that passed whole means there is nothing to validate again.
    struct Huella {
        QList<QString> valores;
        bool alta, novedad, baja, noDepreciable, planilla, planillaAbierta, novedades, novedadesAbiertas;
        QString periodoActual, unidadUsuario;
        bool operator==(const Huella&) const = default;
    };
    Huella HuellaActual() const;

    // MotorRegistro_Validacion.cpp
    // Runs the steps of a rule with the validation's error trap; Anular leaves the validation.
    void Pasos(const std::vector<std::function<void()>>& pasos);
    void ReglasBien(const QString& columna, const QString& texto);
    void ReglaCodigo(const QString& texto);
    void ReglaCuenta(const QString& columna, const QString& texto);
    // The whole-entry validation: the first refusal, or with todos every refusal collected there.
    std::optional<Rechazo> RecorrerEntrada(QList<Rechazo>* todos);
    // The fields holding a text the editor could not have typed for this entry: one the editor
    // keeps closed in every state the entry went through, where it differs from the engine's.
    QList<Rechazo> CamposCerrados() const;

    // MotorRegistro_Planilla.cpp
    void RevisarPlanilla();
    // A refusal of the sheet's state, given on the field it concerns.
    void RechazarPlanilla(const char* campo, const QString& mensaje);
    void VerificarEjercicioCompra();
    void ReglasPlanilla(const QString& columna, const QString& texto);
    void RecalcularDepreciacion();
    void RangoEjercicioActivo(QDate& desde, QDate& hasta);

    // MotorRegistro_Guardar.cpp, MotorRegistro_Filas.cpp
    // Figures of one save: year of purchase, last closed year, asset and improvement numbers.
    struct Cifras {
        qint32 Pc = 0, Pa = 0, N = 0, I = 0;
    };
    // How a write ends the save early: the new asset's code was stored by another user since it
    // was checked; the asset to write off or improve is not in the register.
    struct CodigoYaUsado {};
    struct BienNoEncontrado {};
    struct IdentificacionYaUsada {};
    // The first write of a new asset (MotorRegistro_Consultas.cpp): the lock of the register's
    // new assets, then the identification and the code asked again under it.
    void ReservarAlta();
    bool CodigoTomado();
    QString AsignarCodigoLibre();
    void GrabarBienNuevo(Cifras& c);
    void GrabarUnidadDelBien(Cifras& c);
    void GrabarNovedad(Recordset& rsNovedades, Cifras& c);
    void GrabarBaja();
    std::vector<std::function<void()>> PasosFilasCalculo(Recordset& rsCalculo, Cifras& c);
    bool GrabarEnTransaccion(const std::vector<std::function<void()>>& pasos);
    void AbrirParaAgregar(const QString& tabla, Recordset& rs);
    // An empty recordset of the table, opened for adding once and copied for each save.
    Recordset ParaAgregar(const QString& tabla);

    DB_Dll& db_;
    Dialogos* dialogos_;
    QString periodoActual_, unidadUsuario_;
    bool conSesion_ = false; // AsignarSesion was called
    // The refusal of an engine whose session was never given.
    std::optional<Rechazo> SinSesion();
    VistaRegistro* vista_ = nullptr;
    std::unique_ptr<Lbc_Asiento> asiento_;
    std::unique_ptr<DatosContables> datos_;
    std::vector<std::pair<QString, std::shared_ptr<Recordset>>> plantillas_;
    Consulta consultaCodigo_, consultaSerie_;
    Anticipado anticipado_;
    bool reusarConsultas_ = false; // a whole-entry validation is running
    std::optional<Huella> validada_;
    // The active year's range, for the active year it was read for.
    struct RangoActivo {
        QString periodo;
        QDate desde, hasta;
    };
    std::optional<RangoActivo> rangoActivo_;
    bool claveFallida_ = false;    // the new asset's row was refused by the database
    QList<QString> valores_;
    // What the engine itself last put in each field; a caller's text differing from it in a
    // closed field is one the editor could not have typed.
    QList<QString> propios_;
    bool modoAlta_ = false;
    bool modoNovedad_ = false;
    bool modoBaja_ = false;
    bool validandoTodo_ = false;
    bool hayError_ = false;
    bool noDepreciable_ = false;
    bool codigoValidado_ = false;
    std::unique_ptr<Recordset> rsBienes_;
    bool planillaVisible_ = false;
    bool planillaHabilitada_ = true;
    bool novedadesVisibles_ = true;
    bool novedadesHabilitadas_ = true;
    QString descripcionPeriodo_ = QStringLiteral("...");
    // While ValidarCampos runs: where each refusal goes instead of ending the field's rules.
    QList<Rechazo>* recogidos_ = nullptr;
    // The run-time error last answered inside a validation (for an abandoned one), and its cause.
    QString ultimoError_;
    Rechazo::Causa causaUltimoError_ = Rechazo::Causa::Regla;
    // The active year was not among the fiscal years while the field was validated.
    bool sinEjercicioActivo_ = false;
};
