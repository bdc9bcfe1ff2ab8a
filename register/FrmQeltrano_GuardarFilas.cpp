// The rows one save writes: the new asset, the improvement, their depreciation rows up to the
// last closed fiscal year, and the write-off of an asset.
#include "FrmQeltrano.h"
#include "ComillasSQL.h"

#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "LibFunciones.h"
#include "PuntoGuardado.h"
#include "ValidacionTexto.h"

#include <QLineEdit>

#include <cmath>
#include <utility>

using namespace ValidacionTexto;

namespace {

using Valores = std::initializer_list<std::pair<const char*, QVariant>>;

// A new row with the values, written at once. A row left half-added by a failed write is
// dropped first, so that a retry writes it anew.
void AgregarFila(Recordset& rs, Valores valores) {
    if (rs.Abierto() && rs.EditMode() != Recordset::adEditNone) rs.CancelUpdate();
    rs.AddNew();
    for (const auto& [columna, valor] : valores)
        rs.setField(QString::fromLatin1(columna), valor);
    rs.Update();
}

// A whole number as the integer columns take it.
QVariant Entero(double valor) {
    return QVariant(qint64(std::llround(valor)));
}

qint32 Numero32(const QString& texto) {
    return qint32(std::nearbyint(LibFunciones::ADoble(texto.trimmed())));
}

} // namespace

void FrmQeltrano::GrabarBienNuevo(ValoresGuardado& v) {
    auto texto = [this](const char* columna) { return Buso(QString::fromLatin1(columna))->text(); };
    if (!rsBienes) rsBienes = std::make_unique<Recordset>();
    Recordset& rs = *rsBienes;
    // The code may have been taken since it was checked: the insert then fails on its key.
    PuntoGuardado clave(db_.gCnn, QStringLiteral("bdu_codigo"));
    try {
        AgregarFila(
            rs, {
                    {"CODIGO", Entero(LibFunciones::Val(texto("CODIGO")))},
                    {"SERIE", texto("serie").trimmed()},
                    {"CUENTA_CONTABLE", texto("CUENTA_CONTABLE")},
                    {"CUENTA_EJERCICIO", texto("CUENTA_EJERCICIO")},
                    {"CUENTA_ACUMULADA", texto("CUENTA_ACUMULADA")},
                    {"FECHA_COMPRA", Fecha(texto("FECHA_COMPRA"))},
                    {"COSTO", LibFunciones::AMoneda(texto("COSTO").trimmed())},
                    {"VIDA_UTIL", LibFunciones::Val(texto("VIDA_UTIL"))},
                    {"PORCENTAJE", PorcentajeGuardado(LibFunciones::ADoble(texto("PORCENTAJE").trimmed()))},
                    {"UBICACION", texto("UBICACION")},
                    {"AFECTA", texto("AFECTA")},
                    {"DESCRIPCION", texto("DESCRIPCION")},
                    {"PERIODO", Entero(LibFunciones::Val(texto("PERIODO")))},
                    // an amount in the regional format: "1250,50" keeps its cents
                    {"VALOR_RECUPERO", LibFunciones::AMoneda(texto("VALOR_RECUPERO").trimmed())},
                    {"PERIODO_TIEMPO", 0},
                    {"UNEGOCIO", LibFunciones::Rellenar(texto("UNEGOCIO"), 4)},
                });
    } catch (const ErrorEjecucion&) {
        // Whatever number the platform gives a key clash, the register itself tells whether
        // the code is taken now (a lost connection fails already on undoing).
        clave.Deshacer();
        if (CodigoOcupado()) throw CodigoYaUsado{};
        throw;
    }
    clave.Liberar();
    v.N = Numero32(texto("CODIGO"));
    v.I = 0;
}

void FrmQeltrano::GrabarNovedad(Recordset& rsNovedades, ValoresGuardado& v) {
    auto texto = [this](const char* columna) { return Buso(QString::fromLatin1(columna))->text(); };
    AgregarFila(rsNovedades, {
                                 {"CODIGO", Entero(LibFunciones::Val(texto("CODIGO")))},
                                 {"ID", Entero(LibFunciones::Val(texto("NOVEDAD_ID")))},
                                 {"FECHA", Fecha(texto("Novedad_Fecha"))},
                                 // an amount in the regional format: "1500,50" keeps its cents
                                 {"COSTO", LibFunciones::AMoneda(texto("Novedad_Importe").trimmed())},
                                 {"VALOR_RECUPERO", 0.0},
                                 {"DESCRIPCION", texto("NOVEDAD_DETALLE").trimmed()},
                                 {"VIDA_UTIL", LibFunciones::Val(texto("NOVEDAD_Vida_Util"))},
                                 {"PORCENTAJE", LibFunciones::ADoble(texto("NOVEDAD_Porcentaje").trimmed())},
                                 {"PERIODO", Entero(LibFunciones::Val(texto("periodo")))},
                                 {"MES_OPERATIVO", 0},
                                 {"TIPO_REG", QString()},
                                 {"NRO_ASIENTO", 0},
                             });
    v.N = Numero32(texto("CODIGO"));
    v.I = Numero32(texto("Novedad_iD"));
}

