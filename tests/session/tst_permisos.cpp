// A PostgreSQL role that the database does not let in to the suite's tables: start-up shows one
// message naming the role and the table with what an administrator must grant, and ends the
// program with status 2; no error dialog follows. The statements the message gives, run by an
// administrator, are enough for the same role to start. Real roles on the test cluster; the test
// process runs as a user who is not root.
#include "BaseDePrueba.h"
#include "CNStuffContable.h"
#include "ConsultaGlobal.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "PermisosBase.h"
#include "UsuarioComun.h"

#include <QCoreApplication>
#include <QTest>

using namespace CNStuffContable;

class PruebaPermisos : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void objetoRechazado_data();
    void objetoRechazado();
    void sinPermisos_data();
    void sinPermisos();
    void concesionesBastan();

  private:
    // Starts the session as the role; the status and the reason start-up ended with.
    void iniciar(DB_Dll& db);
    std::unique_ptr<BaseDePrueba> base_;
    QString rol_;
    int estado_ = -1;
    QString motivo_;
};

void PruebaPermisos::init() {
    if (!BaseDePrueba::Disponibles().contains(BaseDePrueba::Motor::PostgreSQL))
        QSKIP("PostgreSQL not available (BDU_PG_PORT)");
    base_ = std::make_unique<BaseDePrueba>(BaseDePrueba::Motor::PostgreSQL);
    QVERIFY2(base_->Lista(), qPrintable(base_->Error()));
    rol_ = QStringLiteral("ana_sin_permisos_%1").arg(QCoreApplication::applicationPid());
    base_->Ejecutar(QStringLiteral("DROP ROLE IF EXISTS ") + rol_);
    QVERIFY(base_->Ejecutar(QStringLiteral("CREATE ROLE ") + rol_ + QStringLiteral(" LOGIN")));
    UsuarioLogeado.clear();
    IdAcceso = QVariant();
    ConsultaGlobal::Proceso() = ConsultaGlobal();
}

void PruebaPermisos::cleanup() {
    if (!base_) return;
    base_->Ejecutar(QStringLiteral("DROP OWNED BY ") + rol_);
    base_.reset();
    BaseDePrueba otra(BaseDePrueba::Motor::PostgreSQL, false);
    otra.Ejecutar(QStringLiteral("DROP ROLE IF EXISTS ") + rol_);
}

void PruebaPermisos::iniciar(DB_Dll& db) {
    estado_ = -1;
    motivo_.clear();
    db.TerminarPrograma = [this](int estado, const QString& motivo) {
        estado_ = estado;
        motivo_ = motivo;
    };
    InicioSistema(QStringLiteral("@Server=pg:%1:%2;@DbName=%3;@Usuario=%4;")
                      .arg(base_->Servidor())
                      .arg(base_->Puerto())
                      .arg(base_->NombreBase(), rol_),
                  db);
}

void PruebaPermisos::objetoRechazado_data() {
    QTest::addColumn<QString>("descripcion");
    QTest::addColumn<QString>("objeto");
    QTest::newRow("PostgreSQL") << "permission denied for table ta_usuarios"
                                << "la tabla ta_usuarios";
    QTest::newRow("PostgreSQL en castellano") << "permiso denegado a la tabla ma_bienes"
                                              << "la tabla ma_bienes";
    QTest::newRow("esquema") << "permission denied for schema suite\nLINE 1: ..."
                             << "el esquema suite";
    QTest::newRow("SQL Server")
        << "The SELECT permission was denied on the object 'TA_USUARIOS', database 'CONTA', "
           "schema 'dbo'."
        << "la tabla TA_USUARIOS";
    QTest::newRow("desconocido") << "algo que no nombra nada"
                                 << "algo que no nombra nada";
}

void PruebaPermisos::objetoRechazado() {
    QFETCH(QString, descripcion);
    QTEST(PermisosBase::ObjetoRechazado(descripcion), "objeto");
}

void PruebaPermisos::sinPermisos_data() {
    QTest::addColumn<QString>("concedido");
    QTest::addColumn<QString>("rechazo");
    QTest::newRow("ningun permiso") << ""
                                    << "la tabla ta_usuarios";
    QTest::newRow("solo lectura") << "GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1"
                                  << "la tabla ma_bienes (INSERT), la tabla ma_bienes_novedades (INSERT)";
}

// One message, naming the role, the database and what was refused, with the statements to run;
// start-up ends with status 2 and one line for the standard error.
void PruebaPermisos::sinPermisos() {
    QFETCH(QString, concedido);
    QFETCH(QString, rechazo);
    if (!concedido.isEmpty()) QVERIFY(base_->Ejecutar(concedido.arg(rol_)));
    DialogosGuionados dialogos;
    DB_Dll db;
    iniciar(db);
    QCOMPARE(dialogos.mensajes.size(), 1);
    const QString texto = dialogos.ultimo().texto;
    QVERIFY2(texto.startsWith(QStringLiteral("La base de datos ") + base_->NombreBase() +
                              QStringLiteral(" no permite al usuario ") + rol_ + QStringLiteral(" usar ") +
                              rechazo),
             qPrintable(texto));
    QVERIFY(
        texto.contains(QStringLiteral("GRANT bienesdeuso_usuarios TO \"") + rol_ + QStringLiteral("\";")));
    QCOMPARE(dialogos.ultimo().icono(), Estilo::Critico);
    QCOMPARE(estado_, 2);
    QVERIFY2(motivo_.startsWith(QStringLiteral("la base de datos ") + base_->NombreBase() +
                                QStringLiteral(" no permite al usuario ") + rol_ + QStringLiteral(" usar ") +
                                rechazo),
             qPrintable(motivo_));
    QVERIFY(!motivo_.contains(u'\n'));
    QVERIFY(!db.gOpenFlag);
    // Start-up stopped there: no access was recorded.
    QVERIFY(!IdAcceso.isValid());
}

// The message's statements, run by the administrator, let the role start without a word, and
// the access is recorded.
void PruebaPermisos::concesionesBastan() {
    for (const QString& sentencia : PermisosBase::Concesiones(rol_).split(u'\n')) {
        QString error;
        if (!base_->Ejecutar(sentencia, &error) && !error.contains(QStringLiteral("already exists")))
            QFAIL(qPrintable(sentencia + QStringLiteral(": ") + error));
    }
    DialogosGuionados dialogos;
    DB_Dll db;
    iniciar(db);
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
    QCOMPARE(estado_, -1);
    QVERIFY(db.gOpenFlag);
    QCOMPARE(UsuarioLogeado, rol_);
    QVERIFY(IdAcceso.isValid());
}

BDU_MAIN_USUARIO_COMUN(PruebaPermisos)
#include "tst_permisos.moc"
