// The editor driven as an accountant drives it, in real windows on an X server with a window
// manager, with real key presses and mouse clicks: the lookups open ready to type, a pick is
// validated and moves on like Enter, Esc in a lookup leaves field and focus as they were, a code
// typed into the account lookup picks that account or nothing, an asset is loaded from the first
// field to Aceptar without the mouse, and an existing asset is found in the list page and loaded
// with Enter, Modificar or a double-click. Embedded demo database.
#include "../register/EditorDePrueba.h"
#include "PantallaReal.h"

#include "LibControles.h"
#include "LibFunciones.h"
#include "Lib_FrmCons3.h"
#include "ListaBienes.h"
#include "RegistroBien.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>
#include <QPushButton>
#include <QTreeWidget>
#include <QWindow>

using PantallaReal::Guion;

namespace {

Lib_FrmCons3* ListaActiva() { return qobject_cast<Lib_FrmCons3*>(QApplication::activeWindow()); }

} // namespace

class TstTeclado : public QObject {
    Q_OBJECT

    std::unique_ptr<SesionDelRegistro> sesion_;
    std::unique_ptr<FrmQeltrano> w_;
    int terminaciones_ = 0;

    QLineEdit* b(const char* columna) { return w_->Buso(QString::fromLatin1(columna)); }
    QLineEdit* c(const char* columna) { return w_->Calculo(QString::fromLatin1(columna)); }

    // Text of a field, read on the GUI thread.
    static QString Texto(Guion& g, QLineEdit* campo) {
        return g.EnGui([campo] { return campo->text().trimmed(); });
    }

    // Waits for the list window, on screen and active with the keyboard ready on its list or its
    // first search box, placed over the editor; its statement must name the table. The place is
    // that of the windows themselves as the X server has them: Qt works a window's frame out
    // from the window manager's at the first frameGeometry() after mapping, and a frame asked
    // for before the manager has sized it stays wrong (a width of one pixel) for good.
    void EsperarLista(Guion& g, const QString& tabla) {
        g.Esperar(QStringLiteral("la lista de ") + tabla + QStringLiteral(" se abre con el teclado listo"), [&] {
            Lib_FrmCons3* lista = ListaActiva();
            if (!lista || !lista->SQL.contains(tabla, Qt::CaseInsensitive)) return false;
            if (!lista->windowHandle() || !lista->windowHandle()->isExposed()) return false;
            QWidget* foco = QApplication::focusWidget();
            return foco == lista->ListView1 || foco == lista->CmbSearch(0) ||
                   (lista->CmbSearch(0) && foco == lista->CmbSearch(0)->lineEdit());
        });
        g.Esperar(QStringLiteral("la lista se abre sobre el editor"), [&] {
            Lib_FrmCons3* lista = ListaActiva();
            return lista && w_->geometry().contains(lista->geometry().center());
        });
    }

    // Waits until the editor is back in front with the focus on the field.
    void EsperarFoco(Guion& g, QLineEdit* campo, const QString& cuando) {
        g.Esperar(cuando + QStringLiteral(": el foco está en ") + LibControles::DataField(campo),
                  [campo] { return !QApplication::activeModalWidget() && Guion::Enfocado(campo); });
    }

    // Types the text into the focused field and presses Enter, then waits for the focus on the
    // next field.
    void Cargar(Guion& g, const QString& texto, QWidget* siguiente) {
        if (!texto.isEmpty()) g.Escribir(texto);
        g.Tecla(QStringLiteral("Return"));
        g.Esperar(QStringLiteral("después de \"") + texto + QStringLiteral("\" el foco pasa a ") +
                      siguiente->objectName() + QStringLiteral(" ") + siguiente->property("DataField").toString(),
                  [siguiente] { return !QApplication::activeModalWidget() && Guion::Enfocado(siguiente); });
    }

    // Picks the asset account from its lookup by part of its description, from the key or
    // button that opens it (already pressed).
    void ElegirCuenta(Guion& g, const QString& parte, const QString& codigo) {
        EsperarLista(g, QStringLiteral("MA_CUENTAS"));
        Buscar(g, parte, codigo);
        g.Tecla(QStringLiteral("Return"));
    }

