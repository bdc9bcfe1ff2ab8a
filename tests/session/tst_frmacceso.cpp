// The connection window on real widgets: its controls, labels and prompts, the port that follows
// the platform, the list of registered connections from real (also damaged or missing)
// "BASES.TXT" files (the program folder's, shared, and the user's own), choosing a connection by click,
// key and double click, "Registrar" with a real trial connection (SQLite, and PostgreSQL when
// available), the helper program, the desktop launcher started by a real launcher reader, and
// the session asking through the window. "Registrar" writes the user's own file.
#include "AccesoDirecto.h"
#include "BaseDePrueba.h"
#include "BasesTxt.h"
#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "LibFunciones.h"
#include "LineaComando.h"
#include "Pasos.h"
#include "frmAcceso.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList elementos(const QListWidget* lista) {
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        r << lista->item(i)->text();
    return r;
}

// A shell script standing for a program: writes each argument on its own line to salida.
void programaFalso(const QString& ruta, const QString& salida) {
    escribir(ruta,
             "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + salida.toUtf8() + "'\n");
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::ExeOwner);
}

// Replaces the whole text of a field as a user does: focus, select all, type.
void teclear(QLineEdit* campo, const QString& texto) {
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    if (texto.isEmpty())
        QTest::keyClick(campo, Qt::Key_Delete);
    else
        QTest::keyClicks(campo, texto);
}

void clicEn(QListWidget* lista, int fila, bool doble = false) {
    const QPoint centro = lista->visualItemRect(lista->item(fila)).center();
    if (doble)
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, centro);
    else
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, centro);
}

} // namespace

class PruebaFrmAcceso : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void controlesEIndicaciones();
    void lista_data();
    void lista();
    void elegirConexion();
    void registrarBase();
    void registrar_data();
    void registrar();
    void registrarRechazaComasYSaltos_data();
    void registrarRechazaComasYSaltos();
    void registrarSinConexion();
    void registrarPuertoNoNumerico();
    void etiquetas();
    void puertoSigueLaPlataforma_data();
    void puertoSigueLaPlataforma();
    void listaCompartidaYPropia();
    void accesoDirecto();
    void accesoDirectoPorBase();
    void accesoDirectoRechazaValores();
    void ventanaDeSesion();
    void ventanaDeSesionModalReal();

  private:
    std::unique_ptr<QTemporaryDir> carpeta_;
    // The shared list, in the program's folder.
    QString bases() const { return carpeta_->filePath(QStringLiteral("BASES.TXT")); }
    // The user's own list, in the user's configuration folder.
    QString propio() const { return carpeta_->filePath(QStringLiteral("config/bienesdeuso/BASES.TXT")); }
};

void PruebaFrmAcceso::init() {
    carpeta_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", carpeta_->filePath(QStringLiteral("config")).toLocal8Bit());
}

