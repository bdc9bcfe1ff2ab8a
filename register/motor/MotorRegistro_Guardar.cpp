// The save: the whole entry validated again (or, when nothing changed since it last passed, only
// the new asset's code and identification asked of the register again), then the new asset, the
// improvement or the write-off written in one transaction. A failed write undoes the transaction;
// a retry sends every write again. A save that does not reach its commit leaves nothing written
// and the fields as they were; a new asset whose code another user took meanwhile gets the next
// free code. The code and the identification of a new asset are asked again inside the
// transaction, under the lock of the register's new assets (ReservarAlta).
#include "MotorRegistro.h"

#include "Conexion.h"
#include "DB_Dll.h"
#include "DialogosEnUso.h"
#include "Lbc_Asiento.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "PuntoGuardado.h"
#include "Recordset.h"

#include <optional>

namespace {

// Inside the transaction only a retry goes on: anything else rolls the whole save back.
int ReintentarOAnular(const ErrorEjecucion& e) {
    const int respuesta = LibFunciones::ManejarError(e, QString(), QStringLiteral("Actualizar_Datos"));
    return respuesta == Respuesta::Reintentar ? respuesta : int(Respuesta::Anular);
}

// The save's unit of work: its own transaction, or, when the caller already holds one open (a
// batch stored all or nothing), a savepoint inside it, so that a save that fails takes back
// only its own writes and the caller decides about the rest. Undone unless confirmed.
class UnidadDeGrabado {
  public:
    explicit UnidadDeGrabado(Conexion& cn) : cn_(cn) {
        if (cn_.NivelTransaccion() > 0)
            punto_.emplace(cn_, QStringLiteral("bdu_bien"));
        else
            transaccion_.emplace(cn_);
    }
    ~UnidadDeGrabado() { Deshacer(); }
    UnidadDeGrabado(const UnidadDeGrabado&) = delete;
    UnidadDeGrabado& operator=(const UnidadDeGrabado&) = delete;

    void Confirmar() {
        if (transaccion_) transaccion_->commit();
        if (punto_) punto_->Liberar();
        transaccion_.reset();
        punto_.reset();
    }
    void Deshacer() {
        transaccion_.reset(); // rolls back
        punto_.reset();       // back to the point in the caller's transaction
    }

  private:
    Conexion& cn_;
    std::optional<Transaccion> transaccion_;
    std::optional<PuntoGuardado> punto_;
};

} // namespace

QString MotorRegistro::MensajeCodigoOcupado(const QString& tomado, const QString& libre) {
    return QStringLiteral(
               "Otro usuario grabó un Bien de Uso con el Nº de Control Interno %1 mientras se cargaba "
               "este.\nSe le asignó el Nº %2; los demás datos se conservan. Presione Aceptar para "
               "grabarlo.")
        .arg(tomado, libre);
}

QString MotorRegistro::MensajeDeshecho() {
    return QStringLiteral(
        "No se grabó ningún dato: se deshizo todo lo escrito de este Bien de Uso.\n"
        "Los datos cargados se conservan; corrija lo necesario y presione Aceptar nuevamente.");
}

QString MotorRegistro::MensajeBienInexistente(Operacion operacion, const QString& codigo) {
    const QString que = operacion == Baja ? QStringLiteral("la baja") : QStringLiteral("la mejora");
    return QStringLiteral("No existe un Bien de Uso con el Nº de Control Interno %1: no se grabó %2.\n"
                          "Los datos cargados se conservan.")
        .arg(codigo, que);
}

