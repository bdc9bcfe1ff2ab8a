// The subdiary work table on real SQLite and PostgreSQL databases with the suite's schema:
// pairing of debit and credit lines, entry order, dates, other users' rows, the empty range, the
// banner's title and stop question (Yes and No, driven by a real click on the banner's button),
// the error answers and the rollback, the in-memory way against the line-by-line way, and the
// command-line form.
#include "BaseDePrueba.h"
#include "SesionDePrueba.h"
#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "SubdiariosLineaPorLinea.h"
#include "SubdiariosLinea.h"
#include "banner/Dll_Display.h"
#include "banner/Lbf_CtrlDisplay.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

using Forma = FormaSubdiario;
using Resultado = SubdiariosGenerador::Resultado;
Q_DECLARE_METATYPE(FormaSubdiario)

namespace {

const QString Columnas =
    QStringLiteral("Usuario, Periodo, Mes_Operativo, \"numero asiento\", Fecha, TC, Sucursal, Numero, letra, "
                   "Cabimporte, cuenta_D, "
                   "descripcion_D, importe_D, cuenta_H, descripcion_H, importe_H, Concepto");

// A value as the rows below write it: Null as "~", whole numbers without decimals.
QString texto(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QStringLiteral("~");
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok && v.typeId() != QMetaType::QString) return QString::number(d, 'g', 15);
    return v.toString();
}

// A database session connected to a fresh suite database (schema only).
struct Sesion : SesionDePrueba {
    explicit Sesion(BaseDePrueba::Motor motor) : SesionDePrueba(motor, false) { cuentas(); }
    void ejecutar(const QString& sql) { QVERIFY2(base.Ejecutar(sql), qPrintable(sql)); }
    void cuentas() {
        for (const char* c : {"1.1.01 Caja", "1.1.02 Banco", "1.1.03 Valores", "2.1.01 Proveedores",
                              "4.1.01 Ventas", "2.1.02 IVA Debito"}) {
            const QString t = QString::fromUtf8(c);
            ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('%1', '%2')")
                         .arg(t.section(' ', 0, 0), t.section(' ', 1, -1)));
        }
    }
    // One journal line: "periodo;mes;numero;aaaa-mm-dd;tipo;D/H;cuenta;importe;detalle".
    void linea(const QString& definicion, const QString& tc = QStringLiteral("'FC'")) {
        const QStringList c = definicion.split(QLatin1Char(';'));
        ejecutar(QStringLiteral(
                     "INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, \"numero asiento\", FECHA, TIPO_REG, "
                     "\"debe-haber\", CUENTA, IMPORTE, DETALLE, TC, SUCURSAL, NUMERO, LETRA, CABIMPORTE) "
                     "VALUES (%1, %2, %3, '%4', '%5', '%6', '%7', %8, '%9', %10, 2, 1234, 'A', 500)")
                     .arg(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], tc));
    }
    void filaDe(const QString& usuario, int numero) {
        ejecutar(QStringLiteral("INSERT INTO AUX_SUBDIARIOS (Usuario, \"numero asiento\", Concepto) "
                                "VALUES ('%1', %2, 'vieja')")
                     .arg(usuario)
                     .arg(numero));
    }
    // The work table's rows in the order they were written, one text per row.
    QStringList filas(const QString& condicion = {}) const {
        QStringList r;
        for (const QVariantList& f :
             base.Filas(QStringLiteral("SELECT ") + Columnas + QStringLiteral(" FROM AUX_SUBDIARIOS ") +
                        condicion + QStringLiteral(" ORDER BY ID"))) {
            QStringList t;
            for (const QVariant& v : f)
                t << texto(v);
            r << t.join(QLatin1Char('|'));
        }
        return r;
    }
    Resultado generar(SubdiariosGenerador& g, QString desde, QString hasta = QStringLiteral("31/12/2026"),
                      QString tipo = QStringLiteral(" VE "), const QVariant& legal = {}) {
        return g.Generar(desde, hasta, tipo, legal);
    }
};

// Three entries of one line each side, months 1, 2 and 3 (numbers 1, 2, 3).
void tresAsientos(Sesion& s) {
    for (int i = 1; i <= 3; ++i) {
        s.linea(QStringLiteral("2026;%1;%1;2026-0%1-05;VE;D;1.1.01;%1;debe %1").arg(i));
        s.linea(QStringLiteral("2026;%1;%1;2026-0%1-05;VE;H;4.1.01;%1;haber %1").arg(i));
    }
}

// The ways to check on an engine, each with its row name: the program's way pairs in memory, and
// the statement's own pairing is checked apart.
QList<std::pair<QByteArray, Forma>> formasDe(BaseDePrueba::Motor m) {
    const QByteArray n = BaseDePrueba::NombreMotor(m);
    return {{n + " por tramos", Forma::PorTramos},
            {n + " por tramos en sql", Forma::PorTramosSQL},
            {n + " linea por linea", Forma::LineaPorLinea}};
}

void motoresYFormas() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    QTest::addColumn<Forma>("forma");
    for (auto m : BaseDePrueba::Disponibles())
        for (const auto& [n, f] : formasDe(m))
            QTest::newRow(n) << m << f;
}

void clicCancelar() {
    Lbf_CtrlDisplay* v = DisplayProceso().Ventana();
    QVERIFY(v);
    QTest::mouseClick(v->CmdDisplayCancelar, Qt::LeftButton);
}

} // namespace

class PruebaSubdiarios : public QObject {
    Q_OBJECT

