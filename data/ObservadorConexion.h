// What a connection tells whoever watches its writes: each write statement (INSERT, UPDATE,
// DELETE) before it goes to the server, and again once the server ran it. The program installs
// none; the tests install one to count the writes of a save, to have the server refuse one
// chosen write, or to stop a process right after one so that they can kill it there.
#pragma once

#include <QString>

class ObservadorConexion {
  public:
    virtual ~ObservadorConexion() = default;

    // The statement, as written, that goes to the server in place of the write (translated for
    // the platform as any other): the same write unless the observer gives another one.
    virtual QString AntesDeEscritura(const QString& sql) { return sql; }
    // The server ran the write (called with the statement as written).
    virtual void TrasEscritura(const QString& sql) { (void)sql; }
};
