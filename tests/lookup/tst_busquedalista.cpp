// Searching and keys in the list lookup window on real databases, driven with real key events:
// finding as you type, F5 narrowing (contains and prefix matching, typed quotes that can only be
// searched for), "&Nueva Busqueda", the quantity keys, typing into the last search box, F12's
// shortage report, header-click sorting and the search boxes' focus colours.
#include "DialogosGuionados.h"
#include "LibFunciones.h"
#include "SesionConsulta.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "FilasConsulta.h"

using Motor = BaseDePrueba::Motor;

namespace {

// Collects the text of one column for every row, in display order. The column index here counts
// from 0, while TextoColumna counts from 1, hence the +1.
QStringList Columna(const Lib_FrmCons3& v, int columna) {
    QStringList textos;
    for (int i = 0; i < v.CantidadFilas(); ++i) textos << v.TextoColumna(i, columna + 1);
    return textos;
}

// Returns the current row counted from 1, matching what Busqueda returns. With no current index,
// row() is -1, so this gives 0, the same value Busqueda uses for "no row".
int FilaActual(const Lib_FrmCons3& v) { return v.ListView1->currentIndex().row() + 1; }

} // namespace

// Keeps one session per engine, created on first use and reused by every later test. Rows that
// tests insert must therefore be deleted again before the test ends.
class TstBusquedaLista : public QObject {
    Q_OBJECT
    std::unique_ptr<SesionConsulta> sesiones_[2];

    // Slot 0 holds SQLite and slot 1 holds any other engine. T_BUSCA is created and filled only
    // when the slot's session is first built.
    SesionConsulta& sesion(Motor motor) {
        auto& s = sesiones_[motor == Motor::SQLite ? 0 : 1];
        if (!s) {
            s = std::make_unique<SesionConsulta>(motor);
            s->base.Ejecutar("CREATE TABLE T_BUSCA (A VARCHAR(20), B VARCHAR(20), N INTEGER)");
            // The seed values have leading and trailing blanks and mixed case (' ABCD ', 'abz', '
            // y2'), so the search and sort tests can check trimming and letter case.
            s->base.Ejecutar("INSERT INTO T_BUSCA VALUES (' ABCD ', 'x1', 1)");
            s->base.Ejecutar("INSERT INTO T_BUSCA VALUES ('abz', ' y2', 2)");
            s->base.Ejecutar("INSERT INTO T_BUSCA VALUES ('B', 'x3', 3)");
        }
        // Runs on every call, not just on creation. The two engines' sessions live in different
        // folders, and this global must point at the folder of the session being used.
        CNStuffContable::CarpetaAplicacion = QDir::toNativeSeparators(s->dir.path()) + u'\\';
        return *s;
    }

private slots:
    // Fixes the locale to C for the whole run, so numbers such as "3.0" or "7.25" in the quantity
    // tests do not depend on the machine's settings.
    void initTestCase() { LibFunciones::setLocale(QLocale::c()); }
    void motores_data();
    void busqueda_data();
    void busqueda();
    void buscarAlTeclear();
    void codigoEnLaDescripcion_data() { motores_data(); }
    void codigoEnLaDescripcion();
    void f5_data() { motores_data(); }
    void f5();
    void f5Comillas_data() { motores_data(); }
    void f5Comillas();
    void f5TextoConOrderBy_data() { motores_data(); }
    void f5TextoConOrderBy();
    void cantidades_data();
    void cantidades();
    void cantidadesSinColumna();
    void teclearEnLaLista();
    void faltante_data() { motores_data(); }
    void faltante();
    void orden();
    void busquedaQueSigue();
};

// Adds one data row per engine that BaseDePrueba reports as available. Every test whose _data slot
// calls this runs once per engine.
void TstBusquedaLista::motores_data() {
    QTest::addColumn<Motor>("motor");
    for (auto m : BaseDePrueba::Disponibles()) QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
}

