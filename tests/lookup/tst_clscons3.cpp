// The lookup request on real databases, with the list window driven by real key events inside
// the scripted modal call: the statements it builds (table columns, query-definition file,
// statement given whole, row limit), what comes back (picked value, returned columns, checked
// rows, cancel) and the reset after every call; the register's three lookups; the option lists
// and the file list; the tree window's turn.
#include "DialogosGuionados.h"
#include "Lib_ClsCons3.h"
#include "Lib_FrmCons3.h"
#include "Lib_FrmCons3Tree.h"
#include "MascaraConsultas.h"
#include "MascarasDemo.h"
#include "SesionConsulta.h"

#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>

using Motor = BaseDePrueba::Motor;

namespace {

// Shows the window as the modal call would and waits until it takes keys.
void Mostrar(QDialog* d) {
    // Showing alone is not enough: QTest::keyClick and the QApplication::focusWidget() lookups in
    // the scripts need the window to be active, so this waits for activation. On timeout it only
    // warns, so the script goes on and a later comparison fails instead of this helper.
    d->show();
    d->activateWindow();
    if (!QTest::qWaitForWindowActive(d)) qWarning("la ventana no se activó");
}

// Field names come back in the letter case of the platform (lower case on PostgreSQL).
#define COMPARAR_SIN_CASO(real, esperado)                                                                   \
    QVERIFY2(QString(real).compare(QString(esperado), Qt::CaseInsensitive) == 0,                             \
             qPrintable(QStringLiteral("\n   real:     [%1]\n   esperado: [%2]").arg(real, esperado)))

// Every list script goes through this cast, so a script that gets the tree window (or any other
// dialog) stops the whole run with qFatal rather than reading members that are not there.
Lib_FrmCons3* Lista(QDialog* d) {
    auto* v = qobject_cast<Lib_FrmCons3*>(d);
    if (!v) qFatal("no es la ventana de lista");
    return v;
}

// Types a text as a user does: each key goes to whatever has the focus at that moment.
void Teclear(const QString& texto) {
    // The focused widget is looked up again for each key, because the first key typed into the
    // list moves the focus to a search box and the following keys must land there. toLatin1 gives
    // 0 for characters outside Latin-1, so only plain text is typed.
    for (const QChar c : texto) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// The window that opens a lookup, shown where a test puts it.
std::unique_ptr<QWidget> Dueno(const QRect& lugar) {
    // Returned as a unique_ptr so the owner window is closed and destroyed when the test lets go
    // of it, at the end of each loop pass in ubicacionSobreSuVentana.
    auto w = std::make_unique<QWidget>();
    w->setGeometry(lugar);
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get())) qWarning("la ventana del dueño no se activó");
    return w;
}

// Takes a zero-based column and passes one more to TextoColumna, whose numbering starts at 1;
// Columna(v, 1) reads TextoColumna(i, 2), the second column of the statement, as the tests' direct
// TextoColumna(row, 2) reads CODIGO from "SELECT DESCRIPCION, CODIGO".
QStringList Columna(const Lib_FrmCons3* v, int columna) {
    QStringList textos;
    for (int i = 0; i < v->CantidadFilas(); ++i) textos << v->TextoColumna(i, columna + 1);
    return textos;
}

} // namespace

// Keeps one database session per engine alive across all test functions, created the first time an
// engine is asked for.
class TstClsCons3 : public QObject {
    Q_OBJECT
    std::unique_ptr<SesionConsulta> sesiones_[2];

    // Slot 0 holds SQLite and slot 1 the other engine. The global application folder is set on
    // every call, not only on creation, because the tests alternate between sessions whose folders
    // differ; it is written with native separators and a trailing backslash.
    SesionConsulta& sesion(Motor motor) {
        auto& s = sesiones_[motor == Motor::SQLite ? 0 : 1];
        if (!s) s = std::make_unique<SesionConsulta>(motor);
        CNStuffContable::CarpetaAplicacion = QDir::toNativeSeparators(s->dir.path()) + u'\\';
        return *s;
    }

private slots:
    // The _data slots that forward here give their test one row per available engine, named after
    // it.
    void motores_data();
    void peticionDeTabla_data() { motores_data(); }
    void peticionDeTabla();
    void mascara_data() { motores_data(); }
    void mascara();
    void sentenciaDadaYDevueltos_data() { motores_data(); }
    void sentenciaDadaYDevueltos();
    void consultasDelRegistro_data();
    void consultasDelRegistro();
    void cancelar();
    void marcasMultiples_data() { motores_data(); }
    void marcasMultiples();
    void limiteDeFilas_data() { motores_data(); }
    void limiteDeFilas();
    void mascarasDemo_data();
    void mascarasDemo();
    void opciones();
    void desdeArchivo();
    void arbol();
    void listaListaParaTeclear_data() { motores_data(); }
    void listaListaParaTeclear();
    void arbolListoParaTeclear();
    void ubicacionSobreSuVentana();
};