  private slots:
    void init() { CNStuffContable::UsuarioLogeado = QStringLiteral("ana"); }
    void emparejaLosLadosDeCadaAsiento_data() { motoresYFormas(); }
    void emparejaLosLadosDeCadaAsiento();
    void rangoVacioBorraSinCartel_data() { motoresYFormas(); }
    void rangoVacioBorraSinCartel();
    void tituloDelCartel_data();
    void tituloDelCartel();
    void detenerSiONo_data();
    void detenerSiONo();
    void respuestasAlError_data();
    void respuestasAlError();
    void ambasFormasDanLasMismasFilas_data();
    void ambasFormasDanLasMismasFilas();
    void lineaDeComando();
    void cuentasConfidenciales_data();
    void cuentasConfidenciales();
    void errorRealDeLaBase_data();
    void errorRealDeLaBase();
    void diarioSinIdYValoresPorDefecto_data() { motoresYFormas(); }
    void diarioSinIdYValoresPorDefecto();
    void enMemoriaComoLaSentencia();
    void enPostgresComoLaSentencia();
};

void PruebaSubdiarios::emparejaLosLadosDeCadaAsiento() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(Forma, forma);
    Sesion s(motor);
    // Month 3, entry 125: three debits (given out of account order), one credit.
    s.linea("2026;3;125;2026-03-10;VE;D;1.1.03;30;tres");
    s.linea("2026;3;125;2026-03-10;VE;D;1.1.01;10;uno");
    s.linea("2026;3;125;2026-03-10;VE;D;1.1.02;20;dos");
    s.linea("2026;3;125;2026-03-10;VE;H;4.1.01;60;venta");
    // Month 3, entry 126: one debit, two credits, and a credit line dated outside the range
    // (an entry's lines are taken whatever their date); one account is not in the chart.
    s.linea("2026;3;126;2026-03-11;VE;D;1.1.01;121;cobro");
    s.linea("2026;3;126;2026-03-11;VE;H;4.1.01;100;venta neta");
    s.linea("2026;3;126;2027-01-02;VE;H;2.1.09;21;iva");
    // Month 2, entry 300: equal counts are debit-driven; comes first (month order). TC Null.
    s.linea("2026;2;300;2026-02-01;VE;D;1.1.01;5;a", QStringLiteral("NULL"));
    s.linea("2026;2;300;2026-02-01;VE;D;1.1.02;6;b", QStringLiteral("NULL"));
    s.linea("2026;2;300;2026-02-01;VE;H;2.1.01;7;c", QStringLiteral("NULL"));
    s.linea("2026;2;300;2026-02-01;VE;h;2.1.02;4;d", QStringLiteral("NULL"));
    // An entry with no debit and no credit line: no row, no error.
    s.linea("2026;1;1;2026-01-05;VE;X;1.1.01;1;ninguno");
    // Another subdiary and an entry outside the range: not taken.
    s.linea("2026;1;2;2026-01-05;CO;D;1.1.01;1;otro subdiario");
    s.linea("2025;12;9;2025-12-31;VE;D;1.1.01;1;fuera de rango");
    // Rows of the same user (stored with blanks) are replaced; other users' rows stay.
    s.filaDe("ana  ", 1);
    s.filaDe("otro", 2);

    DialogosGuionados dialogos;
    const auto generador = GeneradorSubdiarios(s.db, DisplayProceso(), forma);
    SubdiariosGenerador& g = *generador;
    QCOMPARE(s.generar(g, "01/01/2026"), Resultado::Completado);
    QCOMPARE(dialogos.mensajes.size(), 0);
    const QString F = QStringLiteral("ana|2026|%1|%2|%3||2|1234|A|500|");
    const QString FC = QStringLiteral("ana|2026|%1|%2|%3|FC|2|1234|A|500|");
    QCOMPARE(s.filas("WHERE Usuario = 'ana'"),
             QStringList({F.arg("2", "300", "01/02/2026") + "1.1.01|Caja|5|2.1.01|Proveedores|7|a",
                          F.arg("2", "300", "01/02/2026") + "1.1.02|Banco|6|2.1.02|IVA Debito|4|b",
                          FC.arg("3", "125", "10/03/2026") + "1.1.01|Caja|10|4.1.01|Ventas|60|uno",
                          FC.arg("3", "125", "10/03/2026") + "1.1.02|Banco|20|~|~|~|dos",
                          FC.arg("3", "125", "10/03/2026") + "1.1.03|Valores|30|~|~|~|tres",
                          FC.arg("3", "126", "02/01/27") + "1.1.01|Caja|121|2.1.09||21|iva",
                          FC.arg("3", "126", "11/03/26") + "~|~|~|4.1.01|Ventas|100|venta neta"}));
    QCOMPARE(s.filas("WHERE Usuario <> 'ana'"), QStringList({"otro|~|~|2|~|~|~|~|~|~|~|~|~|~|~|~|vieja"}));
    QCOMPARE(g.FilasEscritas(), 7);
    QVERIFY(!DisplayProceso().Ventana());
}

void PruebaSubdiarios::rangoVacioBorraSinCartel() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(Forma, forma);
    Sesion s(motor);
    s.linea("1989;12;1;1989-12-31;VE;D;1.1.01;1;antes");
    s.filaDe("ana", 1);
    s.filaDe("otro", 2);
    DialogosGuionados dialogos;
    const auto generador = GeneradorSubdiarios(s.db, DisplayProceso(), forma);
    SubdiariosGenerador& g = *generador;
    int asientos = 0;
    g.AntesDeCadaAsiento = [&](int) { ++asientos; };
    // A blank first date means 01/01/1990, written back to the caller.
    QString desde = QStringLiteral("  ");
    QString hasta = QStringLiteral("31/12/2026");
    QString tipo = QStringLiteral("VE");
    QCOMPARE(g.Generar(desde, hasta, tipo), Resultado::Completado);
    QCOMPARE(desde, QStringLiteral("01/01/1990"));
    QCOMPARE(asientos, 0);
    QCOMPARE(dialogos.mensajes.size(), 0);
    QCOMPARE(s.filas(), QStringList({"otro|~|~|2|~|~|~|~|~|~|~|~|~|~|~|~|vieja"}));

    // 01/01/1990 itself is in the range.
    s.linea("1990;1;2;1990-01-01;VE;D;1.1.01;1;primero");
    desde.clear();
    QCOMPARE(g.Generar(desde, hasta, tipo), Resultado::Completado);
    QCOMPARE(asientos, 1);
    QCOMPARE(s.filas("WHERE Usuario = 'ana'").size(), 1);
}

