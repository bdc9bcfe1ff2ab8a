/*
 * Leer parses and validates the line once into claves_, printing the refusal itself. Afterwards
 * Tiene, Valor and Si read from claves_, and Conectar uses its connection keys, so Leer must
 * succeed first.
 */
#include "SesionDeLinea.h"

#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "EstadoSalida.h"
#include "LineaComando.h"
#include "SiNo.h"
#include "Terminal.h"

SesionDeLinea::SesionDeLinea(QStringList clavesPropias, QStringList clavesSiNo, QString uso)
    : propias_(std::move(clavesPropias)), siNo_(std::move(clavesSiNo)), uso_(std::move(uso)) {}

bool SesionDeLinea::Leer(const QStringList& argumentos) {
    // Yes/no keys are checked only on a valid line. The loop stops at the first one that clears
    // valida.
    bool valida = claves_.Leer(LineaComando::Unir(argumentos)) && claves_.SoloClaves(propias_);
    for (const QString& clave : std::as_const(siNo_)) {
        if (!valida) break;
        claves_.SiNo(clave, &valida);
    }
    if (!valida) Rechazar(claves_.error);
    return valida;
}

bool SesionDeLinea::Tiene(const QString& clave) const {
    return claves_.Valor(clave).has_value();
}

QString SesionDeLinea::Valor(const QString& clave) const {
    return claves_.Valor(clave).value_or(QString());
}

bool SesionDeLinea::Si(const QString& clave) const {
    return SiNo::Leer(Valor(clave)).value_or(false);
}

int SesionDeLinea::Rechazar(const QString& motivo) const {
    Terminal::Escribir(stderr, motivo + u'\n' + uso_);
    return EstadoSalida::LineaIncompleta;
}

bool SesionDeLinea::Conectar(DB_Dll& db) const {
    QString motivo;
    bool sinConexion = false;
    // During InicioSistema the session's end-of-program handler is replaced by one that records
    // the reason. It is restored right after the call, since the replacement refers to this call's
    // locals.
    const auto terminar = db.TerminarPrograma;
    db.TerminarPrograma = [&](int, const QString& razon) {
        sinConexion = true;
        motivo = razon;
    };
    CNStuffContable::InicioSistema(claves_.Conexion(), db);
    db.TerminarPrograma = terminar;
    // Success needs both no end request and an open connection.
    if (!sinConexion && db.gOpenFlag) return true;
    Terminal::Escribir(stderr, QStringLiteral("No se pudo conectar con la base de datos.") +
                                   (motivo.isEmpty() ? QString() : u'\n' + motivo));
    return false;
}
