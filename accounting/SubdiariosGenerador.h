// Fills the subdiary work table AUX_SUBDIARIOS of one user for the suite's subdiary report and
// its legal file: for the journal entries of one subdiary (TIPO_REG) in a date range, rows that
// set the i-th debit line of an entry beside its i-th credit line (lines in account order), the
// longer side's remaining lines without a partner. One run is one transaction that replaces the
// user's earlier rows; the progress banner lets the user stop between entries.
//
// Two ways produce the same rows:
//   - EnMemoria (the one the program uses): one ordered read of every line of the selected
//     entries, the chart of accounts read once, rows paired in memory and written in batches
//     of bound multi-row inserts;
//   - LineaPorLinea: two queries per entry, one account lookup per line and one insert per row
//     through the work table's recordset; kept as the reference the other is measured and
//     checked against.
//
// The implementation is split by concern: SubdiariosGenerador.cpp (the run: transaction,
// banner, stop question, error treatment), SubdiariosGenerador_LineaPorLinea.cpp and
// SubdiariosGenerador_EnMemoria.cpp (the two ways of reading entries and writing rows).
#pragma once

#include "Recordset.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class DB_Dll;
class Dll_Display;
class QSqlQuery;
class Transaccion;

class SubdiariosGenerador {
  public:
    enum class Forma { EnMemoria, LineaPorLinea };
    enum class Resultado {
        Completado, // every entry done and committed (also when the range had none)
        Cancelado,  // the user confirmed the stop: the rows of the entries before it committed
        Fallido     // an error the user did not retry or skip: rolled back, earlier rows kept
    };

    // The user's rows are those of CNStuffContable::UsuarioLogeado as it is at creation.
    SubdiariosGenerador(DB_Dll& db, Dll_Display& cartel);
    ~SubdiariosGenerador();
    SubdiariosGenerador(const SubdiariosGenerador&) = delete;
    SubdiariosGenerador& operator=(const SubdiariosGenerador&) = delete;

    // Fecha_Desde and Fecha_Hasta are dd/mm/yyyy dates; a blank Fecha_Desde becomes
    // "01/01/1990" (written back). EsArchivoLegal True gives the legal file's banner title.
    Resultado Generar(QString& Fecha_Desde, QString& Fecha_Hasta, QString& TipoSub,
                      const QVariant& EsArchivoLegal = {});

    Forma forma = Forma::EnMemoria;
    QString Usuario; // whose rows are replaced, as stored (untrimmed)
    // Called before each entry with its position (from 0); an ErrorEjecucion it throws is
    // treated as a failure of that entry's first statement.
    std::function<void(int)> AntesDeCadaAsiento;
    // EnMemoria shows the entry on the banner at most this often (milliseconds; 0 every entry);
    // a stop asked for in between is still seen at the next entry.
    int IntervaloCartelMs = 50;
    // Rows written to the work table by the last run (committed or not).
    int FilasEscritas() const { return filasEscritas_; }

  private:
    struct Abandono {}; // the error answer was to leave: roll back and return
    struct Asiento {
        QString periodo, mes, numero; // as text
        int primera = 0, ultima = 0;  // EnMemoria: its lines [primera, ultima) in lineas_
    };

    // Runs one statement with the error answer: 4 again, 5 the next one, otherwise Abandono.
    void Paso(const std::function<void()>& sentencia);
    // Shows the entry on the banner and asks about a stop that was requested. True: stop here.
    bool Detener(const QString& progreso, bool forzarCartel);
    QString DesdeSQL(const QString& fecha) const;

    // ---- LineaPorLinea ----
    void AbrirLineaPorLinea();
    int CantidadLineaPorLinea();
    Asiento AsientoLineaPorLinea(int i);
    void EscribirLineaPorLinea(const Asiento& a);
    void CopiarConductora(const Recordset& linea, bool esHaber);
    void CopiarLado(const Recordset& linea, bool esHaber);

    // ---- EnMemoria ----
    void AbrirEnMemoria();
    void EscribirEnMemoria(const Asiento& a);
    void VolcarPendientes();
    void SoltarInsercion();
    QVariant Descripcion(const QVariant& cuenta) const;

    DB_Dll& db_;
    Dll_Display& cartel_;
    QString titulo_;
    QString tipo_;          // the subdiary code, trimmed, quotes doubled
    QString desde_, hasta_; // date literals
    int filasEscritas_ = 0;
    bool cartelAbierto_ = false;
    QElapsedTimer reloj_;

    // LineaPorLinea
    Recordset rsAsientos_, rsAux_, rsDebe_, rsHaber_;

    // EnMemoria
    QVector<QVector<QVariant>> lineas_;
    QVector<Asiento> asientos_;
    QHash<QString, QString> descripciones_; // ClaveCuenta -> DESCRIPCION as text
    QVariantList pendientes_;               // bound values of rows not yet inserted
    int filasPendientes_ = 0;
    std::unique_ptr<QSqlQuery> insercion_; // prepared insert of filasInsercion_ rows
    QString textoInsercion_;
    int filasInsercion_ = 0;
};