    // Types into the list window and waits until the selected row is the one of the code.
    static void Buscar(Guion& g, const QString& texto, const QString& codigo) {
        g.Escribir(texto);
        g.Esperar(QStringLiteral("escribir \"") + texto + QStringLiteral("\" en la lista elige ") + codigo, [&] {
            Lib_FrmCons3* lista = ListaActiva();
            const int fila = lista ? lista->FilaSeleccionada() : -1;
            return fila >= 0 && lista->TextoColumna(fila, lista->IndiceColumna(QStringLiteral("CODIGO"))).trimmed() == codigo;
        });
    }

    void VerificarCuentaElegida(Guion& g, const QString& cuenta, const QString& ejercicio, const QString& acumulada) {
        EsperarFoco(g, b("CODIGO"), QStringLiteral("después de elegir la cuenta"));
        auto igual = [&](QLineEdit* campo, const QString& esperado) {
            const QString hay = Texto(g, campo);
            if (hay != esperado)
                throw PantallaReal::Fallo{LibControles::DataField(campo) + QStringLiteral(" tiene \"") + hay +
                                          QStringLiteral("\", se esperaba \"") + esperado + QStringLiteral("\"")};
        };
        igual(b("CUENTA_CONTABLE"), cuenta);
        igual(b("CUENTA_EJERCICIO"), ejercicio);
        igual(b("CUENTA_ACUMULADA"), acumulada);
        if (Texto(g, b("CODIGO")).isEmpty()) throw PantallaReal::Fallo{QStringLiteral("la cuenta no propuso un código")};
    }

    // The editor opened, in front, with the focus on the asset account.
    void Abrir() {
        w_ = AbrirEditor(sesion_->db, &terminaciones_);
        QTRY_VERIFY2(Guion::Enfocado(b("CUENTA_CONTABLE")), qPrintable(Guion::Estado()));
    }

  private slots:
    void init() {
        LibFunciones::resetLocale();
        RegistroBien::Compartido().Limpiar();
        terminaciones_ = 0;
        sesion_ = std::make_unique<SesionDelRegistro>(BaseDePrueba::Motor::SQLite);
        Abrir();
    }
    void cleanup() {
        QCOMPARE(terminaciones_, 0);
        w_.reset();
        sesion_.reset();
    }

    // F5 in the asset account, part of a description, Enter: the account is in the field, its
    // depreciation accounts and the next code are filled, the focus is in the code field.
    void cuentaConF5() {
        const QString fallo = PantallaReal::Recorrer([&](Guion& g) {
            g.Tecla(QStringLiteral("F5"));
            ElegirCuenta(g, QStringLiteral("equi"), QStringLiteral("1.2.01.03"));
            VerificarCuentaElegida(g, QStringLiteral("1.2.01.03"), QStringLiteral("5.2.01.03"),
                                   QStringLiteral("1.2.02.03"));
        });
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
    }

    // "[F5] C&onsultar", by its access key or clicked, runs the lookup of the field that had the
    // focus; the focus moves on from that field, not from the button.
    void cuentaConElBotonConsultar_data() {
        QTest::addColumn<bool>("clic");
        QTest::newRow("Alt+O") << false;
        QTest::newRow("clic") << true;
    }
    void cuentaConElBotonConsultar() {
        QFETCH(bool, clic);
        const QString fallo = PantallaReal::Recorrer([&](Guion& g) {
            if (clic)
                g.Clic(w_->CmdConsulta, 1);
            else
                g.Tecla(QStringLiteral("alt+o"));
            ElegirCuenta(g, QStringLiteral("rod"), QStringLiteral("1.2.01.01"));
            VerificarCuentaElegida(g, QStringLiteral("1.2.01.01"), QStringLiteral("5.2.01.01"),
                                   QStringLiteral("1.2.02.01"));
        });
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
    }

    // The right button on another field runs the lookup of the focused one (the accounts, not
    // the assets of the code field under the mouse), and the pick moves on like Enter.
    void botonDerechoEnOtroCampo() {
        QVERIFY(b("CODIGO")->isEnabled());
        const QString fallo = PantallaReal::Recorrer([&](Guion& g) {
            g.Clic(b("CODIGO"), 3);
            ElegirCuenta(g, QStringLiteral("inm"), QStringLiteral("1.2.01.04"));
            EsperarFoco(g, b("CODIGO"), QStringLiteral("después de elegir con el botón derecho"));
        });
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        QCOMPARE(b("CUENTA_CONTABLE")->text().trimmed(), QStringLiteral("1.2.01.04"));
    }

