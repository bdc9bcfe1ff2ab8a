// The asset editor window on a real suite database (the demo data plus a few assets of its own),
// offscreen, driven with real key and mouse events: binding of the two field arrays, the opening
// state, tab order, the list page's buttons, Alta, the enabling for a new or an existing asset,
// loading an asset by its code, the initial-load set-up, Esc, Cancelar and the close box.
#include "BaseDePrueba.h"
#include "CNStuffContable.h"
#include "CajaVariasLineas.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "FrmQeltrano.h"
#include "LibControles.h"
#include "LibFunciones.h"
#include "RegistroBien.h"
#include "SesionDePrueba.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

namespace {

using Motor = BaseDePrueba::Motor;

// A database session on a fresh demo database with three assets of the test's own.
struct Sesion : SesionDePrueba {
    // Builds the session on a fresh demo database, then adds three assets: 101 and 102 carry
    // revaluation data, and 103 has NULL in its optional columns and another business unit. It
    // also adds one improvement for 101. The tests expect 104 as the next free code, one past the
    // highest of these.
    explicit Sesion(Motor motor) : SesionDePrueba(motor) {
        const QString columnas = QStringLiteral("INSERT INTO MA_BIENES (CODIGO, SERIE, CUENTA_CONTABLE, "
                                                "CUENTA_EJERCICIO, CUENTA_ACUMULADA, FECHA_COMPRA, "
                                                "COSTO, VIDA_UTIL, PORCENTAJE, UBICACION, AFECTA, "
                                                "DESCRIPCION, PERIODO, VALOR_RECUPERO, PERIODO_TIEMPO, "
                                                "UNEGOCIO, FECHA_BAJA, MOTIVO, VALOR_RESIDUAL, "
                                                "FECHA_REVALUACION, IMPORTE, PERIODO_REVALUACION) VALUES ");
        // Each asset is inserted on its own, and a failure stops the run with the engine's
        // message, so a column change shows up here instead of as odd field values later.
        for (const char* valores : {
                 "(101, 'REV-1', '1.2.01.02', '5.2.01.02', '1.2.02.02', '2024-05-20', 2500, 10, '10.00', "
                 "'Depósito', "
                 "'Ventas', 'Estanterías', 2024, 1250.5, 0, '   1', NULL, NULL, 300, '2025-12-31', 1500, "
                 "2025)",
                 "(102, 'REV-2', '1.2.01.02', '5.2.01.02', '1.2.02.02', '2024-05-21', 99.99, 4, '25.00', "
                 "'Galpón', "
                 "'Planta', 'Autoelevador', 2024, 0, 0, '   1', NULL, NULL, NULL, '2025-12-31', 1234567.5, "
                 "2025)",
                 "(103, 'SIN-REV', '1.2.01.03', '5.2.01.03', '1.2.02.03', '2025-01-02', 800, 3, '33.33', "
                 "NULL, "
                 "NULL, NULL, 2025, NULL, 0, '   2', NULL, NULL, NULL, NULL, NULL, NULL)",
             }) {
            QString error;
            if (!base.Ejecutar(columnas + QString::fromUtf8(valores), &error))
                qFatal("%s", qPrintable(error));
        }
        // Improvement ID 4 on asset 101 is why cargaDeUnBien expects NOVEDAD_ID 5 for 101, while
        // 102 and 103, which have no improvements, expect 1.
        base.Ejecutar(
            QStringLiteral("INSERT INTO MA_BIENES_NOVEDADES (CODIGO, ID, FECHA, COSTO, VALOR_RECUPERO, "
                           "DESCRIPCION, VIDA_UTIL, PORCENTAJE, PERIODO, MES_OPERATIVO, TIPO_REG, "
                           "NRO_ASIENTO) VALUES (101, 4, '2025-04-01', 10, 0, 'Pintura', 2, 50, 2025, 0, "
                           "'', 0)"));
    }
};

// Reads Qt's WA_Disabled attribute, the same flag isEnabled() reports. The result therefore holds
// for fields on hidden frames too, where visibility says nothing about enabling.
bool Habilitado(const QWidget* w) {
    return !w->testAttribute(Qt::WA_Disabled);
}

// The labels whose buddy is the field, in the order they were made.
QStringList Etiquetas(const QLineEdit* campo) {
    // findChildren searches recursively under the field's parent, so the labels come in
    // child-creation order. A field with no buddy label gives an empty list, as the revaluation
    // rows of the binding data expect.
    QStringList textos;
    for (const QLabel* etiqueta : campo->parentWidget()->findChildren<QLabel*>())
        if (etiqueta->buddy() == campo) textos << etiqueta->text();
    return textos;
}

} // namespace

// Sessions are kept per engine for the whole class, while dialogs, the termination count, the
// shared record and the locale are reset before every case.
class TstFrmQeltrano : public QObject {
    Q_OBJECT

    std::map<Motor, std::unique_ptr<Sesion>> sesiones_;
    // Recreated in init, so each case starts with empty answer queues and an empty list of shown
    // messages.
    std::unique_ptr<DialogosGuionados> dialogos_;
    // Counts each call the window makes to TerminarPrograma; cases expect 0 when the window stays
    // and 1 when it ends.
    int terminaciones_ = 0;

    // Creates the engine's session on first use and returns that same session on every later call,
    // so all windows of an engine share one database.
    Sesion& sesion(Motor motor = Motor::SQLite) {
        auto& s = sesiones_[motor];
        if (!s) s = std::make_unique<Sesion>(motor);
        return *s;
    }

