// The program's exit statuses: one set for every way it runs (the editor, the subdiary, the
// initial load, the reconciliation and the export, the creation of the suite's tables). What
// each status means in each mode is listed with the modes themselves, in app/ModosPrograma.h.
#pragma once

namespace EstadoSalida {

enum Estado : int {
    Terminado = 0,       // done
    Detenido = 1,        // stopped by the user (or the user chose not to connect again)
    Fallido = 2,         // failed or refused: not connected, a file or the database unusable
    LineaIncompleta = 3, // the command line is incomplete or wrong: nothing was done
    ConDiferencias = 4,  // done, with findings: rows refused by the load, accounts that differ
    FilasRechazadas = ConDiferencias,
};

} // namespace EstadoSalida
