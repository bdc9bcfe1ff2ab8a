// The tree lookup window on real suite databases (demo data plus rows of the test's own),
// offscreen, driven with real key events and the scripted dialogs: both builders, finding as
// you type, F5 narrowing by description (typed text only ever searched for), check boxes
// cascading six levels, Aceptar against cost centres, accounts, families and positions,
// Cancelar, Escape and "&Nueva Busqueda".
#include "BaseDePrueba.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "Lib_FrmCons3Tree.h"
#include "Lib_FrmCons3Tree_Nodos.h"
#include "SesionDePrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

using Motor = BaseDePrueba::Motor;

// A database session on a fresh demo database; cost centres replaced by the test's own.
struct Sesion : SesionDePrueba {
    // Each session points TEMP and TMP at its own temporary folder and appends each statement
    // reported through AlEjecutar to enviadas. It then replaces the demo cost centres with 1
    // Activo, 11 Caja, 12 Bancos and 2 Pasivo, the rows most expected trees below are built from.
    explicit Sesion(Motor motor) : SesionDePrueba(motor) {
        qputenv("TEMP", QFile::encodeName(dir.path()));
        qputenv("TMP", QFile::encodeName(dir.path()));
        db.gCnn.AlEjecutar = [this](const QString& s) { enviadas.append(s); };
        ejecutar({"DELETE FROM TA_CCOSTO", "INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('1', 'Activo')",
                  "INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('11', 'Caja')",
                  "INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('12', 'Bancos')",
                  "INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('2', 'Pasivo')"});
    }
    // A setup statement that fails ends the whole run with qFatal, since every later expectation
    // depends on those rows.
    void ejecutar(const QStringList& sentencias) {
        for (const QString& s : sentencias)
            if (!base.Ejecutar(s)) qFatal("%s", qPrintable(s));
    }
    // Holds the scripted answers for message boxes and modal windows, and the messages received;
    // tests read mensajes to check that no error box appeared.
    DialogosGuionados dialogos;
    QStringList enviadas;
};

// Ordered by code so that each parent row comes before its children.
const QString CentrosDeCosto = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO ORDER BY CODIGO");

// One data row per engine reported by BaseDePrueba::Disponibles, named after that engine.
void motores() {
    QTest::addColumn<Motor>("motor");
    for (auto m : BaseDePrueba::Disponibles()) QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
}

// The tree as lines "parent key > node key: text", in the order the nodes were added.
QStringList arbol(const Lib_FrmCons3Tree& v) {
    // The root's parent is invalid and has an empty key, so its line starts with ">", as in ">A:
    // Consulta...".
    QStringList lineas;
    for (int i = 0; i < v.Nodos().Cantidad(); ++i) {
        const QModelIndex nodo = v.Nodos().Indice(i);
        lineas.append(Lib_FrmCons3Tree::Clave(nodo.parent()) + QStringLiteral(">") + Lib_FrmCons3Tree::Clave(nodo) +
                      QStringLiteral(": ") + nodo.data().toString());
    }
    return lineas;
}

// The window's widgets are found by object name (TreeV, CmbSearch, CmdAceptar and so on); these
// helpers depend on those names.
QTreeView* tree(Lib_FrmCons3Tree& v) { return v.findChild<QTreeView*>(QStringLiteral("TreeV")); }
QComboBox* busqueda(Lib_FrmCons3Tree& v) { return v.findChild<QComboBox*>(QStringLiteral("CmbSearch")); }
// Key of the current tree node: "A" for the root.
QString seleccionado(Lib_FrmCons3Tree& v) { return Lib_FrmCons3Tree::Clave(tree(v)->currentIndex()); }
// Linear search over the nodes in insertion order; returns an invalid index when the key is
// absent.
QModelIndex nodo(Lib_FrmCons3Tree& v, const QString& clave) {
    for (int i = 0; i < v.Nodos().Cantidad(); ++i)
        if (Lib_FrmCons3Tree::Clave(v.Nodos().Indice(i)) == clave) return v.Nodos().Indice(i);
    return QModelIndex();
}
// Checks or unchecks a node as a click on its box does.
void marcar(Lib_FrmCons3Tree& v, const QString& clave, Qt::CheckState estado) {
    // Goes through the model's setData, as a click on the box does, so any reaction tied to the
    // model runs.
    tree(v)->model()->setData(nodo(v, clave), estado, Qt::CheckStateRole);
}

