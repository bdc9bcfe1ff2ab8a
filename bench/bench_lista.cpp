// The list lookup over an article table of 100 000 rows, as the request opens it by name
// through the demo query definitions (SELECT TOP n ... FROM VT_MA_ARTICULOS with(nolock) WHERE
// SUSPENDIDO = 0 ORDER BY IDARTICULO), with "TopConsArt" 1000 and 50 000: the time to open the
// window (statement, columns, rows, widths, size), the time per keystroke of finding as you type
// (the last row's code typed letter by letter, and a text found nowhere, which walks every row),
// and the memory the first opening takes. On SQLite and, when BDU_PG_PORT names a server, PostgreSQL.
//
//   bench_lista [filas]     (100000 by default)
#include "BaseDePrueba.h"
#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "Lib_ClsCons3.h"
#include "Lib_FrmCons3.h"
#include "MascaraConsultas.h"
#include "MascarasDemo.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

void salir(const QString& texto) {
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    std::exit(1);
}

// Resident memory of the process in MB (VmRSS).
double memoriaMB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith("VmRSS:")) return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

const char* const Palabras[] = {"Tornillo", "Tuerca", "Arandela", "Cable", "Llave", "Caño", "Codo", "Cinta",
                                "Pintura", "Lija", "Mecha", "Broca", "Clavo", "Grampa", "Bisagra", "Candado"};

void cargarArticulos(BaseDePrueba& base, int filas) {
    base.Ejecutar(QStringLiteral("DELETE FROM VT_MA_ARTICULOS"));
    QSqlDatabase db = base.db();
    db.transaction();
    for (int desde = 0; desde < filas; desde += 1000) {
        QString sql = QStringLiteral("INSERT INTO VT_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PUNTOPEDIDO, STOCK, PRECIO1, "
                                     "PRECIO2, SUSPENDIDO) VALUES ");
        for (int i = desde; i < std::min(filas, desde + 1000); ++i) {
            if (i > desde) sql += u',';
            sql += QStringLiteral("('A%1', '%2 %3 de %4 mm', %5, %6, %7.25, %8.5, 0)")
                       .arg(i, 6, 10, QLatin1Char('0'))
                       .arg(QString::fromUtf8(Palabras[i % 16]), QString::fromUtf8(Palabras[(i / 16) % 16]))
                       .arg(i % 97)
                       .arg(i % 13)
                       .arg(i % 29)
                       .arg(1000 + i % 500)
                       .arg(900 + i % 400);
        }
        QString error;
        if (!base.Ejecutar(sql, &error)) salir(error);
    }
    db.commit();
}

// Milliseconds of this process's processor time. On a machine shared with other work the
// wall-clock figures include the time spent waiting for a processor; these do not (nor the
// database server's own time).
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Medida {
    double abrir = 0, teclaHallada = 0, teclaNinguna = 0, memoria = 0;
    double abrirCpu = 0, teclaHalladaCpu = 0, teclaNingunaCpu = 0;
    int filas = 0;
};

