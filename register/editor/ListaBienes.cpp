// The list page's register: pages of MA_BIENES in code order from the highest (the newest asset),
// each one statement limited to a page and continued after the last code read, so that opening
// the page and scrolling cost the same with ten assets or a hundred thousand.
#include "ListaBienes.h"

#include "ComillasSQL.h"
#include "DB_Dll.h"
#include "LibFunciones.h"
#include "Recordset.h"
#include <QRegularExpression>

namespace {

// Header titles in the order of the Columna enum and Columnas; headerData returns the title of
// each section.
const char* const Titulos[] = {"Código", "Identificación", "Descripción", "Cuenta", "Fecha de Compra", "Costo"};

// The column each list column shows; the code is searched as its digits.
const char* const Columnas[] = {"CODIGO", "SERIE", "DESCRIPCION", "CUENTA_CONTABLE", "FECHA_COMPRA", "COSTO"};

// The typed text as the start of a LIKE pattern: its own wildcards match only themselves.
QString Patron(const QString& texto) {
    QString patron;
    for (const QChar c : texto) {
        // Each of ! % _ [ gets a ! before it, the ESCAPE character Sentencia declares, so "10%"
        // becomes "10!%" and matches a literal percent sign.
        if (c == u'!' || c == u'%' || c == u'_' || c == u'[') patron += u'!';
        patron += c;
    }
    // The trailing % makes LIKE a starts-with match. ComillasDobladas runs after the escaping, on
    // the text that goes between quotes in Sentencia.
    return ComillasDobladas(patron) + u'%';
}

} // namespace

ListaBienes::ListaBienes(DB_Dll& db, QObject* parent) : QAbstractTableModel(parent), db_(db) {}

bool ListaBienes::Buscable(int columna) {
    // Relies on the enum order, with Codigo to Cuenta as 0 to 3, so FechaCompra, Costo and
    // out-of-range values are refused.
    return columna >= Codigo && columna <= Cuenta;
}

QString ListaBienes::Sentencia(qint64 antesDe) const {
    QString condicion = QStringLiteral(" WHERE FECHA_BAJA IS NULL");
    // antesDe is the lowest code read so far. With the descending order, a page ending at code
    // 4801 is followed by one with CODIGO < 4801.
    if (antesDe > 0) condicion += QStringLiteral(" AND CODIGO < ") + QString::number(antesDe);
    if (columnaBuscada_ >= 0) {
        const QString columna = QString::fromLatin1(Columnas[columnaBuscada_]);
        // The code is numeric, so it is cast to text for LIKE: the text 12 matches codes 12, 120
        // and 1234.
        const QString campo = columnaBuscada_ == Codigo ? QStringLiteral("CAST(CODIGO AS VARCHAR(20))") : columna;
        condicion += QStringLiteral(" AND ") + campo + QStringLiteral(" LIKE '") + Patron(textoBuscado_) +
                     QStringLiteral("' ESCAPE '!'");
    }
    return QStringLiteral("SELECT TOP %1 CODIGO, SERIE, DESCRIPCION, CUENTA_CONTABLE, FECHA_COMPRA, COSTO "
                          "FROM MA_BIENES")
               .arg(FilasPorPagina) +
           condicion + QStringLiteral(" ORDER BY CODIGO DESC");
}

