// Aceptar in the real editor on SQLite and PostgreSQL, driven by the keyboard as the operator
// enters an asset: the rows written and read back (the asset, its zero and closing depreciation
// rows, an improvement, a write-off), the editor ready for the next asset, amounts in point and
// comma locales; and what a save that does not reach its commit leaves: no row at all and the
// editor as it was, a failed write retried inside the transaction, and a code another user
// stored meanwhile, before Aceptar or between the validation and the insert.
#include "EditorDePrueba.h"

#include "ColacionSuite.h"
#include "DialogosGuionados.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "RegistroBien.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>

namespace {

using Motor = BaseDePrueba::Motor;

// Another user's connection to the same database.
struct OtroUsuario {
    explicit OtroUsuario(const BaseDePrueba& base) {
        db = QSqlDatabase::cloneDatabase(base.db(), QStringLiteral("otro_usuario"));
        if (!db.open()) qFatal("%s", qPrintable(db.lastError().text()));
        if (base.motor() == Motor::SQLite) {
            RegistrarColacionSuite(db);
            QSqlQuery(db).exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
        }
    }
    ~OtroUsuario() {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("otro_usuario"));
    }
    void Ejecutar(const QString& sql) {
        QSqlQuery q(db);
        if (!q.exec(sql)) qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    }
    // Stores an asset of its own under the code.
    void GrabarBien(int codigo) {
        Ejecutar(
            QStringLiteral("INSERT INTO MA_BIENES (CODIGO, SERIE, CUENTA_CONTABLE, DESCRIPCION, PERIODO) "
                           "VALUES (%1, 'OTRO-%1', '1.2.01.01', 'Del otro usuario', 2026)")
                .arg(codigo));
    }
    QSqlDatabase db;
};

// A figure read back from the database, as a number.
double Numero(const QVariant& v) {
    return v.toString().toDouble();
}

} // namespace

class TstGuardar : public QObject {
    Q_OBJECT

    std::unique_ptr<SesionDelRegistro> sesion_;
    std::unique_ptr<DialogosGuionados> dialogos_;

    // Fills a new asset from the opened editor with the keyboard, in the given locale: a chair
    // bought in 2024 with life 5 and the sheet of the 2025 closing. Leaves the focus on Aceptar.
    void cargarBienNuevo(FrmQeltrano& w, bool coma) {
        auto b = [&w](const char* c) { return w.Buso(QString::fromLatin1(c)); };
        auto c = [&w](const char* c) { return w.Calculo(QString::fromLatin1(c)); };
        auto n = [coma](const char* texto) {
            QString t = QString::fromLatin1(texto);
            return coma ? t.replace(u'.', u',') : t;
        };
        QCOMPARE(QApplication::focusWidget(), b("CUENTA_CONTABLE"));
        auto teclear = [](const QString& texto) {
            QWidget* campo = QApplication::focusWidget();
            Teclear(campo, texto);
            QTest::keyClick(campo, Qt::Key_Return);
        };
        teclear(QStringLiteral("1.2.01.02"));
        QCOMPARE(QApplication::focusWidget(), b("CODIGO"));
        teclear(QString()); // the code proposed by the account
        QCOMPARE(QApplication::focusWidget(), b("serie"));
        teclear(QStringLiteral("SILLA-01"));
        QCOMPARE(QApplication::focusWidget(), b("UNEGOCIO")); // holds the user's unit
        teclear(QString());
        teclear(QStringLiteral("15/03/2024"));
        teclear(n("1200.5"));
        teclear(QStringLiteral("2024"));
        QCOMPARE(QApplication::focusWidget(), b("vida_util"));
        teclear(QStringLiteral("20"));
        QCOMPARE(b("PORCENTAJE")->text(), QStringLiteral("5"));
        QCOMPARE(QApplication::focusWidget(), b("VALOR_RECUPERO"));
        teclear(n("100.25"));
        teclear(QStringLiteral("Oficina 2"));
        teclear(QStringLiteral("Administración"));
        teclear(QStringLiteral("Sillas ergonómicas"));
        QCOMPARE(QApplication::focusWidget(), c("PERIODO_CALCULO"));
        teclear(QStringLiteral("12"));
        QCOMPARE(w.lblDescPeriodo->text(), QStringLiteral("Anual"));
        teclear(n("1200.5"));
        teclear(QStringLiteral("31/12/2025"));
        QCOMPARE(c("DEP_EJERCICIO")->text(), n("55.01"));
        teclear(n("110.02"));
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        QCOMPARE(QApplication::focusWidget(), w.CmdBusoAceptar);
    }

