// The subdiary's pairing rule over lines already in pairing order (each entry's lines together:
// debits, then credits, then the rest, each side by account), shared by the two ways that pair
// the lines in memory. An entry counts when one of its lines has its date in the range; its
// driving side (debits when they are at least as many as the credits) takes, line k, the other
// side's line k as its partner while there is one.
#pragma once

#include <QVector>

namespace SubdiariosPares {

struct Fila {
    int linea, pareja; // pareja -1 without a partner
};

struct Pares {
    QVector<int> asientos;    // first line of each entry that counts
    QVector<int> primeraFila; // first row of each of those entries, and one past the last
    QVector<Fila> filas;
};

// orden: the lines in pairing order; mismoAsiento(a, b) tells whether two lines belong to one
// entry; lado(l) is 1 debit, 2 credit, 3 neither; enRango(l) whether l's date is in the range.
template <class MismoAsiento, class Lado, class EnRango>
Pares Emparejar(const QVector<int>& orden, MismoAsiento mismoAsiento, Lado lado, EnRango enRango) {
    Pares p;
    p.filas.reserve(orden.size());
    for (qsizetype i = 0; i < orden.size();) {
        qsizetype fin = i + 1;
        while (fin < orden.size() && mismoAsiento(orden[i], orden[fin]))
            ++fin;
        int debe = 0, haber = 0;
        bool cuenta = false;
        for (qsizetype k = i; k < fin; ++k) {
            const int l = lado(orden[k]);
            debe += l == 1;
            haber += l == 2;
            cuenta = cuenta || enRango(orden[k]);
        }
        if (cuenta) {
            p.asientos.append(orden[i]);
            p.primeraFila.append(int(p.filas.size()));
            const bool debitos = debe >= haber;
            const qsizetype conduce = debitos ? i : i + debe, otro = debitos ? i + debe : i;
            const int cuantas = debitos ? debe : haber, parejas = debitos ? haber : debe;
            for (int k = 0; k < cuantas; ++k)
                p.filas.append({orden[conduce + k], k < parejas ? orden[otro + k] : -1});
        }
        i = fin;
    }
    p.primeraFila.append(int(p.filas.size()));
    return p;
}

} // namespace SubdiariosPares
