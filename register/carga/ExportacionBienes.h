// The register out to a workbook in the initial load's own columns and titles (the template's),
// so that the file loads back as it is:
//   - sheet "Bienes" (the first, the one the load reads): one row per asset in service, with its
//     code, its own cost and, for an asset that carries an opening depreciation sheet, the sheet
//     figures of its depreciation row of the last closed year (the year before the active one);
//   - sheet "Mejoras": the improvements (asset code, number, date, amount, useful life,
//     percentage, year, description and the figures of their row of the last closed year). The
//     load creates new assets only: improvements are entered again in the editor, on the asset;
//   - sheet "Bajas": the assets written off, in the columns of "Bienes" plus the write-off date
//     and reason. They are not on the first sheet because loading them would bring them back
//     into service.
//   - sheet "Notas": per asset, what will not come back as it is (an account the load refuses,
//     an opening sheet missing, a revaluation), and what no asset carries back (the yearly
//     depreciation history: the load writes its own rows in zero for the years before).
// Texts are written as stored, character for character. Assets and improvements are ordered by
// code. The file is written whole or not at all.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What one asset of the workbook does not carry back through the load.
struct NotaExportacion {
    QString codigo, serie, nota;
};

class DB_Dll;

class ExportacionBienes {
  public:
    explicit ExportacionBienes(DB_Dll& db);

    // Writes the workbook. False, with error, when the register cannot be read or the file
    // cannot be written.
    bool Exportar(const QString& ruta);

    int bienes = 0, mejoras = 0, bajas = 0;
    QString error;
    QList<NotaExportacion> notas;
    // What the workbook never carries back, whatever the register holds.
    static const QStringList& NotasGenerales();
    // One sentence: what was written where, and what the load will not take back,
    // then one line per note of an asset.
    QString Resumen(const QString& ruta) const;

    static const QString HojaBienes, HojaMejoras, HojaBajas, HojaNotas;

    // The export of the command line ("@Exportar="): the summary to the standard output, or the
    // failure to the standard error; the exit status (library/EstadoSalida.h).
    static int EnLinea(DB_Dll& db, const QString& ruta);

  private:
    DB_Dll& db_;
};
