// Field validation in the real editor on a demo database, driven by typing and Enter: every
// rule's message exactly as the operator reads it, what a valid value sets off in the editor,
// the depreciation sheet, amounts and percentages in point and comma locales, run-time errors
// inside the validation, and the whole-editor validation with its three orders.
#include "EditorDePrueba.h"

#include "DialogosGuionados.h"
#include "LibFunciones.h"
#include "Pasos.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <map>

namespace {

using Motor = BaseDePrueba::Motor;

// Title every rule's message must carry; errorDeEjecucion checks that no box shown during a
// run-time error has it, so the run-time error report never passes for a rule's message.
const QString Titulo = QStringLiteral("Aviso al Operador...");

} // namespace

// Each test drives a real editor on a demo database and reads the boxes it showed through the
// scripted dialogs, which replace the message boxes, the calendar and the error answers with
// queues.
class TstValidacion : public QObject {
    Q_OBJECT

    std::map<Motor, std::unique_ptr<SesionDelRegistro>> sesiones_;
    // Created anew by init and dropped by cleanup, so each test starts with an empty list of
    // messages and empty date and answer queues.
    std::unique_ptr<DialogosGuionados> dialogos_;

    // Opens one session per engine the first time a test asks for it and reuses it in every later
    // test. The extra account is therefore inserted once per session, and a failed insert stops
    // the whole run through qFatal.
    DB_Dll& db(Motor motor = Motor::SQLite) {
        // operator[] leaves a null pointer for an engine not seen yet, so the check below is what
        // creates the session.
        auto& s = sesiones_[motor];
        if (!s) {
            s = std::make_unique<SesionDelRegistro>(motor);
            // an asset account without depreciation accounts (the demo's land has them)
            if (!s->base.Ejecutar(QStringLiteral(
                    "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, BIENES, DADA_DE_BAJA, BLOQUEO, AJUSTE) "
                    "VALUES ('1.2.01.09', 'Obras en curso', 0, 1, 0, 0, 0)")))
                qFatal("no se pudo agregar la cuenta 1.2.01.09");
        }
        return s->db;
    }

    // The field named "COLUMNA" (asset fields) or "c:COLUMNA" (sheet fields).
    static QLineEdit* Campo(FrmQeltrano& w, const QString& nombre) {
        // The prefix is stripped before the lookup: "c:DEP_EJERCICIO" asks the sheet for
        // "DEP_EJERCICIO"; a name without it always goes to the asset fields.
        return nombre.startsWith(QStringLiteral("c:")) ? w.Calculo(nombre.mid(2)) : w.Buso(nombre);
    }

    // The editor in the given state: "ninguno" as opened, "alta" a new asset, "novedad" asset 2
    // loaded by its code, "planilla" as opened with the depreciation sheet shown.
    std::unique_ptr<FrmQeltrano> editorEn(const QString& modo, Motor motor = Motor::SQLite) {
        // Every mode starts from a freshly opened editor on the engine's shared session.
        auto w = AbrirEditor(db(motor));
        if (modo == QStringLiteral("alta")) {
            // The new-asset mode is set directly, not by typing a free code, so these rows do not
            // depend on which codes the register already holds.
            w->Motor().AsignarModos(true, false);
            w->Habilita_BienDeUso(true);
        } else if (modo == QStringLiteral("novedad")) {
            // The improvement mode is reached the way an operator reaches it: code 2 and Enter, so
            // the code's own validation loads that asset.
            QLineEdit* codigo = w->Buso(QStringLiteral("CODIGO"));
            codigo->setText(QStringLiteral("2"));
            codigo->setFocus();
            QTest::keyClick(codigo, Qt::Key_Return);
        } else if (modo == QStringLiteral("planilla")) {
            // The sheet is only shown; "meses con la planilla oculta" relies on the sheet rules
            // being skipped while it stays hidden.
            w->FrmCalculo->show();
        }
        return w;
    }

    // An empty message means the field must pass: no box at all and no error flag. Otherwise
    // exactly one box, with the operator's title, the critical icon and only an OK button, the
    // error flag raised and the focus left on the field.
    void verificarRechazo(FrmQeltrano& w, QLineEdit* campo, const QString& mensaje) {
        if (mensaje.isEmpty()) {
            QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
            QVERIFY(!w.HayError());
            return;
        }
        // Exactly one: a rule that shows its box twice, or a second rule that fires after it,
        // fails here.
        QCOMPARE(dialogos_->mensajes.size(), 1);
        QCOMPARE(dialogos_->ultimo().texto, mensaje);
        QCOMPARE(dialogos_->ultimo().titulo, Titulo);
        QCOMPARE(dialogos_->ultimo().icono(), int(Estilo::Critico));
        QCOMPARE(dialogos_->ultimo().botones(), int(Estilo::SoloAceptar));
        QVERIFY(w.HayError());
        QCOMPARE(QApplication::focusWidget(), campo); // the focus stays on the rejected field
    }

  private slots:
    void init() {
        dialogos_ = std::make_unique<DialogosGuionados>();
        LibFunciones::resetLocale();
        // The active year the date rows are measured against: 02/01/2027 and 01/01/2027 fall after
        // it, and 01/01/2026 is its first day.
        CNStuffContable::PeriodoActual = QStringLiteral("2026");
    }
    // The locale is reset again so that a region test's comma separator does not reach the next
    // test.
    void cleanup() {
        dialogos_.reset();
        LibFunciones::resetLocale();
    }