void PruebaSubdiarios::tituloDelCartel_data() {
    QTest::addColumn<QVariant>("legal");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("omitido") << QVariant() << "Generando Reporte de Subdiarios";
    QTest::newRow("falso") << QVariant(false) << "Generando Reporte de Subdiarios";
    QTest::newRow("verdadero") << QVariant(true) << "Archivo Legal de Información";
}

void PruebaSubdiarios::tituloDelCartel() {
    QFETCH(QVariant, legal);
    QFETCH(QString, titulo);
    Sesion s(BaseDePrueba::Motor::SQLite);
    s.linea("2026;3;125;2026-03-10;VE;D;1.1.01;1;x");
    SubdiariosGenerador g(s.db, DisplayProceso());
    QString visto, linea1, linea2;
    bool cancelable = false;
    g.AntesDeCadaAsiento = [&](int) {
        visto = DisplayProceso().Ventana()->windowTitle();
        cancelable = !DisplayProceso().Ventana()->CmdDisplayCancelar->isHidden();
    };
    QCOMPARE(s.generar(g, "01/01/2026", "31/12/2026", "VE", legal), Resultado::Completado);
    QCOMPARE(visto, titulo);
    QVERIFY(cancelable);
}

void PruebaSubdiarios::detenerSiONo_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    QTest::addColumn<Forma>("forma");
    QTest::addColumn<int>("respuesta");
    for (auto m : BaseDePrueba::Disponibles()) {
        for (const auto& [n, f] : formasDe(m)) {
            QTest::newRow(n + " si") << m << f << int(Respuesta::Si);
            QTest::newRow(n + " no") << m << f << int(Respuesta::No);
        }
    }
}

// The user presses the banner's cancel button while the second entry is about to start.
void PruebaSubdiarios::detenerSiONo() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(Forma, forma);
    QFETCH(int, respuesta);
    Sesion s(motor);
    tresAsientos(s);
    s.filaDe("ana", 9);
    DialogosGuionados dialogos;
    dialogos.respuestas.enqueue(respuesta);
    const auto generador = GeneradorSubdiarios(s.db, DisplayProceso(), forma);
    SubdiariosGenerador& g = *generador;
    g.AsientosPorTramo = 1; // the stop is seen between stretches: here, between entries
    g.AsientosPorTramoMaximo = 1;
    QStringList antes; // the banner's lines and state at the start of each entry
    bool arriba = false, pedido = true;
    g.AntesDeCadaAsiento = [&](int i) {
        Lbf_CtrlDisplay* v = DisplayProceso().Ventana();
        antes << v->LblCtrol[0]->text() + u'|' + v->LblCtrol[1]->text();
        if (i == 1) clicCancelar();
        if (i == 2) {
            arriba = v->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            pedido = v->CancelacionPedida();
        }
    };
    const Resultado r = s.generar(g, "01/01/2026");
    QCOMPARE(dialogos.mensajes.size(), 1);
    QCOMPARE(dialogos.ultimo().texto, QStringLiteral("¿Realmente desea abortar el proceso?"));
    QCOMPARE(dialogos.ultimo().estilo, Estilo::SiNo | Estilo::Pregunta);
    QCOMPARE(dialogos.ultimo().titulo, Dialogos::TituloAplicacion()); // the default title
    QVERIFY(!DisplayProceso().Ventana());
    const QStringList filas = s.filas();
    if (respuesta == Respuesta::Si) {
        // Stopped before the second entry: the first entry's rows are committed.
        QCOMPARE(r, Resultado::Cancelado);
        QCOMPARE(filas.size(), 1);
        QVERIFY(filas[0].endsWith(QStringLiteral("|debe 1")));
        QCOMPARE(antes.size(), 2);
    } else {
        // Going on: the banner was opened afresh ("Generando el Reporte " with the entry that
        // was about to start), stays on top and has no stop request; every entry is done.
        QCOMPARE(r, Resultado::Completado);
        QCOMPARE(filas.size(), 3);
        QCOMPARE(antes, QStringList({"|", "Generando el Reporte|0001-0000001",
                                     "Generando el Reporte |0002-0000002"}));
        QVERIFY(arriba);
        QVERIFY(!pedido);
    }
}

void PruebaSubdiarios::respuestasAlError_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    QTest::addColumn<Forma>("forma");
    QTest::addColumn<int>("respuesta");
    for (auto m : BaseDePrueba::Disponibles()) {
        for (const auto& [n, f] : formasDe(m)) {
            QTest::newRow(n + " anular") << m << f << int(Respuesta::Anular);
            QTest::newRow(n + " reintentar") << m << f << int(Respuesta::Reintentar);
            QTest::newRow(n + " ignorar") << m << f << int(Respuesta::Ignorar);
        }
    }
}