// clave is the column searched, valor the text, and fila the expected row counted from 1, or 0
// when nothing matches. The rows load in N order: ' ABCD ', 'abz', 'B'. " abc " finds row 1 only
// if blanks are trimmed and case ignored. "bb" is longer than 'B', so it finds nothing. A key of
// -1 with "b" gives row 3, the only row with any column starting with b.
void TstBusquedaLista::busqueda_data() {
    QTest::addColumn<int>("clave");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("fila");
    QTest::newRow("blancos y mayusculas") << 0 << " abc " << 1;
    QTest::newRow("primera que empieza") << 0 << "ab" << 1;
    QTest::newRow("segunda") << 0 << "ABZ" << 2;
    QTest::newRow("ninguna") << 0 << "q" << 0;
    QTest::newRow("mas largo que el valor") << 0 << "bb" << 0;
    QTest::newRow("vacio") << 0 << "" << 1;
    QTest::newRow("clave negativa") << -1 << "b" << 3;
    QTest::newRow("segunda columna") << 1 << "y" << 2;
    QTest::newRow("segunda columna con blancos") << 1 << " X3 " << 3;
}

// Calls Busqueda on a window that is loaded but never shown, so the search does not depend on
// focus or painting.
void TstBusquedaLista::busqueda() {
    QFETCH(int, clave);
    QFETCH(QString, valor);
    QFETCH(int, fila);
    DialogosGuionados dialogos;
    auto v = AbrirLista(sesion(Motor::SQLite), "SELECT A, B FROM T_BUSCA ORDER BY N");
    QCOMPARE(v->Busqueda(clave, valor), fila);
}

