// SIGINT (Ctrl+C) and SIGTERM while a load runs from the command line: instead of the process
// ending half-way, the signal is noted and the load stops after the row in course, as the
// banner's stop does: an all-or-nothing load rolls its one transaction back, a load row by row
// keeps the rows already stored, and the report says which. A second signal ends the process at
// once (the database drops what was not committed).
#pragma once

#include <QString>

class SenalesCarga {
  public:
    SenalesCarga();  // takes the two signals
    ~SenalesCarga(); // gives them back as they were
    SenalesCarga(const SenalesCarga&) = delete;
    SenalesCarga& operator=(const SenalesCarga&) = delete;

    // The signal received since the object was made; 0 when none.
    static int Recibida();
    // "SIGINT", "SIGTERM".
    static QString Nombre(int senal);
};
