/*
 * Keeps a query's whole result in memory as rows of QVariant, filled by Cargar from a QSqlQuery,
 * with a cursor position over those rows. Open on a bare table name reads only its columns at
 * first and fetches the rows through leerFilas when navigation or a count first needs them. Edits
 * go to a copy of the current row: setField or AddNew start it, and CancelUpdate drops it. Update
 * writes it through the connection as a parameterised INSERT or UPDATE, then into the cached rows.
 * On SQLite the driver's statement handle is read for declared types and sizes.
 */
#include "Recordset.h"

#include "Conexion.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

namespace {

// Every error raised here names "ADODB.Recordset" as its source.
ErrorEjecucion errorRecordset(qint32 numero, const char* descripcion) {
    return ErrorEjecucion(numero, QString::fromUtf8(descripcion), QStringLiteral("ADODB.Recordset"));
}

// SQLite keeps dates as text; they come back as dates, as from the other platforms. A column
// declared as text (an identification "2021-03-04") keeps the text stored.
QVariant valorLeido(const QVariant& v, Plataforma p, bool esTexto) {
    // Other platforms, columns declared as text, nulls and non-text values pass as they came.
    if ((p != Plataforma::SQLite && p != Plataforma::Access) || esTexto || v.isNull() ||
        v.typeId() != QMetaType::QString)
        return v;
    static const QRegularExpression fecha(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2}):(\d{2})(?:\.\d+)?)?$)"));
    const QString texto = v.toString();
    // "2021-03-04" has 10 characters and "2021-03-04 12:30:45.123" has 23; anything shorter or
    // longer is no date.
    if (texto.size() < 10 || texto.size() > 23) return v;
    // most texts are no date: the pattern runs only on those with the date's dashes in place
    if (texto[4] != u'-' || texto[7] != u'-' || !texto[0].isDigit()) return v;
    const auto m = fecha.match(texto);
    if (!m.hasMatch()) return v;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // An impossible date such as "2021-02-30" stays text.
    if (!d.isValid()) return v;
    if (m.captured(4).isEmpty()) return d;
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // Midnight gives only the date: "2021-03-04 00:00:00" becomes a QDate, and "2021-03-04
    // 12:30:00" a QDateTime. Fractions of a second are dropped.
    if (t == QTime(0, 0)) return d;
    return QDateTime(d, t);
}

sqlite3_stmt* sentenciaSqlite(const QSqlQuery& consulta) {
    const QVariant h = consulta.result() ? consulta.result()->handle() : QVariant();
    // The handle is unwrapped only when its type name is "sqlite3_stmt*"; any other driver gives
    // nullptr.
    return h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0
               ? *static_cast<sqlite3_stmt* const*>(h.constData())
               : nullptr;
}

// Which columns SQLite reads from a column declared as text (CHAR, VARCHAR, TEXT, CLOB); an
// expression has no declared type.
QVector<bool> textosDeclarados(const QSqlQuery& consulta, int columnas) {
    QVector<bool> textos(columnas, false);
    sqlite3_stmt* sentencia = sentenciaSqlite(consulta);
    if (!sentencia) return textos;
    for (int i = 0; i < columnas; ++i) {
        // An expression has a null declared type, which gives an empty array and so false.
        const QByteArray tipo = QByteArray(sqlite3_column_decltype(sentencia, i)).toUpper();
        textos[i] = tipo.contains("CHAR") || tipo.contains("TEXT") || tipo.contains("CLOB");
    }
    return textos;
}

// The defined size of each column: what the driver reports; SQLite reports none, so there it is
// the size written in the column's declared type (VARCHAR(20) gives 20); -1 where nothing tells.
QVector<int> largosDefinidos(const QSqlQuery& consulta, const QSqlRecord& registro) {
    sqlite3_stmt* sentencia = sentenciaSqlite(consulta);
    static const QRegularExpression tamano(QStringLiteral(R"(\(\s*(\d+))"));
    QVector<int> largos(registro.count(), -1);
    for (int i = 0; i < registro.count(); ++i) {
        // A reported length of 0 or less becomes -1 first. On SQLite the first number in the
        // declared type is then used: "VARCHAR(20)" gives 20, "NUMERIC(10,2)" gives 10, and "TEXT"
        // stays -1.
        largos[i] = registro.field(i).length() > 0 ? registro.field(i).length() : -1;
        if (largos[i] > 0 || !sentencia) continue;
        const QRegularExpressionMatch m = tamano.match(QString::fromUtf8(sqlite3_column_decltype(sentencia, i)));
        if (m.hasMatch()) largos[i] = m.captured(1).toInt();
    }
    return largos;
}

