#include "SubdiariosLinea.h"

#include "CNStuffContable.h"
#include "ClavesLinea.h"
#include "DB_Dll.h"
#include "LibFunciones.h"
#include "LineaComando.h"
#include "SubdiariosGenerador.h"
#include "banner/Dll_Display.h"
#include "banner/Lbf_CtrlDisplay.h"

#include <cstdio>

namespace {

const QString ClaveSubdiario = QStringLiteral("@Subdiario");
const QString ClaveDesde = QStringLiteral("@FechaDesde");
const QString ClaveHasta = QStringLiteral("@FechaHasta");
const QString ClaveLegal = QStringLiteral("@ArchivoLegal");

void escribir(FILE* destino, const QString& texto) {
    std::fputs(texto.toLocal8Bit().constData(), destino);
    std::fputc('\n', destino);
}

// A dd/mm/yyyy date as the run takes it; the empty text when it is not a date.
QString fechaNormal(const QString& texto) {
    const QDate fecha = LibFunciones::AFecha(texto.trimmed());
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

bool SubdiariosLinea::EsLineaSubdiario(const QStringList& argumentos) {
    return LineaComando::Unir(argumentos).contains(ClaveSubdiario + u'=', Qt::CaseInsensitive);
}

QString SubdiariosLinea::Uso() {
    return QStringLiteral(
        "Uso: bienesdeuso \"[@Server=...;@DbName=...;@Usuario=...;@Password=...;]"
        "@Subdiario=CODIGO;[@FechaDesde=dd/mm/aaaa;]@FechaHasta=dd/mm/aaaa;[@ArchivoLegal=SI;]\"\n"
        "Llena AUX_SUBDIARIOS del usuario conectado. Salida: 0 terminado, 1 detenido por el usuario, "
        "2 error (nada cambia), 3 línea incompleta o fechas en orden inverso.");
}

int SubdiariosLinea::Ejecutar(const QStringList& argumentos, DB_Dll& db) {
    // the keys by the line's own structure: a value never holds another key
    ClavesLinea claves;
    bool legal = false, legalValida = true;
    if (claves.Leer(LineaComando::Unir(argumentos)) && claves.SoloClaves({ClaveSubdiario, ClaveDesde, ClaveHasta, ClaveLegal}))
        legal = claves.SiNo(ClaveLegal, &legalValida);
    if (!claves.error.isEmpty() || !legalValida) {
        escribir(stderr, claves.error + u'\n' + Uso());
        return LineaIncompleta;
    }
    QString subdiario = claves.Valor(ClaveSubdiario).value_or(QString());
    const QString desde = claves.Valor(ClaveDesde).value_or(QString());
    const QString hasta = claves.Valor(ClaveHasta).value_or(QString());
    if (subdiario.trimmed().isEmpty()) {
        escribir(stderr, QStringLiteral("Falta el subdiario (@Subdiario).\n") + Uso());
        return LineaIncompleta;
    }
    QString hastaNormal = fechaNormal(hasta);
    if (hastaNormal.isEmpty()) {
        escribir(stderr, QStringLiteral("@FechaHasta debe ser una fecha dd/mm/aaaa.\n") + Uso());
        return LineaIncompleta;
    }
    QString desdeNormal;
    if (!desde.trimmed().isEmpty()) {
        desdeNormal = fechaNormal(desde);
        if (desdeNormal.isEmpty()) {
            escribir(stderr, QStringLiteral("@FechaDesde debe ser una fecha dd/mm/aaaa.\n") + Uso());
            return LineaIncompleta;
        }
    }

    // A range that ends before it starts would silently empty the user's work table.
    const QDate primera = LibFunciones::AFecha(desdeNormal.isEmpty() ? QStringLiteral("01/01/1990") : desdeNormal);
    if (primera > LibFunciones::AFecha(hastaNormal)) {
        escribir(stderr, QStringLiteral("La fecha desde (%1) es posterior a la fecha hasta (%2): "
                                        "AUX_SUBDIARIOS no se modificó.\n")
                                 .arg(desdeNormal.isEmpty() ? QStringLiteral("01/01/1990") : desdeNormal, hastaNormal) +
                             Uso());
        return LineaIncompleta;
    }

    const QString conexion = claves.Conexion();

    // Start-up ends the program when it cannot connect; here that is an exit status.
    bool sinConexion = false;
    const auto terminar = db.TerminarPrograma;
    db.TerminarPrograma = [&sinConexion](int, const QString&) { sinConexion = true; };
    CNStuffContable::InicioSistema(conexion, db);
    db.TerminarPrograma = terminar;
    if (sinConexion || !db.gOpenFlag) {
        escribir(stderr, QStringLiteral("No se pudo conectar con la base de datos."));
        return Fallido;
    }

    SubdiariosGenerador generador(db, DisplayProceso());
    generador.Usuario = CNStuffContable::UsuarioLogeado;
    switch (generador.Generar(desdeNormal, hastaNormal, subdiario, QVariant(legal))) {
    case SubdiariosGenerador::Resultado::Completado:
        escribir(stdout,
                 QStringLiteral("%1 filas en AUX_SUBDIARIOS para %2 (subdiario %3, %4 a %5).")
                     .arg(generador.FilasEscritas())
                     .arg(generador.Usuario.trimmed(), subdiario.trimmed(), desdeNormal, hastaNormal));
        return Terminado;
    case SubdiariosGenerador::Resultado::Cancelado:
        escribir(stderr, QStringLiteral("Proceso detenido por el usuario: %1 filas guardadas.")
                             .arg(generador.FilasEscritas()));
        return Detenido;
    case SubdiariosGenerador::Resultado::Fallido:
        break;
    }
    escribir(stderr, QStringLiteral("El proceso falló; AUX_SUBDIARIOS quedó como estaba."));
    return Fallido;
}