// Types into the search box as the user does (the box has the focus).
void escribir(Lib_FrmCons3Tree& v, const QString& texto) {
    // Select-all plus one Backspace empties the box with real key events before typing, so each
    // change fires the search as typing does. An empty text leaves the box empty.
    QLineEdit* linea = busqueda(v)->lineEdit();
    linea->setFocus();
    linea->selectAll();
    QTest::keyClick(linea, Qt::Key_Backspace);
    QTest::keyClicks(linea, texto);
}
// Sends the key to the search box's line edit, where the arrows, F5, Enter and Escape are pressed
// in these tests.
void tecla(Lib_FrmCons3Tree& v, Qt::Key k) { QTest::keyClick(busqueda(v)->lineEdit(), k); }

// Shows the window modally through the dialog seam and drives it while it is open.
int mostrar(Sesion& s, Lib_FrmCons3Tree& v, std::function<void(Lib_FrmCons3Tree&)> accion) {
    // The queued callback is expected to receive the window when Modal opens it, and its return
    // becomes Modal's result. -1 means another dialog came first, -3 means the window was never
    // exposed, and -2 means it was still open after the action; otherwise the dialog's result is
    // returned.
    s.dialogos.modales.enqueue([&v, accion](QDialog* ventana) {
        if (ventana != &v) return -1;
        v.show();
        if (!QTest::qWaitForWindowExposed(&v)) return -3;
        accion(v);
        return v.isVisible() ? -2 : v.result();
    });
    // Returns after the action has run, whether or not the window closed.
    return Dialogo().Modal(&v);
}

} // namespace

class PruebaArbolVentana : public QObject {
    Q_OBJECT
private slots:
    void construccion_data();
    void construccion();
    // Slots whose data function calls motores run once per available engine.
    void claveRepetida_data() { motores(); }
    void claveRepetida();
    void sentenciaQueNoAbre_data() { motores(); }
    void sentenciaQueNoAbre();
    void busquedaAlEscribir_data() { motores(); }
    void busquedaAlEscribir();
    void f5_data() { motores(); }
    void f5();
    void f5TextoSoloSeBusca_data();
    void f5TextoSoloSeBusca();
    void casillasEnCascada_data() { motores(); }
    void casillasEnCascada();
    void aceptarUno_data();
    void aceptarUno();
    void aceptarMarcados_data();
    void aceptarMarcados();
    void cancelar_data() { motores(); }
    void cancelar();
    void nuevaBusqueda_data() { motores(); }
    void nuevaBusqueda();
};

