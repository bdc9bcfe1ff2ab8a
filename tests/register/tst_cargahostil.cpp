// Cells a file does not say plainly, loaded for real on SQLite and PostgreSQL: a row with one
// Windows-1252 byte in a UTF-8 file, or a NUL byte in a text, is refused under its column with
// the reason, while the file's other rows are stored with their accents as written. Titles not
// found in a file read as Windows-1252 are reported with that assumption.
#include "EditorDePrueba.h"

#include "CargaLinea.h"
#include "CargaLote.h"
#include "LibFunciones.h"

#include <QFile>

namespace {
using Motor = BaseDePrueba::Motor;
} // namespace

class TstCargaHostil : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

  private slots:
    void initTestCase() { LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    void cleanupTestCase() { LibFunciones::resetLocale(); }

    void celdasQueNoSeLeenRechazanSuFila_data() {
        QTest::addColumn<Motor>("motor");
        for (auto m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
    }
    void celdasQueNoSeLeenRechazanSuFila() {
        QFETCH(Motor, motor);
        SesionDelRegistro sesion(motor);
        QFile f(dir_.filePath(QStringLiteral("bienes.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("Cuenta;Identificación;Fecha de compra;Costo;Ejercicio;Vida "
                           "útil;Ubicación;Afectado a;Descripción\n"
                           "1.2.01.03;NB-01;01/02/2026;1.500,75;2026;3;Depósito;Ventas;Notebook\n"
                           "1.2.01.03;NB-02;01/02/2026;100;2026;3;Dep\xF3sito;Ventas;Mesa\n"
                           "1.2.01.03;NB-03;01/02/2026;100;2026;3;Oficina;Ventas;Si") +
                QByteArray(1, '\0') + "lla\n");
        f.close();
        CargaLote carga(sesion.db);
        QVERIFY2(carga.Abrir(f.fileName()), qPrintable(carga.errorGeneral));
        QCOMPARE(carga.Grabar(false), CargaLote::Resultado::ConRechazos);
        QCOMPARE(carga.grabadas, 1);
        QCOMPARE(sesion.base.Valor(QStringLiteral("SELECT UBICACION FROM MA_BIENES WHERE SERIE = 'NB-01'"))
                     .toString()
                     .trimmed(),
                 QStringLiteral("Depósito"));
        QCOMPARE(
            sesion.base
                .Valor(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES WHERE SERIE IN ('NB-02', 'NB-03')"))
                .toInt(),
            0);
        const QList<ProblemaCarga> problemas = carga.Problemas();
        QCOMPARE(problemas.size(), 2);
        QCOMPARE(problemas.at(0).fila, 3);
        QCOMPARE(problemas.at(0).columna, QStringLiteral("Ubicación"));
        QVERIFY2(problemas.at(0).mensaje.contains(QStringLiteral("no está en UTF-8")),
                 qPrintable(problemas.at(0).mensaje));
        QCOMPARE(problemas.at(1).fila, 4);
        QCOMPARE(problemas.at(1).columna, QStringLiteral("Descripción"));
        QVERIFY2(problemas.at(1).mensaje.contains(QStringLiteral("carácter de control")),
                 qPrintable(problemas.at(1).mensaje));
    }

    // Titles that are not found in a file read as Windows-1252 (say, one in another code page)
    // come with what the reader assumed, not a bare "Faltan columnas obligatorias".
    void columnasFaltantesDicenLaCodificacion() {
        SesionDelRegistro sesion(Motor::SQLite);
        QFile f(dir_.filePath(QStringLiteral("mac.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Cuenta;Identificaci\x97n;Fecha de compra;Costo\n1.2.01.03;NB-01;01/02/2026;10\n");
        f.close();
        CargaLote carga(sesion.db);
        QVERIFY(!carga.Abrir(f.fileName()));
        QVERIFY2(carga.errorGeneral.contains(QStringLiteral("Faltan columnas obligatorias")),
                 qPrintable(carga.errorGeneral));
        QVERIFY2(carga.errorGeneral.contains(QStringLiteral("se leyó como Windows-1252")),
                 qPrintable(carga.errorGeneral));
    }
};

QTEST_MAIN(TstCargaHostil)
#include "tst_cargahostil.moc"
