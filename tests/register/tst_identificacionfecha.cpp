// A new asset's identification that looks like a date ("12/05/2020", "1.01.0001"): the
// editor's duplicate check refuses it when another asset has it, on SQLite and PostgreSQL (the
// dialect once turned the literal into a date, and the duplicate got through).
#include "DialogosGuionados.h"
#include "EditorDePrueba.h"
#include "LibFunciones.h"

#include <map>

using Motor = BaseDePrueba::Motor;

class TstIdentificacionFecha : public QObject {
    Q_OBJECT

    std::map<Motor, std::unique_ptr<SesionDelRegistro>> sesiones_;

    // Opens a session for an engine on first use and keeps it in sesiones_ for the rest of the
    // run, so all data rows of one engine share one connection and database.
    SesionDelRegistro& sesion(Motor motor) {
        auto& s = sesiones_[motor];
        if (!s) s = std::make_unique<SesionDelRegistro>(motor);
        return *s;
    }

  private slots:
    void init() {
        LibFunciones::resetLocale();
        CNStuffContable::PeriodoActual = QStringLiteral("2026");
    }

    void repetida_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<bool>("rechazada");
        for (Motor m : BaseDePrueba::Disponibles()) {
            const QByteArray n = BaseDePrueba::NombreMotor(m);
            // Each row stores guardada as asset 9001's identification and types tecleada into a
            // new asset; the first three rows repeat the stored text exactly, in each date
            // notation.
            QTest::newRow(n + " fecha con barras") << m << "12/05/2020" << "12/05/2020" << true;
            QTest::newRow(n + " fecha con puntos") << m << "1.01.0001" << "1.01.0001" << true;
            QTest::newRow(n + " fecha con guiones") << m << "12-05-2020" << "12-05-2020" << true;
            QTest::newRow(n + " otra fecha") << m << "12/05/2020" << "13/05/2020" << false;
            // 12/05/2020 and 12.05.2020 name the same day, yet the check must pass:
            // identifications are compared as the text typed, not as dates.
            QTest::newRow(n + " misma fecha escrita distinto") << m << "12/05/2020" << "12.05.2020" << false;
        }
    }
    void repetida() {
        QFETCH(Motor, motor);
        QFETCH(QString, guardada);
        QFETCH(QString, tecleada);
        QFETCH(bool, rechazada);
        SesionDelRegistro& s = sesion(motor);
        // Removing asset 9001 first lets every row insert it again on the shared session without
        // clashing with the previous row's insert.
        QVERIFY(s.base.Ejecutar("DELETE FROM MA_BIENES WHERE CODIGO = 9001"));
        QVERIFY(s.base.Ejecutar("INSERT INTO MA_BIENES (CODIGO, SERIE, DESCRIPCION, FECHA_COMPRA) VALUES (9001, '" +
                                guardada + "', 'Torno', '2020-05-12')"));
        DialogosGuionados dialogos;
        auto w = AbrirEditor(s.db);
        w->Motor().AsignarModos(true, false);
        w->Habilita_BienDeUso(true);
        QLineEdit* serie = w->Buso(QStringLiteral("SERIE"));
        serie->setEnabled(true);
        // A refusal shows up here as one scripted message and the editor's error flag; an accepted
        // identification leaves no message at all.
        Escribir(serie, tecleada);
        if (!rechazada) {
            QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
            QVERIFY(!w->HayError());
            return;
        }
        QCOMPARE(dialogos.mensajes.size(), 1);
        QCOMPARE(dialogos.ultimo().texto, QStringLiteral("Ya existe un Bien de Uso con esta identificación"));
        QVERIFY(w->HayError());
    }
};

QTEST_MAIN(TstIdentificacionFecha)
#include "tst_identificacionfecha.moc"
