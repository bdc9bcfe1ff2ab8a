// A savepoint inside the connection's open transaction, so that one failed write can be undone
// and tried again without losing what the transaction already wrote (on PostgreSQL a failed
// statement otherwise spoils the whole transaction). A guard, as Transaccion: unless Liberar was
// called, the end of its scope goes back to the point and releases it. Deshacer goes back to the
// point now and keeps it; Liberar keeps what was written since.
//
// Going back keeps the connection's error list as it was: the failure being undone is the one
// the caller reports.
#pragma once

#include <QString>

class Conexion;

class PuntoGuardado {
  public:
    // Sets the point (runs a statement; raises the provider's error when it fails).
    PuntoGuardado(Conexion& cn, const QString& nombre);
    // Back to the point and released, unless released already (a connection that is gone has
    // dropped the transaction and its points with it).
    ~PuntoGuardado();
    PuntoGuardado(const PuntoGuardado&) = delete;
    PuntoGuardado& operator=(const PuntoGuardado&) = delete;

    void Deshacer();
    void Liberar();

  private:
    Conexion& cn_;
    QString nombre_;
    bool activo_ = true;
};
