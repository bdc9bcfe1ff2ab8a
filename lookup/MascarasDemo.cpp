/*
 * Builds the demo's query-definition records in code, in a fixed order, one for each demo table or
 * view.
 */
#include "MascarasDemo.h"

QList<RegistroMascara> MascarasDemo() {
    // The literals are read as UTF-8 so accented descriptions such as "Depósitos" keep their
    // letters, and Codificar later turns them into Windows-1252 bytes.
    auto r = [](const char* descripcion, const char* tabla, const char* columnas, const char* condicion) {
        return RegistroMascara{QString::fromUtf8(descripcion), QString::fromUtf8(tabla), QString::fromUtf8(columnas),
                               QString::fromUtf8(condicion)};
    };
    // Column lists start and end with "|", which SentenciaDeMascara turns into commas and strips.
    // An empty condition lets that function use the caller's condition or its own default instead.
    return {
        r("Plan de cuentas", "MA_CUENTAS", "|CODIGO|DESCRIPCION|BIENES|", "TITULO = 0 AND DADA_DE_BAJA = 0"),
        r("Unidades de negocio", "V_TA_UNIDADNEGOCIO", "|CODIGO|DESCRIPCION|", ""),
        r("Bienes de uso", "MA_BIENES", "|CODIGO|DESCRIPCION|SERIE|CUENTA_CONTABLE|", "FECHA_BAJA IS NULL"),
        r("Depósitos", "V_TA_DEPOSITO", "|IdDeposito|Descripcion|UnidadNegocio|", ""),
        r("Cajas", "V_TA_CAJAS", "|CODIGO|DESCRIPCION|UNEGOCIO|", ""),
        r("Familias de artículos", "V_TA_FAMILIAS", "|IdFamilia|Descripcion|", ""),
        r("Posiciones", "MA_POSICIONES", "|IDPOSICION|DESCRIPCION|", ""),
        r("Rubros", "V_TA_RUBROS", "|CODIGO|DESCRIPCION|", "ACTIVO = 1"),
        r("Artículos", "V_MA_ARTICULOS", "|IDARTICULO|DESCRIPCION|STOCK|PUNTOPEDIDO|PRECIO1|PRECIO2|", ""),
    };
}
