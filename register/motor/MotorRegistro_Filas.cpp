// The rows one save writes: the new asset, the improvement with the asset's business unit, their
// depreciation rows up to the last closed fiscal year, and the write-off of an asset.
#include "MotorRegistro.h"

#include "ComillasSQL.h"
#include "DB_Dll.h"
#include "LibFunciones.h"
#include "Recordset.h"
#include "ValidacionTexto.h"
#include "ValoresCampo.h"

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

void MotorRegistro::GrabarBienNuevo(Cifras& c) {
    auto texto = [this](const char* campo) { return Texto(campo); };
    if (!rsBienes_) rsBienes_ = std::make_unique<Recordset>();
    Recordset& rs = *rsBienes_;
    // The code may have been taken since it was checked: the insert then fails on its key (the
    // transaction is undone and the register asked).
    try {
        AgregarFila(
            rs, {
                    {"CODIGO", Entero(LibFunciones::Val(texto("CODIGO")))},
                    {"SERIE", texto("SERIE").trimmed()},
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
        claveFallida_ = true;
        throw;
    }
    c.N = Numero32(texto("CODIGO"));
    c.I = 0;
}

// The business unit entered with an improvement is the asset's: it is stored on the asset (read
// by its key, which also tells that the asset is still in the register).
void MotorRegistro::GrabarUnidadDelBien(Cifras& c) {
    Recordset rs;
    c.N = Numero32(Texto("CODIGO"));
    db_.AbrirRecordset(QStringLiteral("SELECT * FROM MA_BIENES WHERE CODIGO = ") +
                           ValoresCampo::NumeroSQL(LibFunciones::Val(Texto("CODIGO").trimmed())),
                       rs, &db_.gCnn, Recordset::adOpenDynamic, Recordset::adLockOptimistic, -1, true);
    if (rs.Eof()) throw BienNoEncontrado{};
    const QString unidad = Texto("UNEGOCIO");
    if (!unidad.trimmed().isEmpty()) {
        const QString guardada = LibFunciones::Rellenar(unidad, 4);
        if (LibFunciones::ATexto(LibFunciones::ValorCampo(rs.Fields(QStringLiteral("UNEGOCIO")))) !=
            guardada) {
            rs.setField(QStringLiteral("UNEGOCIO"), guardada);
            rs.Update();
        }
    }
    rs.Close();
}

void MotorRegistro::GrabarNovedad(Recordset& rsNovedades, Cifras& c) {
    auto texto = [this](const char* campo) { return Texto(campo); };
    AgregarFila(rsNovedades, {
                                 {"CODIGO", Entero(LibFunciones::Val(texto("CODIGO")))},
                                 {"ID", Entero(LibFunciones::Val(texto("NOVEDAD_ID")))},
                                 {"FECHA", Fecha(texto("NOVEDAD_FECHA"))},
                                 // an amount in the regional format: "1500,50" keeps its cents
                                 {"COSTO", LibFunciones::AMoneda(texto("NOVEDAD_IMPORTE").trimmed())},
                                 {"VALOR_RECUPERO", 0.0},
                                 {"DESCRIPCION", texto("NOVEDAD_DETALLE").trimmed()},
                                 {"VIDA_UTIL", LibFunciones::Val(texto("NOVEDAD_VIDA_UTIL"))},
                                 {"PORCENTAJE", LibFunciones::ADoble(texto("NOVEDAD_PORCENTAJE").trimmed())},
                                 {"PERIODO", Entero(LibFunciones::Val(texto("PERIODO")))},
                                 {"MES_OPERATIVO", 0},
                                 {"TIPO_REG", QString()},
                                 {"NRO_ASIENTO", 0},
                             });
    c.N = Numero32(texto("CODIGO"));
    c.I = Numero32(texto("NOVEDAD_ID"));
}

// The zero rows of the years before the last closed one and the closing row of that year, for
// a depreciated asset or improvement that enters the register with past years.
std::vector<std::function<void()>> MotorRegistro::PasosFilasCalculo(Recordset& rsCalculo, Cifras& c) {
    std::vector<std::function<void()>> pasos;
    if (noDepreciable_) return pasos;
    for (qint32 anio = c.Pc; anio <= c.Pa - 1; ++anio) {
        pasos.push_back([this, &rsCalculo, &c, anio] {
            AgregarFila(rsCalculo, {
                                       {"CODIGO", c.N},
                                       {"ID", c.I},
                                       {"PERIODO", anio},
                                       {"CUENTA", Texto("CUENTA_CONTABLE")},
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
    if (LibFunciones::Val(periodoActual_) == c.Pc) return pasos;
    pasos.push_back([this, &rsCalculo, &c] {
        auto hoja = [this](const char* campo) { return Texto(campo).trimmed(); };
        const double costo = LibFunciones::AMoneda(hoja("COSTO_INICIO"));
        const double coeficiente = LibFunciones::Val(hoja("COEFICIENTE"));
        const QString porcentaje = hoja(c.I == 0 ? "PORCENTAJE" : "NOVEDAD_PORCENTAJE");
        // the closing date goes into a date column; an empty field leaves it unset
        const QString cierre = hoja("FECHA_CIERRE");
        const QVariant fechaCierre = cierre.isEmpty()                ? QVariant()
                                     : LibFunciones::EsFecha(cierre) ? QVariant(Fecha(cierre))
                                                                     : QVariant(cierre);
        if (rsCalculo.Abierto() && rsCalculo.EditMode() != Recordset::adEditNone) rsCalculo.CancelUpdate();
        rsCalculo.AddNew();
        rsCalculo.setField(QStringLiteral("CODIGO"), c.N);
        rsCalculo.setField(QStringLiteral("ID"), c.I);
        rsCalculo.setField(QStringLiteral("CUENTA"), Texto("CUENTA_CONTABLE").trimmed());
        rsCalculo.setField(QStringLiteral("PERIODO"), c.Pa);
        rsCalculo.setField(QStringLiteral("FECHA_CIERRE"), fechaCierre);
        rsCalculo.setField(QStringLiteral("PERIODO_DE_CALCULO"),
                           Entero(LibFunciones::Val(hoja("PERIODO_CALCULO"))));
        rsCalculo.setField(QStringLiteral("CA_VC"), costo * coeficiente);
        rsCalculo.setField(QStringLiteral("COSTO"), costo);
        rsCalculo.setField(QStringLiteral("COEFICIENTE"), coeficiente);
        if (c.I == 0)
            rsCalculo.setField(QStringLiteral("VALOR_RECUPERO"),
                               LibFunciones::AMoneda(Texto("VALOR_RECUPERO").trimmed()));
        rsCalculo.setField(QStringLiteral("PORCENTAJE_DEP"), LibFunciones::AMoneda(porcentaje) / 12 *
                                                                 LibFunciones::Val(hoja("PERIODO_CALCULO")));
        rsCalculo.setField(QStringLiteral("DEP_EJERCICIO"), LibFunciones::AMoneda(hoja("DEP_EJERCICIO")));
        rsCalculo.setField(QStringLiteral("DEP_ACUMULADA"), LibFunciones::AMoneda(hoja("DEP_ACUMULADA")));
        rsCalculo.Update();
    });
    return pasos;
}

void MotorRegistro::GrabarBaja() {
    Recordset rs;
    const QString codigo = Texto("CODIGO").trimmed();
    db_.AbrirRecordset(QStringLiteral("SELECT * FROM MA_BIENES WHERE CODIGO='") + ComillasDobladas(codigo) +
                           QStringLiteral("'"),
                       rs, &db_.gCnn, Recordset::adOpenDynamic, Recordset::adLockOptimistic, -1, true);
    if (rs.Eof()) throw BienNoEncontrado{};
    rs.MoveFirst();
    rs.setField(QStringLiteral("FECHA_BAJA"), Fecha(Texto("FECHA_BAJA")));
    rs.setField(QStringLiteral("MOTIVO"),
                LibFunciones::Extraer(Texto("MOTIVO"), QString(QChar(0))).trimmed());
    rs.Update();
    rs.Close();
}