// A failure before the third entry, after the user's old rows were deleted and rows written.
void PruebaSubdiarios::respuestasAlError() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(Forma, forma);
    QFETCH(int, respuesta);
    Sesion s(motor);
    tresAsientos(s);
    s.filaDe("ana", 7);
    s.filaDe("ana ", 8);
    s.filaDe("otro", 9);
    const QStringList previas = s.filas();
    DialogosGuionados dialogos;
    dialogos.respuestas.enqueue(respuesta);
    const auto generador = GeneradorSubdiarios(s.db, DisplayProceso(), forma);
    SubdiariosGenerador& g = *generador;
    int fallas = 0;
    g.AntesDeCadaAsiento = [&](int i) {
        if (i == 2 && fallas++ == 0) throw ErrorEjecucion(3021, QStringLiteral("falla inyectada"));
    };
    const Resultado r = s.generar(g, "01/01/2026");
    QCOMPARE(dialogos.mensajes.size(), 1);
    QCOMPARE(dialogos.ultimo().titulo, QStringLiteral("Error en GeneraAuxiliarSubdiarios"));
    QVERIFY(dialogos.ultimo().texto.contains(QStringLiteral("falla inyectada")));
    QVERIFY(!DisplayProceso().Ventana());
    QVERIFY(!LibFunciones::HayProcesoEnCurso());
    if (respuesta == Respuesta::Anular) {
        QCOMPARE(r, Resultado::Fallido);
        QCOMPARE(s.filas(), previas);
    } else {
        // Retried (the hook passes the second time) or skipped: the run goes on.
        QCOMPARE(r, Resultado::Completado);
        QCOMPARE(fallas, respuesta == Respuesta::Reintentar ? 2 : 1);
        QCOMPARE(s.filas("WHERE Usuario = 'ana'").size(), 3);
        QCOMPARE(s.filas("WHERE Usuario <> 'ana'").size(), 1);
    }
    // The session is usable afterwards (nothing left open on the connection).
    QCOMPARE(s.db.gCnn.NivelTransaccion(), 0);
}

void PruebaSubdiarios::ambasFormasDanLasMismasFilas_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    QTest::addColumn<Forma>("forma");
    for (auto m : BaseDePrueba::Disponibles())
        for (const auto& [n, f] : formasDe(m))
            if (f != Forma::LineaPorLinea) QTest::newRow(n) << m << f;
}

// A journal with every shape of entry, more rows than one insert batch holds, and a failure late
// in the run (after batches were written) that rolls everything back.
void PruebaSubdiarios::ambasFormasDanLasMismasFilas() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(Forma, forma);
    Sesion s(motor);
    const QStringList cuentas = {"1.1.01", "1.1.02", "1.1.03", "2.1.01",
                                 "4.1.01", "2.1.02", "9.9.99", " 1.1.02"};
    QStringList valores;
    int n = 0;
    for (int asiento = 1; asiento <= 180; ++asiento) {
        const int mes = 1 + asiento % 12;
        const int debe = 1 + asiento % 4, haber = 1 + (asiento / 4) % 3;
        for (int k = 0; k < debe + haber; ++k) {
            const bool esDebe = k < debe;
            const QString fecha = asiento % 17 == 0 && k == 0 ? QStringLiteral("2027-02-01")
                                                              : QStringLiteral("2026-%1-%2")
                                                                    .arg(mes, 2, 10, QLatin1Char('0'))
                                                                    .arg(1 + k, 2, 10, QLatin1Char('0'));
            const QString lado = asiento % 29 == 0 ? QStringLiteral("X")
                                 : esDebe          ? (k % 2 ? "d" : "D")
                                                   : QStringLiteral("H");
            valores << QStringLiteral(
                           "(2026, %1, %2, '%3', 'VE', '%4', '%5', %6.25, 'det %7', 'FC', %8, %9, 'B', %10)")
                           .arg(mes)
                           .arg(asiento)
                           .arg(fecha, lado, cuentas[(asiento * 7 + k * 3) % cuentas.size()])
                           .arg(10 * k + asiento)
                           .arg(++n)
                           .arg(asiento % 3)
                           .arg(asiento)
                           .arg(asiento * 2);
        }
    }
    s.ejecutar(
        QStringLiteral(
            "INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, \"numero asiento\", FECHA, TIPO_REG, "
            "\"debe-haber\", CUENTA, IMPORTE, DETALLE, TC, SUCURSAL, NUMERO, LETRA, CABIMPORTE) VALUES ") +
        valores.join(QStringLiteral(", ")));
    s.filaDe("otro", 1);

    DialogosGuionados dialogos;
    const auto lineaPorLinea = GeneradorSubdiarios(s.db, DisplayProceso(), Forma::LineaPorLinea);
    QCOMPARE(s.generar(*lineaPorLinea, "01/01/2026"), Resultado::Completado);
    const QStringList referencia = s.filas();
    const int filasReferencia = lineaPorLinea->FilasEscritas();
    QVERIFY(filasReferencia > 250);

    const auto generador = GeneradorSubdiarios(s.db, DisplayProceso(), forma);
    SubdiariosGenerador& g = *generador;
    g.AsientosPorTramo = 40;
    g.AsientosPorTramoMaximo = 40;
    // Nothing is bound: SQL Server takes at most 2,100 values per request.
    QStringList sentencias;
    s.db.gCnn.AlEjecutar = [&](const QString& sql) { sentencias << sql; };
    QCOMPARE(s.generar(g, "01/01/2026"), Resultado::Completado);
    s.db.gCnn.AlEjecutar = nullptr;
    QCOMPARE(g.FilasEscritas(), filasReferencia);
    QCOMPARE(s.filas(), referencia);
    QCOMPARE(dialogos.mensajes.size(), 0);
    QVERIFY(sentencias.filter(QRegularExpression(QStringLiteral("(INSERT INTO|COPY) AUX_SUBDIARIOS"))).size() >= 5);
    for (const QString& sql : sentencias)
        QVERIFY2(!sql.contains(u'?'), qPrintable(sql));

    // Quick stretches double up to the maximum (40, 80, then the rest) and write the same rows.
    g.AsientosPorTramoMaximo = 80;
    g.MilisegundosPorTramo = std::numeric_limits<int>::max();
    QCOMPARE(s.generar(g, "01/01/2026"), Resultado::Completado);
    QCOMPARE(g.Pasos(), 3);
    QCOMPARE(s.filas(), referencia);

    dialogos.respuestas.enqueue(Respuesta::Anular);
    g.AntesDeCadaAsiento = [](int i) {
        if (i == 170) throw ErrorEjecucion(5, QStringLiteral("falla inyectada"));
    };
    QCOMPARE(s.generar(g, "01/01/2026"), Resultado::Fallido);
    QVERIFY(g.FilasEscritas() >= 200);
    QCOMPARE(s.filas(), referencia);
}