void PruebaFrmAcceso::controlesEIndicaciones() {
    frmAcceso w(carpeta_->path());
    QCOMPARE(w.windowTitle(), QStringLiteral("Control de Acceso"));
    QCOMPARE(w.Label1[0]->text(), QStringLiteral("Complete los datos de conexion"));
    QCOMPARE(w.Label1[1]->text(), QStringLiteral("Conexiones registradas"));
    QCOMPARE(w.TxtServidor->toolTip(), QStringLiteral("ingrese el nombre del servidor e instancia"));
    QCOMPARE(w.TxtDbName->toolTip(), QStringLiteral("ingrese el nombre de la base de datos"));
    QCOMPARE(w.TxtUserId->toolTip(), QStringLiteral("Ingrese el nombre de usuario"));
    QCOMPARE(w.TxtUserPassword->toolTip(), QStringLiteral("Ingrese la contraseña"));
    QCOMPARE(w.TxtUserPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(w.TxtPuerto->toolTip(), QStringLiteral("Ingrese el Puerto "));
    QCOMPARE(w.TxtPuerto->text(), QStringLiteral("1433"));
    QCOMPARE(w.CboPlataformaDB->count(), 4);
    QCOMPARE(w.CboPlataformaDB->itemText(0), QStringLiteral("SQL Server"));
    QCOMPARE(w.CboPlataformaDB->itemText(1), QStringLiteral("ORACLE"));
    QCOMPARE(w.CboPlataformaDB->itemText(2), QStringLiteral("PostgreSQL"));
    QCOMPARE(w.CboPlataformaDB->itemText(3), QStringLiteral("SQLite"));
    QVERIFY(!w.CboPlataformaDB->isEditable());
    QCOMPARE(w.bcAceptar->text(), QStringLiteral("Aceptar"));
    QCOMPARE(w.bcCancelar->text(), QStringLiteral("Cancelar"));
    QCOMPARE(w.CmdRegistrar->text(), QStringLiteral("Registrar"));
    QCOMPARE(w.CmdLineaComando->text(), QStringLiteral("Crear Acceso Directo"));
    QVERIFY(w.framAcceso->isAncestorOf(w.TxtServidor));
    QVERIFY(w.framAcceso->isAncestorOf(w.TxtUserPassword));

    // On load every entry field shows its prompt as a placeholder, never as its text.
    QCOMPARE(w.TxtServidor->placeholderText(), QStringLiteral("ingrese el nombre del servidor e instancia"));
    QCOMPARE(w.TxtDbName->placeholderText(), QStringLiteral("ingrese el nombre de la base de datos"));
    QCOMPARE(w.TxtUserId->placeholderText(), QStringLiteral("Ingrese el usuario"));
    QCOMPARE(w.TxtUserPassword->placeholderText(), QString());
    for (QLineEdit* c : {w.TxtServidor, w.TxtDbName, w.TxtUserId, w.TxtUserPassword})
        QCOMPARE(c->text(), QString());

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Typing gives what was typed; emptying the field leaves it empty, its prompt in view.
    w.TxtDbName->setFocus();
    QTest::keyClicks(w.TxtDbName, QStringLiteral("conta"));
    QCOMPARE(w.Valor(w.TxtDbName), QStringLiteral("conta"));
    teclear(w.TxtDbName, QString());
    QCOMPARE(w.TxtDbName->text(), QString());
    QTest::keyClicks(w.TxtDbName, QStringLiteral("otra"));
    QCOMPARE(w.TxtDbName->text(), QStringLiteral("otra"));
    // The user field keeps its text when it gets the focus again.
    w.TxtUserId->setText(QString());
    w.TxtServidor->setFocus();
    w.TxtUserId->setFocus();
    QCOMPARE(w.TxtUserId->text(), QString());

    // Aceptar and Cancelar.
    DialogosGuionados dialogos;
    QTest::mouseClick(w.bcCancelar, Qt::LeftButton);
    QVERIFY(!w.Aceptar);
    QCOMPARE(w.result(), int(QDialog::Rejected));
    w.show();
    QTest::mouseClick(w.bcAceptar, Qt::LeftButton);
    QVERIFY(w.Aceptar);
    QVERIFY(!w.isVisible());
}

void PruebaFrmAcceso::lista_data() {
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QStringList>("esperada");
    const QByteArray largo(200000, 'x');
    QTest::newRow("sin archivo") << false << QByteArray() << QStringList();
    QTest::newRow("vacio") << true << QByteArray() << QStringList();
    QTest::newRow("lineas") << true
                            << QByteArray("CONTA / SRV01,CONTA,CONTA,Q09OVEE=,SRV01:1450\r\n"
                                          "VENTAS / SRV02, VENTAS ,VENTAS,x,srv02\r\n")
                            << QStringList{"CONTA / SRV01", "VENTAS / SRV02"};
    QTest::newRow("blancos y claves vacias")
        << true << QByteArray("\r\n   \n , A,B,C,D\nCONTA / S1,CONTA,CONTA,x,S1\n\n")
        << QStringList{"CONTA / S1"};
    QTest::newRow("lineas cortas") << true << QByteArray("SOLO\nDOS / S,DOS\nCONTA / S1,CONTA,CONTA,x,S1")
                                   << QStringList{"SOLO", "DOS / S", "CONTA / S1"};
    QTest::newRow("mas de cinco campos")
        << true << QByteArray("A / S,A,A,x,S,sobra,otra\n") << QStringList{"A / S"};
    QTest::newRow("Windows-1252") << true
                                  << QByteArray("CA\xd1"
                                                "A / S\xff,B,B,x,S\nOK / S,OK,OK,x,S\n")
                                  << QStringList{QStringLiteral("CA\u00D1A / S\u00FF"), "OK / S"};
    QTest::newRow("linea muy larga") << true << (QByteArray("LARGA / S,") + largo + "\nOK / S,OK,OK,x,S\n")
                                     << QStringList{"LARGA / S", "OK / S"};
    QTest::newRow("solo CR") << true << QByteArray("A / S,A,A,x,S\rB / S,B,B,x,S\r")
                             << QStringList{"A / S", "B / S"};
}

// The list shows what the file holds that it can; nothing breaks the window.
void PruebaFrmAcceso::lista() {
    QFETCH(bool, existe);
    QFETCH(QByteArray, contenido);
    QFETCH(QStringList, esperada);
    if (existe) escribir(bases(), contenido);
    DialogosGuionados dialogos;
    frmAcceso w(carpeta_->path());
    QCOMPARE(elementos(w.lstBases), esperada);
    QCOMPARE(w.lstBases->currentRow(), esperada.isEmpty() ? -1 : 0);
    QVERIFY(dialogos.mensajes.isEmpty());
    // Choosing any entry fills what its line has and never fails.
    for (int i = 0; i < w.lstBases->count(); ++i)
        w.lstBases->setCurrentRow(i);
    if (esperada == QStringList{"SOLO", "DOS / S", "CONTA / S1"}) {
        w.lstBases->setCurrentRow(0);
        QCOMPARE(w.Valor(w.TxtDbName), QString());
        QCOMPARE(w.Valor(w.TxtServidor), QString());
    }
}

void PruebaFrmAcceso::elegirConexion() {
    escribir(bases(), "CONTA / SRV01,CONTA,CONTA,x,SRV01:1450\r\nVENTAS / SRV02,VENTAS,VENTAS,y,srv02\r\n");
    DialogosGuionados dialogos;
    frmAcceso w(carpeta_->path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // Selected on load: the first connection fills the fields.
    QCOMPARE(w.TxtServidor->text(), QStringLiteral("SRV01"));
    QCOMPARE(w.TxtPuerto->text(), QStringLiteral("1450"));
    QCOMPARE(w.TxtDbName->text(), QStringLiteral("CONTA"));

    // By click: a connection without port empties the port; user and password always go.
    teclear(w.TxtUserId, QStringLiteral("ana"));
    teclear(w.TxtUserPassword, QStringLiteral("Secreto123"));
    clicEn(w.lstBases, 1);
    QCOMPARE(w.TxtServidor->text(), QStringLiteral("srv02"));
    QCOMPARE(w.TxtDbName->text(), QStringLiteral("VENTAS"));
    QCOMPARE(w.TxtPuerto->text(), QString());
    QCOMPARE(w.Valor(w.TxtUserId), QString());
    QCOMPARE(w.TxtUserPassword->text(), QString());

    // By key.
    teclear(w.TxtUserPassword, QStringLiteral("Secreto123"));
    w.lstBases->setFocus();
    QTest::keyClick(w.lstBases, Qt::Key_Up);
    QCOMPARE(w.lstBases->currentRow(), 0);
    QCOMPARE(w.TxtServidor->text(), QStringLiteral("SRV01"));
    QCOMPARE(w.TxtPuerto->text(), QStringLiteral("1450"));
    QCOMPARE(w.TxtUserPassword->text(), QString());
    // A key that does not move the selection chooses it again.
    teclear(w.TxtDbName, QStringLiteral("cambiada"));
    w.lstBases->setFocus();
    QTest::keyClick(w.lstBases, Qt::Key_Space);
    QCOMPARE(w.TxtDbName->text(), QStringLiteral("CONTA"));

    // A double click chooses and accepts.
    QVERIFY(!w.Aceptar);
    clicEn(w.lstBases, 1, true);
    QVERIFY(w.Aceptar);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(w.TxtServidor->text(), QStringLiteral("srv02"));
}

void PruebaFrmAcceso::registrarBase() {
    // Oracle and a port go into the fifth field; every field is trimmed.
    escribir(bases(), "A / S,A,A,x,S"); // no line break at the end
    CNStuffContable::RegistrarBase(QStringLiteral(" CONTA / SRV "), QStringLiteral("CONTA"),
                                   QStringLiteral("CONTA "), QStringLiteral("CONTA"), QStringLiteral(" SRV"),
                                   QStringLiteral("1450"), true, carpeta_->path());
    const QString guardada = LibFunciones::Encriptar(QStringLiteral("CONTA"));
    QCOMPARE(leer(bases()),
             "A / S,A,A,x,S\r\nCONTA / SRV,CONTA,CONTA," + guardada.toUtf8() + ",SRV#/1450:\r\n");
    QCOMPARE(LibFunciones::Desencriptar(BasesTxt::Leer(bases()).at(1).BaseGuardada), QStringLiteral("CONTA"));

    // A field that would break the line is refused and nothing is written.
    const QByteArray antes = leer(bases());
    for (const QString& malo : {QStringLiteral("A,B"), QStringLiteral("A\nB"), QStringLiteral("A\rB")}) {
        try {
            CNStuffContable::RegistrarBase(QStringLiteral("K"), malo, malo, malo, QStringLiteral("S"), {},
                                           false, carpeta_->path());
            QFAIL("a field that breaks the line was written");
        } catch (const ErrorEjecucion& e) {
            QCOMPARE(e.Number, CodigoError::LlamadaNoValida);
        }
    }
    QCOMPARE(leer(bases()), antes);
}

void PruebaFrmAcceso::registrar_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    for (auto m : BaseDePrueba::Disponibles())
        QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
}

// Registering a connection that opens writes its line (no user, no password), starts the
// helper program and shows it in the list; the same connection again, in other letters, is
// refused.
void PruebaFrmAcceso::registrar() {
    QFETCH(BaseDePrueba::Motor, motor);
    BaseDePrueba base(motor, false);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    const bool sqlite = motor == BaseDePrueba::Motor::SQLite;
    const QString servidor =
        sqlite ? QStringLiteral("local:1450") : base.Servidor() + u':' + QString::number(base.Puerto());
    const QString usuario = sqlite ? QStringLiteral("ana") : base.Usuario();
    const QString salidaAyudante = carpeta_->filePath(QStringLiteral("odbc.salida"));
    programaFalso(carpeta_->filePath(QStringLiteral("ODBC")), salidaAyudante);

    DialogosGuionados dialogos;
    frmAcceso w(carpeta_->path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.lstBases->count(), 0);
    teclear(w.TxtServidor, QStringLiteral(" ") + servidor + QStringLiteral(" "));
    teclear(w.TxtDbName, base.NombreBase());
    teclear(w.TxtUserId, usuario);
    teclear(w.TxtUserPassword, QStringLiteral("Secreto123"));
    w.CboPlataformaDB->setCurrentIndex(sqlite ? 3 : 2);
    QTest::mouseClick(w.CmdRegistrar, Qt::LeftButton);
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));

    const QString clave =
        base.NombreBase().toUpper() + QStringLiteral(" / ") + servidor.toUpper().section(u':', 0, 0);
    const QByteArray linea =
        (clave + u',' + base.NombreBase() + u',' + base.NombreBase() + u',' +
         LibFunciones::Encriptar(base.NombreBase()) + u',' + servidor + QStringLiteral("\r\n"))
            .toUtf8();
    QCOMPARE(leer(propio()), linea);
    QVERIFY(!QFile::exists(bases()));
    QVERIFY(!leer(propio()).contains("Secreto123"));
    QVERIFY(!leer(propio()).contains(',' + usuario.toUtf8() + ','));
    QCOMPARE(elementos(w.lstBases), QStringList{clave});
    QTRY_COMPARE(
        leer(salidaAyudante),
        (QStringLiteral("Server=") + servidor + QStringLiteral(";DB=") + base.NombreBase() + ";\n").toUtf8());

    // Again, in other letter case: already registered.
    teclear(w.TxtServidor, servidor.toUpper());
    teclear(w.TxtDbName, base.NombreBase().toLower());
    QTest::mouseClick(w.CmdRegistrar, Qt::LeftButton);
    QCOMPARE(dialogos.mensajes.size(), 1);
    QCOMPARE(dialogos.ultimo().texto, QStringLiteral("La conexion que intenta registrar ya existe "));
    QCOMPARE(dialogos.ultimo().titulo, QStringLiteral("Atencion"));
    QCOMPARE(dialogos.ultimo().icono(), Estilo::Informacion);
    QCOMPARE(leer(propio()), linea);

    // The registered line, chosen, gives server and port apart.
    w.lstBases->setCurrentRow(-1);
    clicEn(w.lstBases, 0);
    QCOMPARE(w.TxtServidor->text(), servidor.section(u':', 0, 0).toUpper());
    QCOMPARE(w.TxtPuerto->text(), servidor.section(u':', 1));
    QCOMPARE(w.TxtDbName->text(), base.NombreBase());
}

