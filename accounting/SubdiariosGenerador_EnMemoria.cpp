// The in-memory way of the subdiary work table: every line of the selected entries in one
// ordered read (entries in month, number and year order, lines in account order), the chart of
// accounts read once, rows paired in memory and written by bound multi-row inserts.
#include "SubdiariosGenerador.h"

#include "DB_Dll.h"
#include "SubdiariosValores.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace SubdiariosValores;

namespace {

// Columns of the ordered read.
enum Col {
    cPeriodo,
    cMes,
    cNumero,
    cDebeHaber,
    cCuenta,
    cImporte,
    cDetalle,
    cFecha,
    cTC,
    cSucursal,
    cNumeroCbte,
    cLetra,
    cCabImporte
};

// Rows per insert statement (17 bound values each).
constexpr int FilasPorLote = 200;

const QString ColumnasFila = QStringLiteral(
    "Usuario, Periodo, Mes_Operativo, [numero asiento], Fecha, TC, Sucursal, Numero, letra, Cabimporte, "
    "cuenta_D, descripcion_D, importe_D, cuenta_H, descripcion_H, importe_H, Concepto");
constexpr int ValoresPorFila = 17;

QString sentenciaInsercion(int filas) {
    const QString una = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QString texto =
        QStringLiteral("INSERT INTO AUX_SUBDIARIOS (") + ColumnasFila + QStringLiteral(") VALUES ");
    texto.reserve(texto.size() + filas * (una.size() + 2));
    for (int i = 0; i < filas; ++i) {
        if (i) texto += QStringLiteral(", ");
        texto += una;
    }
    return texto;
}

} // namespace

void SubdiariosGenerador::AbrirEnMemoria() {
    // Every line of each entry that has a line in the range, as the entry's own lines are
    // read whatever their date.
    Recordset rs;
    Paso([&] {
        db_.AbrirRecordset(
            QStringLiteral(
                "SELECT L.Periodo, L.MES_OPERATIVO, L.[NUMERO ASIENTO], L.[DEBE-HABER], L.Cuenta, L.Importe, "
                "L.Detalle, L.Fecha, L.TC, L.Sucursal, L.Numero, L.letra, L.Cabimporte "
                "FROM MV_ASIENTOS L WHERE RTRIM(LTRIM(L.TIPO_REG)) = '") +
                tipo_ +
                QStringLiteral(
                    "' AND EXISTS (SELECT 1 FROM MV_ASIENTOS E WHERE RTRIM(LTRIM(E.TIPO_REG)) = '") +
                tipo_ + QStringLiteral("' AND E.FECHA >= ") + desde_ + QStringLiteral(" AND E.FECHA <= ") +
                hasta_ +
                QStringLiteral(" AND E.Periodo = L.Periodo AND E.MES_OPERATIVO = L.MES_OPERATIVO"
                               " AND E.[NUMERO ASIENTO] = L.[NUMERO ASIENTO])"
                               " ORDER BY L.MES_OPERATIVO, L.[NUMERO ASIENTO], L.Periodo, L.Cuenta, L.ID"),
            rs, nullptr, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly, -1);
    });
    Paso([&] {
        lineas_ = rs.GetRows();
        rs.Close();
        asientos_.clear();
        const auto mismaClave = [&](int a, int b) {
            return lineas_[a][cPeriodo] == lineas_[b][cPeriodo] && lineas_[a][cMes] == lineas_[b][cMes] &&
                   lineas_[a][cNumero] == lineas_[b][cNumero];
        };
        for (int i = 0; i < lineas_.size(); ++i) {
            if (i > 0 && mismaClave(i, i - 1)) {
                asientos_.last().ultima = i + 1;
                continue;
            }
            Asiento a;
            a.periodo = ComoTexto(lineas_[i][cPeriodo]);
            a.mes = ComoTexto(lineas_[i][cMes]);
            a.numero = ComoTexto(lineas_[i][cNumero]);
            a.primera = i;
            a.ultima = i + 1;
            asientos_.append(a);
        }
    });
    if (asientos_.isEmpty()) return;
    Paso([&] {
        db_.AbrirRecordset(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS"), rs, nullptr,
                           Recordset::adOpenForwardOnly, Recordset::adLockReadOnly, -1);
    });
    Paso([&] {
        descripciones_.clear();
        const auto filas = rs.GetRows();
        descripciones_.reserve(filas.size());
        for (const auto& f : filas) {
            const QString clave = ClaveCuenta(ComoTexto(f[0]));
            if (!descripciones_.contains(clave)) descripciones_.insert(clave, ComoTexto(f[1]));
        }
        rs.Close();
    });
}

