// The order of day and month in dates written as text (every date of a CSV file, a date typed as
// text in a workbook), decided for each date column from the column's own values: 30/11/2026 can
// only be day/month, 11/30/2026 only month/day. A column that shows neither takes the order the
// file's other date columns show, or day/month. A column that shows both leaves each date that
// reads both ways (03/05/2026) to a guess: those dates are refused, never stored swapped.
#pragma once

#include "ColumnasCarga.h"
#include "Hoja.h"

#include <QMap>
#include <QString>
#include <QStringList>

class OrdenFechas {
  public:
    enum class Orden { DiaMes, MesDia, Mezclado };

    // Decides the order of each date column that holds dates written as text, and says it.
    void Detectar(const Hoja& hoja, const ColumnasCarga& columnas);
    QStringList supuestos; // one sentence per such column

    // The text of a date cell of the field's column with day and month in the editor's order
    // (dd/mm/yyyy); any other text as it is.
    QString Texto(const QString& campo, const QString& texto) const;
    // Why the text cannot be taken as a date of that column: it reads both ways in a column that
    // shows both orders. Empty otherwise.
    QString Duda(const QString& campo, const QString& texto) const;

  private:
    QMap<QString, Orden> orden_;
    QMap<QString, QString> pruebas_; // field → the dates that show both orders, for Duda
};