void PruebaFrmAcceso::registrarRechazaComasYSaltos_data() {
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("base");
    QTest::newRow("coma en el servidor") << "SRV,01"
                                         << "CONTA";
    QTest::newRow("coma en la base") << "SRV01"
                                     << "CON,TA";
    QTest::newRow("salto en la base") << "SRV01"
                                      << "CON\nTA";
    QTest::newRow("retorno en el servidor") << "SRV\r01"
                                            << "CONTA";
}

void PruebaFrmAcceso::registrarRechazaComasYSaltos() {
    QFETCH(QString, servidor);
    QFETCH(QString, base);
    DialogosGuionados dialogos;
    frmAcceso w(carpeta_->path());
    w.TxtServidor->setText(servidor);
    w.TxtDbName->setText(base);
    w.CboPlataformaDB->setCurrentIndex(3);
    QTest::mouseClick(w.CmdRegistrar, Qt::LeftButton);
    QCOMPARE(dialogos.mensajes.size(), 1);
    QCOMPARE(
        dialogos.ultimo().texto,
        QStringLiteral(
            "El nombre del servidor y el de la base de datos no pueden contener comas ni saltos de linea"));
    QCOMPARE(dialogos.ultimo().titulo, QStringLiteral("Atencion"));
    QVERIFY(!QFile::exists(propio()));
}

