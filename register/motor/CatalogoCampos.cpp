/*
 * Holds the asset editor's fields as one static list, in tab order, and answers lookups over it:
 * every field, the field of a column name, and the column names of one control array. The list is
 * built inside a function on its first call, so a caller during program start always gets it
 * whole. Campo's hash and the four column lists are built from that list the same way on first use
 * and then kept. Every lookup returns pointers or references into that one list. The list's own
 * order is the tab order, and indice sorts a control array into its index order: the txtbuso rows
 * hold each index 0 to 26 once, and the txtCalculo rows each index 0 to 5.
 */
#include "CatalogoCampos.h"

#include <QHash>

#include <algorithm>

namespace {

using C = CampoCatalogo;
using Clase = C::Clase;
using Marco = C::Marco;
using Carga = C::Carga;

// Masks for the abierto member: Nunca opens a field in no state, Siempre in all four states.
constexpr int Nunca = 0;
constexpr int Siempre = C::AlIniciar | C::Alta | C::Novedad | C::Baja;
// The sheet is open while it is shown, for a new asset and for an improvement; a write-off
// closes it.
constexpr int ConPlanilla = C::AlIniciar | C::Alta | C::Novedad;

// In the tab order. The code is open in every state: only the program and the lookups write it.
// (Built on first use: the engine's own lists are read from it while the program starts.)
const QList<CampoCatalogo>& Catalogo() {
    // one field a row
    // clang-format off
    static const QList<CampoCatalogo> catalogo = {
    {"CUENTA_CONTABLE", "Cuenta_Contable", "txtbuso", 2, 0, "ma_cuentas", Marco::Cabecera, C::AlIniciar, false,
     "Nº Cta. Bien de Uso", Clase::Texto, Carga::Requerida,
     {"Cuenta", "Cuenta contable", "Cuenta Bien de Uso", "Cuenta del Bien de Uso"}},
    {"CUENTA_ACUMULADA", "Cuenta_Acumulada", "txtbuso", 3, 0, "ma_cuentas", Marco::Cabecera, Nunca, false,
     "Nº Cta. Depreciación Acumulada", Clase::Texto, Carga::No, {}},
    {"CUENTA_EJERCICIO", "Cuenta_Ejercicio", "txtbuso", 1, 0, "ma_cuentas", Marco::Cabecera, Nunca, false,
     "Nº Cta. Depreciación Ejercicio", Clase::Texto, Carga::No, {}},
    {"CODIGO", "CODIGO", "txtbuso", 0, 0, "ma_bienes", Marco::Cabecera, Siempre, false, "Nº Control Interno",
     Clase::Numero, Carga::Opcional, {"Control Interno", "Código", "Código del Bien"}},
    {"SERIE", "serie", "txtbuso", 23, 20, "", Marco::Cabecera, C::Alta, false, "Identificación", Clase::Texto,
     Carga::Requerida, {"Serie", "Nº de Serie"}},
    {"UNEGOCIO", "UNEGOCIO", "txtbuso", 26, 4, "V_TA_UNIDADNEGOCIO", Marco::Cabecera,
     C::Alta | C::Novedad | C::Baja, false, "Unidad de Negocio", Clase::Texto, Carga::Opcional,
     {"U. Negocio", "UN", "Unidad Negocio"}},
    {"FECHA_COMPRA", "Fecha_Compra", "txtbuso", 4, 10, "fecha", Marco::DatosCompra, C::AlIniciar | C::Alta,
     false, "Fecha de Compra/ Revaluación", Clase::Fecha, Carga::Requerida,
     {"Fecha de Compra", "Fecha Compra", "Fecha de Revaluación", "Fecha Alta", "Fecha de Alta"}},
    {"COSTO", "Costo", "txtbuso", 5, 0, "", Marco::DatosCompra, C::AlIniciar | C::Alta, false, "Costo",
     Clase::Numero, Carga::Requerida, {"Costo Original", "Costo de Compra"}},
    {"PERIODO", "Periodo", "txtbuso", 21, 0, "", Marco::DatosCompra, C::AlIniciar | C::Alta, false,
     "Ejercicio de Compra/ Revaluación Nº", Clase::Numero, Carga::Requerida,
     {"Ejercicio de Compra/ Revaluación", "Ejercicio de Compra", "Ejercicio", "Período"}},
    {"FECHA_REVALUACION", "Fecha_revaluAcion", "txtbuso", 7, 10, "fecha", Marco::DatosCompra, Nunca, false,
     "Fecha de la Revaluación", Clase::Fecha, Carga::No, {}},
    {"IMPORTE", "importe", "txtbuso", 8, 0, "", Marco::DatosCompra, Nunca, false, "Importe de la Revaluación",
     Clase::Numero, Carga::No, {}},
    {"PERIODO_REVALUACION", "Periodo_revaluacion", "txtbuso", 25, 0, "", Marco::DatosCompra, Nunca, false,
     "Ejercicio de la Revaluación", Clase::Numero, Carga::No, {}},
    {"VALOR_RESIDUAL", "Valor_Residual", "txtbuso", 6, 0, "", Marco::DatosCompra, C::Alta, true,
     "Valor Residual", Clase::Numero, Carga::No, {}},
    {"VIDA_UTIL", "vida_util", "txtbuso", 9, 0, "", Marco::DatosCompra, C::AlIniciar | C::Alta, false,
     "Vida Util (en Años)", Clase::Numero, Carga::Requerida,
     {"Vida Util", "Vida Útil (en Años)", "Vida Útil en Años", "Vida Util Años"}},
    {"PORCENTAJE", "porcentaje", "txtbuso", 10, 0, "", Marco::DatosCompra, Nunca, false, "% Depreciación",
     Clase::Numero, Carga::No, {}},
    {"VALOR_RECUPERO", "Valor_Recupero", "txtbuso", 22, 0, "", Marco::DatosCompra, C::AlIniciar | C::Alta, false,
     "Valor de Recupero", Clase::Numero, Carga::Opcional, {"Valor Recupero", "Valor de Rezago", "Valor Residual"}},
    {"UBICACION", "ubicacion", "txtbuso", 11, 250, "", Marco::DatosAdic, C::AlIniciar | C::Alta, false,
     "Ubicación", Clase::Texto, Carga::Requerida, {}},
    {"AFECTA", "afecta", "txtbuso", 12, 250, "", Marco::DatosAdic, C::AlIniciar | C::Alta, false, "Afectado a",
     Clase::Texto, Carga::Requerida, {"Asignado a", "Afecta"}},
    {"DESCRIPCION", "descripcion", "txtbuso", 13, 250, "", Marco::DatosAdic, C::AlIniciar | C::Alta, false,
     "Descripción", Clase::Texto, Carga::Requerida, {"Detalle"}},
    {"FECHA_BAJA", "fecha_baja", "txtbuso", 14, 10, "fecha", Marco::DatosAdic, C::AlIniciar | C::Novedad | C::Baja,
     false, "Fecha de Baja", Clase::Fecha, Carga::No, {}},
    {"MOTIVO", "motivo", "txtbuso", 15, 250, "", Marco::DatosAdic, C::AlIniciar | C::Novedad | C::Baja, false,
     "Motivo", Clase::Texto, Carga::No, {}},
    // the improvement frame is hidden for a new asset and closed by a write-off
    {"NOVEDAD_ID", "Novedad_iD", "txtbuso", 16, 0, "ma_bienes_novedades", Marco::Novedades, Nunca, false,
     "Nº Id. Mejoras", Clase::Numero, Carga::No, {}},
    {"NOVEDAD_FECHA", "Novedad_Fecha", "txtbuso", 17, 10, "fecha", Marco::Novedades, C::Alta | C::Novedad, false,
     "Fecha de la Mejora", Clase::Fecha, Carga::No, {}},
    {"NOVEDAD_IMPORTE", "Novedad_Importe", "txtbuso", 18, 0, "", Marco::Novedades, C::Alta | C::Novedad, false,
     "Importe de la Mejora", Clase::Numero, Carga::No, {}},
    {"NOVEDAD_DETALLE", "Novedad_Detalle", "txtbuso", 19, 250, "", Marco::Novedades, C::Alta | C::Novedad, false,
     "Descripción de la Mejora", Clase::Texto, Carga::No, {}},
    {"NOVEDAD_VIDA_UTIL", "Novedad_Vida_Util", "txtbuso", 20, 0, "", Marco::Novedades, C::Alta | C::Novedad,
     false, "Vida Util de la Mejora", Clase::Numero, Carga::No, {}},
    {"NOVEDAD_PORCENTAJE", "Novedad_porcentaje", "txtbuso", 24, 0, "", Marco::Novedades, Nunca, false,
     "% Depreciación de la Mejora", Clase::Numero, Carga::No, {}},
    // the depreciation sheet: the coefficient stays at 1 and the year's depreciation is computed
    {"PERIODO_CALCULO", "PERIODO_CALCULO", "txtCalculo", 0, 0, "", Marco::Planilla, ConPlanilla, false,
     "Cantidad de Meses", Clase::Numero, Carga::Opcional,
     {"Meses", "Meses depreciados", "Cantidad de Meses depreciados"}},
    {"COEFICIENTE", "COEFICIENTE", "txtCalculo", 2, 0, "", Marco::Planilla, Nunca, false, "Coeficiente",
     Clase::Numero, Carga::Opcional, {}},
    {"COSTO_INICIO", "COSTO_INICIO", "txtCalculo", 1, 0, "", Marco::Planilla, ConPlanilla, false,
     "Costo Inicio Ejercicio", Clase::Numero, Carga::Opcional,
     {"Costo Incio Ejercicio", "Costo al Inicio del Ejercicio", "Costo Inicio"}},
    {"FECHA_CIERRE", "FECHA_CIERRE", "txtCalculo", 5, 10, "FECHA", Marco::Planilla, ConPlanilla, false,
     "Fecha Cierre (Ult.Ejerc)", Clase::Fecha, Carga::Opcional,
     {"Fecha Cierre", "Fecha de Cierre", "Fecha Cierre Ult. Ejercicio", "Fecha Cierre (Ult. Ejerc.)",
      "Fecha Cierre Ult Ejerc"}},
    {"DEP_EJERCICIO", "DEP_EJERCICIO", "txtCalculo", 3, 0, "", Marco::Planilla, Nunca, false,
     "Depreciación Ejercicio", Clase::Numero, Carga::Opcional,
     {"Depreciación del Ejercicio", "Amortización del Ejercicio"}},
    {"DEP_ACUMULADA", "dep_acumulada", "txtCalculo", 4, 0, "", Marco::Planilla, ConPlanilla, false,
     "Depreciación Acumulada", Clase::Numero, Carga::Opcional,
     {"Amortización Acumulada", "Depreciación Acumulada al Cierre"}},
    };
    // clang-format on
    return catalogo;
}

// Picks the fields of one control array by exact, case-sensitive spelling, such as "txtbuso" or
// "txtCalculo"; an unknown name gives an empty list.
QStringList Columnas(const char* control, bool porIndice) {
    // Pointers into the static catalogue, so sorting moves no field data.
    QList<const CampoCatalogo*> campos;
    for (const CampoCatalogo& c : Catalogo())
        if (qstrcmp(c.control, control) == 0) campos.append(&c);
    // Without porIndice the tab order is kept. For txtCalculo the tab order is PERIODO_CALCULO,
    // COEFICIENTE, COSTO_INICIO, FECHA_CIERRE, DEP_EJERCICIO, DEP_ACUMULADA. Sorting by indice (0
    // to 5) gives PERIODO_CALCULO, COSTO_INICIO, COEFICIENTE, DEP_EJERCICIO, DEP_ACUMULADA,
    // FECHA_CIERRE. The indices within an array are distinct, so the unstable sort still gives one
    // order.
    if (porIndice)
        std::sort(campos.begin(), campos.end(),
                  [](const CampoCatalogo* a, const CampoCatalogo* b) { return a->indice < b->indice; });
    QStringList columnas;
    for (const CampoCatalogo* c : campos)
        columnas.append(c->Columna());
    return columnas;
}

} // namespace

