// The editor's list page on the demo register (SQLite and PostgreSQL), offscreen, driven with
// real key and mouse events: the register in FG_Bienes newest first, its search boxes, and
// Modificar, a double-click or Enter loading the chosen asset into the editor as a pick of its
// code does; the page read a page of rows at a time; Alta closing the page for good.
#include "DialogosGuionados.h"
#include "EditorDePrueba.h"
#include "LibFunciones.h"
#include "ListaBienes.h"
#include "RegistroBien.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

using Motor = BaseDePrueba::Motor;

namespace {

QStringList Fila(const QTableView* grilla, int fila) {
    QStringList textos;
    for (int c = 0; c < grilla->model()->columnCount(); ++c)
        textos << grilla->model()->index(fila, c).data().toString();
    return textos;
}

QStringList Codigos(const QTableView* grilla) {
    QStringList codigos;
    for (int i = 0; i < grilla->model()->rowCount(); ++i)
        codigos << grilla->model()->index(i, 0).data().toString();
    return codigos;
}

// The row chosen in the list, -1 for none.
int Elegida(const QTableView* grilla) {
    const QModelIndexList filas = grilla->selectionModel()->selectedRows();
    return filas.size() == 1 ? filas.first().row() : -1;
}

} // namespace

class TstListaBienes : public QObject {
    Q_OBJECT

    std::unique_ptr<DialogosGuionados> dialogos_;
    std::unique_ptr<SesionDelRegistro> sesion_;
    std::unique_ptr<FrmQeltrano> w_;
    int terminaciones_ = 0;

    QLineEdit* b(const char* columna) { return w_->Buso(QString::fromLatin1(columna)); }

    // The editor on a fresh demo register with one asset more, as a company writes its own:
    // an identification that reads like a date and a cost with cents.
    void abrir(Motor motor) {
        sesion_ = std::make_unique<SesionDelRegistro>(motor);
        QString error;
        QVERIFY2(sesion_->base.Ejecutar(
                     QStringLiteral("INSERT INTO MA_BIENES (CODIGO, SERIE, CUENTA_CONTABLE, CUENTA_EJERCICIO, "
                                    "CUENTA_ACUMULADA, FECHA_COMPRA, COSTO, VIDA_UTIL, PORCENTAJE, DESCRIPCION, "
                                    "PERIODO, VALOR_RECUPERO, PERIODO_TIEMPO, UNEGOCIO) VALUES (6, '12/05/2020', "
                                    "'1.2.01.02', '5.2.01.02', '1.2.02.02', '2020-05-12', 1500.5, 10, '10.00', "
                                    "'Aire acondicionado Surrey 5000 frigorías', 2020, 0, 0, '   1')"),
                     &error),
                 qPrintable(error));
        w_ = AbrirEditor(sesion_->db, &terminaciones_);
    }

