// The list lookup window on real databases: the statement's table, columns sized in X's of the
// window's font, stock colours of article rows, an empty result, Aceptar/Cancelar/Marcar/Nuevo,
// the remembered widths (read, damaged, written), and odd data that must load without harm.
#include "AnchosColumnas.h"
#include "DialogosGuionados.h"
#include "SesionConsulta.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "FilasConsulta.h"

using Motor = BaseDePrueba::Motor;

namespace {

// Creates the file's folder first, because the widths file sits in configuration subfolders that
// may not exist yet. Returns true only when the file opened and every byte was written, so a
// partial write fails the caller's QVERIFY.
bool Escribir(const QString& ruta, const QByteArray& contenido) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenido) == contenido.size();
}

// A missing or unreadable file reads as an empty array, so a comparison against expected contents
// fails plainly.
QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The column widths the lookup remembers, under the test's configuration folder.
const QString archivoAnchos = QStringLiteral("config/bienesdeuso/CONSULTASLEN.KVD");

// Pixel width of n capital X's in the window's own font. Column and box widths are checked in this
// unit, so the expectations follow whatever font the window gets.
int Equis(const Lib_FrmCons3& v, int n) { return QFontMetrics(v.font()).horizontalAdvance(QString(n, u'X')); }

// Reads one role of one cell straight from the list's model, such as ForegroundRole for the stock
// colour or FontRole for boldness.
QVariant Dato(const Lib_FrmCons3& v, int fila, int columna, int rol) {
    return v.Filas()->data(v.Filas()->index(fila, columna), rol);
}

} // namespace

// Qt Test driver for the lookup window. Each slot opens windows through AbrirLista over a
// per-engine session and checks widths, colours, returned values, saved widths and layout.
// DialogosGuionados collects any message the window tries to show.
class TstFrmCons3 : public QObject {
    Q_OBJECT
    std::unique_ptr<SesionConsulta> sesiones_[2];

    // Returns the session for an engine and builds it only on first use: slot 0 holds SQLite and
    // slot 1 any other engine. Every call, not only the first, points the application folder and
    // the user configuration folder at the session directory and deletes the widths file. Each
    // test therefore starts with no remembered widths.
    SesionConsulta& sesion(Motor motor) {
        auto& s = sesiones_[motor == Motor::SQLite ? 0 : 1];
        if (!s) {
            s = std::make_unique<SesionConsulta>(motor);
            // TEXTO's 12000-character size exercises the width cap and CORTO's 5 the narrow case.
            // The one row holds a 200-character text, far shorter than TEXTO's defined size.
            s->base.Ejecutar("CREATE TABLE T_ANCHOS (ID INTEGER, TEXTO VARCHAR(12000), IMPORTE NUMERIC(19,4), CORTO VARCHAR(5))");
            s->base.Ejecutar("INSERT INTO T_ANCHOS VALUES (1, '" + QString(200, u'a') + "', 12.5, 'ab')");
        }
        // Set again on every call because the two engines' sessions live in different directories.
        CNStuffContable::CarpetaAplicacion = QDir::toNativeSeparators(s->dir.path()) + u'\\';
        // the widths are the user's, in the user's configuration folder
        qputenv("XDG_CONFIG_HOME", s->Ruta(QStringLiteral("config")).toLocal8Bit());
        // Deleting the file here keeps widths saved by one test from changing another test's built
        // widths.
        QFile::remove(s->Ruta(archivoAnchos));
        return *s;
    }

private slots:
    void motores_data();
    void tablaConsulta_data();
    void tablaConsulta();
    void anchos_data() { motores_data(); }
    void anchos();
    void coloresDeStock_data();
    void coloresDeStock();
    void sinFilas_data() { motores_data(); }
    void sinFilas();
    void aceptar();
    void marcarYNuevo();
    void anchosGuardados_data();
    void anchosGuardados();
    void grabarAnchos();
    void redimensionar();
    void datosRaros_data() { motores_data(); }
    void datosRaros();
};

// Adds one data row per available engine, named after the engine; the other _data functions
// delegate here.
void TstFrmCons3::motores_data() {
    QTest::addColumn<Motor>("motor");
    for (auto m : BaseDePrueba::Disponibles()) QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
}