    // Esc in a lookup: the field keeps what was typed and the focus is back in it.
    void escEnLaLista() {
        const QString fallo = PantallaReal::Recorrer([&](Guion& g) {
            g.Escribir(QStringLiteral("1.2"));
            g.Tecla(QStringLiteral("F5"));
            EsperarLista(g, QStringLiteral("MA_CUENTAS"));
            g.Escribir(QStringLiteral("mue"));
            g.Tecla(QStringLiteral("Escape"));
            EsperarFoco(g, b("CUENTA_CONTABLE"), QStringLiteral("después de Esc en la lista"));
            if (Texto(g, b("CUENTA_CONTABLE")) != QStringLiteral("1.2"))
                throw PantallaReal::Fallo{QStringLiteral("Esc cambió la cuenta: ") + Texto(g, b("CUENTA_CONTABLE"))};
            // a key typed now goes to the field
            g.Tecla(QStringLiteral("End"));
            g.Escribir(QStringLiteral(".0"));
            g.Esperar(QStringLiteral("lo tecleado después de Esc llega al campo"),
                      [&] { return b("CUENTA_CONTABLE")->text() == QStringLiteral("1.2.0"); });
        });
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        QVERIFY(!w_->HayError());
    }

    // After F5 in the asset account the keyboard user types the account's code: it is searched
    // among the codes (the list searches the descriptions first) and Enter takes that account.
    // A code that is in no row picks nothing: the list says so and stays open, and Esc leaves
    // the field as it was.
    void codigoTecleadoEnLaLista() {
        const QString fallo = PantallaReal::Recorrer([&](Guion& g) {
            g.Tecla(QStringLiteral("F5"));
            EsperarLista(g, QStringLiteral("MA_CUENTAS"));
            Buscar(g, QStringLiteral("1.2.01.01"), QStringLiteral("1.2.01.01"));
            g.Tecla(QStringLiteral("Return"));
            VerificarCuentaElegida(g, QStringLiteral("1.2.01.01"), QStringLiteral("5.2.01.01"),
                                   QStringLiteral("1.2.02.01"));

            for (int i = 0; i < 5 && !g.EnGui([&] { return Guion::Enfocado(b("CUENTA_CONTABLE")); }); ++i)
                g.Tecla(QStringLiteral("shift+Tab"));
            EsperarFoco(g, b("CUENTA_CONTABLE"), QStringLiteral("de vuelta en la cuenta"));
            g.Tecla(QStringLiteral("F5"));
            EsperarLista(g, QStringLiteral("MA_CUENTAS"));
            g.Escribir(QStringLiteral("9.9.99"));
            g.Tecla(QStringLiteral("Return"));
            // the answer's key goes once the box has the keyboard: a key pressed while the X
            // server still gives it to the list is lost there (the list is blocked by the box)
            g.Esperar(QStringLiteral("Enter sin fila que coincida avisa"), [] {
                auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                return caja && caja->text().startsWith(Lib_FrmCons3::TextoSinCoincidencia(QStringLiteral("9.9.99"))) &&
                       QApplication::activeWindow() == caja && caja->isAncestorOf(QApplication::focusWidget());
            });
            g.Tecla(QStringLiteral("Return"));
            g.Esperar(QStringLiteral("la lista sigue abierta"), [] {
                return ListaActiva() && QApplication::activeModalWidget() == ListaActiva();
            });
            g.Tecla(QStringLiteral("Escape"));
            EsperarFoco(g, b("CUENTA_CONTABLE"), QStringLiteral("después de Esc"));
        });
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        QCOMPARE(b("CUENTA_CONTABLE")->text().trimmed(), QStringLiteral("1.2.01.01"));
    }

