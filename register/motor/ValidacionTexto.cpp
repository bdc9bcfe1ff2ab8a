/*
 * Rejections are thrown as RechazoCampo, which Campo_Valida catches. A text that is no date
 * instead raises ErrorEjecucion, the run-time error that the step runner traps. Amounts and
 * percentages are written through LibFunciones, so they carry the regional separator.
 */
#include "ValidacionTexto.h"

#include "ErrorEjecucion.h"
#include "LibFunciones.h"
#include "NumeroTexto.h"
#include "RechazoCampo.h"

#include <QVariant>

namespace ValidacionTexto {

bool Es(const QString& nombre, const char* buscado) {
    // asked for every rule of every field validated: compared in place, nothing copied
    return QStringView(nombre).trimmed().compare(QLatin1StringView(buscado), Qt::CaseInsensitive) == 0;
}

void Rechazar(const QString& mensaje) {
    throw RechazoCampo{mensaje};
}

void Rechazar(const char* mensaje) {
    throw RechazoCampo{QString::fromUtf8(mensaje)};
}

void Rechazar(const char* mensaje, CausaRechazo causa, const char* origen) {
    throw RechazoCampo{QString::fromUtf8(mensaje), causa, QString::fromLatin1(origen)};
}

QDate Fecha(const QString& texto) {
    const QDate fecha = LibFunciones::AFecha(texto.trimmed());
    if (!fecha.isValid())
        throw ErrorEjecucion(CodigoError::TiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return fecha;
}

QString Importe(const QString& texto) {
    return LibFunciones::FormatoImporte(LibFunciones::ADoble(texto.trimmed()));
}

QString PorcentajeDeVida(const QString& vida) {
    const double anios = LibFunciones::Val(vida);
    // 100 is divided by the number of years, so a life of 4 years gives 25.
    if (anios > 0) return LibFunciones::ATexto(QVariant(100.0 / anios)).trimmed();
    return LibFunciones::FormatoImporte(0);
}

QString PorcentajeGuardado(double porcentaje) {
    QString texto = NumeroTexto::Redondeado(porcentaje, 2);
    const bool negativo = texto.startsWith(u'-');
    // The sign comes off before padding so that the zeros land after it: a text of -5 becomes
    // -05.00.
    if (negativo) texto.remove(0, 1);
    qsizetype punto = texto.indexOf(u'.');
    if (punto < 0) {
        texto += QStringLiteral(".00");
        punto = texto.indexOf(u'.');
    }
    // punto counts the integer digits: 5.00 has 1, so one zero goes in front; 20.00 has 2 and gets
    // none.
    if (punto < 2) texto.prepend(QString(2 - punto, u'0'));
    texto.replace(u'.', LibFunciones::SeparadorDecimal());
    return negativo ? u'-' + texto : texto;
}

} // namespace ValidacionTexto
