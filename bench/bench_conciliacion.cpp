// The reconciliation and the export of a register of 100 000 assets (four years of depreciation
// rows each, one improvement in ten) against a journal of 2025 with an opening entry, a line per
// asset purchase and a closing entry, on SQLite and on PostgreSQL (BDU_PG_PORT). Targets: the
// reconciliation under 10 s (it stays within PostgreSQL's statement time-out of 30 s), the export
// under 30 s.
#include "BaseDePrueba.h"
#include "CNStuffContable.h"
#include "ConciliacionBienes.h"
#include "DB_Dll.h"
#include "ExportacionBienes.h"
#include "LibFunciones.h"
#include "SesionDePrueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Each %1 in the statements below becomes this count. With 100 000 assets, the fill makes 400 000
// depreciation rows (years 2022 to 2025) and 10 000 improvements (codes 10, 20 … 100 000). It also
// makes 100 000 purchase lines in the journal.
constexpr int Bienes = 100000;

const char* const Llenado[] = {
    "DELETE FROM MV_CALCULO_BIENES",
    "DELETE FROM MA_BIENES_NOVEDADES",
    "DELETE FROM MA_BIENES",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
    "INSERT INTO MA_BIENES (CODIGO, SERIE, CUENTA_CONTABLE, CUENTA_EJERCICIO, CUENTA_ACUMULADA, "
    "FECHA_COMPRA, COSTO, "
    "VIDA_UTIL, PORCENTAJE, UBICACION, AFECTA, DESCRIPCION, PERIODO, VALOR_RECUPERO, PERIODO_TIEMPO, "
    "UNEGOCIO) "
    "SELECT i, 'BEN-' || i, '1.2.01.0' || (1 + i % 3), '5.2.01.0' || (1 + i % 3), '1.2.02.0' || (1 + i % 3), "
    "'2022-03-01', 1000 + i % 500, 10, '10.00', 'Depósito', 'Administración', 'Bien de uso', 2022, 0, 0, '   "
    "1' "
    "FROM n",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
    "a(y) AS (SELECT 2022 UNION ALL SELECT y + 1 FROM a WHERE y < 2025) "
    "INSERT INTO MV_CALCULO_BIENES (CODIGO, ID, PERIODO, CUENTA, PERIODO_DE_CALCULO, CA_VC, COSTO, "
    "COEFICIENTE, "
    "PORCENTAJE_DEP, DEP_EJERCICIO, DEP_ACUMULADA) SELECT i, 0, y, '1.2.01.0' || (1 + i % 3), 12, 0, 0, 1, "
    "10, 100, "
    "100 * (y - 2021) FROM n, a",
    "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 10 FROM n WHERE i < %1) "
    "INSERT INTO MA_BIENES_NOVEDADES (CODIGO, ID, FECHA, COSTO, VALOR_RECUPERO, DESCRIPCION, VIDA_UTIL, "
    "PORCENTAJE, "
    "PERIODO, MES_OPERATIVO, TIPO_REG, NRO_ASIENTO) SELECT i, 1, '2025-04-01', 250, 0, 'Mejora', 5, 20, "
    "2025, 0, '', 0 "
    "FROM n",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
    "INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, \"numero asiento\", FECHA, TIPO_REG, \"debe-haber\", "
    "CUENTA, "
    "IMPORTE, DETALLE) SELECT 2025, 1 + i % 12, i, '2025-06-30', 'CO', 'D', '1.2.01.0' || (1 + i % 3), 1000 "
    "+ i % 500, "
    "'Compra' FROM n",
    "INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, \"numero asiento\", FECHA, TIPO_REG, \"debe-haber\", "
    "CUENTA, "
    "IMPORTE, DETALLE) VALUES (2025, 1, 0, '2025-01-01', 'AP', 'H', '1.2.02.01', 1000000, 'Apertura')",
    "INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, \"numero asiento\", FECHA, TIPO_REG, \"debe-haber\", "
    "CUENTA, "
    "IMPORTE, DETALLE) VALUES (2025, 12, 999999, '2025-12-31', 'CI', 'D', '1.2.02.01', 1000000, 'Cierre')",
};

// Members are built in declaration order, so carpeta and db already exist when the constructor
// body uses them. They are destroyed in reverse order: db first, then carpeta, then base.
struct Sesion {
    explicit Sesion(BaseDePrueba::Motor motor) : base(motor, true) {
        if (!base.Lista()) qFatal("%s", qPrintable(base.Error()));
        db.gLogErr = carpeta.filePath(QStringLiteral("ZKERR.LOG"));
        ConectarSesionDePrueba(db, base);
        // PeriodoActual is shared static state, so it is set again for each engine's session.
        CNStuffContable::PeriodoActual = QStringLiteral("2026");
    }
    BaseDePrueba base;
    QTemporaryDir carpeta;
    DB_Dll db;
};

void Medir(BaseDePrueba::Motor motor, const QString& carpeta) {
    Sesion s(motor);
    QElapsedTimer reloj;
    reloj.start();
    for (const char* sql : Llenado) {
        QString error;
        // replace, unlike arg, leaves a statement with no %1 (the DELETEs and the two single
        // INSERTs) as it is. It also leaves the modulo operators like "i % 3" untouched.
        if (!s.base.Ejecutar(QString::fromUtf8(sql).replace(QStringLiteral("%1"), QString::number(Bienes)),
                             &error))
            qFatal("%s", qPrintable(error));
    }
    // The preparation time covers the deletes and the fill. The reloj.restart calls below keep the
    // reconciliation and the export timed apart from it and from each other.
    std::printf("%s: registro de %d bienes preparado en %.1f s\n", BaseDePrueba::NombreMotor(motor), Bienes,
                reloj.elapsed() / 1000.0);

    ConciliacionBienes conciliacion(s.db);
    reloj.restart();
    // A failed reconciliation ends the whole run through qFatal, with the object's own error text.
    if (!conciliacion.Calcular(QDate(2025, 12, 31))) qFatal("%s", qPrintable(conciliacion.error));
    std::printf("  conciliación al 31/12/2025: %.2f s (%lld cuentas)\n", reloj.elapsed() / 1000.0,
                qint64(conciliacion.filas.size()));

    ExportacionBienes exportacion(s.db);
    // Each engine writes its own workbook, so the PostgreSQL run does not overwrite the SQLite
    // file in the shared folder.
    const QString ruta =
        carpeta +
        QStringLiteral("/bienes-%1.xlsx").arg(QString::fromLatin1(BaseDePrueba::NombreMotor(motor)));
    reloj.restart();
    if (!exportacion.Exportar(ruta)) qFatal("%s", qPrintable(exportacion.error));
    std::printf("  exportación: %.2f s (%d bienes, %d mejoras, %lld bytes)\n", reloj.elapsed() / 1000.0,
                exportacion.bienes, exportacion.mejoras, qint64(QFileInfo(ruta).size()));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // With stdout unbuffered, the lines already printed stay visible even when a later qFatal
    // aborts the process.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
    // This one folder outlives every engine's Medir and is removed when main returns.
    QTemporaryDir carpeta;
    for (BaseDePrueba::Motor motor : BaseDePrueba::Disponibles())
        Medir(motor, carpeta.path());
    return 0;
}