    // The list page shows the register; typing in a search box finds the asset, and Enter,
    // Modificar or a double-click on its row loads it in the editor, the focus moved on from the
    // code as after a pick in the code's lookup.
    void modificarDesdeLaLista_data() {
        QTest::addColumn<QString>("manera");
        for (const char* manera : {"Enter", "Modificar", "doble clic"})
            QTest::newRow(manera) << QString::fromLatin1(manera);
    }
    void modificarDesdeLaLista() {
        QFETCH(QString, manera);
        QTableView* grilla = w_->FG_Bienes;
        const QString fallo = PantallaReal::Recorrer([&](Guion& g) {
            g.Tecla(QStringLiteral("alt+b"));
            g.Esperar(QStringLiteral("la lista de bienes se muestra con el registro"), [&] {
                return w_->SSTab1->currentIndex() == 0 && grilla->isVisible() && grilla->model()->rowCount() == 4 &&
                       grilla->model()->index(0, 0).data().toString() == QStringLiteral("4") &&
                       Guion::Enfocado(w_->BusquedaBienes[ListaBienes::Codigo]);
            });
            g.Tecla(QStringLiteral("Tab"));
            g.Escribir(QStringLiteral("srv"));
            g.Esperar(QStringLiteral("escribir la identificación elige el bien 3"), [&] {
                return grilla->model()->rowCount() == 1 && grilla->model()->index(0, 0).data().toString() == QStringLiteral("3") &&
                       grilla->selectionModel()->isRowSelected(0, QModelIndex());
            });
            if (manera == QStringLiteral("Enter"))
                g.Tecla(QStringLiteral("Return"));
            else if (manera == QStringLiteral("Modificar"))
                g.Clic(w_->CmdModificar, 1);
            else
                g.DobleClic(grilla->viewport(),
                            g.EnGui([&] { return grilla->visualRect(grilla->model()->index(0, 2)).center(); }));
            EsperarFoco(g, b("UNEGOCIO"), QStringLiteral("después de elegir el bien en la lista"));
        });
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        QCOMPARE(w_->SSTab1->currentIndex(), 1);
        QCOMPARE(b("CODIGO")->text().trimmed(), QStringLiteral("3"));
        QCOMPARE(b("DESCRIPCION")->text().trimmed(), QStringLiteral("Servidor Dell PowerEdge"));
        QCOMPARE(b("SERIE")->text().trimmed(), QStringLiteral("SRV-2026-01"));
        QVERIFY(w_->ModoNovedad());
    }

    // F5 in the code field lists the assets in service; the one picked is loaded and the focus
    // moves on to the business unit (the identification is closed for an existing asset).
    void bienConF5EnElCodigo() {
        const QString fallo = PantallaReal::Recorrer([&](Guion& g) {
            // Tab moves on without validating the empty account
            for (int i = 0; i < 5 && !g.EnGui([&] { return Guion::Enfocado(b("CODIGO")); }); ++i)
                g.Tecla(QStringLiteral("Tab"));
            EsperarFoco(g, b("CODIGO"), QStringLiteral("Tab desde la cuenta"));
            g.Tecla(QStringLiteral("F5"));
            EsperarLista(g, QStringLiteral("MA_BIENES"));
            Buscar(g, QStringLiteral("3"), QStringLiteral("3"));
            g.Tecla(QStringLiteral("Return"));
            EsperarFoco(g, b("UNEGOCIO"), QStringLiteral("después de elegir el bien"));
        });
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        QCOMPARE(b("CODIGO")->text().trimmed(), QStringLiteral("3"));
        QCOMPARE(b("DESCRIPCION")->text().trimmed(), QStringLiteral("Servidor Dell PowerEdge"));
        QCOMPARE(b("SERIE")->text().trimmed(), QStringLiteral("SRV-2026-01"));
        QCOMPARE(b("CUENTA_CONTABLE")->text().trimmed(), QStringLiteral("1.2.01.03"));
        QVERIFY(w_->ModoNovedad());
    }

