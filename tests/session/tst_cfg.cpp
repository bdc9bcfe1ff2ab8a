// The configuration reader over TA_CONFIGURACION, on every available database: the value and
// its second value, one blank for a missing key, the key trimmed, the date keys upper-cased,
// and a key holding a quote that stays a key.
#include "BaseDePrueba.h"
#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"

#include <QTest>

using CNStuffContable::Cfg;

namespace {

void conectar(DB_Dll& db, const BaseDePrueba& base) {
    const bool sqlite = base.motor() == BaseDePrueba::Motor::SQLite;
    db.gProveedor = sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
    db.gServidor = sqlite ? QString() : base.Servidor() + u':' + QString::number(base.Puerto());
    db.gDBName = base.NombreBase();
    db.gUsuario = sqlite ? QStringLiteral("DEMO") : base.Usuario();
    db.OpenServerADODB(false, 3, QString(), true, true);
}

} // namespace

class PruebaCfg : public QObject {
    Q_OBJECT
private slots:
    void lectura_data();
    void lectura();
    void errorNoSeReintenta();
};

void PruebaCfg::lectura_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    for (auto m : BaseDePrueba::Disponibles()) QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
}

void PruebaCfg::lectura() {
    QFETCH(BaseDePrueba::Motor, motor);
    BaseDePrueba base(motor);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    QVERIFY(base.Ejecutar("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX) VALUES ('[FECHA HASTA]', '31/12/2026', 'aux')"));
    QVERIFY(base.Ejecutar("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX) VALUES ('CON''COMILLA', 'sí', NULL)"));
    DialogosGuionados dialogos;
    DB_Dll db;
    conectar(db, base);
    QVERIFY(db.gOpenFlag);
    QStringList sentencias;
    db.gCnn.AlEjecutar = [&](const QString& s) { sentencias << s; };

    QString aux = QStringLiteral("previo");
    QCOMPARE(Cfg(QStringLiteral("PERIODO"), aux, db), QStringLiteral("2026"));
    QCOMPARE(aux, QString());
    QCOMPARE(sentencias.last(), QStringLiteral("SELECT VALOR, valoraux FROM TA_CONFIGURACION WHERE CLAVE = 'PERIODO'"));

    // A missing key gives one blank, so that a test for "SI" or a number reads "no" or 0.
    aux = QStringLiteral("previo");
    QCOMPARE(Cfg(QStringLiteral("NO_EXISTE"), aux, db), QStringLiteral(" "));
    QCOMPARE(aux, QString());

    QCOMPARE(Cfg(QStringLiteral("  PERIODO  "), aux, db), QStringLiteral("2026"));
    QCOMPARE(sentencias.last(), QStringLiteral("SELECT VALOR, valoraux FROM TA_CONFIGURACION WHERE CLAVE = 'PERIODO'"));

    QCOMPARE(Cfg(QStringLiteral("[fecha hasta]"), aux, db), QStringLiteral("31/12/2026"));
    QCOMPARE(aux, QStringLiteral("aux"));
    QCOMPARE(sentencias.last(),
             QStringLiteral("SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = '[FECHA HASTA]'"));

    // Keys are compared as the suite's database compares text: letter case ignored.
    QCOMPARE(Cfg(QStringLiteral("periodo"), aux, db), QStringLiteral("2026"));

    // A quote in the key stays inside the key; a Null second value reads as "".
    aux = QStringLiteral("previo");
    QCOMPARE(Cfg(QStringLiteral("CON'COMILLA"), aux, db), QStringLiteral("sí"));
    QCOMPARE(aux, QString());
    QCOMPARE(Cfg(QStringLiteral("X' OR '1'='1"), aux, db), QStringLiteral(" "));
    QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
}

// On a session without connection: the data layer reports first, then Cfg's own report under
// "Cfg"; a retry answer is not honoured there and the result is the empty text.
void PruebaCfg::errorNoSeReintenta() {
    DialogosGuionados dialogos;
    dialogos.respuestas << 3 << 4;
    DB_Dll db;
    QString aux = QStringLiteral("previo");
    QCOMPARE(Cfg(QStringLiteral("PERIODO"), aux, db), QString());
    QCOMPARE(dialogos.mensajes.size(), 2);
    QCOMPARE(dialogos.ultimo().titulo, QStringLiteral("Error en Cfg"));
    QCOMPARE(aux, QStringLiteral("previo"));
}

QTEST_MAIN(PruebaCfg)
#include "tst_cfg.moc"