    void aceptar(FrmQeltrano& w) {
        w.CmdBusoAceptar->setFocus();
        QTest::keyClick(w.CmdBusoAceptar, Qt::Key_Space);
    }

    BaseDePrueba& base() { return sesion_->base; }
    int filas(const QString& sql) { return base().Valor(sql).toInt(); }

  private slots:
    void init() {
        dialogos_ = std::make_unique<DialogosGuionados>();
        LibFunciones::resetLocale();
        RegistroBien::Compartido().Limpiar();
    }
    void cleanup() {
        dialogos_.reset();
        sesion_.reset();
        LibFunciones::resetLocale();
    }

    void altaCompleta_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<bool>("coma");
        for (Motor m : BaseDePrueba::Disponibles()) {
            QTest::addRow("%s punto", BaseDePrueba::NombreMotor(m)) << m << false;
            QTest::addRow("%s coma", BaseDePrueba::NombreMotor(m)) << m << true;
        }
    }
    // A new asset entered with the keyboard: its row, a zero row for 2024, the closing row of
    // 2025, and the editor ready for the next asset.
    void altaCompleta() {
        QFETCH(Motor, motor);
        QFETCH(bool, coma);
        LibFunciones::setLocale(QLocale(coma ? QStringLiteral("es_AR") : QStringLiteral("C")));
        sesion_ = std::make_unique<SesionDelRegistro>(motor);
        auto w = AbrirEditor(sesion_->db);
        cargarBienNuevo(*w, coma);
        aceptar(*w);
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));

        const auto bien = base().Filas(QStringLiteral(
            "SELECT SERIE, CUENTA_CONTABLE, CUENTA_EJERCICIO, CUENTA_ACUMULADA, FECHA_COMPRA, COSTO, "
            "VIDA_UTIL, "
            "PORCENTAJE, UBICACION, AFECTA, DESCRIPCION, PERIODO, VALOR_RECUPERO, PERIODO_TIEMPO, UNEGOCIO, "
            "FECHA_BAJA FROM MA_BIENES WHERE CODIGO = 6"));
        QCOMPARE(bien.size(), 1);
        const QVariantList& f = bien.first();
        QCOMPARE(f[0].toString(), QStringLiteral("SILLA-01"));
        QCOMPARE(f[1].toString(), QStringLiteral("1.2.01.02"));
        QCOMPARE(f[2].toString(), QStringLiteral("5.2.01.02"));
        QCOMPARE(f[3].toString(), QStringLiteral("1.2.02.02"));
        QCOMPARE(f[4].toString().left(10), QStringLiteral("2024-03-15"));
        QCOMPARE(Numero(f[5]), 1200.5);
        QCOMPARE(Numero(f[6]), 20.0);
        QCOMPARE(f[7].toString(), coma ? QStringLiteral("05,00") : QStringLiteral("05.00"));
        QCOMPARE(f[8].toString(), QStringLiteral("Oficina 2"));
        QCOMPARE(f[9].toString(), QStringLiteral("Administración"));
        QCOMPARE(f[10].toString(), QStringLiteral("Sillas ergonómicas"));
        QCOMPARE(f[11].toInt(), 2024);
        QCOMPARE(Numero(f[12]), 100.25); // the cents are kept in both locales
        QCOMPARE(f[13].toInt(), 0);
        QCOMPARE(f[14].toString(), QStringLiteral("   1"));
        QVERIFY(f[15].isNull());

        const auto calculo = base().Filas(QStringLiteral(
            "SELECT ID, PERIODO, CUENTA, PERIODO_DE_CALCULO, CA_VC, COSTO, COEFICIENTE, PORCENTAJE_DEP, "
            "DEP_EJERCICIO, DEP_ACUMULADA, FECHA_CIERRE, VALOR_RECUPERO FROM MV_CALCULO_BIENES WHERE CODIGO "
            "= 6 "
            "ORDER BY PERIODO"));
        QCOMPARE(calculo.size(), 2);
        QCOMPARE(calculo[0][1].toInt(), 2024);
        for (int i : {3, 4, 5, 6, 7, 8, 9})
            QCOMPARE(Numero(calculo[0][i]), 0.0);
        const QVariantList& cierre = calculo[1];
        QCOMPARE(cierre[0].toInt(), 0);
        QCOMPARE(cierre[1].toInt(), 2025);
        QCOMPARE(cierre[2].toString(), QStringLiteral("1.2.01.02"));
        QCOMPARE(cierre[3].toInt(), 12);
        QCOMPARE(Numero(cierre[4]), 1200.5);
        QCOMPARE(Numero(cierre[5]), 1200.5);
        QCOMPARE(Numero(cierre[6]), 1.0);
        QCOMPARE(Numero(cierre[7]), 5.0);
        QCOMPARE(Numero(cierre[8]), 55.01);
        QCOMPARE(Numero(cierre[9]), 110.02);
        QCOMPARE(cierre[10].toString().left(10), QStringLiteral("2025-12-31"));
        QCOMPARE(Numero(cierre[11]), 100.25);

        // ready for the next asset
        QCOMPARE(w->Buso(QStringLiteral("CODIGO"))->text(), QStringLiteral("7"));
        QCOMPARE(w->Buso(QStringLiteral("FECHA_COMPRA"))->text(),
                 QDate::currentDate().toString("dd/MM/yyyy"));
        QCOMPARE(w->Buso(QStringLiteral("SERIE"))->text(), QString());
        QVERIFY(!w->ModoAlta() && !w->ValidandoTodo());
        QCOMPARE(QApplication::focusWidget(), w->Buso(QStringLiteral("CUENTA_CONTABLE")));
        // the record keeps the accepted asset for the next Alta
        QCOMPARE(RegistroBien::Compartido().Texto(RegistroBien::Serie), QStringLiteral("SILLA-01"));
    }

    // An asset bought in the active year has no sheet and no depreciation rows.
    void altaDelAnioActivo() {
        sesion_ = std::make_unique<SesionDelRegistro>(Motor::SQLite);
        auto w = AbrirEditor(sesion_->db);
        w->Buso(QStringLiteral("CODIGO"))->setText(QStringLiteral("40"));
        w->Motor().AsignarModos(true, false);
        w->Habilita_BienDeUso(true);
        for (const char* par :
             {"CUENTA_CONTABLE=1.2.01.03", "CUENTA_EJERCICIO=5.2.01.03", "CUENTA_ACUMULADA=1.2.02.03",
              "SERIE=NB-9", "UNEGOCIO=2", "FECHA_COMPRA=01/02/2026", "COSTO=900", "PERIODO=2026",
              "VIDA_UTIL=3", "PORCENTAJE=33.3333333333333", "UBICACION=u", "AFECTA=a",
              "DESCRIPCION=Notebook"})
            w->Buso(QString::fromLatin1(par).section(u'=', 0, 0))
                ->setText(QString::fromLatin1(par).section(u'=', 1));
        aceptar(*w);
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        QCOMPARE(
            base().Valor(QStringLiteral("SELECT PORCENTAJE FROM MA_BIENES WHERE CODIGO = 40")).toString(),
            QStringLiteral("33.33"));
        QCOMPARE(base().Valor(QStringLiteral("SELECT UNEGOCIO FROM MA_BIENES WHERE CODIGO = 40")).toString(),
                 QStringLiteral("   2"));
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) FROM MV_CALCULO_BIENES WHERE CODIGO = 40")), 0);
    }

    void mejora_data() {
        QTest::addColumn<Motor>("motor");
        for (Motor m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
    }
    // An improvement of an asset loaded by its code: its row, a zero row from the asset's year
    // and the closing row under the improvement's number.
    void mejora() {
        QFETCH(Motor, motor);
        sesion_ = std::make_unique<SesionDelRegistro>(motor);
        auto w = AbrirEditor(sesion_->db);
        QLineEdit* codigo = w->Buso(QStringLiteral("CODIGO"));
        codigo->setText(QStringLiteral("2"));
        codigo->setFocus();
        QTest::keyClick(codigo, Qt::Key_Return);
        QCOMPARE(w->Buso(QStringLiteral("NOVEDAD_ID"))->text(), QStringLiteral("2"));
        Escribir(w->Buso(QStringLiteral("UNEGOCIO")), QStringLiteral("1"));
        Escribir(w->Buso(QStringLiteral("NOVEDAD_FECHA")), QStringLiteral("01/06/2025"));
        Escribir(w->Buso(QStringLiteral("NOVEDAD_IMPORTE")), QStringLiteral("5000"));
        w->Buso(QStringLiteral("NOVEDAD_DETALLE"))->setText(QStringLiteral("  Tapizado  "));
        Escribir(w->Buso(QStringLiteral("NOVEDAD_VIDA_UTIL")), QStringLiteral("4"));
        QVERIFY(w->FrmCalculo->isVisible());
        Escribir(w->Calculo(QStringLiteral("PERIODO_CALCULO")), QStringLiteral("7"));
        Escribir(w->Calculo(QStringLiteral("COSTO_INICIO")), QStringLiteral("5000"));
        Escribir(w->Calculo(QStringLiteral("FECHA_CIERRE")), QStringLiteral("31/12/2025"));
        QCOMPARE(w->Calculo(QStringLiteral("DEP_EJERCICIO"))->text(), QStringLiteral("729.17"));
        Escribir(w->Calculo(QStringLiteral("DEP_ACUMULADA")), QStringLiteral("729.17"));
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        aceptar(*w);
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));

        const auto mejora = base().Filas(
            QStringLiteral("SELECT FECHA, COSTO, VALOR_RECUPERO, DESCRIPCION, VIDA_UTIL, PORCENTAJE, "
                           "PERIODO, MES_OPERATIVO, "
                           "TIPO_REG, NRO_ASIENTO FROM MA_BIENES_NOVEDADES WHERE CODIGO = 2 AND ID = 2"));
        QCOMPARE(mejora.size(), 1);
        QCOMPARE(mejora[0][0].toString().left(10), QStringLiteral("2025-06-01"));
        QCOMPARE(Numero(mejora[0][1]), 5000.0);
        QCOMPARE(Numero(mejora[0][2]), 0.0);
        QCOMPARE(mejora[0][3].toString(), QStringLiteral("Tapizado"));
        QCOMPARE(Numero(mejora[0][4]), 4.0);
        QCOMPARE(Numero(mejora[0][5]), 25.0);
        QCOMPARE(mejora[0][6].toInt(), 2024);
        QCOMPARE(mejora[0][8].toString(), QString());
        const auto calculo =
            base().Filas(QStringLiteral("SELECT PERIODO, PERIODO_DE_CALCULO, PORCENTAJE_DEP, DEP_EJERCICIO, "
                                        "VALOR_RECUPERO FROM MV_CALCULO_BIENES "
                                        "WHERE CODIGO = 2 AND ID = 2 ORDER BY PERIODO"));
        QCOMPARE(calculo.size(), 2);
        QCOMPARE(calculo[0][0].toInt(), 2024);
        QCOMPARE(calculo[1][0].toInt(), 2025);
        QCOMPARE(calculo[1][1].toInt(), 7);
        QCOMPARE(Numero(calculo[1][3]), 729.17);
        QVERIFY(calculo[1][4].isNull()); // the recovery value belongs to the asset's own rows
        QCOMPARE(w->Buso(QStringLiteral("CODIGO"))->text(), QStringLiteral("6"));
        QVERIFY(!w->ModoNovedad());
    }

    // A write-off of a loaded asset: its date and reason, nothing else.
    void baja() {
        sesion_ = std::make_unique<SesionDelRegistro>(Motor::SQLite);
        auto w = AbrirEditor(sesion_->db);
        QLineEdit* codigo = w->Buso(QStringLiteral("CODIGO"));
        codigo->setText(QStringLiteral("1"));
        codigo->setFocus();
        QTest::keyClick(codigo, Qt::Key_Return);
        Escribir(w->Buso(QStringLiteral("FECHA_BAJA")), QStringLiteral("15/11/2026"));
        Escribir(w->Buso(QStringLiteral("MOTIVO")), QStringLiteral("  Venta "));
        aceptar(*w);
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        const auto fila =
            base().Filas(QStringLiteral("SELECT FECHA_BAJA, MOTIVO, COSTO FROM MA_BIENES WHERE CODIGO = 1"));
        QCOMPARE(fila[0][0].toString().left(10), QStringLiteral("2026-11-15"));
        QCOMPARE(fila[0][1].toString(), QStringLiteral("Venta"));
        QCOMPARE(Numero(fila[0][2]), 24000000.0);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES_NOVEDADES WHERE CODIGO = 1")), 0);
    }

    // A rejected field stops the save before anything is written; the editor stays.
    void campoRechazado() {
        sesion_ = std::make_unique<SesionDelRegistro>(Motor::SQLite);
        auto w = AbrirEditor(sesion_->db);
        cargarBienNuevo(*w, false);
        w->Buso(QStringLiteral("DESCRIPCION"))->clear();
        aceptar(*w);
        QCOMPARE(dialogos_->mensajes.size(), 1);
        QCOMPARE(dialogos_->ultimo().texto, QStringLiteral("Debe Ingresar una Descripción"));
        QCOMPARE(QApplication::focusWidget(), w->Buso(QStringLiteral("DESCRIPCION")));
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES WHERE CODIGO = 6")), 0);
        QCOMPARE(w->Buso(QStringLiteral("SERIE"))->text(), QStringLiteral("SILLA-01"));
    }

    void falloALaMitad_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<int>("respuesta");
        for (Motor m : BaseDePrueba::Disponibles()) {
            QTest::addRow("%s Anular", BaseDePrueba::NombreMotor(m)) << m << int(Respuesta::Anular);
            QTest::addRow("%s Ignorar", BaseDePrueba::NombreMotor(m)) << m << int(Respuesta::Ignorar);
        }
    }
    // A write that fails after the asset row was written: whatever the answer other than a
    // retry, nothing of the save stays, the operator is told, and the editor keeps what was
    // typed, so that the next Aceptar stores it.
    void falloALaMitad() {
        QFETCH(Motor, motor);
        QFETCH(int, respuesta);
        sesion_ = std::make_unique<SesionDelRegistro>(motor);
        auto w = AbrirEditor(sesion_->db);
        cargarBienNuevo(*w, false);
        bool fallar = true;
        sesion_->db.gCnn.AlEjecutar = [&fallar](const QString& sql) {
            if (fallar && sql.startsWith(QStringLiteral("INSERT INTO MV_CALCULO_BIENES")))
                throw ErrorEjecucion(CodigoError::E_FAIL,
                                     QStringLiteral("Falla de prueba al grabar la depreciación"));
        };
        dialogos_->respuestas.enqueue(respuesta);
        aceptar(*w);

        QCOMPARE(dialogos_->mensajes.size(), 2);
        QCOMPARE(dialogos_->mensajes[0].titulo, QStringLiteral("Error en Actualizar_Datos"));
        QVERIFY(dialogos_->mensajes[1].texto.startsWith(QStringLiteral("No se grabó ningún dato")));
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES WHERE CODIGO = 6")), 0);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) FROM MV_CALCULO_BIENES WHERE CODIGO = 6")), 0);
        // the editor as it was
        QVERIFY(w->HayError() && w->ModoAlta());
        QCOMPARE(w->Buso(QStringLiteral("CODIGO"))->text(), QStringLiteral("6"));
        QCOMPARE(w->Buso(QStringLiteral("SERIE"))->text(), QStringLiteral("SILLA-01"));
        QCOMPARE(w->Buso(QStringLiteral("COSTO"))->text(), QStringLiteral("1200.50"));
        QCOMPARE(w->Calculo(QStringLiteral("DEP_ACUMULADA"))->text(), QStringLiteral("110.02"));
        QCOMPARE(QApplication::focusWidget(), w->Buso(QStringLiteral("CODIGO")));

        fallar = false;
        dialogos_->mensajes.clear();
        aceptar(*w);
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES WHERE CODIGO = 6")), 1);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) FROM MV_CALCULO_BIENES WHERE CODIGO = 6")), 2);
    }

    void reintento_data() {
        QTest::addColumn<Motor>("motor");
        for (Motor m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
    }
    // A write the database refuses inside the transaction (on PostgreSQL a real key clash that
    // spoils the transaction; on SQLite, which locks the file, a refused statement) is retried
    // once the cause is gone, and the save completes with every row.
    void reintento() {
        QFETCH(Motor, motor);
        sesion_ = std::make_unique<SesionDelRegistro>(motor);
        auto w = AbrirEditor(sesion_->db);
        cargarBienNuevo(*w, false);
        OtroUsuario otro(base());
        bool primera = true;
        sesion_->db.gCnn.AlEjecutar = [&](const QString& sql) {
            if (!primera || !sql.startsWith(QStringLiteral("INSERT INTO MV_CALCULO_BIENES"))) return;
            primera = false;
            if (motor == Motor::SQLite)
                throw ErrorEjecucion(CodigoError::E_FAIL, QStringLiteral("database is locked"));
            otro.Ejecutar(
                QStringLiteral("INSERT INTO MV_CALCULO_BIENES (CODIGO, ID, PERIODO) VALUES (6, 0, 2024)"));
        };
        dialogos_->alMostrar = [&](const MensajeMostrado& m) {
            if (m.titulo == QStringLiteral("Error en Actualizar_Datos") && motor == Motor::PostgreSQL)
                otro.Ejecutar(QStringLiteral("DELETE FROM MV_CALCULO_BIENES WHERE CODIGO = 6"));
        };
        dialogos_->respuestas.enqueue(Respuesta::Reintentar);
        aceptar(*w);
        QCOMPARE(dialogos_->mensajes.size(), 1);
        QCOMPARE(dialogos_->mensajes[0].titulo, QStringLiteral("Error en Actualizar_Datos"));
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES WHERE CODIGO = 6")), 1);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) FROM MV_CALCULO_BIENES WHERE CODIGO = 6 AND ID = 0")),
                 2);
        QCOMPARE(w->Buso(QStringLiteral("CODIGO"))->text(), QStringLiteral("7")); // saved and reset
    }

    void codigoTomado_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<bool>("antesDeAceptar");
        for (Motor m : BaseDePrueba::Disponibles()) {
            QTest::addRow("%s antes de Aceptar", BaseDePrueba::NombreMotor(m)) << m << true;
            // (on SQLite the save asks under the database's write lock, which any other writer
            // waits for: nothing comes between; see tst_variosescritores)
            if (m == Motor::PostgreSQL)
                QTest::addRow("%s entre validación e inserción", BaseDePrueba::NombreMotor(m)) << m << false;
        }
    }
    // Another user stores an asset under the code this editor was offered: nothing of this
    // asset is written, the code field gets the next free code, the operator is told, the rest
    // stays, and the next Aceptar stores the asset under the new code. No duplicate, no loss.
    void codigoTomado() {
        QFETCH(Motor, motor);
        QFETCH(bool, antesDeAceptar);
        sesion_ = std::make_unique<SesionDelRegistro>(motor);
        auto w = AbrirEditor(sesion_->db);
        cargarBienNuevo(*w, false);
        OtroUsuario otro(base());
        // read by the hook during Aceptar: it lives as long as the hook does
        bool hecho = false;
        if (antesDeAceptar) {
            otro.GrabarBien(6);
        } else {
            // the code and the identification are the last things the save asks of the register
            // before writing (another program, which takes no lock, writes just before)
            sesion_->db.gCnn.AlEjecutar = [&](const QString& sql) {
                if (hecho || !sql.contains(QStringLiteral("SERIE ="))) return;
                hecho = true;
                otro.GrabarBien(6);
            };
        }
        aceptar(*w);
        QCOMPARE(dialogos_->mensajes.size(), 1);
        QCOMPARE(
            dialogos_->ultimo().texto,
            QStringLiteral("Otro usuario grabó un Bien de Uso con el Nº de Control Interno 6 mientras se "
                           "cargaba este.\nSe le asignó el Nº 7; los demás datos se conservan. Presione "
                           "Aceptar para grabarlo."));
        QCOMPARE(dialogos_->ultimo().titulo, QStringLiteral("Aviso al Operador..."));
        QCOMPARE(w->Buso(QStringLiteral("CODIGO"))->text(), QStringLiteral("7"));
        QCOMPARE(w->Buso(QStringLiteral("SERIE"))->text(), QStringLiteral("SILLA-01"));
        QCOMPARE(base().Valor(QStringLiteral("SELECT SERIE FROM MA_BIENES WHERE CODIGO = 6")).toString(),
                 QStringLiteral("OTRO-6"));
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) FROM MV_CALCULO_BIENES WHERE CODIGO IN (6, 7)")), 0);
        QVERIFY(w->ModoAlta());
        QCOMPARE(QApplication::focusWidget(), w->CmdBusoAceptar);

        sesion_->db.gCnn.AlEjecutar = nullptr;
        dialogos_->mensajes.clear();
        aceptar(*w);
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        QCOMPARE(base().Valor(QStringLiteral("SELECT SERIE FROM MA_BIENES WHERE CODIGO = 7")).toString(),
                 QStringLiteral("SILLA-01"));
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) FROM MV_CALCULO_BIENES WHERE CODIGO = 7")), 2);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES WHERE CODIGO = 6")), 1);
    }
};

QTEST_MAIN(TstGuardar)
#include "tst_guardar.moc"
