// Small text tests the lookups make on statements and typed text, the suite's way: Trim removes
// blanks only, and searching ignores letter case.
#pragma once

#include <QString>

namespace TextoConsulta {

// Without blanks (only the blank character) at either end.
inline QString Recortar(const QString& texto) {
    qsizetype inicio = 0, fin = texto.size();
    while (inicio < fin && texto[inicio] == u' ') ++inicio;
    while (fin > inicio && texto[fin - 1] == u' ') --fin;
    return texto.mid(inicio, fin - inicio);
}

inline bool Contiene(const QString& texto, const QString& buscado) {
    return texto.contains(buscado, Qt::CaseInsensitive);
}

inline bool Iguales(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Whether `buscado` occurs in `texto` as the suite's InStr finds it: never in an empty text,
// always (an empty `buscado`) in any other.
inline bool Aparece(const QString& texto, const QString& buscado) {
    if (texto.isEmpty()) return false;
    return buscado.isEmpty() || texto.contains(buscado, Qt::CaseInsensitive);
}

} // namespace TextoConsulta
