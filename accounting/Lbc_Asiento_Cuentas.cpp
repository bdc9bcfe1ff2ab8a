// Account checks (existence, posting, additional data), the last day of a month and the check
// number of a code.
#include "Lbc_Asiento.h"
#include "ComillasSQL.h"

#include "DB_Dll.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "SiNo.h"
#include "ValoresCampo.h"

namespace {

ManejadorError informarComo(const QString& rutina) {
    return [rutina](const ErrorEjecucion& e) { return LibFunciones::ManejarError(e, {}, rutina); };
}

// A code padded out with code-0 characters counts up to the first of them.
QString hastaCaracterCero(const QString& texto) {
    const qsizetype cero = texto.indexOf(QChar(0));
    return cero < 0 ? texto : texto.left(cero);
}

// The year of a date text as the suite reads it: two-digit years 0..29 are 2000..2029 and
// 30..99 are 1930..1999.
int anioCompleto(int anio) {
    if (anio >= 0 && anio < 30) return anio + 2000;
    if (anio >= 30 && anio < 100) return anio + 1900;
    return anio;
}

} // namespace

bool Lbc_Asiento::ExisteCuentas(const QString& Valor_Buscado, QVariant* Tipo, QVariant* NombreLeido,
                                QVariant* BiendeUso, QVariant* Ajustable) {
    bool resultado = false;
    Recordset rs;
    const QString sql = QStringLiteral("SELECT * FROM MA_CUENTAS WHERE Codigo = '") +
                        ComillasDobladas(Valor_Buscado.trimmed()) + QStringLiteral("'");
    EjecutarPasos({
                      [&] {
                          db_.AbrirRecordset(sql, rs, nullptr, Recordset::adOpenForwardOnly,
                                             Recordset::adLockReadOnly);
                      },
                      [&] {
                          if (rs.Eof()) return;
                          // A retired or blocked account is reported as not existing.
                          if (ValoresCampo::EsUno(rs.Fields(QStringLiteral("DADA_DE_BAJA"))) ||
                              ValoresCampo::EsUno(rs.Fields(QStringLiteral("BLOQUEO"))))
                              return;
                          resultado = true;
                          if (Tipo) *Tipo = rs.Fields(QStringLiteral("Titulo"));
                          if (NombreLeido) *NombreLeido = rs.Fields(QStringLiteral("Descripcion"));
                          if (BiendeUso) *BiendeUso = rs.Fields(QStringLiteral("BIENES"));
                          if (Ajustable) *Ajustable = rs.Fields(QStringLiteral("Ajuste"));
                      },
                      [&] { db_.CierraRecordset(rs); },
                  },
                  informarComo(QStringLiteral("ExisteCuentas")));
    return resultado;
}

bool Lbc_Asiento::CuentaImputable(const QString& Cuenta) {
    bool resultado = false;
    Recordset rs;
    QString codigo;
    EjecutarPasos(
        {
            [&] { codigo = hastaCaracterCero(Cuenta.trimmed()); },
            [&] {
                db_.AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTAS WHERE CODIGO ='") +
                                       ComillasDobladas(codigo) +
                                       QStringLiteral("' AND DADA_DE_BAJA=0 AND BLOQUEO = 0"),
                                   rs, nullptr, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly);
            },
            // Heading accounts are not postable; a Null heading flag counts as not a heading.
            [&] { resultado = !rs.Eof() && !SiNo::Marcado(rs.Fields(QStringLiteral("Titulo"))); },
            [&] { db_.CierraRecordset(rs); },
        },
        informarComo(QStringLiteral("CuentaImputable")));
    return resultado;
}

bool Lbc_Asiento::ExisteDatosAdicionales(const QString& Valor_Buscado, Recordset& LRsTmp) {
    bool resultado = false;
    const QString sql = QStringLiteral("SELECT * FROM MA_CUENTASADIC WHERE Codigo = '") +
                        ComillasDobladas(Valor_Buscado.trimmed()) + QStringLiteral("'");
    EjecutarPasos({
                      [&] { db_.CierraRecordset(LRsTmp); },
                      [&] {
                          db_.AbrirRecordset(sql, LRsTmp, nullptr, Recordset::adOpenForwardOnly,
                                             Recordset::adLockReadOnly);
                      },
                      [&] { resultado = !LRsTmp.Eof(); },
                      [&] { db_.CierraRecordset(LRsTmp); },
                  },
                  informarComo(QStringLiteral("ExisteDatosAdicionales")));
    return resultado;
}

qint16 Lbc_Asiento::UltimoDiaMes(const QString& Mes, const QString& Anio) {
    // The last day is the highest of 31..28 that makes a valid date of the month. A month
    // outside 1..12 or a year that is not a whole number has no such day: 0.
    bool mesValido = false, anioValido = false;
    const int mes = Mes.trimmed().toInt(&mesValido);
    const int anio = Anio.trimmed().toInt(&anioValido);
    if (!mesValido || !anioValido || mes < 1 || mes > 12 || anio < 0 || anio > 9999) return 0;
    for (int dia = 31; dia >= 28; --dia)
        if (QDate::isValid(anioCompleto(anio), mes, dia)) return static_cast<qint16>(dia);
    return 0;
}

qint16 Lbc_Asiento::CalculoDV(const QVariant& Cuenta) {
    if (Cuenta.isNull() || !Cuenta.isValid())
        throw ErrorEjecucion(94, QStringLiteral("Uso no válido de Null"));
    static constexpr int pesos[] = {9, 7, 5, 3, 1};
    const QString codigo = Cuenta.toString();
    qint64 suma = 0;
    for (qsizetype i = 0; i < codigo.size(); ++i) {
        const QChar c = codigo.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) suma += pesos[i % 5] * (c.unicode() - '0');
    }
    while (suma > 99)
        suma /= 10;
    return static_cast<qint16>(suma);
}
