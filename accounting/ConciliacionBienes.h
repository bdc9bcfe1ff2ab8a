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
// Each figure is taken to the cent (half a cent away from zero, on its decimal form: 1000.005 is
// 1000.01) and figures tie when their cents are the same, so a row's figures add up to its
// differences. Accounts a journal line names are compared as typed but for trailing blanks.
//
// What cannot be compared is said, not counted as a difference: an account the chart hides from
// this user (confidentiality); a date before the register's opening sheets (its depreciation
// rows there are the load's rows in zero). An account the register uses that the chart does not
// flag as an asset account is compared through the chart row's accumulated-depreciation account,
// or else through the one its assets name (MA_BIENES.CUENTA_ACUMULADA). Asset accounts that share
// one accumulated-depreciation account are compared, on that account, by their sum.
#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class DB_Dll;

struct FilaConciliacion {
    // Coincide, Difiere, BienesSinSaldo, SaldoSinBienes compare; NoVisible (the chart hides the
    // account from this user) and SinDepreciacion (the register holds no depreciation figure at
    // the date, only the load's rows in zero; the costs tie) cannot be compared and are no
    // difference.
    enum class Estado { Coincide, Difiere, BienesSinSaldo, SaldoSinBienes, NoVisible, SinDepreciacion };

    QString cuenta, descripcion, cuentaAcumulada;
    int bienes = 0;
    double costo = 0, acumulada = 0;            // the register
    double saldoCuenta = 0, saldoAcumulada = 0; // the books
    bool noVisible = false, sinDepreciacion = false;
    // The other asset accounts that share the accumulated-depreciation account: its balance is
    // compared with the sum of their register's figures (acumuladaCompartida), shown on each.
    QStringList compartidaCon;
    double acumuladaCompartida = 0;
    double Neto() const { return costo - acumulada; }
    double DiferenciaCosto() const { return costo - saldoCuenta; }
    double DiferenciaAcumulada() const {
        return (compartidaCon.isEmpty() ? acumulada : acumuladaCompartida) - saldoAcumulada;
    }
    Estado estado() const;
    // A difference: Difiere, BienesSinSaldo or SaldoSinBienes.
    bool Difiere() const;
    // "Coincide", "Difiere", "Bienes sin saldo contable", "Saldo contable sin bienes", "Cuenta no
    // visible para este usuario", "Sin depreciación en el registro a la fecha"; for a shared
    // accumulated-depreciation account, with what it is compared against.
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

    // No row differs (the rows that cannot be compared do not count).
    bool Coincide() const;
    // A figure to the cent, as the table shows it.
    static double Centavos(double importe);
    // One sentence: how many accounts tie and differ, and the total differences.
    QString Resumen() const;

  private:
    QString FechaSQL(const QDate& d) const;
    QList<QList<QVariant>> Leer(const QString& sql);
    int EjercicioDe(const QDate& d);

    DB_Dll& db_;
};
