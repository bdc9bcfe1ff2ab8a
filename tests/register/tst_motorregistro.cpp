// The register engine without any window, on SQLite and PostgreSQL: fields by name, a new asset
// set field by field and saved with the same rows the editor writes, every refusal of a bad entry
// with the editor's words, the first one for the whole entry, a run-time error answered without a
// window, a taken code, an improvement and a write-off of an asset that is gone, what a view is
// told, and a save that reads no table that grows with the register.
#include "BaseDePrueba.h"
#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "DialogosSinVentana.h"
#include "LibFunciones.h"
#include "MotorRegistro.h"
#include "Pasos.h"
#include "SesionDelRegistro.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using Motor = BaseDePrueba::Motor;

using Sesion = SesionDelRegistro;

// A chair bought in 2024 with life 5 and the sheet of the 2025 closing, as the batch load gives
// it: every field by name, as text (the code and the business unit as the engine proposed them).
const QList<QPair<const char*, const char*>> Silla = {
    {"cuenta_contable", "1.2.01.02"},
    {"SERIE", "SILLA-01"},
    {"FECHA_COMPRA", "15/03/2024"},
    {"COSTO", "1200.5"},
    {"PERIODO", "2024"},
    {"VIDA_UTIL", "20"},
    {"VALOR_RECUPERO", "100.25"},
    {"UBICACION", "Oficina 2"},
    {"AFECTA", "Administración"},
    {"DESCRIPCION", "Sillas ergonómicas"},
    {"PERIODO_CALCULO", "12"},
    {"COSTO_INICIO", "1200.5"},
    {"FECHA_CIERRE", "31/12/2025"},
    {"DEP_ACUMULADA", "110.02"},
};

void Cargar(MotorRegistro& m, const QList<QPair<const char*, const char*>>& valores) {
    for (const auto& [campo, texto] : valores)
        m.Poner(QString::fromUtf8(campo), QString::fromUtf8(texto));
}

// What a view is told, in order.
struct VistaAnotada : VistaRegistro {
    QStringList avisos;
    void ValorCambiado(const QString& campo, const QString& texto) override { avisos << campo + '=' + texto; }
    void PlanillaCambiada(bool visible, bool habilitada) override {
        avisos << QStringLiteral("planilla %1 %2").arg(visible).arg(habilitada);
    }
    void RecuperoHabilitado(bool habilitado) override {
        avisos << QStringLiteral("recupero %1").arg(habilitado);
    }
    void PeriodoDescripto(const QString& descripcion) override {
        avisos << QStringLiteral("periodo ") + descripcion;
    }
    void ModoElegido(bool nuevo) override { avisos << QStringLiteral("modo %1").arg(nuevo); }
    void BienCargado() override { avisos << QStringLiteral("cargado"); }
};

double Numero(const QVariant& v) {
    return v.toString().toDouble();
}

} // namespace

class TstMotorRegistro : public QObject {
    Q_OBJECT

    std::unique_ptr<Sesion> sesion_;
    std::unique_ptr<DialogosSinVentana> dialogos_;

    void abrir(Motor motor) { sesion_ = std::make_unique<Sesion>(motor); }
    BaseDePrueba& base() { return sesion_->base; }
    int cuenta(const QString& sql) { return base().Valor(sql).toInt(); }

