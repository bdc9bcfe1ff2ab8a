// The subdiary work table on a journal of 100 000 lines (25 000 entries of four lines, 500
// accounts, two fiscal years, an account repeated on both sides of every fifth entry), on SQLite
// and, when BDU_PG_PORT names a server, on PostgreSQL: the line-by-line way, the stretch way the
// program uses (lines paired in memory) and the same with the pairing left to the statement,
// whether they wrote the same rows, and the floor: one INSERT ... SELECT writing as many rows. Each
// way starts from an empty work table for its user, runs once unmeasured (warm), then five times
// in alternating order; the medians are printed. The banner's repaints (one per entry line by
// line, one per stretch) are timed apart and taken out of the figures.
//
//   bench_subdiarios [asientos]     (25000 by default)
#include "BaseDePrueba.h"
#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "SubdiariosLineaPorLinea.h"
#include "banner/Dll_Display.h"
#include "banner/Lbf_CtrlDisplay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Cuentas = 500;
constexpr int LineasPorAsiento = 4;
constexpr int Vueltas = 5; // measured runs of each way

const QString Columnas =
    QStringLiteral("Usuario, Periodo, Mes_Operativo, \"numero asiento\", Fecha, TC, Sucursal, Numero, letra, "
                   "Cabimporte, cuenta_D, "
                   "descripcion_D, importe_D, cuenta_H, descripcion_H, importe_H, Concepto");

void salir(const QString& texto) {
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    std::exit(1);
}

// The chart of accounts and the journal, in multi-row inserts inside one transaction.
void cargar(BaseDePrueba& base, int asientos) {
    QSqlDatabase db = base.db();
    db.transaction();
    QStringList filas;
    const auto volcar = [&](const QString& cabeza) {
        if (filas.isEmpty()) return;
        QString error;
        if (!base.Ejecutar(cabeza + filas.join(QStringLiteral(", ")), &error)) salir(error);
        filas.clear();
    };
    const QString cabezaCuentas = QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ");
    for (int c = 0; c < Cuentas; ++c) {
        filas << QStringLiteral("('%1.%2', 'Cuenta %3')")
                     .arg(1 + c / 100)
                     .arg(c % 100, 3, 10, QLatin1Char('0'))
                     .arg(c);
        if (filas.size() == 500) volcar(cabezaCuentas);
    }
    volcar(cabezaCuentas);
    const QString cabezaLineas =
        QStringLiteral("INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, \"numero asiento\", FECHA, "
                       "TIPO_REG, \"debe-haber\", CUENTA, "
                       "IMPORTE, DETALLE, TC, SUCURSAL, NUMERO, LETRA, CABIMPORTE) VALUES ");
    for (int i = 0; i < asientos; ++i) {
        const int mes = 1 + int(qint64(i) * 12 / asientos);
        const int debe = 1 + i % 3; // 1, 2 or 3 debit lines; the rest credit lines
        for (int k = 0; k < LineasPorAsiento; ++k) {
            // Every fifth entry posts its last line to the account of its first (other side).
            const int c = (i * 7 + (k == 3 && i % 5 == 0 ? 0 : k) * 131) % Cuentas;
            filas << QStringLiteral("(%13, %1, %2, '%13-%3-%4', 'VE', '%5', '%6.%7', %8.50, 'Detalle %9', "
                                    "'FC', %10, %11, "
                                    "'A', %12)")
                         .arg(mes)
                         .arg(i + 1)
                         .arg(mes, 2, 10, QLatin1Char('0'))
                         .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                         .arg(k < debe ? QStringLiteral("D") : QStringLiteral("H"))
                         .arg(1 + c / 100)
                         .arg(c % 100, 3, 10, QLatin1Char('0'))
                         .arg(i % 1000 + k)
                         .arg(i)
                         .arg(1 + i % 5)
                         .arg(i + 1)
                         .arg(i % 1000 * 4 + 6)
                         .arg(i % 2 ? 2026 : 2025);
            if (filas.size() == 500) volcar(cabezaLineas);
        }
    }
    volcar(cabezaLineas);
    db.commit();
    QSqlQuery analizar(db);
    analizar.exec(QStringLiteral("ANALYZE"));
}

