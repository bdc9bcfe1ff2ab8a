// The suite's accounting service object: next asset and improvement numbers, account checks,
// fiscal-year ranges and states, and the subdiary work table. Windows create one instance when
// they first need it. Every query goes through the database session given at creation.
//
// Members are declared in the order of the class's interface. The implementation is split by
// concern: Lbc_Asiento.cpp (creation and the configuration it reads), Lbc_Asiento_Ejercicios.cpp
// (fiscal years, periods and the operating dates), Lbc_Asiento_Bienes.cpp (asset and improvement
// numbers), Lbc_Asiento_Cuentas.cpp (accounts, last day of a month, check digit),
// Lbc_Asiento_Comprobantes.cpp (journal entry numbers and vouchers, which this program does not
// use) and accounting/ventanas/Lbc_Asiento_Subdiarios.cpp (the subdiary work table, filled with
// the progress banner: with the windows, so that the register engine's use of this class links
// no widget).
#pragma once

#include "Recordset.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

class DB_Dll;

class Lbc_Asiento {
  public:
    // Reads the active fiscal year (configuration key "PERIODO") as the default fiscal year.
    // A missing or unreadable key leaves the default year 0.
    explicit Lbc_Asiento(DB_Dll& db);
    Lbc_Asiento(); // on the process-wide database session

    // 1. The last adjustment entry of the default fiscal year: its date (dd/MM/yyyy), the year
    //    it adjusts up to and its entry number; empty texts and 0 when there is none.
    void UltimoAjuste(QString& Fecha, QString& Periodo, QVariant& NroAsiento);
    // 2. First and last date (dd/MM/yyyy) of a fiscal year (the default one when omitted);
    //    both empty, with a message, when the year does not exist.
    void EjercicioRango(QString& FhDesde, QString& FhHasta,
                        const std::optional<QString>& Periodo = std::nullopt);

    // 3-13. Journal entry numbers and vouchers. No window of this program calls them; they keep
    //    their places with plain behaviours that need no database (see Lbc_Asiento_Comprobantes.cpp).
    // The digits of an entry number, every other character removed ("0001-000123" gives "0001000123").
    QString EliminaCarNroAsiento(const QString& NroAsiento);
    // No subdiary calendar is kept: every date is accepted (True, mensaje untouched).
    bool ValidaFechaSubdiario(const QString& Fecha, const QString& TipoSub, QString& mensaje);
    // No subdiary/voucher-type table is kept: every pair is accepted (True).
    bool ValidaSubdiarioTC(const QString& TipoSub, const QString& TC, QString& mensaje);
    // Voucher data are not kept: returns an empty value and leaves the outputs untouched.
    QVariant DatosComprobante(const QString& TC, const QString& Sucursal, const QString& Numero);
    // The voucher letter is not determined here: the empty text.
    QString DeterminaLetra(const QString& TC, const QVariant& CondicionIva = {});
    // No voucher checks: True, mensaje untouched.
    bool ValidaComprobante(const QString& TC, const QString& Sucursal, const QString& Numero,
                           const QString& Letra, QString& mensaje);
    // Incoming vouchers are not distinguished: False.
    bool ComprobanteEntrada(const QString& TC);
    // Summary entries are never annulled here: False.
    bool AsientoResumenAnulado(const QString& NroAsiento, const QString& Periodo = {});
    // No voucher types are restricted: True, mensaje untouched.
    bool ValidaTCRegistraciones(const QString& TC, QString& mensaje);
    // The journal is not searched by this program: False.
    bool ExisteEnMVAsientos2(const QString& NroAsiento, const QString& Periodo = {},
                             const QString& MesOperativo = {});
    bool ExisteEnMVAsientos(const QString& NroAsiento, const QString& Periodo = {});

