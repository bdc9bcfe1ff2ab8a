// The prefix tree built the plain way: each new key is compared with every key added before
// (root included), and the longest one it begins with, letter case ignored, is its parent.
// Building grows with the square of the number of keys; kept as the reference that the
// hashed builder (ArbolPorPrefijos) must match, parent for parent.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class ArbolPorPrefijosCuadratico {
public:
    static constexpr int Raiz = -1;
    static constexpr int Repetida = -2;

    ArbolPorPrefijosCuadratico();

    int Padre(const QString& clave) const;
    void Agregar(const QString& clave) { claves_.append(clave); }
    int Cantidad() const { return static_cast<int>(claves_.size()) - 1; }

    static QVector<int> Padres(const QStringList& claves);

private:
    QStringList claves_;   // the root "A" first, then the keys in the order added
};
