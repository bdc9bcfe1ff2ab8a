// Cells of the initial-load spreadsheet turned into the texts the editor's fields would hold:
// numbers with the user's decimal separator and no grouping, dates as dd/mm/yyyy, texts
// trimmed. Numbers written as text (every cell of a CSV file, a number typed as text in a
// workbook) are read with the decimal separator that the number columns show: "1.234,50" and
// "1234,5" speak for the comma, "1,234.50" and "1234.5" for the point; "1.234" alone says
// nothing. When no cell decides, the default is taken and said.
#pragma once

#include "ColumnasCarga.h"
#include "Hoja.h"
#include "OrdenFechas.h"

#include <QMap>
#include <optional>

class ConversionCarga {
  public:
    enum class Decimal { Punto, Coma };

    // Decides the decimal separator from the text cells of the number columns.
    void DetectarDecimal(const Hoja& hoja, const ColumnasCarga& columnas, Decimal porDefecto);
    Decimal decimal = Decimal::Coma;
    bool sistema1904 = false; // how the workbook counts a bare serial day in a date column
    QString supuesto; // the sentence for the report; empty when no number was written as text
    OrdenFechas fechas; // the order of day and month in each date column written as text

    // The plain decimal text ("." point, no grouping, optional "-") of a number written as text
    // with the given decimal separator; blanks and a "$" are allowed around it. No value when
    // the text is not such a number.
    static std::optional<QString> Plano(const QString& texto, Decimal decimal);
    // What a text number says about its decimal separator: +1 comma, -1 point, 0 nothing
    // ("1.234" alone may be either).
    static int Evidencia(const QString& texto);

    // The field text for a cell of a column of the given class (campo: the field, for the order
    // of its dates).
    QString TextoCampo(const Celda& celda, ColumnasCarga::Clase clase, const QString& campo = {}) const;
    // Why a figure written as text cannot be taken: it reads only in the other decimal form
    // ("1500.75" in a file of decimal commas), so taking it would store it ×10 or ×100. The
    // message shows the text and the form assumed; empty when the cell is no such figure.
    QString FiguraAjena(const Celda& celda, ColumnasCarga::Clase clase) const;
    // The same for every cell of the row (field name upper case → message).
    QMap<QString, QString> FigurasAjenas(const FilaHoja& fila, const ColumnasCarga& columnas) const;
    // Every field the row gives (field name upper case → text); empty cells give no entry. A field
    // with two columns takes the second where the first is empty.
    QMap<QString, QString> Valores(const FilaHoja& fila, const ColumnasCarga& columnas) const;
    // Why a field of the row cannot take what its cell shows (field name upper case → message):
    // an amount merged over several rows (shown once for all of them), two columns of the field
    // that say different things, a date that reads both ways in a column written both ways.
    QMap<QString, QString> Dudas(const FilaHoja& fila, const ColumnasCarga& columnas) const;
    // The amounts of an asset: a figure of one row, never shared by several.
    static bool EsImporte(const QString& campo);
};
