// What a spreadsheet file can make the initial load do. A file beyond one of these limits is
// refused as a whole, with a message that names the limit, before it can take the machine's
// memory or minutes of work: far above a company's register (a list of 100,000 assets of 30
// columns is well inside every one of them), far below what a crafted file of a few bytes can ask
// for. The README lists them.
#pragma once

#include <QString>
#include <QtGlobal>

namespace LimitesLectura {

// Bytes of a CSV file, and uncompressed bytes read from one part of a .xlsx or .ods container.
inline constexpr qint64 BytesPorParte = 512ll * 1024 * 1024;
// Bytes of an XML part between two of its marks ("<"): far more than a cell's text, escaped;
// the XML reader holds such a run whole in memory.
inline constexpr qint64 BytesSinMarca = 1024 * 1024;
// Rows that hold something (the header included).
inline constexpr qint64 Filas = 250'000;
// Columns: the last column that holds something in any row (Excel's XFD is 16,384).
inline constexpr qint64 Columnas = 1'024;
// The row number a spreadsheet program can show (Excel's last row).
inline constexpr qint64 NumeroDeFila = 1'048'576;
// Cells kept in memory, empty cells between full ones included.
inline constexpr qint64 Celdas = 4'000'000;
// Characters of one cell (Excel's own limit), blanks written as a repetition included.
inline constexpr qint64 LargoCelda = 32'767;
// Texts of the shared-strings table of a workbook.
inline constexpr qint64 TextosCompartidos = 2'000'000;
// Elements of an XML part open one inside another: a sheet needs half a dozen, an OpenDocument
// content a few dozen; the XML reader keeps each level open in memory.
inline constexpr qint64 ProfundidadXml = 256;
// Parts of a zip container (a workbook has a few dozen).
inline constexpr qint64 PartesZip = 10'000;

// A count as a person reads it: 1.048.576.
QString Cifra(qint64 n);
// A column as a spreadsheet program names it (0 is A, 26 is AA).
QString LetrasColumna(qint64 columna);

// The refusal of a file that passes a limit, one sentence each.
QString MensajeBytes(const QString& que);
QString MensajeSinMarca(const QString& que);
QString MensajeProfundidad(const QString& que);
QString MensajeFilas();
QString MensajeNumeroDeFila(qint64 numero);
QString MensajeColumnas(qint64 fila, qint64 columna);
QString MensajeCeldas();
QString MensajeLargo(qint64 fila, qint64 columna);

} // namespace LimitesLectura

// What one reader has taken from a file so far, held against the limits: each call says
// whether the reading may go on, and the first limit passed leaves its sentence in error.
class ControlLectura {
  public:
    // A row that holds something, with the number the spreadsheet program shows and the cells
    // kept for it (up to its last full one).
    bool Fila(qint64 numero, qint64 celdas);
    // A full cell at a column (0-based) of a row.
    bool Columna(qint64 fila, qint64 columna);
    // The characters of a cell.
    bool Largo(qint64 fila, qint64 columna, qint64 largo);
    bool Excedido() const { return !error.isEmpty(); }
    QString error;

  private:
    bool Falla(const QString& mensaje);
    qint64 filas_ = 0, celdas_ = 0;
};