MotorRegistro::Grabacion MotorRegistro::Grabar() {
    DialogosEnUso seam(dialogos_);
    Grabacion g;
    if ((g.rechazo = SinSesion())) {
        g.resultado = CampoRechazado;
        return g;
    }
    Cifras c;
    Recordset rsCalculo, rsNovedades;
    auto manejar = [](const ErrorEjecucion& e) {
        return LibFunciones::ManejarError(e, QString(), QStringLiteral("Actualizar_Datos"));
    };
    if (!EjecutarPasos({
                           [&] { c.Pc = LibFunciones::AEntero(Texto("PERIODO")); },
                           [&] { c.Pa = LibFunciones::AEntero(periodoActual_) - 1; },
                       },
                       manejar)) {
        hayError_ = true;
        return g;
    }
    // what another user can change is asked of the register again: a new asset's code and
    // identification inside the transaction, under its lock (ReservarAlta), which the whole-entry
    // validation takes as free meanwhile
    OlvidarConsultas();
    if (modoAlta_) {
        consultaCodigo_ = {Texto("CODIGO").trimmed(), false, true};
        consultaSerie_ = {Texto("SERIE").trimmed(), false, true};
    }

    auto rehusar = [&](Resultado resultado, QString mensaje) {
        hayError_ = true;
        g.resultado = resultado;
        g.mensaje = std::move(mensaje);
        return g;
    };

    // Validated whole since the last change: nothing to validate again.
    const bool sinCambios = validada_ && *validada_ == HuellaActual();

    // A code is offered, not reserved: another user may have stored it meanwhile (a new asset's
    // is asked under the lock).
    if (!sinCambios && !modoAlta_ && !modoNovedad_ && !modoBaja_ && CodigoTomado()) {
        g.operacion = Alta;
        return rehusar(CodigoOcupado, AsignarCodigoLibre());
    }

    std::optional<Rechazo> r;
    if (sinCambios) {
        // only the code and the identification may have been taken by another user meanwhile:
        // the transaction asks them under its lock (ReservarAlta)
        validandoTodo_ = true;
        hayError_ = false;
    } else {
        r = ValidarTodo();
    }
    if (r) {
        hayError_ = true;
        g.resultado = CampoRechazado;
        g.rechazo = r;
        return g;
    }

    if (!EjecutarPasos({
                           [&] { rsCalculo = ParaAgregar(QStringLiteral("MV_CALCULO_BIENES")); },
                           [&] { rsBienes_ = std::make_unique<Recordset>(ParaAgregar(QStringLiteral("MA_BIENES"))); },
                           [&] { rsNovedades = ParaAgregar(QStringLiteral("MA_BIENES_NOVEDADES")); },
                       },
                       manejar)) {
        hayError_ = true;
        return g;
    }

    g.operacion = modoAlta_ ? Alta : modoNovedad_ ? Novedad : modoBaja_ ? Baja : Ninguna;
    const QString codigo = Texto("CODIGO").trimmed();
    std::vector<Paso> pasos;
    switch (g.operacion) {
    case Alta:
        pasos.push_back([&] { ReservarAlta(); });
        pasos.push_back([&] { GrabarBienNuevo(c); });
        for (Paso& paso : PasosFilasCalculo(rsCalculo, c))
            pasos.push_back(std::move(paso));
        break;
    case Novedad:
        pasos.push_back([&] { GrabarUnidadDelBien(c); });
        if (!Texto("NOVEDAD_ID").trimmed().isEmpty()) {
            pasos.push_back([&] { GrabarNovedad(rsNovedades, c); });
            for (Paso& paso : PasosFilasCalculo(rsCalculo, c))
                pasos.push_back(std::move(paso));
        }
        break;
    case Baja:
        if (Texto("FECHA_BAJA").trimmed().isEmpty()) {
            g.resultado = CampoRechazado;
            g.rechazo =
                Rechazo{QStringLiteral("FECHA_BAJA"), QStringLiteral("Debe Ingresar una Fecha válida")};
            hayError_ = true;
            return g;
        }
        pasos.push_back([&] { GrabarBaja(); });
        break;
    case Ninguna:
        // no code was validated: there is nothing that could be stored
        g.resultado = CampoRechazado;
        g.rechazo =
            Rechazo{QStringLiteral("CODIGO"),
                    QStringLiteral("No se grabó ningún dato: falta el Nº de Control Interno. Valide la "
                                   "cuenta del Bien de Uso para que se le asigne uno, o elija un Bien de "
                                   "Uso existente.")};
        hayError_ = true;
        return g;
    }

    bool grabado = false;
    try {
        grabado = GrabarEnTransaccion(pasos);
    } catch (const CodigoYaUsado&) {
        return rehusar(CodigoOcupado, AsignarCodigoLibre());
    } catch (const BienNoEncontrado&) {
        return rehusar(BienInexistente, MensajeBienInexistente(g.operacion, codigo));
    } catch (const IdentificacionYaUsada&) {
        hayError_ = true;
        g.resultado = CampoRechazado;
        g.rechazo = Rechazo{QStringLiteral("SERIE"),
                            QStringLiteral("Ya existe un Bien de Uso con esta identificación")};
        return g;
    }
    validada_.reset();
    if (!grabado) return rehusar(Deshecho, MensajeDeshecho());
    hayError_ = false;
    g.resultado = Grabado;
    return g;
}

// Runs the writes of the save in one transaction. A failed write (or begin, or commit) undoes the
// whole transaction, so no write needs a savepoint of its own: a retry begins it again and sends
// every write anew, any other answer ends the save with nothing written. A new asset's row that
// the database refused because a writer that takes no lock stored its code meanwhile ends the
// save early, or, for a code only proposed, is written again under the next free one.
bool MotorRegistro::GrabarEnTransaccion(const std::vector<std::function<void()>>& pasos) {
    for (;;) {
        // a transaction of its own, or a savepoint inside the caller's (an all-or-nothing load)
        std::optional<UnidadDeGrabado> transaccion;
        claveFallida_ = false;
        try {
            transaccion.emplace(db_.gCnn);
            for (const auto& paso : pasos)
                paso();
            transaccion->Confirmar();
            return true;
        } catch (const ErrorEjecucion& e) {
            transaccion.reset(); // rolls back whatever was written
            // Whatever number the platform gives a key clash, the register itself tells whether
            // the code is taken now.
            if (claveFallida_ && CodigoTomado()) {
                if (CodigoPropuesto) continue;
                throw CodigoYaUsado{};
            }
            if (ReintentarOAnular(e) != Respuesta::Reintentar) return false;
        }
    }
}

bool MotorRegistro::CodigoTomado() {
    const QString codigo = Texto("CODIGO").trimmed();
    return !codigo.isEmpty() && CodigoEnRegistro(codigo, true);
}

// The taken code replaced by the next free one; everything else stays for the next save.
QString MotorRegistro::AsignarCodigoLibre() {
    const QString tomado = Texto("CODIGO").trimmed();
    const QString libre = Asiento().UltimoIDBienDeUso();
    Cambiar("CODIGO", libre);
    return MensajeCodigoOcupado(tomado, libre);
}