    // The list page by its access key, as the operator reaches it from the editor.
    void irALaLista() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        QTRY_COMPARE(w_->SSTab1->currentIndex(), 0);
    }

  private slots:
    void init() {
        LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
        RegistroBien::Compartido().Limpiar();
        dialogos_ = std::make_unique<DialogosGuionados>();
        terminaciones_ = 0;
    }
    void cleanup() {
        QCOMPARE(terminaciones_, 0);
        w_.reset();
        sesion_.reset();
        dialogos_.reset();
        LibFunciones::resetLocale();
    }

    void motores_data() {
        QTest::addColumn<Motor>("motor");
        for (auto m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
    }

    // The page shows the assets in service, newest first, with their code, identification,
    // description, account, purchase date and cost; nothing is chosen until the operator
    // chooses, and Modificar without a choice asks for one.
    void registro_data() { motores_data(); }
    void registro() {
        QFETCH(Motor, motor);
        abrir(motor);
        QCOMPARE(w_->SSTab1->tabText(0), QStringLiteral("&Bienes de Uso existentes"));
        QCOMPARE(w_->SSTab1->tabText(1), QStringLiteral("Carga de &Datos"));
        irALaLista();
        QCOMPARE(QApplication::focusWidget(), w_->BusquedaBienes[ListaBienes::Codigo]);
        QTableView* grilla = w_->FG_Bienes;
        QCOMPARE(grilla->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
        QCOMPARE(Codigos(grilla), (QStringList{"6", "4", "3", "2", "1"})); // 5 is written off
        QCOMPARE(Fila(grilla, 0), (QStringList{"6", "12/05/2020", QStringLiteral("Aire acondicionado Surrey 5000 frigorías"),
                                               "1.2.01.02", "12/05/2020", "1500,50"}));
        QCOMPARE(Fila(grilla, 1), (QStringList{"4", "LOTE-14", "Terreno parque industrial", "1.2.01.07", "01/08/2022",
                                               "35000000,00"}));
        QCOMPARE(Elegida(grilla), -1);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(dialogos_->mensajes.size(), 1); // an access key clicks after a short delay
        QCOMPARE(dialogos_->ultimo().texto, QStringLiteral("Debe seleccionar el Bien de Uso a Modificar"));
        QCOMPARE(dialogos_->ultimo().titulo, QStringLiteral("Error de Carga!"));
        QCOMPARE(w_->SSTab1->currentIndex(), 0);
        QVERIFY(!w_->ModoNovedad());

        // Alta closes the list page for good: its tab is gone and its access key does nothing
        QTest::mouseClick(w_->CmdAlta, Qt::LeftButton);
        QCOMPARE(w_->SSTab1->currentIndex(), 1);
        QVERIFY(!w_->SSTab1->isTabVisible(0) && !w_->SSTab1->isTabEnabled(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        QTest::qWait(50);
        QCOMPARE(w_->SSTab1->currentIndex(), 1);
    }

    // Typing in a search box narrows the list to the assets whose column starts with the text
    // (letter case and edge blanks aside; the database's wildcards are plain characters) and
    // chooses the first; the box searched before is emptied.
    void buscar_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("codigos");
        for (auto m : BaseDePrueba::Disponibles()) {
            const QByteArray n = BaseDePrueba::NombreMotor(m);
            QTest::newRow(n + " código") << m << int(ListaBienes::Codigo) << "3" << QStringList{"3"};
            QTest::newRow(n + " identificación con forma de fecha")
                << m << int(ListaBienes::Identificacion) << "12/05" << QStringList{"6"};
            QTest::newRow(n + " identificación en minúsculas")
                << m << int(ListaBienes::Identificacion) << "srv" << QStringList{"3"};
            QTest::newRow(n + " descripción acentuada")
                << m << int(ListaBienes::Descripcion) << QStringLiteral(" AIRE ACONDICIONADO SURREY 5000 FRIGORÍAS ")
                << QStringList{"6"};
            QTest::newRow(n + " cuenta") << m << int(ListaBienes::Cuenta) << "1.2.01.0" << QStringList{"6", "4", "3", "2", "1"};
            QTest::newRow(n + " ninguna") << m << int(ListaBienes::Descripcion) << "zzz" << QStringList{};
            QTest::newRow(n + " comilla") << m << int(ListaBienes::Descripcion) << "o'h" << QStringList{};
            QTest::newRow(n + " comodín escrito") << m << int(ListaBienes::Descripcion) << "%" << QStringList{};
            QTest::newRow(n + " código que no es número") << m << int(ListaBienes::Codigo) << "a'" << QStringList{};
        }
    }
    void buscar() {
        QFETCH(Motor, motor);
        QFETCH(int, columna);
        QFETCH(QString, texto);
        QFETCH(QStringList, codigos);
        abrir(motor);
        irALaLista();
        const bool enIdentificacion = columna == ListaBienes::Identificacion;
        QLineEdit* otra =
            w_->BusquedaBienes[enIdentificacion ? ListaBienes::Descripcion : ListaBienes::Identificacion];
        otra->setFocus();
        Teclear(otra, enIdentificacion ? QStringLiteral("Ca") : QStringLiteral("ab1"));
        QCOMPARE(Codigos(w_->FG_Bienes), QStringList{"1"});

        QLineEdit* caja = w_->BusquedaBienes[columna];
        caja->setFocus();
        Teclear(caja, texto);
        QCOMPARE(Codigos(w_->FG_Bienes), codigos);
        QCOMPARE(otra->text(), QString());
        QCOMPARE(Elegida(w_->FG_Bienes), codigos.isEmpty() ? -1 : 0);
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        if (codigos.isEmpty()) {
            QTest::keyClick(caja, Qt::Key_Return);
            QCOMPARE(dialogos_->mensajes.size(), 1);
            QCOMPARE(dialogos_->ultimo().texto, QStringLiteral("Debe seleccionar el Bien de Uso a Modificar"));
        }
    }

    // Modificar, its access key, a double-click on the row and Enter in the list or in the search
    // box load the chosen asset for an improvement or a write-off, as a pick of its code in the
    // code field's lookup does: the editor page in front, the asset's fields, its next
    // improvement number, the write-off open and the cost closed, the focus moved on from the
    // code field; the list page can still be reached.
    void modificar_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QString>("manera");
        for (auto m : BaseDePrueba::Disponibles()) {
            const QByteArray n = BaseDePrueba::NombreMotor(m);
            for (const char* manera : {"Modificar", "Alt+M", "doble clic", "Enter en la lista", "Enter en la búsqueda"})
                QTest::newRow(n + ' ' + manera) << m << QString::fromUtf8(manera);
        }
    }
    void modificar() {
        QFETCH(Motor, motor);
        QFETCH(QString, manera);
        abrir(motor);
        irALaLista();
        QTableView* grilla = w_->FG_Bienes;
        QLineEdit* caja = w_->BusquedaBienes[ListaBienes::Identificacion];
        caja->setFocus();
        Teclear(caja, QStringLiteral("S"));
        QCOMPARE(Codigos(grilla), QStringList{"3"});
        if (manera == "Modificar") {
            QTest::mouseClick(w_->CmdModificar, Qt::LeftButton);
        } else if (manera == "Alt+M") {
            QTest::keyClick(caja, Qt::Key_M, Qt::AltModifier);
            QTRY_COMPARE(w_->SSTab1->currentIndex(), 1);
        } else if (manera == "doble clic") {
            QTest::mouseDClick(grilla->viewport(), Qt::LeftButton, {}, grilla->visualRect(grilla->model()->index(0, 2)).center());
        } else if (manera == "Enter en la lista") {
            QTest::keyClick(caja, Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), grilla);
            QCOMPARE(Elegida(grilla), 0);
            QTest::keyClick(grilla, Qt::Key_Return);
        } else {
            QTest::keyClick(caja, Qt::Key_Return);
        }
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        QCOMPARE(w_->SSTab1->currentIndex(), 1);
        QVERIFY(w_->ModoNovedad() && !w_->ModoAlta() && !w_->HayError());
        QCOMPARE(b("CODIGO")->text(), QStringLiteral("3"));
        QCOMPARE(b("SERIE")->text(), QStringLiteral("SRV-2026-01"));
        QCOMPARE(b("DESCRIPCION")->text(), QStringLiteral("Servidor Dell PowerEdge"));
        QCOMPARE(b("CUENTA_CONTABLE")->text(), QStringLiteral("1.2.01.03"));
        QCOMPARE(b("CUENTA_EJERCICIO")->text(), QStringLiteral("5.2.01.03"));
        QCOMPARE(b("FECHA_COMPRA")->text(), QStringLiteral("10/03/2026"));
        QCOMPARE(b("NOVEDAD_ID")->text(), QStringLiteral("1"));
        QVERIFY(Habilitado(b("FECHA_BAJA")) && !Habilitado(b("COSTO")));
        QVERIFY(w_->frmBusoNovedades->isVisible());
        QCOMPARE(QApplication::focusWidget(), b("UNEGOCIO"));
        QVERIFY(w_->SSTab1->isTabEnabled(0) && w_->SSTab1->isTabVisible(0));
    }

    // A register larger than a page: the page opens with one page of rows and reads the next as
    // the list is scrolled to its end; a search reads one page again.
    void paginas() {
        abrir(Motor::SQLite);
        QString error;
        QVERIFY2(sesion_->base.Ejecutar(
                     QStringLiteral("INSERT INTO MA_BIENES (CODIGO, SERIE, CUENTA_CONTABLE, FECHA_COMPRA, COSTO, "
                                    "DESCRIPCION) WITH RECURSIVE s(n) AS (SELECT 1001 UNION ALL SELECT n + 1 FROM s "
                                    "WHERE n < 1450) SELECT n, 'S-' || n, '1.2.01.02', '2024-01-02', n * 10, "
                                    "'Silla ' || n FROM s"),
                     &error),
                 qPrintable(error));
        irALaLista();
        QTableView* grilla = w_->FG_Bienes;
        QCOMPARE(grilla->model()->rowCount(), ListaBienes::FilasPorPagina);
        QCOMPARE(Codigos(grilla).first(), QStringLiteral("1450"));
        grilla->scrollToBottom();
        QTRY_COMPARE(grilla->model()->rowCount(), 2 * ListaBienes::FilasPorPagina);
        QCOMPARE(Codigos(grilla).last(), QStringLiteral("1051"));
        QLineEdit* caja = w_->BusquedaBienes[ListaBienes::Descripcion];
        caja->setFocus();
        Teclear(caja, QStringLiteral("silla 100"));
        QCOMPARE(Codigos(grilla), (QStringList{"1009", "1008", "1007", "1006", "1005", "1004", "1003", "1002", "1001"}));
        // leaving the page and coming back reads the register again, as the search stands
        sesion_->base.Ejecutar(QStringLiteral("UPDATE MA_BIENES SET FECHA_BAJA = '2026-01-01' WHERE CODIGO = 1009"));
        w_->SSTab1->setCurrentIndex(1);
        irALaLista();
        QCOMPARE(Codigos(grilla).first(), QStringLiteral("1008"));
        QCOMPARE(caja->text(), QStringLiteral("silla 100"));
    }
};

QTEST_MAIN(TstListaBienes)
#include "tst_listabienes.moc"
