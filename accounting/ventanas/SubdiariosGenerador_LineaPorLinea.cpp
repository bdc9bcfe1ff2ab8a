// The line-by-line way of the subdiary work table: the list of entries, then for each entry its
// debit lines and its credit lines (two queries), each line's account name looked up on its own,
// each row added through the work table's recordset. Kept as the reference the in-memory way is
// measured and checked against.
#include "SubdiariosGenerador.h"

#include "DB_Dll.h"
#include "SubdiariosValores.h"

using namespace SubdiariosValores;

// Each opening and the copy loop run through Paso, so a failure gets the retry, go-on or leave
// answer.
void SubdiariosGenerador::AbrirLineaPorLinea() {
    Paso([&] {
        db_.AbrirRecordset(
            QStringLiteral("SELECT DISTINCT Periodo,[MES_OPERATIVO],[NUMERO ASIENTO] FROM MV_ASIENTOS "
                           "WHERE RTRIM(LTRIM(TIPO_REG)) = '") +
                tipo_ + QStringLiteral("' AND FECHA >= ") + desde_ + QStringLiteral(" AND FECHA <= ") +
                hasta_ + QStringLiteral(" ORDER BY [MES_OPERATIVO],[NUMERO ASIENTO]"),
            rsAsientos_, nullptr, Recordset::adOpenDynamic, Recordset::adLockReadOnly, -1);
    });
    // Used only to add rows.
    Paso([&] {
        db_.AbrirRecordset(QStringLiteral("SELECT * FROM AUX_SUBDIARIOS"), rsAux_, nullptr,
                           Recordset::adOpenDynamic, Recordset::adLockOptimistic, -1);
    });
    // asientos_ is cleared first; an empty recordset leaves it empty and skips MoveFirst.
    Paso([&] {
        asientos_.clear();
        if (rsAsientos_.Eof()) return;
        rsAsientos_.MoveFirst();
        while (!rsAsientos_.Eof()) {
            Asiento a;
            a.periodo = ComoTexto(rsAsientos_.Fields(QStringLiteral("Periodo")));
            a.mes = ComoTexto(rsAsientos_.Fields(QStringLiteral("Mes_Operativo")));
            a.numero = ComoTexto(rsAsientos_.Fields(QStringLiteral("numero asiento")));
            asientos_.append(a);
            rsAsientos_.MoveNext();
        }
    });
}

// The columns every row takes from its driving line; a credit line's date is written dd/mm/yy.
void SubdiariosGenerador::CopiarConductora(const Recordset& linea, bool esHaber) {
    // Every column is written in its own step, and valor runs inside that step. An error while
    // reading the line or while setting the field therefore affects only that one column when the
    // user goes on.
    const auto poner = [&](const char* campo, const std::function<QVariant()>& valor) {
        Paso([&] { rsAux_.setField(QString::fromLatin1(campo), valor()); });
    };
    poner("Usuario", [&] { return QVariant(Usuario); });
    poner("Periodo", [&] { return Numerico(linea.Fields(QStringLiteral("Periodo"))); });
    poner("Mes_Operativo", [&] { return Numerico(linea.Fields(QStringLiteral("Mes_Operativo"))); });
    poner("numero asiento", [&] { return linea.Fields(QStringLiteral("numero asiento")); });
    poner("Fecha", [&] {
        const QVariant fecha = linea.Fields(QStringLiteral("Fecha"));
        // esHaber is true when the driving side is credit; only then is the date shortened with
        // FechaCorta.
        return QVariant(esHaber ? FechaCorta(fecha) : ComoTexto(fecha));
    });
    for (const char* campo : {"TC", "Sucursal", "Numero", "letra"})
        poner(campo, [&] { return QVariant(ComoTexto(linea.Fields(QString::fromLatin1(campo)))); });
    poner("Cabimporte", [&] { return linea.Fields(QStringLiteral("Cabimporte")); });
}