// An inner "]" is doubled: "a]b" gives "[a]]b]".
QString corchetes(const QString& nombre) { return '[' + QString(nombre).replace(']', QStringLiteral("]]")) + ']'; }

} // namespace

void Recordset::Open(const QString& fuente, Conexion& cn, int cursorType, int lockType, int) {
    // An open recordset must be closed before it is opened again.
    if (abierto_)
        throw errorRecordset(CodigoError::ObjetoAbierto, "No se permite realizar esta operación si el objeto está abierto.");
    cn.ExigirAbierta();
    // A negative argument keeps the current cursor or lock type.
    if (cursorType >= 0) CursorType = cursorType;
    if (lockType >= 0) LockType = lockType;
    const QString texto = fuente.trimmed();
    // "CLIENTES" counts as a table; "SELECT * FROM CLIENTES" is a statement, because it has a
    // blank.
    const bool soloTabla = !texto.contains(' ') && !texto.isEmpty();
    // A table name: its columns now (a statement that selects no row, and fails as the full
    // read would on a missing table), its rows when first looked at.
    Recordset leido = cn.Execute(soloTabla ? QStringLiteral("SELECT * FROM ") + texto + QStringLiteral(" WHERE 1 = 0")
                                           : fuente);
    // When Execute gives back a recordset that is not open, this one is not replaced and error
    // 3704 is raised.
    if (!leido.abierto_)
        throw errorRecordset(3704, "No se permite realizar esta operación si el objeto está cerrado.");
    // The move assignment overwrites the cursor and lock types with those of the executed
    // recordset, so they are saved and put back.
    const int tipo = CursorType, bloqueo = LockType;
    *this = std::move(leido);
    CursorType = tipo;
    LockType = bloqueo;
    if (soloTabla) {
        pendiente_ = true;
        consultaFilas_ = QStringLiteral("SELECT * FROM ") + texto;
    }
}

void Recordset::leerFilas() const {
    // The read runs once per Open. Only the rows are taken from it; names, sizes and types stay
    // those of the first statement. The position goes back to the first row.
    if (!pendiente_) return;
    Recordset leido = cn_->Execute(consultaFilas_);
    filas_ = std::move(leido.filas_);
    pos_ = 0;
    pendiente_ = false;
}

void Recordset::Cargar(Conexion& cn, const QString& tabla, QSqlQuery& consulta) {
    cn_ = &cn;
    tabla_ = tabla;
    nombres_.clear();
    filas_.clear();
    const QSqlRecord registro = consulta.record();
    for (int i = 0; i < registro.count(); ++i) nombres_.append(registro.fieldName(i));
    largos_ = largosDefinidos(consulta, registro);
    tipos_.clear();
    for (int i = 0; i < registro.count(); ++i) tipos_.append(registro.field(i).metaType());
    const QVector<bool> textos = textosDeclarados(consulta, registro.count());
    // Every row is read now, each value through valorLeido.
    while (consulta.next()) {
        QVector<QVariant> fila(nombres_.size());
        for (int i = 0; i < fila.size(); ++i)
            fila[i] = valorLeido(consulta.value(i), cn.plataforma(), textos.at(i));
        filas_.append(std::move(fila));
    }
    // A failure while stepping goes to cn.Fallar before the recordset is marked open.
    if (consulta.lastError().isValid()) cn.Fallar(consulta.lastError());
    pos_ = 0;
    abierto_ = true;
    pendiente_ = false;
    modoEdicion_ = adEditNone;
}

void Recordset::Close() {
    // Closing a closed recordset raises. The table name and connection are kept.
    exigirAbierto();
    abierto_ = false;
    pendiente_ = false;
    filas_.clear();
    nombres_.clear();
    modoEdicion_ = adEditNone;
    pos_ = 0;
}

