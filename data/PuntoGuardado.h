// A savepoint inside the connection's open transaction, so that one failed write can be undone
// and tried again without losing what the transaction already wrote (on PostgreSQL a failed
// statement otherwise spoils the whole transaction). Deshacer returns to the point; Liberar
// keeps what was written since.
#pragma once

#include <QString>

class Conexion;

class PuntoGuardado {
  public:
    // Sets the point (runs a statement; raises the provider's error when it fails).
    PuntoGuardado(Conexion& cn, const QString& nombre);
    void Deshacer();
    void Liberar();

  private:
    Conexion& cn_;
    QString nombre_;
};
