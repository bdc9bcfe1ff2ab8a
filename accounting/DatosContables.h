// What the register's rules read of the accounting data that does not change while an editor is
// open or a load runs: the fiscal years, the chart of accounts and the business units. Each table
// is read once, the first time a rule asks, on the session given at creation; every later
// question is answered from memory with the same answer the rule's own statement gives (texts
// compared as the suite compares them: letter case and trailing blanks ignored, and leading
// blanks too where the rule trims the column).
//
// A table that could not be read is not kept: the next question reads it again.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

class DB_Dll;

class DatosContables {
  public:
    explicit DatosContables(DB_Dll& db);

    // ---- fiscal years (MV_EJERCICIOS) ----
    struct Ejercicio {
        double periodo = 0;          // the year's number as the column reads as a number
        QVariant desde, hasta;       // "Fecha Desde", "fecha hasta" as read
    };
    // The years in the order of their number.
    const QVector<Ejercicio>& Ejercicios();
    // The highest year's number as MAX(PERIODO) reads it (0 when there is none).
    double UltimoEjercicio();
    // Whether a year with that number exists.
    bool ExisteEjercicio(double periodo);
    // First and last date (dd/MM/yyyy) of the year with that number; nothing when there is none.
    std::optional<std::pair<QString, QString>> RangoEjercicio(double periodo);

    // ---- chart of accounts (MA_CUENTAS) ----
    struct Cuenta {
        bool vigente = false;            // neither retired nor blocked
        QVariant titulo, nombre, bienes, ajuste;
        QString deprecEjercicio, deprecAcumulada; // CODIGO_DEPREC_EJERCICIO / _ACUMULADA as text
    };
    // The account whose code equals the text (trailing blanks and letter case ignored), as
    // "CODIGO = 'text'" finds it; null when there is none.
    const Cuenta* CuentaPorCodigo(const QString& codigo);
    // The account whose code, trimmed of blanks at both ends, equals the text, as
    // "LTRIM(RTRIM(CODIGO)) = 'text'" finds it; null when there is none.
    const Cuenta* CuentaPorCodigoRecortado(const QString& codigo);

    // ---- business units (V_TA_UNIDADNEGOCIO) ----
    // Whether a unit's code, trimmed of blanks at both ends, equals the text.
    bool ExisteUnidadNegocio(const QString& codigo);

    // The key under which the suite finds a text: blanks (only blanks) removed at the end, or at
    // both ends with recortarInicio, and letters folded.
    static QString Clave(const QString& texto, bool recortarInicio);

  private:
    bool LeerEjercicios();
    bool LeerCuentas();
    bool LeerUnidades();

    DB_Dll& db_;
    bool ejerciciosLeidos_ = false, cuentasLeidas_ = false, unidadesLeidas_ = false;
    QVector<Ejercicio> ejercicios_;
    QVector<Cuenta> cuentas_;
    QHash<QString, int> porCodigo_, porCodigoRecortado_;
    QHash<QString, bool> unidades_;
};
