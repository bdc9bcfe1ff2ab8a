// The tree lookup's automatic builder on a chart of 20 000 hierarchical account codes
// (1, 1.1, 1.1.01, 1.1.01.001 ...): the plain builder that compares every code with every code
// added before, the hashed builder the window uses, their ratio and whether they gave every
// code the same parent; then the time to open the tree window on those accounts (statement,
// rows, nodes, first paint) on SQLite and, when BDU_PG_PORT names a server, on PostgreSQL.
//
//   bench_arbol [codigos]     (20000 by default)
#include "ArbolPorPrefijos.h"
#include "ArbolPorPrefijosCuadratico.h"
#include "BaseDePrueba.h"
#include "DB_Dll.h"
#include "DialogosGuionados.h"
#include "Lib_FrmCons3Tree.h"
#include "Lib_FrmCons3Tree_Nodos.h"

#include <QApplication>
#include <QElapsedTimer>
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

// Codes level by level: 9 groups, 9 subgroups each, then accounts of 2 and 3 digits, in the
// order ORDER BY CODIGO gives them, cut to the number asked for.
QStringList planDeCuentas(int cantidad) {
    QStringList codigos;
    for (int a = 1; a <= 9; ++a) {
        codigos << QString::number(a);
        for (int b = 1; b <= 9; ++b) {
            const QString ab = QStringLiteral("%1.%2").arg(a).arg(b);
            codigos << ab;
            for (int c = 1; c <= 20; ++c) {
                const QString abc = ab + QStringLiteral(".%1").arg(c, 2, 10, QLatin1Char('0'));
                codigos << abc;
                for (int d = 1; d <= 12; ++d) codigos << abc + QStringLiteral(".%1").arg(d, 3, 10, QLatin1Char('0'));
            }
        }
    }
    codigos.sort();
    while (codigos.size() < cantidad)   // more than the levels above give: a fifth level
        codigos << codigos[codigos.size() % 1000] + QStringLiteral(".%1").arg(codigos.size());
    codigos = codigos.mid(0, cantidad);
    codigos.sort();
    return codigos;
}

// Milliseconds of this process's processor time: on a machine shared with other work the
// wall-clock figures include the time spent waiting for a processor; these do not (nor the
// database server's own time).
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double ultimoCpu = 0;   // the best processor time of the last call of milisegundos

template <typename F>
double milisegundos(F&& f, int veces) {
    double mejor = 1e300;
    ultimoCpu = 1e300;
    for (int i = 0; i < veces; ++i) {
        QElapsedTimer t;
        t.start();
        const double c = cpuMs();
        f();
        mejor = std::min(mejor, t.nsecsElapsed() / 1e6);
        ultimoCpu = std::min(ultimoCpu, cpuMs() - c);
    }
    return mejor;
}

void abrirVentana(BaseDePrueba::Motor motor, const QStringList& codigos) {
    BaseDePrueba base(motor, false);
    if (!base.Lista()) salir(base.Error());
    QSqlDatabase conexion = base.db();
    conexion.transaction();
    QStringList filas;
    for (int i = 0; i < codigos.size(); ++i) {
        filas << QStringLiteral("('%1', 'Cuenta %2')").arg(codigos[i]).arg(i);
        if (filas.size() == 500 || i + 1 == codigos.size()) {
            QString error;
            if (!base.Ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ") +
                                   filas.join(QStringLiteral(", ")),
                               &error))
                salir(error);
            filas.clear();
        }
    }
    conexion.commit();

    QTemporaryDir dir;
    qputenv("TEMP", QFile::encodeName(dir.path()));
    qputenv("TMP", QFile::encodeName(dir.path()));
    DialogosGuionados dialogos;
    DB_Dll db;
    db.gLogErr = dir.filePath(QStringLiteral("ZKERR.LOG"));
    db.gEsAdmin = true;
    db.gProveedor = motor == BaseDePrueba::Motor::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
    db.gServidor = motor == BaseDePrueba::Motor::SQLite
                       ? QString()
                       : base.Servidor() + QLatin1Char(':') + QString::number(base.Puerto());
    db.gDBName = base.NombreBase();
    db.gUsuario = base.Usuario();
    db.OpenServerADODB(false, 3, QString(), false, true);
    if (!db.gOpenFlag) salir(QStringLiteral("no se pudo conectar"));

    int nodos = 0;
    const double abrir = milisegundos(
        [&] {
            Lib_FrmCons3Tree ventana(db);
            ventana.SQL = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS ORDER BY CODIGO");
            ventana.show();   // the load runs as the window is first shown
            if (!QTest::qWaitForWindowExposed(&ventana)) salir(QStringLiteral("la ventana no se mostró"));
            QApplication::processEvents();
            nodos = ventana.Nodos().Cantidad();
        },
        3);
    if (!dialogos.mensajes.isEmpty()) salir(dialogos.mensajes.first().texto);
    std::printf("%-10s abrir la ventana del árbol (%d nodos): %9.1f ms (meta <= 30 ms: %s); procesador: %.1f ms\n",
                BaseDePrueba::NombreMotor(motor), nodos, abrir, abrir <= 30.0 ? "sí" : "NO", ultimoCpu);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int cantidad = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;

    const QStringList codigos = planDeCuentas(cantidad);
    QStringList claves;
    for (const QString& c : codigos) claves << QStringLiteral("A") + c;

    QVector<int> cuadratico, rapido;
    const double tCuadratico = milisegundos([&] { cuadratico = ArbolPorPrefijosCuadratico::Padres(claves); }, 2);
    const double tRapido = milisegundos([&] { rapido = ArbolPorPrefijos::Padres(claves); }, 5);
    std::printf("códigos: %lld\n", static_cast<long long>(claves.size()));
    std::printf("armado por comparación con todos (referencia): %9.1f ms\n", tCuadratico);
    std::printf("armado por hash de prefijos (el de la ventana): %9.1f ms\n", tRapido);
    std::printf("cociente: %.0f veces más rápido\n", tCuadratico / tRapido);
    std::printf("mismos padres: %s\n", cuadratico == rapido ? "sí" : "NO");
    if (cuadratico != rapido) return 1;

    for (auto motor : BaseDePrueba::Disponibles()) abrirVentana(motor, codigos);
    return 0;
}