namespace CatalogoCampos {

// The same list on every call; the reference stays valid for the program's life.
const QList<CampoCatalogo>& Todos() {
    return Catalogo();
}

const CampoCatalogo* Campo(const QString& columna) {
    // Keyed by the catalogue's column names, which are already in capitals. If two rows shared a
    // column, insert would keep the later one.
    static const QHash<QString, const CampoCatalogo*> porColumna = [] {
        QHash<QString, const CampoCatalogo*> h;
        for (const CampoCatalogo& c : Catalogo())
            h.insert(c.Columna(), &c);
        return h;
    }();
    // The argument is trimmed and upper-cased to meet those keys, so " cuenta_contable " finds
    // CUENTA_CONTABLE. An unknown name gives nullptr.
    return porColumna.value(columna.trimmed().toUpper(), nullptr);
}

const QStringList& PorIndice(const char* control) {
    // Both lists are built once, on the first call with any control name, and kept.
    static const QStringList buso = Columnas("txtbuso", true), calculo = Columnas("txtCalculo", true);
    // Any name other than exactly "txtCalculo" gets the txtbuso list, including an unknown one.
    return qstrcmp(control, "txtCalculo") == 0 ? calculo : buso;
}

const QStringList& EnOrden(const char* control) {
    // The same lists as PorIndice but in the catalogue's tab order, kept in statics of their own
    // because the two orders differ.
    static const QStringList buso = Columnas("txtbuso", false), calculo = Columnas("txtCalculo", false);
    return qstrcmp(control, "txtCalculo") == 0 ? calculo : buso;
}

} // namespace CatalogoCampos
