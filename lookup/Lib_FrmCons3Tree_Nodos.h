// The nodes of the tree lookup window as an item model: each node's key, text, parent and check
// mark in one list, numbered in the order they were added (the root is node 0). The view draws
// only the nodes it shows, so a tree of tens of thousands of codes opens without one widget item
// per node.
//
// A builder puts the nodes together apart (Comenzar, Agregar) and hangs them in the model at
// once (Colgar): the view sees the old tree or the new one, never one half built, even while an
// error dialog of the builder is open.
#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QString>

class NodosArbol : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int Ninguno = -1;

    explicit NodosArbol(QObject* padre = nullptr);

    // ---- the model: one column; the key is Qt::UserRole, the mark Qt::CheckStateRole ----
    QModelIndex index(int fila, int columna, const QModelIndex& padre = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& indice) const override;
    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    // A new check mark (the user's Space or click) goes through Marcar.
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    // ---- building ----
    // Empties the model and starts a tree apart; casillas: its nodes carry check boxes.
    void Comenzar(bool casillas);
    // A node under node padre (Ninguno: the root) of the tree being built; its number.
    int Agregar(int padre, QString clave, QString texto);
    // The tree built apart becomes the model's. Nothing when there is none.
    void Colgar();
    void Vaciar();
    // Reserves room for n more nodes in the tree being built.
    void Reservar(qsizetype n);

    // ---- the nodes (those being built, until Colgar) ----
    int Cantidad() const { return int(nodos_.size()); }
    QModelIndex Indice(int nodo) const;   // invalid for a node not hung yet
    int Nodo(const QModelIndex& indice) const;
    const QString& Texto(int nodo) const { return nodos_[nodo].texto; }
    const QString& Clave(int nodo) const { return nodos_[nodo].clave; }
    const QList<int>& Hijos(int nodo) const { return nodos_[nodo].hijos; }
    Qt::CheckState Marca(int nodo) const { return nodos_[nodo].marca; }
    // Sets a node's mark; a change is told by dataChanged and Marcado, no change tells nothing.
    void Marcar(int nodo, Qt::CheckState marca);

signals:
    void Marcado(int nodo);

private:
    struct Entrada {
        int padre;
        int fila;   // among its parent's children
        QString clave;
        QString texto;
        QList<int> hijos;
        Qt::CheckState marca = Qt::Unchecked;
    };
    QList<Entrada> nodos_;
    bool casillas_ = false;
    bool colgado_ = false;   // nodos_ is what the view shows
};
