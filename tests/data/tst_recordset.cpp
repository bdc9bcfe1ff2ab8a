// A recordset opened on a table name, as a save opens its tables to add rows, on real SQLite and
// PostgreSQL: opening it reads the columns and no row, adding rows reads none either, and the
// rows are read only when something looks at them (then with the rows just added among them).
// A missing table still fails at the opening, with the data layer's error treatment.
#include "BaseVacia.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"

#include <QTemporaryDir>
#include <QTest>

class PruebaRecordset : public QObject {
    Q_OBJECT

    struct Sesion {
        explicit Sesion(const QString& plataforma) : base(plataforma) {
            const bool ok = base.Ejecutar({
                "CREATE TABLE BIENES (CODIGO int PRIMARY KEY, SERIE varchar(20), PERIODO int)",
                "INSERT INTO BIENES (CODIGO, SERIE, PERIODO) "
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                "SELECT i, 'S-' || i, 2010 + i % 15 FROM n",
            });
            if (!ok) qFatal("no se pudo preparar la base");
            db.gLogErr = dir.filePath("ZKERR.LOG");
            db.gEsAdmin = true;
            base.Conectar(db);
            db.gCnn.AlEjecutar = [this](const QString& s) { enviadas.append(s); };
        }
        BaseVacia base;
        QTemporaryDir dir;
        DB_Dll db;
        QStringList enviadas;
    };

    static void plataformas() {
        QTest::addColumn<QString>("plataforma");
        for (const QString& p : BaseVacia::Plataformas()) QTest::newRow(qPrintable(p)) << p;
    }

  private slots:
    void abiertoParaAgregarNoLeeFilas_data() { plataformas(); }
    void abiertoParaAgregarNoLeeFilas() {
        QFETCH(QString, plataforma);
        DialogosGuionados dialogos;
        Sesion s(plataforma);
        Recordset rs;
        s.db.AbrirRecordset(QStringLiteral("BIENES"), rs, &s.db.gCnn, Recordset::adOpenDynamic,
                            Recordset::adLockOptimistic);
        QVERIFY(rs.Abierto());
        QCOMPARE(s.enviadas, QStringList{QStringLiteral("SELECT * FROM BIENES WHERE 1 = 0")});
        QCOMPARE(rs.FieldCount(), 3);
        QCOMPARE(rs.FieldName(1).toUpper(), QStringLiteral("SERIE"));

        // two rows added: two inserts, nothing read; the one just added is the current row
        for (int codigo : {5001, 5002}) {
            rs.AddNew();
            rs.setField("CODIGO", codigo);
            rs.setField("serie", QStringLiteral("12/05/2020"));
            rs.setField("PERIODO", 2026);
            rs.Update();
        }
        QCOMPARE(s.enviadas.size(), 3);
        QVERIFY(s.enviadas[1].startsWith(QStringLiteral("INSERT INTO BIENES")));
        QVERIFY(!rs.Eof() && !rs.Bof());
        QCOMPARE(rs.Fields("CODIGO").toInt(), 5002);
        QCOMPARE(s.enviadas.size(), 3);

        // looking at the rows reads them once, the added ones among them
        rs.MoveFirst();
        QCOMPARE(s.enviadas.size(), 4);
        QCOMPARE(s.enviadas[3], QStringLiteral("SELECT * FROM BIENES"));
        QCOMPARE(rs.RecordCount(), 2002);
        int encontrados = 0;
        for (; !rs.Eof(); rs.MoveNext())
            if (rs.Fields("SERIE").toString() == QStringLiteral("12/05/2020")) ++encontrados;
        QCOMPARE(encontrados, 2);
        QCOMPARE(s.enviadas.size(), 4);
        s.db.CierraRecordset(rs);
        QVERIFY(dialogos.mensajes.isEmpty());
    }

    // Opened on a table and only asked whether it is empty, it reads the rows as before.
    void abiertoYLeido_data() { plataformas(); }
    void abiertoYLeido() {
        QFETCH(QString, plataforma);
        DialogosGuionados dialogos;
        Sesion s(plataforma);
        Recordset rs;
        s.db.AbrirRecordset(QStringLiteral("BIENES"), rs, &s.db.gCnn, Recordset::adOpenDynamic,
                            Recordset::adLockOptimistic);
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.RecordCount(), 2000);
        rs.MoveLast();
        QVERIFY(rs.Fields("CODIGO").toInt() > 0);
        // an edit of a read row is an update by its key
        rs.MoveFirst();
        const int codigo = rs.Fields("CODIGO").toInt();
        rs.setField("SERIE", QStringLiteral("cambiada"));
        rs.Update();
        s.db.CierraRecordset(rs);
        QCOMPARE(s.db.DatosTabla("BIENES", QString::number(codigo), "SERIE", "CODIGO", 3).toString(),
                 QStringLiteral("cambiada"));
        QVERIFY(dialogos.mensajes.isEmpty());
    }

    // A table that does not exist fails at the opening, not at the first write.
    void tablaInexistente_data() { plataformas(); }
    void tablaInexistente() {
        QFETCH(QString, plataforma);
        DialogosGuionados dialogos;
        Sesion s(plataforma);
        Recordset rs;
        s.db.AbrirRecordset(QStringLiteral("NO_EXISTE"), rs, &s.db.gCnn, Recordset::adOpenDynamic,
                            Recordset::adLockOptimistic);
        QVERIFY(!rs.Abierto());
        QCOMPARE(dialogos.mensajes.size(), 1);
        QVERIFY(dialogos.mensajes[0].titulo.contains(QStringLiteral("AbrirRecordset")));
    }
};

QTEST_MAIN(PruebaRecordset)
#include "tst_recordset.moc"