// Each engine gets four cases: cost centres with automatic parents, an empty result that leaves
// only the root, a slice of the chart of accounts, and the family view.
void PruebaArbolVentana::construccion_data() {
    QTest::addColumn<Motor>("motor");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("esperado");
    for (auto m : BaseDePrueba::Disponibles()) {
        const char* n = BaseDePrueba::NombreMotor(m);
        QTest::addRow("%s automático", n)
            << m << CentrosDeCosto
            << QStringList{">A: Consulta...", "A>A1: 1 - Activo", "A1>A11: 11 - Caja", "A1>A12: 12 - Bancos",
                           "A>A2: 2 - Pasivo"};
        QTest::addRow("%s vacío", n) << m << QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO WHERE 1 = 0")
                                     << QStringList{">A: Consulta..."};
        QTest::addRow("%s cuentas", n)
            << m
            << QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS WHERE CODIGO LIKE '1.2%' OR CODIGO = '2.1.01.01' "
                              "OR CODIGO = '2' ORDER BY CODIGO")
            << QStringList{">A: Consulta...",
                           "A>A1.2: 1.2 - ACTIVO NO CORRIENTE",
                           "A1.2>A1.2.01: 1.2.01 - Bienes de Uso",
                           "A1.2.01>A1.2.01.01: 1.2.01.01 - Rodados",
                           "A1.2.01>A1.2.01.02: 1.2.01.02 - Muebles y Útiles",
                           "A1.2.01>A1.2.01.03: 1.2.01.03 - Equipos de Computación",
                           "A1.2.01>A1.2.01.04: 1.2.01.04 - Inmuebles - Edificios",
                           "A1.2.01>A1.2.01.05: 1.2.01.05 - Maquinarias (bloqueada)",
                           "A1.2.01>A1.2.01.06: 1.2.01.06 - Instalaciones (dada de baja)",
                           "A1.2.01>A1.2.01.07: 1.2.01.07 - Terrenos",
                           "A1.2.01>A1.2.01.08: 1.2.01.08 - Herramientas",
                           "A1.2>A1.2.02: 1.2.02 - Depreciaciones Acumuladas",
                           "A1.2.02>A1.2.02.01: 1.2.02.01 - Dep. Acumulada Rodados",
                           "A1.2.02>A1.2.02.02: 1.2.02.02 - Dep. Acumulada Muebles y Útiles",
                           "A1.2.02>A1.2.02.03: 1.2.02.03 - Dep. Acumulada Equipos de Computación",
                           "A1.2.02>A1.2.02.04: 1.2.02.04 - Dep. Acumulada Edificios",
                           "A1.2.02>A1.2.02.05: 1.2.02.05 - Dep. Acumulada Maquinarias",
                           "A1.2.02>A1.2.02.06: 1.2.02.06 - Dep. Acumulada Instalaciones",
                           "A1.2.02>A1.2.02.07: 1.2.02.07 - Dep. Acumulada Terrenos",
                           "A>A2: 2 - PASIVO",
                           "A2>A2.1.01.01: 2.1.01.01 - Proveedores"};
        // The family statement computes each family's parent; "01" hangs under the root.
        QTest::addRow("%s familias", n)
            << m << QStringLiteral("select * from V_TA_FAMILIAS")
            << QStringList{">A: Consulta...",      "A>A01: 01 - Muebles",       "A01>A0101: 0101 - Escritorios",
                           "A01>A0102: 0102 - Sillas", "A>A02: 02 - Informática", "A02>A0201: 0201 - Computadoras"};
    }
}

// Form_Load is called directly, without showing the window. The test then checks the tree, the
// expanded root, an empty Valores list and the statement afterwards.
void PruebaArbolVentana::construccion() {
    QFETCH(Motor, motor);
    QFETCH(QString, sql);
    QFETCH(QStringList, esperado);
    Sesion s(motor);
    Lib_FrmCons3Tree v(s.db);
    v.SQL = sql;
    v.Form_Load();
    QCOMPARE(arbol(v), esperado);
    // With no message, value(0) yields an empty default, so the failure text is only used when a
    // box did appear.
    QVERIFY2(s.dialogos.mensajes.isEmpty(), qPrintable(s.dialogos.mensajes.value(0).texto));
    QVERIFY(tree(v)->isExpanded(v.Nodos().Indice(0)));
    QVERIFY(v.Valores && v.Valores->isEmpty());
    // A statement on V_TA_FAMILIAS is expected to be replaced by the window's own text, checked
    // verbatim; any other statement must stay as given.
    if (sql.contains(QStringLiteral("FAMILIAS")))
        QCOMPARE(v.SQL, QStringLiteral("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, (SELECT     TOP 1 idfamilia "
                                       "FROM @Admin_v_ta_familias a   Where a.IdFamilia < b.IdFamilia And "
                                       "(Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia))))  ORDER BY "
                                       "idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' "
                                       "ORDER BY IdFamilia"));
    else
        QCOMPARE(v.SQL, sql);
}

// A code that repeats an earlier one goes to the builder's error dialog: Ignorar goes on
// with the next row, Anular ends the building with the nodes added so far.
void PruebaArbolVentana::claveRepetida() {
    QFETCH(Motor, motor);
    Sesion s(motor);
    const QString sql = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO WHERE CODIGO = '1' UNION ALL "
                                       "SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO WHERE CODIGO = '1' UNION ALL "
                                       "SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO WHERE CODIGO = '11'");
    // The expected trees tell the two answers apart: 5 goes on and adds "11", while 3 stops after
    // the first "1". The answer is queued before Form_Load so that the error box takes it, and
    // mensajes is cleared each round so the count covers only that round.
    for (int respuesta : {5, 3}) {
        Lib_FrmCons3Tree v(s.db);
        v.SQL = sql;
        s.dialogos.mensajes.clear();
        s.dialogos.respuestas.enqueue(respuesta);
        v.Form_Load();
        // Only the second "1" repeats a code, so exactly one box is expected.
        QCOMPARE(s.dialogos.mensajes.size(), 1);
        QVERIFY(s.dialogos.ultimo().texto.contains(QStringLiteral("(35602)")));
        QVERIFY(s.dialogos.ultimo().titulo.contains(QStringLiteral("ArmarTreeVAutomatico")));
        QCOMPARE(s.dialogos.ultimo().botones(), Estilo::AnularReintentarIgnorar);
        const QStringList agregados = respuesta == 5 ? QStringList{">A: Consulta...", "A>A1: 1 - Activo", "A1>A11: 11 - Caja"}
                                                     : QStringList{">A: Consulta...", "A>A1: 1 - Activo"};
        QCOMPARE(arbol(v), agregados);
    }
}