// Account, its name in the chart of accounts and amount of one side's line.
void SubdiariosGenerador::CopiarLado(const Recordset& linea, bool esHaber) {
    // The suffix picks the debit (_D) or credit (_H) set of columns for account, description and
    // amount.
    const QString lado = esHaber ? QStringLiteral("_H") : QStringLiteral("_D");
    QString cuenta;
    Paso([&] {
        cuenta = ComoTexto(linea.Fields(QStringLiteral("Cuenta")));
        rsAux_.setField(QStringLiteral("cuenta") + lado, cuenta);
    });
    // Each line costs its own DatosTabla lookup in MA_CUENTAS by CODIGO.
    Paso([&] {
        rsAux_.setField(
            QStringLiteral("descripcion") + lado,
            ComoTexto(db_.DatosTabla(QStringLiteral("MA_CUENTAS"), cuenta, QStringLiteral("DESCRIPCION"),
                                     QStringLiteral("CODIGO"), 8, QString(), true, false)));
    });
    Paso([&] { rsAux_.setField(QStringLiteral("importe") + lado, linea.Fields(QStringLiteral("Importe"))); });
}

void SubdiariosGenerador::EscribirLineaPorLinea(const Asiento& a) {
    const QString comun = QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE RTRIM(LTRIM(TIPO_REG)) = '") +
                          tipo_ + QStringLiteral("' AND [NUMERO ASIENTO] = ") + a.numero +
                          QStringLiteral(" AND MES_OPERATIVO = ") + a.mes +
                          QStringLiteral(" AND RTRIM(LTRIM(PERIODO)) = ") + a.periodo;
    // Both sides share the entry's key filter and are read in account order. That order is what
    // sets the i-th debit line beside the i-th credit line.
    Paso([&] {
        db_.AbrirRecordset(comun + QStringLiteral(" AND [DEBE-HABER] = 'D' ORDER BY CUENTA"), rsDebe_,
                           nullptr, Recordset::adOpenDynamic, Recordset::adLockReadOnly, -1);
    });
    Paso([&] {
        db_.AbrirRecordset(comun + QStringLiteral(" AND [DEBE-HABER] = 'H' ORDER BY CUENTA"), rsHaber_,
                           nullptr, Recordset::adOpenDynamic, Recordset::adLockReadOnly, -1);
    });
    // Moving to the last row before RecordCount makes the count cover the whole side. An empty
    // side, where Bof and Eof are both true, is not moved.
    Paso([&] {
        if (!(rsDebe_.Bof() && rsDebe_.Eof())) rsDebe_.MoveLast();
    });
    Paso([&] {
        if (!(rsHaber_.Bof() && rsHaber_.Eof())) rsHaber_.MoveLast();
    });
    int d = 0, h = 0;
    Paso([&] { d = rsDebe_.RecordCount(); });
    Paso([&] { h = rsHaber_.RecordCount(); });

    // The side with more lines drives, and a tie goes to debit. For example, 3 debit lines and 2
    // credit lines give 3 rows; the third row has no credit partner.
    const bool porDebe = d >= h;
    Recordset& conductora = porDebe ? rsDebe_ : rsHaber_;
    Recordset& otra = porDebe ? rsHaber_ : rsDebe_;
    // An entry with no debit and no credit line has nothing to pair: no row.
    Paso([&] { conductora.MoveFirst(); });
    Paso([&] {
        if (!(otra.Bof() && otra.Eof())) otra.MoveFirst();
    });
    for (;;) {
        bool fin = true;
        Paso([&] { fin = conductora.Eof(); });
        if (fin) break;
        Paso([&] { rsAux_.AddNew(); });
        CopiarConductora(conductora, !porDebe);
        CopiarLado(conductora, !porDebe);
        // Concepto always comes from the driving line's Detalle.
        Paso([&] {
            rsAux_.setField(QStringLiteral("Concepto"),
                            ComoTexto(conductora.Fields(QStringLiteral("Detalle"))));
        });
        bool sinPareja = true;
        // Once the other side runs out, the remaining driving rows leave its columns unset.
        Paso([&] { sinPareja = otra.Eof(); });
        if (!sinPareja) {
            CopiarLado(otra, porDebe);
            Paso([&] { otra.MoveNext(); });
        }
        // The counter is raised in the same step as Update, so a row whose Update throws is not
        // counted.
        Paso([&] {
            rsAux_.Update();
            ++filasEscritas_;
        });
        Paso([&] { conductora.MoveNext(); });
    }
}
