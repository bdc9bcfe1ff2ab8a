// Journal entry numbers and vouchers. This program records no journal entries and no window of
// it calls these operations; they keep their places in the class's interface with plain
// behaviours that touch no database: checks accept, searches find nothing, no number is handed
// out, and the formats work on the leading number of the text.
#include "Lbc_Asiento.h"

#include "LibFunciones.h"

namespace {

qint64 numeroAsiento(const QString& texto) {
    return static_cast<qint64>(LibFunciones::Val(texto.trimmed()));
}

} // namespace

QString Lbc_Asiento::EliminaCarNroAsiento(const QString& NroAsiento) {
    QString digitos;
    for (const QChar c : NroAsiento)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digitos += c;
    return digitos;
}

bool Lbc_Asiento::ValidaFechaSubdiario(const QString&, const QString&, QString&) {
    return true;
}

bool Lbc_Asiento::ValidaSubdiarioTC(const QString&, const QString&, QString&) {
    return true;
}

QVariant Lbc_Asiento::DatosComprobante(const QString&, const QString&, const QString&) {
    return {};
}

QString Lbc_Asiento::DeterminaLetra(const QString&, const QVariant&) {
    return {};
}

bool Lbc_Asiento::ValidaComprobante(const QString&, const QString&, const QString&, const QString&,
                                    QString&) {
    return true;
}

bool Lbc_Asiento::ComprobanteEntrada(const QString&) {
    return false;
}

bool Lbc_Asiento::AsientoResumenAnulado(const QString&, const QString&) {
    return false;
}

bool Lbc_Asiento::ValidaTCRegistraciones(const QString&, QString&) {
    return true;
}

bool Lbc_Asiento::ExisteEnMVAsientos2(const QString&, const QString&, const QString&) {
    return false;
}

bool Lbc_Asiento::ExisteEnMVAsientos(const QString&, const QString&) {
    return false;
}

QString Lbc_Asiento::UltimoNumeroAsiento(const QString&) {
    return {};
}

QString Lbc_Asiento::FormatDisplayNroAsiento(const QString& NroAsiento) {
    return QString::number(numeroAsiento(NroAsiento));
}

QString Lbc_Asiento::FormatNroAsiento(const QString& NroAsiento) {
    return QStringLiteral("%1").arg(numeroAsiento(NroAsiento), 8, 10, QLatin1Char('0'));
}

QString Lbc_Asiento::FMTNroAsiento(const QString& NroAsiento) {
    return FormatNroAsiento(NroAsiento);
}