QStringList filasDe(const BaseDePrueba& base, const QString& usuario) {
    QStringList r;
    for (const QVariantList& f : base.Filas(QStringLiteral("SELECT ") + Columnas +
                                            QStringLiteral(" FROM AUX_SUBDIARIOS WHERE Usuario = '") +
                                            usuario + QStringLiteral("' ORDER BY ID"))) {
        QStringList t;
        for (const QVariant& v : f)
            t << (v.isNull() ? QStringLiteral("~") : v.toString());
        r << t.join(QLatin1Char('|'));
    }
    return r;
}

double segundos(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

void medir(BaseDePrueba::Motor motor, int asientos) {
    BaseDePrueba base(motor, false);
    if (!base.Lista()) salir(base.Error());
    QTemporaryDir dir;
    DB_Dll db;
    db.gLogErr = dir.filePath(QStringLiteral("ZKERR.LOG"));
    db.gEsAdmin = true;
    db.gProveedor =
        motor == BaseDePrueba::Motor::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
    db.gServidor = motor == BaseDePrueba::Motor::SQLite
                       ? QString()
                       : base.Servidor() + u':' + QString::number(base.Puerto());
    db.gDBName = base.NombreBase();
    db.gUsuario = base.Usuario();
    db.OpenServerADODB(false, 3, QString(), false, true);
    if (!db.gOpenFlag) salir(QStringLiteral("sin conexión"));

    QElapsedTimer reloj;
    reloj.start();
    cargar(base, asientos);
    std::printf("%s: %d líneas, %d asientos, %d cuentas (carga %.1f s)\n", BaseDePrueba::NombreMotor(motor),
                asientos * LineasPorAsiento, asientos, Cuentas, segundos(reloj));

    DialogosGuionados dialogos; // an error would be recorded instead of waiting for an answer
    const QString usuario = QStringLiteral("bench");
    // Each way starts from the same state: the user's rows gone and the database's log written
    // back, so that no way pays for another's writes; on PostgreSQL the deleted rows are also
    // vacuumed away (the line-by-line way's tens of thousands of single inserts, once deleted,
    // otherwise slow every later write, the floor's most).
    const auto vaciar = [&](const QString& usuario) {
        db.gCnn.Execute(QStringLiteral("DELETE FROM AUX_SUBDIARIOS WHERE Usuario = '") + usuario + u'\'');
        QSqlQuery q(db.gCnn.db());
        if (motor == BaseDePrueba::Motor::SQLite) {
            q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        } else {
            q.exec(QStringLiteral("VACUUM AUX_SUBDIARIOS"));
            q.exec(QStringLiteral("CHECKPOINT"));
        }
    };
    // The cost of one repaint of the banner, to take the repaints out of each way's time.
    double porRepintado = 0;
    {
        DisplayProceso().CartelInicio(QStringLiteral("medida"), true);
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 2000; ++i) {
            bool c = false;
            DisplayProceso().CartelMostrar(c, QVariant(QStringLiteral("Generando el Reporte")),
                                           QVariant(QString::number(i)));
        }
        porRepintado = segundos(t) / 2000;
        DisplayProceso().CartelCerrar();
    }
    int filas = 0;
    const auto correr = [&](FormaSubdiario forma) {
        vaciar(usuario);
        const auto g = GeneradorSubdiarios(db, DisplayProceso(), forma);
        g->Usuario = usuario;
        QString desde = QStringLiteral("01/01/2025"), hasta = QStringLiteral("31/12/2026"),
                tipo = QStringLiteral("VE");
        QElapsedTimer t;
        t.start();
        const auto r = g->Generar(desde, hasta, tipo);
        const double s = segundos(t);
        if (r != SubdiariosGenerador::Resultado::Completado || !dialogos.mensajes.isEmpty())
            salir(QStringLiteral("la corrida no terminó bien: %1")
                      .arg(dialogos.mensajes.isEmpty() ? QString() : dialogos.ultimo().texto));
        filas = g->FilasEscritas();
        return s - porRepintado * g->Pasos();
    };
    // Floor: the same number of rows written by the database alone, in one transaction.
    const auto piso = [&]() {
        vaciar(QStringLiteral("piso"));
        QElapsedTimer t;
        t.start();
        db.gCnn.BeginTrans();
        const QString sql =
            QStringLiteral(
                "INSERT INTO AUX_SUBDIARIOS (Usuario, Periodo, Mes_Operativo, \"numero asiento\", Fecha, TC, "
                "Sucursal, Numero, letra, Cabimporte, cuenta_D, descripcion_D, importe_D, cuenta_H, descripcion_H, "
                "importe_H, Concepto) "
                "SELECT 'piso', PERIODO, MES_OPERATIVO, \"numero asiento\", CAST(FECHA AS VARCHAR(20)), TC, "
                "CAST(SUCURSAL AS VARCHAR(10)), CAST(NUMERO AS VARCHAR(12)), LETRA, CABIMPORTE, CUENTA, DETALLE, "
                "IMPORTE, CUENTA, DETALLE, IMPORTE, DETALLE FROM MV_ASIENTOS ORDER BY ID LIMIT %1")
                .arg(filas);
        QSqlQuery q(db.gCnn.db());
        if (!q.exec(sql)) salir(q.lastError().text());
        db.gCnn.CommitTrans();
        return segundos(t);
    };

    // The program's way, which pairs in memory, and the statement's own pairing.
    using Forma = FormaSubdiario;
    const QList<Forma> formas = {Forma::PorTramos, Forma::PorTramosSQL};

    // Warm: each way once, unmeasured; the reference rows from the line-by-line run.
    correr(Forma::LineaPorLinea);
    const int filasReferencia = filas;
    const QStringList referencia = filasDe(base, usuario);
    bool iguales = true;
    for (Forma f : formas) {
        correr(f);
        iguales = iguales && filas == filasReferencia && filasDe(base, usuario) == referencia;
    }
    piso();

    QList<double> lineaPorLinea, pisos;
    QHash<Forma, QList<double>> porTramos;
    for (int vuelta = 0; vuelta < Vueltas; ++vuelta) {
        if (vuelta % 2 == 0) {
            lineaPorLinea << correr(Forma::LineaPorLinea);
            for (Forma f : formas)
                porTramos[f] << correr(f);
            pisos << piso();
        } else {
            pisos << piso();
            for (auto f = formas.crbegin(); f != formas.crend(); ++f)
                porTramos[*f] << correr(*f);
            lineaPorLinea << correr(Forma::LineaPorLinea);
        }
    }
    const auto mediana = [](QList<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double mLinea = mediana(lineaPorLinea), mTramos = mediana(porTramos[Forma::PorTramos]),
                 mPiso = mediana(pisos);
    std::printf("  filas escritas: %d (%s)\n", filasReferencia,
                iguales ? "idénticas en todas las formas" : "¡DISTINTAS!");
    std::printf("  repintado del cartel: %.3f ms cada uno (descontado)\n", porRepintado * 1000);
    std::printf("  medianas de %d corridas alternadas, en caliente, tabla vacía al empezar:\n", Vueltas);
    std::printf("  línea por línea: %8.3f s\n", mLinea);
    std::printf("  por tramos:      %8.3f s  (%.1f veces más rápido)\n", mTramos, mLinea / mTramos);
    const double mSQL = mediana(porTramos[Forma::PorTramosSQL]);
    std::printf("  por tramos, pares en SQL: %8.3f s  (%.1f × piso)\n", mSQL, mSQL / mPiso);
    std::printf("  piso (INSERT ... SELECT de %d filas): %.3f s; por tramos = %.1f × piso\n", filasReferencia,
                mPiso, mTramos / mPiso);
    std::fflush(stdout);
    if (!iguales) std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int asientos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 25000;
    if (asientos <= 0) salir(QStringLiteral("uso: bench_subdiarios [asientos]"));
    for (BaseDePrueba::Motor motor : BaseDePrueba::Disponibles())
        medir(motor, asientos);
    return 0;
}