    // The window as the process opens it, on an already connected session.
    std::unique_ptr<FrmQeltrano> abrir(Motor motor = Motor::SQLite) {
        // The callbacks are set before Form_Load so the load already sees them. The window is then
        // shown and activated, because key events, access keys and focus checks need an active
        // window. A window that never activates only logs a warning, and the case goes on.
        auto w = std::make_unique<FrmQeltrano>(sesion(motor).db);
        w->IniciarSesion = nullptr;
        w->TerminarPrograma = [this] { ++terminaciones_; };
        w->Form_Load();
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get())) qWarning("la ventana no se activó");
        return w;
    }

  private slots:
    // Clearing the shared record keeps an asset accepted in one case from seeding Alta in the
    // next. The locale is reset to the default, in which amounts show with a point.
    void init() {
        dialogos_ = std::make_unique<DialogosGuionados>();
        terminaciones_ = 0;
        RegistroBien::Compartido().Limpiar();
        LibFunciones::resetLocale();
    }
    // Some cases switch to es_AR, so the locale is put back here whatever the case did.
    void cleanup() {
        dialogos_.reset();
        LibFunciones::resetLocale();
    }

    // Each row names the array and index, then the field's expected DataField and Tag properties,
    // its maxLength (0 for Qt's default), the object name of the frame holding it, and the texts
    // of the labels whose buddy it is.
    void enlaceDeCampos_data() {
        QTest::addColumn<QString>("arreglo");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("dataField");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("largo");
        QTest::addColumn<QString>("marco");
        QTest::addColumn<QStringList>("etiquetas");
        const QString b = QStringLiteral("txtbuso"), c = QStringLiteral("txtCalculo");
        // Row names read like "txtbuso(23)", the array and index of the field under test.
        auto fila = [](const QString& arreglo, int i, const char* campo, const char* tag, int largo,
                       const char* marco, QStringList etiquetas) {
            QTest::addRow("%s(%d)", qPrintable(arreglo), i)
                << arreglo << i << QString::fromUtf8(campo) << QString::fromUtf8(tag) << largo
                << QString::fromUtf8(marco) << etiquetas;
        };
        fila(b, 0, "CODIGO", "ma_bienes", 0, "frmBusoCabecera", {"Nº Control Interno"});
        fila(b, 2, "Cuenta_Contable", "ma_cuentas", 0, "frmBusoCabecera", {"Nº Cta. Bien de Uso"});
        fila(b, 3, "Cuenta_Acumulada", "ma_cuentas", 0, "frmBusoCabecera",
             {"Nº Cta. Depreciación Acumulada"});
        fila(b, 1, "Cuenta_Ejercicio", "ma_cuentas", 0, "frmBusoCabecera",
             {"Nº Cta. Depreciación Ejercicio"});
        fila(b, 23, "serie", "", 20, "frmBusoCabecera", {"Identificación"});
        fila(b, 26, "UNEGOCIO", "V_TA_UNIDADNEGOCIO", 4, "frmBusoCabecera", {"Unidad de Negocio"});
        fila(b, 4, "Fecha_Compra", "fecha", 10, "FrmBusoDatosCompra", {"Fecha de Compra/ Revaluación"});
        fila(b, 5, "Costo", "", 0, "FrmBusoDatosCompra", {"Costo"});
        fila(b, 21, "Periodo", "", 0, "FrmBusoDatosCompra", {"Ejercicio de Compra/ Revaluación Nº"});
        fila(b, 6, "Valor_Residual", "", 0, "FrmBusoDatosCompra", {"Valor Residual"});
        fila(b, 22, "Valor_Recupero", "", 0, "FrmBusoDatosCompra", {"Valor de Recupero"});
        // Vida útil has two buddy labels, so both texts are expected in creation order.
        fila(b, 9, "vida_util", "", 0, "FrmBusoDatosCompra", {"Vida Util ", "(en Años)"});
        fila(b, 10, "porcentaje", "", 0, "FrmBusoDatosCompra", {"% Depreciación"});
        // The three revaluation fields have no label pointing at them, hence the empty lists.
        fila(b, 7, "Fecha_revaluAcion", "fecha", 10, "FrmBusoDatosCompra", {});
        fila(b, 8, "importe", "", 0, "FrmBusoDatosCompra", {});
        fila(b, 25, "Periodo_revaluacion", "", 0, "FrmBusoDatosCompra", {});
        fila(b, 11, "ubicacion", "", 250, "FrmBusoDatosAdic", {"Ubicación "});
        fila(b, 12, "afecta", "", 250, "FrmBusoDatosAdic", {"Afectado a"});
        fila(b, 13, "descripcion", "", 250, "FrmBusoDatosAdic", {"Descripción "});
        fila(b, 14, "fecha_baja", "fecha", 10, "FrmBusoDatosAdic", {"Fecha de Baja"});
        fila(b, 15, "motivo", "", 250, "FrmBusoDatosAdic", {"Motivo"});
        fila(b, 16, "Novedad_iD", "ma_bienes_novedades", 0, "frmBusoNovedades", {"Nº Id. Mejoras"});
        fila(b, 17, "Novedad_Fecha", "fecha", 10, "frmBusoNovedades", {"Fecha"});
        fila(b, 18, "Novedad_Importe", "", 0, "frmBusoNovedades", {"Importe"});
        fila(b, 19, "Novedad_Detalle", "", 250, "frmBusoNovedades", {"Descripción"});
        fila(b, 20, "Novedad_Vida_Util", "", 0, "frmBusoNovedades", {"Vida Util ", "(en Años)"});
        fila(b, 24, "Novedad_porcentaje", "", 0, "frmBusoNovedades", {"% Depreciación"});
        fila(c, 0, "PERIODO_CALCULO", "", 0, "FrmCalculo", {"Cantidad de Meses "});
        fila(c, 2, "COEFICIENTE", "", 0, "FrmCalculo", {"Coeficiente"});
        fila(c, 1, "COSTO_INICIO", "", 0, "FrmCalculo", {"Costo Incio Ejercicio:"});
        fila(c, 5, "FECHA_CIERRE", "FECHA", 10, "FrmCalculo", {"Fecha Cierre (Ult.Ejerc)"});
        fila(c, 3, "DEP_EJERCICIO", "", 0, "FrmCalculo", {"Depreciación Ejercicio:"});
        fila(c, 4, "dep_acumulada", "", 0, "FrmCalculo", {"Depreciación Acumulada:"});
    }
    // Builds the window without Form_Load or show, since only the static binding is checked.
    void enlaceDeCampos() {
        QFETCH(QString, arreglo);
        QFETCH(int, indice);
        QFETCH(QString, dataField);
        QFETCH(QString, tag);
        QFETCH(int, largo);
        QFETCH(QString, marco);
        QFETCH(QStringList, etiquetas);

        FrmQeltrano w(sesion().db);
        // Selects the array by the name in the row; every field must carry that same name as its
        // objectName.
        const QList<QLineEdit*>& campos = arreglo == QStringLiteral("txtbuso") ? w.txtbuso : w.txtCalculo;
        QCOMPARE(w.txtbuso.size(), 27);
        QCOMPARE(w.txtCalculo.size(), 6);
        QLineEdit* campo = campos.at(indice);
        QCOMPARE(campo->objectName(), arreglo);
        QCOMPARE(campo->property("DataField").toString(), dataField);
        QCOMPARE(campo->property("Tag").toString(), tag);
        // A row's largo of 0 means no limit was set, so QLineEdit's default maxLength of 32767 is
        // expected.
        QCOMPARE(campo->maxLength(), largo ? largo : 32767);
        QCOMPARE(campo->parentWidget()->objectName(), marco);
        QCOMPARE(Etiquetas(campo), etiquetas);
        // found by its column whatever the letter case
        for (const QString& nombre : {dataField, dataField.toUpper(), dataField.toLower()})
            QCOMPARE(LibControles::IndiceCampo(nombre, campos), indice);
    }

    // The window as the program opens it on the demo database.
    void apertura() {
        auto w = abrir();
        // the caption names the file open after its own text
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("Actualización de Bienes de Uso - Carga Inicial de Datos [archivo ") +
                     sesion().db.gDBName.trimmed() + u']');
        QVERIFY(w->EsCargaInicial);
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        QCOMPARE(w->SSTab1->tabText(0), QStringLiteral("&Bienes de Uso existentes"));
        QCOMPARE(w->SSTab1->tabText(1), QStringLiteral("Carga de &Datos"));
        QVERIFY(w->SSTab1->isTabEnabled(0));
        // Buso finds fields by column name in any case, as enlaceDeCampos checks, so the
        // mixed-case names used below work.
        QCOMPARE(QApplication::focusWidget(), w->Buso(QStringLiteral("Cuenta_Contable")));
        QVERIFY2(dialogos_->mensajes.isEmpty(), "la apertura no muestra mensajes");
        QVERIFY(w->rsBienes() && w->rsBienes()->Abierto());
        QVERIFY(!w->ModoAlta() && !w->ModoNovedad() && !w->ModoBaja() && !w->ValidandoTodo() &&
                !w->CodigoValidado());

        QLineEdit* codigo = w->Buso(QStringLiteral("CODIGO"));
        QCOMPARE(codigo->text(), QString());
        QVERIFY(codigo->isReadOnly() && Habilitado(codigo));
        QCOMPARE(w->Buso(QStringLiteral("FECHA_COMPRA"))->text(), QString());
        // init reset the locale, so the zero amounts show with a point.
        for (const char* campo : {"VALOR_RECUPERO", "COSTO", "IMPORTE"})
            QCOMPARE(w->Buso(QString::fromLatin1(campo))->text(), QStringLiteral("0.00"));
        for (const char* campo : {"COSTO_INICIO", "DEP_EJERCICIO", "DEP_ACUMULADA"})
            QCOMPARE(w->Calculo(QString::fromLatin1(campo))->text(), QStringLiteral("0.00"));
        // The coefficient starts at 1 and the months field starts empty, while the other sheet
        // amounts start at zero.
        QCOMPARE(w->Calculo(QStringLiteral("COEFICIENTE"))->text(), QStringLiteral("1"));
        QCOMPARE(w->Calculo(QStringLiteral("PERIODO_CALCULO"))->text(), QString());
        QCOMPARE(w->lblDescPeriodo->text(), QStringLiteral("..."));

        // the sheet is hidden and its explanatory label shows in its place; the improvement
        // frame is there and its label is not
        QVERIFY(!w->FrmCalculo->isVisible());
        // The window is shown, so isVisible() here reflects the frames' own visibility.
        QVERIFY(w->LblMensajeDepreciable->isVisible());
        QVERIFY(w->frmBusoNovedades->isVisible());
        QVERIFY(!w->LblMensajeNovedad->isVisible());
        QVERIFY(!w->Buso(QStringLiteral("VALOR_RESIDUAL"))->isVisible());
        QVERIFY(!w->LBLvALORrESIDUAL->isVisible());

        // enabled as the initial-load set-up leaves them
        for (const char* campo :
             {"CODIGO", "CUENTA_CONTABLE", "FECHA_COMPRA", "COSTO", "VIDA_UTIL", "UBICACION", "AFECTA",
              "PERIODO", "VALOR_RECUPERO", "DESCRIPCION", "FECHA_BAJA", "MOTIVO"})
            QVERIFY2(Habilitado(w->Buso(QString::fromLatin1(campo))), campo);
        // These fields are disabled even though their frames are enabled; Habilitado checks the
        // field's own attribute.
        for (const char* campo :
             {"CUENTA_EJERCICIO", "CUENTA_ACUMULADA", "SERIE", "UNEGOCIO", "PORCENTAJE", "FECHA_REVALUACION",
              "IMPORTE", "PERIODO_REVALUACION", "NOVEDAD_ID", "NOVEDAD_FECHA", "NOVEDAD_IMPORTE",
              "NOVEDAD_DETALLE", "NOVEDAD_VIDA_UTIL", "NOVEDAD_PORCENTAJE"})
            QVERIFY2(!Habilitado(w->Buso(QString::fromLatin1(campo))), campo);
        for (const char* campo : {"PERIODO_CALCULO", "COSTO_INICIO", "FECHA_CIERRE", "DEP_ACUMULADA"})
            QVERIFY2(Habilitado(w->Calculo(QString::fromLatin1(campo))), campo);
        for (const char* campo : {"COEFICIENTE", "DEP_EJERCICIO"})
            QVERIFY2(!Habilitado(w->Calculo(QString::fromLatin1(campo))), campo);
        QVERIFY(Habilitado(w->frmBusoNovedades));

        // the captions and access keys of the buttons
        QCOMPARE(w->CmdAlta->text(), QStringLiteral("Dar de &Alta un Nuevo Bien de Uso"));
        QCOMPARE(w->CmdModificar->text(), QStringLiteral("&Modificar  uno existente"));
        QCOMPARE(w->CmdCancelar->text(), QStringLiteral("&Cancelar"));
        QCOMPARE(w->CmdBusoAceptar->text(), QStringLiteral("&Aceptar"));
        QCOMPARE(w->CmdConsulta->text(), QStringLiteral("[F5] C&onsultar"));
        QCOMPARE(w->CmdBusoCancelar->text(), QStringLiteral("&Cancelar"));
        QCOMPARE(w->frmBusoNovedades->title(), QStringLiteral("Mejoras sobre el Bien de Uso"));
        QCOMPARE(w->FrmCalculo->title(), QStringLiteral("Planilla de Cálculo: Depreciación Bienes de Uso"));
        // The sheet frame must hold a child object named SkinFramework1.
        QVERIFY(w->FrmCalculo->findChild<QObject*>(QStringLiteral("SkinFramework1")));
    }

    // Tab moves through the fields in the order of their columns, then Aceptar and Cancelar.
    void ordenDeTabulacion() {
        // The window is neither loaded nor shown, because the focus chain is a property of the
        // widgets alone.
        FrmQeltrano w(sesion().db);
        const QStringList orden = {"Cuenta_Contable",
                                   "Cuenta_Acumulada",
                                   "Cuenta_Ejercicio",
                                   "CODIGO",
                                   "serie",
                                   "UNEGOCIO",
                                   "Fecha_Compra",
                                   "Costo",
                                   "Periodo",
                                   "Fecha_revaluAcion",
                                   "importe",
                                   "Periodo_revaluacion",
                                   "Valor_Residual",
                                   "vida_util",
                                   "porcentaje",
                                   "Valor_Recupero",
                                   "ubicacion",
                                   "afecta",
                                   "descripcion",
                                   "fecha_baja",
                                   "motivo",
                                   "Novedad_iD",
                                   "Novedad_Fecha",
                                   "Novedad_Importe",
                                   "Novedad_Detalle",
                                   "Novedad_Vida_Util",
                                   "Novedad_porcentaje"};
        QList<QWidget*> esperado;
        for (const QString& c : orden)
            esperado << w.Buso(c);
        for (const char* c : {"PERIODO_CALCULO", "COEFICIENTE", "COSTO_INICIO", "FECHA_CIERRE",
                              "DEP_EJERCICIO", "dep_acumulada"})
            esperado << w.Calculo(QString::fromLatin1(c));
        esperado << w.CmdBusoAceptar << w.CmdBusoCancelar;
        QList<QWidget*> visto;
        // Walks the focus chain from the first expected field until it comes back around, keeping
        // only the widgets in the expected list. Widgets in between are ignored, but any change in
        // the relative order of the listed ones fails the comparison.
        QWidget* x = esperado.first();
        do {
            if (esperado.contains(x)) visto << x;
            x = x->nextInFocusChain();
        } while (x != esperado.first());
        QCOMPARE(visto, esperado);
    }

    // Esc presses the editor's Cancelar: it asks only once a code has been validated.
    void escape_data() {
        // A row with respuesta 0 queues no answer, because no question is expected when no code
        // has been validated. The row names call 7 No and 6 Sí.
        QTest::addColumn<bool>("codigoValidado");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("termina");
        QTest::newRow("sin código validado") << false << 0 << true;
        QTest::newRow("validado, No") << true << 7 << false;
        QTest::newRow("validado, Sí") << true << 6 << true;
    }
    void escape() {
        QFETCH(bool, codigoValidado);
        QFETCH(int, respuesta);
        QFETCH(bool, termina);
        auto w = abrir();
        // The validated-code flag is set on the editor state directly rather than by validating a
        // real code.
        w->Motor().AsignarCodigoValidado(codigoValidado);
        if (respuesta) dialogos_->respuestas.enqueue(respuesta);
        QLineEdit* cuenta = w->Buso(QStringLiteral("Cuenta_Contable"));
        // Typing first lets the No case check that the text survives the cancelled exit.
        QTest::keyClicks(cuenta, QStringLiteral("1.2.01.01"));
        QTest::keyClick(cuenta, Qt::Key_Escape);

        QCOMPARE(terminaciones_, termina ? 1 : 0);
        QCOMPARE(w->isVisible(), !termina);
        // Once the window ends, it clears the single instance; when it stays, it is still that
        // instance.
        QCOMPARE(FrmQeltrano::Instancia(), termina ? nullptr : w.get());
        if (!codigoValidado) {
            QVERIFY(dialogos_->mensajes.isEmpty());
            return;
        }
        QCOMPARE(dialogos_->mensajes.size(), 1);
        QCOMPARE(dialogos_->ultimo().texto, QStringLiteral("¿Está seguro de abandonar la carga de datos?"));
        QCOMPARE(dialogos_->ultimo().titulo, QStringLiteral("Atención!!!"));
        QCOMPARE(dialogos_->ultimo().botones(), int(Estilo::SiNo));
        QCOMPARE(dialogos_->ultimo().icono(), int(Estilo::Exclamacion));
        // The failure message ties style bit 256 to the default button, so the check is on that
        // bit alone.
        QVERIFY2(dialogos_->ultimo().estilo & 256, "No es el botón por defecto");
        if (!termina) {
            QCOMPARE(cuenta->text(), QStringLiteral("1.2.01.01"));
            QCOMPARE(QApplication::focusWidget(), cuenta);
            QCOMPARE(w->SSTab1->currentIndex(), 1);
        }
    }

    // The close box and the list page's Cancelar end the program without a question.
    void salidaSinPregunta_data() {
        QTest::addColumn<bool>("cuadroCerrar");
        QTest::newRow("cuadro de cierre") << true;
        QTest::newRow("Cancelar de la lista") << false;
    }
    void salidaSinPregunta() {
        QFETCH(bool, cuadroCerrar);
        auto w = abrir();
        // The code is marked validated so the case shows these exits skip the question even when
        // Esc would ask.
        w->Motor().AsignarCodigoValidado(true);
        if (cuadroCerrar) {
            w->close();
        } else {
            w->SSTab1->setCurrentIndex(0);
            QTest::mouseClick(w->CmdCancelar, Qt::LeftButton);
        }
        QCOMPARE(terminaciones_, 1);
        QVERIFY(dialogos_->mensajes.isEmpty());
        QVERIFY(!w->isVisible());
        QCOMPARE(FrmQeltrano::Instancia(), nullptr);
    }

    // Modificar and a double-click on the list where there is no asset ask for a selection
    // while none is chosen.
    void modificarSinSeleccion() {
        auto w = abrir();
        w->SSTab1->setCurrentIndex(0);
        // Alt+M goes to the focused widget, as a real key press would. Access keys click after a
        // delay, hence QTRY.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(dialogos_->mensajes.size(), 1); // an access key clicks after a short delay
        QWidget* grilla = w->FG_Bienes->viewport();
        // The first double-click lands near the bottom of the list, below any row; the second
        // lands on the header. Each must give the same message, for a total of 3 with the one from
        // Modificar.
        QTest::mouseDClick(grilla, Qt::LeftButton, {}, QPoint(5, grilla->height() - 5));
        QTest::mouseDClick(w->FG_Bienes->horizontalHeader()->viewport(), Qt::LeftButton);
        QCOMPARE(dialogos_->mensajes.size(), 3);
        for (const MensajeMostrado& m : dialogos_->mensajes) {
            QCOMPARE(m.texto, QStringLiteral("Debe seleccionar el Bien de Uso a Modificar"));
            QCOMPARE(m.titulo, QStringLiteral("Error de Carga!"));
            QCOMPARE(m.botones(), int(Estilo::SoloAceptar));
            QCOMPARE(m.icono(), int(Estilo::Exclamacion));
        }
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QVERIFY(w->SSTab1->isTabEnabled(0));
        QVERIFY(!w->ModoAlta() && !w->ModoNovedad());
        QCOMPARE(terminaciones_, 0);
    }

    // Alta (its access key on the list page) starts a new asset from the last accepted one.
    void altaDesdeElUltimoAceptado() {
        // The shared record is filled as if an asset had just been accepted. The tests below check
        // which values Alta carries over and how they are reformatted.
        RegistroBien& r = RegistroBien::Compartido();
        r.Asignar(RegistroBien::Codigo, QStringLiteral("55"));
        r.Asignar(RegistroBien::CuentaContable, QStringLiteral("1.2.01.03"));
        r.Asignar(RegistroBien::CuentaEjercicio, QStringLiteral("otra"));
        r.Asignar(RegistroBien::FechaCompra, QStringLiteral("15/03/2025"));
        r.Asignar(RegistroBien::Costo, QStringLiteral("1500,5"));
        r.Asignar(RegistroBien::ValorResidual, QString());
        r.Asignar(RegistroBien::Importe, QString());
        r.Asignar(RegistroBien::VidaUtil, QStringLiteral("5"));
        r.Asignar(RegistroBien::Porcentaje, QStringLiteral("20"));
        r.Asignar(RegistroBien::Descripcion, QStringLiteral("Notebook"));
        r.Asignar(RegistroBien::Motivo, QStringLiteral(""));
        r.Asignar(RegistroBien::ValorRecupero, QStringLiteral("100"));
        r.Asignar(RegistroBien::Serie, QStringLiteral("NB-1"));
        r.Asignar(RegistroBien::NovedadVidaUtil, QStringLiteral("2"));
        r.Asignar(RegistroBien::NovedadPorcentaje, QStringLiteral("50"));
        // The locale must be set before the window opens, so the carried-over amounts show with a
        // comma.
        LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));

        auto w = abrir();
        w->SSTab1->setCurrentIndex(0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(w->SSTab1->currentIndex(), 1); // an access key clicks after a short delay

        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        QVERIFY(!w->SSTab1->isTabEnabled(0));
        QTabBar* pestanas = w->SSTab1->tabBar();
        // Clicking the list tab while it is disabled must leave the data page current.
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(0).center());
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        QVERIFY(w->ModoAlta() && !w->ModoNovedad());
        QCOMPARE(QApplication::focusWidget(), w->Buso(QStringLiteral("serie")));

        // the next free code, also kept in the record padded to its width
        QCOMPARE(w->Buso(QStringLiteral("CODIGO"))->text(), QStringLiteral("104"));
        // The record keeps the code at its width of 15: "104" plus 12 spaces.
        QCOMPARE(r.Valor(RegistroBien::Codigo), QStringLiteral("104") + QString(12, u' '));
        QCOMPARE(w->Buso(QStringLiteral("CUENTA_CONTABLE"))->text(), QStringLiteral("1.2.01.03"));
        QCOMPARE(w->Buso(QStringLiteral("CUENTA_EJERCICIO"))->text(), QStringLiteral("5.2.01.03"));
        QCOMPARE(w->Buso(QStringLiteral("CUENTA_ACUMULADA"))->text(), QStringLiteral("1.2.02.03"));
        QCOMPARE(w->Buso(QStringLiteral("FECHA_COMPRA"))->text(), QStringLiteral("15/03/2025"));
        // Costo "1500,5" comes back as "1500,50", and an empty residual value shows as 0,00. An
        // empty Importe stays empty.
        QCOMPARE(w->Buso(QStringLiteral("COSTO"))->text(), QStringLiteral("1500,50"));
        QCOMPARE(w->Buso(QStringLiteral("VALOR_RESIDUAL"))->text(), QStringLiteral("0,00"));
        QCOMPARE(w->Buso(QStringLiteral("IMPORTE"))->text(), QString());
        QCOMPARE(w->Buso(QStringLiteral("VIDA_UTIL"))->text(), QStringLiteral("5"));
        QCOMPARE(w->Buso(QStringLiteral("PORCENTAJE"))->text(), QStringLiteral("20"));
        QCOMPARE(w->Buso(QStringLiteral("DESCRIPCION"))->text(), QStringLiteral("Notebook"));
        QCOMPARE(w->Buso(QStringLiteral("UBICACION"))->text(), QString());
        QCOMPARE(w->Buso(QStringLiteral("VALOR_RECUPERO"))->text(), QStringLiteral("100,00"));
        // The two improvement fields show the record's padded value as stored: "2" at width 3, and
        // "50" at width 15.
        QCOMPARE(w->Buso(QStringLiteral("NOVEDAD_VIDA_UTIL"))->text(), QStringLiteral("2  "));
        QCOMPARE(w->Buso(QStringLiteral("NOVEDAD_PORCENTAJE"))->text(),
                 QStringLiteral("50") + QString(13, u' '));
        // The improvement, its description and the series are never carried over, so a new asset
        // starts them empty.
        for (const char* campo :
             {"NOVEDAD_ID", "NOVEDAD_DETALLE", "NOVEDAD_FECHA", "NOVEDAD_IMPORTE", "SERIE"})
            QCOMPARE(w->Buso(QString::fromLatin1(campo))->text(), QString());

        // a new asset: the improvement frame is hidden and its label shows
        QVERIFY(!w->frmBusoNovedades->isVisible());
        QVERIFY(w->LblMensajeNovedad->isVisible());
        QVERIFY(Habilitado(w->Buso(QStringLiteral("SERIE"))) && Habilitado(w->Buso(QStringLiteral("COSTO"))));
        QVERIFY(!Habilitado(w->Buso(QStringLiteral("FECHA_BAJA"))));
    }

    // Alta before any asset was accepted in the process: empty fields, a residual value of 0.
    void altaSinAceptadoPrevio() {
        // init cleared the shared record, so Alta has nothing to carry. Only the next code and a
        // residual value of 0.00 in the default locale appear.
        auto w = abrir();
        w->SSTab1->setCurrentIndex(0);
        QTest::mouseClick(w->CmdAlta, Qt::LeftButton);
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        QCOMPARE(w->Buso(QStringLiteral("CODIGO"))->text(), QStringLiteral("104"));
        QCOMPARE(w->Buso(QStringLiteral("VALOR_RESIDUAL"))->text(), QStringLiteral("0.00"));
        for (const char* campo : {"CUENTA_CONTABLE", "CUENTA_EJERCICIO", "COSTO", "VALOR_RECUPERO",
                                  "VIDA_UTIL", "NOVEDAD_VIDA_UTIL", "NOVEDAD_PORCENTAJE", "MOTIVO"})
            QCOMPARE(w->Buso(QString::fromLatin1(campo))->text(), QString());
        QCOMPARE(QApplication::focusWidget(), w->Buso(QStringLiteral("serie")));
    }

    // The two sets of enabled states, and the purchase date emptied by both.
    void habilitaBienDeUso_data() {
        QTest::addColumn<bool>("nuevo");
        QTest::newRow("nuevo") << true;
        QTest::newRow("existente") << false;
    }
    void habilitaBienDeUso() {
        QFETCH(bool, nuevo);
        auto w = abrir();
        // A date is set first so the case can see both modes empty it.
        w->Buso(QStringLiteral("FECHA_COMPRA"))->setText(QStringLiteral("01/01/2025"));
        // The editor's modes are set to match the enabling about to be applied: new means Alta,
        // and existing means the other mode.
        w->Motor().AsignarModos(nuevo, !nuevo);
        w->Habilita_BienDeUso(nuevo);

        QCOMPARE(w->Buso(QStringLiteral("FECHA_COMPRA"))->text(), QString());
        QVERIFY(Habilitado(w->Buso(QStringLiteral("CODIGO"))));
        for (const char* campo : {"CUENTA_CONTABLE", "CUENTA_EJERCICIO", "CUENTA_ACUMULADA", "Porcentaje",
                                  "Novedad_Porcentaje", "NOVEDAD_ID", "Fecha_Revaluacion", "Importe"})
            QVERIFY2(!Habilitado(w->Buso(QString::fromLatin1(campo))), campo);
        // The purchase data is editable only for a new asset, and the write-off fields only for an
        // existing one.
        for (const char* campo : {"Costo", "Valor_Residual", "Periodo", "Vida_Util", "UBICACION",
                                  "DESCRIPCION", "AFECTA", "FECHA_COMPRA", "VALOR_RECUPERO", "Serie"})
            QVERIFY2(Habilitado(w->Buso(QString::fromLatin1(campo))) == nuevo, campo);
        for (const char* campo : {"FECHA_BAJA", "motivo"})
            QVERIFY2(Habilitado(w->Buso(QString::fromLatin1(campo))) == !nuevo, campo);
        for (const char* campo :
             {"Novedad_Fecha", "Novedad_Importe", "Novedad_VIDA_UTIL", "Novedad_Detalle", "unegocio"})
            QVERIFY2(Habilitado(w->Buso(QString::fromLatin1(campo))), campo);
        QVERIFY(Habilitado(w->FrmBusoDatosCompra));
        QCOMPARE(w->frmBusoNovedades->isVisible(), !nuevo);
        QCOMPARE(w->LblMensajeNovedad->isVisible(), nuevo);
    }

    // An asset loaded by its code, with the amounts in the regional format.
    void cargaDeUnBien_data() {
        // Row " 101 " shows that the code is matched after trimming, and 102 shows a large amount
        // without grouping. Row 103 shows that NULL columns load as empty text, with no zero or
        // date filled in.
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("esperado"); // IMPORTE, VALOR_RECUPERO, FECHA_REVALUACION, NOVEDAD_ID
        for (Motor m : BaseDePrueba::Disponibles()) {
            const char* n = BaseDePrueba::NombreMotor(m);
            QTest::addRow("%s punto", n) << m << "C"
                                         << "101" << QStringList{"1500.00", "1250.50", "31/12/2025", "5"};
            QTest::addRow("%s coma", n) << m << "es_AR"
                                        << " 101 " << QStringList{"1500,00", "1250,50", "31/12/2025", "5"};
            QTest::addRow("%s sin agrupar", n)
                << m << "es_AR"
                << "102" << QStringList{"1234567,50", "0,00", "31/12/2025", "1"};
            QTest::addRow("%s nulos", n) << m << "C"
                                         << "103" << QStringList{"", "", "", "1"};
        }
    }
    void cargaDeUnBien() {
        QFETCH(Motor, motor);
        QFETCH(QString, region);
        QFETCH(QString, codigo);
        QFETCH(QStringList, esperado);
        LibFunciones::setLocale(QLocale(region));
        auto w = abrir(motor);
        // Aceptar is disabled beforehand so the case can see the load enable it.
        w->CmdBusoAceptar->setEnabled(false);
        w->Buso(QStringLiteral("CODIGO"))->setText(codigo);
        // CODIGO and UNEGOCIO are set to values the load must leave as they are.
        w->Buso(QStringLiteral("UNEGOCIO"))->setText(QStringLiteral("XX"));
        // The editor is put in the mode of an existing asset before the load, as Modificar would
        // leave it.
        w->Motor().AsignarModos(false, true);
        w->Habilita_BienDeUso(false);
        w->AsignarDatosBien();

        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        QCOMPARE(w->Buso(QStringLiteral("IMPORTE"))->text(), esperado[0]);
        QCOMPARE(w->Buso(QStringLiteral("VALOR_RECUPERO"))->text(), esperado[1]);
        QCOMPARE(w->Buso(QStringLiteral("FECHA_REVALUACION"))->text(), esperado[2]);
        QCOMPARE(w->Buso(QStringLiteral("NOVEDAD_ID"))->text(), esperado[3]);
        QVERIFY(Habilitado(w->CmdBusoAceptar));
        // untouched by the load
        QCOMPARE(w->Buso(QStringLiteral("CODIGO"))->text(), codigo);
        QCOMPARE(w->Buso(QStringLiteral("UNEGOCIO"))->text(), QStringLiteral("XX"));
        if (codigo.trimmed() == QStringLiteral("103")) {
            QCOMPARE(w->Buso(QStringLiteral("UBICACION"))->text(), QString());
            QCOMPARE(w->Buso(QStringLiteral("SERIE"))->text(), QStringLiteral("SIN-REV"));
            QCOMPARE(w->Buso(QStringLiteral("FECHA_COMPRA"))->text(), QStringLiteral("02/01/2025"));
            QCOMPARE(w->Buso(QStringLiteral("PERIODO"))->text(), QStringLiteral("2025"));
            QCOMPARE(w->Buso(QStringLiteral("CUENTA_ACUMULADA"))->text(), QStringLiteral("1.2.02.03"));
            QCOMPARE(w->Buso(QStringLiteral("PORCENTAJE"))->text(), QStringLiteral("33.33"));
        }
        if (codigo.trimmed() == QStringLiteral("101")) {
            QCOMPARE(w->Buso(QStringLiteral("UBICACION"))->text(), QStringLiteral("Depósito"));
            QCOMPARE(w->Buso(QStringLiteral("VIDA_UTIL"))->text(), QStringLiteral("10"));
            // Costo and residual value are expected as stored, without decimals, unlike IMPORTE
            // and VALOR_RECUPERO, which take the locale's two-decimal format.
            QCOMPARE(w->Buso(QStringLiteral("COSTO"))->text(), QStringLiteral("2500"));
            QCOMPARE(w->Buso(QStringLiteral("VALOR_RESIDUAL"))->text(), QStringLiteral("300"));
        }
    }

    // A code the register does not hold loads only the two depreciation accounts of the account
    // in the asset-account field; nothing else changes and nothing fails.
    void cargaDeUnCodigoInexistente_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("ejercicio");
        QTest::addColumn<QString>("acumulada");
        // Each row gives a code and an account, and the two depreciation accounts expected back.
        QTest::newRow("número") << "999999"
                                << "1.2.01.01"
                                << "5.2.01.01"
                                << "1.2.02.01";
        // A code with single quotes finds no asset, raises no message and loads only the accounts,
        // like a plain missing number.
        QTest::newRow("texto con comilla") << "1' OR '1'='1"
                                           << "1.2.01.02"
                                           << "5.2.01.02"
                                           << "1.2.02.02";
        // An account that is not in the chart, containing a quote, leaves both depreciation
        // accounts empty without a message.
        QTest::newRow("cuenta inexistente") << "999999"
                                            << "9.9'9"
                                            << ""
                                            << "";
    }
    void cargaDeUnCodigoInexistente() {
        QFETCH(QString, codigo);
        QFETCH(QString, cuenta);
        QFETCH(QString, ejercicio);
        QFETCH(QString, acumulada);
        auto w = abrir();
        w->CmdBusoAceptar->setEnabled(false);
        w->Buso(QStringLiteral("CODIGO"))->setText(codigo);
        w->Buso(QStringLiteral("CUENTA_CONTABLE"))->setText(cuenta);
        // NOVEDAD_ID is given a value the load must not overwrite when no asset is found.
        w->Buso(QStringLiteral("NOVEDAD_ID"))->setText(QStringLiteral("7"));
        w->AsignarDatosBien();
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        QCOMPARE(w->Buso(QStringLiteral("CUENTA_EJERCICIO"))->text(), ejercicio);
        QCOMPARE(w->Buso(QStringLiteral("CUENTA_ACUMULADA"))->text(), acumulada);
        QCOMPARE(w->Buso(QStringLiteral("CUENTA_CONTABLE"))->text(), cuenta);
        QCOMPARE(w->Buso(QStringLiteral("SERIE"))->text(), QString());
        QCOMPARE(w->Buso(QStringLiteral("NOVEDAD_ID"))->text(), QStringLiteral("7"));
        // Aceptar stays disabled when no asset is loaded.
        QVERIFY(!Habilitado(w->CmdBusoAceptar));
    }

    // Loading with the connection gone: the data layer reports it, the load then stops at the
    // first field it cannot read (Abort), and the editor keeps what it had.
    void cargaSinConexion() {
        // A separate session is used so that closing its connection leaves the shared per-engine
        // sessions usable.
        Sesion propia(Motor::SQLite);
        int terminaSesion = 0;
        // The data layer's end-of-program callback is replaced, so a failed query counts a call
        // instead of ending the run.
        propia.db.TerminarPrograma = [&](int, const QString&) { ++terminaSesion; };
        auto w = std::make_unique<FrmQeltrano>(propia.db);
        w->IniciarSesion = nullptr;
        w->TerminarPrograma = [this] { ++terminaciones_; };
        w->Form_Load();
        w->Buso(QStringLiteral("CODIGO"))->setText(QStringLiteral("101"));
        w->Buso(QStringLiteral("DESCRIPCION"))->setText(QStringLiteral("sin tocar"));
        // The connection is closed after Form_Load, so only the asset load meets it closed.
        propia.db.gCnn.Close();
        w->AsignarDatosBien();
        // Two messages are expected: the data layer's, whose title names AbrirRecordset, and the
        // editor's, whose text names AsignarDatosBien.
        QCOMPARE(dialogos_->mensajes.size(), 2);
        QVERIFY(dialogos_->mensajes[0].titulo.contains(QStringLiteral("AbrirRecordset")));
        QVERIFY(dialogos_->mensajes[1].texto.contains(QStringLiteral("AsignarDatosBien")));
        QCOMPARE(w->Buso(QStringLiteral("DESCRIPCION"))->text(), QStringLiteral("sin tocar"));
        QCOMPARE(terminaciones_, 0);
    }

    // Reset then the initial-load set-up (the order after a save): next code, today's date, the
    // sheet shown, the focus in the asset account.
    void listoParaElSiguiente() {
        auto w = abrir();
        w->Buso(QStringLiteral("DESCRIPCION"))->setText(QStringLiteral("algo"));
        w->Buso(QStringLiteral("COSTO"))->setFocus();
        // Inicializa empties the fields, and Datos_CargaInicial then fills the next code, today's
        // date and the zero amounts; this test checks them in that order.
        w->Inicializa();
        w->Datos_CargaInicial();
        QVERIFY(dialogos_->mensajes.isEmpty());
        QCOMPARE(w->Buso(QStringLiteral("CODIGO"))->text(), QStringLiteral("104"));
        // Today's date is shown as dd/MM/yyyy and must also pass the program's own date check.
        QCOMPARE(w->Buso(QStringLiteral("FECHA_COMPRA"))->text(),
                 QDate::currentDate().toString("dd/MM/yyyy"));
        QVERIFY(LibFunciones::EsFecha(w->Buso(QStringLiteral("FECHA_COMPRA"))->text()));
        QCOMPARE(w->Buso(QStringLiteral("VALOR_RECUPERO"))->text(), QStringLiteral("0.00"));
        QCOMPARE(w->Buso(QStringLiteral("DESCRIPCION"))->text(), QString());
        QCOMPARE(w->Buso(QStringLiteral("COSTO"))->text(), QString());
        QVERIFY(w->FrmCalculo->isVisible());
        QVERIFY(!w->LblMensajeDepreciable->isVisible());
        QCOMPARE(w->Calculo(QStringLiteral("COEFICIENTE"))->text(), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), w->Buso(QStringLiteral("CUENTA_CONTABLE")));
    }

    // The improvement's description is a box of several lines: a long text wraps, the arrow keys
    // move between its lines, and Enter moves on to the next field as in every other field.
    void descripcionDeMejoraEnVariasLineas() {
        // The active year is set to 2026 before the window opens.
        CNStuffContable::PeriodoActual = QStringLiteral("2026");
        auto w = abrir();
        QLineEdit* codigo = w->Buso(QStringLiteral("CODIGO"));
        codigo->setText(QStringLiteral("101"));
        codigo->setFocus();
        // Enter on the code loads asset 101 as an existing asset, which shows the improvement
        // frame with its description box.
        QTest::keyClick(codigo, Qt::Key_Return);
        // The improvement description is a CajaVariasLineas held in the QLineEdit array; the cast
        // fails, and the check with it, if the field is a plain QLineEdit.
        auto* caja = qobject_cast<CajaVariasLineas*>(w->Buso(QStringLiteral("Novedad_Detalle")));
        QVERIFY(caja);
        QVERIFY(caja->isVisible() && Habilitado(caja));
        caja->setFocus();
        const QString texto = QStringLiteral(
            "Tapizado completo de los asientos con cuero sintetico y cambio de todas las ruedas");
        QTest::keyClicks(caja, texto);
        QCOMPARE(caja->text(), texto);
        // More than one visible line shows that the long text wrapped rather than scrolled
        // sideways.
        QVERIFY(caja->LineasVisibles() > 1);
        QTest::keyClick(caja, Qt::Key_Home);
        QCOMPARE(caja->cursorPosition(), 0);
        // Down must move the cursor to a point inside the text, on the next line, and Up must
        // bring it back to 0.
        QTest::keyClick(caja, Qt::Key_Down);
        QVERIFY(caja->cursorPosition() > 0 && caja->cursorPosition() < texto.size());
        QTest::keyClick(caja, Qt::Key_Up);
        QCOMPARE(caja->cursorPosition(), 0);
        QTest::keyClick(caja, Qt::Key_Return);
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        QCOMPARE(QApplication::focusWidget(), w->Buso(QStringLiteral("Novedad_Vida_Util")));
        // Enter moved the focus to the next field, and the typed text reached the editor state
        // whole.
        QCOMPARE(w->Motor().Valor(QStringLiteral("NOVEDAD_DETALLE")), texto);
    }

    // The record keeps each field at its width, left-aligned; unassigned fields read empty.
    void registroBien_data() {
        // The table holds 24 widths, one per field in RegistroBien's order, and -1 marks a field
        // without a fixed width. It must grow with RegistroBien::CantidadCampos, since the loop
        // reads one entry per field.
        QTest::addColumn<int>("campo");
        QTest::addColumn<int>("ancho");
        const int anchos[] = {15,  15,  15, 15, 10, 15, 15, 10,  15, 3,  4, 255,
                              255, 255, 10, -1, 15, 10, 15, 255, 15, 20, 3, 15};
        for (int i = 0; i < RegistroBien::CantidadCampos; ++i)
            QTest::addRow("campo %d", i) << i << anchos[i];
    }
    // A fresh record reads empty through Texto and as ancho NUL characters through Valor. " ab"
    // reads back trimmed through Texto, while Valor keeps the leading space, padded to the width.
    // A value that is too long is cut to the width: width 15 with 20 'x' keeps 15. A field without
    // a width keeps the value exactly as assigned.
    void registroBien() {
        QFETCH(int, campo);
        QFETCH(int, ancho);
        const auto c = RegistroBien::Campo(campo);
        RegistroBien r;
        QCOMPARE(RegistroBien::Ancho(c), ancho);
        QCOMPARE(r.Texto(c), QString());
        QCOMPARE(r.Valor(c), ancho < 0 ? QString() : QString(ancho, QChar(0)));
        r.Asignar(c, QStringLiteral(" ab"));
        QCOMPARE(r.Texto(c), QStringLiteral("ab"));
        if (ancho < 0) {
            QCOMPARE(r.Valor(c), QStringLiteral(" ab"));
            return;
        }
        QCOMPARE(r.Valor(c).size(), ancho);
        QVERIFY(r.Valor(c).startsWith(QStringLiteral(" ab")));
        r.Asignar(c, QString(ancho + 5, u'x'));
        QCOMPARE(r.Valor(c), QString(ancho, u'x'));
    }
};

QTEST_MAIN(TstFrmQeltrano)
#include "tst_frmqeltrano.moc"
