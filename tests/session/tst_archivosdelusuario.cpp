// What a user who is not root meets with an installed program, whose folder the user may not
// write: the connections the user registers go to the user's own list (the program folder's list
// stays shared and untouched), the errors of the data layer and of the windows go to the user's
// own log, and a file that cannot be written is said once, in words that fit the platform in use.
// The test process runs as the unprivileged user "nobody" (UsuarioComun).
#include "BaseDePrueba.h"
#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "Pasos.h"
#include "SesionDePrueba.h"
#include "UsuarioComun.h"
#include "frmAcceso.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QStringList elementos(const QListWidget* lista) {
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        r << lista->item(i)->text();
    return r;
}

void teclear(QLineEdit* campo, const QString& texto) {
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(campo, texto);
}

const QByteArray listaCompartida = "CONTA / SRV01,CONTA,CONTA,Q09OVEE=,SRV01:1450\r\n";

} // namespace

class PruebaArchivosDelUsuario : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void registrarEnLaListaPropia_data();
    void registrarEnLaListaPropia();
    void listaPropiaNoEscribible_data();
    void listaPropiaNoEscribible();
    void registroDeErroresPropio_data();
    void registroDeErroresPropio();
    void registroNoEscribibleSeDiceUnaVez();

  private:
    // The installed program's folder: a shared list, then read-only for everybody.
    std::unique_ptr<QTemporaryDir> programa_;
    QString casa(const QString& ruta) const { return QDir(UsuarioComun::Casa()).filePath(ruta); }
};

void PruebaArchivosDelUsuario::initTestCase() {
    QVERIFY2(geteuid() != 0, "the test must run as a user who is not root");
}

