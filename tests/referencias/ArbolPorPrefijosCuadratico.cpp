// The reference builder of prefix trees: a comparison with every key added so far.
#include "ArbolPorPrefijosCuadratico.h"

// Position 0 of claves_ always holds the root "A", so the key at index i in claves_ is tree
// position i - 1.
ArbolPorPrefijosCuadratico::ArbolPorPrefijosCuadratico() : claves_{QStringLiteral("A")} {}

int ArbolPorPrefijosCuadratico::Padre(const QString& clave) const {
    int mejor = -2;
    qsizetype largoMejor = -1;
    for (qsizetype i = 0; i < claves_.size(); ++i) {
        const QString& existente = claves_[i];
        if (existente.size() > largoMejor && clave.startsWith(existente, Qt::CaseInsensitive)) {
            mejor = int(i) - 1;   // the root is position -1
            largoMejor = existente.size();
        }
    }
    // A match as long as the key itself means an earlier key equal to it apart from case, the root
    // included: Padre("a") gives Repetida.
    if (largoMejor == clave.size()) return Repetida;
    return mejor < 0 ? Raiz : mejor;
}

QVector<int> ArbolPorPrefijosCuadratico::Padres(const QStringList& claves) {
    ArbolPorPrefijosCuadratico arbol;
    QVector<int> padres, entrada;
    padres.reserve(claves.size());
    for (qsizetype i = 0; i < claves.size(); ++i) {
        const int padre = arbol.Padre(claves[i]);
        // Padre counts positions among the added keys only, and a repeated key is never added, so
        // entrada turns a position back into an index of claves. For "AB", "ab", "ABC" the result
        // is -1, Repetida, 0.
        padres.append(padre < 0 ? padre : entrada[padre]);
        if (padre == Repetida) continue;
        arbol.Agregar(claves[i]);
        entrada.append(int(i));
    }
    return padres;
}
