// The nodes of the tree lookup window: the model over them and their building.
#include "Lib_FrmCons3Tree_Nodos.h"

NodosArbol::NodosArbol(QObject* padre) : QAbstractItemModel(padre) {}

// Nodes are addressed by their number, kept as the index's internal id, so any index maps straight
// back to its entry in nodos_.
QModelIndex NodosArbol::index(int fila, int columna, const QModelIndex& padre) const {
    // Until Colgar, the model answers as empty. This matches the empty reset that Comenzar made
    // through Vaciar, so the view never reads a tree while Agregar is still filling it.
    if (!colgado_ || columna != 0 || fila < 0) return QModelIndex();
    if (!padre.isValid())   // the root alone at the top
        return fila == 0 && !nodos_.isEmpty() ? createIndex(0, 0, quintptr(0)) : QModelIndex();
    // A child's row is its position in its parent's list of children.
    const QList<int>& hijos = nodos_[Nodo(padre)].hijos;
    return fila < hijos.size() ? createIndex(fila, 0, quintptr(hijos[fila])) : QModelIndex();
}

QModelIndex NodosArbol::parent(const QModelIndex& indice) const {
    if (!indice.isValid()) return QModelIndex();
    // The parent's row is the fila stored when the parent was added. The root's padre is Ninguno,
    // so the root has no parent index.
    const int padre = nodos_[Nodo(indice)].padre;
    return padre == Ninguno ? QModelIndex() : createIndex(nodos_[padre].fila, 0, quintptr(padre));
}

int NodosArbol::rowCount(const QModelIndex& padre) const {
    if (!colgado_) return 0;
    // The top level holds only the root, as one row.
    if (!padre.isValid()) return nodos_.isEmpty() ? 0 : 1;
    return padre.column() == 0 ? int(nodos_[Nodo(padre)].hijos.size()) : 0;
}

int NodosArbol::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant NodosArbol::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid()) return QVariant();
    const Entrada& n = nodos_[Nodo(indice)];
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::EditRole: return n.texto;
    case Qt::UserRole: return n.clave;
    // The mark is given as the int of its Qt::CheckState. Without check boxes no mark is given, so
    // the view draws no box.
    case Qt::CheckStateRole: return casillas_ ? QVariant(int(n.marca)) : QVariant();
    default: return QVariant();
    }
}

bool NodosArbol::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    // Only check marks can be set, and only when the tree carries check boxes. Marcar does the
    // signalling.
    if (!indice.isValid() || rol != Qt::CheckStateRole || !casillas_) return false;
    Marcar(Nodo(indice), static_cast<Qt::CheckState>(valor.toInt()));
    return true;
}

Qt::ItemFlags NodosArbol::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | (casillas_ ? Qt::ItemIsUserCheckable : Qt::NoItemFlags);
}

// Vaciar resets the model to empty with colgado_ set. Clearing colgado_ afterwards needs no second
// reset, because the view already holds an empty model.
void NodosArbol::Comenzar(bool casillas) {
    Vaciar();
    casillas_ = casillas;
    colgado_ = false;
}

// A node's number is its position in nodos_. Its fila is the number of children its parent already
// had; for example, a parent with two children gives the new node fila 2. The parent must have
// been added before it.
int NodosArbol::Agregar(int padre, QString clave, QString texto) {
    const int numero = int(nodos_.size());
    int fila = 0;
    if (padre != Ninguno) {
        fila = int(nodos_[padre].hijos.size());
        nodos_[padre].hijos.append(numero);
    }
    nodos_.append(Entrada{padre, fila, std::move(clave), std::move(texto), {}});
    return numero;
}

void NodosArbol::Colgar() {
    // The reset makes the view query the new tree from scratch. A second call does nothing.
    if (colgado_) return;
    beginResetModel();
    colgado_ = true;
    endResetModel();
}

void NodosArbol::Vaciar() {
    beginResetModel();
    nodos_.clear();
    colgado_ = true;
    endResetModel();
}

void NodosArbol::Reservar(qsizetype n) {
    nodos_.reserve(nodos_.size() + n);
}

QModelIndex NodosArbol::Indice(int nodo) const {
    // The index is built from the stored fila, so it equals the one index() gives for the same
    // node.
    if (!colgado_ || nodo < 0 || nodo >= nodos_.size()) return QModelIndex();
    return createIndex(nodos_[nodo].fila, 0, quintptr(nodo));
}

int NodosArbol::Nodo(const QModelIndex& indice) const {
    return indice.isValid() && indice.model() == this ? int(indice.internalId()) : Ninguno;
}

void NodosArbol::Marcar(int nodo, Qt::CheckState marca) {
    if (nodos_[nodo].marca == marca) return;
    nodos_[nodo].marca = marca;
    // While the tree is being built, a mark is stored without any signal, so no cascade of marks
    // starts during building.
    if (!colgado_) return;
    const QModelIndex i = Indice(nodo);
    emit dataChanged(i, i, {Qt::CheckStateRole});
    emit Marcado(nodo);
}
