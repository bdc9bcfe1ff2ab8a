// Searching in the tree lookup window: finding as you type, F5 narrowing the statement by
// description, and the keys of the search box.
#include "ComillasSQL.h"
#include "Lib_FrmCons3Tree.h"
#include "Lib_FrmCons3Tree_Nodos.h"
#include "RefinarConsulta.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace {

// The first n characters of a text equal t, letter case ignored.
bool comienzaIgual(const QString& texto, const QString& t) {
    return texto.left(t.size()).compare(t, Qt::CaseInsensitive) == 0;
}

} // namespace

void Lib_FrmCons3Tree::CmbSearch_Change() {
    const QString t = CmbSearch->currentText();
    for (int nodo = 0; nodo < nodos_->Cantidad(); ++nodo) {
        const QString& textoNodo = nodos_->Texto(nodo);
        const qsizetype guion = textoNodo.indexOf(u'-');
        const QString c = guion < 0 ? QString() : textoNodo.left(guion).trimmed();
        const QString d = textoNodo.mid(guion + 1).trimmed();
        if (comienzaIgual(c, t) || comienzaIgual(d, t)) {
            const QModelIndex indice = nodos_->Indice(nodo);
            TreeV->setCurrentIndex(indice);
            TreeV->scrollTo(indice);
            return;
        }
    }
}

// F5: the statement is narrowed to the rows whose description contains the typed text. The
// text goes in as a quoted literal (its quotes doubled); "%" and "_" keep their LIKE meaning.
// The condition goes in front of the ORDER BY, which stays at the end; a statement without one
// is narrowed as a whole.
void Lib_FrmCons3Tree::CmbSearch_F5() {
    ColaOrden.clear();
    CmbSearch->setProperty("Columna", QStringLiteral("Descripcion"));
    // ORDER BY is looked for among the words: a description searched for may itself read "order by".
    const qsizetype orden = RefinarConsulta::InicioClausula(SQL, "order");
    if (orden >= 0) {
        ColaOrden = SQL.mid(orden);
        SqlBase = SQL.left(orden);
    } else {
        SqlBase = SQL;
    }
    const QString enlace = RefinarConsulta::TienePalabra(SQL, "where") ? QStringLiteral(" and ") : QStringLiteral(" where ");
    SQL = SqlBase + enlace + QStringLiteral("Descripcion") + QStringLiteral(" like '%") +
          ComillasDobladas(CmbSearch->currentText()) + QStringLiteral("%' ") + ColaOrden;
    CmbSearch->setEditText(QString());
    SqlBase = SQL;
    Form_Load();
}

bool Lib_FrmCons3Tree::eventFilter(QObject* objeto, QEvent* evento) {
    if ((objeto == CmbSearch || (CmbSearch && objeto == CmbSearch->lineEdit())) && evento->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(evento)->key()) {
        case Qt::Key_F5: CmbSearch_F5(); return true;
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_PageDown:
        case Qt::Key_PageUp: TreeV->setFocus(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: CmdAceptar->click(); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
