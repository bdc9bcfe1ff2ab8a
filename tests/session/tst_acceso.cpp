// The user's settings (IniContable) and the access record (ControlAcceso) on every available
// database, from the demo data: the configuration flags, the active fiscal year, the user's
// business unit, and one Control_Acceso row per start with its ID read back.
#include "BaseDePrueba.h"
#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "LibSistema.h"

#include <QRegularExpression>
#include <QTest>

using namespace CNStuffContable;

namespace {

// Fills the connection fields of DB_Dll from the test base and opens it. SQLite gets no server and
// the fixed user "DEMO"; PostgreSQL gets "host:port" built from the base and the base's own user.
// Only iniContableDesdeLaDemo checks gOpenFlag afterwards.
void conectar(DB_Dll& db, const BaseDePrueba& base) {
    const bool sqlite = base.motor() == BaseDePrueba::Motor::SQLite;
    db.gProveedor = sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
    db.gServidor = sqlite ? QString() : base.Servidor() + u':' + QString::number(base.Puerto());
    db.gDBName = base.NombreBase();
    db.gUsuario = sqlite ? QStringLiteral("DEMO") : base.Usuario();
    db.OpenServerADODB(false, 3, QString(), true, true);
}

// Clears every session global that IniContable and ControlAcceso read or write, so no test
// inherits the user, period, business unit, flags or access ID left by the previous one.
void valoresIniciales() {
    UsuarioLogeado.clear();
    PeriodoActual.clear();
    UNegocioUsuario.clear();
    EscribeSoloMayusculas = Confidencialidad = BloqueoActivo = false;
    IdAcceso = QVariant();
}

// Ordered by ID so rows come back in the order the starts inserted them. The indexes f[0]..f[6]
// used below follow this column list: ID, machine, OS user, form, task, entry time, logged user.
const char* kFilas = "SELECT ID, Maquina, Usuario, Formulario, Tarea, Ingreso, NombreUsuario FROM Control_Acceso ORDER BY ID";

} // namespace

class PruebaAcceso : public QObject {
    Q_OBJECT
private slots:
    // Runs before every data row of every test, not once per function.
    void init() { valoresIniciales(); }
    void motores_data();
    // Each engine test reuses motores_data, so it runs once for every engine BaseDePrueba reports
    // as available.
    void iniContableDesdeLaDemo_data() { motores_data(); }
    void iniContableDesdeLaDemo();
    void iniContableOtrosValores_data() { motores_data(); }
    void iniContableOtrosValores();
    void controlAcceso_data();
    void controlAcceso();
    void dosIngresosDosFilas_data() { motores_data(); }
    void dosIngresosDosFilas();
    void sinAccesoConAvisoTermina_data() { motores_data(); }
    void sinAccesoConAvisoTermina();
};

// One row per available engine, named by NombreMotor, so a missing PostgreSQL simply yields fewer
// rows.
void PruebaAcceso::motores_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    for (auto m : BaseDePrueba::Disponibles()) QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
}