void ListaBienes::Buscar(int columna, const QString& texto, bool releer) {
    const QString buscado = texto.trimmed();
    // -1 means no search: a column that cannot be searched, or a blank text, lists every asset in
    // service.
    const int columnaBuscada = Buscable(columna) && !buscado.isEmpty() ? columna : -1;
    // Narrowing in memory is right only when the earlier search in this column read every row it
    // found (hayMas_ false). Then every row matching the longer text is loaded: "ab" read 30 rows
    // in all, so "abc" filters those 30.
    if (!releer && !hayMas_ && columnaBuscada >= 0 && columnaBuscada == columnaBuscada_ &&
        buscado.startsWith(textoBuscado_, Qt::CaseInsensitive)) {
        // letter case folded as the database folds it
        beginResetModel();
        // Walks backwards so that removeAt shifts no row still to be checked; filas_ and codigos_
        // lose the same index, so they stay aligned.
        for (qsizetype i = filas_.size() - 1; i >= 0; --i) {
            if (filas_[i][columnaBuscada].startsWith(buscado, Qt::CaseInsensitive)) continue;
            filas_.removeAt(i);
            codigos_.removeAt(i);
        }
        textoBuscado_ = buscado;
        endResetModel();
        return;
    }
    beginResetModel();
    filas_.clear();
    codigos_.clear();
    textoBuscado_ = buscado;
    columnaBuscada_ = columnaBuscada;
    hayMas_ = true;
    endResetModel();
    // a code is digits: any other text names no asset
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    // The list stays empty with hayMas_ false, so canFetchMore never sends a statement for text
    // such as "ab" in the code column.
    if (columnaBuscada_ == Codigo && !digitos.match(textoBuscado_).hasMatch()) {
        hayMas_ = false;
        return;
    }
    leerPagina();
}

void ListaBienes::leerPagina() {
    // Cleared first, so a statement that cannot be opened leaves canFetchMore false instead of
    // asking again.
    hayMas_ = false;
    Recordset rs;
    // Rows arrive in descending code order, so the last code kept is the lowest one, and the next
    // page continues below it.
    db_.AbrirRecordset(Sentencia(codigos_.isEmpty() ? 0 : codigos_.last()), rs, nullptr,
                       Recordset::adOpenForwardOnly, Recordset::adLockReadOnly, -1, true);
    if (!rs.Abierto()) return;
    QVector<QVector<QString>> nuevas;
    QVector<qint64> codigos;
    for (const QVector<QVariant>& fila : rs.GetRows()) {
        QVector<QString> textos(CantidadColumnas);
        for (int c = 0; c < CantidadColumnas && c < fila.size(); ++c) {
            const QVariant valor = LibFunciones::ValorCampo(fila[c]);
            // A null or blank cost stays empty instead of showing as a zero amount.
            if (c == Costo)
                textos[c] = valor.isNull() || LibFunciones::ATexto(valor).trimmed().isEmpty()
                                ? QString()
                                : LibFunciones::FormatoImporte(valor.toDouble());
            else
                textos[c] = LibFunciones::ATexto(valor).trimmed();
        }
        codigos << fila.value(Codigo).toLongLong();
        nuevas << textos;
    }
    db_.CierraRecordset(rs);
    if (nuevas.isEmpty()) return;
    // A full page means more may follow. With exactly 200 rows left, one more statement returns
    // none, and the return above leaves hayMas_ false.
    hayMas_ = nuevas.size() == FilasPorPagina;
    beginInsertRows(QModelIndex(), int(filas_.size()), int(filas_.size() + nuevas.size() - 1));
    filas_ += nuevas;
    codigos_ += codigos;
    endInsertRows();
}

QString ListaBienes::CodigoDe(int fila) const {
    return fila >= 0 && fila < filas_.size() ? filas_[fila][Codigo] : QString();
}

int ListaBienes::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(filas_.size());
}

int ListaBienes::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : CantidadColumnas;
}

QVariant ListaBienes::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || indice.row() >= filas_.size()) return {};
    if (rol == Qt::DisplayRole) return filas_[indice.row()][indice.column()];
    if (rol == Qt::TextAlignmentRole && (indice.column() == Codigo || indice.column() == Costo))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ListaBienes::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (rol != Qt::DisplayRole || orientacion != Qt::Horizontal || seccion < 0 || seccion >= CantidadColumnas)
        return QAbstractTableModel::headerData(seccion, orientacion, rol);
    return QString::fromUtf8(Titulos[seccion]);
}

bool ListaBienes::canFetchMore(const QModelIndex& padre) const {
    // Only the root has rows; hayMas_ lets the view ask for the next page as it scrolls.
    return !padre.isValid() && hayMas_;
}

void ListaBienes::fetchMore(const QModelIndex& padre) {
    if (!padre.isValid() && hayMas_) leerPagina();
}