void TstClsCons3::motores_data() {
    QTest::addColumn<Motor>("motor");
    for (auto m : BaseDePrueba::Disponibles()) QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
}

// The script reads the statement and the list rows before showing the window, then types "veh"
// into search box 1 (the DESCRIPCION column here) and accepts with Return in the list; the
// matching row is Vehículos, whose CODIGO is VE.
void TstClsCons3::peticionDeTabla() {
    QFETCH(Motor, motor);
    SesionConsulta& s = sesion(motor);
    DialogosGuionados dialogos;
    Lib_ClsCons3 consulta(&s.db);
    QString sentencia;
    QStringList descripciones;
    dialogos.modales.enqueue([&](QDialog* d) {
        Lib_FrmCons3* v = Lista(d);
        sentencia = v->SqlOriginal();
        descripciones = Columna(v, 1);
        Mostrar(v);
        QTest::keyClicks(v->CmbSearch(1)->lineEdit(), "veh");
        QTest::keyClick(v->ListView1, Qt::Key_Return);
        return v->result();
    });
    consulta.CampoDevuelto = "CODIGO";
    QString campo, where;
    consulta.ConsultaSearch("V_TA_RUBROS", nullptr, nullptr, &campo, &where);
    // TOP 1000 appears in the statement text on every engine. With no condition, two spaces stand
    // between the table and ORDER BY. The comparison ignores case because field names come back in
    // the platform's case.
    COMPARAR_SIN_CASO(sentencia, " SELECT TOP 1000 ACTIVO,DESCRIPCION,CODIGO FROM V_TA_RUBROS  ORDER BY DESCRIPCION");
    COMPARAR_SIN_CASO(campo, "DESCRIPCION");
    QCOMPARE(descripciones, (QStringList{QString::fromUtf8("Informática"), "Mobiliario", QString::fromUtf8("Vehículos")}));
    QCOMPARE(consulta.ValorDevuelto.toString(), QString("VE"));
    // CampoDevuelto is cleared by the call itself, so each request must set it again, as the later
    // calls in this file do.
    QCOMPARE(consulta.CampoDevuelto, QString());
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));

    // The caller's condition is wrapped, and the caller's variable rewritten.
    dialogos.modales.enqueue([&](QDialog* d) {
        sentencia = Lista(d)->SqlOriginal();
        descripciones = Columna(Lista(d), 1);
        return 0;
    });
    campo.clear();
    where = "ACTIVO = 1";
    // With the condition the list loses Vehículos, so that row is the one whose ACTIVO is not 1.
    consulta.ConsultaSearch("V_TA_RUBROS", nullptr, nullptr, &campo, &where);
    COMPARAR_SIN_CASO(sentencia, " SELECT TOP 1000 ACTIVO,DESCRIPCION,CODIGO FROM V_TA_RUBROS WHERE   (ACTIVO = 1)  ORDER BY DESCRIPCION");
    // The caller's WHERE text comes back wrapped as " (ACTIVO = 1) ", which is also the form
    // inserted after WHERE in the statement.
    QCOMPARE(where, QString(" (ACTIVO = 1) "));
    QCOMPARE(descripciones, (QStringList{QString::fromUtf8("Informática"), "Mobiliario"}));

    // A statement given instead of the table's columns is used as it is.
    QString opcional = "SELECT CODIGO FROM V_TA_RUBROS WHERE ID = 2";
    dialogos.modales.enqueue([&](QDialog* d) {
        sentencia = Lista(d)->SqlOriginal();
        return 0;
    });
    // The given statement is the sixth argument; it replaces the built column list, TOP and ORDER
    // BY, gaining only a leading space.
    consulta.ConsultaSearch("V_TA_RUBROS", nullptr, nullptr, nullptr, nullptr, &opcional);
    QCOMPARE(sentencia, " " + opcional);

    // V_TA_DEPOSITO is never opened for its columns.
    QStringList vistas;
    // Every statement run on the connection is recorded, to prove that none of them probes the
    // view with "select top 1 *". The hook is cleared right after the call so later requests do
    // not keep appending to a local that goes away.
    s.db.gCnn.AlEjecutar = [&](const QString& sql) { vistas << sql; };
    dialogos.modales.enqueue([&](QDialog* d) {
        sentencia = Lista(d)->SqlOriginal();
        return 0;
    });
    consulta.ConsultaSearch("V_TA_DEPOSITO");
    s.db.gCnn.AlEjecutar = nullptr;
    // Compared with exact case: these column names keep their mixed case on every engine, unlike
    // the other statements here.
    QCOMPARE(sentencia, QString(" SELECT TOP 1000 Descripcion,IdDeposito,UnidadNegocio FROM V_TA_DEPOSITO  ORDER BY IDDEPOSITO"));
    QCOMPARE(vistas.filter("select top 1 *", Qt::CaseInsensitive), QStringList());
}

