// The editor's list lookups on a demo database: F5 on an account field lists the asset accounts
// and the chosen code is validated as if typed; the asset lookup lists the assets in service of
// the account being entered; a lookup closed without a choice leaves the field as it was.
#include "EditorDePrueba.h"

#include "DialogosGuionados.h"
#include "Lib_ClsCons3.h"
#include "Lib_FrmCons3.h"

#include <QHeaderView>
#include <QTreeView>

namespace {

// Picks, in the list window, the row whose column "CODIGO" holds the code, and accepts it.
int Elegir(QDialog* d, const QString& codigo) {
    auto* lista = qobject_cast<Lib_FrmCons3*>(d);
    if (!lista) return 0;
    lista->show();
    const int columna = lista->IndiceColumna(QStringLiteral("CODIGO"));
    for (int i = 0; columna > 0 && i < lista->CantidadFilas(); ++i)
        if (lista->TextoColumna(i, columna).trimmed() == codigo) {
            lista->SeleccionarFila(i);
            lista->ListView1->setFocus();
            QTest::keyClick(lista->ListView1, Qt::Key_Return);
            return lista->result();
        }
    return 0;
}

} // namespace

class TstConsultasRegistro : public QObject {
    Q_OBJECT

    void casos() {
        QTest::addColumn<BaseDePrueba::Motor>("motor");
        for (BaseDePrueba::Motor m : BaseDePrueba::Disponibles())
            QTest::newRow(qPrintable(BaseDePrueba::NombreMotor(m))) << m;
    }

private slots:
    void cuentaElegidaSeValida_data() { casos(); }
    void cuentaElegidaSeValida() {
        QFETCH(BaseDePrueba::Motor, motor);
        SesionDelRegistro sesion(motor);
        DialogosGuionados dialogos;
        auto w = AbrirEditor(sesion.db);
        QLineEdit* cuenta = w->Buso(QStringLiteral("CUENTA_CONTABLE"));
        QCOMPARE(QApplication::focusWidget(), cuenta);
        QStringList enviadas;
        sesion.db.gCnn.AlEjecutar = [&](const QString& s) { enviadas.append(s); };

        // Closed without a choice: nothing changes.
        dialogos.modales.enqueue([](QDialog*) { return 0; });
        QTest::keyClick(cuenta, Qt::Key_F5);
        QCOMPARE(dialogos.ventanasModales, 1);
        QVERIFY(cuenta->text().isEmpty());
        QVERIFY(enviadas.join('\n').contains(QStringLiteral("BIENES = 1")));

        dialogos.modales.enqueue([](QDialog* d) { return Elegir(d, QStringLiteral("1.2.01.01")); });
        QTest::keyClick(cuenta, Qt::Key_F5);
        QCOMPARE(cuenta->text().trimmed(), QStringLiteral("1.2.01.01"));
        // validated as if typed: the depreciation accounts are filled and the focus moved on
        QVERIFY(!w->Buso(QStringLiteral("CUENTA_EJERCICIO"))->text().trimmed().isEmpty());
        QVERIFY(!w->HayError());
        QCOMPARE(QApplication::focusWidget(), w->Buso(QStringLiteral("CODIGO")));
        QVERIFY2(dialogos.mensajes.isEmpty(), qPrintable(dialogos.mensajes.value(0).texto));
    }

    void bienesEnServicioDeLaCuenta_data() { casos(); }
    void bienesEnServicioDeLaCuenta() {
        QFETCH(BaseDePrueba::Motor, motor);
        SesionDelRegistro sesion(motor);
        DialogosGuionados dialogos;
        auto w = AbrirEditor(sesion.db);
        Escribir(w->Buso(QStringLiteral("CUENTA_CONTABLE")), QStringLiteral("1.2.01.01"));
        QLineEdit* codigo = w->Buso(QStringLiteral("CODIGO"));
        QCOMPARE(QApplication::focusWidget(), codigo);
        QStringList enviadas;
        sesion.db.gCnn.AlEjecutar = [&](const QString& s) { enviadas.append(s); };
        QStringList codigos;
        dialogos.modales.enqueue([&](QDialog* d) {
            auto* lista = qobject_cast<Lib_FrmCons3*>(d);
            for (int i = 0; lista && i < lista->CantidadFilas(); ++i) codigos.append(lista->TextoColumna(i, 1).trimmed());
            return 0;
        });
        QTest::keyClick(codigo, Qt::Key_F5);
        QCOMPARE(dialogos.ventanasModales, 1);
        QVERIFY2(enviadas.join('\n').contains(QStringLiteral(
                     "FROM MA_BIENES  WHERE LTRIM(RTRIM(CUENTA_CONTABLE))='1.2.01.01' AND FECHA_BAJA IS NULL  ORDER BY CODIGO")),
                 qPrintable(enviadas.join('\n')));
        QVERIFY(!codigos.isEmpty());
    }
};

QTEST_MAIN(TstConsultasRegistro)
#include "tst_consultasregistro.moc"
