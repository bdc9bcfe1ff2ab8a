// The schedule of fixed assets as a PDF to print as an annex of the financial statements: A4
// landscape, headed by the fiscal year, its dates and the database; the columns under their two
// groups ("Valores de origen", "Depreciaciones"), repeated on every page; the total row; the
// page numbers at the foot. The restated schedule, when there is one, starts a page of its own
// headed by its closing month and index. Laid out by Qt (QTextDocument printed on a QPdfWriter).
#pragma once

#include <QString>

class CuadroBienes;

namespace PdfCuadro {

// The document as HTML (what is printed).
QString Html(const CuadroBienes& cuadro, const QString& base, const QString& serie = {});
// Writes the PDF beside the path and puts it in place only when whole. False, with *error, when
// it cannot be written.
bool Escribir(const CuadroBienes& cuadro, const QString& base, const QString& serie, const QString& ruta,
              QString* error);

} // namespace PdfCuadro