void TstClsCons3::mascara() {
    QFETCH(Motor, motor);
    SesionConsulta& s = sesion(motor);
    // Dada_De_Baja is what the record-based statement filters on: C2 has 1 and must not appear.
    QVERIFY(s.base.Ejecutar("CREATE TABLE VT_CLIENTES (CODIGO VARCHAR(10), NOMBRE VARCHAR(60), CUIT VARCHAR(13), Dada_De_Baja INTEGER)"));
    QVERIFY(s.base.Ejecutar("INSERT INTO VT_CLIENTES VALUES ('C1', 'Perez', '20-1', 0)"));
    QVERIFY(s.base.Ejecutar("INSERT INTO VT_CLIENTES VALUES ('C2', 'Gomez', '20-2', 1)"));
    const QString ruta = s.Ruta("consultas.kvd");
    // Two records: VT_CLIENTES with three columns, and V_TA_RUBROS with a single column, used
    // below to reach the configuration message.
    QVERIFY(MascaraConsultas::Escribir(ruta, {{"", "VT_CLIENTES", "|CODIGO|NOMBRE|CUIT|", ""}, {"", "V_TA_RUBROS", "|CODIGO|", ""}}));
    DialogosGuionados dialogos;
    Lib_ClsCons3 consulta(&s.db);
    consulta.gUsarMascarasConsultas = true;
    consulta.gRutaMascaraConsultas = s.Carpeta() + "consultas.kvd";
    QString sentencia;
    QStringList codigos;
    dialogos.modales.enqueue([&](QDialog* d) {
        sentencia = Lista(d)->SqlOriginal();
        codigos = Columna(Lista(d), 0);
        return 0;
    });
    QString campo;
    // The lower-case name with a trailing space still finds the VT_CLIENTES record. The record
    // adds with(nolock) and the Dada_De_Baja = 0 filter, and its first column, CODIGO, is both the
    // sort and the returned field.
    consulta.ConsultaSearch("vt_clientes ", nullptr, nullptr, &campo);
    QCOMPARE(sentencia, QString(" SELECT TOP 1000 CODIGO,NOMBRE,CUIT FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY CODIGO"));
    QCOMPARE(codigos, QStringList{"C1"});
    QCOMPARE(campo, QString("CODIGO"));
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));

    // A record with one column and no order column: a message, no window, results kept.
    consulta.ValorDevuelto = "previo";
    // Set before a call that opens no window, to show that the results from before are left as
    // they were when the record is unusable.
    consulta.Checks = true;
    const int ventanas = dialogos.ventanasModales;
    consulta.ConsultaSearch("V_TA_RUBROS");
    QCOMPARE(dialogos.ventanasModales, ventanas);
    QCOMPARE(dialogos.mensajes.size(), 1);
    QCOMPARE(dialogos.ultimo().texto, QString("Debe configurar la consulta para esta tabla"));
    QCOMPARE(dialogos.ultimo().titulo, QString("Aviso al operador"));
    QCOMPARE(dialogos.ultimo().estilo, Estilo::SoloAceptar | Estilo::Informacion);
    QCOMPARE(consulta.ValorDevuelto.toString(), QString("previo"));

    // A table without a record, a missing file or a damaged one: the table's own columns.
    for (const QByteArray& contenido : {QByteArray("\xff\x00 garbage", 11), QByteArray()}) {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
        f.close();
        dialogos.modales.enqueue([&](QDialog* d) {
            sentencia = Lista(d)->SqlOriginal();
            return 0;
        });
        consulta.ConsultaSearch("VT_CLIENTES");
        COMPARAR_SIN_CASO(sentencia, " SELECT TOP 1000 Dada_De_Baja,CUIT,NOMBRE,CODIGO FROM VT_CLIENTES  ORDER BY NOMBRE");
    }
    // With the record file removed but record use still on, the request still builds a table
    // statement, and the message count stays at the one from the V_TA_RUBROS call.
    QFile::remove(ruta);
    dialogos.modales.enqueue([&](QDialog* d) {
        sentencia = Lista(d)->SqlOriginal();
        return 0;
    });
    consulta.ConsultaSearch("V_TA_UNIDADNEGOCIO");
    QVERIFY2(sentencia.startsWith(" SELECT TOP 1000 "), qPrintable(sentencia));
    QVERIFY(dialogos.mensajes.size() == 1);
}

