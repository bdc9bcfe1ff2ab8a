#include "CausasCarga.h"

#include "ColumnasCarga.h"
#include "ErrorEjecucion.h"
#include "LibFunciones.h"

namespace CausasCarga {

// The editor's message, or the fault behind it when the message is its consequence, under the
// column that holds the fault, as the refusal's cause tells it: an account that is not in the
// chart has no depreciation accounts either; a cell such as "-", "N/D" or "(100)" in a number
// column meets a type mismatch in the rules; a figure past the currency range overflows wherever
// it is used; a negative cost leaves any recovery value above it.
ReglasCarga::Rechazo Causa(const ReglasCarga::Rechazo& r, const QMap<QString, QString>& valores) {
    const QString texto = valores.value(r.campo.toUpper()).trimmed();
    const auto en = [&r](const QString& campo, const QString& mensaje) {
        ReglasCarga::Rechazo causa = r;
        causa.campo = campo;
        causa.mensaje = mensaje;
        return causa;
    };
    switch (r.causa) {
    case CausaRechazo::CuentaInexistente:
        return en(r.campo, texto.isEmpty()
                               ? QStringLiteral("Debe Informar una cuenta asociada a bienes de uso")
                               : QStringLiteral("La cuenta informada no existe!!!"));
    case CausaRechazo::Desbordamiento: {
        // the figure that overflows: this field's own, or the one its rule reads
        QStringList campos{r.campo.toUpper()};
        campos << QStringList{"COSTO",         "VALOR_RECUPERO",  "COSTO_INICIO",
                              "DEP_ACUMULADA", "DEP_EJERCICIO",   "VIDA_UTIL",
                              "PERIODO",       "PERIODO_CALCULO", "COEFICIENTE"};
        for (const QString& campo : campos) {
            const QString cifra = valores.value(campo).trimmed();
            if (cifra.isEmpty() || !LibFunciones::EsNumero(cifra)) continue;
            try {
                LibFunciones::AMoneda(cifra);
            } catch (const ErrorEjecucion&) {
                return en(
                    campo,
                    QStringLiteral("«%1» es un importe demasiado grande: el mayor que se puede grabar es %2")
                        .arg(cifra, LibFunciones::MayorImporte()));
            }
        }
        break;
    }
    case CausaRechazo::Dependiente: {
        const QString costo = valores.value(QStringLiteral("COSTO")).trimmed();
        if (r.origen == u"COSTO" && LibFunciones::EsNumero(costo) && LibFunciones::ADoble(costo) < 0)
            return en(QStringLiteral("COSTO"),
                      QStringLiteral("El Costo informado es negativo (%1): el costo de un Bien "
                                     "de Uso no puede ser menor que cero")
                          .arg(costo));
        break;
    }
    case CausaRechazo::Regla:
    case CausaRechazo::FueraDeEjercicios:
        break;
    }
    const ColumnasCarga::Columna* columna = ColumnasCarga::DeCampo(r.campo);
    if (r.errorEjecucion && columna && columna->clase == ColumnasCarga::Clase::Numero && !texto.isEmpty() &&
        !LibFunciones::EsNumero(texto))
        return en(r.campo, QStringLiteral("«%1» no es un número").arg(texto));
    return r;
}

// Refusals the editor gives one field because of another field's fault: the operator mends
// the cause and they go. A purchase date after the active year, or a database without fiscal
// years, leaves the year of purchase without its year; an account that is not there leaves
// the depreciation accounts it would fill empty; the year's depreciation is computed from the
// cost, the recovery value, the percentage and the months.
bool EsConsecuencia(const ReglasCarga::Rechazo& r, const QList<ReglasCarga::Rechazo>& rechazos) {
    const auto es = [&](const char* nombre) {
        return r.campo.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
    };
    const auto enCampo = [&](const char* nombre) {
        for (const ReglasCarga::Rechazo& otro : rechazos)
            if (otro.campo.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    if (r.causa == CausaRechazo::Dependiente && r.origen == u"FECHA_COMPRA") {
        for (const ReglasCarga::Rechazo& otro : rechazos)
            if (otro.causa == CausaRechazo::FueraDeEjercicios) return true;
        return false;
    }
    if (es("CUENTA_EJERCICIO") || es("CUENTA_ACUMULADA")) return enCampo("CUENTA_CONTABLE");
    if (es("DEP_EJERCICIO")) {
        for (const ReglasCarga::Rechazo& otro : rechazos)
            if (otro.campo.compare(r.campo, Qt::CaseInsensitive) != 0) return true;
    }
    return false;
}

} // namespace CausasCarga
