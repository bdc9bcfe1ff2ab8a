// The plausibility of an opening depreciation sheet: the accumulated depreciation that straight-
// line depreciation gives from the cost, recovery value and coefficient, the useful life, the
// purchase date and the closing date, against the figure entered. Months are counted from the
// month of purchase to the month of the closing, both included, and never beyond the useful
// life. It only warns: the entered figure is what the company's books say.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

class PlausibilidadCarga {
  public:
    struct Datos {
        double costo = 0;
        double valorRecupero = 0;
        double coeficiente = 1;
        double vidaUtil = 0; // years
        QDate compra;
        QDate cierre;
        double acumulada = 0; // entered
    };

    // The straight-line accumulated depreciation at the closing date; no value when the data
    // do not allow the calculation (no life, no dates, closing before purchase).
    static std::optional<double> Esperada(const Datos& d);

    // The warning for the report, or empty when the entered figure is within 1 % (and never
    // further than one currency unit counts as a difference).
    static QString Aviso(const Datos& d);
};
