// A recordset read whole into memory: open with cursor and lock type, Bof/Eof, moves, record
// count, fields by name (letter case ignored) and position, AddNew/assign/Update as an INSERT,
// assign/Update of a fetched row as an UPDATE by its primary key, Close, all rows at once.
// Errors throw ErrorEjecucion (3021 no current record, 3265 unknown field, 3704 closed).
//
// Opened on a plain table name, it reads only the table's columns; its rows are read the first
// time something looks at them (a move, Bof/Eof, a field of a fetched row, the count). A
// recordset opened only to add rows therefore reads no row, however large the table; one
// opened on a statement (a row by its key) reads what the statement selects.
#pragma once

#include "ErrorEjecucion.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

class Conexion;
class QSqlQuery;

class Recordset {
public:
    enum { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
    enum { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };
    enum { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };

    int CursorType = adOpenForwardOnly;
    int LockType = adLockReadOnly;

    // Opens on a statement (translated by the connection) or a plain table name.
    void Open(const QString& fuente, Conexion& cn, int cursorType = -1, int lockType = -1, int opciones = -1);
    void Close();
    int State() const { return abierto_ ? 1 : 0; }
    bool Abierto() const { return abierto_; }

    bool Bof() const;
    bool Eof() const;  // (EOF itself is a C macro)
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    int RecordCount() const;
    int AbsolutePosition() const { return pos_ + 1; }

    int FieldCount() const { return static_cast<int>(nombres_.size()); }
    QString FieldName(int i) const;
    int IndiceCampo(const QString& nombre) const;  // -1 when absent; letter case ignored
    QVariant Fields(const QString& nombre) const;
    QVariant Fields(int i) const;
    void setField(const QString& nombre, const QVariant& valor);
    void setField(int i, const QVariant& valor);
    // How field i is defined: its size in characters as the driver reports it (or, where the
    // driver tells none, as the column's declared type writes it, VARCHAR(20)); -1 when nothing
    // tells. And the type of value the driver gives for it (valid even when there are no rows).
    int DefinedSize(int i) const { return i >= 0 && i < largos_.size() ? largos_[i] : -1; }
    QMetaType TipoCampo(int i) const { return i >= 0 && i < tipos_.size() ? tipos_[i] : QMetaType(); }

    void AddNew();
    void Update();
    void CancelUpdate();
    int EditMode() const { return modoEdicion_; }

    // Every row from the current one, as rows of values (the whole result when at the start).
    QVector<QVector<QVariant>> GetRows() const;

    // Filled by the connection when it runs a statement that returns rows.
    void Cargar(Conexion& cn, const QString& tabla, QSqlQuery& consulta);

private:
    const QVector<QVariant>& filaActual() const;
    // Reads the rows of a recordset opened on a table name, once; rows added before replace
    // nothing (they are in the table by then) and the position goes to the first row.
    void leerFilas() const;
    void exigirAbierto() const;
    void exigirEscribible() const;

    Conexion* cn_ = nullptr;
    QString tabla_;                  // the table the rows come from (for Update)
    QStringList nombres_;
    // While the rows are still unread (pendiente_), filas_ holds only the rows added since
    // the opening, and the current row is the last one added.
    mutable QVector<QVector<QVariant>> filas_;
    mutable int pos_ = 0;            // -1 BOF, size EOF
    mutable bool pendiente_ = false;
    QString consultaFilas_;          // what reads the rows while pendiente_
    bool abierto_ = false;
    int modoEdicion_ = adEditNone;
    QVector<QVariant> edicion_;      // the row being edited or added
    QVector<bool> modificados_;
    QVector<int> largos_;            // defined sizes, by field
    QVector<QMetaType> tipos_;       // value types, by field
};
