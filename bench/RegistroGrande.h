// A register of realistic size for the benchmarks, built with a few INSERT ... SELECT statements
// (a recursive CTE), in seconds.
#pragma once

#include "BaseDePrueba.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

// The register: assets 1000.. over the demo's asset accounts, bought 2010 to 2024, each with
// the depreciation rows of 2016 to 2025.
inline void CargarRegistroGrande(BaseDePrueba& base, int bienes) {
    // Returning on zero matters for SQLite: its recursive CTE always yields the seed 0, so it
    // would still insert one asset, while generate_series(0, -1) yields none.
    if (bienes == 0) return;
    const bool pg = base.motor() == BaseDePrueba::Motor::PostgreSQL;
    // Both forms give n = 0 to bienes - 1; with bienes = 3, assets 1000, 1001 and 1002 are
    // inserted.
    const QString numeros = pg ? QStringLiteral("SELECT generate_series(0, %1) AS n").arg(bienes - 1)
                               : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM s "
                                                "WHERE n < %1) SELECT n FROM s")
                                     .arg(bienes - 1);
    // Years cycle over 15 values, so n = 16 gives 2011; days stop at 28, so every month and year
    // forms a valid date.
    const QString anio = QStringLiteral("(2010 + n % 15)");
    const QString sqlBienes =
        QStringLiteral(
            "INSERT INTO MA_BIENES (CODIGO, SERIE, CUENTA_CONTABLE, CUENTA_EJERCICIO, CUENTA_ACUMULADA, FECHA_COMPRA, "
            "COSTO, VIDA_UTIL, PORCENTAJE, UBICACION, AFECTA, DESCRIPCION, PERIODO, VALOR_RECUPERO, PERIODO_TIEMPO, "
            "UNEGOCIO) SELECT 1000 + n, 'S-' || n, '1.2.01.0' || (1 + n % 3), '5.2.01.0' || (1 + n % 3), "
            "'1.2.02.0' || (1 + n % 3), %1, 1000 + (n % 97) * 1250.5, 10, '10.00', 'Depósito ' || (n % 40), "
            "'Administración', 'Bien de uso número ' || n, %2, 0, 0, '   1' FROM (%3) AS numeros")
            .arg(pg ? QStringLiteral("make_date(%1, 1 + n % 12, 1 + n % 28)").arg(anio)
                    : QStringLiteral("printf('%04d-%02d-%02d', %1, 1 + n % 12, 1 + n % 28)").arg(anio),
                 anio, numeros);
    // Runs after the asset insert and crosses each asset of code 1000 or more with the ten years
    // 2016 to 2025. Each year takes a tenth of the cost, accumulated as cost / 10 * (year - 2015),
    // so 2025 holds the full cost; this gives bienes * 10 rows.
    const QString sqlCalculo =
        QStringLiteral("INSERT INTO MV_CALCULO_BIENES (CODIGO, ID, PERIODO, CUENTA, PERIODO_DE_CALCULO, CA_VC, COSTO, "
                       "COEFICIENTE, PORCENTAJE_DEP, DEP_EJERCICIO, DEP_ACUMULADA) "
                       "SELECT B.CODIGO, 0, A.ANIO, B.CUENTA_CONTABLE, 12, B.COSTO, B.COSTO, 1, 10, B.COSTO / 10, "
                       "B.COSTO / 10 * (A.ANIO - 2015) FROM MA_BIENES B CROSS JOIN (%1) AS A WHERE B.CODIGO >= 1000")
            .arg(pg ? QStringLiteral("SELECT generate_series(2016, 2025) AS ANIO")
                    : QStringLiteral("WITH RECURSIVE a(ANIO) AS (SELECT 2016 UNION ALL SELECT ANIO + 1 FROM a WHERE "
                                     "ANIO < 2025) SELECT ANIO FROM a"));
    QElapsedTimer reloj;
    reloj.start();
    QString error;
    for (const QString& sql : {sqlBienes, sqlCalculo})
        if (!base.Ejecutar(sql, &error)) qFatal("%s", qPrintable(error));
    // Refreshes PostgreSQL's planner statistics after the bulk load, so the benchmarks' queries
    // are planned on the new row counts.
    if (pg) base.Ejecutar(QStringLiteral("ANALYZE"));
    std::printf("  registro de %d bienes y %d filas de depreciación cargado en %.1f s\n", bienes, bienes * 10,
                reloj.elapsed() / 1000.0);
}