void PruebaSubdiarios::lineaDeComando() {
    BaseDePrueba base(BaseDePrueba::Motor::SQLite, false);
    QVERIFY2(base.Lista(), qPrintable(base.Error()));
    QVERIFY(base.Ejecutar("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('1.1.01', 'Caja')"));
    QVERIFY(base.Ejecutar(
        "INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, \"numero asiento\", FECHA, TIPO_REG, "
        "\"debe-haber\", CUENTA, IMPORTE) VALUES (2026, 3, 1, '2026-03-10', 'VE', 'D', '1.1.01', 5)"));
    const QString conexion =
        QStringLiteral("@Server=sqlite:;@DbName=%1;@Usuario=juan;@Password=;").arg(base.NombreBase());

    QVERIFY(SubdiariosLinea::EsLineaSubdiario({conexion, "@subdiario=VE;"}));
    QVERIFY(!SubdiariosLinea::EsLineaSubdiario({conexion}));
    {
        DB_Dll db;
        QCOMPARE(SubdiariosLinea::Ejecutar({conexion + "@Subdiario=VE;"}, db),
                 int(SubdiariosLinea::LineaIncompleta));
        QCOMPARE(SubdiariosLinea::Ejecutar({conexion + "@Subdiario=VE;@FechaHasta=31/02/2026;"}, db),
                 int(SubdiariosLinea::LineaIncompleta));
        QVERIFY(!db.gOpenFlag);
    }
    {
        DialogosGuionados dialogos;
        DB_Dll db;
        QCOMPARE(SubdiariosLinea::Ejecutar({conexion,
                                            "@Subdiario=VE;@FechaDesde=01/03/2026;@FechaHasta=31/03/2026;",
                                            "@ArchivoLegal=SI;"},
                                           db),
                 int(SubdiariosLinea::Terminado));
        QCOMPARE(
            base.Valor("SELECT COUNT(*) FROM AUX_SUBDIARIOS WHERE Usuario = 'juan' AND cuenta_D = '1.1.01' "
                       "AND descripcion_D = 'Caja'")
                .toInt(),
            1);
    }
    {
        DialogosGuionados dialogos;
        DB_Dll db;
        const QString inexistente =
            QStringLiteral("@Server=sqlite:;@DbName=%1/no-existe.db;@Usuario=juan;").arg(QDir::tempPath());
        QCOMPARE(SubdiariosLinea::Ejecutar({inexistente + "@Subdiario=VE;@FechaHasta=31/03/2026;"}, db),
                 int(SubdiariosLinea::Fallido));
    }
}

void PruebaSubdiarios::cuentasConfidenciales_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    QTest::addColumn<Forma>("forma");
    QTest::addColumn<bool>("confidencial");
    for (auto m : BaseDePrueba::Disponibles())
        for (const auto& [n, f] : formasDe(m))
            for (bool c : {false, true})
                QTest::newRow(n + QByteArray(c ? " confidencial" : " sin confidencialidad")) << m << f << c;
}

// A user who is not the administrator reads the chart of accounts through SS_MA_CUENTAS, which
// here hides the liabilities (2.x): their names never reach his rows.
void PruebaSubdiarios::cuentasConfidenciales() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(Forma, forma);
    QFETCH(bool, confidencial);
    Sesion s(motor);
    s.ejecutar("DROP VIEW SS_MA_CUENTAS");
    s.ejecutar("CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS WHERE CODIGO NOT LIKE '2%'");
    s.linea("2026;3;125;2026-03-10;VE;D;1.1.01;10;uno");
    s.linea("2026;3;125;2026-03-10;VE;D;2.1.02;20;dos");
    s.linea("2026;3;125;2026-03-10;VE;H;2.1.01;30;tres");
    s.db.gEsAdmin = false;
    s.db.Confidencialidad = confidencial;
    DialogosGuionados dialogos;
    const auto generador = GeneradorSubdiarios(s.db, DisplayProceso(), forma);
    SubdiariosGenerador& g = *generador;
    QCOMPARE(s.generar(g, "01/01/2026"), Resultado::Completado);
    const QString F = QStringLiteral("ana|2026|3|125|10/03/2026|FC|2|1234|A|500|");
    QCOMPARE(s.filas(), QStringList({F + "1.1.01|Caja|10|2.1.01||30|uno", F + "2.1.02||20|~|~|~|dos"}));
    QCOMPARE(s.base.Valor("SELECT COUNT(*) FROM AUX_SUBDIARIOS WHERE descripcion_D IN ('Proveedores', 'IVA Debito') "
                          "OR descripcion_H IN ('Proveedores', 'IVA Debito')")
                 .toInt(),
             0);
}

