// Watches the writes of a connection while it lives (installed on construction, the observer
// before it back on destruction): counts them, has the server refuse the n-th one (a statement
// the server refuses goes in its place, so that the caller meets a real database error at that
// very write), or stops the process for good right after the n-th one so that the test that
// started it can kill it there.
#pragma once

#include "ObservadorConexion.h"

class Conexion;

class ContadorEscrituras : public ObservadorConexion {
  public:
    explicit ContadorEscrituras(Conexion& cn);
    ~ContadorEscrituras() override;
    ContadorEscrituras(const ContadorEscrituras&) = delete;
    ContadorEscrituras& operator=(const ContadorEscrituras&) = delete;

    int escrituras = 0; // writes sent since installed (or since set back to 0)
    int fallar = 0;     // the write the server refuses (0: none)
    int pausa =
        0; // the write after which the process stops, saying "en pausa" on its standard error (0: none)

    // A copy of a test program started by its test learns from this variable of its
    // environment after which write it stops.
    static constexpr const char* VariablePausa = "BDU_PAUSA_TRAS_ESCRITURA";
    static int PausaPedida();

    QString AntesDeEscritura(const QString& sql) override;
    void TrasEscritura(const QString& sql) override;

  private:
    Conexion& cn_;
    ObservadorConexion* anterior_;
};