void PruebaAcceso::iniContableDesdeLaDemo() {
    QFETCH(BaseDePrueba::Motor, motor);
    BaseDePrueba base(motor);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    DialogosGuionados dialogos;
    DB_Dll db;
    conectar(db, base);
    QVERIFY(db.gOpenFlag);
    // Must be set before IniContable, because the user's business unit is looked up by this name.
    UsuarioLogeado = QStringLiteral("OPERADOR");
    IniContable(db);
    QCOMPARE(PeriodoActual, QStringLiteral("2026"));
    // The business unit comes back padded to four characters, "   2", not trimmed.
    QCOMPARE(UNegocioUsuario, QStringLiteral("   2"));
    QVERIFY(!EscribeSoloMayusculas);
    QVERIFY(!Confidencialidad);
    QVERIFY(!BloqueoActivo);
    // The connection's own flag follows the global Confidencialidad.
    QVERIFY(!db.Confidencialidad);
    // value(0) yields an empty message when the list is empty, so the failure text shows only when
    // a dialog did appear.
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

// "si" in any case turns a flag on; a missing PERIODO reads as one blank; a user without a row
// in ta_usuarios (the name holding a quote) gets business unit "   1".
void PruebaAcceso::iniContableOtrosValores() {
    QFETCH(BaseDePrueba::Motor, motor);
    BaseDePrueba base(motor);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    // Three spellings, "si", "SI" and "Si", one per flag, check that the comparison ignores case.
    QVERIFY(base.Ejecutar("UPDATE TA_CONFIGURACION SET VALOR = 'si' WHERE CLAVE = 'ESCRIBE_SOLO_MAYUSCULAS'"));
    QVERIFY(base.Ejecutar("UPDATE TA_CONFIGURACION SET VALOR = 'SI' WHERE CLAVE = 'SS_CONFIDENCIALIDAD'"));
    QVERIFY(base.Ejecutar("UPDATE TA_CONFIGURACION SET VALOR = 'Si' WHERE CLAVE = 'SS_BloqueoActivo'"));
    QVERIFY(base.Ejecutar("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'PERIODO'"));
    DialogosGuionados dialogos;
    DB_Dll db;
    conectar(db, base);
    // The quote in the name must not break the lookup in ta_usuarios; the user then falls back to
    // "   1".
    UsuarioLogeado = QStringLiteral("D'ARTAGNAN");
    IniContable(db);
    QCOMPARE(PeriodoActual, QStringLiteral(" "));
    QCOMPARE(UNegocioUsuario, QStringLiteral("   1"));
    QVERIFY(EscribeSoloMayusculas);
    QVERIFY(Confidencialidad);
    QVERIFY(BloqueoActivo);
    QVERIFY(db.Confidencialidad);
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

void PruebaAcceso::controlAcceso_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("tarea");
    for (auto m : BaseDePrueba::Disponibles()) {
        const QByteArray n = BaseDePrueba::NombreMotor(m);
        // The padded, lower-case row checks that the stored form is trimmed and upper-cased while
        // the task still comes from the program name.
        QTest::newRow(n + " con tarea") << m << "OPERADOR" << "bienesdeuso" << "" << "CARGA INICIAL DE BIENES DE USO";
        QTest::newRow(n + " usuario con blancos y minusculas")
            << m << "operador" << "bienesdeuso" << " frmQeltrano " << "CARGA INICIAL DE BIENES DE USO";
        QTest::newRow(n + " sin tarea") << m << "OPERADOR" << "contable2" << "" << "";
        QTest::newRow(n + " menu sin tarea") << m << "OPERADOR" << "HT520PR" << "" << "MENU PRINCIPAL";
        QTest::newRow(n + " usuario con comilla") << m << "D'ARTAGNAN" << "bienesdeuso" << "" << "";
    }
}

void PruebaAcceso::controlAcceso() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(QString, usuario);
    QFETCH(QString, programa);
    QFETCH(QString, formulario);
    BaseDePrueba base(motor);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    DialogosGuionados dialogos;
    DB_Dll db;
    conectar(db, base);
    db.NombreEjecutable = programa;
    bool terminado = false;
    // Replaces the program's exit with a flag, so a decision to end the program is recorded
    // instead of stopping the test process.
    db.TerminarPrograma = [&](int, const QString&) { terminado = true; };
    UsuarioLogeado = usuario;
    ControlAcceso(formulario, false, db);
    QVERIFY(!terminado);
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
    const auto filas = base.Filas(kFilas);
    QCOMPARE(filas.size(), 1);
    const QVariantList& f = filas.first();
    // The ID ControlAcceso leaves in IdAcceso must be the one the database gave the inserted row.
    QCOMPARE(IdAcceso.toLongLong(), f[0].toLongLong());
    // Machine, OS user and form are stored trimmed and upper case; for example, " frmQeltrano " is
    // stored as "FRMQELTRANO", and an empty form stays empty.
    QCOMPARE(f[1].toString(), LibSistema::NombreEquipo().trimmed().toUpper());
    QCOMPARE(f[2].toString(), LibSistema::NombreUsuario().trimmed().toUpper());
    QCOMPARE(f[3].toString(), formulario.trimmed().toUpper());
    // QTEST takes the expected value from the current row's "tarea" column.
    QTEST(f[4].toString(), "tarea");
    // The entry time is text in the form "dd/MM/yy hh:mm", and its first eight characters are
    // today's date.
    QVERIFY2(QRegularExpression("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d$").match(f[5].toString()).hasMatch(),
             qPrintable(f[5].toString()));
    QCOMPARE(f[5].toString().left(8), QDate::currentDate().toString("dd/MM/yy"));
    // The logged user is kept exactly as given, lower case or with a quote, unlike the OS user
    // above.
    QCOMPARE(f[6].toString(), usuario);
}

// Nothing records the end of an access: each start adds its own row, and each start's ID is
// its own row's.
void PruebaAcceso::dosIngresosDosFilas() {
    QFETCH(BaseDePrueba::Motor, motor);
    BaseDePrueba base(motor);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    DialogosGuionados dialogos;
    DB_Dll db;
    conectar(db, base);
    db.NombreEjecutable = QStringLiteral("bienesdeuso");
    UsuarioLogeado = QStringLiteral("OPERADOR");
    ControlAcceso(QString(), false, db);
    const QVariant primero = IdAcceso;
    // Called a second time on the same connection without resetting anything, so the second ID can
    // only come from a new row.
    ControlAcceso(QString(), false, db);
    const QVariant segundo = IdAcceso;
    const auto filas = base.Filas(kFilas);
    QCOMPARE(filas.size(), 2);
    QCOMPARE(primero.toLongLong(), filas[0][0].toLongLong());
    QCOMPARE(segundo.toLongLong(), filas[1][0].toLongLong());
    QVERIFY(primero.toLongLong() != segundo.toLongLong());
}

// With the warning on, a user without a task for the program is told so and the program ends;
// no access is recorded. An empty logged user is taken from the session.
void PruebaAcceso::sinAccesoConAvisoTermina() {
    QFETCH(BaseDePrueba::Motor, motor);
    BaseDePrueba base(motor);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    DialogosGuionados dialogos;
    DB_Dll db;
    conectar(db, base);
    db.NombreEjecutable = QStringLiteral("contable2");
    bool terminado = false;
    db.TerminarPrograma = [&](int, const QString&) { terminado = true; };
    // UsuarioLogeado is still empty from init; ControlAcceso fills it from db.gUsuario. The true
    // argument turns on the warning.
    ControlAcceso(QStringLiteral("frmQeltrano"), true, db);
    QCOMPARE(UsuarioLogeado, db.gUsuario);
    QVERIFY(terminado);
    QCOMPARE(dialogos.mensajes.size(), 1);
    QCOMPARE(dialogos.ultimo().texto, QStringLiteral("NO TIENE ACCESO A ESTE PROCESO, UTILICE EL MENU CORRESPONDIENTE!!!"));
    QCOMPARE(dialogos.ultimo().titulo, QStringLiteral("ATENCION!"));
    QCOMPARE(dialogos.ultimo().estilo, 16);
    // The refused start leaves Control_Acceso without any row.
    QCOMPARE(base.Filas(kFilas).size(), 0);
}

QTEST_MAIN(PruebaAcceso)
#include "tst_acceso.moc"
