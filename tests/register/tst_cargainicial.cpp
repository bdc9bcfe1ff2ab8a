// The initial load from a spreadsheet on SQLite and PostgreSQL: a fixture workbook with good
// rows and one row for each kind of problem, checked in a dry run (every problem named with its
// row, column and the editor's message; nothing written; the CSV report beside the file), loaded
// for real (the stored rows of an asset equal, column by column, those the editor stores when
// the same asset is typed into it), loaded twice (nothing duplicated), all or nothing, stopped
// half-way, and from a Windows-1252 CSV file with decimal commas.
#include "EditorDePrueba.h"

#include "CargaLinea.h"
#include "CargaLote.h"
#include "DialogosGuionados.h"
#include "EscritorPlanilla.h"
#include "InformeCarga.h"
#include "LibFunciones.h"

#include <QDate>
#include <QFile>
#include <QPushButton>

namespace {

using Motor = BaseDePrueba::Motor;

const QStringList Titulos = {
    QStringLiteral("Nº Cta. Bien de Uso"),   QStringLiteral("Nº Control Interno"),
    QStringLiteral("Identificación"),        QStringLiteral("Unidad de Negocio"),
    QStringLiteral("Fecha de Compra"),       QStringLiteral("Costo"),
    QStringLiteral("Ejercicio de Compra"),   QStringLiteral("Vida Útil (en Años)"),
    QStringLiteral("Valor de Recupero"),     QStringLiteral("Ubicación"),
    QStringLiteral("Afectado a"),            QStringLiteral("Descripción"),
    QStringLiteral("Cantidad de Meses"),     QStringLiteral("Costo Inicio Ejercicio"),
    QStringLiteral("Fecha Cierre (Ult.Ejerc)"), QStringLiteral("Depreciación Acumulada")};

const QVariant N; // an empty cell

// A row in the order of Titulos.
QVariantList Fila(const QString& cuenta, const QVariant& codigo, const QString& serie, const QVariant& unidad,
                  const QVariant& compra, const QVariant& costo, const QVariant& ejercicio, const QVariant& vida,
                  const QVariant& recupero, const QString& descripcion, const QVariant& meses = N,
                  const QVariant& costoInicio = N, const QVariant& cierre = N, const QVariant& acumulada = N) {
    return {cuenta,   codigo, serie,  unidad, compra,         costo, ejercicio, vida,
            recupero, QStringLiteral("Oficina 2"), QStringLiteral("Administración"), descripcion.isNull() ? N : QVariant(descripcion),
            meses,    costoInicio, cierre, acumulada};
}

// The good rows: a chair bought in 2024 with its 2025 sheet (as the editor's own save test types
// it), a server bought in the active year (no sheet), land that is not depreciated.
QList<QVariantList> FilasBuenas() {
    return {
        Fila("1.2.01.02", N, "SILLA-01", N, QDate(2024, 3, 15), 1200.5, 2024, 20, 100.25, "Sillas ergonómicas", 12,
             1200.5, QDate(2025, 12, 31), 110.02),
        Fila("1.2.01.03", N, "12/05/2020", "2", QDate(2026, 2, 1), 950000, 2026, 3, N, "Servidor de archivos"),
        Fila("1.2.01.01", N, "CAM-7", N, QDate(2023, 5, 2), 18000000, 2023, 0, N, "Camioneta de reparto", N, N, N, N),
    };
}

// One row for each kind of problem, with the column and the message the report must give.
struct Caso {
    QVariantList fila;
    QString columna, mensaje;
};
QList<Caso> Problemas() {
    const QDate d(2024, 3, 15);
    return {
        {Fila("9.9.99", N, "P-CTA", N, d, 100, 2024, 5, N, "Cuenta inexistente", 12, 100, QDate(2025, 12, 31), 20),
         "Nº Cta. Bien de Uso", "La cuenta informada no tiene una Cuenta de Depreciacion del Ejercicio"},
        {Fila("1.2.01.02", N, "", N, d, 100, 2024, 5, N, "Sin identificación", 12, 100, QDate(2025, 12, 31), 20),
         "Identificación", "Debe informar el Campo!!!"},
        {Fila("1.2.01.02", N, "ESC-0001", N, d, 100, 2024, 5, N, "Ya en el registro", 12, 100, QDate(2025, 12, 31), 20),
         "Identificación", "Ya existe un Bien de Uso con esta identificación"},
        {Fila("1.2.01.02", N, "SILLA-01", N, d, 100, 2024, 5, N, "Repetida en la planilla", 12, 100, QDate(2025, 12, 31), 20),
         "Identificación", "La identificación SILLA-01 ya figura en la fila 2 de la planilla"},
        {Fila("1.2.01.02", 2, "P-COD", N, d, 100, 2024, 5, N, "Código tomado", 12, 100, QDate(2025, 12, 31), 20),
         "Nº Control Interno", "Ya existe un Bien de Uso con el Nº de Control Interno 2"},
        {Fila("1.2.01.02", N, "P-UN", "99", d, 100, 2024, 5, N, "Unidad mala", 12, 100, QDate(2025, 12, 31), 20),
         "Unidad de Negocio", "Unidad de negocio incorrecta!!!"},
        {Fila("1.2.01.02", N, "P-COSTO", N, d, "abc", 2024, 5, N, "Costo malo", 12, 100, QDate(2025, 12, 31), 20),
         "Costo", "El Costo informado no es válido!!!"},
        {Fila("1.2.01.02", N, "P-FECHA", N, "31/02/2024", 100, 2024, 5, N, "Fecha mala", 12, 100, QDate(2025, 12, 31), 20),
         "Fecha de Compra", "La fecha ingresada no es válida"},
        {Fila("1.2.01.02", N, "P-EJ", N, d, 100, 2023, 5, N, "Otro ejercicio", 12, 100, QDate(2025, 12, 31), 20),
         "Ejercicio de Compra", "La fecha ingresada no pertenece al periodo informado"},
        {Fila("1.2.01.02", N, "P-VIDA", N, d, 100, 2024, "x", N, "Vida mala", 12, 100, QDate(2025, 12, 31), 20),
         "Vida Útil (en Años)", "El campo Ingresado no es válido"},
        {Fila("1.2.01.02", N, "P-REC", N, d, 100, 2024, 5, 150, "Recupero alto", 12, 100, QDate(2025, 12, 31), 20),
         "Valor de Recupero", "El Valor de Recupero no puede ser mayor que el costo"},
        {Fila("1.2.01.02", N, "P-DESC", N, d, 100, 2024, 5, N, QString(), 12, 100, QDate(2025, 12, 31), 20),
         "Descripción", "Debe Ingresar una Descripción"},
        {Fila("1.2.01.02", N, "P-MES", N, d, 100, 2024, 5, N, "Meses", 13, 100, QDate(2025, 12, 31), 20),
         "Cantidad de Meses", "El campo debe ser mayor o igual a 1 y menor o igual a 12"},
        {Fila("1.2.01.02", N, "P-ACUM", N, d, 100, 2024, 5, N, "Acumulada alta", 12, 100, QDate(2025, 12, 31), 150),
         "Depreciación Acumulada", "La depreciación acumulada debe ser menor o igual al Costo al inicio del Ejercicio"},
        {Fila("1.2.01.02", N, "P-CIERRE", N, d, 100, 2024, 5, N, "Cierre", 12, 100, QDate(2026, 3, 31), 20),
         "Fecha Cierre (Ult.Ejerc)", "La fecha de cierre debe ser menor a la de inicio del ejercicio actual!!!"},
    };
}

QString EscribirFixture(const QString& carpeta, const QList<QVariantList>& filas, const QString& nombre = "bienes.xlsx") {
    const QString ruta = carpeta + u'/' + nombre;
    if (!EscribirXlsx(ruta, {HojaEscrita{QStringLiteral("Bienes"), Titulos, filas, {}, {}}})) qFatal("no se escribió %s", qPrintable(ruta));
    return ruta;
}

} // namespace