void PruebaSubdiarios::errorRealDeLaBase_data() {
    QTest::addColumn<BaseDePrueba::Motor>("motor");
    QTest::addColumn<Forma>("forma");
    QTest::addColumn<int>("respuesta");
    // The way the program uses; the line-by-line reference answers per statement, as written.
    for (auto m : BaseDePrueba::Disponibles()) {
        for (const auto& [n, f] : formasDe(m)) {
            if (f == Forma::LineaPorLinea) continue;
            QTest::newRow(n + " anular") << m << f << int(Respuesta::Anular);
            QTest::newRow(n + " reintentar") << m << f << int(Respuesta::Reintentar);
            QTest::newRow(n + " ignorar") << m << f << int(Respuesta::Ignorar);
        }
    }
}

// The database itself refuses the second entry's row (a rule on the work table). Retry writes
// it again once the rule is gone, Ignore leaves out exactly that entry, Abort restores the
// user's earlier rows; on PostgreSQL the transaction stays usable after the refusal.
void PruebaSubdiarios::errorRealDeLaBase() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(Forma, forma);
    QFETCH(int, respuesta);
    Sesion s(motor);
    tresAsientos(s);
    s.filaDe("ana", 7);
    s.filaDe("otro", 9);
    const QStringList previas = s.filas();
    const bool sqlite = motor == BaseDePrueba::Motor::SQLite;
    s.ejecutar(sqlite ? "CREATE TRIGGER TR_PRUEBA BEFORE INSERT ON AUX_SUBDIARIOS WHEN NEW.importe_D = 2 "
                        "BEGIN SELECT RAISE(ABORT, 'fila rechazada por la regla'); END"
                      : "ALTER TABLE AUX_SUBDIARIOS ADD CONSTRAINT CK_PRUEBA CHECK (importe_D <> 2)");
    DialogosGuionados dialogos;
    dialogos.respuestas.enqueue(respuesta);
    dialogos.alMostrar = [&](const MensajeMostrado&) {
        if (respuesta == Respuesta::Reintentar)
            s.db.gCnn.Execute(sqlite ? "DROP TRIGGER TR_PRUEBA" : "ALTER TABLE AUX_SUBDIARIOS DROP CONSTRAINT CK_PRUEBA");
    };
    const auto generador = GeneradorSubdiarios(s.db, DisplayProceso(), forma);
    SubdiariosGenerador& g = *generador;
    const Resultado r = s.generar(g, "01/01/2026");
    QCOMPARE(dialogos.mensajes.size(), 1);
    QCOMPARE(dialogos.ultimo().titulo, QStringLiteral("Error en GeneraAuxiliarSubdiarios"));
    QVERIFY(!DisplayProceso().Ventana());
    QCOMPARE(s.db.gCnn.NivelTransaccion(), 0);
    QStringList conceptos;
    for (const QVariantList& f : s.base.Filas("SELECT Concepto FROM AUX_SUBDIARIOS WHERE Usuario = 'ana' ORDER BY ID"))
        conceptos << f[0].toString();
    switch (respuesta) {
    case Respuesta::Anular:
        QCOMPARE(r, Resultado::Fallido);
        QCOMPARE(s.filas(), previas);
        break;
    case Respuesta::Reintentar:
        QCOMPARE(r, Resultado::Completado);
        QCOMPARE(conceptos, QStringList({"debe 1", "debe 2", "debe 3"}));
        break;
    default:
        QCOMPARE(r, Resultado::Completado);
        QCOMPARE(conceptos, QStringList({"debe 1", "debe 3"}));
        break;
    }
    QCOMPARE(s.filas("WHERE Usuario = 'otro'").size(), 1);
}

