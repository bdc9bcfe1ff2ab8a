// Where each code of a hierarchy hangs: under the code added before it that is the longest
// prefix of its own, letter case ignored, or under the root. Keys are the tree's node keys,
// "A" followed by the code; the root's key "A" is always there and is a prefix of every key.
//
// Each key is looked up by its prefixes, longest first, in a hash of the keys added so far, so
// building a tree of n codes of length L takes about n·L lookups instead of n² comparisons.
// The tests' reference builder gives the same answers by comparing with every key added.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVector>

class ArbolPorPrefijos {
public:
    static constexpr int Raiz = -1;       // the parent is the root
    static constexpr int Repetida = -2;   // the key is already in the tree (letter case ignored)

    ArbolPorPrefijos();

    // The position (in the order of Agregar) of the parent the key would get; Raiz or Repetida.
    int Padre(const QString& clave) const;
    // Records the key as the next one; it must not be Repetida.
    void Agregar(const QString& clave);
    int Cantidad() const { return static_cast<int>(plegadas_.size()); }

    // The parent of each key as its position in claves (or Raiz); a repeated key gets Repetida
    // and is not added.
    static QVector<int> Padres(const QStringList& claves);

    // The key with letter case folded code point by code point, as case-insensitive comparison
    // does: "Ñ" and "ñ", "Σ" "σ" and "ς" fold alike, and the length never changes.
    static QString Plegar(const QString& clave);

private:
    int PadrePlegada(const QString& plegada) const;
    void AgregarPlegada(QString plegada);

    QList<QString> plegadas_;                 // owns the texts the hash's views point into
    QHash<QStringView, int> indices_;         // folded key -> position; "a" -> Raiz
    QString raiz_;
};
