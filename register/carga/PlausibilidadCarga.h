// The plausibility of an opening depreciation sheet: the accumulated depreciation that straight-
// line depreciation gives from the cost, recovery value and coefficient, the useful life, the
// purchase date and the closing date, against the figure entered. Two conventions are common in
// companies' books and both are taken: months counted from the month of purchase, or the whole
// year of purchase depreciated (months from January of that year); each up to the closing month
// included, and never beyond the useful life. It only warns: the entered figure is what the
// company's books say.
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

    // The straight-line accumulated depreciation at the closing date, from the month of purchase
    // or (anioCompleto) from January of the year of purchase; no value when the data do not
    // allow the calculation (no life, no dates, closing before purchase).
    static std::optional<double> Esperada(const Datos& d, bool anioCompleto = false);

    // The warning for the report, or empty when the entered figure is within 1 % (and never
    // further than one currency unit counts as a difference) of the figure of either
    // convention. The warning gives both figures and the months each assumed.
    static QString Aviso(const Datos& d);

  private:
    static int Meses(const Datos& d, bool anioCompleto);
};
