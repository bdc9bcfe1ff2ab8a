// The editor's list page on registers of 1 000, 10 000 and 100 000 assets, on SQLite and, when
// BDU_PG_PORT names a server, PostgreSQL: the time to open the editor, to bring the list page to
// the front (its first page of rows), to read the next page when the list is scrolled to its end,
// and of one key typed in a search box that finds a page of assets among the newest, finds only
// the oldest one or finds none (both look through the whole register), and of a key more after a
// search that found nothing. Each time is the best of five.
//
//   bench_listabienes [tamaños...]     (1000 10000 100000 by default)
#include "../tests/register/EditorDePrueba.h"

#include "ListaBienes.h"

#include <QElapsedTimer>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using Motor = BaseDePrueba::Motor;

void salir(const QString& texto) {
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    std::exit(1);
}

// Assets 1000.. in service, with an identification, a description, an account and a cost.
void cargarRegistro(BaseDePrueba& base, int bienes) {
    const bool pg = base.motor() == Motor::PostgreSQL;
    const QString numeros = pg ? QStringLiteral("SELECT generate_series(0, %1) AS n").arg(bienes - 1)
                               : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM s "
                                                "WHERE n < %1) SELECT n FROM s")
                                     .arg(bienes - 1);
    QString error;
    if (!base.Ejecutar(QStringLiteral("INSERT INTO MA_BIENES (CODIGO, SERIE, CUENTA_CONTABLE, FECHA_COMPRA, COSTO, "
                                      "DESCRIPCION, PERIODO) SELECT 1000 + n, 'S-' || n, '1.2.01.0' || (1 + n % 3), "
                                      "%1, 1000 + (n % 97) * 1250.5, 'Bien de uso número ' || n, 2024 FROM (%2) AS "
                                      "numeros")
                           .arg(pg ? QStringLiteral("DATE '2024-01-02'") : QStringLiteral("'2024-01-02'"), numeros),
                       &error))
        salir(error);
    if (pg) base.Ejecutar(QStringLiteral("ANALYZE"));
}

double mejorDe(int veces, const std::function<void()>& preparar, const std::function<void()>& medir) {
    double mejor = 1e9;
    for (int i = 0; i < veces; ++i) {
        if (preparar) preparar();
        QElapsedTimer reloj;
        reloj.start();
        medir();
        mejor = std::min(mejor, reloj.nsecsElapsed() / 1e6);
    }
    return mejor;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> tamanos;
    for (int i = 1; i < argc; ++i) tamanos << QString::fromLocal8Bit(argv[i]).toInt();
    if (tamanos.isEmpty()) tamanos = {1000, 10000, 100000};

    std::printf("Página de la lista del editor: el registro en FG_Bienes, %d filas por lectura\n",
                ListaBienes::FilasPorPagina);
    std::printf("metas: abrir el editor y mostrar la lista <= 50 ms y una tecla que halla <= 50 ms con "
                "cualquier tamaño; una tecla que no halla nada <= 500 ms con 100 000 bienes\n");
    std::printf("%-11s %8s %10s %10s %12s %14s %14s %15s %15s\n", "base", "bienes", "editor ms", "lista ms",
                "otra pág. ms", "tecla halla ms", "más viejo ms", "tecla ninguna ms", "una más ms");
    for (const auto motor : BaseDePrueba::Disponibles()) {
        for (const int bienes : tamanos) {
            SesionDePrueba sesion(motor);
            cargarRegistro(sesion.base, bienes);
            std::unique_ptr<FrmQeltrano> w;
            const double editor = mejorDe(5, [&] { w.reset(); }, [&] { w = AbrirEditor(sesion.db); });
            QTableView* grilla = w->FG_Bienes;
            const double lista = mejorDe(5, [&] { w->SSTab1->setCurrentIndex(1); },
                                         [&] { w->SSTab1->setCurrentIndex(0); });
            if (grilla->model()->rowCount() != ListaBienes::FilasPorPagina) salir(QStringLiteral("primera página"));
            const double otraPagina = mejorDe(
                5, [&] { w->SSTab1->setCurrentIndex(1); w->SSTab1->setCurrentIndex(0); },
                [&] { grilla->model()->fetchMore(QModelIndex()); });
            QLineEdit* identificacion = w->BusquedaBienes[ListaBienes::Identificacion];
            QLineEdit* descripcion = w->BusquedaBienes[ListaBienes::Descripcion];
            auto teclear = [&](QLineEdit* caja, const QString& texto, const QString& ultima) {
                return mejorDe(
                    5,
                    [&] {
                        // from the whole register, as when the page comes to the front
                        for (QLineEdit* otra : w->BusquedaBienes)
                            if (otra) otra->clear();
                        w->SSTab1->setCurrentIndex(1);
                        w->SSTab1->setCurrentIndex(0);
                        caja->setText(texto);
                        caja->setCursorPosition(int(texto.size()));
                    },
                    [&] { QTest::keyClicks(caja, ultima); });
            };
            const double halla = teclear(identificacion, QStringLiteral("S-"), QStringLiteral("9"));
            const double viejo = teclear(descripcion, QStringLiteral("Bien de uso número "), QStringLiteral("0"));
            const double ninguna = teclear(descripcion, QStringLiteral("zz"), QStringLiteral("z"));
            // a key more after a search that found nothing narrows what was read
            const double despues = mejorDe(5, nullptr, [&] { QTest::keyClicks(descripcion, QStringLiteral("z")); });
            if (grilla->model()->rowCount() != 0) salir(QStringLiteral("búsqueda sin resultado"));
            std::printf("%-11s %8d %10.1f %10.1f %12.1f %14.1f %14.1f %15.1f %15.1f\n", BaseDePrueba::NombreMotor(motor),
                        bienes, editor, lista, otraPagina, halla, viejo, ninguna, despues);
            std::fflush(stdout);
        }
    }
    return 0;
}