void Recordset::exigirAbierto() const {
    if (!abierto_) throw errorRecordset(CodigoError::ObjetoCerrado, "No se permite realizar esta operación si el objeto está cerrado.");
}

bool Recordset::Bof() const {
    exigirAbierto();
    // Deferred rows are read only when none are cached. An empty result is both BOF and EOF.
    if (filas_.isEmpty()) leerFilas();
    return filas_.isEmpty() || pos_ < 0;
}

bool Recordset::Eof() const {
    exigirAbierto();
    if (filas_.isEmpty()) leerFilas();
    return filas_.isEmpty() || pos_ >= filas_.size();
}

void Recordset::MoveFirst() {
    exigirAbierto();
    leerFilas();
    pos_ = 0;
}

void Recordset::MoveNext() {
    exigirAbierto();
    leerFilas();
    // With three rows, MoveNext from position 2 reaches 3, which is EOF; one more MoveNext raises.
    // MovePrevious likewise steps from 0 to -1, which is BOF.
    if (Eof()) throw errorRecordset(CodigoError::SinRegistroActual, "BOF o EOF es True, o el registro actual se eliminó.");
    ++pos_;
}

void Recordset::MovePrevious() {
    exigirAbierto();
    leerFilas();
    if (Bof()) throw errorRecordset(CodigoError::SinRegistroActual, "BOF o EOF es True, o el registro actual se eliminó.");
    --pos_;
}

void Recordset::MoveLast() {
    exigirAbierto();
    leerFilas();
    // An empty result leaves the position at 0, which Eof reports as the end.
    pos_ = filas_.isEmpty() ? 0 : filas_.size() - 1;
}

int Recordset::RecordCount() const {
    exigirAbierto();
    leerFilas();
    return filas_.size();
}

QString Recordset::FieldName(int i) const {
    exigirAbierto();
    if (i < 0 || i >= nombres_.size())
        throw errorRecordset(CodigoError::ElementoNoEncontrado, "No se encontró el elemento en la colección que corresponde al nombre o al ordinal pedido.");
    return nombres_[i];
}

