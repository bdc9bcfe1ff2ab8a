// The run of the subdiary work table: one transaction, the user's earlier rows deleted, the
// entries walked in month and number order under the progress banner, the stop question, and
// the error treatment (retry, go on, or roll back and leave).
#include "SubdiariosGenerador.h"

#include "CNStuffContable.h"
#include "CerrojoTransaccion.h"
#include "ComillasSQL.h"
#include "DB_Dll.h"
#include "Dialogos.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "SiNo.h"
#include "SubdiariosMemoria.h"
#include "SubdiariosPostgres.h"
#include "SubdiariosSentencia.h"
#include "SubdiariosValores.h"
#include "banner/Dll_Display.h"

#include <QElapsedTimer>


namespace {

const QString Rutina = QStringLiteral("GeneraAuxiliarSubdiarios");
const QString TituloReporte = QStringLiteral("Generando Reporte de Subdiarios");
const QString TituloArchivoLegal = QStringLiteral("Archivo Legal de Información");
const QString PreguntaAbortar = QStringLiteral("¿Realmente desea abortar el proceso?");
const QString LineaGenerando = QStringLiteral("Generando el Reporte");
const QString FechaInicial = QStringLiteral("01/01/1990");

} // namespace

SubdiariosGenerador::SubdiariosGenerador(DB_Dll& db, Dll_Display& cartel)
    : Usuario(CNStuffContable::UsuarioLogeado), db_(db), cartel_(cartel) {}

SubdiariosGenerador::~SubdiariosGenerador() = default;

void SubdiariosGenerador::Paso(const std::function<void()>& sentencia) {
    const bool completo = EjecutarPasos({sentencia}, [](const ErrorEjecucion& e) -> int {
        return LibFunciones::ManejarError(e, QString(), Rutina);
    });
    if (!completo) throw Abandono{};
}

QString SubdiariosGenerador::DesdeSQL(const QString& fecha) const {
    return LibFunciones::FechaSQL(fecha, NombrePlataforma(db_.gCnn.plataforma()));
}

SubdiariosGenerador::Resultado SubdiariosGenerador::Generar(QString& Fecha_Desde, QString& Fecha_Hasta,
                                                            QString& TipoSub,
                                                            const QVariant& EsArchivoLegal) {
    filasEscritas_ = 0;
    pasos_ = 0;
    cartelAbierto_ = false;
    asientos_.clear();
    puntos_ = 0;
    Resultado resultado = Resultado::Completado;
    bool enCurso = false;
    std::optional<Transaccion> transaccion;
    try {
        Paso([&] { transaccion.emplace(db_.gCnn); });
        // Two runs of one user at the same moment wait for each other: each replaces the
        // user's rows as a whole, so the table never holds a mix of both.
        Paso([&] { ReservarUsuario(); });
        // Other users' rows stay: only this user's (compared trimmed) are replaced.
        Paso([&] {
            db_.gCnn.Execute(QStringLiteral("DELETE AUX_SUBDIARIOS WHERE RTRIM(LTRIM(USUARIO)) = '") +
                                 ComillasDobladas(Usuario.trimmed()) + QStringLiteral("'"),
                             nullptr, -1);
        });
        Paso([&] {
            if (Fecha_Desde.trimmed().isEmpty()) Fecha_Desde = FechaInicial;
        });
        Paso([&] {
            tipo_ = ComillasDobladas(TipoSub.trimmed());
            desde_ = DesdeSQL(Fecha_Desde);
            hasta_ = DesdeSQL(Fecha_Hasta);
        });
        AbrirAsientos();

        // No entry: the user's earlier rows are gone and no banner is shown.
        if (asientos_.isEmpty()) {
            CerrarAsientos();
            SoltarAsientos();
            Paso([&] {
                if (transaccion) transaccion->commit();
            });
            return Resultado::Completado;
        }

        titulo_ = SiNo::Marcado(EsArchivoLegal) ? TituloArchivoLegal : TituloReporte;
        Paso([&] {
            cartel_.CartelInicio(titulo_, true);
            cartelAbierto_ = true;
        });
        Paso([&] {
            LibFunciones::ProcesoEnCurso(true);
            enCurso = true;
        });
        int tramo = UnoPorUno() ? 1 : qMax(1, AsientosPorTramo);
        QElapsedTimer reloj;
        for (int i = 0; i < asientos_.size(); i += tramo) {
            if (!UnoPorUno() && reloj.isValid() && reloj.elapsed() < MilisegundosPorTramo)
                tramo = qMax(tramo, qMin(tramo * 2, AsientosPorTramoMaximo));
            const int ultimo = qMin(i + tramo, int(asientos_.size())) - 1;
            if (AntesDeCadaAsiento)
                for (int k = i; k <= ultimo; ++k)
                    Paso([&] { AntesDeCadaAsiento(k); });
            const Asiento& a = asientos_.at(i);
            ++pasos_;
            if (Detener(SubdiariosValores::Progreso(a.mes, a.numero))) {
                resultado = Resultado::Cancelado;
                break;
            }
            reloj.start();
            EscribirAsientosDe(i, ultimo);
        }

        Paso([&] {
            LibFunciones::ProcesoEnCurso(false);
            enCurso = false;
        });
        Paso([&] {
            cartel_.CartelCerrar();
            cartelAbierto_ = false;
        });
        CerrarAsientos();
        Paso([&] {
            if (transaccion) transaccion->commit();
        });
    } catch (const Abandono&) {
        // Rolled back: the user's earlier rows are back. The banner and the busy state would
        // otherwise outlive the run that owned them.
        transaccion.reset();
        SoltarAsientos();
        if (enCurso) LibFunciones::ProcesoEnCurso(false);
        if (cartelAbierto_) cartel_.CartelCerrar();
        cartelAbierto_ = false;
        return Resultado::Fallido;
    }
    SoltarAsientos();
    return resultado;
}

void SubdiariosGenerador::SoltarAsientos() {
    memoria_.reset();
    postgres_.reset();
}

bool SubdiariosGenerador::Detener(const QString& progreso) {
    bool cancelado = false;
    Paso([&] { cartel_.CartelMostrar(cancelado, QVariant(LineaGenerando), QVariant(progreso)); });
    if (!cancelado) return false;

    int respuesta = Respuesta::No;
    Paso([&] { cartel_.setSiempre_Visible(false); });
    Paso([&] { respuesta = Dialogo().Mensaje(PreguntaAbortar, Estilo::SiNo | Estilo::Pregunta); });
    if (respuesta == Respuesta::Si) return true;

    // Going on: a fresh banner clears the stop request.
    Paso([&] { cartel_.CartelCerrar(); });
    Paso([&] { cartel_.CartelInicio(titulo_, true); });
    Paso([&] {
        bool otraVez = false;
        cartel_.CartelMostrar(otraVez, QVariant(LineaGenerando + QLatin1Char(' ')), QVariant(progreso));
    });
    Paso([&] { cartel_.setSiempre_Visible(true); });
    return false;
}

void SubdiariosGenerador::ReservarUsuario() {
    // held until the transaction ends; the DELETE that follows sees the other run's rows
    TomarCerrojo(db_.gCnn, QStringLiteral("AUX_SUBDIARIOS ") + Usuario.trimmed().toUpper(),
                 QStringLiteral("AUX_SUBDIARIOS"));
}