    // One rule at a time: the state, the fields set before, the text typed and Enter.
    void regla_data() {
        QTest::addColumn<QString>("modo");
        // Each entry is written with setText, so these values are in place without being
        // validated.
        QTest::addColumn<QStringList>("antes"); // "COLUMNA=texto"
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");     // empty: the field passes
        QTest::addColumn<QStringList>("despues"); // "COLUMNA=texto" checked afterwards
        // Tomorrow is computed at run time, so "fecha de mañana" is always one day ahead of
        // whatever day the test runs.
        const QString manana = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
        // Turns the C strings into QStrings and fills one row; despues defaults to empty, meaning
        // nothing is checked afterwards.
        auto fila = [](const char* nombre, const char* modo, QStringList antes, const char* campo,
                       const QString& texto, const char* mensaje, QStringList despues = {}) {
            QTest::newRow(nombre) << QString::fromUtf8(modo) << antes << QString::fromUtf8(campo) << texto
                                  << QString::fromUtf8(mensaje) << despues;
        };
        // cost and recovery value
        fila("costo texto", "alta", {}, "COSTO", "abc", "El Costo informado no es válido!!!");
        // An empty cost gets the not-valid message like text does; only a figure equal to zero
        // gets the must-inform one.
        fila("costo vacío", "alta", {}, "COSTO", "", "El Costo informado no es válido!!!");
        // Compared exactly, the double space included.
        fila("costo cero", "alta", {}, "COSTO", "0", "Debe informar el campo  Costo");
        fila("costo 1500", "alta", {}, "COSTO", "1500", "", {"COSTO=1500.00"});
        // With cost 1000.00, a recovery equal to the cost passes and 1000.01 is refused, so only a
        // strictly greater value is rejected.
        fila("recupero igual", "alta", {"COSTO=1000.00", "VIDA_UTIL=5"}, "VALOR_RECUPERO", "1000", "",
             {"VALOR_RECUPERO=1000.00"});
        fila("recupero un centavo más", "alta", {"COSTO=1000.00", "VIDA_UTIL=5"}, "VALOR_RECUPERO", "1000.01",
             "El Valor de Recupero no puede ser mayor que el costo");
        // free texts
        fila("ubicación", "alta", {}, "UBICACION", "", "Debe informar el campo ");
        fila("afectado a", "alta", {}, "AFECTA", "", "Debe informar el campo ");
        fila("descripción", "alta", {}, "DESCRIPCION", "", "Debe Ingresar una Descripción");
        // useful life and percentage
        fila("vida vacía", "alta", {}, "VIDA_UTIL", "", "Debe informar la vida útil del Bien de Uso");
        fila("vida texto", "alta", {}, "VIDA_UTIL", "x", "El campo Ingresado no es válido");
        // The percentage is 100 divided by the life: 100/3 shows as 33.3333333333333 and 100/4 as
        // 25, with no forced decimals.
        fila("vida 3", "alta", {"PERIODO=2024"}, "VIDA_UTIL", "3", "", {"PORCENTAJE=33.3333333333333"});
        fila("vida 4", "alta", {}, "VIDA_UTIL", "4", "", {"PORCENTAJE=25"});
        // A life of 0 is accepted and turns the percentage to 0.00 and clears a recovery of 50.00
        // to 0.00.
        fila("vida 0", "alta", {"PERIODO=2024", "VALOR_RECUPERO=50.00"}, "VIDA_UTIL", "0", "",
             {"PORCENTAJE=0.00", "VALOR_RECUPERO=0.00"});
        // identification and business unit
        fila("serie vacía", "alta", {}, "SERIE", "", "Debe informar el Campo!!!");
        // Typed in lower case and still refused as a repeat of an identification in the demo
        // register.
        fila("serie repetida", "alta", {}, "SERIE", "ab123cd",
             "Ya existe un Bien de Uso con esta identificación");
        // The same identification in upper case passes when the editor is not making a new asset.
        fila("serie repetida fuera de alta", "ninguno", {}, "SERIE", "AB123CD", "");
        fila("unidad inexistente", "alta", {}, "UNEGOCIO", "9", "Unidad de negocio incorrecta!!!");
        // "2" is accepted as typed, without the leading blanks the unit shows when the editor
        // fills it itself ("   1" in codigo).
        fila("unidad sin blancos", "alta", {}, "UNEGOCIO", "2", "");
        // accounts
        fila("cuenta vacía", "ninguno", {}, "CUENTA_CONTABLE", "",
             "La cuenta informada no tiene una Cuenta de Depreciacion del Ejercicio");
        // The account db() inserts: an asset account with no depreciation accounts.
        fila("cuenta sin depreciación", "ninguno", {}, "CUENTA_CONTABLE", "1.2.01.09",
             "La cuenta informada no tiene una Cuenta de Depreciacion del Ejercicio");
        fila("cuenta sin acumulada", "ninguno", {}, "CUENTA_CONTABLE", "1.2.01.08",
             "La cuenta informada no tiene una Cuenta de Depreciacion Acumulada");
        // Per the row names, a blocked account and a written-off one get the same message as one
        // that does not exist.
        fila("cuenta bloqueada", "ninguno", {}, "CUENTA_CONTABLE", "1.2.01.05",
             "La cuenta informada no existe!!!");
        fila("cuenta dada de baja", "ninguno", {}, "CUENTA_CONTABLE", "1.2.01.06",
             "La cuenta informada no existe!!!");
        // A quote in the typed account ends in the rule's own message.
        fila("cuenta con comilla", "ninguno", {}, "CUENTA_CONTABLE", "1'2",
             "La cuenta informada no tiene una Cuenta de Depreciacion del Ejercicio");
        // A valid account fills both depreciation accounts and also puts 6, the next code on the
        // demo register, in CODIGO; validandoTodoPermanece checks that this renumbering stops
        // after the whole-editor validation.
        fila("cuenta válida", "ninguno", {}, "CUENTA_CONTABLE", "1.2.01.02", "",
             {"CUENTA_EJERCICIO=5.2.01.02", "CUENTA_ACUMULADA=1.2.02.02", "CODIGO=6"});
        // These two fields have their own lower-case messages, distinct from the asset account's.
        fila("ejercicio vacía", "ninguno", {}, "CUENTA_EJERCICIO", "",
             "La cuenta informada no tiene una cuenta de depreciacion de ejercicio");
        fila("acumulada vacía", "ninguno", {}, "CUENTA_ACUMULADA", "",
             "La cuenta informada no tiene una cuenta de depreciacion acumulada");
        fila("ejercicio inexistente", "ninguno", {}, "CUENTA_EJERCICIO", "9.9",
             "La cuenta informada no existe!!!");
        // The asset's account is set first so the accumulated account can be compared against it.
        fila("acumulada igual a la del bien", "ninguno", {"CUENTA_CONTABLE=1.2.01.02"}, "CUENTA_ACUMULADA",
             "1.2.01.02", "Esta Cuenta no puede ser la cuenta contable");
        // purchase date and fiscal year
        fila("fecha inválida", "ninguno", {}, "FECHA_COMPRA", "31/02/2024",
             "La fecha ingresada no es válida");
        fila("fecha de mañana", "ninguno", {}, "FECHA_COMPRA", manana,
             "La fecha de compra no puede ser mayor a la fecha actual");
        // The purchase date is preset without validation, and it is typing the description that
        // checks it against the active year; the message ends in a space.
        fila("fecha tras el ejercicio activo", "alta", {"FECHA_COMPRA=02/01/2027"}, "DESCRIPCION", "Sillas",
             "La fecha ingresada es mayor al ejercicio activo! ");
        fila("ejercicio vacío", "alta", {}, "PERIODO", "", "Debe informar el Ejercicio de compra");
        // A year past the last one created is refused before the date is compared with it.
        fila("ejercicio no creado", "alta", {"FECHA_COMPRA=15/03/2024"}, "PERIODO", "2030",
             "El Periodo informado es Mayor al último creado");
        // A date inside a registered year other than the one typed gets "periodo"; a date outside
        // every year gets "ejercicio" in the next row.
        fila("ejercicio de otra fecha", "alta", {"FECHA_COMPRA=15/03/2024"}, "PERIODO", "2025",
             "La fecha ingresada no pertenece al periodo informado");
        fila("fecha fuera de todo ejercicio", "alta", {"FECHA_COMPRA=15/03/2019"}, "PERIODO", "2024",
             "La fecha de compra no pertenece al ejercicio informado");
        // A date and a year both outside the registered years pass together.
        fila("fecha y ejercicio no registrados", "alta", {"FECHA_COMPRA=15/03/2019"}, "PERIODO", "2019", "");
        // write-off
        fila("baja inválida", "novedad", {}, "FECHA_BAJA", "x", "Debe Ingresar una Fecha válida");
        fila("baja antes de la compra", "novedad", {}, "FECHA_BAJA", "09/06/2024",
             "La Fecha de baja debe ser Mayor o igual a la fecha de compra");
        // An empty write-off date passes: nothing is being written off.
        fila("baja vacía", "novedad", {}, "FECHA_BAJA", "", "");
        // The reason is demanded only once a write-off date is there; the next row leaves it empty
        // with no date and passes.
        fila("motivo faltante", "novedad", {"FECHA_BAJA=01/10/2026"}, "MOTIVO", "",
             "Debe informar un motivo!!!");
        fila("motivo sin baja", "novedad", {}, "MOTIVO", "", "");
        // improvements
        fila("mejora fecha inválida", "novedad", {}, "NOVEDAD_FECHA", "1/13/2025",
             "La fecha ingresada no es válida");
        fila("mejora antes de la compra", "novedad", {}, "NOVEDAD_FECHA", "01/06/2024",
             "La fecha de compra de una novedad no puede ser menor a la de compra del bien");
        fila("mejora tras el ejercicio", "novedad", {}, "NOVEDAD_FECHA", "01/01/2027",
             "La fecha ingresada es mayor al ejercicio activo! ");
        // An empty improvement life gets the generic not-valid message, unlike the asset life's
        // own empty message.
        fila("mejora vida vacía", "novedad", {}, "NOVEDAD_VIDA_UTIL", "", "El campo Ingresado no es válido");
        fila("mejora vida 4", "novedad", {}, "NOVEDAD_VIDA_UTIL", "4", "", {"NOVEDAD_PORCENTAJE=25"});
        // The improvement date is not checked when the editor is not in improvement mode.
        fila("mejora fecha fuera de novedad", "ninguno", {}, "NOVEDAD_FECHA", "x", "");
        // the depreciation sheet
        fila("meses vacío", "planilla", {}, "c:PERIODO_CALCULO", "", "Debe informar la cantidad de meses");
        // Months outside 1 to 12 are refused; both bounds are accepted.
        fila("meses 0", "planilla", {}, "c:PERIODO_CALCULO", "0",
             "El campo debe ser mayor o igual a 1 y menor o igual a 12");
        fila("meses 13", "planilla", {}, "c:PERIODO_CALCULO", "13",
             "El campo debe ser mayor o igual a 1 y menor o igual a 12");
        // With the sheet hidden, an empty month count passes.
        fila("meses con la planilla oculta", "ninguno", {}, "c:PERIODO_CALCULO", "", "");
        fila("coeficiente vacío", "planilla", {}, "c:COEFICIENTE", "", "Debe informar el Coeficiente");
        // Compared exactly as the editor writes it.
        fila("coeficiente cero", "planilla", {}, "c:COEFICIENTE", "0", "El Campo Mayor a cero");
        fila("costo inicio vacío", "planilla", {}, "c:COSTO_INICIO", "", "Debe informar el Costo");
        fila("costo inicio cero", "planilla", {}, "c:COSTO_INICIO", "0", "El costo no puede ser 0");
        fila("depreciación vacía", "planilla", {}, "c:DEP_EJERCICIO", "", "Debe informar el campo");
        // A negative depreciation gets the same message as an empty one.
        fila("depreciación negativa", "planilla", {}, "c:DEP_EJERCICIO", "-1", "Debe informar el campo");
        // With 100.00 for the year and 1000.00 at the start, the accumulated figure must lie
        // between them, both ends included: 99.99 and 1000.01 are refused, 100 and 1000 pass.
        fila("acumulada menor", "planilla", {"c:DEP_EJERCICIO=100.00", "c:COSTO_INICIO=1000.00"},
             "c:DEP_ACUMULADA", "99.99",
             "La depreciación acumulada no puede ser menor a la depreciación del ejercicio");
        fila("acumulada mayor al costo", "planilla", {"c:DEP_EJERCICIO=100.00", "c:COSTO_INICIO=1000.00"},
             "c:DEP_ACUMULADA", "1000.01",
             "La depreciación acumulada debe ser menor o igual al Costo al inicio del Ejercicio");
        fila("acumulada igual a la del ejercicio", "planilla",
             {"c:DEP_EJERCICIO=100.00", "c:COSTO_INICIO=1000.00"}, "c:DEP_ACUMULADA", "100", "",
             {"c:DEP_ACUMULADA=100.00"});
        fila("acumulada igual al costo", "planilla", {"c:DEP_EJERCICIO=100.00", "c:COSTO_INICIO=1000.00"},
             "c:DEP_ACUMULADA", "1000", "");
        fila("cierre inválido", "planilla", {}, "c:FECHA_CIERRE", "x",
             "Debe informar la fecha Cierre del último Ejercicio");
        // The closing date must fall before 01/01/2026, the start of the active year set in init.
        fila("cierre el primer día del ejercicio", "planilla", {}, "c:FECHA_CIERRE", "01/01/2026",
             "La fecha de cierre debe ser menor a la de inicio del ejercicio actual!!!");
        // A 5-year life from 10/05/2010 runs out before the closing 31/12/2020, so the year's
        // depreciation of 99.00 is cleared to 0.00.
        fila("vida agotada al cierre", "planilla",
             {"VIDA_UTIL=5", "FECHA_COMPRA=10/05/2010", "c:DEP_EJERCICIO=99.00"}, "c:FECHA_CIERRE",
             "31/12/2020", "", {"c:DEP_EJERCICIO=0.00"});
    }
    void regla() {
        QFETCH(QString, modo);
        QFETCH(QStringList, antes);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(QStringList, despues);
        auto w = editorEn(modo);
        // The opened editor must not have shown anything, or the one-message check below would
        // count an earlier box.
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        // The name is the text before the first "=" and the value everything after it, so a value
        // may itself hold an "=".
        for (const QString& par : antes)
            Campo(*w, par.section(u'=', 0, 0))->setText(par.section(u'=', 1));
        QLineEdit* control = Campo(*w, campo);
        // A field the mode leaves disabled still gets typed into and validated.
        control->setEnabled(true); // the rule, not the enabling, is under test
        Escribir(control, texto);
        verificarRechazo(*w, control, mensaje);
        // Read after validation, so reformatting and filling by the rule are what gets compared.
        for (const QString& par : despues)
            QCOMPARE(Campo(*w, par.section(u'=', 0, 0))->text(), par.section(u'=', 1));
    }

