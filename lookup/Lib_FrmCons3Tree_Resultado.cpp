// The results of the tree lookup window: checking a node checks its descendants, "&Aceptar"
// hands back the picked or checked codes, "&Cancelar" hands back nothing; "&Nueva Busqueda"
// builds the tree again.
#include "DB_Dll.h"
#include "LibFunciones.h"
#include "Lib_FrmCons3Tree.h"
#include "Lib_FrmCons3Tree_Nodos.h"
#include "Pasos.h"

#include <QTreeView>

namespace {

// Descendants take the node's state level by level, down to six levels below it.
constexpr int NivelesEnCascada = 6;

// Children are marked at nivel 1, and the recursion goes deeper only while nivel is below 6. The
// deepest marks are therefore six levels under the node. Marcar signals only the children whose
// mark changes.
void marcarDescendientes(NodosArbol& nodos, int nodo, Qt::CheckState estado, int nivel) {
    for (int hijo : nodos.Hijos(nodo)) {
        nodos.Marcar(hijo, estado);
        if (nivel < NivelesEnCascada) marcarDescendientes(nodos, hijo, estado, nivel + 1);
    }
}

} // namespace

void Lib_FrmCons3Tree::TreeV_NodeCheck(int nodo) {
    // Marcar emits Marcado for each child it changes. Any call that reaches this method while
    // propagando_ is set returns at once, so only the node that was checked starts a cascade.
    if (propagando_ || !casillas_) return;
    propagando_ = true;
    marcarDescendientes(*nodos_, nodo, nodos_->Marca(nodo), 1);
    propagando_ = false;
}

void Lib_FrmCons3Tree::CmdAceptar_Click() {
    // The field name is upper-cased once, so the comparisons below can match it.
    const QString campo = CampoDevuelto.toUpper();
    auto buscar = [&](const QString& tabla, const QString& clave, const QString& columna, QVariant& valor) {
        Recordset rs;
        // When the key is found, valor gets the value of the field to be handed back; when it is
        // not found, valor is left untouched.
        const bool existe = db_.ExisteEnTabla(tabla, clave, columna, &rs, 8, QString(), true);
        if (existe) valor = LibFunciones::ValorCampo(rs.Fields(CampoDevuelto));
        return existe;
    };

    std::vector<Paso> pasos;
    if (casillas_) {
        if (!Valores) Valores = NuevaColeccion();
        // With check boxes, every node gets its own step, and that step adds the node only if it
        // is checked.
        for (int nodo = 0; nodo < nodos_->Cantidad(); ++nodo) {
            pasos.push_back([&, nodo] {
                if (nodos_->Marca(nodo) != Qt::Checked) return;
                // The first character of the stored key is dropped before the key is used.
                const QString k = nodos_->Clave(nodo).mid(1);
                // IDFAMILIA and CODIGO keys are handed back trimmed. An IDPOSICION key is handed
                // back only when MA_POSICIONES holds it. Any other field adds nothing.
                if (campo == QLatin1String("IDFAMILIA") || campo == QLatin1String("CODIGO")) {
                    Valores->append(k.trimmed());
                } else if (campo == QLatin1String("IDPOSICION")) {
                    QVariant valor;
                    if (buscar(QStringLiteral("MA_POSICIONES"), k, QStringLiteral("IDPOSICION"), valor))
                        Valores->append(valor.toString());
                }
            });
        }
    } else {
        pasos.push_back([&] {
            const QModelIndex nodo = TreeV->currentIndex();
            // With no current node, error 91 is thrown and the step handler reports it.
            if (!nodo.isValid())
                throw ErrorEjecucion(91, QStringLiteral("Variable de objeto o bloque With no establecido"),
                                     QStringLiteral("bienesdeuso"));
            const QString k = Codigo(nodo);
            QVariant valor;
            // A key that is not found hands back an empty string. A field other than these three
            // leaves ValorDevuelto as it was.
            if (campo == QLatin1String("IDFAMILIA")) {
                ValorDevuelto = buscar(QStringLiteral("@admin_V_TA_FAMILIAS"), k, QStringLiteral("IDFAMILIA"), valor)
                                    ? valor
                                    : QVariant(QString());
            } else if (campo == QLatin1String("IDPOSICION")) {
                ValorDevuelto = buscar(QStringLiteral("MA_POSICIONES"), k, QStringLiteral("IDPOSICION"), valor)
                                    ? valor
                                    : QVariant(QString());
            } else if (campo == QLatin1String("CODIGO")) {
                // CODIGO is looked for in TA_CCOSTO first and, only if it is missing there, in
                // MA_CUENTAS.
                if (buscar(QStringLiteral("TA_CCOSTO"), k, QStringLiteral("CODIGO"), valor) ||
                    buscar(QStringLiteral("MA_CUENTAS"), k, QStringLiteral("CODIGO"), valor))
                    ValorDevuelto = valor;
                else
                    ValorDevuelto = QString();
            }
        });
    }
    // Accepting is the last step, after the values have been gathered.
    pasos.push_back([&] { QDialog::accept(); });
    EjecutarPasos(pasos, [](const ErrorEjecucion& e) {
        return CNStuffContable::ReportarError(e, QVariant(), QStringLiteral("CmdAceptar_Click"));
    });
}

void Lib_FrmCons3Tree::CmdCancelar_Click() {
    // All three outputs are cleared, so a caller reading them after Cancelar gets nothing.
    ValorDevuelto = QString();
    CmpsDevueltos.reset();
    Valores.reset();
    // QDialog::reject is named explicitly: calling reject() here would re-enter the override
    // below.
    QDialog::reject();
}

void Lib_FrmCons3Tree::reject() {
    // Escape and closing the window go through this override, so they clear the outputs just as
    // Cancelar does.
    CmdCancelar_Click();
}

// Built again with the builder of the load: the family tree stays the family tree.
void Lib_FrmCons3Tree::CmdNueva_Click() {
    // The statement decides the builder: one that names v_ta_familias is rebuilt as the family
    // tree.
    if (SQL.contains(QStringLiteral("v_ta_familias"), Qt::CaseInsensitive))
        ArmarTreeVFamilias();
    else
        ArmarTreeVAutomatico();
}