// Here the first argument is a whole statement rather than a table name, and a collection names
// the columns whose values come back in Valores.
void TstClsCons3::sentenciaDadaYDevueltos() {
    QFETCH(Motor, motor);
    SesionConsulta& s = sesion(motor);
    DialogosGuionados dialogos;
    Lib_ClsCons3 consulta(&s.db);
    QString sentencia;
    QStringList codigos;
    bool ordenaLista = false;
    dialogos.modales.enqueue([&](QDialog* d) {
        Lib_FrmCons3* v = Lista(d);
        sentencia = v->SqlOriginal();
        ordenaLista = v->OrdenarPorLwv;
        codigos = Columna(v, 0);
        Mostrar(v);
        // Lower-case text in search box 1 finds "Sucursal Córdoba", code 2.
        QTest::keyClicks(v->CmbSearch(1)->lineEdit(), QString::fromUtf8("sucursal c"));
        QTest::keyClick(v->ListView1, Qt::Key_Return);
        return v->result();
    });
    Coleccion devueltos = NuevaColeccion();
    *devueltos << "DESCRIPCION" << "CODIGO";
    // A second handle on the same collection, which lets the test see that the call emptied it
    // after dropping its own handle.
    Coleccion delLlamador = devueltos;
    consulta.CampoDevuelto = "CODIGO";
    consulta.Checks = false;
    consulta.ConsultaSearch("SELECT CODIGO,DESCRIPCION FROM V_TA_UNIDADNEGOCIO", &devueltos);
    QCOMPARE(sentencia, QString(" SELECT CODIGO,DESCRIPCION FROM V_TA_UNIDADNEGOCIO"));
    // No ORDER BY: the list sorts its rows itself (by the first column's text).
    QVERIFY(ordenaLista);
    // The codes are sorted as text, so "10" comes before "2".
    QCOMPARE(codigos, (QStringList{"1", "10", "2"}));
    QVERIFY(consulta.Valores);
    // Valores follows the order of the caller's collection, DESCRIPCION then CODIGO, not the
    // statement's column order.
    QCOMPARE(*consulta.Valores, (QVariantList{QString::fromUtf8("Sucursal Córdoba"), "2"}));
    QCOMPARE(consulta.ValorDevuelto.toString(), QString("2"));
    // The reset: the caller's collection emptied and let go, CampoDevuelto and Checks cleared.
    QVERIFY(!devueltos);
    QVERIFY(delLlamador->isEmpty());
    QCOMPARE(consulta.CampoDevuelto, QString());
    QVERIFY(!consulta.Checks);
    // Cantidades is left non-null and empty after the call.
    QVERIFY(consulta.Cantidades && consulta.Cantidades->isEmpty());
}

// Each row gives the statement, the index of the search box to type in, the text typed and the
// code expected back. Index 2 in the third row is the IDENTIFICACION alias of SERIE.
void TstClsCons3::consultasDelRegistro_data() {
    QTest::addColumn<Motor>("motor");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("caja");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("valor");
    for (auto m : BaseDePrueba::Disponibles()) {
        const QByteArray n = BaseDePrueba::NombreMotor(m);
        QTest::newRow(n + " cuentas") << m << "SELECT DESCRIPCION,CODIGO,BIENES FROM MA_CUENTAS WHERE BIENES = 1" << 0
                                      << "rodados" << "1.2.01.01";
        QTest::newRow(n + " unidades") << m << "SELECT CODIGO,DESCRIPCION FROM V_TA_UNIDADNEGOCIO" << 1 << "planta"
                                       << "10";
        QTest::newRow(n + " bienes") << m
                                     << "SELECT CODIGO,DESCRIPCION,SERIE AS IDENTIFICACION FROM MA_BIENES  WHERE "
                                        "LTRIM(RTRIM(CUENTA_CONTABLE))='1.2.01.03' AND FECHA_BAJA IS NULL  ORDER BY CODIGO"
                                     << 2 << "srv" << "3";
    }
}