// A connection that does not open: the connection error dialog, then the operator's notice;
// nothing is registered.
void PruebaFrmAcceso::registrarSinConexion() {
    if (!BaseDePrueba::Disponibles().contains(BaseDePrueba::Motor::PostgreSQL))
        QSKIP("PostgreSQL not available (BDU_PG_PORT)");
    BaseDePrueba base(BaseDePrueba::Motor::PostgreSQL, false);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    DialogosGuionados dialogos;
    dialogos.respuestas << Respuesta::Si;
    frmAcceso w(carpeta_->path());
    const QString servidor = base.Servidor() + u':' + QString::number(base.Puerto());
    w.TxtServidor->setText(servidor);
    w.TxtDbName->setText(QStringLiteral("no_existe_ninguna"));
    w.TxtUserId->setText(base.Usuario());
    w.TxtUserPassword->setText(QStringLiteral("Secreto123"));
    w.CboPlataformaDB->setCurrentIndex(2);
    QTest::mouseClick(w.CmdRegistrar, Qt::LeftButton);
    QCOMPARE(dialogos.mensajes.size(), 2);
    QCOMPARE(dialogos.mensajes[0].titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
    QCOMPARE(dialogos.mensajes[1].texto,
             QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR ") + servidor +
                 QStringLiteral(" VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO"));
    QCOMPARE(dialogos.mensajes[1].titulo, QStringLiteral("AVISO AL OPERADOR"));
    QCOMPARE(dialogos.ventanasModales, 0);
    for (const auto& m : dialogos.mensajes)
        QVERIFY(!m.texto.contains(QStringLiteral("Secreto123")));
    QVERIFY(!QFile::exists(propio()));
}

// A port that is no number stops the test and the registration with a plain message in the
// words of the platform chosen (no SQL Server words on SQLite); the procedure still goes on
// with the helper program and the list.
void PruebaFrmAcceso::registrarPuertoNoNumerico() {
    const QString salidaAyudante = carpeta_->filePath(QStringLiteral("odbc.salida"));
    programaFalso(carpeta_->filePath(QStringLiteral("ODBC")), salidaAyudante);
    DialogosGuionados dialogos;
    frmAcceso w(carpeta_->path());
    w.TxtServidor->setText(QStringLiteral("SRV01"));
    w.TxtDbName->setText(carpeta_->filePath(QStringLiteral("x.db")));
    w.TxtPuerto->setText(QStringLiteral("abc"));
    w.CboPlataformaDB->setCurrentIndex(3);
    QTest::mouseClick(w.CmdRegistrar, Qt::LeftButton);
    QCOMPARE(dialogos.mensajes.size(), 1);
    QVERIFY2(dialogos.ultimo().texto.startsWith(QStringLiteral("No se pudo registrar la conexion de SQLite. Error 13 ")),
             qPrintable(dialogos.ultimo().texto));
    QVERIFY(!QFile::exists(propio()));
    QTRY_VERIFY(leer(salidaAyudante).startsWith("Server=SRV01;DB="));
}

// Each entry field has a visible label next to it, whose access key takes the focus there.
void PruebaFrmAcceso::etiquetas() {
    frmAcceso w(carpeta_->path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QWidget* campos[6] = {w.TxtServidor, w.TxtDbName, w.TxtUserId, w.TxtUserPassword, w.TxtPuerto,
                                w.CboPlataformaDB};
    const QStringList textos{"Servidor:", "Base de datos:", "Usuario:", "Contraseña:", "Puerto:", "Plataforma:"};
    for (int i = 0; i < 6; ++i) {
        QLabel* etiqueta = w.Etiquetas[i];
        QVERIFY(etiqueta && etiqueta->isVisible());
        QCOMPARE(etiqueta->text().remove(u'&'), textos[i]);
        QCOMPARE(etiqueta->buddy(), campos[i]);
        // beside its field, never covering it
        QVERIFY(!etiqueta->geometry().intersects(campos[i]->geometry()));
        QVERIFY(qAbs(etiqueta->geometry().center().y() - campos[i]->geometry().center().y()) < campos[i]->height());
    }
    // The access key of the user's label takes the focus to the user field.
    w.TxtServidor->setFocus();
    QTest::keyClick(&w, Qt::Key_U, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), w.TxtUserId);
}

void PruebaFrmAcceso::puertoSigueLaPlataforma_data() {
    QTest::addColumn<int>("plataforma");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("puerto");
    QTest::newRow("SQL Server") << 0 << "SRV01" << "1433";
    QTest::newRow("PostgreSQL") << 2 << "127.0.0.1" << "5432";
    QTest::newRow("PostgreSQL con puerto en el servidor") << 2 << "127.0.0.1:5433" << "5433";
    QTest::newRow("SQL Server con puerto en el servidor") << 0 << "SRV01:1450" << "1450";
    QTest::newRow("SQLite: un archivo no tiene puerto") << 3 << "" << "";
}

// The port shown follows the platform chosen and a port written in the server; a PostgreSQL
// session's window shows PostgreSQL's port, and a port typed apart reaches the session.
void PruebaFrmAcceso::puertoSigueLaPlataforma() {
    QFETCH(int, plataforma);
    QFETCH(QString, servidor);
    QFETCH(QString, puerto);
    DialogosGuionados dialogos;
    frmAcceso w(carpeta_->path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.CboPlataformaDB->setFocus();
    for (int i = w.CboPlataformaDB->currentIndex(); i < plataforma; ++i)
        QTest::keyClick(w.CboPlataformaDB, Qt::Key_Down);
    if (!servidor.isEmpty()) teclear(w.TxtServidor, servidor);
    QCOMPARE(w.TxtPuerto->text(), puerto);

    // Through the session: a PostgreSQL connection opens the window on its own port.
    DB_Dll db;
    InstalarVentanaAcceso(db);
    dialogos.modales << [&](QDialog* d) {
        auto* v = qobject_cast<frmAcceso*>(d);
        v->show();
        [&] { QCOMPARE(v->TxtPuerto->text(), QStringLiteral("5432")); }();
        teclear(v->TxtPuerto, QStringLiteral("5499"));
        QTest::mouseClick(v->bcAceptar, Qt::LeftButton);
        return v->result();
    };
    ParametrosConexion p{QStringLiteral("127.0.0.1"), QStringLiteral("conta"), QStringLiteral("ana"), {}, 2};
    QVERIFY(db.PedirParametrosConexion(p));
    QCOMPARE(p.servidor, QStringLiteral("127.0.0.1:5499"));
}

// The program folder's list is shared and only read; the user's own connections follow it, and
// a connection registered by the user goes to the user's file alone.
void PruebaFrmAcceso::listaCompartidaYPropia() {
    escribir(bases(), "CONTA / SRV01,CONTA,CONTA,x,SRV01:1450\r\n");
    QVERIFY(QDir().mkpath(QFileInfo(propio()).path()));
    escribir(propio(), "CONTA / SRV01,OTRA,OTRA,x,OTRO\r\nVENTAS / SRV02,VENTAS,VENTAS,y,srv02\r\n");
    DialogosGuionados dialogos;
    frmAcceso w(carpeta_->path());
    QCOMPARE(elementos(w.lstBases), (QStringList{"CONTA / SRV01", "VENTAS / SRV02"}));
    w.lstBases->setCurrentRow(1);
    QCOMPARE(w.TxtDbName->text(), QStringLiteral("VENTAS"));
    // Registering a key of the shared list is refused like one of the user's.
    w.TxtServidor->setText(QStringLiteral("srv01"));
    w.TxtDbName->setText(QStringLiteral("conta"));
    w.CboPlataformaDB->setCurrentIndex(3);
    QTest::mouseClick(w.CmdRegistrar, Qt::LeftButton);
    QCOMPARE(dialogos.ultimo().texto, QStringLiteral("La conexion que intenta registrar ya existe "));
    QVERIFY(dialogos.mensajes.size() == 1);
}

// The launcher starts the program on the window's server, database and user, never with the
// password; a real launcher reader (gio) starts it.
void PruebaFrmAcceso::accesoDirecto() {
    const QString escritorio = carpeta_->filePath(QStringLiteral("Escritorio"));
    const QString salida = carpeta_->filePath(QStringLiteral("programa.salida"));
    programaFalso(carpeta_->filePath(QStringLiteral("programa")), salida);
    DialogosGuionados dialogos;
    frmAcceso w(carpeta_->path());
    w.CarpetaEscritorio = escritorio;
    w.NombreEjecutable = QStringLiteral("programa");
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString base = QStringLiteral("conta \"$HOME\" `x` 100% \\ñ");
    teclear(w.TxtServidor, QStringLiteral("127.0.0.1:5432"));
    w.TxtDbName->setText(base);
    teclear(w.TxtUserId, QStringLiteral("ana"));
    teclear(w.TxtUserPassword, QStringLiteral("Secreto123"));
    w.CboPlataformaDB->setCurrentIndex(2);
    QTest::mouseClick(w.CmdLineaComando, Qt::LeftButton);
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));

    const QString lanzador = QDir(escritorio).filePath(AccesoDirecto::NombreArchivo(base));
    QCOMPARE(QDir(escritorio).entryList(QDir::Files), QStringList{QStringLiteral("bienesdeuso-conta___HOME___x__100___ñ.desktop")});
    QVERIFY(QFile::exists(lanzador));
    QVERIFY(QFile::permissions(lanzador) & QFileDevice::ExeOwner);
    const QByteArray texto = leer(lanzador);
    QVERIFY(texto.startsWith("[Desktop Entry]\n"));
    QVERIFY(texto.contains("\nType=Application\n"));
    // The program's icon, which the package and the build put beside the program.
    QVERIFY(texto.contains("\nIcon=" + QDir(carpeta_->path()).filePath(QStringLiteral("bienesdeuso.png")).toUtf8() + '\n'));
    QVERIFY(!texto.contains("Secreto123"));

    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty()) QSKIP("gio is not installed: the launcher is not started");
    QCOMPARE(QProcess::execute(gio, {QStringLiteral("launch"), lanzador}), 0);
    QTRY_VERIFY(!leer(salida).isEmpty());
    const QString argumento = QString::fromUtf8(leer(salida)).chopped(1);
    QCOMPARE(argumento, QStringLiteral("@Server=pg:127.0.0.1:5432;@DbName=") + base + QStringLiteral(";@Usuario=ana;"));
    const ParametrosInicio p = LineaComando::Leer(argumento);
    QCOMPARE(p.Proveedor, QStringLiteral("PostgreSQL"));
    QCOMPARE(p.Servidor, QStringLiteral("127.0.0.1:5432"));
    QCOMPARE(p.DbName, base);
    QCOMPARE(p.Usuario, QStringLiteral("ana"));
    QCOMPARE(p.Password, QString());
}

