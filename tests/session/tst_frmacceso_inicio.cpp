// Start-up on a real PostgreSQL server with credentials that do not connect: the connection
// error dialog, Yes opens the connection window filled with the current values, corrected
// values connect and start-up goes on; No ends the program (status 1, with the reason). The
// advice speaks of PostgreSQL, the platform in use.
//
// A wrong password needs a server that checks passwords (the test cluster trusts every login):
// set BDU_PG_CLAVE_PORT, BDU_PG_CLAVE_USER and BDU_PG_CLAVE to a scram-sha-256 cluster on
// 127.0.0.1 to run that case as well. The trusting cluster is tested with a user that does not
// exist.
#include "BaseDePrueba.h"
#include "CNStuffContable.h"
#include "ConsultaGlobal.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "Pasos.h"
#include "frmAcceso.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace CNStuffContable;

namespace {

void teclear(QLineEdit* campo, const QString& texto) {
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(campo, texto);
}

struct Inicio {
    QString servidor, base, usuario, clave;
};

// The window as the user sees it after Yes, and what the user corrects in it.
struct VentanaVista {
    QString servidor, base, usuario, clave;
    int plataforma = -1;
};

} // namespace

class PruebaFrmAccesoInicio : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        UsuarioLogeado.clear();
        PeriodoActual.clear();
        IdAcceso = QVariant();
        ConsultaGlobal::Proceso() = ConsultaGlobal();
    }
    void usuarioInexistente_data();
    void usuarioInexistente();
    void claveIncorrecta();

  private:
    int estado_ = -1;   // the exit status start-up ended the program with
    QString motivo_;    // and the line it gave for the standard error
    // Starts the session on the command line; answers the error dialog; in the window,
    // replaces the field named by corregir with the right value and accepts.
    void iniciar(const Inicio& inicio, QLineEdit* frmAcceso::*corregir, const QString& valorCorrecto,
                 bool reintentar, bool& terminado, DB_Dll& db, DialogosGuionados& dialogos,
                 VentanaVista& vista);
};

void PruebaFrmAccesoInicio::iniciar(const Inicio& inicio, QLineEdit* frmAcceso::*corregir,
                                    const QString& valorCorrecto, bool reintentar, bool& terminado,
                                    DB_Dll& db, DialogosGuionados& dialogos, VentanaVista& vista) {
    db.NombreEjecutable = QStringLiteral("bienesdeuso");
    estado_ = -1;
    motivo_.clear();
    db.TerminarPrograma = [&terminado, this](int estado, const QString& motivo) {
        terminado = true;
        estado_ = estado;
        motivo_ = motivo;
    };
    InstalarVentanaAcceso(db);
    dialogos.respuestas << (reintentar ? Respuesta::Si : Respuesta::No);
    dialogos.modales << [&, corregir](QDialog* d) {
        auto* w = qobject_cast<frmAcceso*>(d);
        if (!w) return int(QDialog::Rejected);
        w->show();
        vista = {w->TxtServidor->text(), w->TxtDbName->text(), w->TxtUserId->text(),
                 w->TxtUserPassword->text(), w->CboPlataformaDB->currentIndex()};
        teclear(w->*corregir, valorCorrecto);
        QTest::mouseClick(w->bcAceptar, Qt::LeftButton);
        return w->result();
    };
    InicioSistema(QStringLiteral("@Server=pg:") + inicio.servidor + QStringLiteral(";@DbName=") +
                      inicio.base + QStringLiteral(";@Usuario=") + inicio.usuario +
                      QStringLiteral(";@Password=") + inicio.clave + QStringLiteral(";"),
                  db);
}

void PruebaFrmAccesoInicio::usuarioInexistente_data() {
    QTest::addColumn<bool>("reintentar");
    QTest::newRow("Si: la ventana y otro intento") << true;
    QTest::newRow("No: termina") << false;
}