void TstClsCons3::consultasDelRegistro() {
    QFETCH(Motor, motor);
    QFETCH(QString, sql);
    QFETCH(int, caja);
    QFETCH(QString, tecleado);
    QFETCH(QString, valor);
    SesionConsulta& s = sesion(motor);
    DialogosGuionados dialogos;
    // As the register does it: the process's request moved to the register's session.
    Lib_ClsCons3& consulta = Lib_ClsCons3::Proceso(&s.db);
    int filas = 0;
    dialogos.modales.enqueue([&](QDialog* d) {
        Lib_FrmCons3* v = Lista(d);
        filas = v->CantidadFilas();
        Mostrar(v);
        QTest::keyClicks(v->CmbSearch(caja)->lineEdit(), tecleado);
        // Here Return is pressed in the search box rather than in the list.
        QTest::keyClick(v->CmbSearch(caja)->lineEdit(), Qt::Key_Return);
        return v->result();
    });
    consulta.CampoDevuelto = "CODIGO";
    consulta.ConsultaSearch(sql);
    // A non-zero row count shows the statement ran and returned rows on this engine.
    QVERIFY(filas > 0);
    QCOMPARE(consulta.ValorDevuelto.toString().trimmed(), valor);
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

void TstClsCons3::cancelar() {
    SesionConsulta& s = sesion(Motor::SQLite);
    DialogosGuionados dialogos;
    Lib_ClsCons3 consulta(&s.db);
    consulta.ValorDevuelto = "previo";
    dialogos.modales.enqueue([&](QDialog* d) {
        Mostrar(d);
        QTest::keyClick(Lista(d)->ListView1, Qt::Key_Escape);
        return Lista(d)->result();
    });
    consulta.CampoDevuelto = "CODIGO";
    consulta.ConsultaSearch("SELECT CODIGO,DESCRIPCION FROM V_TA_UNIDADNEGOCIO");
    // Unlike the message case in mascara, a cancelled window replaces the previous value with an
    // empty string and leaves Valores null.
    QCOMPARE(consulta.ValorDevuelto, QVariant(QString()));
    QVERIFY(!consulta.Valores);
}

void TstClsCons3::marcasMultiples() {
    QFETCH(Motor, motor);
    SesionConsulta& s = sesion(motor);
    DialogosGuionados dialogos;
    Lib_ClsCons3 consulta(&s.db);
    QList<bool> marcasAlAbrir;
    dialogos.modales.enqueue([&](QDialog* d) {
        Lib_FrmCons3* v = Lista(d);
        for (int i = 0; i < v->CantidadFilas(); ++i) marcasAlAbrir << v->Marcado(i);
        Mostrar(v);
        v->ListView1->setFocus();
        // The focus is set first so the keys reach the list. The list is sorted by padded codes "
        // 1", "   2", "  10", so Space checks row 0, two Downs reach row 2, and Space checks "
        // 10".
        v->SeleccionarFila(0);
        QTest::keyClick(v->ListView1, Qt::Key_Space);
        QTest::keyClick(v->ListView1, Qt::Key_Down);
        QTest::keyClick(v->ListView1, Qt::Key_Down);
        QTest::keyClick(v->ListView1, Qt::Key_Space);
        QTest::keyClick(v->ListView1, Qt::Key_Return);
        return v->result();
    });
    consulta.Checks = true;
    consulta.CampoDevuelto = "CODIGO";
    QString porDefecto = "   1";
    // The default value is the eighth argument; it would pre-check row "   1", but with Checks set
    // every row opens unchecked.
    consulta.ConsultaSearch("SELECT DESCRIPCION,CODIGO FROM V_TA_UNIDADNEGOCIO ORDER BY CODIGO", nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, &porDefecto);
    // Rows pre-checked from the default values start unchecked when the caller asks for checks.
    QCOMPARE(marcasAlAbrir, (QList<bool>{false, false, false}));
    QVERIFY(consulta.Valores);
    QCOMPARE(*consulta.Valores, (QVariantList{"   1", "  10"}));
    // Checks is cleared by the call, like CampoDevuelto.
    QVERIFY(!consulta.Checks);
}

void TstClsCons3::limiteDeFilas() {
    QFETCH(Motor, motor);
    SesionConsulta& s = sesion(motor);
    // The TopConsArt configuration value sets the number in TOP.
    QVERIFY(s.base.Ejecutar("UPDATE TA_CONFIGURACION SET VALOR = '2' WHERE CLAVE = 'TopConsArt'"));
    DialogosGuionados dialogos;
    Lib_ClsCons3 consulta(&s.db);
    QString sentencia;
    int filas = 0;
    dialogos.modales.enqueue([&](QDialog* d) {
        sentencia = Lista(d)->SqlOriginal();
        filas = Lista(d)->CantidadFilas();
        return 0;
    });
    consulta.ConsultaSearch("V_TA_UNIDADNEGOCIO");
    // The limit is reset before the checks, because a failing QVERIFY returns early and would
    // leave TOP 2 for every later test.
    QVERIFY(s.base.Ejecutar("UPDATE TA_CONFIGURACION SET VALOR = '' WHERE CLAVE = 'TopConsArt'"));
    QVERIFY2(sentencia.startsWith(" SELECT TOP 2 "), qPrintable(sentencia));
    QCOMPARE(filas, 2);
}

void TstClsCons3::mascarasDemo_data() {
    QTest::addColumn<Motor>("motor");
    QTest::addColumn<QString>("tabla");
    // One row per engine and per demo record, named by engine and table.
    for (auto m : BaseDePrueba::Disponibles())
        for (const RegistroMascara& r : MascarasDemo())
            QTest::newRow(QByteArray(BaseDePrueba::NombreMotor(m)) + " " + r.tabla.toLatin1()) << m << r.tabla;
}

void TstClsCons3::mascarasDemo() {
    // Every definition shipped for the demo tables gives a statement that runs on the platform.
    QFETCH(Motor, motor);
    QFETCH(QString, tabla);
    SesionConsulta& s = sesion(motor);
    DialogosGuionados dialogos;
    Lib_ClsCons3 consulta(&s.db);
    consulta.gUsarMascarasConsultas = true;
    // The demo definitions are read from the source tree, through the BDU_FUENTES path.
    consulta.gRutaMascaraConsultas = QStringLiteral(BDU_FUENTES) + "/schema/demo/consultas.kvd";
    QString sentencia;
    dialogos.modales.enqueue([&](QDialog* d) {
        sentencia = Lista(d)->SqlOriginal();
        return 0;
    });
    consulta.ConsultaSearch(tabla);
    // with(nolock) appears only in statements built from a record, as the fallback in mascara
    // shows, so this proves the record was used.
    QVERIFY2(sentencia.contains("  with(nolock) "), qPrintable(sentencia));
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto + " / " + dialogos.mensajes.value(0).titulo));
}

