// The two builders of the tree lookup window: the family tree, whose statement computes each
// family's parent, and the automatic tree, where a code hangs under the longest code added
// before it that it begins with.
#include "ArbolPorPrefijos.h"
#include "DB_Dll.h"
#include "Lib_FrmCons3Tree.h"
#include "Lib_FrmCons3Tree_Nodos.h"
#include "Pasos.h"

#include <QStringBuilder>
#include <QTreeView>

namespace {

const QString Raiz = QStringLiteral("A");

ManejadorError manejador(const QString& rutina) {
    return [rutina](const ErrorEjecucion& e) { return CNStuffContable::ReportarError(e, QVariant(), rutina); };
}

QString texto(const QVariant& valor) {
    return valor.isNull() ? QString() : valor.toString();
}

// Column i of a row; a row without it is an error of the statement, as a subscript out of range.
const QVariant& columna(const QVariantList& fila, int i) {
    if (i >= fila.size())
        throw ErrorEjecucion(9, QStringLiteral("El subíndice está fuera del intervalo"), QStringLiteral("bienesdeuso"));
    return fila[i];
}

QString textoNodo(const QVariantList& fila) {
    return texto(columna(fila, 0)) % QStringLiteral(" - ") % texto(columna(fila, 1));
}

// Runs paso for each row 0..n-1 as the steps of EjecutarPasos (4 the same row again, 5 the next
// row, anything else stops). Each step holds only the row's number and a reference, small
// enough to live inside the step itself: no allocation per row.
template <typename F>
bool cadaFila(qsizetype n, const F& paso, const ManejadorError& manejador) {
    std::vector<Paso> pasos;
    pasos.reserve(n);
    for (qsizetype i = 0; i < n; ++i) pasos.emplace_back([&paso, i] { paso(i); });
    return EjecutarPasos(pasos, manejador);
}

} // namespace

bool Lib_FrmCons3Tree::comenzarArbol(const QString& rutina, QList<QVariantList>& filas) {
    Recordset rs;
    bool vacio = false;
    const bool completo = EjecutarPasos(
        {
            [&] { quitarNodos(); },
            [&] {
                TreeV->setRootIsDecorated(true);
                // The root and its nodes are put together first and hung in the tree at the end
                // (colgarRaiz): adding to a tree on show makes the view follow every node.
                nodos_->Comenzar(casillas_);
                agregarNodo(NodosArbol::Ninguno, Raiz, QStringLiteral("Consulta..."));
            },
            [&] { db_.AbrirRecordset(QString(SQL), rs, &db_.gCnn, 0, 1, -1, true); },   // SQL itself stays as written
            [&] {
                vacio = rs.Bof() && rs.Eof();
                if (vacio) throw SalirPasos{};
            },
            [&] { rs.MoveFirst(); },
            [&] { rs.MoveLast(); },
            [&] { rs.MoveFirst(); },
            [&] { filas = rs.GetRows(); },   // shared with the recordset, not copied
        },
        manejador(rutina));
    if (rs.State() != 0) db_.CierraRecordset(rs);
    return completo && !vacio;
}

void Lib_FrmCons3Tree::ArmarTreeVAutomatico() {
    const QString rutina = QStringLiteral("ArmarTreeVAutomatico");
    QList<QVariantList> filas;
    const bool conFilas = comenzarArbol(rutina, filas);
    if (!conFilas) {
        colgarRaiz();
        return;
    }

    // The prefix tree finds each parent and refuses a repeated key (letter case ignored, as
    // agregarNodo does), so the nodes go straight in: node i+1 is the one arbol added i-th.
    ArbolPorPrefijos arbol;
    nodos_->Reservar(filas.size());
    cadaFila(
        filas.size(),
        [&](qsizetype i) {
            const QVariantList& fila = filas[i];
            QString clave = Raiz % texto(columna(fila, 0));
            const int padre = arbol.Padre(clave);
            if (padre == ArbolPorPrefijos::Repetida)
                throw ErrorEjecucion(35602, QStringLiteral("La clave no es única en la colección"),
                                     QStringLiteral("TreeView"));
            QString textoFila = textoNodo(fila);
            arbol.Agregar(clave);
            nodos_->Agregar(padre + 1, std::move(clave), std::move(textoFila));
        },
        manejador(rutina));
    colgarRaiz();
}

void Lib_FrmCons3Tree::ArmarTreeVFamilias() {
    const QString rutina = QStringLiteral("ArmarTreeVFamilias");
    SQL = QStringLiteral("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, ") +
          QStringLiteral("(SELECT     TOP 1 idfamilia FROM @Admin_v_ta_familias a  ") +
          QStringLiteral(" Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < "
                         "Len(LTrim(RTrim(b.IdFamilia)))) ") +
          QStringLiteral(" ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' "
                         "ORDER BY IdFamilia");
    QList<QVariantList> filas;
    if (!comenzarArbol(rutina, filas)) {
        colgarRaiz();
        return;
    }

    nodos_->Reservar(filas.size());
    cadaFila(
        filas.size(),
        [&](qsizetype i) {
            const QVariantList& fila = filas[i];
            const QVariant& relativo = columna(fila, 2);
            const int padre = relativo.isNull() ? 0 : nodoPorClave(Raiz + texto(relativo));
            if (padre == NodosArbol::Ninguno)
                throw ErrorEjecucion(35601, QStringLiteral("No se encontró el elemento"), QStringLiteral("TreeView"));
            agregarNodo(padre, Raiz + texto(columna(fila, 0)), textoNodo(fila));
        },
        manejador(rutina));
    colgarRaiz();
}