void PruebaFrmAccesoInicio::usuarioInexistente() {
    QFETCH(bool, reintentar);
    if (!BaseDePrueba::Disponibles().contains(BaseDePrueba::Motor::PostgreSQL))
        QSKIP("PostgreSQL not available (BDU_PG_PORT)");
    BaseDePrueba base(BaseDePrueba::Motor::PostgreSQL);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    QVERIFY(
        base.Ejecutar("INSERT INTO TA_USUARIOS (NOMBRE, NOMBRECOMPLETO, UNEGOCIO, Administrador) VALUES ('" +
                      base.Usuario() + "', 'Prueba', '   2', 0)"));
    const Inicio inicio{base.Servidor() + u':' + QString::number(base.Puerto()), base.NombreBase(),
                        QStringLiteral("nadie_conocido"), QStringLiteral("Secreto123")};

    DialogosGuionados dialogos;
    DB_Dll db;
    bool terminado = false;
    VentanaVista vista;
    iniciar(inicio, &frmAcceso::TxtUserId, base.Usuario(), reintentar, terminado, db, dialogos, vista);

    QVERIFY(!dialogos.mensajes.isEmpty());
    const MensajeMostrado& error = dialogos.mensajes.first();
    QCOMPARE(error.titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
    QCOMPARE(error.botones(), Estilo::SiNo);
    QCOMPARE(error.icono(), Estilo::Critico);
    QVERIFY2(error.texto.startsWith(QStringLiteral(" Estado de Sql: ")), qPrintable(error.texto));
    QVERIFY(error.texto.contains(QStringLiteral("\rNumero de Error: ")));
    QVERIFY(error.texto.contains(QStringLiteral("\r\nNombre de Proceso: bienesdeuso\r\r\n\r\n"
                                                "1. Verifique el Usuario, contraseña y base de datos\r\n")));
    QVERIFY2(error.texto.contains(QStringLiteral("2. Verifique el nombre del servidor y el puerto de PostgreSQL, "
                                                 "por ejemplo : ") +
                                  base.Servidor() + QStringLiteral(":5432\r\n3. Verifique si el rol nadie_conocido existe en "
                                                                   "PostgreSQL y puede conectarse a la base de datos ") +
                                  base.NombreBase() + QStringLiteral("\r\n")),
             qPrintable(error.texto));
    // No SQL Server words on PostgreSQL.
    QVERIFY(!error.texto.contains(QStringLiteral("DORVIA")));
    QVERIFY(!error.texto.contains(QStringLiteral("instancia")));
    QVERIFY(error.texto.endsWith(QStringLiteral("\r\n\r\n\r\n - Desea Intentarlo Nuevamente??? ")));
    for (const auto& m : dialogos.mensajes)
        QVERIFY(!m.texto.contains(QStringLiteral("Secreto123")));

    if (!reintentar) {
        QVERIFY(terminado);
        QCOMPARE(estado_, 1);
        QCOMPARE(motivo_, QStringLiteral("no se conectó a la base de datos ") + base.NombreBase() +
                              QStringLiteral(" del servidor ") + inicio.servidor +
                              QStringLiteral(": el usuario eligió no intentarlo de nuevo."));
        QVERIFY(!db.gOpenFlag);
        QCOMPARE(dialogos.ventanasModales, 0);
        return;
    }
    QCOMPARE(dialogos.ventanasModales, 1);
    QCOMPARE(vista.servidor, inicio.servidor);
    QCOMPARE(vista.base, inicio.base);
    QCOMPARE(vista.usuario, inicio.usuario);
    QCOMPARE(vista.clave, inicio.clave);
    QCOMPARE(vista.plataforma, 2);
    QCOMPARE(dialogos.mensajes.size(), 1);
    QVERIFY(!terminado);
    QVERIFY(db.gOpenFlag);
    QVERIFY(db.gCnn.Abierta());
    QCOMPARE(db.gProveedor, QStringLiteral("PostgreSQL"));
    QCOMPARE(UsuarioLogeado, base.Usuario());
    QCOMPARE(PeriodoActual, QStringLiteral("2026"));
    QVERIFY(IdAcceso.isValid());
}

void PruebaFrmAccesoInicio::claveIncorrecta() {
    const QByteArray puerto = qgetenv("BDU_PG_CLAVE_PORT");
    if (puerto.isEmpty()) QSKIP("no password-checking PostgreSQL cluster (BDU_PG_CLAVE_PORT)");
    const Inicio inicio{QStringLiteral("127.0.0.1:") + QString::fromLatin1(puerto),
                        QStringLiteral("postgres"), qEnvironmentVariable("BDU_PG_CLAVE_USER"),
                        QStringLiteral("equivocada")};
    DialogosGuionados dialogos;
    DB_Dll db;
    bool terminado = false;
    VentanaVista vista;
    iniciar(inicio, &frmAcceso::TxtUserPassword, qEnvironmentVariable("BDU_PG_CLAVE"), true, terminado, db,
            dialogos, vista);
    QVERIFY(!dialogos.mensajes.isEmpty());
    QCOMPARE(dialogos.mensajes.first().titulo, QStringLiteral(" Error de Conexion a Base de Datos"));
    QCOMPARE(dialogos.ventanasModales, 1);
    QCOMPARE(vista.clave, QStringLiteral("equivocada"));
    QVERIFY(!terminado);
    QVERIFY(db.gOpenFlag);
    QVERIFY(db.gCnn.Abierta());
    for (const auto& m : dialogos.mensajes)
        QVERIFY(!m.texto.contains(qEnvironmentVariable("BDU_PG_CLAVE")));
}

QTEST_MAIN(PruebaFrmAccesoInicio)
#include "tst_frmacceso_inicio.moc"
