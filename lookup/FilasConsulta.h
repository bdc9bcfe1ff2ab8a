// The rows of the list lookup as a table model: each row's values, its check mark and its stock
// colour, in the list's current order. The view draws only the rows it shows, so a list of tens
// of thousands of rows opens and searches without one widget item per cell.
//
// A cell's text is made from its value when it is needed (drawn, searched, sorted, returned): the
// first column's text is the value as text without its blanks at either end, the others the value
// as text. A column keeps its texts once they have been made for searching or sorting (a text
// value's text is shared, not copied), so that each key typed walks ready texts side by side.
//
// Rows are kept in the order the list shows them: sorting reorders them, so row i of the model
// is row i+1 of the list for finding as you type and for Aceptar.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QVariant>
#include <QVector>

class FilasConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Estado {
        bool marcada = false;
        qint8 color = -1;   // index into the colours set with PonerColores, -1 none
    };

    explicit FilasConsulta(QObject* parent = nullptr);

    // ---- the model ----
    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // Sorts by the cell texts of a column, as text (letter case counts), keeping the order of
    // equal rows; the selection follows its row.
    void sort(int columna, Qt::SortOrder orden = Qt::AscendingOrder) override;

    // ---- columns ----
    void PonerTitulos(const QStringList& titulos);
    QString Titulo(int columna) const { return titulos_.value(columna); }
    void PonerTitulo(int columna, const QString& titulo);
    int Columnas() const { return int(titulos_.size()); }

    // ---- rows ----
    void Vaciar();
    // Replaces every row at once (the load): the rows' values by column (a missing value reads
    // as empty) and, row by row, their marks and colours.
    void PonerFilas(QVector<QVector<QVariant>> valores, QVector<Estado> estados);
    void AgregarFila(const QString& texto, bool marcada);
    int Filas() const { return int(valores_.size()); }
    QString Texto(int fila, int columna) const;
    void PonerTexto(int fila, int columna, const QString& texto);
    bool Marcada(int fila) const { return fila >= 0 && fila < estados_.size() && estados_[fila].marcada; }
    void Marcar(int fila, bool marcada);
    void MarcarTodas(bool marcada);
    void InvertirMarcas();

    // Check boxes shown in the first column (the marks are kept either way).
    void MostrarCasillas(bool mostrar);
    bool Casillas() const { return casillas_; }

    // The text colours of the stock levels, and the font of coloured rows.
    void PonerColores(const QVector<QColor>& colores, const QFont& letra);
    // The colour of a row's cells; an invalid colour when the row has none.
    QColor Color(int fila) const;

    // The first row (0-based) whose cell in the column, leading blanks left out, starts with the
    // text, letter case ignored; -1 when none does. An empty text matches the first row.
    int PrimeraQueEmpieza(int columna, const QString& texto) const;

private:
    // The text of a cell made from its value.
    QString textoDe(int fila, int columna) const;
    // The texts of a column, made once.
    const QVector<QString>* textosColumna(int columna) const;
    void ordenarFilas(const QVector<int>& posiciones);

    QStringList titulos_;
    QVector<QVector<QVariant>> valores_;
    QVector<Estado> estados_;
    mutable QVector<QVector<QString>> textos_;   // by column; empty until made
    mutable QVector<qint8> soloTextos_;          // by column: -1 not known, 0 no, 1 every value a text
    // The last search's answer in each column. Typing goes letter by letter: a text that extends
    // the last one starts no row above the row the last one found (and none when it found none),
    // so the next search resumes there. Forgotten whenever the rows or their texts change.
    struct UltimaBusqueda {
        bool hecha = false;
        QString texto;
        int fila = -1;
    };
    mutable QVector<UltimaBusqueda> ultimas_;
    QVector<QColor> colores_;
    QFont letraColor_;
    bool casillas_ = false;
};
