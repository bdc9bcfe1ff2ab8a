// The load window's reconciliation and export without the mouse, in real windows on an X server
// with a window manager: Alt+O opens the reconciliation in front with the closing date ready to
// type over, Enter calculates at the date typed, Esc goes back to the load window; Alt+X asks for
// the workbook's path, Enter writes it and the message says so. Embedded demo database.
#include "../register/EditorDePrueba.h"
#include "PantallaReal.h"

#include "FrmCargaInicial.h"
#include "FrmConciliacion.h"
#include "LibFunciones.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using PantallaReal::Guion;

// Qt Test calls init() before and cleanup() after each private slot, so each test gets its own
// demo session and load window, while dir_ lives as long as the test object and is shared by both
// tests.
class TstConciliacionTeclado : public QObject {
    Q_OBJECT

    std::unique_ptr<SesionDelRegistro> sesion_;
    // Built on sesion_->db, so cleanup() destroys it before the session.
    std::unique_ptr<FrmCargaInicial> w_;
    QTemporaryDir dir_;

  private slots:
    void init() {
        LibFunciones::resetLocale();
        sesion_ = std::make_unique<SesionDelRegistro>(BaseDePrueba::Motor::SQLite);
        w_ = std::make_unique<FrmCargaInicial>(sesion_->db);
        // TxtArchivo points into the temporary folder, and conciliarYVolver later expects the
        // reconciliation CSV in that same folder.
        w_->TxtArchivo->setText(dir_.filePath(QStringLiteral("bienes.xlsx")));
        w_->show();
        w_->activateWindow();
        // QTRY_VERIFY2 polls until the window manager really activates the window, and prints
        // Guion::Estado() if it never does.
        QTRY_VERIFY2(w_->isActiveWindow(), qPrintable(Guion::Estado()));
    }
    void cleanup() {
        // The window goes before the session whose database it was given.
        w_.reset();
        sesion_.reset();
    }

    void conciliarYVolver() {
        // Recorrer runs the script of keys and waits; an empty result means every step passed,
        // otherwise it holds the description of the wait that failed.
        const QString fallo = PantallaReal::Recorrer([&](Guion& g) {
            g.Tecla(QStringLiteral("alt+o"));
            g.Esperar(QStringLiteral("Alt+O abre la conciliación con el foco en la fecha"), [&] {
                FrmConciliacion* c = w_->Conciliacion();
                // c is null until Alt+O has created the reconciliation, hence the check; the demo
                // database gives the 3 account rows.
                return c && Guion::Enfocado(c->TxtFechaCierre) &&
                       c->TxtFechaCierre->text() == u"31/12/2025" && c->GrillaCuentas->rowCount() == 3;
            });
            g.Escribir(QStringLiteral("30/06/2025"));
            g.Tecla(QStringLiteral("Return"));
            g.Esperar(QStringLiteral("Enter calcula a la fecha escrita"), [&] {
                // No null check here because the previous wait already proved the reconciliation
                // exists.
                return w_->Conciliacion()->LblResumen->text().startsWith(
                    QStringLiteral("Conciliación al 30/06/2025"));
            });
            g.Tecla(QStringLiteral("Escape"));
            // Both conditions are needed so the next key goes to the load window and not to a
            // hidden reconciliation.
            g.Esperar(QStringLiteral("Esc vuelve a la ventana de carga"),
                      [&] { return !w_->Conciliacion()->isVisible() && w_->isActiveWindow(); });
        });
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        // The name follows the date typed: 30/06/2025 gives conciliacion-2025-06-30.csv.
        QVERIFY(QFile::exists(dir_.filePath(QStringLiteral("conciliacion-2025-06-30.csv"))));
    }

    void exportarSinRaton() {
        const QString ruta = dir_.filePath(QStringLiteral("exportados.xlsx"));
        const QString fallo = PantallaReal::Recorrer([&](Guion& g) {
            g.Tecla(QStringLiteral("alt+x"));
            g.Esperar(QStringLiteral("Alt+X pide la planilla"), [] {
                auto* campo = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                return campo && QApplication::activeModalWidget() && Guion::Enfocado(campo);
            });
            // Selects whatever path the dialog proposes, so the text typed replaces it instead of
            // being appended.
            g.Teclas({QStringLiteral("ctrl+a")});
            g.Escribir(ruta);
            g.Tecla(QStringLiteral("Return"));
            g.Esperar(QStringLiteral("el mensaje dice lo exportado"), [] {
                auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                // 4 is the number of assets in the demo register; the wait also requires the box
                // to be active with a focus widget, so the Return that follows reaches it.
                return caja && caja->text().startsWith(QStringLiteral("Exportados 4 bienes de uso a ")) &&
                       QApplication::activeWindow() == caja && QApplication::focusWidget();
            });
            g.Tecla(QStringLiteral("Return"));
            g.Esperar(QStringLiteral("Enter cierra el mensaje"),
                      [&] { return !QApplication::activeModalWidget() && w_->isActiveWindow(); });
        });
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        QVERIFY(QFile::exists(ruta));
    }
};

PANTALLA_REAL_MAIN(TstConciliacionTeclado)
#include "tst_conciliacionteclado.moc"