// Each database has its own launcher, so a second one leaves the first; one already on the
// desktop is replaced only when the user says so.
void PruebaFrmAcceso::accesoDirectoPorBase() {
    const QString escritorio = carpeta_->filePath(QStringLiteral("Escritorio"));
    DialogosGuionados dialogos;
    frmAcceso w(carpeta_->path());
    w.CarpetaEscritorio = escritorio;
    w.CboPlataformaDB->setCurrentIndex(2);
    auto crear = [&](const QString& base, const QString& usuario) {
        teclear(w.TxtServidor, QStringLiteral("127.0.0.1"));
        teclear(w.TxtDbName, base);
        teclear(w.TxtUserId, usuario);
        QTest::mouseClick(w.CmdLineaComando, Qt::LeftButton);
    };
    const QString conta = QDir(escritorio).filePath(QStringLiteral("bienesdeuso-conta.desktop"));
    const QString ventas = QDir(escritorio).filePath(QStringLiteral("bienesdeuso-ventas.desktop"));
    crear(QStringLiteral("conta"), QStringLiteral("ana"));
    crear(QStringLiteral("ventas"), QStringLiteral("ana"));
    QVERIFY(dialogos.mensajes.isEmpty());
    QVERIFY(leer(conta).contains("@DbName=conta;@Usuario=ana;"));
    QVERIFY(leer(ventas).contains("@DbName=ventas;@Usuario=ana;"));
    QVERIFY(leer(conta).contains("\nName=Bienes de Uso - conta\n"));

    // The same database again: asked; No keeps the launcher as it was, Yes replaces it.
    dialogos.respuestas << Respuesta::No << Respuesta::Si;
    crear(QStringLiteral("conta"), QStringLiteral("beto"));
    QCOMPARE(dialogos.mensajes.size(), 1);
    QCOMPARE(dialogos.ultimo().texto,
             QStringLiteral("Ya existe en el escritorio el acceso directo bienesdeuso-conta.desktop. ¿Desea reemplazarlo?"));
    QCOMPARE(dialogos.ultimo().estilo & Estilo::MascaraBotones, Estilo::SiNo);
    QVERIFY(leer(conta).contains("@Usuario=ana;"));
    crear(QStringLiteral("conta"), QStringLiteral("beto"));
    QCOMPARE(dialogos.mensajes.size(), 2);
    QVERIFY(leer(conta).contains("@Usuario=beto;"));
    QVERIFY(leer(ventas).contains("@Usuario=ana;"));
}