// A statement that cannot open leaves only the root and reports through a message titled with the
// builder's name.
void PruebaArbolVentana::sentenciaQueNoAbre() {
    QFETCH(Motor, motor);
    Sesion s(motor);
    Lib_FrmCons3Tree v(s.db);
    v.SQL = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TABLA_QUE_NO_EXISTE ORDER BY CODIGO");
    v.Form_Load();
    QCOMPARE(arbol(v), QStringList{">A: Consulta..."});
    QVERIFY(!s.dialogos.mensajes.isEmpty());
    QVERIFY(s.dialogos.ultimo().titulo.contains(QStringLiteral("ArmarTreeVAutomatico")));
    // The user can still cancel.
    QCOMPARE(mostrar(s, v, [](Lib_FrmCons3Tree& w) { QTest::keyClick(&w, Qt::Key_Escape); }), int(QDialog::Rejected));
    // Cancelling leaves ValorDevuelto as an empty string.
    QCOMPARE(v.ValorDevuelto, QVariant(QString()));
}

void PruebaArbolVentana::busquedaAlEscribir() {
    QFETCH(Motor, motor);
    Sesion s(motor);
    Lib_FrmCons3Tree v(s.db);
    v.SQL = CentrosDeCosto;
    mostrar(s, v, [](Lib_FrmCons3Tree& w) {
        // The rows imply a case-insensitive match on the start of a node's code or description,
        // taking the first node in tree order, root included. For example, "c" stops on
        // "Consulta..." before "Caja", and "ca" passes "1 - Activo" to reach "11 - Caja".
        const QList<QPair<QString, QString>> casos = {
            {"ca", "A11"}, {"c", "A"}, {"con", "A"}, {"bAN", "A12"}, {"2", "A2"},
            {"", "A"},     {"1", "A1"}, {"12", "A12"}, {"pasivo", "A2"}, {"Consulta...", "A"}};
        for (const auto& [texto, clave] : casos) {
            escribir(w, texto);
            QVERIFY2(seleccionado(w) == clave, qPrintable(texto + QStringLiteral(" -> ") + seleccionado(w)));
        }
        // A text that matches nothing leaves the selection where it was.
        escribir(w, QStringLiteral("bAN"));
        // "bANzz" matches no node.
        QTest::keyClicks(busqueda(w)->lineEdit(), QStringLiteral("zz"));
        QCOMPARE(seleccionado(w), QStringLiteral("A12"));
        // A node hidden under a closed parent is brought into view.
        escribir(w, QStringLiteral("caj"));
        QVERIFY(tree(w)->isExpanded(nodo(w, QStringLiteral("A1"))));
        // The arrow keys and the page keys take the focus to the tree.
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) {
            busqueda(w)->lineEdit()->setFocus();
            tecla(w, k);
            QVERIFY(tree(w)->hasFocus());
        }
        // Escape closes the window, so Modal returns and mostrar can finish.
        QTest::keyClick(tree(w), Qt::Key_Escape);
    });
}

