// A new asset is never lost and nothing is reported done without being written, in the real
// editor on SQLite and PostgreSQL: a write-off date left in a new asset (from the last accepted
// write-off, or typed before the code), the write-off of a code that is not in the register, the
// depreciation sheet of a new asset reached with the mouse, a validation abandoned on a run-time
// error, the business unit entered with an improvement, the asset-account flag in each form a
// suite writes it, and the editor opened without reading the register.
#include "EditorDePrueba.h"

#include "DialogosGuionados.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "RegistroBien.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

using Motor = BaseDePrueba::Motor;

const QString Titulo = QStringLiteral("Aviso al Operador...");

} // namespace

class TstCargaSinPerdidas : public QObject {
    Q_OBJECT

    std::unique_ptr<SesionDelRegistro> sesion_;
    std::unique_ptr<DialogosGuionados> dialogos_;

    BaseDePrueba& base() { return sesion_->base; }
    int cuenta(const QString& sql) { return base().Valor(sql).toInt(); }

    static void motores() {
        QTest::addColumn<Motor>("motor");
        for (Motor m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
    }

    // Types into the field that has the focus and presses Enter.
    static void teclear(const QString& texto) {
        QWidget* campo = QApplication::focusWidget();
        Teclear(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }

    static void aceptarConElMouse(FrmQeltrano& w) { QTest::mouseClick(w.CmdBusoAceptar, Qt::LeftButton); }

    // The fields of a new asset that a write-off may have left behind, typed as the operator
    // does (the purchase date in the active year: no sheet).
    static void completarAlta(FrmQeltrano& w, const QString& serie) {
        Escribir(w.Buso(QStringLiteral("SERIE")), serie);
        Escribir(w.Buso(QStringLiteral("FECHA_COMPRA")), QStringLiteral("10/02/2026"));
        Escribir(w.Buso(QStringLiteral("COSTO")), QStringLiteral("900"));
        Escribir(w.Buso(QStringLiteral("PERIODO")), QStringLiteral("2026"));
        Escribir(w.Buso(QStringLiteral("VIDA_UTIL")), QStringLiteral("3"));
        for (const char* campo : {"UBICACION", "AFECTA", "DESCRIPCION"})
            Escribir(w.Buso(QString::fromLatin1(campo)), QStringLiteral("Notebook"));
    }

  private slots:
    void init() {
        dialogos_ = std::make_unique<DialogosGuionados>();
        LibFunciones::resetLocale();
        RegistroBien::Compartido().Limpiar();
    }
    void cleanup() {
        dialogos_.reset();
        sesion_.reset();
    }

    void altaConFechaDeBaja_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<bool>("trasUnaBaja");
        for (Motor m : BaseDePrueba::Disponibles()) {
            QTest::addRow("%s Alta tras una baja", BaseDePrueba::NombreMotor(m)) << m << true;
            QTest::addRow("%s fecha tecleada antes del código", BaseDePrueba::NombreMotor(m)) << m << false;
        }
    }
    // A new asset whose write-off date field holds a date it can no longer change (closed for a
    // new asset) is stored as a new asset: the date does not turn its save into a write-off.
    void altaConFechaDeBaja() {
        QFETCH(Motor, motor);
        QFETCH(bool, trasUnaBaja);
        sesion_ = std::make_unique<SesionDelRegistro>(motor);
        auto w = AbrirEditor(sesion_->db);
        if (trasUnaBaja) {
            QLineEdit* codigo = w->Buso(QStringLiteral("CODIGO"));
            codigo->setText(QStringLiteral("1"));
            codigo->setFocus();
            QTest::keyClick(codigo, Qt::Key_Return);
            Escribir(w->Buso(QStringLiteral("FECHA_BAJA")), QStringLiteral("15/11/2026"));
            Escribir(w->Buso(QStringLiteral("MOTIVO")), QStringLiteral("Venta"));
            aceptarConElMouse(*w);
            QCOMPARE(
                cuenta(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES WHERE CODIGO = 1 AND FECHA_BAJA IS "
                                      "NOT NULL")),
                1);
            w->SSTab1->setCurrentIndex(0);
            QTest::mouseClick(w->CmdAlta, Qt::LeftButton);
        } else {
            teclear(QStringLiteral("1.2.01.02")); // the account proposes code 6
            Escribir(w->Buso(QStringLiteral("FECHA_COMPRA")), QStringLiteral("10/02/2026"));
            Escribir(w->Buso(QStringLiteral("FECHA_BAJA")), QStringLiteral("01/10/2026"));
            QVERIFY(w->ModoBaja());
            QLineEdit* codigo = w->Buso(QStringLiteral("CODIGO"));
            codigo->setFocus();
            QTest::keyClick(codigo, Qt::Key_Return);
        }
        QVERIFY(w->ModoAlta());
        QVERIFY(!Habilitado(w->Buso(QStringLiteral("FECHA_BAJA"))));
        QCOMPARE(w->Buso(QStringLiteral("FECHA_BAJA"))->text(), QString());
        completarAlta(*w, QStringLiteral("NB-NUEVA"));
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        aceptarConElMouse(*w);
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        const auto fila =
            base().Filas(QStringLiteral("SELECT SERIE, FECHA_BAJA, MOTIVO FROM MA_BIENES WHERE CODIGO = 6"));
        QCOMPARE(fila.size(), 1);
        QCOMPARE(fila[0][0].toString(), QStringLiteral("NB-NUEVA"));
        QVERIFY(fila[0][1].isNull());
        QVERIFY(fila[0][2].isNull() || fila[0][2].toString().isEmpty());
    }

