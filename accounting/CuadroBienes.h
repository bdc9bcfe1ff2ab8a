// The schedule of fixed assets of a fiscal year Y ("cuadro de bienes de uso"): per asset account,
// the cost at the start of Y, its additions and disposals, the cost at the close; the accumulated
// depreciation at the start, that of the disposals, the depreciation of Y, the accumulated
// depreciation at the close; the net values at the close and at the start.
//
// Each asset is taken apart into pieces, each with the date it counts from: the asset itself
// (its purchase date), each improvement (its date, or the purchase date when earlier) and, for a
// revalued asset, the revalued amount in and the cost out (the revaluation date). A piece counts
// at a date D when its asset is in service at D (bought by D, not written off by D) and the
// piece's date is on or before D: the same register the reconciliation reads at D. With S the
// day before Y starts and E the last day of Y:
//   - "Valor al comienzo": the pieces that count at S;
//   - "Aumentos": the pieces dated after S and by E (by the write-off date for an asset written
//     off in Y): purchases, improvements, and a revaluation's difference;
//   - "Disminuciones": the pieces, dated by the write-off, of the assets written off in Y;
//   - "Valor al cierre": the pieces that count at E.
// Depreciation, for the asset and each improvement in the schedule (at the close or written off
// in Y), from its rows of MV_CALCULO_BIENES: A = DEP_ACUMULADA of its last row up to Y (the row
// the reconciliation reads at E), D = DEP_EJERCICIO of its row of Y (0 without one):
//   - "Depreciación del ejercicio": D;
//   - "Depreciación acumulada al comienzo": A − D;
//   - "Depreciación de las disminuciones": A, for one written off in Y;
//   - "Depreciación acumulada al cierre": A, for one in service at E.
// A row whose every figure is zero (months, cost, depreciation of the year, accumulated) is a
// placeholder of the initial load, written for the years before the opening sheet: it says
// nothing. When the row read is one, the account's depreciation is not known for Y, and the
// schedule says so instead of showing 0. An asset loaded with its sheet at the close of Y thus
// has, at the start of Y, the accumulated depreciation of its sheet minus the year's.
//
// Amounts are kept exact in ten-thousandths (the register's columns hold four decimals).
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <vector>

class DB_Dll;
struct SerieIndices;

struct FilaCuadro {
    QString cuenta, descripcion;
    // ten-thousandths
    qint64 comienzo = 0, aumentos = 0, disminuciones = 0;
    qint64 depComienzo = 0, depDisminuciones = 0, depEjercicio = 0;
    // false: some depreciation of the account lies before the opening sheets
    bool depreciacionConocida = true;

    qint64 Cierre() const { return comienzo + aumentos - disminuciones; }
    qint64 DepCierre() const { return depComienzo - depDisminuciones + depEjercicio; }
    qint64 Neto() const { return Cierre() - DepCierre(); }
    qint64 NetoAnterior() const { return comienzo - depComienzo; }
    void Sumar(const FilaCuadro& otra);
};

class CuadroBienes {
  public:
    explicit CuadroBienes(DB_Dll& db);

    // The fiscal year before the active one; 0, with error, when there is none.
    int EjercicioPorDefecto();
    // Fills the rows for the fiscal year. False, with error, when the year is not one of
    // MV_EJERCICIOS or the database could not be read.
    bool Calcular(int ejercicio);
    // Fills the restated rows from the historical pieces: every figure times index(closing
    // month) ÷ index(month of its piece), rounded to the cent per piece. False, with error
    // naming the months missing, when the series lacks one.
    bool Reexpresar(const SerieIndices& serie);

    int ejercicio = 0;
    QDate desde, hasta;
    QList<FilaCuadro> filas, reexpresadas;
    FilaCuadro total, totalReexpresado;
    QString error;
    // Whether a restated schedule was made, and from which index.
    bool reexpresado = false;
    qint64 indiceCierre = 0; // hundred-millionths

    // The text shown for a figure not known.
    static const QString NoSeConoce;
    // The note under a table with figures not known (empty when all are known).
    QString Nota() const;

    // One piece of the register for Y (see above).
    struct Pieza {
        int cuenta = 0; // index into filas
        int mes = 0;    // month of origin, as year × 12 + month − 1
        qint64 importe = 0;
        bool comienzo = false, aumento = false, disminucion = false;
        // the asset or improvement's depreciation (none for a revaluation's pieces)
        qint64 depAcumulada = 0, depEjercicio = 0;
        bool dadaDeBaja = false, conocida = true;
        void Sumar(FilaCuadro& fila, qint64 importe, qint64 acumulada, qint64 delEjercicio) const;
    };

  private:
    QString FechaSQL(const QDate& d) const;
    QList<QList<QVariant>> Leer(const QString& sql);
    void Sumar(QList<FilaCuadro>& destino, FilaCuadro& suma, const SerieIndices* serie) const;

    DB_Dll& db_;
    std::vector<Pieza> piezas_;
};