Medida medir(DB_Dll& db, const QString& carpeta) {
    Medida m;
    DialogosGuionados dialogos;
    Lib_ClsCons3 consulta(&db);
    consulta.gUsarMascarasConsultas = true;
    consulta.gRutaMascaraConsultas = carpeta + QStringLiteral("consultas.kvd");
    const double antes = memoriaMB();
    QElapsedTimer reloj;
    double cpu = 0;
    dialogos.modales.enqueue([&](QDialog* d) {
        auto* v = qobject_cast<Lib_FrmCons3*>(d);
        v->show();
        if (!QTest::qWaitForWindowExposed(v)) salir(QStringLiteral("la ventana no se mostró"));
        m.abrir = reloj.nsecsElapsed() / 1e6;
        m.abrirCpu = cpuMs() - cpu;
        m.memoria = memoriaMB() - antes;
        m.filas = v->CantidadFilas();
        QLineEdit* caja = v->CmbSearch(0)->lineEdit();
        v->CmbSearch(0)->setFocus();
        // The last row's code, typed letter by letter: each letter walks further down the list.
        const QString hallada = v->TextoColumna(m.filas - 1, 1);
        QElapsedTimer t;
        t.start();
        double c = cpuMs();
        for (const QChar c : hallada) QTest::keyClick(caja, c.toLatin1() ? c.toLatin1() : 'x');
        m.teclaHallada = t.nsecsElapsed() / 1e6 / hallada.size();
        m.teclaHalladaCpu = (cpuMs() - c) / hallada.size();
        caja->clear();
        const QString ninguna = QStringLiteral("zzzzzzzzzzzz");
        t.restart();
        c = cpuMs();
        for (const QChar c : ninguna) QTest::keyClick(caja, c.toLatin1());
        m.teclaNinguna = t.nsecsElapsed() / 1e6 / ninguna.size();
        m.teclaNingunaCpu = (cpuMs() - c) / ninguna.size();
        return 0;
    });
    reloj.start();
    cpu = cpuMs();
    consulta.CampoDevuelto = QStringLiteral("IDARTICULO");
    consulta.ConsultaSearch(QStringLiteral("V_MA_ARTICULOS"));
    if (!dialogos.mensajes.isEmpty()) salir(dialogos.mensajes.first().texto);
    return m;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int filas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir carpeta;
    const QString programa = QDir::toNativeSeparators(carpeta.path()) + u'\\';
    CNStuffContable::CarpetaAplicacion = programa;
    if (!MascaraConsultas::Escribir(carpeta.filePath(QStringLiteral("consultas.kvd")), MascarasDemo())) salir("consultas.kvd");

    std::printf("Consulta de lista sobre %d artículos (V_MA_ARTICULOS por su definición de consultas.kvd)\n", filas);
    std::printf("metas: abrir 1 000 filas <= 16 ms, 50 000 filas <= 150 ms; una tecla con 50 000 filas <= 2 ms\n");
    std::printf("%-11s %9s %8s %11s %15s %15s %12s %7s\n", "base", "TopCons", "filas", "abrir ms", "tecla hallada ms",
                "tecla ninguna ms", "memoria MB", "metas");
    for (const auto motor : BaseDePrueba::Disponibles()) {
        BaseDePrueba base(motor, true);
        if (!base.Lista()) salir(base.Error());
        cargarArticulos(base, filas);
        DB_Dll db;
        db.gLogErr = carpeta.filePath(QStringLiteral("ZKERR.LOG"));
        db.gEsAdmin = true;
        const bool sqlite = motor == BaseDePrueba::Motor::SQLite;
        db.gProveedor = sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
        db.gServidor = sqlite ? QString() : base.Servidor() + u':' + QString::number(base.Puerto());
        db.gDBName = base.NombreBase();
        db.gUsuario = sqlite ? QStringLiteral("DEMO") : base.Usuario();
        db.OpenServerADODB(false, 3, QString(), false, true);
        if (!db.gOpenFlag) salir(QStringLiteral("sin conexión"));
        for (const int tope : {1000, 50000}) {
            base.Ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '%1' WHERE CLAVE = 'TopConsArt'").arg(tope));
            // The first opening gives the memory; the times are the best of three.
            Medida m = medir(db, programa);
            const double memoria = m.memoria;
            for (int i = 0; i < 3; ++i) {
                const Medida otra = medir(db, programa);
                m.abrir = std::min(m.abrir, otra.abrir);
                m.teclaHallada = std::min(m.teclaHallada, otra.teclaHallada);
                m.teclaNinguna = std::min(m.teclaNinguna, otra.teclaNinguna);
                m.abrirCpu = std::min(m.abrirCpu, otra.abrirCpu);
                m.teclaHalladaCpu = std::min(m.teclaHalladaCpu, otra.teclaHalladaCpu);
                m.teclaNingunaCpu = std::min(m.teclaNingunaCpu, otra.teclaNingunaCpu);
            }
            const bool cumple = m.abrir <= (tope <= 1000 ? 16.0 : 150.0) &&
                                (tope <= 1000 || std::max(m.teclaHallada, m.teclaNinguna) <= 2.0);
            std::printf("%-11s %9d %8d %11.1f %15.2f %15.2f %12.1f %7s\n", BaseDePrueba::NombreMotor(motor), tope, m.filas,
                        m.abrir, m.teclaHallada, m.teclaNinguna, memoria, cumple ? "sí" : "NO");
            std::printf("%-11s %9s %8s %11.1f %15.2f %15.2f   (tiempo de procesador de este proceso, ms)\n", "", "", "",
                        m.abrirCpu, m.teclaHalladaCpu, m.teclaNingunaCpu);
        }
    }
    return 0;
}