int Recordset::IndiceCampo(const QString& nombre) const {
    // Trimmed and case-insensitive; the first match wins, and an unknown name gives -1. It does
    // not check that the recordset is open.
    const QString buscado = nombre.trimmed();
    for (int i = 0; i < nombres_.size(); ++i)
        if (nombres_[i].compare(buscado, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

const QVector<QVariant>& Recordset::filaActual() const {
    exigirAbierto();
    // While editing, the edit copy is the current row, so Fields reads pending values.
    if (modoEdicion_ != adEditNone) return edicion_;
    // a row just added is the current one without reading the others
    if (Bof() || Eof()) throw errorRecordset(CodigoError::SinRegistroActual, "BOF o EOF es True, o el registro actual se eliminó.");
    return filas_[pos_];
}

QVariant Recordset::Fields(int i) const {
    // The call only checks the range; an index out of range raises ElementoNoEncontrado.
    FieldName(i);
    return filaActual()[i];
}

QVariant Recordset::Fields(const QString& nombre) const {
    exigirAbierto();
    const int i = IndiceCampo(nombre);
    // An unknown name raises the same error as an index out of range.
    if (i < 0) FieldName(-1);
    return filaActual()[i];
}

void Recordset::exigirEscribible() const {
    exigirAbierto();
    // Error 3251 is raised for a read-only lock.
    if (LockType == adLockReadOnly)
        throw errorRecordset(3251, "El conjunto de registros actual no admite actualizaciones.");
}

void Recordset::setField(int i, const QVariant& valor) {
    FieldName(i);
    exigirEscribible();
    if (modoEdicion_ == adEditNone) {
        // The first change copies the current row, and raises when there is none. modificados_
        // records which columns Update will write.
        edicion_ = filaActual();
        modificados_ = QVector<bool>(nombres_.size(), false);
        modoEdicion_ = adEditInProgress;
    }
    edicion_[i] = valor;
    modificados_[i] = true;
}

void Recordset::setField(const QString& nombre, const QVariant& valor) {
    exigirAbierto();
    const int i = IndiceCampo(nombre);
    if (i < 0) FieldName(-1);
    setField(i, valor);
}

void Recordset::AddNew() {
    exigirEscribible();
    // AddNew while an edit is pending writes that edit first.
    if (modoEdicion_ != adEditNone) Update();
    edicion_ = QVector<QVariant>(nombres_.size());
    modificados_ = QVector<bool>(nombres_.size(), false);
    modoEdicion_ = adEditAdd;
}

void Recordset::CancelUpdate() {
    exigirAbierto();
    modoEdicion_ = adEditNone;
    edicion_.clear();
    modificados_.clear();
}

void Recordset::Update() {
    exigirEscribible();
    if (modoEdicion_ == adEditNone) return;
    // A recordset read from a statement has no table name, so it cannot be written.
    if (tabla_.isEmpty())
        throw errorRecordset(3251, "El conjunto de registros actual no admite actualizaciones.");
    QStringList columnas;
    QVariantList valores;
    for (int i = 0; i < nombres_.size(); ++i) {
        if (!modificados_[i]) continue;
        columnas.append(corchetes(nombres_[i]));
        valores.append(edicion_[i]);
    }
    if (modoEdicion_ == adEditAdd) {
        // When no field was set, no INSERT runs, but the empty row is still appended below.
        if (!columnas.isEmpty()) {
            QStringList marcas;
            for (int i = 0; i < columnas.size(); ++i) marcas.append(QStringLiteral("?"));
            // The number the database gives an automatic ID column (one left unassigned) reads
            // back at once.
            const int columnaId = IndiceCampo(QStringLiteral("ID"));
            // idAutomatico needs a column named ID, in any case, that was not set. With columns ID
            // and NOMBRE and only NOMBRE set, "INSERT INTO T ([NOMBRE]) VALUES (?)" runs and the
            // number returned goes into the ID column.
            const bool idAutomatico = columnaId >= 0 && !modificados_[columnaId];
            const QVariant id = cn_->EjecutarConValores(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                            .arg(tabla_, columnas.join(QStringLiteral(", ")),
                                                                 marcas.join(QStringLiteral(", "))),
                                                        valores, idAutomatico);
            if (idAutomatico && id.isValid() && !id.isNull()) edicion_[columnaId] = id;
        }
        // The new row joins the cache as the current row.
        filas_.append(edicion_);
        pos_ = filas_.size() - 1;
    } else if (!columnas.isEmpty()) {
        // The row is found by its primary key, or by all its read values when it has none.
        const QVector<QVariant>& original = filas_[pos_];
        QStringList claves = cn_->ClavePrimaria(tabla_);
        QStringList condicion;
        QVariantList valoresCondicion;
        // With no primary key, every read column identifies the row. Null values are matched with
        // IS NULL, because "= NULL" never matches. With key ID = 7 and NOMBRE changed, "UPDATE T
        // SET [NOMBRE] = ? WHERE [ID] = ?" runs with the new name, then 7. The assigned values
        // come before the condition values, in placeholder order.
        const QStringList columnasClave = claves.isEmpty() ? nombres_ : claves;
        for (const QString& c : columnasClave) {
            const int i = IndiceCampo(c);
            // Key columns that the recordset did not read are left out of the condition.
            if (i < 0) continue;
            if (original[i].isNull()) {
                condicion.append(corchetes(nombres_[i]) + QStringLiteral(" IS NULL"));
            } else {
                condicion.append(corchetes(nombres_[i]) + QStringLiteral(" = ?"));
                valoresCondicion.append(original[i]);
            }
        }
        QStringList asignaciones;
        for (const QString& c : columnas) asignaciones.append(c + QStringLiteral(" = ?"));
        cn_->EjecutarConValores(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                    .arg(tabla_, asignaciones.join(QStringLiteral(", ")),
                                         condicion.join(QStringLiteral(" AND "))),
                                valores + valoresCondicion);
        // The cache takes the edited row as written; it is not read back from the server.
        filas_[pos_] = edicion_;
    }
    modoEdicion_ = adEditNone;
    edicion_.clear();
    modificados_.clear();
}

QVector<QVector<QVariant>> Recordset::GetRows() const {
    exigirAbierto();
    leerFilas();
    // From the current row to the end; at the first row or before it, every row.
    if (pos_ <= 0) return filas_;
    return filas_.mid(pos_);
}