    void bajaDeCodigoInexistente_data() { motores(); }
    // A write-off date typed for a code the register does not hold: Aceptar says that there is no
    // such asset, writes nothing and keeps the editor as it was.
    void bajaDeCodigoInexistente() {
        QFETCH(Motor, motor);
        sesion_ = std::make_unique<SesionDelRegistro>(motor);
        auto w = AbrirEditor(sesion_->db);
        teclear(QStringLiteral("1.2.01.02")); // the account proposes code 6
        Escribir(w->Buso(QStringLiteral("FECHA_COMPRA")), QStringLiteral("10/02/2026"));
        Escribir(w->Buso(QStringLiteral("FECHA_BAJA")), QStringLiteral("01/10/2026"));
        Escribir(w->Buso(QStringLiteral("MOTIVO")), QStringLiteral("Robo"));
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        QVERIFY(w->ModoBaja());
        aceptarConElMouse(*w);
        QCOMPARE(dialogos_->mensajes.size(), 1);
        QCOMPARE(dialogos_->ultimo().texto,
                 MotorRegistro::MensajeBienInexistente(MotorRegistro::Baja, QStringLiteral("6")));
        QCOMPARE(dialogos_->ultimo().titulo, Titulo);
        QVERIFY(w->HayError());
        QCOMPARE(w->Buso(QStringLiteral("CODIGO"))->text(), QStringLiteral("6"));
        QCOMPARE(w->Buso(QStringLiteral("FECHA_BAJA"))->text(), QStringLiteral("01/10/2026"));
        QCOMPARE(w->Buso(QStringLiteral("MOTIVO"))->text(), QStringLiteral("Robo"));
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES WHERE CODIGO = 6")), 0);
    }