void PruebaFrmAcceso::accesoDirectoRechazaValores() {
    const QString escritorio = carpeta_->filePath(QStringLiteral("Escritorio"));
    DialogosGuionados dialogos;
    frmAcceso w(carpeta_->path());
    w.CarpetaEscritorio = escritorio;
    for (const QString& base :
         {QStringLiteral("conta;@Password=x"), QStringLiteral("a@Usuario=b"), QStringLiteral("a\nb")}) {
        w.TxtServidor->setText(QStringLiteral("SRV01"));
        w.TxtDbName->setText(base);
        QTest::mouseClick(w.CmdLineaComando, Qt::LeftButton);
        QCOMPARE(dialogos.ultimo().titulo, QStringLiteral("Atencion"));
    }
    QCOMPARE(dialogos.mensajes.size(), 3);
    QVERIFY(QDir(escritorio).entryList(QDir::Files).isEmpty());

    // A desktop that cannot be written is reported as the window's error.
    escribir(escritorio, "no es una carpeta");
    w.TxtDbName->setText(QStringLiteral("CONTA"));
    QTest::mouseClick(w.CmdLineaComando, Qt::LeftButton);
    QCOMPARE(dialogos.mensajes.size(), 4);
    QVERIFY(dialogos.ultimo().titulo.contains(QStringLiteral("CmdLineaComando_Click")));
}