class TstCargaInicial : public QObject {
    Q_OBJECT

    std::unique_ptr<SesionDePrueba> sesion_;
    std::unique_ptr<DialogosGuionados> dialogos_;
    QTemporaryDir dir_;

    BaseDePrueba& base() { return sesion_->base; }
    int contar(const QString& sql) { return base().Valor(sql).toInt(); }
    void motores() {
        QTest::addColumn<Motor>("motor");
        for (auto m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
    }
    void abrir() {
        QFETCH(Motor, motor);
        sesion_ = std::make_unique<SesionDePrueba>(motor);
        dialogos_ = std::make_unique<DialogosGuionados>();
    }

  private slots:
    void initTestCase() { LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    void cleanupTestCase() { LibFunciones::resetLocale(); }
    void cleanup() {
        dialogos_.reset();
        sesion_.reset();
    }

    void pruebaNombraCadaProblema_data() { motores(); }
    void pruebaNombraCadaProblema() {
        abrir();
        QList<QVariantList> filas = FilasBuenas();
        const QList<Caso> casos = Problemas();
        for (const Caso& c : casos)
            filas << c.fila;
        // a row with two problems has both reported
        filas << Fila("1.2.01.02", N, "P-DOS", N, QDate(2024, 3, 15), "abc", 2024, 5, N, QString(), 12, 100,
                      QDate(2025, 12, 31), 20);
        const QString ruta = EscribirFixture(dir_.path(), filas);
        const int antes = contar(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES"));

        QCOMPARE(CargaLinea::Cargar(sesion_->db, ruta, true, false), int(CargaLinea::FilasRechazadas));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")), antes);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM MV_CALCULO_BIENES WHERE CODIGO > 5")), 0);

        CargaLote carga(sesion_->db);
        QVERIFY(carga.Abrir(ruta));
        QCOMPARE(carga.Validar(), CargaLote::Resultado::ConRechazos);
        QCOMPARE(carga.Validas(), 3);
        for (int i = 0; i < casos.size(); ++i) {
            const FilaLote& f = carga.filas.at(3 + i);
            QCOMPARE(f.numero, 5 + i);
            bool hallado = false;
            QStringList vistos;
            for (const ProblemaCarga& p : f.problemas) {
                vistos << p.columna + QStringLiteral(": ") + p.mensaje;
                hallado = hallado || (p.columna == casos.at(i).columna && p.mensaje == casos.at(i).mensaje && !p.aviso);
            }
            QVERIFY2(hallado, qPrintable(QStringLiteral("fila %1 esperaba %2: %3; vio %4")
                                             .arg(f.numero)
                                             .arg(casos.at(i).columna, casos.at(i).mensaje, vistos.join(" | "))));
        }
        const FilaLote& dos = carga.filas.last();
        QStringList columnas;
        for (const ProblemaCarga& p : dos.problemas)
            columnas << p.columna;
        QVERIFY2(columnas.contains(QStringLiteral("Costo")) && columnas.contains(QStringLiteral("Descripción")),
                 qPrintable(columnas.join(", ")));
        // the chair's sheet is off the straight line: a warning with both figures, not a refusal
        const FilaLote& silla = carga.filas.first();
        QCOMPARE(silla.estado, FilaLote::Estado::Valida);
        QVERIFY(!silla.problemas.isEmpty() && silla.problemas.first().aviso);
        QVERIFY2(silla.problemas.first().mensaje.contains(QStringLiteral("110,02")), qPrintable(silla.problemas.first().mensaje));

        // the report beside the file names every problem
        QFile informe(InformeCarga::RutaInforme(ruta));
        QVERIFY(informe.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(informe.readAll());
        for (const Caso& c : casos)
            QVERIFY2(texto.contains(c.mensaje), qPrintable(c.mensaje));
        QVERIFY(texto.contains(QStringLiteral("Supuesto")));
    }

    void grabaComoElEditor_data() { motores(); }
    void grabaComoElEditor() {
        abrir();
        QFETCH(Motor, motor);
        const QString ruta = EscribirFixture(dir_.path(), {FilasBuenas().first()});
        QCOMPARE(CargaLinea::Cargar(sesion_->db, ruta, false, false), int(CargaLinea::Terminado));
        const QString bien = QStringLiteral("SELECT * FROM MA_BIENES WHERE CODIGO = 6");
        const QString calculo = QStringLiteral("SELECT * FROM MV_CALCULO_BIENES WHERE CODIGO = 6 ORDER BY PERIODO, ID");
        const QList<QVariantList> importado = base().Filas(bien);
        const QList<QVariantList> calculoImportado = base().Filas(calculo);
        QCOMPARE(importado.size(), 1);
        QCOMPARE(calculoImportado.size(), 2); // bought 2024: its zero row, and the closing row of 2025

        // the same chair typed into the editor on a fresh database
        SesionDePrueba aMano(motor);
        auto w = AbrirEditor(aMano.db);
        auto teclear = [](const QString& texto) {
            QWidget* campo = QApplication::focusWidget();
            Teclear(campo, texto);
            QTest::keyClick(campo, Qt::Key_Return);
        };
        for (const char* texto : {"1.2.01.02", "", "SILLA-01", "", "15/03/2024", "1200,5", "2024", "20", "100,25",
                                  "Oficina 2", "Administración", "Sillas ergonómicas", "12", "1200,5", "31/12/2025",
                                  "110,02"})
            teclear(QString::fromUtf8(texto));
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        w->CmdBusoAceptar->setFocus();
        QTest::keyClick(w->CmdBusoAceptar, Qt::Key_Space);
        QVERIFY2(dialogos_->mensajes.isEmpty(), qPrintable(dialogos_->mensajes.value(0).texto));
        QCOMPARE(aMano.base.Filas(bien), importado);
        QCOMPARE(aMano.base.Filas(calculo), calculoImportado);
    }

    void segundaCargaNoDuplica_data() { motores(); }
    void segundaCargaNoDuplica() {
        abrir();
        const QString ruta = EscribirFixture(dir_.path(), FilasBuenas());
        QCOMPARE(CargaLinea::Cargar(sesion_->db, ruta, false, false), int(CargaLinea::Terminado));
        const int bienes = contar(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES"));
        const int calculo = contar(QStringLiteral("SELECT COUNT(*) FROM MV_CALCULO_BIENES"));
        QCOMPARE(bienes, 8);
        CargaLote otra(sesion_->db);
        QVERIFY(otra.Abrir(ruta));
        QCOMPARE(otra.Grabar(false), CargaLote::Resultado::ConRechazos);
        QCOMPARE(otra.grabadas, 0);
        for (const FilaLote& f : otra.filas) {
            bool yaExiste = false;
            for (const ProblemaCarga& p : f.problemas)
                yaExiste = yaExiste || p.mensaje == QStringLiteral("Ya existe un Bien de Uso con esta identificación");
            QVERIFY2(yaExiste, qPrintable(QString::number(f.numero)));
        }
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")), bienes);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM MV_CALCULO_BIENES")), calculo);
    }

    void todoONada_data() { motores(); }
    void todoONada() {
        abrir();
        QList<QVariantList> filas = FilasBuenas();
        filas << Problemas().at(6).fila; // a bad cost
        const QString ruta = EscribirFixture(dir_.path(), filas);
        QCOMPARE(CargaLinea::Cargar(sesion_->db, ruta, false, true), int(CargaLinea::FilasRechazadas));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")), 5);
        // without the bad row every row is stored, in one run
        filas.removeLast();
        const QString buenas = EscribirFixture(dir_.path(), filas, QStringLiteral("buenas.xlsx"));
        QCOMPARE(CargaLinea::Cargar(sesion_->db, buenas, false, true), int(CargaLinea::Terminado));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")), 8);
    }

    void detenida_data() { motores(); }
    void detenida() {
        abrir();
        const QString ruta = EscribirFixture(dir_.path(), FilasBuenas());
        CargaLote carga(sesion_->db);
        QVERIFY(carga.Abrir(ruta));
        QCOMPARE(carga.Grabar(false, [](int hechas, int) { return hechas == 2; }), CargaLote::Resultado::Detenido);
        QCOMPARE(carga.grabadas, 2);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")), 7);
        QVERIFY2(InformeCarga::Resumen(carga, false, CargaLote::Resultado::Detenido, false).contains(QStringLiteral("quedan grabados 2 bienes")),
                 qPrintable(InformeCarga::Resumen(carga, false, CargaLote::Resultado::Detenido, false)));
    }

    void csvWindows1252_data() { motores(); }
    void csvWindows1252() {
        abrir();
        QFile f(dir_.filePath(QStringLiteral("bienes.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Cuenta;Identificaci\xF3n;Fecha de compra;Costo;Ejercicio;Vida \xFAtil;Ubicaci\xF3n;Afectado a;Descripci\xF3n\r\n"
                "1.2.01.03;NB-01;01/02/2026;1.234.567,89;2026;3;Dep\xF3sito;Ventas;Notebook \x93port\xE1til\x94\r\n");
        f.close();
        QCOMPARE(CargaLinea::Cargar(sesion_->db, f.fileName(), false, false), int(CargaLinea::Terminado));
        QCOMPARE(base().Valor(QStringLiteral("SELECT COSTO FROM MA_BIENES WHERE SERIE = 'NB-01'")).toString().toDouble(), 1234567.89);
        QCOMPARE(base().Valor(QStringLiteral("SELECT DESCRIPCION FROM MA_BIENES WHERE SERIE = 'NB-01'")).toString(),
                 QStringLiteral("Notebook “portátil”"));
    }

    void lineaIncompleta() {
        QCOMPARE(CargaLinea::Ejecutar({QStringLiteral("@Importar=/tmp/x.xlsx")}, CNStuffContable::DB()),
                 int(CargaLinea::LineaIncompleta));
        QVERIFY(CargaLinea::PideVentana({QStringLiteral("@Importar=;")}));
        QVERIFY(!CargaLinea::PideVentana({QStringLiteral("@Importar=/tmp/a.csv;")}));
    }
};

QTEST_MAIN(TstCargaInicial)
#include "tst_cargainicial.moc"