void PruebaArchivosDelUsuario::init() {
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_STATE_HOME");
    for (const char* carpeta : {".config", ".local", "otra-config", "otro-estado"})
        QDir(casa(QString::fromLatin1(carpeta))).removeRecursively();
    QFile::remove(casa(QStringLiteral(".config")));
    programa_ = std::make_unique<QTemporaryDir>();
    QVERIFY(escribir(programa_->filePath(QStringLiteral("BASES.TXT")), listaCompartida));
    QVERIFY(QFile::setPermissions(programa_->filePath(QStringLiteral("BASES.TXT")),
                                  QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QVERIFY(QFile::setPermissions(programa_->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                         QFileDevice::ReadOther | QFileDevice::ExeOther));
}

void PruebaArchivosDelUsuario::cleanup() {
    QFile::setPermissions(programa_->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    programa_.reset();
}

void PruebaArchivosDelUsuario::registrarEnLaListaPropia_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    QTest::addColumn<bool>("conXdg");
    for (auto m : BaseDePrueba::Disponibles()) {
        QTest::addRow("%s, ~/.config", BaseDePrueba::NombreMotor(m)) << m << false;
        QTest::addRow("%s, XDG_CONFIG_HOME", BaseDePrueba::NombreMotor(m)) << m << true;
    }
}

// "Registrar" in an installed program: the connection goes to the user's list, which the window
// shows after the shared one; the program folder's list is left as it was.
void PruebaArchivosDelUsuario::registrarEnLaListaPropia() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(bool, conXdg);
    QString propio = casa(QStringLiteral(".config/bienesdeuso/BASES.TXT"));
    if (conXdg) {
        qputenv("XDG_CONFIG_HOME", casa(QStringLiteral("otra-config")).toLocal8Bit());
        propio = casa(QStringLiteral("otra-config/bienesdeuso/BASES.TXT"));
    }
    BaseDePrueba base(motor, false);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    const bool sqlite = motor == BaseDePrueba::Motor::SQLite;
    const QString servidor =
        sqlite ? QStringLiteral("local") : base.Servidor() + u':' + QString::number(base.Puerto());

    DialogosGuionados dialogos;
    frmAcceso w(programa_->path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(elementos(w.lstBases), QStringList{"CONTA / SRV01"});
    teclear(w.TxtServidor, servidor);
    teclear(w.TxtDbName, base.NombreBase());
    teclear(w.TxtUserId, sqlite ? QStringLiteral("ana") : base.Usuario());
    w.CboPlataformaDB->setCurrentIndex(sqlite ? 3 : 2);
    QTest::mouseClick(w.CmdRegistrar, Qt::LeftButton);
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));

    const QString clave =
        base.NombreBase().toUpper() + QStringLiteral(" / ") + servidor.toUpper().section(u':', 0, 0);
    QVERIFY2(leer(propio).startsWith(clave.toUtf8() + ','), leer(propio).constData());
    QCOMPARE(leer(programa_->filePath(QStringLiteral("BASES.TXT"))), listaCompartida);
    QCOMPARE(elementos(w.lstBases), (QStringList{"CONTA / SRV01", clave}));
    // The user's folder is the user's alone.
    QCOMPARE(QFileInfo(QFileInfo(propio).path()).permissions() &
                 (QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());
}

void PruebaArchivosDelUsuario::listaPropiaNoEscribible_data() {
    QTest::addColumn<int>("plataforma");
    QTest::newRow("SQLite") << 3;
    QTest::newRow("PostgreSQL") << 2;
}

// A configuration folder the user cannot write: one message that names the file and the cause,
// without the SQL Server words of the suite's own failure; nothing is written anywhere.
void PruebaArchivosDelUsuario::listaPropiaNoEscribible() {
    QFETCH(int, plataforma);
    if (plataforma == 2 && !BaseDePrueba::Disponibles().contains(BaseDePrueba::Motor::PostgreSQL))
        QSKIP("PostgreSQL not available (BDU_PG_PORT)");
    BaseDePrueba base(plataforma == 2 ? BaseDePrueba::Motor::PostgreSQL : BaseDePrueba::Motor::SQLite, false);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    // ~/.config is a file: nothing can be created under it.
    QVERIFY(escribir(casa(QStringLiteral(".config")), "no es una carpeta"));

    DialogosGuionados dialogos;
    frmAcceso w(programa_->path());
    w.TxtServidor->setText(plataforma == 2 ? base.Servidor() + u':' + QString::number(base.Puerto())
                                           : QStringLiteral("local"));
    w.TxtDbName->setText(base.NombreBase());
    w.TxtUserId->setText(base.Usuario());
    w.CboPlataformaDB->setCurrentIndex(plataforma);
    QTest::mouseClick(w.CmdRegistrar, Qt::LeftButton);
    QCOMPARE(dialogos.mensajes.size(), 1);
    const QString texto = dialogos.ultimo().texto;
    QVERIFY2(texto.startsWith(
                 QStringLiteral("No se pudo guardar la conexion registrada. Error de acceso a la ruta o "
                                "el archivo: ") +
                 casa(QStringLiteral(".config/bienesdeuso/BASES.TXT"))),
             qPrintable(texto));
    QVERIFY(!texto.contains(QStringLiteral("SQL Server")));
    QVERIFY(!texto.contains(QStringLiteral("SQL-DMO")));
    QCOMPARE(leer(programa_->filePath(QStringLiteral("BASES.TXT"))), listaCompartida);
    QCOMPARE(elementos(w.lstBases), QStringList{"CONTA / SRV01"});
}

void PruebaArchivosDelUsuario::registroDeErroresPropio_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    QTest::addColumn<bool>("conXdg");
    for (auto m : BaseDePrueba::Disponibles()) {
        QTest::addRow("%s, ~/.local/state", BaseDePrueba::NombreMotor(m)) << m << false;
        QTest::addRow("%s, XDG_STATE_HOME", BaseDePrueba::NombreMotor(m)) << m << true;
    }
}