// The zero rows of the years before the last closed one and the closing row of that year, for
// a depreciated asset or improvement that enters the register with past years.
std::vector<std::function<void()>> FrmQeltrano::PasosFilasCalculo(Recordset& rsCalculo, ValoresGuardado& v) {
    std::vector<std::function<void()>> pasos;
    if (NoDepreciable) return pasos;
    for (qint32 anio = v.Pc; anio <= v.Pa - 1; ++anio) {
        pasos.push_back([this, &rsCalculo, &v, anio] {
            AgregarFila(rsCalculo, {
                                       {"CODIGO", v.N},
                                       {"ID", v.I},
                                       {"PERIODO", anio},
                                       {"CUENTA", Buso(QStringLiteral("CUENTA_CONTABLE"))->text()},
                                       {"PERIODO_DE_CALCULO", 0},
                                       {"CA_VC", 0},
                                       {"COSTO", 0},
                                       {"COEFICIENTE", 0},
                                       {"PORCENTAJE_DEP", 0},
                                       {"DEP_EJERCICIO", 0},
                                       {"DEP_ACUMULADA", 0},
                                   });
        });
    }
    if (LibFunciones::Val(CNStuffContable::PeriodoActual) == v.Pc) return pasos;
    pasos.push_back([this, &rsCalculo, &v] {
        auto hoja = [this](const char* columna) {
            return Calculo(QString::fromLatin1(columna))->text().trimmed();
        };
        const double costo = LibFunciones::AMoneda(hoja("COSTO_INICIO"));
        const double coeficiente = LibFunciones::Val(hoja("COEFICIENTE"));
        const QString porcentaje =
            Buso(v.I == 0 ? QStringLiteral("PORCENTAJE") : QStringLiteral("Novedad_PORCENTAJE"))
                ->text()
                .trimmed();
        // the closing date goes into a date column; an empty field leaves it unset
        const QString cierre = hoja("FECHA_CIERRE");
        const QVariant fechaCierre = cierre.isEmpty()                ? QVariant()
                                     : LibFunciones::EsFecha(cierre) ? QVariant(Fecha(cierre))
                                                                     : QVariant(cierre);
        if (rsCalculo.Abierto() && rsCalculo.EditMode() != Recordset::adEditNone) rsCalculo.CancelUpdate();
        rsCalculo.AddNew();
        rsCalculo.setField(QStringLiteral("CODIGO"), v.N);
        rsCalculo.setField(QStringLiteral("ID"), v.I);
        rsCalculo.setField(QStringLiteral("CUENTA"),
                           Buso(QStringLiteral("CUENTA_CONTABLE"))->text().trimmed());
        rsCalculo.setField(QStringLiteral("PERIODO"), v.Pa);
        rsCalculo.setField(QStringLiteral("FECHA_CIERRE"), fechaCierre);
        rsCalculo.setField(QStringLiteral("PERIODO_DE_CALCULO"),
                           Entero(LibFunciones::Val(hoja("PERIODO_CALCULO"))));
        rsCalculo.setField(QStringLiteral("CA_VC"), costo * coeficiente);
        rsCalculo.setField(QStringLiteral("COSTO"), costo);
        rsCalculo.setField(QStringLiteral("COEFICIENTE"), coeficiente);
        if (v.I == 0)
            rsCalculo.setField(
                QStringLiteral("VALOR_RECUPERO"),
                LibFunciones::AMoneda(Buso(QStringLiteral("Valor_Recupero"))->text().trimmed()));
        rsCalculo.setField(QStringLiteral("PORCENTAJE_DEP"), LibFunciones::AMoneda(porcentaje) / 12 *
                                                                 LibFunciones::Val(hoja("PERIODO_CALCULO")));
        rsCalculo.setField(QStringLiteral("DEP_EJERCICIO"), LibFunciones::AMoneda(hoja("DEP_EJERCICIO")));
        rsCalculo.setField(QStringLiteral("DEP_ACUMULADA"), LibFunciones::AMoneda(hoja("DEP_ACUMULADA")));
        rsCalculo.Update();
    });
    return pasos;
}

void FrmQeltrano::GrabarBaja() {
    Recordset rs;
    const QString codigo = Buso(QStringLiteral("CODIGO"))->text().trimmed();
    db_.AbrirRecordset(QStringLiteral("SELECT * FROM MA_BIENES WHERE CODIGO='") + ComillasDobladas(codigo) +
                           QStringLiteral("'"),
                       rs, &db_.gCnn, Recordset::adOpenDynamic, Recordset::adLockOptimistic, -1, true);
    if (!rs.Eof()) {
        rs.MoveFirst();
        rs.setField(QStringLiteral("FECHA_BAJA"), Fecha(Buso(QStringLiteral("FECHA_BAJA"))->text()));
        rs.setField(
            QStringLiteral("MOTIVO"),
            LibFunciones::Extraer(Buso(QStringLiteral("MOTIVO"))->text(), QString(QChar(0))).trimmed());
        rs.Update();
    }
    rs.Close();
}
