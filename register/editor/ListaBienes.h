// The register as the editor's list page shows it: the assets in service, newest first, read a
// page at a time as the list scrolls (never the whole table), and narrowed as the user types to
// the assets whose code, identification, description or account starts with the text typed.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

class DB_Dll;

class ListaBienes : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Columna { Codigo, Identificacion, Descripcion, Cuenta, FechaCompra, Costo, CantidadColumnas };
    // Rows read by each statement.
    static constexpr int FilasPorPagina = 200;

    explicit ListaBienes(DB_Dll& db, QObject* parent = nullptr);

    // Reads the first page again: every asset in service, or, with a text, those whose column
    // starts with it (letter case and the text's edge blanks ignored). A text that goes on from
    // the one searched before in the same column, when every row that search found has been
    // read, narrows those rows without asking the database again, unless releer is set (the
    // register may have changed since).
    void Buscar(int columna, const QString& texto, bool releer = false);
    // Columns the user can search in (the date and the cost are not text).
    static bool Buscable(int columna);
    // The code of a row ("" for no row).
    QString CodigoDe(int fila) const;
    // The statement of one page: the rows after the code given (0: from the newest).
    QString Sentencia(qint64 antesDe) const;

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& padre) const override;
    void fetchMore(const QModelIndex& padre) override;

  private:
    // Appends the next page; false when the statement could not be read.
    void leerPagina();

    DB_Dll& db_;
    QVector<QVector<QString>> filas_;
    QVector<qint64> codigos_;
    int columnaBuscada_ = -1;
    QString textoBuscado_;
    bool hayMas_ = false;
};