// The account's name as the lookup of one code gives it: its DESCRIPCION as text, the empty
// text when the account is not in the chart.
QVariant SubdiariosGenerador::Descripcion(const QVariant& cuenta) const {
    const auto it = descripciones_.constFind(ClaveCuenta(cuenta.toString()));
    return it == descripciones_.constEnd() ? QVariant(QStringLiteral("")) : QVariant(*it);
}

void SubdiariosGenerador::EscribirEnMemoria(const Asiento& a) {
    Paso([&] {
        QVector<int> debe, haber;
        for (int k = a.primera; k < a.ultima; ++k) {
            switch (Lado(lineas_[k][cDebeHaber])) {
            case 'D':
                debe.append(k);
                break;
            case 'H':
                haber.append(k);
                break;
            default:
                break;
            }
        }
        const bool porDebe = debe.size() >= haber.size();
        const QVector<int>& conductora = porDebe ? debe : haber;
        const QVector<int>& otra = porDebe ? haber : debe;
        for (int j = 0; j < conductora.size(); ++j) {
            const QVector<QVariant>& l = lineas_[conductora[j]];
            const QVector<QVariant>* pareja = j < otra.size() ? &lineas_[otra[j]] : nullptr;
            const QVector<QVariant>* lineaDebe = porDebe ? &l : pareja;
            const QVector<QVariant>* lineaHaber = porDebe ? pareja : &l;
            QVariantList fila;
            fila.reserve(ValoresPorFila);
            fila << Usuario << Numerico(l[cPeriodo]) << Numerico(l[cMes]) << l[cNumero]
                 << (porDebe ? ComoTexto(l[cFecha]) : FechaCorta(l[cFecha])) << ComoTexto(l[cTC])
                 << ComoTexto(l[cSucursal]) << ComoTexto(l[cNumeroCbte]) << ComoTexto(l[cLetra])
                 << l[cCabImporte];
            for (const QVector<QVariant>* lado : {lineaDebe, lineaHaber}) {
                if (lado) {
                    const QString cuenta = ComoTexto((*lado)[cCuenta]);
                    fila << cuenta << Descripcion(cuenta) << (*lado)[cImporte];
                } else {
                    // No partner line: the columns keep the table's default.
                    fila << QVariant() << QVariant() << QVariant();
                }
            }
            fila << ComoTexto(l[cDetalle]);
            pendientes_ += fila;
            ++filasPendientes_;
        }
    });
    if (filasPendientes_ >= FilasPorLote) VolcarPendientes();
}

void SubdiariosGenerador::VolcarPendientes() {
    if (filasPendientes_ == 0) return;
    Q_ASSERT(pendientes_.size() == filasPendientes_ * ValoresPorFila);
    // The statement is translated and prepared once for each number of rows (a full batch and
    // the last one), then only its values change.
    Paso([&] {
        Conexion& cn = db_.gCnn;
        cn.ExigirAbierta();
        if (!insercion_ || filasInsercion_ != filasPendientes_) {
            SoltarInsercion();
            textoInsercion_ = sentenciaInsercion(filasPendientes_);
            auto q = std::make_unique<QSqlQuery>(cn.db());
            if (!q->prepare(cn.TextoParaServidor(textoInsercion_)))
                cn.Fallar(q->lastError(), textoInsercion_);
            insercion_ = std::move(q);
            filasInsercion_ = filasPendientes_;
        }
        cn.Errors.clear();
        if (cn.AlEjecutar) cn.AlEjecutar(textoInsercion_);
        for (int i = 0; i < pendientes_.size(); ++i)
            insercion_->bindValue(i, pendientes_.at(i));
        if (!insercion_->exec()) cn.Fallar(insercion_->lastError(), textoInsercion_);
        filasEscritas_ += filasPendientes_;
    });
    pendientes_.clear();
    filasPendientes_ = 0;
}

void SubdiariosGenerador::SoltarInsercion() {
    insercion_.reset();
    textoInsercion_.clear();
    filasInsercion_ = 0;
}
