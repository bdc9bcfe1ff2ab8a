// The rows of the list lookup as a table model.
#include "FilasConsulta.h"

#include "LibFunciones.h"
#include "TextoConsulta.h"

#include <algorithm>
#include <numeric>

namespace {

// Points into the variant's own storage, valid only while that variant lives unchanged; any
// non-text type gives null.
const QString* ComoTexto(const QVariant& valor) {
    return valor.typeId() == QMetaType::QString ? static_cast<const QString*>(valor.constData()) : nullptr;
}

// A value that reads as a text as it is: a text, or nothing (NULL reads as empty).
bool EsTextoTal(const QVariant& valor) { return !valor.isValid() || valor.isNull() || ComoTexto(valor); }

// Without the blanks at either end (the first column's text).
QStringView SinBlancos(QStringView texto) {
    while (!texto.isEmpty() && texto.front() == u' ') texto = texto.mid(1);
    while (!texto.isEmpty() && texto.back() == u' ') texto.chop(1);
    return texto;
}

} // namespace

FilasConsulta::FilasConsulta(QObject* parent) : QAbstractTableModel(parent) {}

// A flat table: no index has children.
int FilasConsulta::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : int(valores_.size()); }

int FilasConsulta::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : int(titulos_.size()); }

// A short row's missing cell reads as an invalid QVariant and goes through LibFunciones'
// conversion like any non-text; column 0 is trimmed so searches and sorts on it ignore end blanks.
QString FilasConsulta::textoDe(int fila, int columna) const {
    const QVariant valor = valores_[fila].value(columna);
    const QString* texto = ComoTexto(valor);
    const QString t = texto ? *texto : LibFunciones::ATexto(LibFunciones::ValorCampo(valor));
    return columna == 0 ? TextoConsulta::Recortar(t) : t;
}

// Caches the column's texts for sort and search. soloTextos_ holds -1 unchecked, 1 every cell a
// text or null, 0 otherwise; the check runs once until the next PonerFilas. A cache is complete
// only when its size equals the row count, and an incomplete one is rebuilt whole. Null only for a
// negative column.
const QVector<QString>* FilasConsulta::textosColumna(int columna) const {
    if (columna < 0) return nullptr;
    if (soloTextos_.size() <= columna) soloTextos_.resize(columna + 1, -1);
    if (textos_.size() <= columna) textos_.resize(columna + 1);
    if (soloTextos_[columna] < 0) {
        soloTextos_[columna] = 1;
        for (const QVector<QVariant>& fila : valores_)
            if (columna < fila.size() && !EsTextoTal(fila[columna])) {
                soloTextos_[columna] = 0;
                break;
            }
    }
    QVector<QString>& textos = textos_[columna];
    if (soloTextos_[columna] == 1) {
        // Texts already: the column's texts side by side (shared, not copied) walk faster than
        // the rows' values; the first column's without their blanks at either end.
        if (textos.size() != valores_.size()) {
            textos.resize(valores_.size());
            for (int i = 0; i < valores_.size(); ++i) {
                const QString* t = columna < valores_[i].size() ? ComoTexto(valores_[i][columna]) : nullptr;
                // Null or missing cells become empty texts.
                textos[i] = !t ? QString() : columna == 0 ? TextoConsulta::Recortar(*t) : *t;
            }
        }
        return &textos;
    }
    if (textos.size() != valores_.size()) {
        textos.resize(valores_.size());
        for (int i = 0; i < valores_.size(); ++i) textos[i] = textoDe(i, columna);
    }
    return &textos;
}

QVariant FilasConsulta::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || indice.row() >= valores_.size()) return {};
    // The row is checked only against valores_; PonerFilas and AgregarFila keep estados_ the same
    // length.
    const Estado& estado = estados_[indice.row()];
    switch (rol) {
    case Qt::DisplayRole: return Texto(indice.row(), indice.column());
    case Qt::CheckStateRole:
        if (casillas_ && indice.column() == 0) return estado.marcada ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        // Colour index -1, or one beyond colores_, keeps the view's default colour and font.
        if (estado.color >= 0 && estado.color < colores_.size()) return colores_[estado.color];
        return {};
    case Qt::FontRole:
        if (estado.color >= 0 && estado.color < colores_.size()) return letraColor_;
        return {};
    default: return {};
    }
}