void TstBusquedaLista::buscarAlTeclear() {
    DialogosGuionados dialogos;
    auto v = AbrirLista(sesion(Motor::SQLite), "SELECT A, B FROM T_BUSCA ORDER BY N");
    MostrarVentana(v.get());
    QLineEdit* caja0 = v->CmbSearch(0)->lineEdit();
    // "abz" selects row 2. The extra "q" makes "abzq", which no row starts with, so row 2 stays
    // selected.
    QTest::keyClicks(caja0, "abz");
    QCOMPARE(FilaActual(*v), 2);
    // A text that no row starts with leaves the selection where it was.
    QTest::keyClick(caja0, Qt::Key_Q);
    QCOMPARE(FilaActual(*v), 2);
    // Clearing the box selects the first row.
    caja0->clear();
    QCOMPARE(FilaActual(*v), 1);
    // Focus is moved first, so that CajaActual reports box 1 (checked below) before typing starts.
    v->CmbSearch(1)->setFocus();
    QTest::keyClicks(v->CmbSearch(1)->lineEdit(), "x3");
    QCOMPARE(FilaActual(*v), 3);

    // The focused box is cyan, the others white; the arrows move on to the list.
    QCOMPARE(v->CmbSearch(1)->lineEdit()->palette().color(QPalette::Base), QColor(0, 255, 255));
    QCOMPARE(v->CajaActual(), 1);
    // Down hands focus to the list. The box turns white again but keeps its text "x3".
    QTest::keyClick(v->CmbSearch(1)->lineEdit(), Qt::Key_Down);
    QVERIFY(v->ListView1->hasFocus());
    QCOMPARE(v->CmbSearch(1)->lineEdit()->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(v->CmbSearch(1)->lineEdit()->text(), QString("x3"));
    // The initial filter goes into the first box after loading.
    auto w = AbrirLista(sesion(Motor::SQLite), "SELECT A, B FROM T_BUSCA ORDER BY N", [](Lib_FrmCons3& f) { f.FiltroInicial = "b"; });
    QCOMPARE(w->CmbSearch(0)->currentText(), QString("b"));
    QCOMPARE(FilaActual(*w), 3);
}

// The account lookup as the editor opens it lists the description first: a code typed into the
// list goes to the description's box, finds no description, and is searched for as a code in the
// code's box, which goes on receiving the keys; Enter picks the account typed. A text found in
// no column picks nothing: Aceptar says so and the window stays open until a row is chosen.
void TstBusquedaLista::codigoEnLaDescripcion() {
    QFETCH(Motor, motor);
    DialogosGuionados dialogos;
    const QString sql = "SELECT DESCRIPCION,CODIGO,BIENES FROM MA_CUENTAS WHERE BIENES = 1";
    auto preparar = [](Lib_FrmCons3& f) {
        f.CampoDevuelto = "CODIGO";
        // OrdenarPorLwv sorts the rows on load. This is why the first row is not the account this
        // test types.
        f.OrdenarPorLwv = true;
    };
    auto v = AbrirLista(sesion(motor), sql, preparar);
    MostrarVentana(v.get());
    QVERIFY(v->TextoColumna(0, 2) != "1.2.01.01"); // the first row is another account
    v->ListView1->setFocus();
    // The key goes to the list, not to a box. The asserts below show where the list sends it.
    QTest::keyClick(v->ListView1, Qt::Key_1);
    QCOMPARE(v->CmbSearch(0)->currentText(), QString());
    QCOMPARE(v->CmbSearch(1)->currentText(), QString("1"));
    QCOMPARE(v->CajaActual(), 1);
    QVERIFY(v->CmbSearch(1)->lineEdit()->hasFocus());
    QTest::keyClicks(v->CmbSearch(1)->lineEdit(), ".2.01.01");
    QCOMPARE(v->CmbSearch(1)->currentText(), QString("1.2.01.01"));
    QCOMPARE(v->TextoColumna(v->FilaSeleccionada(), 2), QString("1.2.01.01"));
    QVERIFY(v->SinCoincidencia().isEmpty());
    QTest::keyClick(v->CmbSearch(1)->lineEdit(), Qt::Key_Return);
    QCOMPARE(v->result(), int(QDialog::Accepted));
    QCOMPARE(v->ValorDevuelto.toString(), QString("1.2.01.01"));

    // A second window from the same statement, used for the case where nothing matches.
    auto n = AbrirLista(sesion(motor), sql, preparar);
    MostrarVentana(n.get());
    const int antes = n->FilaSeleccionada();
    n->ListView1->setFocus();
    // "9" plus ".9.99" builds "9.9.99". The box is looked up through CajaActual because the window
    // itself decides which box received the first key.
    QTest::keyClick(n->ListView1, Qt::Key_9);
    QTest::keyClicks(n->CmbSearch(n->CajaActual())->lineEdit(), ".9.99");
    QCOMPARE(n->SinCoincidencia(), QString("9.9.99"));
    QCOMPARE(n->FilaSeleccionada(), antes);
    QVERIFY(n->Label1->text().contains("9.9.99"));
    QTest::keyClick(n->CmbSearch(n->CajaActual())->lineEdit(), Qt::Key_Return);
    // Exactly one warning box is raised and the window stays open, with no value returned.
    QCOMPARE(dialogos.mensajes.size(), 1);
    QCOMPARE(dialogos.mensajes[0].texto, QString::fromUtf8("Ninguna fila comienza con \"9.9.99\": corrija lo escrito o "
                                                           "elija una fila de la lista."));
    QCOMPARE(dialogos.mensajes[0].icono(), int(Estilo::Exclamacion));
    QVERIFY(n->isVisible());
    QVERIFY(!n->ValorDevuelto.isValid());
    // a row chosen with the arrows is picked again
    QTest::keyClick(n->CmbSearch(n->CajaActual())->lineEdit(), Qt::Key_Down);
    QVERIFY(n->ListView1->hasFocus());
    QTest::keyClick(n->ListView1, Qt::Key_Down);
    QVERIFY(n->SinCoincidencia().isEmpty());
    const QString elegida = n->TextoColumna(n->FilaSeleccionada(), 2);
    QTest::keyClick(n->ListView1, Qt::Key_Return);
    QCOMPARE(n->ValorDevuelto.toString(), elegida);
    QCOMPARE(dialogos.mensajes.size(), 1);
}

void TstBusquedaLista::f5() {
    QFETCH(Motor, motor);
    SesionConsulta& s = sesion(motor);
    DialogosGuionados dialogos;
    const QString sql = "SELECT CODIGO,DESCRIPCION FROM V_TA_UNIDADNEGOCIO";
    // Contains matching: blanks in the typed text become %, and the whole text is wrapped in %.
    // "ucursal C" becomes '%ucursal%C%'.
    auto v = AbrirLista(s, sql, [](Lib_FrmCons3& f) { f.CfgUsaConsultaLIKE = true; });
    MostrarVentana(v.get());
    const QString columna = v->TituloColumna(1);
    QLineEdit* caja1 = v->CmbSearch(1)->lineEdit();
    QTest::keyClicks(caja1, "ucursal C");
    QTest::keyClick(caja1, Qt::Key_F5);
    // The condition is appended after " where " using the column's title as the field name. SQL
    // itself gets one more leading blank, so the expected value starts with two.
    const QString primera = " " + sql + " where " + columna + " like '%ucursal%C%' ";
    QCOMPARE(v->SQL, " " + primera);
    // After F5 the narrowed statement becomes the base for the next F5, and the box is emptied.
    QCOMPARE(v->SqlBase(), v->SQL);
    QCOMPARE(caja1->text(), QString());
    QCOMPARE(Columna(*v, 1), QStringList{QString::fromUtf8("Sucursal Córdoba")});
    // A second F5 joins its condition with " and ".
    QLineEdit* caja0 = v->CmbSearch(0)->lineEdit();
    QTest::keyClicks(caja0, "1");
    QTest::keyClick(caja0, Qt::Key_F5);
    // The second condition follows the first one's trailing blank plus " and ", hence the two
    // blanks before "and". No unit matches both conditions, so 0 rows.
    QVERIFY2(v->SQL.endsWith("'%ucursal%C%'  and " + v->TituloColumna(0) + " like '%1%' "), qPrintable(v->SQL));
    QCOMPARE(v->CantidadFilas(), 0);
    // Back to the first statement.
    QTest::mouseClick(v->CmdNueva, Qt::LeftButton);
    QCOMPARE(v->SQL, " " + v->SqlOriginal());
    QCOMPARE(v->CantidadFilas(), 3);
    QVERIFY(caja0->hasFocus());

    // Prefix matching: "*" becomes "%", blanks stay; the ORDER BY stays at the end.
    auto p = AbrirLista(s, sql + " ORDER BY DESCRIPCION", [](Lib_FrmCons3& f) { f.CfgUsaConsultaLIKE = false; });
    MostrarVentana(p.get());
    QTest::keyClicks(p->CmbSearch(1)->lineEdit(), "Pla*and");
    QTest::keyClick(p->CmbSearch(1)->lineEdit(), Qt::Key_F5);
    QCOMPARE(p->SQL, "  " + sql + "  where " + columna + " like 'Pla%and%' ORDER BY DESCRIPCION");
    QCOMPARE(Columna(*p, 1), QStringList{QString::fromUtf8("Planta Ñandú")});
    // A statement that failed to run would have raised a message, so an empty list means every F5
    // statement ran.
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

void TstBusquedaLista::f5Comillas() {
    QFETCH(Motor, motor);
    SesionConsulta& s = sesion(motor);
    DialogosGuionados dialogos;
    // Counted beforehand so the last check can show that the typed DELETE never ran.
    const int cuentas = s.base.Valor("SELECT COUNT(*) FROM MA_CUENTAS").toInt();
    // Adds a fourth unit whose name holds a quote. It is deleted at the end so later tests see the
    // original three.
    QVERIFY(s.base.Ejecutar("INSERT INTO TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION) VALUES ('  20', 'O''Higgins')"));
    for (const bool contiene : {true, false}) {
        auto v = AbrirLista(s, "SELECT CODIGO,DESCRIPCION FROM V_TA_UNIDADNEGOCIO",
                            [&](Lib_FrmCons3& f) { f.CfgUsaConsultaLIKE = contiene; });
        MostrarVentana(v.get());
        QLineEdit* caja = v->CmbSearch(1)->lineEdit();
        // A typed quote is searched for, not taken as the end of the text.
        QTest::keyClicks(caja, "O'H");
        QTest::keyClick(caja, Qt::Key_F5);
        QCOMPARE(Columna(*v, 1), QStringList{"O'Higgins"});
        QTest::mouseClick(v->CmdNueva, Qt::LeftButton);
        caja = v->CmbSearch(1)->lineEdit();
        // Typed texts that close the quote and add SQL are searched for as plain text, so they
        // match no row in either matching mode.
        QTest::keyClicks(caja, "x' OR '1'='1");
        QTest::keyClick(caja, Qt::Key_F5);
        QCOMPARE(v->CantidadFilas(), 0);
        QTest::mouseClick(v->CmdNueva, Qt::LeftButton);
        QTest::keyClicks(v->CmbSearch(1)->lineEdit(), "x'; DELETE FROM MA_CUENTAS; --");
        QTest::keyClick(v->CmbSearch(1)->lineEdit(), Qt::Key_F5);
        QCOMPARE(v->CantidadFilas(), 0);
        // "%" keeps its meaning: any text.
        QTest::mouseClick(v->CmdNueva, Qt::LeftButton);
        QTest::keyClicks(v->CmbSearch(1)->lineEdit(), "%");
        // (F5 as the focused box receives it.)
        v->CmbSearch(1)->setFocus();
        QTest::keyClick(v->CmbSearch(1), Qt::Key_F5);
        // 4 = the 3 units seen after "&Nueva Busqueda" in f5, plus the 'O''Higgins' row inserted
        // above.
        QCOMPARE(v->CantidadFilas(), 4);
    }
    QCOMPARE(s.base.Valor("SELECT COUNT(*) FROM MA_CUENTAS").toInt(), cuentas);
    QVERIFY(s.base.Ejecutar("DELETE FROM TA_UNIDADNEGOCIO WHERE CODIGO = '  20'"));
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

// A text searched for by one F5 that reads "order by" stays inside its literal: the next F5 puts
// its condition in front of the statement's own ORDER BY, and the statement still runs.
void TstBusquedaLista::f5TextoConOrderBy() {
    QFETCH(Motor, motor);
    SesionConsulta& s = sesion(motor);
    DialogosGuionados dialogos;
    // A description containing "order by" checks that the text of a literal is not taken for the
    // statement's ORDER BY.
    QVERIFY(s.base.Ejecutar("INSERT INTO TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION) VALUES ('  21', 'Deposito order by 5')"));
    for (const bool contiene : {true, false}) {
        auto v = AbrirLista(s, "SELECT CODIGO,DESCRIPCION FROM V_TA_UNIDADNEGOCIO ORDER BY CODIGO",
                            [&](Lib_FrmCons3& f) { f.CfgUsaConsultaLIKE = contiene; });
        MostrarVentana(v.get());
        QLineEdit* caja1 = v->CmbSearch(1)->lineEdit();
        // Contains mode turns "order by" into '%order%by%'. Prefix mode keeps blanks, so "Deposito
        // order by" becomes 'Deposito order by%'.
        QTest::keyClicks(caja1, contiene ? "order by" : "Deposito order by");
        QTest::keyClick(caja1, Qt::Key_F5);
        QCOMPARE(Columna(*v, 0), QStringList{"21"});
        QLineEdit* caja0 = v->CmbSearch(0)->lineEdit();
        // In prefix mode the blanks are kept, so "  2" matches the stored code '  21' with its two
        // leading blanks. The list shows that code as "21".
        QTest::keyClicks(caja0, contiene ? "21" : "  2");
        QTest::keyClick(caja0, Qt::Key_F5);
        QVERIFY2(v->SQL.endsWith(" ORDER BY CODIGO"), qPrintable(v->SQL));
        QCOMPARE(Columna(*v, 0), QStringList{"21"});
        QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(v->SQL + "\n" + dialogos.mensajes.value(0).texto));
    }
    QVERIFY(s.base.Ejecutar("DELETE FROM TA_UNIDADNEGOCIO WHERE CODIGO = '  21'"));
}

// Each row gives the quantity column's starting text and mark, the key and Shift state, the
// answers queued for the prompt, and the expected text and mark. Insert adds 1 ("2.0" gives "3.0",
// "" gives "1.0") and marks the row. Delete subtracts 1, and at zero it writes "0.00" and unmarks.
// Shift+Insert writes the typed amount with two decimals. An empty answer writes "0.00", and
// "7.25kg" keeps only "7.25".
void TstBusquedaLista::cantidades_data() {
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<bool>("marcadaAntes");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<bool>("mayusculas");
    QTest::addColumn<QStringList>("entradas");
    QTest::addColumn<QString>("final");
    QTest::addColumn<bool>("marcada");
    QTest::newRow("Insert suma") << "2.0" << false << int(Qt::Key_Insert) << false << QStringList() << "3.0" << true;
    QTest::newRow("Insert en vacia") << "" << false << int(Qt::Key_Insert) << false << QStringList() << "1.0" << true;
    QTest::newRow("Delete a cero") << "1.0" << true << int(Qt::Key_Delete) << false << QStringList() << "0.00" << false;
    QTest::newRow("Delete resta") << "3.0" << true << int(Qt::Key_Delete) << false << QStringList() << "2.0" << true;
    QTest::newRow("Shift+Insert 5") << "1.0" << false << int(Qt::Key_Insert) << true << QStringList{"5"} << "5.00" << true;
    QTest::newRow("Shift+Insert 0") << "1.0" << false << int(Qt::Key_Insert) << true << QStringList{"0"} << "0.00" << true;
    QTest::newRow("Shift+Insert cancelado") << "1.0" << false << int(Qt::Key_Insert) << true << QStringList{""} << "0.00" << true;
    QTest::newRow("Shift+Insert texto") << "1.0" << false << int(Qt::Key_Insert) << true << QStringList{"7.25kg"} << "7.25" << true;
}

void TstBusquedaLista::cantidades() {
    QFETCH(QString, inicial);
    QFETCH(bool, marcadaAntes);
    QFETCH(int, tecla);
    QFETCH(bool, mayusculas);
    QFETCH(QStringList, entradas);
    QFETCH(QString, final);
    QFETCH(bool, marcada);
    DialogosGuionados dialogos;
    // The answers are queued once. Only the pass with quantities enabled, which runs first, raises
    // the prompt that consumes them.
    for (const QString& e : entradas) dialogos.entradas.enqueue(e);
    for (const bool usa : {true, false}) {
        auto v = AbrirLista(sesion(Motor::SQLite), "SELECT IDARTICULO, DESCRIPCION, STOCK FROM V_MA_ARTICULOS ORDER BY IDARTICULO",
                            [&](Lib_FrmCons3& f) { f.UsaCantidades = usa; });
        // Retitles the third column and sets its text and mark by hand, so each case starts from
        // its own inicial and marcadaAntes.
        v->Filas()->PonerTitulo(2, "**" + QString("Cantidad") + "**");
        const int fila = 1;
        v->Filas()->PonerTexto(fila, 2, inicial);
        v->Marcar(fila, marcadaAntes);
        MostrarVentana(v.get());
        v->ListView1->setFocus();
        v->SeleccionarFila(fila);
        QTest::keyClick(v->ListView1, Qt::Key(tecla), mayusculas ? Qt::ShiftModifier : Qt::NoModifier);
        if (usa) {
            // TextoColumna counts columns from 1, so column 3 is the same cell PonerTexto wrote as
            // column 2.
            QCOMPARE(v->TextoColumna(fila, 3), final);
            QCOMPARE(v->Marcado(fila), marcada);
            if (mayusculas) QCOMPARE(dialogos.indicaciones, QStringList{"Ingrese la Cantidad del Articulo..."});
        } else {
            // Without quantities the keys do nothing.
            QCOMPARE(v->TextoColumna(fila, 3), inicial);
            QCOMPARE(v->Marcado(fila), marcadaAntes);
            // Without quantities the key does not type into the search box either.
            QCOMPARE(v->CmbSearch(0)->currentText(), QString());
        }
    }
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

// The statement has no third column. Insert then raises exactly one message, whose title names the
// key handler.
void TstBusquedaLista::cantidadesSinColumna() {
    DialogosGuionados dialogos;
    auto v = AbrirLista(sesion(Motor::SQLite), "SELECT IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS",
                        [](Lib_FrmCons3& f) { f.UsaCantidades = true; });
    MostrarVentana(v.get());
    v->ListView1->setFocus();
    QTest::keyClick(v->ListView1, Qt::Key_Insert);
    QCOMPARE(dialogos.mensajes.size(), 1);
    QVERIFY2(dialogos.ultimo().titulo.contains(" - ListView1_KeyDown "), qPrintable(dialogos.ultimo().titulo));
}

void TstBusquedaLista::teclearEnLaLista() {
    DialogosGuionados dialogos;
    auto v = AbrirLista(sesion(Motor::SQLite), "SELECT A, B FROM T_BUSCA ORDER BY N");
    MostrarVentana(v.get());
    // Box 1 is made current first. Keys typed later on the list go to the current box, not to box
    // 0.
    v->CmbSearch(1)->lineEdit()->setFocus();
    QCOMPARE(v->CajaActual(), 1);
    v->ListView1->setFocus();
    // "Q" lands in box 1 and focus moves there, so focus is handed back to the list before each
    // following key.
    QTest::keyClick(v->ListView1, Qt::Key_Q);
    QCOMPARE(v->CmbSearch(1)->currentText(), QString("Q"));
    QVERIFY(v->CmbSearch(1)->lineEdit()->hasFocus());
    v->ListView1->setFocus();
    // Traced against the final text: keypad 1 adds "a", Shift+X adds "X", and Space adds " ",
    // which gives "QaX ".
    QTest::keyClick(v->ListView1, Qt::Key_1, Qt::KeypadModifier);
    QTest::keyClick(v->ListView1, Qt::Key_X, Qt::ShiftModifier);
    v->ListView1->setFocus();
    QTest::keyClick(v->ListView1, Qt::Key_Space);
    QCOMPARE(v->CmbSearch(1)->currentText(), QString("QaX "));
    // Keypad 0 and the punctuation keys type nothing.
    v->ListView1->setFocus();
    QTest::keyClick(v->ListView1, Qt::Key_0, Qt::KeypadModifier);
    QTest::keyClick(v->ListView1, Qt::Key_Comma);
    QCOMPARE(v->CmbSearch(1)->currentText(), QString("QaX "));

    // With check boxes Space checks the row and types nothing.
    auto c = AbrirLista(sesion(Motor::SQLite), "SELECT A, B FROM T_BUSCA ORDER BY N", [](Lib_FrmCons3& f) { f.CheckBoxes = true; });
    MostrarVentana(c.get());
    c->ListView1->setFocus();
    c->SeleccionarFila(0);
    QTest::keyClick(c->ListView1, Qt::Key_Space);
    QVERIFY(c->Marcado(0));
    QCOMPARE(c->CmbSearch(0)->currentText(), QString());
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

void TstBusquedaLista::faltante() {
    QFETCH(Motor, motor);
    SesionConsulta& s = sesion(motor);
    // Clears earlier reports and the article so every engine's run starts from zero reports.
    s.base.Ejecutar("DELETE FROM V_MV_FALTANTES");
    s.base.Ejecutar("DELETE FROM VT_MA_ARTICULOS WHERE IDARTICULO = 'Q1'");
    // The doubled quotes store "Tóner 'HP'". The report and the stored row must both carry the
    // quotes unchanged.
    QVERIFY(s.base.Ejecutar("INSERT INTO VT_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('Q1', 'Tóner ''HP''')"));
    DialogosGuionados dialogos;
    auto v = AbrirLista(s, "SELECT IDARTICULO, DESCRIPCION, STOCK FROM V_MA_ARTICULOS WHERE IDARTICULO = 'Q1'");
    QVERIFY(v->EsArticulos());
    MostrarVentana(v.get());
    v->ListView1->setFocus();
    // The queued answer 7 makes this first F12 store nothing, as the count of 0 below shows.
    dialogos.respuestas.enqueue(7);
    QTest::keyClick(v->ListView1, Qt::Key_F12);
    QCOMPARE(dialogos.mensajes.size(), 1);
    QCOMPARE(dialogos.ultimo().texto, QString::fromUtf8("Desea informar el articulo Q1 Tóner 'HP'\r\ncomo un faltante de stock?"));
    QCOMPARE(dialogos.ultimo().estilo, Estilo::SiNo | Estilo::Pregunta);
    QCOMPARE(dialogos.ultimo().titulo, QString::fromUtf8("Atención!"));
    QCOMPARE(s.base.Valor("SELECT COUNT(*) FROM V_MV_FALTANTES").toInt(), 0);
    // Yes stores the report; the key does not reach the list (nothing typed).
    QTest::keyClick(v->ListView1, Qt::Key_F12);
    const auto filas = s.base.Filas("SELECT IdArticulo, Descripcion, Usuario, FechaHora FROM V_MV_FALTANTES");
    QCOMPARE(filas.size(), 1);
    // The id is stored right-aligned: 23 blanks plus "Q1" makes 25 characters.
    QCOMPARE(filas[0][0].toString(), QString(23, u' ') + "Q1");
    QCOMPARE(filas[0][1].toString(), QString::fromUtf8("Tóner 'HP'"));
    // The report records the session's user and a date and time.
    QCOMPARE(filas[0][2].toString(), s.db.gUsuario);
    QVERIFY(LibFunciones::EsFecha(filas[0][3].toString()));
    QCOMPARE(v->CmbSearch(0)->currentText(), QString());

    // Without an id column the report carries an empty id; outside article lists F12 reports nothing.
    auto d = AbrirLista(s, "SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = 'Q1'");
    MostrarVentana(d.get());
    // Answer 7 again, so this report is not stored, and the count stays 1 at the end. The message
    // shows two blanks where the id would be.
    dialogos.respuestas.enqueue(7);
    QTest::keyClick(d->ListView1, Qt::Key_F12);
    QCOMPARE(dialogos.ultimo().texto, QString::fromUtf8("Desea informar el articulo  Tóner 'HP'\r\ncomo un faltante de stock?"));
    const int mensajes = dialogos.mensajes.size();
    auto n = AbrirLista(s, "SELECT CODIGO, DESCRIPCION FROM V_TA_RUBROS");
    MostrarVentana(n.get());
    // V_TA_RUBROS is not an article list, so F12 raises no message at all.
    QTest::keyClick(n->ListView1, Qt::Key_F12);
    QCOMPARE(dialogos.mensajes.size(), mensajes);
    QCOMPARE(s.base.Valor("SELECT COUNT(*) FROM V_MV_FALTANTES").toInt(), 1);
}

void TstBusquedaLista::orden() {
    DialogosGuionados dialogos;
    // On load, OrdenarPorLwv sorts by the first column by exact character. That puts 'B' before
    // 'abz', which would not happen if case were ignored.
    auto v = AbrirLista(sesion(Motor::SQLite), "SELECT A, B FROM T_BUSCA", [](Lib_FrmCons3& f) { f.OrdenarPorLwv = true; });
    QCOMPARE(Columna(*v, 0), (QStringList{"ABCD", "B", "abz"}));
    MostrarVentana(v.get());
    const QHeaderView* encabezado = v->ListView1->header();
    // The click lands in the middle of the second column's header. Positions are in the header
    // viewport's coordinates, which is where the click is sent.
    const QPoint centro(encabezado->sectionViewportPosition(1) + encabezado->sectionSize(1) / 2, encabezado->height() / 2);
    QTest::mouseClick(encabezado->viewport(), Qt::LeftButton, Qt::NoModifier, centro);
    // The first click sorts descending by raw text: "x3", "x1", then " y2", whose leading blank
    // sorts lowest. The second click turns it ascending.
    QCOMPARE(Columna(*v, 1), (QStringList{"x3", "x1", " y2"}));
    QTest::mouseClick(encabezado->viewport(), Qt::LeftButton, Qt::NoModifier, centro);
    QCOMPARE(Columna(*v, 1), (QStringList{" y2", "x1", "x3"}));
}

// Typing letter by letter resumes each search where the last one stopped: rows that change, are
// sorted or added in between are searched again from the top.
void TstBusquedaLista::busquedaQueSigue() {
    // Works on FilasConsulta directly. PrimeraQueEmpieza returns a row counted from 0, or -1.
    FilasConsulta filas;
    filas.PonerTitulos({QStringLiteral("A")});
    filas.PonerFilas({{QStringLiteral("b1")}, {QStringLiteral("a1")}, {QStringLiteral("a2")}}, {});
    QCOMPARE(filas.PrimeraQueEmpieza(0, QStringLiteral("a")), 1);
    QCOMPARE(filas.PrimeraQueEmpieza(0, QStringLiteral("A2")), 2);
    // Once "a2x" fails, the longer "a2xy" also fails without a match appearing.
    QCOMPARE(filas.PrimeraQueEmpieza(0, QStringLiteral("a2x")), -1);
    QCOMPARE(filas.PrimeraQueEmpieza(0, QStringLiteral("a2xy")), -1);
    // Row 0 changes to "a2xy", so the search restarts from the top and finds it at 0. "a" is not a
    // continuation of "a2xy", so it also starts over and gets 0.
    filas.PonerTexto(0, 0, QStringLiteral("a2xy"));
    QCOMPARE(filas.PrimeraQueEmpieza(0, QStringLiteral("a2xy")), 0);
    QCOMPARE(filas.PrimeraQueEmpieza(0, QStringLiteral("a")), 0);
    // After the descending sort the rows are a2xy, a2, a1, so "a1" is now at 2.
    filas.sort(0, Qt::DescendingOrder);   // a2xy, a2, a1
    QCOMPARE(filas.PrimeraQueEmpieza(0, QStringLiteral("a1")), 2);
    filas.AgregarFila(QStringLiteral("c"), false);
    QCOMPARE(filas.PrimeraQueEmpieza(0, QStringLiteral("c")), 3);
    QCOMPARE(filas.PrimeraQueEmpieza(0, QStringLiteral("cz")), -1);
    // "cz" failed before this row existed. Adding the row makes the same text found at 4.
    filas.AgregarFila(QStringLiteral("cz"), false);
    QCOMPARE(filas.PrimeraQueEmpieza(0, QStringLiteral("cz")), 4);
}

// Unlike the first file's QTEST_GUILESS_MAIN, this starts a full GUI application, because windows
// are shown and receive real key and mouse events.
QTEST_MAIN(TstBusquedaLista)
#include "tst_busquedalista.moc"