    void planillaAlAceptar_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QStringList>("planilla"); // COLUMNA=texto
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensaje");
        for (Motor m : BaseDePrueba::Disponibles()) {
            const char* n = BaseDePrueba::NombreMotor(m);
            QTest::addRow("%s meses vacíos", n) << m << QStringList{} << "PERIODO_CALCULO"
                                                << "Debe informar la cantidad de meses";
            QTest::addRow("%s meses 0", n) << m << QStringList{"PERIODO_CALCULO=0"} << "PERIODO_CALCULO"
                                           << "El campo debe ser mayor o igual a 1 y menor o igual a 12";
            QTest::addRow("%s costo al inicio 0", n)
                << m << QStringList{"PERIODO_CALCULO=12"} << "COSTO_INICIO"
                << "El costo no puede ser 0";
            QTest::addRow("%s cierre que no es fecha", n)
                << m << QStringList{"PERIODO_CALCULO=12", "COSTO_INICIO=1200", "FECHA_CIERRE=31/13/2025"}
                << "FECHA_CIERRE"
                << "Debe informar la fecha Cierre del último Ejercicio";
        }
    }
    // The sheet of a new asset bought in an earlier year, left with the mouse: Aceptar checks it
    // with the rules it has when typed, and writes nothing while it does not pass.
    void planillaAlAceptar() {
        QFETCH(Motor, motor);
        QFETCH(QStringList, planilla);
        QFETCH(QString, campo);
        QFETCH(QString, mensaje);
        sesion_ = std::make_unique<SesionDelRegistro>(motor);
        auto w = AbrirEditor(sesion_->db);
        teclear(QStringLiteral("1.2.01.02"));
        teclear(QString()); // the proposed code
        teclear(QStringLiteral("SILLA-01"));
        teclear(QString());
        teclear(QStringLiteral("15/03/2024"));
        teclear(QStringLiteral("1200"));
        teclear(QStringLiteral("2024"));
        teclear(QStringLiteral("20"));
        teclear(QStringLiteral("0"));
        teclear(QStringLiteral("Oficina 2"));
        teclear(QStringLiteral("Administración"));
        teclear(QStringLiteral("Sillas"));
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        QVERIFY(w->FrmCalculo->isVisible());
        for (const QString& par : planilla)
            w->Calculo(par.section(u'=', 0, 0))->setText(par.section(u'=', 1));
        aceptarConElMouse(*w);
        QCOMPARE(dialogos_->mensajes.size(), 1);
        QCOMPARE(dialogos_->ultimo().texto, mensaje);
        QCOMPARE(dialogos_->ultimo().titulo, Titulo);
        QCOMPARE(QApplication::focusWidget(), w->Calculo(campo));
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES WHERE CODIGO = 6")), 0);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_CALCULO_BIENES WHERE CODIGO = 6")), 0);
        QCOMPARE(w->Buso(QStringLiteral("SERIE"))->text(), QStringLiteral("SILLA-01"));
    }

    void validacionAnulada_data() { motores(); }
    // A run-time error inside a field's validation answered with Anular: the field did not pass,
    // the focus stays on it, and Aceptar writes nothing.
    void validacionAnulada() {
        QFETCH(Motor, motor);
        sesion_ = std::make_unique<SesionDelRegistro>(motor);
        auto w = AbrirEditor(sesion_->db);
        w->Motor().AsignarModos(true, false);
        w->Habilita_BienDeUso(true);
        w->Buso(QStringLiteral("VIDA_UTIL"))->setText(QStringLiteral("5"));
        QLineEdit* recupero = w->Buso(QStringLiteral("VALOR_RECUPERO"));
        dialogos_->respuestas.enqueue(Respuesta::Anular);
        Escribir(recupero, QStringLiteral("abc"));
        QCOMPARE(dialogos_->mensajes.size(), 1);
        QCOMPARE(dialogos_->ultimo().titulo, QStringLiteral("Error en Campo_Valida"));
        QVERIFY(w->HayError());
        QCOMPARE(QApplication::focusWidget(), recupero);
    }

    void unidadEnMejora_data() { motores(); }
    // The business unit asked for and checked with an improvement is stored on the asset.
    void unidadEnMejora() {
        QFETCH(Motor, motor);
        sesion_ = std::make_unique<SesionDelRegistro>(motor);
        auto w = AbrirEditor(sesion_->db);
        QLineEdit* codigo = w->Buso(QStringLiteral("CODIGO"));
        codigo->setText(QStringLiteral("2"));
        codigo->setFocus();
        QTest::keyClick(codigo, Qt::Key_Return);
        Escribir(w->Buso(QStringLiteral("UNEGOCIO")), QStringLiteral("2"));
        Escribir(w->Buso(QStringLiteral("NOVEDAD_FECHA")), QStringLiteral("01/06/2026"));
        Escribir(w->Buso(QStringLiteral("NOVEDAD_IMPORTE")), QStringLiteral("100"));
        Escribir(w->Buso(QStringLiteral("NOVEDAD_VIDA_UTIL")), QStringLiteral("2"));
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        aceptarConElMouse(*w);
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        QCOMPARE(
            cuenta(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES_NOVEDADES WHERE CODIGO = 2 AND ID = 2")),
            1);
        QCOMPARE(base().Valor(QStringLiteral("SELECT UNEGOCIO FROM MA_BIENES WHERE CODIGO = 2")).toString(),
                 QStringLiteral("   2"));
    }

    void cuentaDeBienes_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QString>("tipo"); // the column's type on PostgreSQL: "" keeps the number
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("deBienes");
        for (Motor m : BaseDePrueba::Disponibles()) {
            const char* n = BaseDePrueba::NombreMotor(m);
            const bool pg = m == Motor::PostgreSQL;
            QTest::addRow("%s 1", n) << m << ""
                                     << "1" << true;
            QTest::addRow("%s -1", n) << m << ""
                                      << "-1" << true;
            QTest::addRow("%s S", n) << m << "varchar(5)"
                                     << "'S'" << true;
            QTest::addRow("%s true", n) << m << "boolean" << (pg ? "true" : "'true'") << true;
            QTest::addRow("%s 0", n) << m << ""
                                     << "0" << false;
            QTest::addRow("%s N", n) << m << "varchar(5)"
                                     << "'N'" << false;
            QTest::addRow("%s false", n) << m << "boolean" << (pg ? "false" : "'false'") << false;
        }
    }
    // The asset-account flag read as the suite's yes/no whatever the column holds.
    void cuentaDeBienes() {
        QFETCH(Motor, motor);
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(bool, deBienes);
        sesion_ = std::make_unique<SesionDelRegistro>(motor);
        if (motor == Motor::PostgreSQL && !tipo.isEmpty()) {
            const QString conversion = tipo == QStringLiteral("boolean") ? QStringLiteral("BIENES <> 0")
                                                                         : QStringLiteral("BIENES::text");
            for (const QString& sql :
                 {QStringLiteral("DROP VIEW SS_MA_CUENTAS"),
                  QStringLiteral("ALTER TABLE MA_CUENTAS ALTER BIENES DROP DEFAULT"),
                  QStringLiteral("ALTER TABLE MA_CUENTAS ALTER BIENES TYPE %1 USING %2")
                      .arg(tipo, conversion),
                  QStringLiteral("CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS")}) {
                QString error;
                QVERIFY2(base().Ejecutar(sql, &error), qPrintable(error));
            }
        }
        QString error;
        QVERIFY2(
            base().Ejecutar(
                QStringLiteral("UPDATE MA_CUENTAS SET BIENES = %1 WHERE CODIGO = '1.2.01.02'").arg(valor),
                &error),
            qPrintable(error));
        auto w = AbrirEditor(sesion_->db);
        teclear(QStringLiteral("1.2.01.02"));
        if (deBienes) {
            QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
            QCOMPARE(QApplication::focusWidget(), w->Buso(QStringLiteral("CODIGO")));
        } else {
            QCOMPARE(dialogos_->mensajes.size(), 1);
            QCOMPARE(dialogos_->ultimo().texto,
                     QStringLiteral("La cuenta debe estar asociada a bienes de uso!!!"));
        }
    }

    void aperturaSinLeerElRegistro_data() { motores(); }
    // Opening the editor reads no asset: its recordset is there for adding only.
    void aperturaSinLeerElRegistro() {
        QFETCH(Motor, motor);
        sesion_ = std::make_unique<SesionDelRegistro>(motor);
        QVERIFY(cuenta(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")) > 0);
        auto w = AbrirEditor(sesion_->db);
        QVERIFY(w->rsBienes() && w->rsBienes()->Abierto());
        QCOMPARE(w->rsBienes()->RecordCount(), 0);
    }
};

QTEST_MAIN(TstCargaSinPerdidas)
#include "tst_cargasinperdidas.moc"