bool FilasConsulta::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    if (!indice.isValid() || indice.row() >= valores_.size()) return false;
    if (rol == Qt::CheckStateRole && casillas_ && indice.column() == 0) {
        // Marcar emits dataChanged itself and does nothing when the mark is unchanged.
        Marcar(indice.row(), valor.toInt() == Qt::Checked);
        return true;
    }
    return false;
}

QVariant FilasConsulta::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole) return titulos_.value(seccion);
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
}

Qt::ItemFlags FilasConsulta::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (casillas_ && indice.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

// Stable, case-sensitive ordinal sort on the column's texts, column 0 without end blanks; equal
// texts keep their order in either direction since descending only flips the comparison. The
// layout signals let views carry selections over through persistent indexes.
void FilasConsulta::sort(int columna, Qt::SortOrder orden) {
    if (columna < 0 || valores_.size() < 2) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QVector<QString>* textos = textosColumna(columna);
    auto vista = [&](int i) -> QStringView {
        if (textos) return (*textos)[i];
        const QString* t = columna < valores_[i].size() ? ComoTexto(valores_[i][columna]) : nullptr;
        if (!t) return {};
        return columna == 0 ? SinBlancos(*t) : QStringView(*t);
    };
    // posiciones[k] is the old row that ends at position k.
    QVector<int> posiciones(valores_.size());
    std::iota(posiciones.begin(), posiciones.end(), 0);
    std::stable_sort(posiciones.begin(), posiciones.end(), [&](int a, int b) {
        const int c = vista(a).compare(vista(b), Qt::CaseSensitive);
        return orden == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    ordenarFilas(posiciones);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FilasConsulta::ordenarFilas(const QVector<int>& posiciones) {
    QVector<int> nuevaPosicion(posiciones.size());
    // The inverse map, old row to new: posiciones {2,0,1} gives nuevaPosicion {1,2,0}.
    for (int i = 0; i < posiciones.size(); ++i) nuevaPosicion[posiciones[i]] = i;
    auto reordenar = [&](auto& vector) {
        std::remove_reference_t<decltype(vector)> ordenado;
        ordenado.reserve(vector.size());
        for (const int p : posiciones) ordenado.append(std::move(vector[p]));
        vector = std::move(ordenado);
    };
    // The remembered search match is a row number, so it is dropped when rows move.
    ultimas_.clear();
    reordenar(valores_);
    reordenar(estados_);
    // Only complete caches are reordered; an incomplete one would be rebuilt anyway.
    for (QVector<QString>& textos : textos_)
        if (textos.size() == posiciones.size()) reordenar(textos);
    // Persistent indexes, such as the selection and current item, follow their rows.
    const QModelIndexList antes = persistentIndexList();
    QModelIndexList despues;
    despues.reserve(antes.size());
    for (const QModelIndex& i : antes) despues.append(index(nuevaPosicion[i.row()], i.column()));
    changePersistentIndexList(antes, despues);
}

void FilasConsulta::PonerTitulos(const QStringList& titulos) {
    // A reset, since the column count can change.
    beginResetModel();
    titulos_ = titulos;
    endResetModel();
}

void FilasConsulta::PonerTitulo(int columna, const QString& titulo) {
    if (columna < 0 || columna >= titulos_.size()) return;
    titulos_[columna] = titulo;
    emit headerDataChanged(Qt::Horizontal, columna, columna);
}

void FilasConsulta::Vaciar() { PonerFilas({}, {}); }

// estados is padded with default Estado values or cut to the row count; all caches are dropped, so
// column texts are rebuilt at the next sort or search.
void FilasConsulta::PonerFilas(QVector<QVector<QVariant>> valores, QVector<Estado> estados) {
    beginResetModel();
    ultimas_.clear();
    valores_ = std::move(valores);
    estados_ = std::move(estados);
    estados_.resize(valores_.size());
    textos_.clear();
    soloTextos_.clear();
    endResetModel();
}

// The new row has one cell, the text, and no colour (-1); complete column caches are extended so
// they stay complete.
void FilasConsulta::AgregarFila(const QString& texto, bool marcada) {
    const int fila = int(valores_.size());
    ultimas_.clear();
    beginInsertRows({}, fila, fila);
    valores_.append(QVector<QVariant>{texto});
    estados_.append(Estado{marcada, -1});
    for (int c = 0; c < textos_.size(); ++c)
        if (textos_[c].size() == fila) textos_[c].append(textoDe(fila, c));
    endInsertRows();
}

QString FilasConsulta::Texto(int fila, int columna) const {
    if (fila < 0 || fila >= valores_.size() || columna < 0) return {};
    // A complete cache answers directly; otherwise the text is computed anew.
    if (columna < textos_.size() && textos_[columna].size() == valores_.size()) return textos_[columna][fila];
    return textoDe(fila, columna);
}

void FilasConsulta::PonerTexto(int fila, int columna, const QString& texto) {
    if (fila < 0 || fila >= valores_.size() || columna < 0) return;
    ultimas_.clear();
    QVector<QVariant>& valores = valores_[fila];
    // A short row is widened with invalid cells up to the column.
    if (columna >= valores.size()) valores.resize(columna + 1);
    valores[columna] = texto;
    if (columna < textos_.size() && textos_[columna].size() == valores_.size()) textos_[columna][fila] = textoDe(fila, columna);
    emit dataChanged(index(fila, columna), index(fila, columna), {Qt::DisplayRole});
}

void FilasConsulta::Marcar(int fila, bool marcada) {
    // No change, no signal; the signal is also skipped when checkboxes are hidden, since data then
    // gives no check state.
    if (fila < 0 || fila >= estados_.size() || estados_[fila].marcada == marcada) return;
    estados_[fila].marcada = marcada;
    if (casillas_) emit dataChanged(index(fila, 0), index(fila, 0), {Qt::CheckStateRole});
}

void FilasConsulta::MarcarTodas(bool marcada) {
    for (Estado& e : estados_) e.marcada = marcada;
    if (casillas_ && !estados_.isEmpty())
        emit dataChanged(index(0, 0), index(int(estados_.size()) - 1, 0), {Qt::CheckStateRole});
}

void FilasConsulta::InvertirMarcas() {
    for (Estado& e : estados_) e.marcada = !e.marcada;
    if (casillas_ && !estados_.isEmpty())
        emit dataChanged(index(0, 0), index(int(estados_.size()) - 1, 0), {Qt::CheckStateRole});
}

void FilasConsulta::MostrarCasillas(bool mostrar) {
    // A reset, since column 0's flags and check state change for every row.
    if (mostrar == casillas_) return;
    beginResetModel();
    casillas_ = mostrar;
    endResetModel();
}

// No signal is emitted; rows already shown are not told of the change.
void FilasConsulta::PonerColores(const QVector<QColor>& colores, const QFont& letra) {
    colores_ = colores;
    letraColor_ = letra;
}

QColor FilasConsulta::Color(int fila) const {
    if (fila < 0 || fila >= estados_.size()) return {};
    const qint8 c = estados_[fila].color;
    return c >= 0 && c < colores_.size() ? colores_[c] : QColor();
}

// Incremental type-ahead: the first row whose column text, leading blanks skipped, begins with
// texto ignoring case. When texto extends the previous search on this column, rows before the
// previous match cannot match and the scan starts there: typing "ab" after "a" matched row 5
// starts at row 5. If the shorter text matched nothing, the longer fails at once. Any row change
// clears ultimas_.
int FilasConsulta::PrimeraQueEmpieza(int columna, const QString& texto) const {
    if (columna < 0) return -1;
    const QVector<QString>* textos = textosColumna(columna);
    if (ultimas_.size() <= columna) ultimas_.resize(columna + 1);
    UltimaBusqueda& ultima = ultimas_[columna];
    int desde = 0;
    if (ultima.hecha && QStringView(texto).startsWith(ultima.texto, Qt::CaseInsensitive)) {
        if (ultima.fila < 0) return -1;
        desde = ultima.fila;
    }
    // Recorded before the scan, so a failed search leaves -1 and makes a longer text fail at once.
    ultima = {true, texto, -1};
    for (int i = desde; i < valores_.size(); ++i) {
        QStringView valor;
        if (textos) {
            valor = (*textos)[i];
        } else if (columna < valores_[i].size()) {
            if (const QString* t = ComoTexto(valores_[i][columna])) valor = *t;
        }
        while (!valor.isEmpty() && valor.front() == u' ') valor = valor.mid(1);
        // Remembers the match as the start for the next, longer text.
        if (valor.startsWith(texto, Qt::CaseInsensitive)) return ultima.fila = i;
    }
    return -1;
}