void TstClsCons3::opciones() {
    SesionConsulta& s = sesion(Motor::SQLite);
    DialogosGuionados dialogos;
    Lib_ClsCons3 consulta(&s.db);
    QStringList textos;
    QList<bool> marcas;
    // Records the texts and marks from every window; the keys are only driven for the Zonas window
    // with CmdNueva hidden. Otherwise 0 is returned at once.
    dialogos.modales.enqueue([&](QDialog* d) {
        Lib_FrmCons3* v = Lista(d);
        textos = Columna(v, 0);
        for (int i = 0; i < v->CantidadFilas(); ++i) marcas << v->Marcado(i);
        if (!v->CmdNueva->isHidden() || v->windowTitle() != "Zonas") return 0;
        Mostrar(v);
        v->ListView1->setFocus();
        QTest::keyClick(v->ListView1, Qt::Key_Down);
        QTest::keyClick(v->ListView1, Qt::Key_Space);
        QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
        return v->result();
    });
    // The first character of each option is its initial mark ("1" checked, "0" not) and is cut
    // from the text. Down then Space checks Sur, so both Norte and Sur come back in Valores, while
    // the return value is empty.
    QCOMPARE(consulta.CheckOpciones("Zonas", nullptr, {"1Norte", "0Sur"}), QString());
    QCOMPARE(textos, (QStringList{"Norte", "Sur"}));
    QCOMPARE(marcas, (QList<bool>{true, false}));
    QVERIFY(consulta.Valores);
    QCOMPARE(*consulta.Valores, (QVariantList{"Norte", "Sur"}));

    // Options forwarded as one argument; a single option gives an empty list.
    textos.clear();
    dialogos.modales.enqueue([&](QDialog* d) {
        textos = Columna(Lista(d), 0);
        return 0;
    });
    // A single argument holding a QVariantList is spread into its items.
    consulta.CheckOpciones("Zonas", nullptr, {QVariant(QVariantList{"0Este", "1Oeste", "0Sur"})});
    QCOMPARE(textos, (QStringList{"Este", "Oeste", "Sur"}));
    dialogos.modales.enqueue([&](QDialog* d) {
        textos = Columna(Lista(d), 0);
        return 0;
    });
    // The window still opens for a single option, and the script's queued turn is used up, but the
    // list has no rows.
    consulta.CheckOpciones("Zonas", nullptr, {"1Norte"});
    QCOMPARE(textos, QStringList());

    dialogos.modales.enqueue([&](QDialog* d) {
        Lib_FrmCons3* v = Lista(d);
        Mostrar(v);
        v->ListView1->setFocus();
        QTest::keyClick(v->ListView1, Qt::Key_Down);
        QTest::keyClick(v->ListView1, Qt::Key_Return);
        return v->result();
    });
    // MenuOpciones options carry no mark prefix; Down moves to the second item, and Return returns
    // its text.
    QCOMPARE(consulta.MenuOpciones("Acción", {"Alta", "Baja", "Novedad"}), QString("Baja"));
    dialogos.modales.enqueue([&](QDialog* d) {
        Mostrar(d);
        QTest::keyClick(Lista(d)->ListView1, Qt::Key_Escape);
        return 0;
    });
    // Escape gives an empty string.
    QCOMPARE(consulta.MenuOpciones("Acción", {"Alta", "Baja"}), QString());
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

void TstClsCons3::desdeArchivo() {
    SesionConsulta& s = sesion(Motor::SQLite);
    DialogosGuionados dialogos;
    Lib_ClsCons3 consulta(&s.db);
    QFile f(s.Ruta("lineas.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Mixed CRLF and LF line ends and UTF-8 text; each line is listed without its end and decoded,
    // giving "Segunda línea".
    f.write("primera\r\nSegunda l\xc3\xadnea\r\ntercera\n");
    f.close();
    QStringList textos;
    dialogos.modales.enqueue([&](QDialog* d) {
        Lib_FrmCons3* v = Lista(d);
        textos = Columna(v, 0);
        Mostrar(v);
        QTest::keyClicks(v->CmbSearch(0)->lineEdit(), "seg");
        QTest::keyClick(v->ListView1, Qt::Key_Return);
        return v->result();
    });
    QCOMPARE(consulta.ConsultaDesdeArchivo("Líneas", s.Carpeta() + "lineas.txt"), QString::fromUtf8("Segunda línea"));
    QCOMPARE(textos, (QStringList{"primera", QString::fromUtf8("Segunda línea"), "tercera"}));

    const int ventanas = dialogos.ventanasModales;
    // A missing file gives an empty result and an only-OK message, and no window is opened.
    QCOMPARE(consulta.ConsultaDesdeArchivo("Líneas", "C:\\no\\existe.txt"), QString());
    QCOMPARE(dialogos.ventanasModales, ventanas);
    QCOMPARE(dialogos.ultimo().texto, QString("No existe el archivo C:\\no\\existe.txt que desea consultar consulta "));
    QCOMPARE(dialogos.ultimo().estilo, Estilo::SoloAceptar);
}

void TstClsCons3::arbol() {
    SesionConsulta& s = sesion(Motor::SQLite);
    DialogosGuionados dialogos;
    Lib_ClsCons3 consulta(&s.db);
    consulta.Cantidades = NuevaColeccion();
    Coleccion cantidades = consulta.Cantidades;
    QString sentencia, campo;
    bool casillas = false;
    // The seventh argument sends the request to the tree window. The script checks that type,
    // returning -1 for any other, and records what the tree was given. It sets the chosen value
    // directly and returns 1 as acceptance.
    dialogos.modales.enqueue([&](QDialog* d) {
        auto* t = qobject_cast<Lib_FrmCons3Tree*>(d);
        if (!t) return -1;
        sentencia = t->SQL;
        campo = t->CampoDevuelto;
        casillas = t->CheckBoxes;
        t->ValorDevuelto = "11";
        return 1;
    });
    consulta.CampoDevuelto = "CODIGO";
    consulta.Checks = true;
    bool enArbol = true;
    consulta.ConsultaSearch("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS ORDER BY CODIGO", nullptr, nullptr, nullptr, nullptr,
                            nullptr, &enArbol);
    // The tree gets the statement exactly as given: no leading space and no TOP.
    QCOMPARE(sentencia, QString("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS ORDER BY CODIGO"));
    QCOMPARE(campo, QString("CODIGO"));
    // The tree's checkboxes follow the request's Checks.
    QVERIFY(casillas);
    QCOMPARE(consulta.ValorDevuelto.toString(), QString("11"));
    QVERIFY(!consulta.Checks);
    QCOMPARE(consulta.CampoDevuelto, QString());
    // The caller's Cantidades handle is kept as the same value through the tree call.
    QCOMPARE(consulta.Cantidades, cantidades);
}

// The list opens with the keyboard in the list: the first key typed goes to the first search
// box and searches, the next ones follow it there, Enter accepts the row found; Escape cancels.
void TstClsCons3::listaListaParaTeclear() {
    QFETCH(Motor, motor);
    SesionConsulta& s = sesion(motor);
    DialogosGuionados dialogos;
    Lib_ClsCons3 consulta(&s.db);
    bool listaConFoco = false;
    QString caja0, elegida;
    dialogos.modales.enqueue([&](QDialog* d) {
        Lib_FrmCons3* v = Lista(d);
        Mostrar(v);
        // Read right after showing, before any key, to prove the list holds the focus on opening.
        listaConFoco = v->ListView1->hasFocus();
        Teclear("plan");
        caja0 = v->CmbSearch(0)->currentText();
        elegida = v->TextoColumna(v->FilaSeleccionada(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return v->result();
    });
    consulta.CampoDevuelto = "CODIGO";
    consulta.ConsultaSearch("SELECT DESCRIPCION, CODIGO FROM V_TA_UNIDADNEGOCIO ORDER BY CODIGO");
    QVERIFY(listaConFoco);
    // "plan" was typed, yet box 0 reads "Plan": the box shows the row text with its own case.
    QCOMPARE(caja0, QString("Plan"));
    // The row found by the search is the one Return accepts, and its CODIGO "  10" is the value
    // returned.
    QCOMPARE(elegida, QString("  10"));
    QCOMPARE(consulta.ValorDevuelto.toString(), QString("  10"));

    consulta.ValorDevuelto = "previo";
    dialogos.modales.enqueue([&](QDialog* d) {
        Mostrar(d);
        // Even after a key has moved the focus to a search box, Escape still cancels the window
        // and empties the value.
        Teclear("c");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return Lista(d)->result();
    });
    consulta.CampoDevuelto = "CODIGO";
    consulta.ConsultaSearch("SELECT DESCRIPCION, CODIGO FROM V_TA_UNIDADNEGOCIO ORDER BY CODIGO");
    QCOMPARE(consulta.ValorDevuelto, QVariant(QString()));
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

// The tree opens with the keyboard in its search box: typing selects, Enter accepts.
void TstClsCons3::arbolListoParaTeclear() {
    SesionConsulta& s = sesion(Motor::SQLite);
    DialogosGuionados dialogos;
    Lib_ClsCons3 consulta(&s.db);
    QString enfocada;
    dialogos.modales.enqueue([&](QDialog* d) {
        Mostrar(d);
        // The search box can be the combo itself or its line edit; for the line edit, the parent's
        // object name is used. With no focused widget the name stays empty and the comparison
        // fails.
        QWidget* foco = QApplication::focusWidget();
        // The search box, or its text field when that is the one focused.
        enfocada = foco ? (qobject_cast<QComboBox*>(foco) ? foco->objectName() : foco->parentWidget()->objectName()) : QString();
        Teclear("bienes de");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return d->result();
    });
    consulta.CampoDevuelto = "CODIGO";
    bool enArbol = true;
    consulta.ConsultaSearch("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS ORDER BY CODIGO", nullptr, nullptr, nullptr, nullptr,
                            nullptr, &enArbol);
    QCOMPARE(enfocada, QString("CmbSearch"));
    // "bienes de" finds the account with code 1.2.01; the value is trimmed before comparing.
    QCOMPARE(consulta.ValorDevuelto.toString().trimmed(), QString("1.2.01"));
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

// A lookup appears centred on the window that opened it, and inside the screen when that window
// stands at its edge.
void TstClsCons3::ubicacionSobreSuVentana() {
    SesionConsulta& s = sesion(Motor::SQLite);
    DialogosGuionados dialogos;
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    // The first owner stands well inside the available area. The second starts 150 px before the
    // right edge and 100 px above the bottom, so half of it lies off the screen.
    for (const QRect lugar : {QRect(pantalla.left() + 50, pantalla.top() + 40, 700, 500),
                              QRect(pantalla.right() - 150, pantalla.bottom() - 100, 300, 200)}) {
        auto dueno = Dueno(lugar);
        // A new request each pass, created after its owner window, so the lookups are placed
        // against the owner of that pass.
        Lib_ClsCons3 consulta(&s.db);
        QRect lista, arbol;
        dialogos.modales.enqueue([&](QDialog* d) {
            Mostrar(d);
            lista = d->frameGeometry();
            return 0;
        });
        consulta.ConsultaSearch("SELECT DESCRIPCION, CODIGO FROM V_TA_UNIDADNEGOCIO");
        dialogos.modales.enqueue([&](QDialog* d) {
            Mostrar(d);
            arbol = d->frameGeometry();
            return 0;
        });
        bool enArbol = true;
        consulta.ConsultaSearch("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS ORDER BY CODIGO", nullptr, nullptr, nullptr,
                                nullptr, nullptr, &enArbol);
        for (const QRect& r : {lista, arbol}) {
            QVERIFY2(pantalla.contains(r), qPrintable(QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
            // Centring is checked only when a window of this size, centred on the owner, would fit
            // on the screen. For the edge owner, whose centre lies at the screen's right and
            // bottom edges, only containment is checked. A 2-pixel tolerance allows for rounding
            // in the halved sizes.
            if (pantalla.contains(QRect(lugar.center() - QPoint(r.width() / 2, r.height() / 2), r.size()))) {
                QVERIFY(qAbs(r.center().x() - dueno->frameGeometry().center().x()) <= 2);
                QVERIFY(qAbs(r.center().y() - dueno->frameGeometry().center().y()) <= 2);
            }
        }
    }
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

QTEST_MAIN(TstClsCons3)
#include "tst_clscons3.moc"