// The session asks through the window: filled with its values and platform; the values come
// back when accepted.
void PruebaFrmAcceso::ventanaDeSesion() {
    DialogosGuionados dialogos;
    DB_Dll db;
    db.gProveedor = QStringLiteral("PostgreSQL");
    InstalarVentanaAcceso(db);
    QVERIFY(db.PedirParametrosConexion);
    dialogos.modales << [](QDialog* d) {
        auto* w = qobject_cast<frmAcceso*>(d);
        if (!w) return int(QDialog::Rejected);
        w->show();
        [&] {
            QCOMPARE(w->TxtServidor->text(), QStringLiteral("127.0.0.1:5432"));
            QCOMPARE(w->TxtDbName->text(), QStringLiteral("conta"));
            QCOMPARE(w->TxtUserId->text(), QStringLiteral("ana"));
            QCOMPARE(w->TxtUserPassword->text(), QStringLiteral("mala"));
            QCOMPARE(w->CboPlataformaDB->currentIndex(), 2);
        }();
        teclear(w->TxtUserPassword, QStringLiteral("buena"));
        QTest::keyClick(w->TxtUserPassword, Qt::Key_Return);
        return w->result();
    };
    dialogos.modales << [](QDialog* d) {
        auto* w = qobject_cast<frmAcceso*>(d);
        w->show();
        QTest::keyClick(w, Qt::Key_Escape);
        return w->result();
    };
    ParametrosConexion p{QStringLiteral("127.0.0.1:5432"), QStringLiteral("conta"), QStringLiteral("ana"),
                         QStringLiteral("mala"), 0};
    QVERIFY(db.PedirParametrosConexion(p));
    QCOMPARE(dialogos.ventanasModales, 1);
    QCOMPARE(p.clave, QStringLiteral("buena"));
    QCOMPARE(p.usuario, QStringLiteral("ana"));
    QCOMPARE(p.plataforma, 2);
    QVERIFY(!db.PedirParametrosConexion(p));
}

// Through the real dialogs: the window runs its own event loop until the user accepts.
void PruebaFrmAcceso::ventanaDeSesionModalReal() {
    DB_Dll db;
    InstalarVentanaAcceso(db);
    bool vista = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmAcceso*>(QApplication::activeModalWidget());
        if (!w) return;
        vista = w->isVisible();
        teclear(w->TxtUserPassword, QStringLiteral("buena"));
        QTest::mouseClick(w->bcAceptar, Qt::LeftButton);
    });
    ParametrosConexion p{QStringLiteral("SRV01"), QStringLiteral("CONTA"), QStringLiteral("ana"), QString(),
                         0};
    QVERIFY(db.PedirParametrosConexion(p));
    QVERIFY(vista);
    QCOMPARE(p.servidor, QStringLiteral("SRV01"));
    QCOMPARE(p.base, QStringLiteral("CONTA"));
    QCOMPARE(p.clave, QStringLiteral("buena"));
    QCOMPARE(p.plataforma, 0);
}

QTEST_MAIN(PruebaFrmAcceso)
#include "tst_frmacceso.moc"
