// Fills the subdiary work table AUX_SUBDIARIOS of one user for the suite's subdiary report and
// its legal file: for the journal entries of one subdiary (TIPO_REG) in a date range, rows that
// set the i-th debit line of an entry beside its i-th credit line (lines in account order), the
// longer side's remaining lines without a partner. One run is one transaction that replaces the
// user's earlier rows; the progress banner lets the user stop between entries.
//
// The entries are read and their rows written by stretches: the list of entries read once, then
// one set-based INSERT ... SELECT per stretch of consecutive entries (SubdiariosSentencia), each
// stretch under its own savepoint; the banner and its stop question act between stretches. When
// a stretch fails it is undone and written again entry by entry, so that the error answer acts
// on exactly the failing entry: Retry writes it again, Ignore leaves its rows out. On the
// program's own SQLite connections the lines are read once and paired in memory
// (SubdiariosMemoria), and each stretch's statement reads the paired rows; PorTramosSQL pairs
// them in the statement there too, as on the servers.
//
// The implementation is split by concern: SubdiariosGenerador.cpp (the run: transaction,
// banner, stop question, error treatment) and SubdiariosGenerador_PorTramos.cpp (reading the
// entries and writing their rows). The way of reading and writing is virtual: the tests and
// benchmarks derive from this class the plain line-by-line way they compare it with.
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class DB_Dll;
class Dll_Display;
class SubdiariosMemoria;
class SubdiariosPostgres;
class SubdiariosSentencia;
class Transaccion;

class SubdiariosGenerador {
  public:
    enum class Forma {
        PorTramos,     // the program's: set-based stretches, paired in memory on its SQLite connections
        PorTramosSQL   // set-based stretches paired by the statement on every database
    };
    enum class Resultado {
        Completado, // every entry done and committed (also when the range had none)
        Cancelado,  // the user confirmed the stop: the rows of the entries before it committed
        Fallido     // an error the user did not retry or skip: rolled back, earlier rows kept
    };

    // The user's rows are those of CNStuffContable::UsuarioLogeado as it is at creation.
    SubdiariosGenerador(DB_Dll& db, Dll_Display& cartel);
    virtual ~SubdiariosGenerador();
    SubdiariosGenerador(const SubdiariosGenerador&) = delete;
    SubdiariosGenerador& operator=(const SubdiariosGenerador&) = delete;

    // Fecha_Desde and Fecha_Hasta are dd/mm/yyyy dates; a blank Fecha_Desde becomes
    // "01/01/1990" (written back). EsArchivoLegal True gives the legal file's banner title.
    Resultado Generar(QString& Fecha_Desde, QString& Fecha_Hasta, QString& TipoSub,
                      const QVariant& EsArchivoLegal = {});

    Forma forma = Forma::PorTramos;
    QString Usuario; // whose rows are replaced, as stored (untrimmed)
    // Called before each entry with its position (from 0); an ErrorEjecucion it throws is
    // treated as a failure of that entry's first statement.
    std::function<void(int)> AntesDeCadaAsiento;
    // PorTramos: entries in the first stretch. The banner shows each stretch's first entry and a
    // stop is seen before the next stretch. A stretch written in less than MilisegundosPorTramo
    // doubles the next one, up to AsientosPorTramoMaximo: each statement then carries enough
    // entries to outweigh its own cost, and the banner still moves several times a second.
    int AsientosPorTramo = 500;
    int AsientosPorTramoMaximo = 8000;
    int MilisegundosPorTramo = 100;
    // Rows written to the work table by the last run (committed or not), and the banner's steps
    // (one per stretch).
    int FilasEscritas() const { return filasEscritas_; }
    int Pasos() const { return pasos_; }

  protected:
    struct Abandono {}; // the error answer was to leave: roll back and return
    struct Asiento {
        QString periodo, mes, numero; // as text
        QVariant clave[3];            // PorTramos: year, month and number as read
    };

    // Runs one statement with the error answer: 4 again, 5 the next one, otherwise Abandono.
    void Paso(const std::function<void()>& sentencia);

    // ---- the way of reading the entries and writing their rows ----
    // Reads the entries of the run into asientos_ (steps through Paso).
    virtual void AbrirAsientos() { AbrirPorTramos(); }
    // True: one entry per step, the stretch never grows.
    virtual bool UnoPorUno() const { return false; }
    // Writes the rows of the entries primero to ultimo, adding them to filasEscritas_.
    virtual void EscribirAsientosDe(int primero, int ultimo) { EscribirTramo(primero, ultimo); }
    // Once the entries are written, before the commit: drops what AbrirAsientos made for the run.
    virtual void CerrarAsientos() { CerrarPorTramos(); }
    // Lets go of what the run holds, whatever its end (after a rollback too).
    virtual void SoltarAsientos();

    DB_Dll& db_;
    QString tipo_;          // the subdiary code, trimmed, quotes doubled
    QString desde_, hasta_; // date literals
    int filasEscritas_ = 0;
    QVector<Asiento> asientos_;

  private:
    // Shows the entry on the banner and asks about a stop that was requested. True: stop here.
    bool Detener(const QString& progreso);
    QString DesdeSQL(const QString& fecha) const;
    void ReservarUsuario();

    // ---- PorTramos ----
    void AbrirPorTramos();
    void LeerAsientos();  // the entry list from the database
    void LeerEnMemoria(); // the lines, paired in memoria_
    void LeerEnPostgres(); // the lines, paired in postgres_ (or the entry list when they cannot be)
    static Asiento AsientoDe(const std::array<QVariant, 3>& clave);
    void EscribirTramo(int primero, int ultimo);
    void CerrarPorTramos(); // drops what AbrirPorTramos made for the run
    void EscribirAsientos(int primero, int ultimo); // one statement under a savepoint
    QString InsercionDeAsientos(int primero, int ultimo) const;

    Dll_Display& cartel_;
    QString titulo_;
    int pasos_ = 0;
    bool cartelAbierto_ = false;

    // PorTramos
    std::unique_ptr<SubdiariosSentencia> sentencia_;
    std::unique_ptr<SubdiariosMemoria> memoria_; // while a run pairs in memory (SQLite)
    std::unique_ptr<SubdiariosPostgres> postgres_; // while a run pairs in memory (PostgreSQL)
    int puntos_ = 0; // savepoints set, for their names
};
