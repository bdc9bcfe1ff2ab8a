// The subdiary work table filled the plain way, kept outside the program as the reference that
// the program's set-based way (SubdiariosGenerador) is checked and measured against: the list of
// entries, then for each entry its debit lines and its credit lines (two queries), each line's
// account name looked up on its own, each row added through the work table's recordset. The
// run itself (transaction, banner, stop question, error answer) is the generator's.
#pragma once

#include "Recordset.h"
#include "SubdiariosGenerador.h"

#include <memory>

class SubdiariosLineaPorLinea : public SubdiariosGenerador {
  public:
    using SubdiariosGenerador::SubdiariosGenerador;

  protected:
    void AbrirAsientos() override;
    bool UnoPorUno() const override { return true; }
    void EscribirAsientosDe(int primero, int ultimo) override;
    void CerrarAsientos() override {}
    void SoltarAsientos() override;

  private:
    void Escribir(const Asiento& a);
    void CopiarConductora(const Recordset& linea, bool esHaber);
    void CopiarLado(const Recordset& linea, bool esHaber);

    Recordset rsAsientos_, rsAux_, rsDebe_, rsHaber_;
};

// The ways the tests and benchmarks compare: the program's two and the reference.
enum class FormaSubdiario { PorTramos, PorTramosSQL, LineaPorLinea };

// A generator that works the given way.
std::unique_ptr<SubdiariosGenerador> GeneradorSubdiarios(DB_Dll& db, Dll_Display& cartel,
                                                         FormaSubdiario forma);
