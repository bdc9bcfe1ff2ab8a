// The session's schema helpers on the driver's own catalogue: tables and columns found ignoring
// letter case and blanks, and a missing column added with its exact statement.
#include "BaseVacia.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"

#include <QTemporaryDir>
#include <QTest>

class PruebaEsquemaSesion : public QObject {
    Q_OBJECT
private slots:
    void tablasYCampos_data();
    void tablasYCampos();
    void agregarCampo_data() { tablasYCampos_data(); }
    void agregarCampo();
    void oracleSiempreTieneElCampo();
};

void PruebaEsquemaSesion::tablasYCampos_data() {
    QTest::addColumn<QString>("plataforma");
    for (const QString& p : BaseVacia::Plataformas()) QTest::newRow(qPrintable(p)) << p;
}

void PruebaEsquemaSesion::tablasYCampos() {
    QFETCH(QString, plataforma);
    DialogosGuionados dialogos;
    BaseVacia base(plataforma);
    QVERIFY(base.Ejecutar({"CREATE TABLE TA_USUARIOS (NOMBRE varchar(20))", "CREATE VIEW V_TA_USUARIOS AS SELECT * FROM TA_USUARIOS"}));
    DB_Dll db;
    base.Conectar(db);
    QVERIFY(db.ExisteTablaDB("ta_usuarios"));
    QVERIFY(db.ExisteTablaDB(" TA_USUARIOS "));
    QVERIFY(db.ExisteTablaDB("v_ta_usuarios"));
    QVERIFY(!db.ExisteTablaDB("TA_OTRA"));
    QVERIFY(db.ExisteCampoDB("ta_usuarios", " nombre "));
    QVERIFY(!db.ExisteCampoDB("TA_USUARIOS", "CLAVE"));
    QVERIFY(dialogos.mensajes.isEmpty());
}

void PruebaEsquemaSesion::agregarCampo() {
    QFETCH(QString, plataforma);
    DialogosGuionados dialogos;
    BaseVacia base(plataforma);
    QVERIFY(base.Ejecutar({"CREATE TABLE MA_X (CODIGO int)", "INSERT INTO MA_X VALUES (1)"}));
    DB_Dll db;
    base.Conectar(db);
    QStringList enviadas;
    db.gCnn.AlEjecutar = [&](const QString& s) { enviadas.append(s); };
    QVERIFY(db.VerCampoDB("MA_X", "OBS", true, "varchar(50)", true, "''"));
    QCOMPARE(enviadas, QStringList{"ALTER TABLE dbo.MA_X ADD OBS varchar(50) Null  CONSTRAINT DF_MA_X_OBS DEFAULT ('')"});
    QVERIFY(db.ExisteCampoDB("MA_X", "OBS"));
    // Present now: nothing more is sent. A missing table does nothing and still completes.
    enviadas.clear();
    QVERIFY(db.VerCampoDB("MA_X", "OBS", true, "varchar(50)", true, "''"));
    QVERIFY(db.VerCampoDB("MA_NADA", "OBS", true, "varchar(50)", true));
    QVERIFY(enviadas.isEmpty());
    // Without a default and refusing nulls the statement ends with " Not Null "; a refused
    // ALTER leaves no message and the column absent.
    db.AddField("MA_X", "OTRO", "int", false);
    QCOMPARE(enviadas, QStringList{"ALTER TABLE dbo.MA_X ADD OTRO int Not Null "});
    QVERIFY(dialogos.mensajes.isEmpty());
}

void PruebaEsquemaSesion::oracleSiempreTieneElCampo() {
    DB_Dll db;
    db.gCnn.ConnectionString = "Provider=OraOLEDB.Oracle.1;Data Source=X;User Id=a;Password=b;";
    QVERIFY(db.ExisteCampoDB("CUALQUIERA", "CAMPO"));
}

QTEST_MAIN(PruebaEsquemaSesion)
#include "tst_esquemasesion.moc"
