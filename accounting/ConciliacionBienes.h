// Whether the register ties to the books: for a closing date, each asset account's cost and
// accumulated depreciation in the register (MA_BIENES, MA_BIENES_NOVEDADES, MV_CALCULO_BIENES)
// beside the balances of the account and of its accumulated-depreciation account in the journal
// (MV_ASIENTOS), read through the confidential synonyms as every query of the session.
//
// The register at a date D:
//   - assets: bought on or before D (FECHA_COMPRA) and not written off by then (no FECHA_BAJA,
//     or one after D);
//   - cost: their COSTO, or the revalued amount (IMPORTE) of an asset revalued on or before D
//     (FECHA_REVALUACION), plus their improvements dated on or before D
//     (MA_BIENES_NOVEDADES.COSTO);
//   - accumulated depreciation: for the asset and each of its improvements, DEP_ACUMULADA of its
//     depreciation row (MV_CALCULO_BIENES) of the last fiscal year that ends on or before D.
//
// The books at a date D (SaldosAl): the lines of the fiscal year that contains D dated on or
// before D, its opening entry included and its closing entry left out. The opening entry is
// told by its subdiary, TIPO_REG "AP" (apertura), the closing entry by TIPO_REG "CI" (cierre),
// both compared trimmed and ignoring letter case. A year without an opening entry carries the
// balance of the years before it: the lines read start at the last year up to D that has an
// opening entry (or at the first year), and the closing entries of every year read are left
// out. The balance of an asset account is debit minus credit; that of an accumulated-
// depreciation account, credit minus debit.
//
// Figures tie when they differ by less than half a cent.
#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

class DB_Dll;

struct FilaConciliacion {
    enum class Estado { Coincide, Difiere, BienesSinSaldo, SaldoSinBienes };

    QString cuenta, descripcion, cuentaAcumulada;
    int bienes = 0;
    double costo = 0, acumulada = 0;            // the register
    double saldoCuenta = 0, saldoAcumulada = 0; // the books
    double Neto() const { return costo - acumulada; }
    double DiferenciaCosto() const { return costo - saldoCuenta; }
    double DiferenciaAcumulada() const { return acumulada - saldoAcumulada; }
    Estado estado() const;
    // "Coincide", "Difiere", "Bienes sin saldo contable", "Saldo contable sin bienes".
    QString Observacion() const;
};

class ConciliacionBienes {
  public:
    // The subdiaries (TIPO_REG) of the opening and the closing entries.
    static const QString SubdiarioApertura, SubdiarioCierre;

    explicit ConciliacionBienes(DB_Dll& db);

    // The date the opening sheets are entered at: the last day of the fiscal year before the
    // active one (the day before the active year starts when there is no such year). Invalid,
    // with error, when the fiscal years do not tell it.
    QDate FechaPorDefecto();
    // Fills the rows for the date. False, with error, when the database could not be read or
    // the date lies in no fiscal year.
    bool Calcular(const QDate& fecha);
    // The balance of every account of the journal at the date, by the rule above (debit minus
    // credit), keyed by the trimmed, upper-case account code. Throws ErrorEjecucion.
    QMap<QString, double> SaldosAl(const QDate& fecha);

    QDate fecha;
    int ejercicio = 0; // the fiscal year that contains the date
    QList<FilaConciliacion> filas;
    QString error;

    // Every row ties.
    bool Coincide() const;
    // One sentence: how many accounts tie and differ, and the total differences.
    QString Resumen() const;

  private:
    QString FechaSQL(const QDate& d) const;
    QList<QList<QVariant>> Leer(const QString& sql);
    int EjercicioDe(const QDate& d);

    DB_Dll& db_;
};