    // Amounts and percentages follow the regional separator: read as typed, shown without
    // grouping and with two decimals.
    void region_data() {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("otro");
        QTest::addColumn<QString>("esperado");
        // es_AR: the comma is the decimal separator; the result shows two decimals and no
        // thousands grouping.
        QTest::newRow("costo coma") << "es_AR"
                                    << "COSTO"
                                    << "1234567,5"
                                    << "COSTO"
                                    << "1234567,50";
        QTest::newRow("costo punto") << "C"
                                     << "COSTO"
                                     << "1234567.5"
                                     << "COSTO"
                                     << "1234567.50";
        // The percentage also takes the locale's separator and keeps all its digits.
        QTest::newRow("vida coma") << "es_AR"
                                   << "VIDA_UTIL"
                                   << "3"
                                   << "PORCENTAJE"
                                   << "33,3333333333333";
        QTest::newRow("vida punto") << "C"
                                    << "VIDA_UTIL"
                                    << "3"
                                    << "PORCENTAJE"
                                    << "33.3333333333333";
        // 99,5 stays under the preset cost, so it passes and is shown as 99,50.
        QTest::newRow("recupero coma") << "es_AR"
                                       << "VALOR_RECUPERO"
                                       << "99,5"
                                       << "VALOR_RECUPERO"
                                       << "99,50";
    }
    void region() {
        QFETCH(QString, region);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, otro);
        QFETCH(QString, esperado);
        // Set before the editor opens, so both reading and display follow it; cleanup restores it.
        LibFunciones::setLocale(QLocale(region));
        auto w = editorEn(QStringLiteral("alta"));
        // The cost is written in the locale's own format, and the life of 5 makes the asset
        // depreciable, so the recovery field stays open and 99,5 is under the cost.
        w->Buso(QStringLiteral("COSTO"))->setText(LibFunciones::FormatoImporte(2000000));
        w->Buso(QStringLiteral("VIDA_UTIL"))->setText(QStringLiteral("5"));
        Escribir(w->Buso(campo), texto);
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        QCOMPARE(w->Buso(otro)->text(), esperado);
    }

    // A figure typed with the other decimal separator, or with group separators out of their
    // places, is refused with the field's own message: under es_AR "1234.50" is not 123450.
    void regionRechaza_data() {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        // Under es_AR the point is not a decimal separator, so "1234.50" is neither 1234.50 nor
        // 123450.
        QTest::newRow("costo con punto decimal") << "es_AR" << "COSTO" << "1234.50" << "El Costo informado no es válido!!!";
        // Group separators must stand every three digits; a group of four is refused.
        QTest::newRow("costo con grupo de cuatro") << "es_AR" << "COSTO" << "1.2345,00" << "El Costo informado no es válido!!!";
        QTest::newRow("costo con coma decimal") << "C" << "COSTO" << "1234,5" << "El Costo informado no es válido!!!";
        // the depreciation sheet's amounts, each with its own message, never a run-time error's
        QTest::newRow("acumulada con punto decimal") << "es_AR"
                                                     << "c:DEP_ACUMULADA"
                                                     << "729.17"
                                                     << "La Depreciación Acumulada informada no es válida!!!";
        // The sheet's amounts each get their own wording, not a shared message or a run-time error
        // box.
        QTest::newRow("costo al inicio con letras")
            << "es_AR"
            << "c:COSTO_INICIO"
            << "12a"
            << "El Costo al inicio del Ejercicio informado no es válido!!!";
        QTest::newRow("acumulada con coma decimal") << "C"
                                                    << "c:DEP_ACUMULADA"
                                                    << "729,17"
                                                    << "La Depreciación Acumulada informada no es válida!!!";
    }
    void regionRechaza() {
        QFETCH(QString, region);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        LibFunciones::setLocale(QLocale(region));
        auto w = editorEn(QStringLiteral("alta"));
        // Shown so that the sheet's rules run; with it hidden the "c:" fields are not checked.
        w->FrmCalculo->show();
        QLineEdit* control = Campo(*w, campo);
        Escribir(control, texto);
        verificarRechazo(*w, control, mensaje);
        // A refused figure is left exactly as typed, neither reformatted nor cleared.
        QCOMPARE(control->text(), texto);
    }

    // The identification's duplicate check cannot be made (the register's column is gone): after
    // the database's error the field is refused with its message, never taken as new.
    void comprobacionFallida() {
        // A session of its own, outside the shared map, so the renamed column stays out of every
        // other test's database.
        SesionDelRegistro sesion(Motor::SQLite);
        // With the column renamed, the query behind the duplicate check fails against the
        // database.
        QVERIFY(sesion.base.Ejecutar(
            QStringLiteral("ALTER TABLE MA_BIENES RENAME COLUMN SERIE TO SERIE_OCULTA")));
        auto w = AbrirEditor(sesion.db);
        // New-asset mode, set as editorEn does, because the duplicate check runs in that mode.
        w->Motor().AsignarModos(true, false);
        w->Habilita_BienDeUso(true);
        QLineEdit* serie = w->Buso(QStringLiteral("SERIE"));
        Escribir(serie, QStringLiteral("X-1"));
        QVERIFY(w->HayError());
        // The message starts with this fixed text; the database's own error text that follows
        // varies by engine, so only the start is compared.
        QVERIFY2(dialogos_->ultimo().texto.startsWith(QStringLiteral("No se pudo comprobar el dato en la base de datos: ")),
                 qPrintable(dialogos_->ultimo().texto));
        QCOMPARE(QApplication::focusWidget(), serie);
    }

    // The months name their period.
    void mesesDelPeriodo_data() {
        QTest::addColumn<QString>("meses");
        QTest::addColumn<QString>("periodo");
        // In these rows only 3 and 12 name their own period; 1 and 6 both show Mensual.
        QTest::newRow("1") << "1"
                           << "Mensual";
        QTest::newRow("3") << "3"
                           << "Trimestral";
        QTest::newRow("6") << "6"
                           << "Mensual";
        QTest::newRow("12") << "12"
                            << "Anual";
    }
    void mesesDelPeriodo() {
        QFETCH(QString, meses);
        QFETCH(QString, periodo);
        auto w = editorEn(QStringLiteral("planilla"));
        Escribir(w->Calculo(QStringLiteral("PERIODO_CALCULO")), meses);
        QVERIFY(dialogos_->mensajes.isEmpty());
        QCOMPARE(w->lblDescPeriodo->text(), periodo);
    }

    // The depreciation of the year: (cost - recovery) x coefficient, at the yearly percentage
    // for the months, rounded to two decimals; an improvement uses its own amount and percentage.
    void depreciacionDelEjercicio_data() {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QString>("meses");
        QTest::addColumn<QString>("esperado");
        // (1200 - 0) x 20% = 240 a year; for 6 of 12 months, 240 x 6/12 = 120.00.
        QTest::newRow("ejemplo") << "alta" << QStringList{"COSTO=1200", "VALOR_RECUPERO=0", "PORCENTAJE=20"}
                                 << "6"
                                 << "120.00";
        // (1200 - 100) x 20% x 12/12 = 220.00.
        QTest::newRow("con recupero")
            << "alta" << QStringList{"COSTO=1200", "VALOR_RECUPERO=100", "PORCENTAJE=20"} << "12"
            << "220.00";
        // 1000 x 33.3333333333333% = 333.33 a year; x 7/12 = 194.444, rounded to 194.44.
        QTest::newRow("tercios") << "alta"
                                 << QStringList{"COSTO=1000", "VALOR_RECUPERO=0",
                                                "PORCENTAJE=33.3333333333333"}
                                 << "7"
                                 << "194.44";
        // The improvement's amount and percentage are used instead: 5000 x 25% x 7/12 = 729.166,
        // rounded to 729.17.
        QTest::newRow("mejora") << "novedad" << QStringList{"NOVEDAD_IMPORTE=5000", "NOVEDAD_PORCENTAJE=25"}
                                << "7"
                                << "729.17";
    }
    void depreciacionDelEjercicio() {
        QFETCH(QString, modo);
        QFETCH(QStringList, antes);
        QFETCH(QString, meses);
        QFETCH(QString, esperado);
        auto w = editorEn(modo);
        w->FrmCalculo->show();
        // Written on the asset fields with setText, so nothing is validated until the start cost
        // below.
        for (const QString& par : antes)
            w->Buso(par.section(u'=', 0, 0))->setText(par.section(u'=', 1));
        // Set without validation; only the computation below reads it.
        w->Calculo(QStringLiteral("PERIODO_CALCULO"))->setText(meses);
        // Validating the start cost is the step that recomputes the year's depreciation here.
        Escribir(w->Calculo(QStringLiteral("COSTO_INICIO")), QStringLiteral("1"));
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        QCOMPARE(w->Calculo(QStringLiteral("DEP_EJERCICIO"))->text(), esperado);
        // The start cost itself is shown back with two decimals.
        QCOMPARE(w->Calculo(QStringLiteral("COSTO_INICIO"))->text(), QStringLiteral("1.00"));
    }

    // The code decides the mode: a code in the register loads that asset, any other starts a
    // new one with the user's business unit; an empty code changes nothing.
    void codigo_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("modo");
        for (Motor m : BaseDePrueba::Disponibles()) {
            // Code 2 is in the demo register and 77 is not.
            QTest::addRow("%s existente", BaseDePrueba::NombreMotor(m)) << m << "2"
                                                                        << "novedad";
            QTest::addRow("%s nuevo", BaseDePrueba::NombreMotor(m)) << m << "77"
                                                                    << "alta";
            QTest::addRow("%s vacío", BaseDePrueba::NombreMotor(m)) << m << ""
                                                                    << "ninguno";
        }
    }
    void codigo() {
        QFETCH(Motor, motor);
        QFETCH(QString, codigo);
        QFETCH(QString, modo);
        auto w = editorEn(QStringLiteral("ninguno"), motor);
        QLineEdit* campo = w->Buso(QStringLiteral("CODIGO"));
        campo->setText(codigo);
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Return);
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        QCOMPARE(w->ModoNovedad(), modo == QStringLiteral("novedad"));
        QCOMPARE(w->ModoAlta(), modo == QStringLiteral("alta"));
        // Each of the three cases leaves the code marked as validated, the empty one included.
        QVERIFY(w->CodigoValidado());
        if (modo == QStringLiteral("novedad")) {
            // Asset 2's own data is loaded from the register.
            QCOMPARE(w->Buso(QStringLiteral("SERIE"))->text(), QStringLiteral("ESC-0001"));
            QCOMPARE(w->Buso(QStringLiteral("NOVEDAD_ID"))->text(), QStringLiteral("2"));
            // An existing asset's cost cannot be edited in improvement mode.
            QVERIFY(!Habilitado(w->Buso(QStringLiteral("COSTO"))));
            // The unit comes back empty and takes the focus, to be filled for the improvement.
            QCOMPARE(w->Buso(QStringLiteral("UNEGOCIO"))->text(), QString());
            QCOMPARE(QApplication::focusWidget(), w->Buso(QStringLiteral("UNEGOCIO")));
        } else if (modo == QStringLiteral("alta")) {
            // A new asset gets the user's unit, padded to four characters with leading blanks.
            QCOMPARE(w->Buso(QStringLiteral("UNEGOCIO"))->text(), QStringLiteral("   1"));
            QVERIFY(Habilitado(w->Buso(QStringLiteral("SERIE"))));
            QCOMPARE(QApplication::focusWidget(), w->Buso(QStringLiteral("SERIE")));
        }
    }

    // A write-off date switches to write-off and closes the sheet and the improvement frame.
    void fechaDeBaja() {
        auto w = editorEn(QStringLiteral("novedad"));
        // Asset 2 is in improvement mode before this date is typed.
        Escribir(w->Buso(QStringLiteral("FECHA_BAJA")), QStringLiteral("01/10/2026"));
        QVERIFY(dialogos_->mensajes.isEmpty());
        // The three mode flags are exclusive: write-off leaves neither of the others set.
        QVERIFY(w->ModoBaja() && !w->ModoAlta() && !w->ModoNovedad());
        // Both are disabled rather than hidden.
        QVERIFY(!Habilitado(w->FrmCalculo));
        QVERIFY(!Habilitado(w->frmBusoNovedades));
        QCOMPARE(QApplication::focusWidget(), w->Buso(QStringLiteral("MOTIVO")));
    }

    // The sheet follows the year and the life of a new asset, and the date of an improvement.
    void planillaSegunAnioYVida_data() {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("visible");
        // A new asset from an earlier year with a life of 5 shows the sheet; the same in the
        // active year, or with a life of 0, hides it.
        QTest::newRow("año anterior, depreciable") << "alta" << QStringList{"PERIODO=2024"} << "VIDA_UTIL"
                                                   << "5" << true;
        QTest::newRow("año activo") << "alta" << QStringList{"PERIODO=2026"} << "VIDA_UTIL"
                                    << "5" << false;
        QTest::newRow("no depreciable") << "alta" << QStringList{"PERIODO=2024"} << "VIDA_UTIL"
                                        << "0" << false;
        // An improvement dated before the active year shows the sheet when it has a life; in the
        // active year, or with no life, it does not.
        QTest::newRow("mejora anterior") << "novedad" << QStringList{"NOVEDAD_VIDA_UTIL=4"} << "NOVEDAD_FECHA"
                                         << "01/06/2025" << true;
        QTest::newRow("mejora del año activo")
            << "novedad" << QStringList{"NOVEDAD_VIDA_UTIL=4"} << "NOVEDAD_FECHA"
            << "01/06/2026" << false;
        QTest::newRow("mejora sin vida") << "novedad" << QStringList{} << "NOVEDAD_FECHA"
                                         << "01/06/2025" << false;
    }
    void planillaSegunAnioYVida() {
        QFETCH(QString, modo);
        QFETCH(QStringList, antes);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(bool, visible);
        auto w = editorEn(modo);
        for (const QString& par : antes)
            w->Buso(par.section(u'=', 0, 0))->setText(par.section(u'=', 1));
        Escribir(w->Buso(campo), texto);
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        // The sheet, the not-depreciable label and NoDepreciable always agree: the label and the
        // flag are the opposite of the sheet.
        QCOMPARE(w->FrmCalculo->isVisible(), visible);
        QCOMPARE(w->LblMensajeDepreciable->isVisible(), !visible);
        QCOMPARE(w->NoDepreciable(), !visible);
        // For a new asset the recovery value is open only when the life is not 0.
        if (modo == QStringLiteral("alta"))
            QCOMPARE(Habilitado(w->Buso(QStringLiteral("VALOR_RECUPERO"))), texto != QStringLiteral("0"));
    }

    // A run-time error inside the validation goes to the error report under "Campo_Valida";
    // Anular ends the validation without its own message, Ignorar goes on with the next step.
    void errorDeEjecucion_data() {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("resultado");
        // Both answers leave "abc" in the field; they differ only in how many error boxes appear.
        QTest::newRow("Anular") << int(Respuesta::Anular) << "abc";
        QTest::newRow("Ignorar") << int(Respuesta::Ignorar) << "abc";
    }
    void errorDeEjecucion() {
        QFETCH(int, respuesta);
        QFETCH(QString, resultado);
        auto w = editorEn(QStringLiteral("alta"));
        w->Buso(QStringLiteral("VIDA_UTIL"))
            ->setText(QStringLiteral("5")); // depreciable: the field stays open
        // Two answers are queued, one for each error box that can appear: Anular uses one, Ignorar
        // leads on to a second box.
        dialogos_->respuestas.enqueue(respuesta);
        dialogos_->respuestas.enqueue(respuesta);
        // Text in the recovery value raises a run-time error inside the validation rather than a
        // rule's message.
        Escribir(w->Buso(QStringLiteral("VALOR_RECUPERO")), QStringLiteral("abc"));
        QVERIFY(!dialogos_->mensajes.isEmpty());
        QCOMPARE(dialogos_->mensajes.first().titulo, QStringLiteral("Error en Campo_Valida"));
        QCOMPARE(dialogos_->mensajes.first().botones(), int(Estilo::AnularReintentarIgnorar));
        // Anular stops after the first box; Ignorar goes on to a later step that shows a second
        // one.
        QCOMPARE(dialogos_->mensajes.size(), respuesta == Respuesta::Anular ? 1 : 2);
        // None of the boxes, under either answer, is a rule's message with the operator's title.
        for (const MensajeMostrado& m : dialogos_->mensajes)
            QVERIFY(m.titulo != Titulo);
        // The typed text is neither cleared nor replaced under either answer.
        QCOMPARE(w->Buso(QStringLiteral("VALOR_RECUPERO"))->text(), resultado);
    }

    // Error 5 (the focus cannot be given back to a control that is not shown) is passed over.
    void errorCincoSinMensaje() {
        auto w = editorEn(QStringLiteral("alta"));
        // Hidden, so giving the focus back to the description raises error 5.
        w->hide();
        // Called directly, as with no key event a hidden editor would not validate.
        w->Campo_Valida(w->Buso(QStringLiteral("DESCRIPCION")));
        // One box only: the rule's message, with no error box for the focus.
        QCOMPARE(dialogos_->mensajes.size(), 1);
        QCOMPARE(dialogos_->ultimo().texto, QStringLiteral("Debe Ingresar una Descripción"));
        QVERIFY(w->HayError());
    }

    // The whole-editor validation: a new asset checks every asset field and not the sheet; a
    // write-off only its date; otherwise the sheet first, then the asset fields that are shown.
    void validarTodo_data() {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("baja");
        QTest::addColumn<QString>("mensaje");
        // The sheet is shown and its months are empty, yet the description's message comes first:
        // a new asset does not check the sheet.
        QTest::newRow("alta: campos del bien, no la planilla") << "alta"
                                                               << ""
                                                               << "Debe Ingresar una Descripción";
        QTest::newRow("baja: sólo la fecha") << "novedad"
                                             << "x"
                                             << "Debe Ingresar una Fecha válida";
        // Same fields, no write-off date: the sheet's empty months are reported before the empty
        // description.
        QTest::newRow("mejora: la planilla primero") << "novedad"
                                                     << ""
                                                     << "Debe informar la cantidad de meses";
    }
    void validarTodo() {
        QFETCH(QString, modo);
        QFETCH(QString, baja);
        QFETCH(QString, mensaje);
        auto w = editorEn(modo);
        // Shown in every row, so that skipping it for a new asset is a choice of the validation,
        // not an effect of it being hidden.
        w->FrmCalculo->show();
        // The description and the months are emptied in every row, and the write-off date is set
        // per row, so which message comes first shows which order ran.
        w->Buso(QStringLiteral("DESCRIPCION"))->clear();
        w->Buso(QStringLiteral("FECHA_BAJA"))->setText(baja);
        w->Calculo(QStringLiteral("PERIODO_CALCULO"))->clear();
        // A new asset checks every asset field, so the ones before the description are filled with
        // valid values.
        if (modo == QStringLiteral("alta")) {
            // everything before the description is valid
            for (const char* par : {"CODIGO=6", "CUENTA_CONTABLE=1.2.01.02", "CUENTA_EJERCICIO=5.2.01.02",
                                    "CUENTA_ACUMULADA=1.2.02.02", "FECHA_COMPRA=15/03/2024", "COSTO=100",
                                    "VIDA_UTIL=5", "UBICACION=u", "AFECTA=a", "PERIODO=2024"})
                w->Buso(QString::fromLatin1(par).section(u'=', 0, 0))
                    ->setText(QString::fromLatin1(par).section(u'=', 1));
        }
        // It stops at the first failing field, which is why exactly one box is expected.
        QVERIFY(!w->ValidarTodo());
        QCOMPARE(dialogos_->mensajes.size(), 1);
        QCOMPARE(dialogos_->ultimo().texto, mensaje);
        // The flag is set by the validation and stays set even though it failed.
        QVERIFY(w->ValidandoTodo());
    }

    // Once the whole editor has been validated the flag stays: validating a field no longer
    // renumbers the code nor reloads an asset, until the editor is reset.
    void validandoTodoPermanece() {
        auto w = editorEn(QStringLiteral("ninguno"));
        // Run on an empty editor only to raise the flag; its boxes are then discarded.
        w->ValidarTodo();
        dialogos_->mensajes.clear();
        QVERIFY(w->ValidandoTodo());
        // A code written without validation, to see whether validating the account renumbers it.
        w->Buso(QStringLiteral("CODIGO"))->setText(QStringLiteral("55"));
        // The account still fills its depreciation accounts, but CODIGO keeps 55 instead of
        // becoming the next code, 6.
        Escribir(w->Buso(QStringLiteral("CUENTA_CONTABLE")), QStringLiteral("1.2.01.02"));
        QCOMPARE(w->Buso(QStringLiteral("CODIGO"))->text(), QStringLiteral("55"));
        QCOMPARE(w->Buso(QStringLiteral("CUENTA_EJERCICIO"))->text(), QStringLiteral("5.2.01.02"));
        w->Buso(QStringLiteral("CODIGO"))->setText(QStringLiteral("2"));
        w->Buso(QStringLiteral("CODIGO"))->setFocus();
        // Code 2 still switches to improvement mode, but the asset's identification is not loaded
        // as it is in codigo.
        QTest::keyClick(w->Buso(QStringLiteral("CODIGO")), Qt::Key_Return);
        QVERIFY(w->ModoNovedad());
        QCOMPARE(w->Buso(QStringLiteral("SERIE"))->text(), QString()); // not loaded
        // Resetting the editor is what clears the flag.
        w->Inicializa();
        QVERIFY(!w->ValidandoTodo());
    }
};

// Runs every private slot in the order declared, each data-driven one once per row, with init
// before and cleanup after each.
QTEST_MAIN(TstValidacion)
#include "tst_validacion.moc"