    // F5 in the purchase date opens the calendar ready for the keyboard; the date chosen with
    // the arrows and Enter is written, validated, and the focus moves on to the cost.
    void fechaConElCalendario() {
        QDate esperada;
        const QString fallo = PantallaReal::Recorrer([&](Guion& g) {
            Cargar(g, QStringLiteral("1.2.01.02"), b("CODIGO"));
            Cargar(g, QString(), b("SERIE"));
            Cargar(g, QStringLiteral("CAL-1"), b("UNEGOCIO"));
            Cargar(g, QString(), b("FECHA_COMPRA"));
            g.Tecla(QStringLiteral("F5"));
            g.Esperar(QStringLiteral("el calendario se abre con el foco"), [] {
                auto* d = qobject_cast<QDialog*>(QApplication::activeWindow());
                auto* calendario = d ? d->findChild<QCalendarWidget*>() : nullptr;
                return calendario && calendario->isAncestorOf(QApplication::focusWidget());
            });
            esperada = g.EnGui([] {
                return QApplication::activeWindow()->findChild<QCalendarWidget*>()->selectedDate().addDays(-1);
            });
            g.Tecla(QStringLiteral("Left"));
            g.Tecla(QStringLiteral("Return"));
            EsperarFoco(g, b("COSTO"), QStringLiteral("después de elegir la fecha"));
        });
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        QCOMPARE(b("FECHA_COMPRA")->text(), esperada.toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(!w_->HayError());
    }

    // A new asset from the first field to Aceptar without the mouse, the account and the
    // business unit taken from their lookups; the rows are stored and the editor is ready for
    // the next asset.
    void altaSinRaton() {
        const QString fallo = PantallaReal::Recorrer([&](Guion& g) {
            g.Tecla(QStringLiteral("F5"));
            ElegirCuenta(g, QStringLiteral("mueb"), QStringLiteral("1.2.01.02"));
            VerificarCuentaElegida(g, QStringLiteral("1.2.01.02"), QStringLiteral("5.2.01.02"),
                                   QStringLiteral("1.2.02.02"));
            Cargar(g, QString(), b("SERIE"));
            Cargar(g, QStringLiteral("SILLA-01"), b("UNEGOCIO"));
            g.Tecla(QStringLiteral("F5"));
            EsperarLista(g, QStringLiteral("V_TA_UNIDADNEGOCIO"));
            Buscar(g, QStringLiteral("2"), QStringLiteral("2"));
            g.Tecla(QStringLiteral("Return"));
            EsperarFoco(g, b("FECHA_COMPRA"), QStringLiteral("después de elegir la unidad de negocio"));
            Cargar(g, QStringLiteral("15/03/2024"), b("COSTO"));
            Cargar(g, QStringLiteral("1200.5"), b("PERIODO"));
            Cargar(g, QStringLiteral("2024"), b("VIDA_UTIL"));
            Cargar(g, QStringLiteral("20"), b("VALOR_RECUPERO"));
            Cargar(g, QStringLiteral("100.25"), b("UBICACION"));
            Cargar(g, QStringLiteral("Oficina 2"), b("AFECTA"));
            Cargar(g, QStringLiteral("Administracion"), b("DESCRIPCION"));
            Cargar(g, QStringLiteral("Sillas ergonomicas"), c("PERIODO_CALCULO"));
            Cargar(g, QStringLiteral("12"), c("COSTO_INICIO"));
            Cargar(g, QStringLiteral("1200.5"), c("FECHA_CIERRE"));
            Cargar(g, QStringLiteral("31/12/2025"), c("DEP_ACUMULADA"));
            Cargar(g, QStringLiteral("110.02"), w_->CmdBusoAceptar);
            g.Tecla(QStringLiteral("space"));
            EsperarFoco(g, b("CUENTA_CONTABLE"), QStringLiteral("después de Aceptar"));
        });
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        const auto filas = sesion_->base.Filas(QStringLiteral(
            "SELECT CODIGO, CUENTA_CONTABLE, UNEGOCIO, COSTO, DESCRIPCION FROM MA_BIENES WHERE SERIE = 'SILLA-01'"));
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas[0][0].toInt(), 6);
        QCOMPARE(filas[0][1].toString().trimmed(), QStringLiteral("1.2.01.02"));
        QCOMPARE(filas[0][2].toString().trimmed(), QStringLiteral("2"));
        QCOMPARE(filas[0][3].toDouble(), 1200.5);
        QCOMPARE(filas[0][4].toString(), QStringLiteral("Sillas ergonomicas"));
        QCOMPARE(sesion_->base.Valor(QStringLiteral("SELECT COUNT(*) FROM MV_CALCULO_BIENES WHERE CODIGO = 6")).toInt(), 2);
    }
};

PANTALLA_REAL_MAIN(TstTeclado)
#include "tst_teclado.moc"