    static void motores() {
        QTest::addColumn<Motor>("motor");
        for (Motor m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
    }

  private slots:
    void init() {
        dialogos_ = std::make_unique<DialogosSinVentana>();
        LibFunciones::resetLocale();
    }
    void cleanup() {
        sesion_.reset();
        dialogos_.reset();
    }

    // The fields are the editor's columns, found whatever the letter case.
    void campos() {
        QCOMPARE(MotorRegistro::CamposBien().size(), 27);
        QCOMPARE(MotorRegistro::CamposPlanilla().size(), 6);
        QCOMPARE(MotorRegistro::Nombre(QStringLiteral(" Novedad_porcentaje ")),
                 QStringLiteral("NOVEDAD_PORCENTAJE"));
        QVERIFY(MotorRegistro::EsDePlanilla(QStringLiteral("dep_acumulada")));
        QVERIFY(!MotorRegistro::EsDePlanilla(QStringLiteral("unegocio")));
        QVERIFY(!MotorRegistro::EsCampo(QStringLiteral("CODIGO_X")));
        DB_Dll db;
        MotorRegistro m(db);
        m.AsignarSesion(CNStuffContable::PeriodoActual, CNStuffContable::UNegocioUsuario);
        m.Poner(QStringLiteral("unegocio"), QStringLiteral("2"));
        QCOMPARE(m.Valor(QStringLiteral("UNEGOCIO")), QStringLiteral("2"));
        try {
            m.Poner(QStringLiteral("CODIGO_X"), QStringLiteral("1"));
            QFAIL("un campo desconocido debe dar error");
        } catch (const ErrorEjecucion& e) {
            QCOMPARE(e.Number, CodigoError::ElementoMatrizInexistente);
        }
    }

    void altaCompleta_data() { motores(); }
    // A new asset set by name: nothing refused, the code and year depreciation the editor would
    // show, and the rows the editor stores for the same asset.
    void altaCompleta() {
        QFETCH(Motor, motor);
        abrir(motor);
        MotorRegistro m(sesion_->db, dialogos_.get());
        m.AsignarSesion(CNStuffContable::PeriodoActual, CNStuffContable::UNegocioUsuario);
        m.NuevoBien();
        QCOMPARE(m.Valor(QStringLiteral("CODIGO")), QStringLiteral("6"));
        QCOMPARE(m.Valor(QStringLiteral("UNEGOCIO")), QStringLiteral("   1"));
        Cargar(m, Silla);
        const QList<Rechazo> rechazos = m.ValidarCampos();
        QVERIFY2(rechazos.isEmpty(), qPrintable(rechazos.value(0).campo + ": " + rechazos.value(0).mensaje));
        QCOMPARE(m.Valor(QStringLiteral("CUENTA_EJERCICIO")), QStringLiteral("5.2.01.02"));
        QCOMPARE(m.Valor(QStringLiteral("PORCENTAJE")), QStringLiteral("5"));
        QCOMPARE(m.Valor(QStringLiteral("DEP_EJERCICIO")), QStringLiteral("55.01"));
        QVERIFY(m.PlanillaVisible() && !m.NoDepreciable());

        const MotorRegistro::Grabacion g = m.Grabar();
        QCOMPARE(g.resultado, MotorRegistro::Grabado);
        QCOMPARE(g.operacion, MotorRegistro::Alta);
        QVERIFY(dialogos_->mensajes.isEmpty());
        const auto bien = base().Filas(QStringLiteral("SELECT SERIE, CUENTA_ACUMULADA, FECHA_COMPRA, COSTO, "
                                                      "PORCENTAJE, PERIODO, VALOR_RECUPERO, UNEGOCIO, "
                                                      "FECHA_BAJA FROM MA_BIENES WHERE CODIGO = 6"));
        QCOMPARE(bien.size(), 1);
        QCOMPARE(bien[0][0].toString(), QStringLiteral("SILLA-01"));
        QCOMPARE(bien[0][1].toString(), QStringLiteral("1.2.02.02"));
        QCOMPARE(bien[0][2].toString().left(10), QStringLiteral("2024-03-15"));
        QCOMPARE(Numero(bien[0][3]), 1200.5);
        QCOMPARE(bien[0][4].toString(), QStringLiteral("05.00"));
        QCOMPARE(bien[0][5].toInt(), 2024);
        QCOMPARE(Numero(bien[0][6]), 100.25);
        QCOMPARE(bien[0][7].toString(), QStringLiteral("   1"));
        QVERIFY(bien[0][8].isNull());
        const auto calculo = base().Filas(QStringLiteral(
            "SELECT PERIODO, PERIODO_DE_CALCULO, DEP_EJERCICIO, DEP_ACUMULADA, FECHA_CIERRE FROM "
            "MV_CALCULO_BIENES WHERE CODIGO = 6 ORDER BY PERIODO"));
        QCOMPARE(calculo.size(), 2);
        QCOMPARE(calculo[0][0].toInt(), 2024);
        QCOMPARE(Numero(calculo[0][2]), 0.0);
        QCOMPARE(calculo[1][0].toInt(), 2025);
        QCOMPARE(calculo[1][1].toInt(), 12);
        QCOMPARE(Numero(calculo[1][2]), 55.01);
        QCOMPARE(Numero(calculo[1][3]), 110.02);
        QCOMPARE(calculo[1][4].toString().left(10), QStringLiteral("2025-12-31"));
    }

    void todosLosRechazos_data() { motores(); }
    // Every field with a problem is reported with the editor's message, not only the first; a
    // purchase date after the active year once, on the purchase date. Nothing is written.
    void todosLosRechazos() {
        QFETCH(Motor, motor);
        abrir(motor);
        MotorRegistro m(sesion_->db, dialogos_.get());
        m.AsignarSesion(CNStuffContable::PeriodoActual, CNStuffContable::UNegocioUsuario);
        m.NuevoBien();
        Cargar(m, Silla);
        Cargar(m, {{"SERIE", "ab123cd"},
                   {"COSTO", "0"},
                   {"DESCRIPCION", ""},
                   {"FECHA_COMPRA", "02/01/2027"},
                   {"PERIODO_CALCULO", "13"},
                   {"COSTO_INICIO", "0"}});
        QStringList vistos;
        for (const Rechazo& r : m.ValidarCampos()) {
            QVERIFY(!r.errorEjecucion);
            vistos << r.campo + QStringLiteral(": ") + r.mensaje;
        }
        const QStringList esperados = {
            "FECHA_COMPRA: La fecha ingresada es mayor al ejercicio activo! ",
            "SERIE: Ya existe un Bien de Uso con esta identificación",
            "FECHA_COMPRA: La fecha de compra no puede ser mayor a la fecha actual",
            "COSTO: Debe informar el campo  Costo",
            "PERIODO: La fecha de compra no pertenece al ejercicio informado",
            "VALOR_RECUPERO: El Valor de Recupero no puede ser mayor que el costo",
            "DESCRIPCION: Debe Ingresar una Descripción",
            "PERIODO_CALCULO: El campo debe ser mayor o igual a 1 y menor o igual a 12",
            "COSTO_INICIO: El costo no puede ser 0",
            // thirteen months of a cost below its recovery value give a negative depreciation
            "DEP_EJERCICIO: Debe informar el campo",
            "DEP_ACUMULADA: La depreciación acumulada debe ser menor o igual al Costo al inicio del "
            "Ejercicio",
        };
        if (vistos != esperados) qWarning("%s", qPrintable(vistos.join(QLatin1Char('\n'))));
        QCOMPARE(vistos, esperados);
        QVERIFY(m.HayError());

        // the whole entry stops at its first refusal, and the save writes nothing
        const std::optional<Rechazo> primero = m.ValidarTodo();
        QVERIFY(primero);
        QCOMPARE(primero->campo, QStringLiteral("CODIGO"));
        QCOMPARE(primero->mensaje, QStringLiteral("La fecha ingresada es mayor al ejercicio activo! "));
        const MotorRegistro::Grabacion g = m.Grabar();
        QCOMPARE(g.resultado, MotorRegistro::CampoRechazado);
        QVERIFY(g.rechazo);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES WHERE CODIGO = 6")), 0);
    }

    void loQueElEditorNoAdmite_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        for (Motor m : BaseDePrueba::Disponibles()) {
            const char* n = BaseDePrueba::NombreMotor(m);
            QTest::addRow("%s identificación de 25", n)
                << m << "SERIE" << QString(25, u'S')
                << "El campo Identificación admite hasta 20 caracteres y tiene 25";
            QTest::addRow("%s descripción de 251", n)
                << m << "DESCRIPCION" << QString(251, u'd')
                << "El campo Descripción admite hasta 250 caracteres y tiene 251";
            QTest::addRow("%s coeficiente 2", n)
                << m << "COEFICIENTE"
                << "2"
                << "El campo Coeficiente no se ingresa en el editor para este Bien de Uso: debe quedar en 1";
        }
    }
    // A text the editor could not have typed (longer than its box takes, or in a field it keeps
    // closed) is refused with the field's title and what it takes, and nothing is saved.
    void loQueElEditorNoAdmite() {
        QFETCH(Motor, motor);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        abrir(motor);
        MotorRegistro m(sesion_->db, dialogos_.get());
        m.AsignarSesion(CNStuffContable::PeriodoActual, CNStuffContable::UNegocioUsuario);
        m.NuevoBien();
        Cargar(m, Silla);
        // an accumulated depreciation that a doubled year's depreciation does not exceed
        m.Poner(QStringLiteral("DEP_ACUMULADA"), QStringLiteral("300"));
        m.Poner(campo, texto);
        QCOMPARE(m.ValidarCampos(), (QList<Rechazo>{{campo, mensaje}}));
        const MotorRegistro::Grabacion g = m.Grabar();
        QCOMPARE(g.resultado, MotorRegistro::CampoRechazado);
        QCOMPARE(g.rechazo, (std::optional<Rechazo>{{campo, mensaje}}));
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES WHERE CODIGO = 6")), 0);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_CALCULO_BIENES WHERE CODIGO = 6")), 0);
    }

    void errorSinVentana_data() { motores(); }
    // A run-time error inside a rule is answered through the engine's own seam: Anular is a
    // refusal that names the error; the seam in use before is untouched.
    void errorSinVentana() {
        QFETCH(Motor, motor);
        abrir(motor);
        MotorRegistro m(sesion_->db, dialogos_.get());
        m.AsignarSesion(CNStuffContable::PeriodoActual, CNStuffContable::UNegocioUsuario);
        m.NuevoBien();
        Cargar(m, Silla);
        m.Poner(QStringLiteral("VALOR_RECUPERO"), QStringLiteral("abc"));
        const std::optional<Rechazo> r = m.ValidarCampo(QStringLiteral("valor_recupero"));
        QVERIFY(r);
        QVERIFY(r->errorEjecucion);
        QCOMPARE(r->campo, QStringLiteral("VALOR_RECUPERO"));
        QVERIFY2(r->mensaje.startsWith(QStringLiteral("Error 13: ")), qPrintable(r->mensaje));
        QVERIFY(m.HayError());
        QCOMPARE(dialogos_->mensajes.size(), 1);
        QCOMPARE(dialogos_->mensajes[0].titulo, QStringLiteral("Error en Campo_Valida"));
        QVERIFY(&Dialogo() != dialogos_.get());
    }

    void sinSesion_data() { motores(); }
    // An engine whose session (the active year, the user's business unit) was never given
    // refuses its validation and its save once, saying so, and stores nothing; the same entry
    // passes on an engine built with its session.
    void sinSesion() {
        QFETCH(Motor, motor);
        abrir(motor);
        MotorRegistro m(sesion_->db, dialogos_.get());
        m.NuevoBien();
        Cargar(m, Silla);
        const Rechazo sinSesion{QString(), MotorRegistro::MensajeSinSesion()};
        QCOMPARE(m.ValidarCampos(), QList<Rechazo>{sinSesion});
        QCOMPARE(m.ValidarCampo(QStringLiteral("COSTO")), std::optional<Rechazo>(sinSesion));
        QCOMPARE(m.ValidarTodo(), std::optional<Rechazo>(sinSesion));
        const MotorRegistro::Grabacion g = m.Grabar();
        QCOMPARE(g.resultado, MotorRegistro::CampoRechazado);
        QCOMPARE(g.rechazo, std::optional<Rechazo>(sinSesion));
        QVERIFY(dialogos_->mensajes.isEmpty());
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES WHERE CODIGO = 6")), 0);

        MotorRegistro conSesion(sesion_->db, CNStuffContable::PeriodoActual, CNStuffContable::UNegocioUsuario,
                                dialogos_.get());
        conSesion.NuevoBien();
        Cargar(conSesion, Silla);
        QCOMPARE(conSesion.ValidarCampos(), QList<Rechazo>());
        QCOMPARE(conSesion.Grabar().resultado, MotorRegistro::Grabado);
    }

    void causas_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("rechazado");
        QTest::addColumn<int>("causa");
        QTest::addColumn<QString>("origen");
        for (Motor m : BaseDePrueba::Disponibles()) {
            const char* n = BaseDePrueba::NombreMotor(m);
            QTest::addRow("%s cuenta que no está en el plan", n)
                << m << "CUENTA_CONTABLE"
                << "9.9.99.99"
                << "CUENTA_CONTABLE" << int(Rechazo::Causa::CuentaInexistente) << "";
            QTest::addRow("%s compra posterior al ejercicio activo", n)
                << m << "FECHA_COMPRA"
                << "02/01/2027"
                << "FECHA_COMPRA" << int(Rechazo::Causa::FueraDeEjercicios) << "";
            QTest::addRow("%s ejercicio de otra fecha de compra", n)
                << m << "PERIODO"
                << "2025"
                << "PERIODO" << int(Rechazo::Causa::Dependiente) << "FECHA_COMPRA";
            QTest::addRow("%s costo negativo bajo el recupero", n)
                << m << "COSTO"
                << "-5"
                << "VALOR_RECUPERO" << int(Rechazo::Causa::Dependiente) << "COSTO";
            QTest::addRow("%s costo desbordado", n) << m << "COSTO"
                                                    << "99999999999999999999"
                                                    << "COSTO" << int(Rechazo::Causa::Desbordamiento) << "";
        }
    }
    // Each refusal says what caused it where it is raised: the field, its kind and, for a value
    // that follows from another field, that field.
    void causas() {
        QFETCH(Motor, motor);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, rechazado);
        QFETCH(int, causa);
        QFETCH(QString, origen);
        abrir(motor);
        MotorRegistro m(sesion_->db, CNStuffContable::PeriodoActual, CNStuffContable::UNegocioUsuario,
                        dialogos_.get());
        m.NuevoBien();
        Cargar(m, Silla);
        m.Poner(campo, texto);
        QStringList vistos;
        bool hallado = false;
        for (const Rechazo& r : m.ValidarCampos()) {
            vistos
                << QStringLiteral("%1 (%2, %3): %4").arg(r.campo).arg(int(r.causa)).arg(r.origen, r.mensaje);
            hallado = hallado || (r.campo == rechazado && int(r.causa) == causa && r.origen == origen);
        }
        QVERIFY2(hallado, qPrintable(vistos.join(u'\n')));
    }

    void codigoOcupado_data() { motores(); }
    // A code stored by someone else meanwhile: nothing written, the next free code proposed, and
    // the next save stores the asset under it.
    void codigoOcupado() {
        QFETCH(Motor, motor);
        abrir(motor);
        MotorRegistro m(sesion_->db, dialogos_.get());
        m.AsignarSesion(CNStuffContable::PeriodoActual, CNStuffContable::UNegocioUsuario);
        m.NuevoBien();
        Cargar(m, Silla);
        QVERIFY(m.ValidarCampos().isEmpty());
        base().Ejecutar(
            QStringLiteral("INSERT INTO MA_BIENES (CODIGO, SERIE, CUENTA_CONTABLE, DESCRIPCION, PERIODO) "
                           "VALUES (6, 'OTRO', '1.2.01.01', 'Del otro usuario', 2026)"));
        MotorRegistro::Grabacion g = m.Grabar();
        QCOMPARE(g.resultado, MotorRegistro::CodigoOcupado);
        QCOMPARE(g.mensaje, MotorRegistro::MensajeCodigoOcupado(QStringLiteral("6"), QStringLiteral("7")));
        QCOMPARE(m.Valor(QStringLiteral("CODIGO")), QStringLiteral("7"));
        g = m.Grabar();
        QVERIFY2(!g.rechazo, qPrintable(g.rechazo.value_or(Rechazo{}).campo + ": " +
                                        g.rechazo.value_or(Rechazo{}).mensaje));
        QCOMPARE(g.resultado, MotorRegistro::Grabado);
        QCOMPARE(base().Valor(QStringLiteral("SELECT SERIE FROM MA_BIENES WHERE CODIGO = 7")).toString(),
                 QStringLiteral("SILLA-01"));
    }

    void mejoraConUnidad_data() { motores(); }
    // An improvement of a loaded asset: its row, and the business unit entered with it stored on
    // the asset.
    void mejoraConUnidad() {
        QFETCH(Motor, motor);
        abrir(motor);
        MotorRegistro m(sesion_->db, dialogos_.get());
        m.AsignarSesion(CNStuffContable::PeriodoActual, CNStuffContable::UNegocioUsuario);
        VistaAnotada vista;
        m.AsignarVista(&vista);
        m.Inicializar();
        m.PrepararCargaInicial();
        m.Poner(QStringLiteral("CODIGO"), QStringLiteral("2"));
        QVERIFY(!m.ValidarCampo(QStringLiteral("CODIGO")));
        QVERIFY(m.ModoNovedad());
        QVERIFY(vista.avisos.contains(QStringLiteral("modo 0")));
        QVERIFY(vista.avisos.contains(QStringLiteral("cargado")));
        QVERIFY(vista.avisos.contains(QStringLiteral("SERIE=ESC-0001")));
        Cargar(m, {{"UNEGOCIO", "2"},
                   {"NOVEDAD_FECHA", "01/06/2025"},
                   {"NOVEDAD_IMPORTE", "5000"},
                   {"NOVEDAD_DETALLE", "Tapizado"},
                   {"NOVEDAD_VIDA_UTIL", "4"}});
        for (const char* campo : {"UNEGOCIO", "NOVEDAD_FECHA", "NOVEDAD_IMPORTE", "NOVEDAD_VIDA_UTIL"})
            QVERIFY2(!m.ValidarCampo(QString::fromLatin1(campo)), campo);
        QVERIFY(m.PlanillaVisible());
        Cargar(m, {{"PERIODO_CALCULO", "7"}, {"COSTO_INICIO", "5000"}, {"FECHA_CIERRE", "31/12/2025"}});
        QVERIFY(!m.ValidarCampo(QStringLiteral("PERIODO_CALCULO")));
        QCOMPARE(m.DescripcionPeriodo(), QStringLiteral("Mensual"));
        QVERIFY(vista.avisos.contains(QStringLiteral("periodo Mensual")));
        QVERIFY(!m.ValidarCampo(QStringLiteral("COSTO_INICIO")));
        QCOMPARE(m.Valor(QStringLiteral("DEP_EJERCICIO")), QStringLiteral("729.17"));
        m.Poner(QStringLiteral("DEP_ACUMULADA"), QStringLiteral("729.17"));

        const MotorRegistro::Grabacion g = m.Grabar();
        QCOMPARE(g.resultado, MotorRegistro::Grabado);
        QCOMPARE(g.operacion, MotorRegistro::Novedad);
        QCOMPARE(
            cuenta(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES_NOVEDADES WHERE CODIGO = 2 AND ID = 2")),
            1);
        QCOMPARE(base().Valor(QStringLiteral("SELECT UNEGOCIO FROM MA_BIENES WHERE CODIGO = 2")).toString(),
                 QStringLiteral("   2"));
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_CALCULO_BIENES WHERE CODIGO = 2 AND ID = 2")),
                 2);
    }

    void bienInexistente_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<bool>("baja");
        for (Motor m : BaseDePrueba::Disponibles()) {
            QTest::addRow("%s baja", BaseDePrueba::NombreMotor(m)) << m << true;
            QTest::addRow("%s mejora", BaseDePrueba::NombreMotor(m)) << m << false;
        }
    }
    // A write-off or an improvement whose asset is not in the register when it is written says
    // so; nothing is written and the entry stays.
    void bienInexistente() {
        QFETCH(Motor, motor);
        QFETCH(bool, baja);
        abrir(motor);
        MotorRegistro m(sesion_->db, dialogos_.get());
        m.AsignarSesion(CNStuffContable::PeriodoActual, CNStuffContable::UNegocioUsuario);
        m.Inicializar();
        m.PrepararCargaInicial();
        m.Poner(QStringLiteral("CODIGO"), QStringLiteral("2"));
        QVERIFY(!m.ValidarCampo(QStringLiteral("CODIGO")));
        if (baja)
            Cargar(m, {{"FECHA_BAJA", "01/10/2026"}, {"MOTIVO", "Venta"}});
        else {
            Cargar(m, {{"UNEGOCIO", "1"},
                       {"NOVEDAD_FECHA", "01/06/2026"},
                       {"NOVEDAD_IMPORTE", "10"},
                       {"NOVEDAD_VIDA_UTIL", "2"}});
            // an improvement of the active year has no sheet
            QVERIFY(!m.ValidarCampo(QStringLiteral("NOVEDAD_FECHA")));
            QVERIFY(!m.PlanillaVisible());
        }
        // the asset goes after its code was validated, before it is written
        bool hecho = false;
        auto borrar = [&] {
            hecho = true;
            base().Ejecutar(QStringLiteral("DELETE FROM MA_BIENES_NOVEDADES WHERE CODIGO = 2"));
            base().Ejecutar(QStringLiteral("DELETE FROM MA_BIENES WHERE CODIGO = 2"));
        };
        if (baja) {
            QVERIFY(!m.ValidarCampo(QStringLiteral("FECHA_BAJA")));
            borrar();
        } else {
            // once the whole entry is validated, the save opens its rows for adding
            sesion_->db.gCnn.AlEjecutar = [&](const QString& sql) {
                if (!hecho && sql.contains(QStringLiteral("WHERE 1 = 0"))) borrar();
            };
        }
        const MotorRegistro::Grabacion g = m.Grabar();
        sesion_->db.gCnn.AlEjecutar = nullptr;
        QVERIFY2(!g.rechazo, qPrintable(g.rechazo.value_or(Rechazo{}).campo + ": " +
                                        g.rechazo.value_or(Rechazo{}).mensaje));
        QVERIFY(hecho);
        QCOMPARE(g.resultado, MotorRegistro::BienInexistente);
        QCOMPARE(g.mensaje, MotorRegistro::MensajeBienInexistente(g.operacion, QStringLiteral("2")));
        QCOMPARE(g.operacion, baja ? MotorRegistro::Baja : MotorRegistro::Novedad);
        QVERIFY(m.HayError());
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES_NOVEDADES WHERE CODIGO = 2")), 0);
        QCOMPARE(m.Valor(QStringLiteral("CODIGO")), QStringLiteral("2"));
    }

    void seLeeSoloLoNecesario_data() { motores(); }
    // Neither a save nor the validation of its fields reads a table that grows with the
    // register: every statement on the asset tables asks for one key or for no row at all.
    void seLeeSoloLoNecesario() {
        QFETCH(Motor, motor);
        abrir(motor);
        MotorRegistro m(sesion_->db, dialogos_.get());
        m.AsignarSesion(CNStuffContable::PeriodoActual, CNStuffContable::UNegocioUsuario);
        m.AbrirRecordset(QStringLiteral("MA_BIENES"));
        QCOMPARE(m.rsBienes()->RecordCount(), 0);
        m.NuevoBien();
        Cargar(m, Silla);
        QStringList sentencias;
        sesion_->db.gCnn.AlEjecutar = [&](const QString& sql) { sentencias << sql; };
        QVERIFY(m.ValidarCampos().isEmpty());
        QCOMPARE(m.Grabar().resultado, MotorRegistro::Grabado);
        sesion_->db.gCnn.AlEjecutar = nullptr;
        static const QRegularExpression registro(
            QStringLiteral(R"(\bFROM\s+(MA_BIENES|MA_BIENES_NOVEDADES|MV_CALCULO_BIENES)\b)"),
            QRegularExpression::CaseInsensitiveOption);
        int leidas = 0;
        for (const QString& sql : sentencias) {
            if (!sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive) ||
                !registro.match(sql).hasMatch())
                continue;
            ++leidas;
            QVERIFY2(sql.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive) ||
                         sql.contains(QStringLiteral("MAX("), Qt::CaseInsensitive),
                     qPrintable(sql));
        }
        QVERIFY(leidas > 0);
    }
};

QTEST_GUILESS_MAIN(TstMotorRegistro)
#include "tst_motorregistro.moc"