    // 14. Checks a typed date: not empty, a date, and inside the operating dates of the
    //     configuration ("FECHAOPERDESDE".."FECHAOPERHASTA"; a limit that is not a date does not
    //     restrict). On failure sets lhayError True and mensaje; never resets lhayError.
    QVariant FechaValidada(const QString& Campo, QString& mensaje, bool& lhayError);

    // 15-18. Entry numbers (not used by this program): the next number is not handed out here
    //     (the empty text); the formats read the leading number of the text.
    QString UltimoNumeroAsiento(const QString& Periodo = {});
    QString FormatDisplayNroAsiento(const QString& NroAsiento); // without leading zeros: "123"
    QString FormatNroAsiento(const QString& NroAsiento);        // eight digits: "00000123"
    QString FMTNroAsiento(const QString& NroAsiento);           // the same as FormatNroAsiento

    // 19. Whether the default fiscal year (Periodo, when given, replaces it for good) is open
    //     and the year before it closed; mensaje says why not.
    bool ValidaEstadoPeriodoActual(QString& mensaje, bool* lCierre = nullptr, bool* lCancelacion = nullptr,
                                   bool* lNoCreado = nullptr, const QString& Periodo = {});
    // 20. The last date of the latest fiscal year; 30/12/1899 (the zero date) when there is none.
    QDate FechaHastaUltimoPeriodo();
    // 21. Whether a date range touches no existing fiscal year other than lPeriodo.
    bool ValidaRangoFechaEjercicio(const QString& Fecha_Desde, const QString& Fecha_Hasta,
                                   const std::optional<QString>& lPeriodo = std::nullopt);
    // 22. Whether the year before QueEjercicio ("-1": the default year, written back) is closed.
    bool EjercicioAnteriorCerrado(QString& QueEjercicio);
    // 23. Whether the journal has entries of the year dated on or outside the range's ends.
    bool ExistenMovFueraPeriodo(const QString& Periodo, const QString& NFecha_Desde,
                                const QString& NFecha_Hasta);
    // 24. Whether entries may be posted to the account (exists, in service, not a heading).
    bool CuentaImputable(const QString& Cuenta);
    // 25. Fills the subdiary work table of the logged-on user (see
    // accounting/ventanas/Lbc_Asiento_Subdiarios.cpp; defined in bdu_accounting_ventanas).
    void GeneraAuxiliarSubdiarios(QString& Fecha_Desde, QString& Fecha_Hasta, QString& TipoSub,
                                  const QVariant& EsArchivoLegal = {});
    // 26. The last day of a month; 0 when the month is outside 1..12 or the year is not a number.
    qint16 UltimoDiaMes(const QString& Mes, const QString& Anio);
    // 27. Check number of a code: digits weighted 9,7,5,3,1 repeating, the sum divided by 10
    //     until it is at most 99. A Null value raises a run-time error.
    qint16 CalculoDV(const QVariant& Cuenta);
    // 28. The next free asset code ("1" for an empty register).
    QString UltimoIDBienDeUso();
    // 29. Whether the account has a row of additional data (LRsTmp is the working recordset).
    bool ExisteDatosAdicionales(const QString& Valor_Buscado, Recordset& LRsTmp);
    // 30. The next free improvement number of an asset ("1" for an asset without improvements).
    QString UltimoIDNovedadBienDeUso(const QString& CodigoBien);
    // 31. Whether the account exists and is neither retired nor blocked; the outputs passed
    //     receive its heading flag, name, asset flag and adjustable flag.
    bool ExisteCuentas(const QString& Valor_Buscado, QVariant* Tipo = nullptr,
                       QVariant* NombreLeido = nullptr, QVariant* BiendeUso = nullptr,
                       QVariant* Ajustable = nullptr);

    // The default fiscal year.
    qint16 EjercicioDefecto() const { return periodo_; }

  private:
    // The configuration value of a key (" " for a missing key), read on this object's session.
    QString LeerConfiguracion(const QString& clave);

    DB_Dll& db_;
    qint16 periodo_ = 0; // default fiscal year
};
