// The two builders of the tree lookup window: the family tree, whose statement computes each
// family's parent, and the automatic tree, where a code hangs under the longest code added
// before it that it begins with.
#include "ArbolPorPrefijos.h"
#include "DB_Dll.h"
#include "Lib_FrmCons3Tree.h"
#include "Pasos.h"

#include <QTreeWidget>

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
    return texto(columna(fila, 0)) + QStringLiteral(" - ") + texto(columna(fila, 1));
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
                agregarNodo(nullptr, Raiz, QStringLiteral("Consulta..."));
            },
            [&] { db_.AbrirRecordset(QString(SQL), rs, &db_.gCnn, 0, 1, -1, true); },   // SQL itself stays as written
            [&] {
                vacio = rs.Bof() && rs.Eof();
                if (vacio) throw SalirPasos{};
            },
            [&] { rs.MoveFirst(); },
            [&] { rs.MoveLast(); },
            [&] { rs.MoveFirst(); },
            [&] {
                const auto todas = rs.GetRows();
                filas.clear();
                filas.reserve(todas.size());
                for (const auto& fila : todas) filas.append(QVariantList(fila.begin(), fila.end()));
            },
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

    ArbolPorPrefijos arbol;
    QTreeWidgetItem* raiz = nodos_.value(0);
    QList<QTreeWidgetItem*> agregados;   // in the order of arbol's positions
    agregados.reserve(filas.size());
    std::vector<Paso> pasos;
    pasos.reserve(filas.size());
    for (const QVariantList& fila : filas) {
        pasos.push_back([&] {
            const QString clave = Raiz + texto(columna(fila, 0));
            const int padre = arbol.Padre(clave);
            if (padre == ArbolPorPrefijos::Repetida)
                throw ErrorEjecucion(35602, QStringLiteral("La clave no es única en la colección"),
                                     QStringLiteral("TreeView"));
            QTreeWidgetItem* nodo = agregarNodo(padre == ArbolPorPrefijos::Raiz ? raiz : agregados[padre], clave,
                                                textoNodo(fila));
            arbol.Agregar(clave);
            agregados.append(nodo);
        });
    }
    EjecutarPasos(pasos, manejador(rutina));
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

    std::vector<Paso> pasos;
    pasos.reserve(filas.size());
    for (const QVariantList& fila : filas) {
        pasos.push_back([&] {
            const QVariant& relativo = columna(fila, 2);
            QTreeWidgetItem* padre = relativo.isNull() ? nodos_.value(0) : nodoPorClave(Raiz + texto(relativo));
            if (!padre)
                throw ErrorEjecucion(35601, QStringLiteral("No se encontró el elemento"), QStringLiteral("TreeView"));
            agregarNodo(padre, Raiz + texto(columna(fila, 0)), textoNodo(fila));
        });
    }
    EjecutarPasos(pasos, manejador(rutina));
    colgarRaiz();
}