// The expected table is the word after FROM as written, with its case kept. The rows cover a
// statement ending there, one continuing with WHERE, and one in lowercase with extra blanks.
void TstFrmCons3::tablaConsulta_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("tabla");
    QTest::newRow("al final") << "SELECT CODIGO,DESCRIPCION FROM V_TA_UNIDADNEGOCIO" << "V_TA_UNIDADNEGOCIO";
    QTest::newRow("con WHERE") << "SELECT DESCRIPCION,CODIGO,BIENES FROM MA_CUENTAS WHERE BIENES = 1" << "MA_CUENTAS";
    QTest::newRow("minusculas y blancos") << "select codigo from   ma_bienes  order by codigo" << "ma_bienes";
}

void TstFrmCons3::tablaConsulta() {
    QFETCH(QString, sql);
    QFETCH(QString, tabla);
    DialogosGuionados dialogos;
    auto v = AbrirLista(sesion(Motor::SQLite), sql);
    QCOMPARE(v->TablaConsulta(), tabla);
    // The window keeps the statement with one leading blank added.
    QCOMPARE(v->SQL, " " + sql);
    QVERIFY(v->CantidadFilas() > 0);
    // Each test ends with this check, so any text the window tried to show becomes the failure
    // message.
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

void TstFrmCons3::anchos() {
    QFETCH(Motor, motor);
    SesionConsulta& s = sesion(motor);
    DialogosGuionados dialogos;
    // A column is as wide as its defined size: a 12000-character text 60 X's (the most), a
    // numeric value 12, a 5-character text 5 however short its values; a computed column with no
    // defined size as its longest value or its name.
    auto v = AbrirLista(s, "SELECT TEXTO, IMPORTE, CORTO, ID, CORTO || 'xyzxyz' AS C FROM T_ANCHOS");
    // TEXTO is defined as 12000 characters, but its width stops at 60 X's.
    QCOMPARE(v->ListView1->columnWidth(0), Equis(*v, 60));
    QCOMPARE(v->ListView1->columnWidth(1), Equis(*v, 12));
    QCOMPARE(v->ListView1->columnWidth(2), Equis(*v, 5));
    // ID is INTEGER and gets 12 X's, the same as the numeric column.
    QCOMPARE(v->ListView1->columnWidth(3), Equis(*v, 12));
    // C has no defined size. Its value 'ab' || 'xyzxyz' is 'abxyzxyz', 8 characters, which is
    // longer than the 1-character name C, so it gets 8 X's.
    QCOMPARE(v->ListView1->columnWidth(4), Equis(*v, 8));
    // The search boxes stand over their columns.
    QCOMPARE(v->CmbSearch(1)->x(), v->ListView1->header()->sectionPosition(1));
    // ValoresDefault "@10" widens each column by 10 X's: TEXTO becomes 60 + 10 = 70 and IMPORTE 12
    // + 10 = 22.
    auto w = AbrirLista(s, "SELECT TEXTO, IMPORTE, CORTO FROM T_ANCHOS", [](Lib_FrmCons3& f) { f.ValoresDefault = "@10"; });
    QCOMPARE(w->ListView1->columnWidth(0), Equis(*w, 70));
    QCOMPARE(w->ListView1->columnWidth(1), Equis(*w, 22));
    // Article lists take the configured names of the price columns and never widen.
    auto a = AbrirLista(s, "SELECT IDARTICULO, PRECIO1, PRECIO2 FROM V_MA_ARTICULOS",
                        [](Lib_FrmCons3& f) { f.ValoresDefault = "@10"; });
    QCOMPARE(a->TituloColumna(1), QString("Precio Lista"));
    QCOMPARE(a->TituloColumna(2), QString("Precio Mayorista"));
    auto sinAnchos = AbrirLista(s, "SELECT IDARTICULO, PRECIO1, PRECIO2 FROM V_MA_ARTICULOS");
    // Compared with the same list opened without "@10", so the check holds whatever width the
    // article column is built with.
    QCOMPARE(a->ListView1->columnWidth(0), sinAnchos->ListView1->columnWidth(0));
    QCOMPARE(a->ListView1->columnWidth(1), Equis(*a, 12));
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

void TstFrmCons3::coloresDeStock_data() {
    QTest::addColumn<Motor>("motor");
    QTest::addColumn<QString>("punto");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<int>("nivel");
    const QColor colores[4] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(128, 128, 128)};
    Q_UNUSED(colores);
    for (auto m : BaseDePrueba::Disponibles()) {
        const QByteArray n = BaseDePrueba::NombreMotor(m);
        // Expected levels by order point P and stock S: S above P gives level 2 and S below P
        // gives level 3. P 0 with S 1 gives level 1. S equal to P, a negative P, and NULLs all
        // give level 4.
        QTest::newRow(n + " P5 S10") << m << "5" << "10" << 2;
        QTest::newRow(n + " P5 S3") << m << "5" << "3" << 3;
        QTest::newRow(n + " P5 S5") << m << "5" << "5" << 4;
        QTest::newRow(n + " P0 S1") << m << "0" << "1" << 1;
        QTest::newRow(n + " P0 S0") << m << "0" << "0" << 4;
        QTest::newRow(n + " P-1 S9") << m << "-1" << "9" << 4;
        QTest::newRow(n + " nulos") << m << "NULL" << "NULL" << 4;
    }
}

void TstFrmCons3::coloresDeStock() {
    QFETCH(Motor, motor);
    QFETCH(QString, punto);
    QFETCH(QString, stock);
    QFETCH(int, nivel);
    SesionConsulta& s = sesion(motor);
    // Article Z is deleted first so the same row can be inserted again for every data row and
    // engine.
    s.base.Ejecutar("DELETE FROM VT_MA_ARTICULOS WHERE IDARTICULO = 'Z'");
    QVERIFY(s.base.Ejecutar("INSERT INTO VT_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PUNTOPEDIDO, STOCK) VALUES ('Z', 'Zeta', " +
                            punto + ", " + stock + ")"));
    DialogosGuionados dialogos;
    const QString sql = "SELECT IDARTICULO, DESCRIPCION, PUNTOPEDIDO, STOCK FROM V_MA_ARTICULOS WHERE IDARTICULO = 'Z'";
    // Colour numbers in the suite's blue-green-red order: 255 is red.
    const QColor esperado[4] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(128, 128, 128)};
    auto v = AbrirLista(s, sql, [](Lib_FrmCons3& f) {
        f.MuestraStock = "si";
        f.StkNivel1 = "255";
        // This level is set as a number and the others as text; both forms must yield their
        // colour.
        f.StkNivel2 = 65280;
        f.StkNivel3 = "16711680";
        f.StkNivel4 = "8421504";
    });
    QCOMPARE(v->CantidadFilas(), 1);
    // All four columns of the row carry the level's colour. 65280 is 0x00FF00, the green byte.
    // 16711680 is 0xFF0000, which is blue in blue-green-red order.
    for (int c = 0; c < 4; ++c) QCOMPARE(Dato(*v, 0, c, Qt::ForegroundRole).value<QColor>(), esperado[nivel - 1]);
    QVERIFY(Dato(*v, 0, 1, Qt::FontRole).value<QFont>().bold());

    // Unconfigured levels (the number 0): bold and black. Colouring off: no colour.
    auto negro = AbrirLista(s, sql, [](Lib_FrmCons3& f) {
        // Uppercase "SI" turns colouring on, just as lowercase "si" does.
        f.MuestraStock = "SI";
        f.StkNivel1 = f.StkNivel2 = f.StkNivel3 = f.StkNivel4 = 0;
    });
    QCOMPARE(Dato(*negro, 0, 1, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    QVERIFY(Dato(*negro, 0, 1, Qt::FontRole).value<QFont>().bold());
    // MuestraStock is left unset here, so even with levels configured the cell has no foreground
    // role at all.
    auto apagado = AbrirLista(s, sql, [](Lib_FrmCons3& f) { f.StkNivel1 = f.StkNivel2 = f.StkNivel3 = f.StkNivel4 = "255"; });
    QVERIFY(!Dato(*apagado, 0, 1, Qt::ForegroundRole).isValid());
    // Without the stock columns the rows have no colour.
    auto sinStock = AbrirLista(s, "SELECT IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS", [](Lib_FrmCons3& f) {
        f.MuestraStock = "SI";
        f.StkNivel4 = "255";
    });
    // The full view must give at least four articles, so row 0 exists for the colour check.
    QVERIFY(sinStock->CantidadFilas() >= 4);
    QVERIFY(!Dato(*sinStock, 0, 1, Qt::ForegroundRole).isValid());
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

void TstFrmCons3::sinFilas() {
    QFETCH(Motor, motor);
    DialogosGuionados dialogos;
    // WHERE 1 = 0 returns the columns without any row.
    auto v = AbrirLista(sesion(motor), "SELECT CODIGO, DESCRIPCION, BIENES FROM MA_CUENTAS WHERE 1 = 0");
    QCOMPARE(v->Filas()->Columnas(), 3);
    QCOMPARE(v->CantidadCajas(), 3);
    QCOMPARE(v->CantidadFilas(), 0);
    // Every column keeps a width to read and a search box to type into: no sliver of a window.
    for (int c = 0; c < 3; ++c) {
        QVERIFY2(v->ListView1->columnWidth(c) >= Equis(*v, 6), qPrintable(QString::number(c)));
        QVERIFY(v->CmbSearch(c)->width() > Equis(*v, 5));
    }
    // Lower bound built from the minimums: 6 X's for each of the two text columns and 12 for
    // BIENES.
    QVERIFY(v->width() >= Equis(*v, 6 + 6 + 12));
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
    // Accepting an empty list hands back nothing.
    v->CmdAceptar_Click();
    QVERIFY(!v->ValorDevuelto.isValid());
    // Valores must exist and be empty here, whereas Cancelar leaves it null.
    QVERIFY(v->Valores && v->Valores->isEmpty());
}

void TstFrmCons3::aceptar() {
    SesionConsulta& s = sesion(Motor::SQLite);
    DialogosGuionados dialogos;
    const QString sql = "SELECT DESCRIPCION, CODIGO FROM V_TA_UNIDADNEGOCIO ORDER BY CODIGO";
    // No selected row: nothing comes back.
    auto v = AbrirLista(s, sql, [](Lib_FrmCons3& f) { f.CampoDevuelto = "CODIGO"; });
    // Clearing the selection makes sure no row is current before accepting.
    v->ListView1->clearSelection();
    v->CmdAceptar_Click();
    QVERIFY(!v->ValorDevuelto.isValid());
    QVERIFY(v->Valores->isEmpty());
    // Accepting with no row still closes the dialog as Accepted.
    QCOMPARE(v->result(), int(QDialog::Accepted));

    // Returned columns in their order, then the requested column.
    v = AbrirLista(s, sql, [](Lib_FrmCons3& f) {
        // Requested and returned column names are matched ignoring case and surrounding blanks, so
        // "descripcion" and " CODIGO " still find their columns.
        f.CampoDevuelto = "descripcion";
        f.CmpsDevueltos = NuevaColeccion();
        *f.CmpsDevueltos << " CODIGO " << "DESCRIPCION";
    });
    v->SeleccionarFila(1);
    v->CmdAceptar_Click();
    // Codes come back as stored, padded with blanks, such as "   2".
    QCOMPARE(*v->Valores, (QVariantList{"   2", QString::fromUtf8("Sucursal Córdoba")}));
    QCOMPARE(v->ValorDevuelto.toString(), QString::fromUtf8("Sucursal Córdoba"));

    // Check boxes: the requested column of every checked row, the first column when none asked.
    v = AbrirLista(s, sql, [](Lib_FrmCons3& f) {
        f.CheckBoxes = true;
        f.CampoDevuelto = "CODIGO";
        // Default values are a comma-separated list matched against the blank-padded codes. "   1"
        // checks row 0 and "  10" checks another row, while row 1 ("   2") stays unchecked.
        f.ValoresDefault = "   1,  10";
    });
    QCOMPARE(v->Marcado(0), true);
    QCOMPARE(v->Marcado(1), false);
    v->CmdAceptar_Click();
    QCOMPARE(*v->Valores, (QVariantList{"   1", "  10"}));
    v = AbrirLista(s, sql, [](Lib_FrmCons3& f) { f.CheckBoxes = true; });
    // With no CampoDevuelto, the first column, DESCRIPCION, is returned for the checked row.
    v->Marcar(2, true);
    v->CmdAceptar_Click();
    QCOMPARE(*v->Valores, QVariantList{QString::fromUtf8("Planta Ñandú")});

    // Cancelar hands back nothing.
    v->CmdCancelar_Click();
    // Cancelar gives a valid but empty string, not the invalid value an empty Aceptar leaves, and
    // it drops both collections.
    QCOMPARE(v->ValorDevuelto, QVariant(QString()));
    QVERIFY(!v->Valores && !v->CmpsDevueltos);
    QCOMPARE(v->result(), int(QDialog::Rejected));
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

void TstFrmCons3::marcarYNuevo() {
    SesionConsulta& s = sesion(Motor::SQLite);
    DialogosGuionados dialogos;
    auto v = AbrirLista(s, "SELECT CODIGO, DESCRIPCION FROM V_TA_RUBROS", [](Lib_FrmCons3& f) { f.CheckBoxes = true; });
    v->Marcar(0, true);
    // CmdTodos inverts every mark: row 0, checked by hand, ends unchecked, while rows 1 and 2 end
    // checked.
    QTest::mouseClick(v->CmdTodos, Qt::LeftButton);
    QList<bool> marcas;
    for (int i = 0; i < 3; ++i) marcas << v->Marcado(i);
    QCOMPARE(marcas, (QList<bool>{false, true, true}));

    // Nuevo starts the suite's program for the table with the connection and the parameter.
    for (const char* programa : {"tablasgenerales", "clientesproveedores"}) {
        const QString ruta = s.Ruta(programa);
        // Each script writes its arguments to a file named after itself plus ".args", so the test
        // can read what the window passed.
        QVERIFY(Escribir(ruta, "#!/bin/sh\nprintf '%s' \"$*\" > \"$0.args\"\n"));
        // Owner read, write and execute rights are set so the script can be started.
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    // QTRY_VERIFY keeps polling because the program runs apart from the test and its file appears
    // later.
    QTRY_VERIFY(QFile::exists(s.Ruta("tablasgenerales.args")));
    QTRY_VERIFY(Leer(s.Ruta("tablasgenerales.args")).contains("@ParametroAdicional=V_TA_RUBROS;"));
    // VT_CLIENTES is created so the statement over it can run.
    s.base.Ejecutar("CREATE TABLE VT_CLIENTES (CODIGO VARCHAR(10), NOMBRE VARCHAR(60))");
    auto c = AbrirLista(s, "SELECT CODIGO, NOMBRE FROM VT_CLIENTES");
    // Called directly instead of through a mouse click. The clients program receives the parameter
    // 1 rather than the table name.
    c->CmdNuevo_Click();
    QTRY_VERIFY(Leer(s.Ruta("clientesproveedores.args")).contains("@ParametroAdicional=1;"));
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

void TstFrmCons3::anchosGuardados_data() {
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<int>("primera");   // twips, 0: as built
    QTest::addColumn<int>("segunda");
    // Each line holds a quoted table name, a comma, and quoted twip widths each followed by "|",
    // ending with CR LF. The table name matches regardless of case, and the other table's line is
    // ignored.
    QTest::newRow("completa") << QByteArray("\"OTRA\",\"15|15|\"\r\n\"v_ta_unidadnegocio\",\"1500|3000|\"\r\n") << 1500 << 3000;
    // A line with fewer widths sets the ones it has; the other columns keep their built width.
    QTest::newRow("menos anchos") << QByteArray("\"V_TA_UNIDADNEGOCIO\",\"1500|\"\r\n") << 1500 << 0;
    // One unreadable or negative width discards the whole line.
    QTest::newRow("texto") << QByteArray("\"V_TA_UNIDADNEGOCIO\",\"abc|3000|\"\r\n") << 0 << 0;
    QTest::newRow("negativo") << QByteArray("\"V_TA_UNIDADNEGOCIO\",\"-1500|3000|\"\r\n") << 0 << 0;
    // A width that is too large is dropped on its own, while the first width still applies.
    QTest::newRow("enorme") << QByteArray("\"V_TA_UNIDADNEGOCIO\",\"1500|99999999999|\"\r\n") << 1500 << 0;
    QTest::newRow("sin comillas") << QByteArray("V_TA_UNIDADNEGOCIO,1500|3000|\r\n") << 1500 << 3000;
    QTest::newRow("cortada") << QByteArray("\"V_TA_UNIDADNEGOCIO\",\"15") << 0 << 0;
    // 3000 generated bytes that form no valid line. The window must still open with built widths
    // and show no message.
    QByteArray basura(3000, '\0');
    for (int i = 0; i < basura.size(); ++i) basura[i] = char((i * 131) % 256);
    QTest::newRow("basura") << basura << 0 << 0;
}

void TstFrmCons3::anchosGuardados() {
    QFETCH(QByteArray, contenido);
    QFETCH(int, primera);
    QFETCH(int, segunda);
    SesionConsulta& s = sesion(Motor::SQLite);
    DialogosGuionados dialogos;
    const QString sql = "SELECT CODIGO, DESCRIPCION FROM V_TA_UNIDADNEGOCIO";
    // Opened before the file is written (sesion has just deleted it) to learn the built widths.
    auto construida = AbrirLista(s, sql);
    QVERIFY(Escribir(s.Ruta(archivoAnchos), contenido));
    auto v = AbrirLista(s, sql);
    // Px converts twips to pixels; a 0 in the data means the built width.
    QCOMPARE(v->ListView1->columnWidth(0), primera ? v->Px(primera) : construida->ListView1->columnWidth(0));
    QCOMPARE(v->ListView1->columnWidth(1), segunda ? v->Px(segunda) : construida->ListView1->columnWidth(1));
    // The search boxes follow the loaded widths too.
    QCOMPARE(v->CmbSearch(1)->x(), v->ListView1->header()->sectionPosition(1));
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

void TstFrmCons3::grabarAnchos() {
    SesionConsulta& s = sesion(Motor::SQLite);
    DialogosGuionados dialogos;
    // Lines for two tables; only the V_TA_RUBROS line should change.
    QVERIFY(Escribir(s.Ruta(archivoAnchos), "\"MA_CUENTAS\",\"100|200|\"\r\n\"V_TA_RUBROS\",\"1|2|\"\r\n"));
    auto v = AbrirLista(s, "SELECT CODIGO, DESCRIPCION FROM V_TA_RUBROS");
    v->ListView1->setColumnWidth(0, v->Px(1440));
    v->ListView1->setColumnWidth(1, v->Px(2880));
    // Closing writes nothing unless GrabarCfg is set.
    v->Form_Unload();
    QCOMPARE(Leer(s.Ruta(archivoAnchos)),
             QByteArray("\"MA_CUENTAS\",\"100|200|\"\r\n\"V_TA_RUBROS\",\"1|2|\"\r\n"));
    v = AbrirLista(s, "SELECT CODIGO, DESCRIPCION FROM V_TA_RUBROS");
    v->ListView1->setColumnWidth(0, v->Px(1440));
    v->ListView1->setColumnWidth(1, v->Px(2880));
    v->GrabarCfg = true;
    v->UsarUDBC = true;
    // With GrabarCfg set, the V_TA_RUBROS line is replaced by 1440|2880| and the MA_CUENTAS line
    // stays in place. Unloading also clears UsarUDBC and empties the rows.
    v->Form_Unload();
    QVERIFY(!v->UsarUDBC);
    QCOMPARE(v->CantidadFilas(), 0);
    QCOMPARE(Leer(s.Ruta(archivoAnchos)),
             QByteArray("\"MA_CUENTAS\",\"100|200|\"\r\n\"V_TA_RUBROS\",\"1440|2880|\"\r\n"));
    // No CONSULTASLEN.AUX is left next to the widths file after writing.
    QVERIFY(!QFile::exists(s.Ruta(QStringLiteral("config/bienesdeuso/CONSULTASLEN.AUX"))));
    // Read back by the next window over the table.
    auto w = AbrirLista(s, "SELECT CODIGO, DESCRIPCION FROM V_TA_RUBROS");
    // 2880 twips written and read back gives the same Px(2880) width.
    QCOMPARE(w->ListView1->columnWidth(1), w->Px(2880));

    // A user who never saved widths: the user's folder is created, the program's gets nothing.
    QVERIFY(QDir(s.Ruta(QStringLiteral("config"))).removeRecursively());
    w->GrabarCfg = true;
    w->Form_Unload();
    // The expected line is built from the current pixel widths converted back to twips, so the
    // check does not depend on pixel rounding.
    const QString esperados = AnchosColumnas::TextoAnchos(
        {w->Twips(w->ListView1->columnWidth(0)), w->Twips(w->ListView1->columnWidth(1))});
    QCOMPARE(Leer(s.Ruta(archivoAnchos)),
             (QStringLiteral("\"V_TA_RUBROS\",\"") + esperados + QStringLiteral("\"\r\n")).toLatin1());
    // Nothing is written at the session root, which is the application folder.
    QVERIFY(!QFile::exists(s.Ruta(QStringLiteral("CONSULTASLEN.KVD"))));
}

void TstFrmCons3::redimensionar() {
    DialogosGuionados dialogos;
    auto v = AbrirLista(sesion(Motor::SQLite), "SELECT CODIGO, DESCRIPCION FROM V_TA_UNIDADNEGOCIO");
    MostrarVentana(v.get());
    // 9000 by 6000 twips, converted to pixels.
    v->resize(v->Px(9000), v->Px(6000));
    // The buttons' frame at the foot, the list above it, the title beside "N&uevo".
    QCOMPARE(v->Frame1->y(), v->Px(6000 + 480 - 375 - 520));
    // The frame is 120 twips wider than the window's 9000, and the list is 20 twips narrower.
    QCOMPARE(v->Frame1->width(), v->Px(9000 + 120));
    QCOMPARE(v->picFields->width(), v->Px(9000));
    QCOMPARE(v->ListView1->width(), v->Px(9000 - 20));
    QCOMPARE(v->Label1->width(), v->ListView1->width() - v->CmdNuevo->width());
    QVERIFY(v->ListView1->geometry().bottom() < v->Frame1->y());
    // Without "&Nueva Busqueda", "&Cancelar" takes its place; a narrow window halves the buttons.
    v->CmdNueva->hide();
    // One pixel taller so a real resize happens and the layout runs again with CmdNueva hidden; Qt
    // does nothing when resizing to the current size.
    v->resize(v->Px(9000), v->Px(6000) + 1);
    QCOMPARE(v->CmdCancelar->x(), v->CmdNueva->x());
    const int ancho = v->CmdAceptar->width();
    // A 3000-twip window is narrow enough to halve Aceptar's width, and Cancelar takes the same
    // width.
    v->resize(v->Px(3000), v->Px(6000));
    QCOMPARE(v->CmdAceptar->width(), ancho / 2);
    QCOMPARE(v->CmdCancelar->width(), v->CmdAceptar->width());
    QVERIFY(v->CmdCancelar->geometry().right() < v->Frame1->width());
}

void TstFrmCons3::datosRaros() {
    QFETCH(Motor, motor);
    SesionConsulta& s = sesion(motor);
    // Rows left by an earlier engine's run are removed so rows 2 and 3 can be inserted again.
    s.base.Ejecutar("DELETE FROM T_ANCHOS WHERE ID > 1");
    QVERIFY(s.base.Ejecutar("INSERT INTO T_ANCHOS VALUES (2, NULL, NULL, NULL)"));
    // CORTO gets three characters: a single quote (doubled in the SQL), a double quote and a pipe,
    // which fit its 5-character size.
    QVERIFY(s.base.Ejecutar("INSERT INTO T_ANCHOS VALUES (3, '" + QString(10000, u'z') + "', -0.5, '''\"|')"));
    DialogosGuionados dialogos;
    // NULL values read as empty; a very long text is kept whole in its cell; quotes stay text.
    auto v = AbrirLista(s, "SELECT TEXTO, IMPORTE, CORTO, ID FROM T_ANCHOS ORDER BY ID", [](Lib_FrmCons3& f) {
        f.CheckBoxes = true;
        f.CampoDevuelto = "CORTO";
        // "x" matches no CORTO value, so no row is checked while loading.
        f.ValoresDefault = "x";
    });
    QCOMPARE(v->CantidadFilas(), 3);
    // TextoColumna counts columns from 1: (1, 1) and (1, 2) are TEXTO and IMPORTE of the all-NULL
    // row with ID 2.
    QCOMPARE(v->TextoColumna(1, 1), QString());
    QCOMPARE(v->TextoColumna(1, 2), QString());
    QCOMPARE(v->TextoColumna(2, 1).size(), 10000);
    QCOMPARE(v->TextoColumna(2, 3), QString("'\"|"));
    // The 10000-character value does not widen TEXTO past the 60-X cap.
    QCOMPARE(v->ListView1->columnWidth(0), Equis(*v, 60));
    QCOMPARE(v->Busqueda(0, "zzz"), 3);
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));

    // A statement that cannot run: the load reports it and the list stays empty; the window can
    // still be cancelled.
    auto malo = AbrirLista(s, "SELECT NO_EXISTE FROM T_ANCHOS");
    QVERIFY(!dialogos.mensajes.isEmpty());
    // The report's title contains " - FORM_LOAD ", naming the load step that failed.
    QVERIFY2(dialogos.ultimo().titulo.contains(" - FORM_LOAD "), qPrintable(dialogos.ultimo().titulo));
    QCOMPARE(malo->CantidadFilas(), 0);
    malo->CmdCancelar_Click();
    QCOMPARE(malo->ValorDevuelto, QVariant(QString()));
}

QTEST_MAIN(TstFrmCons3)
#include "tst_frmcons3.moc"