// The journal has no ID column (ties on the account are the database's order) and the work
// table gives the side columns defaults: rows without a partner line keep them.
void PruebaSubdiarios::diarioSinIdYValoresPorDefecto() {
    QFETCH(BaseDePrueba::Motor, motor);
    QFETCH(Forma, forma);
    Sesion s(motor);
    if (motor == BaseDePrueba::Motor::SQLite) {
        s.ejecutar("DROP TABLE MV_ASIENTOS");
        s.ejecutar("CREATE TABLE MV_ASIENTOS (PERIODO INTEGER NOT NULL, MES_OPERATIVO INTEGER NOT NULL, "
                   "\"NUMERO ASIENTO\" INTEGER NOT NULL, FECHA DATE, TIPO_REG VARCHAR(10) COLLATE SUITE, "
                   "\"DEBE-HABER\" VARCHAR(1) COLLATE SUITE, CUENTA VARCHAR(20) COLLATE SUITE, IMPORTE NUMERIC(19,4), "
                   "DETALLE VARCHAR(250) COLLATE SUITE, TC VARCHAR(5) COLLATE SUITE, SUCURSAL INTEGER, NUMERO INTEGER, "
                   "LETRA VARCHAR(1) COLLATE SUITE, CABIMPORTE NUMERIC(19,4))");
        s.ejecutar("DROP TABLE AUX_SUBDIARIOS");
        s.ejecutar("CREATE TABLE AUX_SUBDIARIOS (ID INTEGER PRIMARY KEY AUTOINCREMENT, Usuario VARCHAR(30) COLLATE SUITE, "
                   "Periodo INTEGER, Mes_Operativo INTEGER, \"numero asiento\" INTEGER, Fecha VARCHAR(20), TC VARCHAR(5), "
                   "Sucursal VARCHAR(10), Numero VARCHAR(12), letra VARCHAR(1), Cabimporte NUMERIC(19,4), "
                   "cuenta_D VARCHAR(20) DEFAULT '-', descripcion_D VARCHAR(100) DEFAULT 'sin debe', "
                   "importe_D NUMERIC(19,4) DEFAULT 0, cuenta_H VARCHAR(20) DEFAULT '-', "
                   "descripcion_H VARCHAR(100) DEFAULT 'sin haber', importe_H NUMERIC(19,4) DEFAULT 0, "
                   "Concepto VARCHAR(250))");
    } else {
        s.ejecutar("ALTER TABLE MV_ASIENTOS DROP COLUMN ID CASCADE");
        s.ejecutar("CREATE VIEW SS_MV_ASIENTOS AS SELECT * FROM MV_ASIENTOS");
        for (const char* l : {"D", "H"}) {
            s.ejecutar(QStringLiteral("ALTER TABLE AUX_SUBDIARIOS ALTER COLUMN cuenta_%1 SET DEFAULT '-'").arg(l));
            s.ejecutar(QStringLiteral("ALTER TABLE AUX_SUBDIARIOS ALTER COLUMN descripcion_%1 SET DEFAULT 'sin %2'")
                           .arg(l, *l == 'D' ? "debe" : "haber"));
            s.ejecutar(QStringLiteral("ALTER TABLE AUX_SUBDIARIOS ALTER COLUMN importe_%1 SET DEFAULT 0").arg(l));
        }
    }
    s.linea("2026;3;125;2026-03-10;VE;D;1.1.01;10;uno");
    s.linea("2026;3;125;2026-03-10;VE;D;1.1.02;20;dos");
    s.linea("2026;3;125;2026-03-10;VE;H;4.1.01;30;tres");
    s.linea("2026;3;126;2026-03-11;VE;D;1.1.01;40;cuatro");
    s.linea("2026;3;126;2026-03-11;VE;H;4.1.01;15;cinco");
    s.linea("2026;3;126;2026-03-11;VE;H;2.1.01;25;seis");
    DialogosGuionados dialogos;
    const auto generador = GeneradorSubdiarios(s.db, DisplayProceso(), forma);
    SubdiariosGenerador& g = *generador;
    QCOMPARE(s.generar(g, "01/01/2026"), Resultado::Completado);
    QCOMPARE(dialogos.mensajes.size(), 0);
    const QString F = QStringLiteral("ana|2026|3|%1|%2|FC|2|1234|A|500|");
    QCOMPARE(s.filas(), QStringList({F.arg("125", "10/03/2026") + "1.1.01|Caja|10|4.1.01|Ventas|30|uno",
                                     F.arg("125", "10/03/2026") + "1.1.02|Banco|20|-|sin haber|0|dos",
                                     F.arg("126", "11/03/26") + "1.1.01|Caja|40|2.1.01|Proveedores|25|seis",
                                     F.arg("126", "11/03/26") + "-|sin debe|0|4.1.01|Ventas|15|cinco"}));
}

// SQLite, paired in memory: values the statement formats or compares its own way (dates with a
// time, a day the month lacks, a Julian day number, no date; codes and subdiary types with blanks
// or in other letter case, codes stored as a number or missing; an amount as text) give the rows
// of the statement's own pairing; the table-valued function is gone from the connection after the
// run.
void PruebaSubdiarios::enMemoriaComoLaSentencia() {
    Sesion s(BaseDePrueba::Motor::SQLite);
    s.ejecutar("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('5', 'Numerica'), (' 3.3.01 ', 'Con blancos'), "
               "('a.1.01', 'Minuscula')");
    const char* lineas[] = {
        "2026;3;1;2026-03-10 10:30:00;VE;D;1.1.01  ;10;con hora",
        "2026;3;1;2026-03-10;VE;H;A.1.01;10;mayuscula",
        "2026;3;2;2026-02-30;VE;H;3.3.01;7;dia de mas",
        "2026;3;2;2026-03-11;VE;H;5;8;numero",
        "2026;3;2;2026-3-11;VE;D; 4.1.01;15;sin ceros",
        "2026;3;3;2024-02-29;ve;D;9.9.99;1;sin fecha",
        "2026;3;3;2026-03-12;VE;D;;2;juliana",
        "2026;3;3;2026-03-12;VE;H;2.1.01;3;credito",
        "2026;3;4;2024-02-29;  Ve ;D;1.1.02;4;bisiesto",
    };
    for (const char* l : lineas)
        s.linea(QString::fromUtf8(l));
    s.ejecutar("UPDATE MV_ASIENTOS SET CUENTA = 5 WHERE DETALLE = 'numero'");
    s.ejecutar("UPDATE MV_ASIENTOS SET CUENTA = NULL, FECHA = 2461112.5 WHERE DETALLE = 'juliana'");
    s.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = '1,5' WHERE DETALLE = 'credito'");
    s.ejecutar("UPDATE MV_ASIENTOS SET FECHA = NULL WHERE DETALLE = 'sin fecha'");
    DialogosGuionados dialogos;
    SubdiariosGenerador g(s.db, DisplayProceso());
    g.forma = SubdiariosGenerador::Forma::PorTramosSQL;
    QCOMPARE(s.generar(g, "01/01/2024"), Resultado::Completado);
    const QStringList sentencia = s.filas();
    g.forma = SubdiariosGenerador::Forma::PorTramos;
    QCOMPARE(s.generar(g, "01/01/2024"), Resultado::Completado);
    QCOMPARE(dialogos.mensajes.size(), 0);
    QCOMPARE(s.filas(), sentencia);
    const QString filas = sentencia.join(u'\n');
    for (const char* t : {"|10/03/2026|FC|2|1234|A|500|1.1.01  |Caja|10|A.1.01|Minuscula|10|con hora",
                          "|30/02/26|", "|13/03/2026|FC|2|1234|A|500|||2|2.1.01|Proveedores|1,5|juliana",
                          "|9.9.99||1|~|~|~|sin fecha", "|3.3.01|Con blancos|7|", "|5|Numerica|8|numero",
                          "|29/02/2024|"})
        QVERIFY2(filas.contains(QString::fromUtf8(t)), qPrintable(filas + u'\n' + QString::fromUtf8(t)));

    QVERIFY(!s.db.gCnn.db().exec(QStringLiteral("SELECT * FROM bdu_subdiario(0, 0)")).isActive());
    QCOMPARE(s.generar(g, "01/01/2024"), Resultado::Completado);
    QCOMPARE(s.filas(), sentencia);
}