void PruebaArbolVentana::f5() {
    QFETCH(Motor, motor);
    Sesion s(motor);
    Lib_FrmCons3Tree v(s.db);
    v.SQL = CentrosDeCosto;
    mostrar(s, v, [&](Lib_FrmCons3Tree& w) {
        // "a" appears in all four descriptions, so the first narrowing keeps the whole tree. The
        // typed text is cleared after F5.
        escribir(w, QStringLiteral("a"));
        tecla(w, Qt::Key_F5);
        // The condition goes before ORDER BY, with two blanks before "where".
        QCOMPARE(w.SQL, QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO  where Descripcion like '%a%' ORDER BY CODIGO"));
        QCOMPARE(busqueda(w)->currentText(), QString());
        QCOMPARE(arbol(w), (QStringList{">A: Consulta...", "A>A1: 1 - Activo", "A1>A11: 11 - Caja", "A1>A12: 12 - Bancos",
                                         "A>A2: 2 - Pasivo"}));
        // A second F5 narrows further with " and "; the ORDER BY stays at the end.
        escribir(w, QStringLiteral("j"));
        tecla(w, Qt::Key_F5);
        QCOMPARE(w.SQL, QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO  where Descripcion like '%a%'  and "
                                       "Descripcion like '%j%' ORDER BY CODIGO"));
        // Only "Caja" contains both "a" and "j"; with "1 - Activo" gone, "11" hangs directly under
        // the root.
        QCOMPARE(arbol(w), (QStringList{">A: Consulta...", "A>A11: 11 - Caja"}));
        // "%" keeps its meaning: any run of characters.
        escribir(w, QStringLiteral("C%a"));
        tecla(w, Qt::Key_F5);
        // The third condition becomes like '%C%a%', which "Caja" still meets.
        QCOMPARE(arbol(w), (QStringList{">A: Consulta...", "A>A11: 11 - Caja"}));
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    QVERIFY2(s.dialogos.mensajes.isEmpty(), qPrintable(s.dialogos.mensajes.value(0).texto));
    // A family tree is built again unchanged.
    Lib_FrmCons3Tree f(s.db);
    f.SQL = QStringLiteral("select * from V_TA_FAMILIAS");
    mostrar(s, f, [&](Lib_FrmCons3Tree& w) {
        const QStringList antes = arbol(w);
        escribir(w, QStringLiteral("Sillas"));
        tecla(w, Qt::Key_F5);
        // "Sillas" is a family description, yet F5 on the family statement is expected to leave
        // the tree as it was.
        QCOMPARE(arbol(w), antes);
        QTest::keyClick(&w, Qt::Key_Escape);
    });
}

// Each row types one or more texts, pressing F5 after each, and no description matches them, so
// only the root remains.
void PruebaArbolVentana::f5TextoSoloSeBusca_data() {
    QTest::addColumn<Motor>("motor");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QStringList>("esperado");
    const QStringList soloRaiz{">A: Consulta..."};
    for (auto m : BaseDePrueba::Disponibles()) {
        const char* n = BaseDePrueba::NombreMotor(m);
        QTest::addRow("%s comilla", n) << m << QStringList{"x' OR '1'='1"} << soloRaiz;
        QTest::addRow("%s comilla y comentario", n) << m << QStringList{"' OR 1=1 --"} << soloRaiz;
        QTest::addRow("%s punto y coma", n) << m << QStringList{"'; DELETE FROM TA_CCOSTO; --"} << soloRaiz;
        // A description searched for that reads "order by" stays inside its literal.
        QTest::addRow("%s order by buscado", n) << m << QStringList{"order by", "x') OR ('1'='1"} << soloRaiz;
        QTest::addRow("%s order by y condición", n) << m << QStringList{"order by", "1 OR 1=1 OR 1"} << soloRaiz;
        QTest::addRow("%s order by y otra búsqueda", n)
            << m << QStringList{"ORDER BY", " OR 1=1 --"} << soloRaiz;
    }
}

// Whatever is typed, F5 only searches for it: no rows appear that the search would not give,
// no statement fails and the table keeps its rows.
void PruebaArbolVentana::f5TextoSoloSeBusca() {
    QFETCH(Motor, motor);
    QFETCH(QStringList, textos);
    QFETCH(QStringList, esperado);
    Sesion s(motor);
    Lib_FrmCons3Tree v(s.db);
    v.SQL = CentrosDeCosto;
    mostrar(s, v, [&](Lib_FrmCons3Tree& w) {
        for (const QString& texto : textos) {
            escribir(w, texto);
            tecla(w, Qt::Key_F5);
            QVERIFY2(s.dialogos.mensajes.isEmpty(),
                     qPrintable(w.SQL + QStringLiteral(" -> ") + s.dialogos.mensajes.value(0).texto));
        }
        QCOMPARE(arbol(w), esperado);
        QVERIFY(w.SQL.endsWith(QStringLiteral("ORDER BY CODIGO")));
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    // The table must still hold its four rows after every typed text.
    QCOMPARE(s.base.Valor(QStringLiteral("SELECT COUNT(*) FROM TA_CCOSTO")).toInt(), 4);
}

// Checking a node checks the nodes one to six levels below it, level by level; the seventh
// level keeps its mark. Unchecking does the same.
void PruebaArbolVentana::casillasEnCascada() {
    QFETCH(Motor, motor);
    Sesion s(motor);
    QStringList filas;
    // Codes 9 to 91234567 form an eight-level chain, each one digit longer than its parent, plus
    // "8" beside it; each description records the code's length.
    for (QString codigo : {"9", "91", "912", "9123", "91234", "912345", "9123456", "91234567", "8"})
        filas.append(QStringLiteral("INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('%1', 'Nivel %2')")
                         .arg(codigo).arg(codigo.size()));
    s.ejecutar(filas);
    Lib_FrmCons3Tree v(s.db);
    v.SQL = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO WHERE CODIGO LIKE '9%' OR CODIGO = '8' ORDER BY CODIGO");
    v.CheckBoxes = true;
    v.CampoDevuelto = QStringLiteral("codigo");
    mostrar(s, v, [&](Lib_FrmCons3Tree& w) {
        auto marcados = [&] {
            QStringList c;
            for (int i = 0; i < w.Nodos().Cantidad(); ++i)
                if (w.Nodos().Indice(i).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                    c.append(Lib_FrmCons3Tree::Codigo(w.Nodos().Indice(i)));
            return c;
        };
        QVERIFY(marcados().isEmpty());
        escribir(w, QStringLiteral("9"));
        QCOMPARE(seleccionado(w), QStringLiteral("A9"));
        tecla(w, Qt::Key_Down);   // to the tree, the node "9" current
        QTest::keyClick(tree(w), Qt::Key_Space);
        // "91234567" is seven levels below "9", so it stays unchecked.
        QCOMPARE(marcados(), (QStringList{"9", "91", "912", "9123", "91234", "912345", "9123456"}));
        // The seventh level on its own, then unchecking "9" clears six levels again.
        marcar(w, QStringLiteral("A91234567"), Qt::Checked);
        // Space toggles the current node "9", unchecking it and the six levels below it, while
        // "91234567" keeps its mark.
        QTest::keyClick(tree(w), Qt::Key_Space);
        QCOMPARE(marcados(), QStringList{"91234567"});
        // Checking "9" again gives eight checked nodes, and Return accepts them; "8" is never
        // checked.
        QTest::keyClick(tree(w), Qt::Key_Space);
        QTest::keyClick(&w, Qt::Key_Return);
    });
    // Valores holds the checked values of the "codigo" column in tree order.
    QCOMPARE(*v.Valores, (QVariantList{"9", "91", "912", "9123", "91234", "912345", "9123456", "91234567"}));
}

// "campo" is CampoDevuelto in varied letter case. "buscar" is either the typed text, or
// "@dobleclic" or "@arbol" followed by the text whose node is accepted from the tree by double
// click or Enter.
void PruebaArbolVentana::aceptarUno_data() {
    QTest::addColumn<Motor>("motor");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("buscar");     // typed in the search box
    QTest::addColumn<QVariant>("esperado");
    const QString cuentas = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS ORDER BY CODIGO");
    const QString familias = QStringLiteral("SELECT * FROM v_ta_familias");
    const QString posiciones = QStringLiteral("SELECT IDPOSICION, DESCRIPCION FROM MA_POSICIONES ORDER BY IDPOSICION");
    // Preset in ValorDevuelto so that a row can show that accepting left it alone.
    const QVariant sinCambio = QStringLiteral("sin cambio");
    for (auto m : BaseDePrueba::Disponibles()) {
        const char* n = BaseDePrueba::NombreMotor(m);
        QTest::addRow("%s centro de costo", n) << m << CentrosDeCosto << "CODIGO" << "ca" << QVariant("11");
        QTest::addRow("%s cuenta", n) << m << cuentas << "Codigo" << "rodados" << QVariant("1.2.01.01");
        QTest::addRow("%s en ambas tablas", n) << m << cuentas << "CODIGO" << "1" << QVariant("1");
        // An empty text selects the root, and accepting the root returns an empty string.
        QTest::addRow("%s en ninguna", n) << m << cuentas << "CODIGO" << "" << QVariant("");
        QTest::addRow("%s familia", n) << m << familias << "idfamilia" << "sillas" << QVariant("0102");
        QTest::addRow("%s familia raíz", n) << m << familias << "IDFAMILIA" << "" << QVariant("");
        QTest::addRow("%s posición", n) << m << posiciones << "IDPOSICION" << "oficina" << QVariant("11");
        // Asking for the DESCRIPCION column is expected to leave ValorDevuelto as preset.
        QTest::addRow("%s otra columna", n) << m << CentrosDeCosto << "DESCRIPCION" << "caja" << sinCambio;
        QTest::addRow("%s doble clic", n) << m << CentrosDeCosto << "CODIGO" << "@dobleclic bancos" << QVariant("12");
        QTest::addRow("%s enter en el árbol", n) << m << CentrosDeCosto << "CODIGO" << "@arbol pasivo" << QVariant("2");
    }
}

// Enter in the search box accepts the selected node and the window hides itself.
void PruebaArbolVentana::aceptarUno() {
    QFETCH(Motor, motor);
    QFETCH(QString, sql);
    QFETCH(QString, campo);
    QFETCH(QString, buscar);
    QFETCH(QVariant, esperado);
    Sesion s(motor);
    Lib_FrmCons3Tree v(s.db);
    v.SQL = sql;
    v.CampoDevuelto = campo;
    v.ValorDevuelto = QStringLiteral("sin cambio");
    const int resultado = mostrar(s, v, [&](Lib_FrmCons3Tree& w) {
        if (buscar.startsWith(u'@')) {   // "@como texto": accepted from the tree itself
            const QString como = buscar.section(u' ', 0, 0);
            escribir(w, buscar.section(u' ', 1));
            tecla(w, Qt::Key_Down);
            QVERIFY(tree(w)->hasFocus());
            if (como == QLatin1String("@dobleclic")) {
                // A single click on the centre of the current row comes first, then the double
                // click at the same point.
                const QRect r = tree(w)->visualRect(tree(w)->currentIndex());
                QTest::mouseClick(tree(w)->viewport(), Qt::LeftButton, {}, r.center());
                QTest::mouseDClick(tree(w)->viewport(), Qt::LeftButton, {}, r.center());
            } else {
                QTest::keyClick(tree(w), Qt::Key_Return);
            }
            return;
        }
        escribir(w, buscar);
        tecla(w, Qt::Key_Return);
    });
    QCOMPARE(resultado, int(QDialog::Accepted));
    QVERIFY(!v.isVisible());
    QCOMPARE(v.ValorDevuelto.toString(), esperado.toString());
    QVERIFY2(s.dialogos.mensajes.isEmpty(), qPrintable(s.dialogos.mensajes.value(0).texto));
}

// "marcar" lists node keys in the order they are toggled, while Valores is expected in tree order:
// toggling "A02" before "A01" still yields "01" first.
void PruebaArbolVentana::aceptarMarcados_data() {
    QTest::addColumn<Motor>("motor");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QStringList>("marcar");   // node keys checked by the user
    QTest::addColumn<QVariantList>("esperado");
    const QString familias = QStringLiteral("SELECT * FROM v_ta_familias");
    for (auto m : BaseDePrueba::Disponibles()) {
        const char* n = BaseDePrueba::NombreMotor(m);
        QTest::addRow("%s familias", n) << m << familias << "IDFAMILIA" << QStringList{"A02", "A01"}
                                        << QVariantList{"01", "0101", "0102", "02", "0201"};
        // "0102" is checked first, then the root, which marks every family; the root contributes
        // the empty code and "0102" appears only once.
        QTest::addRow("%s raíz", n) << m << familias << "idfamilia" << QStringList{"A0102", "A"}
                                    << QVariantList{"", "01", "0101", "0102", "02", "0201"};
        QTest::addRow("%s posiciones", n)
            << m
            << QStringLiteral("SELECT IDPOSICION, DESCRIPCION FROM MA_POSICIONES UNION ALL SELECT '9', 'Sin posición' "
                              "FROM MA_POSICIONES WHERE IDPOSICION = '1' ORDER BY 1")
            << "IDPOSICION" << QStringList{"A1", "A9"} << QVariantList{"1", "11"};
        // With DESCRIPCION as the field, the checked family yields an empty list.
        QTest::addRow("%s otra columna", n) << m << familias << "DESCRIPCION" << QStringList{"A01"} << QVariantList{};
    }
}

void PruebaArbolVentana::aceptarMarcados() {
    QFETCH(Motor, motor);
    QFETCH(QString, sql);
    QFETCH(QString, campo);
    QFETCH(QStringList, marcar);
    QFETCH(QVariantList, esperado);
    Sesion s(motor);
    Lib_FrmCons3Tree v(s.db);
    v.SQL = sql;
    v.CampoDevuelto = campo;
    v.CheckBoxes = true;
    v.ValorDevuelto = QStringLiteral("sin cambio");
    const int resultado = mostrar(s, v, [&](Lib_FrmCons3Tree& w) {
        for (const QString& clave : marcar) {
            // Each key is made current and toggled with Space, as a user does.
            tree(w)->setCurrentIndex(nodo(w, clave));
            tree(w)->setFocus();
            QTest::keyClick(tree(w), Qt::Key_Space);
        }
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    });
    QCOMPARE(resultado, int(QDialog::Accepted));
    QVERIFY(v.Valores);
    QCOMPARE(*v.Valores, esperado);
    // Accepting with check boxes fills Valores and leaves ValorDevuelto as preset.
    QCOMPARE(v.ValorDevuelto, QVariant(QStringLiteral("sin cambio")));
}

void PruebaArbolVentana::cancelar() {
    QFETCH(Motor, motor);
    Sesion s(motor);
    // Both ways of cancelling run in the same session, each with a fresh window.
    for (const char* como : {"escape", "boton"}) {
        Lib_FrmCons3Tree v(s.db);
        v.SQL = CentrosDeCosto;
        v.CheckBoxes = true;
        v.CampoDevuelto = QStringLiteral("CODIGO");
        v.ValorDevuelto = QStringLiteral("previo");
        // CmpsDevueltos is given a collection so that the test can see cancelling clear it.
        v.CmpsDevueltos = NuevaColeccion();
        const int resultado = mostrar(s, v, [&](Lib_FrmCons3Tree& w) {
            // A node is checked first, so cancelling must drop that check rather than return it.
            marcar(w, QStringLiteral("A1"), Qt::Checked);
            if (QByteArray(como) == "escape")
                QTest::keyClick(busqueda(w)->lineEdit(), Qt::Key_Escape);
            else
                QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdCancelar")), Qt::LeftButton);
        });
        QCOMPARE(resultado, int(QDialog::Rejected));
        // Cancelling clears ValorDevuelto, Valores and CmpsDevueltos.
        QCOMPARE(v.ValorDevuelto, QVariant(QString()));
        QVERIFY(!v.Valores);
        QVERIFY(!v.CmpsDevueltos);
    }
}

// "&Nueva Busqueda" builds the tree again from the statement as it stands.
void PruebaArbolVentana::nuevaBusqueda() {
    QFETCH(Motor, motor);
    Sesion s(motor);
    Lib_FrmCons3Tree v(s.db);
    v.SQL = CentrosDeCosto;
    mostrar(s, v, [&](Lib_FrmCons3Tree& w) {
        // "o" keeps Activo, Bancos and Pasivo and drops Caja.
        escribir(w, QStringLiteral("o"));
        tecla(w, Qt::Key_F5);
        const QString narrowed = w.SQL;
        // Both new descriptions contain "o", so the rebuilt tree is expected to show them, while
        // "Caja" stays out.
        s.ejecutar({"INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('121', 'Bancos Otros')",
                    "INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('3', 'Resultados')"});
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdNueva")), Qt::LeftButton);
        // The new search keeps the narrowed statement instead of going back to the original one.
        QCOMPARE(w.SQL, narrowed);
        QCOMPARE(arbol(w), (QStringList{">A: Consulta...", "A>A1: 1 - Activo", "A1>A12: 12 - Bancos",
                                         "A12>A121: 121 - Bancos Otros", "A>A2: 2 - Pasivo", "A>A3: 3 - Resultados"}));
        QTest::keyClick(&w, Qt::Key_Escape);
    });
}

QTEST_MAIN(PruebaArbolVentana)
#include "tst_arbolventana.moc"