// A real database error (a table that does not exist) and a window's error land in the same
// log, the user's own; none goes to the program's folder or to the temporary folder.
void PruebaArchivosDelUsuario::registroDeErroresPropio() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(bool, conXdg);
    QString registro = casa(QStringLiteral(".local/state/bienesdeuso/ZKERR.LOG"));
    if (conXdg) {
        qputenv("XDG_STATE_HOME", casa(QStringLiteral("otro-estado")).toLocal8Bit());
        registro = casa(QStringLiteral("otro-estado/bienesdeuso/ZKERR.LOG"));
    }
    const QByteArray enTmp = leer(QDir::temp().filePath(QStringLiteral("ZKERR.LOG")));
    BaseDePrueba base(motor, false);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    DialogosGuionados dialogos;
    DB_Dll db;
    ConectarSesionDePrueba(db, base);
    dialogos.respuestas << Respuesta::Ignorar << Respuesta::Anular;
    Recordset rs;
    db.AbrirRecordset(QStringLiteral("SELECT * FROM MA_NO_EXISTE"), rs);
    CNStuffContable::ReportarError(ErrorEjecucion(13, QStringLiteral("Tipos no coinciden")), QVariant(),
                                   QStringLiteral("FormLoad"));
    QCOMPARE(dialogos.mensajes.size(), 2);

    const QStringList lineas =
        QString::fromUtf8(leer(registro)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lineas.size(), 2);
    QVERIFY2(lineas[0].contains(
                 QStringLiteral(" Rutina: - AbrirRecordset Mensaje Ha ocurrido el Siguiente Error (")),
             qPrintable(lineas[0]));
    QVERIFY(lineas[0].endsWith(QStringLiteral(" Respondió : Ignorar")));
    QVERIFY(
        lineas[1].endsWith(QStringLiteral(" Rutina: - FormLoad Mensaje Ha ocurrido el Siguiente Error (13) "
                                          "Tipos no coinciden Respondió : Abortar")));
    QVERIFY(!QFile::exists(programa_->filePath(QStringLiteral("ZKERR.LOG"))));
    QCOMPARE(leer(QDir::temp().filePath(QStringLiteral("ZKERR.LOG"))), enTmp);
}

// A state folder the user cannot write: every error is still shown and answered; that the log
// cannot be written is said once, after the first error, and never again in the session.
void PruebaArchivosDelUsuario::registroNoEscribibleSeDiceUnaVez() {
    QVERIFY(QDir().mkpath(casa(QStringLiteral(".local"))));
    QVERIFY(escribir(casa(QStringLiteral(".local/state")), "no es una carpeta"));
    DialogosGuionados dialogos;
    DB_Dll db;
    dialogos.respuestas << Respuesta::Reintentar << Respuesta::Aceptar << Respuesta::Ignorar
                        << Respuesta::Anular;
    QCOMPARE(int(db.TratamientoErrores(ErrorEjecucion(3021, QStringLiteral("Sin registro actual.")),
                                       QVariant(), QStringLiteral("CierraRecordset"))),
             Respuesta::Reintentar);
    QCOMPARE(dialogos.mensajes.size(), 2);
    QVERIFY2(dialogos.mensajes[1].texto.startsWith(
                 QStringLiteral("No se puede escribir el registro de errores ") +
                 casa(QStringLiteral(".local/state/bienesdeuso/ZKERR.LOG")) + QStringLiteral(" (")),
             qPrintable(dialogos.mensajes[1].texto));
    QVERIFY(dialogos.mensajes[1].texto.endsWith(
        QStringLiteral("Los errores se siguen mostrando, pero no quedan registrados.")));
    QCOMPARE(int(db.TratamientoErrores(ErrorEjecucion(3021, QStringLiteral("Sin registro actual.")),
                                       QVariant(), QStringLiteral("CierraRecordset"))),
             Respuesta::Ignorar);
    QCOMPARE(int(CNStuffContable::ReportarError(ErrorEjecucion(13, QStringLiteral("Tipos no coinciden")))),
             Respuesta::Anular);
    QCOMPARE(dialogos.mensajes.size(), 4);
}

BDU_MAIN_USUARIO_COMUN(PruebaArchivosDelUsuario)
#include "tst_archivosdelusuario.moc"
