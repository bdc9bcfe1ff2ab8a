// The ways the program runs, chosen by its command line: the first mode of the table whose key
// starts a piece of the line ("@Clave=valor;") runs; a line with none of them opens the editor.
// Every mode ends with a status of one set (library/EstadoSalida.h):
//
//   mode                  key                      windows             exit status
//   subdiary              @Subdiario               none                0 done, 1 stopped by the user,
//                                                                      2 failed, 3 line wrong
//   initial load          @Importar                none; without a     0 done, 1 stopped, 2 failed,
//                                                  path, the load      3 line wrong, 4 rows refused
//                                                  window (visible)
//   reconciliation,       @Conciliar, @Exportar    none                0 every account ties (or
//   export                                                             exported), 2 failed, 3 line
//                                                                      wrong, 4 an account differs
//   schedule of fixed  @Cuadro, @Ejercicio,      none                0 written, 2 failed, 3 line
//   assets             @Indices                                        wrong
//   schema creation       @CrearEsquema            none                0 created, 2 refused or
//                                                                      failed, 3 line wrong
//   editor                (none of the above)      the editor          0 closed, 1 the user chose
//                                                                      not to connect again, 2 not
//                                                                      connected or no display
//
// A line that asks for no mode but holds a key of one (@FechaCierre, @Hoja, @FechaHasta alone)
// is wrong: it ends with 3, and opens no window.
// In every mode a SQLite file named by the line (or the embedded default) that is not a database
// ends the run with 2 before anything else; a mode whose window cannot be shown ends with 2.
#pragma once

#include <QString>
#include <QStringList>

class DB_Dll;

struct ModoPrograma {
    // The windows a mode shows: none (every question is then answered without a display), one
    // that may run on an invisible platform (the editor, as tests drive it), or one a person
    // must see (the load window waits for a person).
    enum class Pantalla { Ninguna, Cualquiera, Visible };

    QStringList claves; // the keys that ask for it; none for the editor
    QString ventana;    // its window, for the message without a display
    // every key the mode reads besides the connection keys: one of them on a line that asks for
    // no mode (@FechaCierre without @Conciliar) makes the line wrong (status 3), never the editor
    const QStringList& (*propias)();
    Pantalla (*pantalla)(const QStringList& argumentos);
    int (*ejecutar)(const QStringList& argumentos, DB_Dll& db);

    // The mode the arguments ask for.
    static const ModoPrograma& Pedido(const QStringList& argumentos);
};
