// Texts that look like dates, on real SQLite and PostgreSQL: an identification '12/05/2020' or
// an account '1.01.0001' compared with a text column reaches the database as written, while a
// 'd/m/yyyy' compared with a date column is still read as a date. The session reads the
// catalogue of date columns once, not once per statement.
#include "BaseDePrueba.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "SesionDePrueba.h"
#include "dialect/ColumnasFecha.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Motor = BaseDePrueba::Motor;

class TstTextosConFormaDeFecha : public QObject {
    Q_OBJECT

    struct Sesion : SesionDePrueba {
        explicit Sesion(Motor motor) : SesionDePrueba(motor) {
            db.gCnn.AlEjecutar = [this](const QString& s) { enviadas.append(s); };
        }
        QStringList enviadas;
    };

    static void motores() {
        QTest::addColumn<Motor>("motor");
        for (Motor m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
    }

  private slots:
    void init() { dialogos_ = std::make_unique<DialogosGuionados>(); }
    void cleanup() {
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        dialogos_.reset();
    }

    // The editor's duplicate check (ExisteEnTabla on MA_BIENES.SERIE, as FrmQeltrano_Validacion
    // calls it) finds an asset whose identification looks like a date.
    void identificacionRepetida_data() { motores(); }
    void identificacionRepetida() {
        QFETCH(Motor, motor);
        Sesion s(motor);
        QVERIFY(s.base.Ejecutar("INSERT INTO MA_BIENES (CODIGO, SERIE, DESCRIPCION, FECHA_COMPRA) "
                                "VALUES (9001, '12/05/2020', 'Torno', '2020-05-12')"));
        for (const QString serie : {"12/05/2020", "12.05.2020 ", " 12-05-2020"}) {
            if (serie != QLatin1String("12/05/2020"))
                QVERIFY(s.base.Ejecutar(QStringLiteral("UPDATE MA_BIENES SET SERIE = '%1' WHERE CODIGO = 9001")
                                            .arg(serie.trimmed())));
            QVERIFY2(s.db.ExisteEnTabla(QStringLiteral("MA_BIENES"), serie.trimmed(), QStringLiteral("SERIE"),
                                        nullptr, 8, QString(), true),
                     qPrintable(serie));
            // and a different identification of the same shape is no duplicate
            QVERIFY(!s.db.ExisteEnTabla(QStringLiteral("MA_BIENES"), QStringLiteral("13/05/2020"),
                                        QStringLiteral("SERIE"), nullptr, 8, QString(), true));
        }
        // without the trim, on the bare column
        QVERIFY(s.db.ExisteEnTabla(QStringLiteral("MA_BIENES"), QStringLiteral("12-05-2020"),
                                   QStringLiteral("SERIE"), nullptr, 8, QStringLiteral("SERIE = '12-05-2020'"), true));
        QCOMPARE(s.db.DatosTabla(QStringLiteral("MA_BIENES"), QStringLiteral("12-05-2020"), QStringLiteral("DESCRIPCION"),
                                 QStringLiteral("SERIE"), 8, QString(), false)
                     .toString(),
                 QStringLiteral("Torno"));
    }

    // A text column comes back as the text stored, however much it looks like an ISO date; a date
    // column (and a date worked out by the statement) still comes back as a date.
    void textoIsoSigueSiendoTexto_data() { motores(); }
    void textoIsoSigueSiendoTexto() {
        QFETCH(Motor, motor);
        Sesion s(motor);
        QVERIFY(s.base.Ejecutar(
            "INSERT INTO MA_BIENES (CODIGO, SERIE, UBICACION, DESCRIPCION, FECHA_COMPRA) "
            "VALUES (9003, '2021-03-04', '1999-12-31 00:00:00', '2024-01-15', '2020-05-12')"));
        Recordset rs = s.db.gCnn.Execute(QStringLiteral(
            "SELECT SERIE, UBICACION, DESCRIPCION, FECHA_COMPRA FROM MA_BIENES WHERE CODIGO = 9003"));
        const QVector<QVariant> fila = rs.GetRows().value(0);
        QCOMPARE(fila.value(0), QVariant(QStringLiteral("2021-03-04")));
        QCOMPARE(fila.value(1), QVariant(QStringLiteral("1999-12-31 00:00:00")));
        QCOMPARE(fila.value(2), QVariant(QStringLiteral("2024-01-15")));
        QCOMPARE(fila.value(3).toDate(), QDate(2020, 5, 12));
        Recordset maximo =
            s.db.gCnn.Execute(QStringLiteral("SELECT MAX(FECHA_COMPRA) FROM MA_BIENES WHERE CODIGO = 9003"));
        QCOMPARE(maximo.GetRows().value(0).value(0).toDate(), QDate(2020, 5, 12));
    }

    // An account code with the shape d.mm.yyyy is found by ExisteEnTabla and DatosTabla.
    void cuentaConFormaDeFecha_data() { motores(); }
    void cuentaConFormaDeFecha() {
        QFETCH(Motor, motor);
        Sesion s(motor);
        QVERIFY(s.base.Ejecutar("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, BIENES) "
                                "VALUES ('1.01.0001', 'Caja en pesos', 0, 0)"));
        QVERIFY(s.db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("1.01.0001")));
        QVERIFY(s.db.ExisteEnTablaST(QStringLiteral("MA_CUENTAS"), QStringLiteral("1.01.0001")));
        QCOMPARE(s.db.DatosTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("1.01.0001"), QStringLiteral("DESCRIPCION"))
                     .toString(),
                 QStringLiteral("Caja en pesos"));
        QCOMPARE(s.db.DatosTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("1.01.0001"), QStringLiteral("DESCRIPCION"),
                                 QStringLiteral("Codigo"), 8, QString(), false)
                     .toString(),
                 QStringLiteral("Caja en pesos"));
        QVERIFY(!s.db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("1.01.0002")));
        // the statement reached the database with the code as written
        const QString ultima = s.enviadas.last();
        QVERIFY2(ultima.contains(QStringLiteral("'1.01.0002'")), qPrintable(ultima));
        QVERIFY2(!s.db.gCnn.TextoParaServidor(ultima).contains(QStringLiteral("0002-01-01")),
                 qPrintable(s.db.gCnn.TextoParaServidor(ultima)));
    }

    // A 'd/m/yyyy' compared with a date column is still a date; with a text column of the same
    // name in another table (AUX_SUBDIARIOS.Fecha is text) it stays text.
    void fechasSiguenSiendoFechas_data() { motores(); }
    void fechasSiguenSiendoFechas() {
        QFETCH(Motor, motor);
        Sesion s(motor);
        QVERIFY(s.base.Ejecutar("INSERT INTO MA_BIENES (CODIGO, SERIE, DESCRIPCION, FECHA_COMPRA) "
                                "VALUES (9002, 'X-1', 'Fresa', '2020-05-12')"));
        auto cuenta = [&](const QString& sql) {
            Recordset rs;
            s.db.AbrirRecordset(sql, rs);
            return rs.Eof() ? -1 : rs.Fields(0).toInt();
        };
        QCOMPARE(cuenta("SELECT COUNT(*) FROM MA_BIENES WHERE FECHA_COMPRA = '12/05/2020'"), 1);
        QCOMPARE(cuenta("SELECT COUNT(*) FROM MA_BIENES B WHERE B.FECHA_COMPRA BETWEEN '1/5/2020' AND '31.05.2020'"), 1);
        QCOMPARE(cuenta("SELECT COUNT(*) FROM MA_BIENES WHERE '12-05-2020' = FECHA_COMPRA AND CODIGO = 9002"), 1);
        QCOMPARE(cuenta("SELECT COUNT(*) FROM MA_BIENES WHERE FECHA_COMPRA = #12/05/2020#"), 1);
        QCOMPARE(s.db.DatosTabla(QStringLiteral("MA_BIENES"), QStringLiteral("12/05/2020"), QStringLiteral("DESCRIPCION"),
                                 QStringLiteral("FECHA_COMPRA"), 7)
                     .toString(),
                 QStringLiteral("Fresa"));

        // AUX_SUBDIARIOS.Fecha holds the date as the program writes it: text
        QVERIFY(s.base.Ejecutar("INSERT INTO AUX_SUBDIARIOS (USUARIO, Fecha) VALUES ('PRUEBA', '12/05/2020')"));
        QCOMPARE(cuenta("SELECT COUNT(*) FROM AUX_SUBDIARIOS WHERE Fecha = '12/05/2020' AND USUARIO = 'PRUEBA'"), 1);
        QCOMPARE(cuenta("SELECT COUNT(*) FROM AUX_SUBDIARIOS A, MA_BIENES B WHERE A.Fecha = '12/05/2020' "
                        "AND B.FECHA_COMPRA = '12/05/2020' AND A.USUARIO = 'PRUEBA'"),
                 1);
    }

    // The catalogue is read with one query at the first statement, not once per statement, and
    // again after a statement that changes the schema.
    void catalogoUnaVezPorSesion_data() { motores(); }
    void catalogoUnaVezPorSesion() {
        QFETCH(Motor, motor);
        Sesion s(motor);
        const int antes = s.db.gCnn.LecturasCatalogo();
        QVERIFY(antes <= 1);
        for (int i = 0; i < 20; ++i)
            s.db.ExisteEnTabla(QStringLiteral("MA_BIENES"), QStringLiteral("12/05/2020"), QStringLiteral("SERIE"));
        QCOMPARE(s.db.gCnn.LecturasCatalogo(), 1);
        const ColumnasFecha* columnas = s.db.gCnn.ColumnasDeFecha();
        QVERIFY(columnas);
        QVERIFY(columnas->EsFecha(QStringLiteral("FECHA_COMPRA"), {QStringLiteral("MA_BIENES")}));
        QVERIFY(columnas->EsFecha(QStringLiteral("fecha desde"), {QStringLiteral("mv_ejercicios")}));
        QVERIFY(!columnas->EsFecha(QStringLiteral("SERIE"), {QStringLiteral("MA_BIENES")}));
        QVERIFY(!columnas->EsFecha(QStringLiteral("FECHA"), {QStringLiteral("AUX_SUBDIARIOS")}));
        QVERIFY(columnas->EsFecha(QStringLiteral("FECHA"), {QStringLiteral("MV_ASIENTOS")}));
        QVERIFY(columnas->ConoceTabla(QStringLiteral("V_TA_UNIDADNEGOCIO"))); // views too

        s.db.EjecutaConsultaSQL(QStringLiteral("CREATE TABLE MA_PRUEBA_FECHAS (CODIGO varchar(20), VENCE date)"));
        QVERIFY(s.db.gCnn.Errors.isEmpty());
        QVERIFY(s.base.Ejecutar("INSERT INTO MA_PRUEBA_FECHAS VALUES ('1.01.0001', '2020-05-12')"));
        Recordset rs;
        s.db.AbrirRecordset(QStringLiteral("SELECT CODIGO FROM MA_PRUEBA_FECHAS WHERE VENCE = '12/05/2020' "
                                           "AND CODIGO = '1.01.0001'"),
                            rs);
        QVERIFY(!rs.Eof());
        QCOMPARE(s.db.gCnn.LecturasCatalogo(), 2);
    }

  private:
    std::unique_ptr<DialogosGuionados> dialogos_;
};

QTEST_MAIN(TstTextosConFormaDeFecha)
#include "tst_textosconformadefecha.moc"
