// The initial load of a spreadsheet into the register: every row through the editor's rules
// (ReglasCarga) plus the checks the editor cannot make alone (identifications and codes repeated
// within the file, codes already in the register, figures written in the other decimal form),
// the plausibility of the opening depreciation, and the real run that stores each valid row as
// the editor stores it, in its own transaction, or all of them in one (TodoONada: a savepoint
// per asset, everything rolled back when one row is refused, the run stopped or the connection
// lost). A row without a code of its own takes the next free code when it is stored. Rows with
// neither an identification nor an account (totals, dragged formulas) are skipped and listed.
// Knows no window and no terminal: progress goes to a callback that may ask to stop.
#pragma once

#include "ColumnasCarga.h"
#include "ConversionCarga.h"
#include "Hoja.h"
#include "ReglasCarga.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class DB_Dll;

struct ProblemaCarga {
    int fila = 0;    // row number in the spreadsheet; 0 for the file as a whole
    QString columna; // the column's title in the file
    QString mensaje;
    bool aviso = false; // a warning: the row is still stored
};

struct FilaLote {
    enum class Estado { Pendiente, Valida, Rechazada, Grabada, NoGrabada, Omitida };
    int numero = 0;
    Estado estado = Estado::Pendiente;
    QString codigo; // the asset code given by the file, planned, or stored
    QMap<QString, QString> valores; // field → text, as the editor would hold them
    QMap<QString, QString> ajenas;  // field → why its figure is not taken (read in the other form)
    QString motivo;                 // why the row is skipped (Omitida)
    QMap<QString, QString> defectos; // field → why the file's cell cannot be taken as written
    QList<ProblemaCarga> problemas;
    bool tieneErrores() const {
        for (const ProblemaCarga& p : problemas)
            if (!p.aviso) return true;
        return false;
    }
    // The state as the window's grid and the report name it ("Se puede grabar", "Con problemas").
    QString NombreEstado() const;
};

class CargaLote {
  public:
    // Told after each row: rows done and total; returns true to stop.
    using Avance = std::function<bool(int hechas, int total)>;
    enum class Resultado { Completo, ConRechazos, Detenido, Fallido };

    explicit CargaLote(DB_Dll& db);
    ~CargaLote();

    // Reads the file (the sheet named hoja, or the first visible one) and finds its columns.
    // False (and errorGeneral) when the file cannot be read or lacks a required column.
    bool Abrir(const QString& ruta, const QString& hoja = {});
    // The same from a sheet already read (tests, the window).
    bool Preparar(const Hoja& hoja);

    // Dry run: every row checked, nothing written.
    Resultado Validar(const Avance& avance = {});
    // Real run: each valid row stored in its own transaction; rows with problems skipped. With
    // todoONada all rows are stored in one transaction, or none: every row is still checked and
    // reported. A lost connection ends the run (Fallido) with what was stored said.
    Resultado Grabar(bool todoONada, const Avance& avance = {});

    QString ruta;
    QString errorGeneral;
    // Columns with values under a title the load does not know: the real run stores nothing and
    // the dry run reports it as an error. Empty when there are none.
    QString errorColumnas;
    bool conexionPerdida = false;
    bool corridaReal = false; // the last run was Grabar (rows not stored were not stored)
    QStringList supuestos; // what was assumed to read the file
    QList<FilaLote> filas;
    int grabadas = 0;
    ColumnasCarga columnas;

    int Validas() const;
    int Rechazadas() const;
    int Omitidas() const;
    int Avisos() const;
    // Every problem of every row, in row order.
    QList<ProblemaCarga> Problemas() const;

  private:
    // Checks the row and, when it passes, stores it (its code taken now when the file gives none).
    void GrabarFila(FilaLote& fila);
    // The rows counted as stored are not, after the all-or-nothing transaction was rolled back.
    void OlvidarGrabadas();
    // Whether the connection was lost during the row just done (the reconnect question answered
    // No, the connection closed, the all-or-nothing transaction gone, or a failed row whose
    // connection no longer answers).
    bool ConexionCaida(bool conTransaccion, bool filaConErrores);
    bool ValidarFila(FilaLote& fila);
    void RevisarRepetidos();
    QString CodigoParaGrabar(const FilaLote& fila);
    qint64 SiguienteDelRegistro();
    void Plausibilidad(FilaLote& fila, const QMap<QString, QString>& completos);
    void Problema(FilaLote& fila, const QString& campo, const QString& mensaje, bool aviso = false);

    DB_Dll& db_;
    ReglasCarga reglas_;
    ConversionCarga conversion_;
    QMap<qint64, int> codigosDelArchivo_; // codes the file gives → first row
    qint64 ultimoCodigo_ = 0;             // the last code planned for a row without one, or stored
    std::optional<qint64> siguienteAlComenzar_; // the next free code read at the run's start
    bool sinConexion_ = false;            // the session asked to end the program: connection lost
};