// PostgreSQL, paired in memory and written by COPY: accounts the server orders in its own
// collation (letter case apart), codes with blanks, a missing account, texts holding the
// characters COPY reserves (tab, new line, backslash) and accents, a missing date, an amount with
// four decimals, and the table's defaults on the unpaired side give the rows of the statement's
// own pairing.
void PruebaSubdiarios::enPostgresComoLaSentencia() {
    if (!BaseDePrueba::Disponibles().contains(BaseDePrueba::Motor::PostgreSQL)) QSKIP("sin PostgreSQL");
    Sesion s(BaseDePrueba::Motor::PostgreSQL);
    s.ejecutar("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('B.1.01', E'Se\u00f1al\tcon tabulaci\u00f3n'), "
               "('a.1.02', E'Barra \\\\ y\nl\u00ednea'), ('c.0', 'Ce cero'), ('C.1', 'Ce uno')");
    const char* lineas[] = {
        "2026;3;1;2026-03-10;VE;D;B.1.01;10;uno",     "2026;3;1;2026-03-10;VE;D;a.1.02;1234.5678;dos",
        "2026;3;1;2026-03-10;VE;H;C.1;7;tres",        "2026;3;1;2026-03-10;VE;H;c.0;8;cuatro",
        "2026;3;1;2026-03-10;VE;D;1.1.01  ;9;cinco",  "2026;3;2;2026-03-11;VE;H;4.1.01;5;seis",
        "2026;3;2;2026-03-11;VE;H;2.1.01;6;siete",    "2026;3;2;2026-03-11;VE;D;x;11;ocho",
        "2026;3;3;2026-03-12;VE;D;1.1.02;1;nueve",    "2026;3;3;2026-03-12;VE;H;1.1.03;1;diez",
        "2026;3;4;2026-03-13;VE;D;Z''9\\1;2;comillas", "2026;3;4;2026-03-13;VE;H;z''9\\0;2;once",
        "2020;3;1;2020-03-10;VE;D;1.1.01;5;otro anio",
    };
    for (const char* l : lineas)
        s.linea(QString::fromUtf8(l));
    s.ejecutar("UPDATE MV_ASIENTOS SET CUENTA = NULL WHERE DETALLE = 'ocho'");
    s.ejecutar("UPDATE MV_ASIENTOS SET DETALLE = E'con\ttab, \\\\ y\nsalto' WHERE DETALLE = 'siete'");
    s.ejecutar("UPDATE MV_ASIENTOS SET FECHA = NULL WHERE DETALLE = 'nueve'");
    s.ejecutar("UPDATE MV_ASIENTOS SET DETALLE = E'seis\\r' WHERE DETALLE = 'seis'");
    s.ejecutar("ALTER TABLE AUX_SUBDIARIOS ALTER COLUMN descripcion_H SET DEFAULT 'sin haber'");
    DialogosGuionados dialogos;
    SubdiariosGenerador g(s.db, DisplayProceso());
    g.forma = SubdiariosGenerador::Forma::PorTramosSQL;
    QCOMPARE(s.generar(g, "01/01/2026"), Resultado::Completado);
    const QStringList sentencia = s.filas();
    QStringList copias;
    s.db.gCnn.AlEjecutar = [&](const QString& sql) {
        if (sql.startsWith(QStringLiteral("COPY"))) copias << sql;
    };
    g.forma = SubdiariosGenerador::Forma::PorTramos;
    QCOMPARE(s.generar(g, "01/01/2026"), Resultado::Completado);
    QCOMPARE(copias.size(), 1);
    QCOMPARE(dialogos.mensajes.size(), 0);
    QCOMPARE(s.filas(), sentencia);
    const QString F = QStringLiteral("ana|2026|3|%1|%2|FC|2|1234|A|500|");
    QCOMPARE(sentencia,
             QStringList({F.arg("1", "10/03/2026") + "1.1.01  |Caja|9|c.0|Ce cero|8|cinco",
                          F.arg("1", "10/03/2026") + QString::fromUtf8("a.1.02|Barra \\ y\nlínea|1234.5678|C.1|Ce uno|7|dos"),
                          F.arg("1", "10/03/2026") + QString::fromUtf8("B.1.01|Señal\tcon tabulación|10|~|sin haber|~|uno"),
                          F.arg("2", "11/03/26") + "||11|2.1.01|Proveedores|6|con\ttab, \\ y\nsalto",
                          F.arg("2", "11/03/26") + "~|~|~|4.1.01|Ventas|5|seis\r",
                          F.arg("3", "") + "1.1.02|Banco|1|1.1.03|Valores|1|nueve",
                          F.arg("4", "13/03/2026") + "Z'9\\1||2|z'9\\0||2|comillas"}));

    // Entry numbers that are not whole numbers: the lines are left to the statement's pairing.
    s.ejecutar("DROP VIEW SS_MV_ASIENTOS");
    s.ejecutar("ALTER TABLE MV_ASIENTOS ALTER COLUMN \"numero asiento\" TYPE numeric(10, 1)");
    QCOMPARE(s.generar(g, "01/01/2026"), Resultado::Completado);
    s.db.gCnn.AlEjecutar = nullptr;
    QCOMPARE(copias.size(), 1);
    QCOMPARE(s.filas(), sentencia);
}

QTEST_MAIN(PruebaSubdiarios)
#include "tst_subdiarios.moc"
