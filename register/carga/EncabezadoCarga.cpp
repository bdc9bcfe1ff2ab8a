/*
 * Matches the columns against the current header and, if any are missing, tries each of the first
 * FilasBuscadas rows as the header instead. The row that recognises the most columns is kept, and
 * the sheet is cut so that it starts after that row.
 */
#include "EncabezadoCarga.h"

QString EncabezadoCarga::Ubicar(Hoja& hoja, ColumnasCarga& columnas) {
    columnas.Ubicar(hoja.encabezado);
    if (columnas.faltantes.isEmpty()) return {};
    int mejor = -1;
    qsizetype reconocidos = columnas.posiciones.size();
    for (int i = 0; i < std::min<qsizetype>(FilasBuscadas, hoja.filas.size()); ++i) {
        ColumnasCarga prueba;
        prueba.Ubicar(hoja.filas.at(i));
        // The test is strictly greater, so on a tie the earlier row wins, and a row no better than
        // the current header changes nothing.
        if (prueba.posiciones.size() > reconocidos) {
            reconocidos = prueba.posiciones.size();
            mejor = i;
        }
    }
    if (mejor < 0) return {};
    hoja.encabezado = hoja.filas.at(mejor);
    hoja.filas.erase(hoja.filas.begin(), hoja.filas.begin() + mejor + 1);
    columnas.Ubicar(hoja.encabezado);
    return QStringLiteral(
               "Fila de títulos: la fila %1, la que reúne más títulos reconocidos (%2); las filas de "
               "arriba no se leen.")
        .arg(hoja.encabezado.numero)
        .arg(reconocidos);
}
