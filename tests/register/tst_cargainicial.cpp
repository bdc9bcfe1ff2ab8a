// The initial load from a spreadsheet on SQLite and PostgreSQL: a fixture workbook with good
// rows and one row for each kind of problem, checked in a dry run (every problem named with its
// row, column and the editor's message; nothing written; the CSV report beside the file), loaded
// for real (the stored rows of an asset equal, column by column, those the editor stores when
// the same asset is typed into it), loaded twice (nothing duplicated), all or nothing, stopped
// half-way, and from a Windows-1252 CSV file with decimal commas. And the files users really
// bring: a figure in the other decimal form, a title line above the headers with abbreviated
// titles and a totals row, a column under an unknown title; a check the database cannot answer;
// a colleague's save during an all-or-nothing load; the load killed (SIGKILL) after any of its
// writes, stopped by SIGTERM, and its connection lost.
#include "GuardadosDePrueba.h"

#include "CargaLinea.h"
#include "CargaLote.h"
#include "DialogosGuionados.h"
#include "EscritorPlanilla.h"
#include "InformeCarga.h"
#include "LectorHoja.h"
#include "LibFunciones.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <csignal>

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
    QStringLiteral("Fecha Cierre (Ult.Ejerc)"), QStringLiteral("Depreciación Acumulada"),
    QStringLiteral("Coeficiente")};

const QVariant N; // an empty cell

// A row in the order of Titulos.
QVariantList Fila(const QString& cuenta, const QVariant& codigo, const QString& serie, const QVariant& unidad,
                  const QVariant& compra, const QVariant& costo, const QVariant& ejercicio, const QVariant& vida,
                  const QVariant& recupero, const QString& descripcion, const QVariant& meses = N,
                  const QVariant& costoInicio = N, const QVariant& cierre = N, const QVariant& acumulada = N,
                  const QVariant& coeficiente = N) {
    return {cuenta,   codigo, serie,  unidad, compra,         costo, ejercicio, vida,
            recupero, QStringLiteral("Oficina 2"), QStringLiteral("Administración"), descripcion.isNull() ? N : QVariant(descripcion),
            meses,    costoInicio, cierre, acumulada, coeficiente};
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
         "Nº Cta. Bien de Uso", "La cuenta informada no existe!!!"},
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
        {Fila("1.2.01.02", N, "P-FUT", N, QDate(2027, 3, 15), 100, 2027, 5, N, "Posterior", 12, 100, QDate(2025, 12, 31), 20),
         "Fecha de Compra", "La fecha ingresada es mayor al ejercicio activo! "},
        {Fila("1.2.01.02", N, "P-ND", N, d, 100, 2024, 5, "N/D", "Recupero sin dato", 12, 100, QDate(2025, 12, 31), 20),
         "Valor de Recupero", "«N/D» no es un número"},
        {Fila("1.2.01.02", N, "P-MES", N, d, 100, 2024, 5, N, "Meses", 13, 100, QDate(2025, 12, 31), 20),
         "Cantidad de Meses", "El campo debe ser mayor o igual a 1 y menor o igual a 12"},
        {Fila("1.2.01.02", N, "P-ACUM", N, d, 100, 2024, 5, N, "Acumulada alta", 12, 100, QDate(2025, 12, 31), 150),
         "Depreciación Acumulada", "La depreciación acumulada debe ser menor o igual al Costo al inicio del Ejercicio"},
        {Fila("1.2.01.02", N, "P-CIERRE", N, d, 100, 2024, 5, N, "Cierre", 12, 100, QDate(2026, 3, 31), 20),
         "Fecha Cierre (Ult.Ejerc)", "La fecha de cierre debe ser menor a la de inicio del ejercicio actual!!!"},
        // what the editor's boxes could not take, and a figure it keeps closed
        {Fila("1.2.01.02", N, "IDENTIFICACION-DE-25-CARS", N, d, 100, 2024, 5, N, "Identificación larga", 12, 100,
              QDate(2025, 12, 31), 20),
         "Identificación", "El campo Identificación admite hasta 20 caracteres y tiene 25"},
        {Fila("1.2.01.02", N, "P-LARGO", N, d, 100, 2024, 5, N, QString(251, u'd'), 12, 100, QDate(2025, 12, 31), 20),
         "Descripción", "El campo Descripción admite hasta 250 caracteres y tiene 251"},
        {Fila("1.2.01.02", N, "P-COEF", N, d, 100, 2024, 5, N, "Coeficiente", 12, 100, QDate(2025, 12, 31), 50, 2),
         "Coeficiente", "El campo Coeficiente no se ingresa en el editor para este Bien de Uso: debe quedar en 1"},
    };
}

QString EscribirFixture(const QString& carpeta, const QList<QVariantList>& filas, const QString& nombre = "bienes.xlsx") {
    const QString ruta = carpeta + u'/' + nombre;
    if (!EscribirXlsx(ruta, {HojaEscrita{QStringLiteral("Bienes"), Titulos, filas, {}, {}}})) qFatal("no se escribió %s", qPrintable(ruta));
    return ruta;
}

QString LeerInforme(const QString& rutaEntrada) {
    QFile informe(InformeCarga::RutaInforme(rutaEntrada));
    return informe.open(QIODevice::ReadOnly) ? QString::fromUtf8(informe.readAll()) : QString();
}

// A copy of this program that loads the file all or nothing into the base (see main). With
// pausa it stops for good after that write; with senal it sends itself SIGTERM when the
// second asset is being stored.
std::unique_ptr<QProcess> IniciarCarga(Motor motor, const BaseDePrueba& base, const QString& ruta, int pausa,
                                       bool senal) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(ContadorEscrituras::VariablePausa), QString::number(pausa));
    p->setProcessEnvironment(entorno);
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--cargar"), QString::fromLatin1(BaseDePrueba::NombreMotor(motor)), base.NombreBase(), ruta,
              senal ? QStringLiteral("senal") : QString()});
    return p;
}

int CargarEnProceso(const QStringList& args) {
    if (args.size() < 3) return 3;
    const auto motor = args[0] == QStringLiteral("PostgreSQL") ? Motor::PostgreSQL : Motor::SQLite;
    LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
    DialogosGuionados dialogos;
    DB_Dll db;
    ContadorEscrituras contador(db.gCnn);
    contador.pausa = ContadorEscrituras::PausaPedida();
    QTemporaryDir carpeta;
    db.gLogErr = carpeta.filePath(QStringLiteral("ZKERR.LOG"));
    ConectarABase(db, motor, args[1]);
    if (args.value(3) == QStringLiteral("senal")) {
        static const QRegularExpression bien(QStringLiteral("^\\s*INSERT\\s+INTO\\s+MA_BIENES\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
        db.gCnn.AlEjecutar = [altas = 0](const QString& sql) mutable {
            if (bien.match(sql).hasMatch() && ++altas == 2) std::raise(SIGTERM);
        };
    }
    return CargaLinea::Cargar(db, args[2], false, true);
}

} // namespace

class TstCargaInicial : public QObject {
    Q_OBJECT

    std::unique_ptr<SesionDelRegistro> sesion_;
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
        sesion_ = std::make_unique<SesionDelRegistro>(motor);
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
        // the chair's sheet depreciates the whole year of purchase (24 months to 12/2025): a
        // common convention, no warning
        const FilaLote& silla = carga.filas.first();
        QCOMPARE(silla.estado, FilaLote::Estado::Valida);
        QVERIFY2(silla.problemas.isEmpty(), qPrintable(silla.problemas.value(0).mensaje));
        // one line per column of a row, and a fault said once (not again under each column after it)
        for (const FilaLote& f : carga.filas) {
            QStringList columnasConError, mensajes;
            for (const ProblemaCarga& p : f.problemas) {
                if (!p.aviso) columnasConError << p.columna;
                mensajes << p.mensaje;
            }
            QVERIFY2(columnasConError.removeDuplicates() == 0 && mensajes.removeDuplicates() == 0,
                     qPrintable(QString::number(f.numero) + u' ' + mensajes.join(QStringLiteral(" | "))));
        }

        // the report beside the file names every problem
        QFile informe(InformeCarga::RutaInforme(ruta));
        QVERIFY(informe.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(informe.readAll());
        for (const Caso& c : casos)
            QVERIFY2(texto.contains(c.mensaje), qPrintable(c.mensaje));
        QVERIFY(texto.contains(QStringLiteral("Supuesto")));
    }

    // The useful life as the editor's rules take it, odd values included (a negative life, one
    // given with an exponent): what the load stores is what the editor stores for the same text.
    void grabaComoElEditor_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QString>("vida");
        for (auto m : BaseDePrueba::Disponibles())
            for (const char* vida : {"20", "-5", "1e20"})
                QTest::addRow("%s vida %s", BaseDePrueba::NombreMotor(m), vida) << m << QString::fromLatin1(vida);
    }
    void grabaComoElEditor() {
        abrir();
        QFETCH(Motor, motor);
        QFETCH(QString, vida);
        QVariantList silla = FilasBuenas().first();
        silla[7] = vida == u"20" ? QVariant(20) : QVariant(vida);
        const QString ruta = EscribirFixture(dir_.path(), {silla});
        QCOMPARE(CargaLinea::Cargar(sesion_->db, ruta, false, false), int(CargaLinea::Terminado));
        const QString bien = QStringLiteral("SELECT * FROM MA_BIENES WHERE CODIGO = 6");
        const QString calculo = QStringLiteral("SELECT * FROM MV_CALCULO_BIENES WHERE CODIGO = 6 ORDER BY PERIODO, ID");
        const QList<QVariantList> importado = base().Filas(bien);
        const QList<QVariantList> calculoImportado = base().Filas(calculo);
        QCOMPARE(importado.size(), 1);
        QCOMPARE(calculoImportado.size(), 2); // bought 2024: its zero row, and the closing row of 2025

        // the same chair typed into the editor on a fresh database
        SesionDelRegistro aMano(motor);
        auto w = AbrirEditor(aMano.db);
        auto teclear = [](const QString& texto) {
            QWidget* campo = QApplication::focusWidget();
            Teclear(campo, texto);
            QTest::keyClick(campo, Qt::Key_Return);
        };
        for (const char* texto : {"1.2.01.02", "", "SILLA-01", "", "15/03/2024", "1200,5", "2024", "<vida>", "100,25",
                                  "Oficina 2", "Administración", "Sillas ergonómicas", "12", "1200,5", "31/12/2025",
                                  "110,02"})
            teclear(qstrcmp(texto, "<vida>") == 0 ? vida : QString::fromUtf8(texto));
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

    // ";" file with decimal commas: "1500.75" would be 150075 under the user's locale. Refused
    // with its text and the form assumed; the other rows stored as written.
    void cifraEnLaOtraForma_data() { motores(); }
    void cifraEnLaOtraForma() {
        abrir();
        QFile f(dir_.filePath(QStringLiteral("cifras.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Cuenta;Identificación;Fecha de compra;Costo;Ejercicio;Vida útil;Ubicación;Afectado a;Descripción\n"
                "1.2.01.03;NB-01;01/02/2026;1.234,50;2026;3;Depósito;Ventas;Notebook\n"
                "1.2.01.03;NB-02;01/02/2026;1500.75;2026;3;Depósito;Ventas;Notebook\n"
                "1.2.01.03;NB-03;01/02/2026;980,5;2026;3;Depósito;Ventas;Notebook\n");
        f.close();
        QCOMPARE(CargaLinea::Cargar(sesion_->db, f.fileName(), false, false), int(CargaLinea::FilasRechazadas));
        QCOMPARE(base().Valor(QStringLiteral("SELECT COSTO FROM MA_BIENES WHERE SERIE = 'NB-01'")).toString().toDouble(), 1234.5);
        QCOMPARE(base().Valor(QStringLiteral("SELECT COSTO FROM MA_BIENES WHERE SERIE = 'NB-03'")).toString().toDouble(), 980.5);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES WHERE SERIE = 'NB-02'")), 0);
        const QString informe = LeerInforme(f.fileName());
        QVERIFY2(informe.contains(QStringLiteral("«1500.75» no está escrita con coma decimal")), qPrintable(informe));
        QCOMPARE(informe.count(QStringLiteral("\"Costo\";\"Error\"")), 1);
        // the values the rows take for the columns the file lacks are said
        QVERIFY2(informe.contains(QStringLiteral("Unidad de Negocio: la del usuario (1).")) &&
                     informe.contains(QStringLiteral("Valor de Recupero: 0,00 en todas las filas")),
                 qPrintable(informe));
    }

    // A company's own list: a title line above the headers, abbreviated titles, a totals row.
    // The header row is found and said, the totals row skipped and listed, and the report says
    // which code each stored row received.
    void planillaDeLaEmpresa_data() { motores(); }
    void planillaDeLaEmpresa() {
        abrir();
        const QString ruta = dir_.filePath(QStringLiteral("empresa.xlsx"));
        const QVariantList titulos{"Cta. Bien de Uso", "No. Control Interno", "Identificación", "Unid. Negocio",
                                   "Fecha Alta", "Costo", "Ejercicio", "Vida Útil", "Valor Residual", "Ubicación",
                                   "Afectado a", "Descripción"};
        const QList<QVariantList> filas{
            titulos,
            {"1.2.01.03", N, "NB-1", N, QDate(2026, 2, 1), 1500.5, 2026, 3, N, "Depósito", "Ventas", "Notebook"},
            {"1.2.01.03", N, "NB-2", N, QDate(2026, 3, 1), 800, 2026, 3, N, "Depósito", "Ventas", "Monitor"},
            {N, N, N, N, N, 2300.5, N, N, N, N, N, "Total"},
        };
        QVERIFY(EscribirXlsx(ruta, {HojaEscrita{QStringLiteral("Bienes"), {QStringLiteral("Bienes de uso al 31/12/2025")},
                                                filas, {}, {}}}));
        QCOMPARE(CargaLinea::Cargar(sesion_->db, ruta, false, false), int(CargaLinea::Terminado));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")), 7);
        const int codigo = contar(QStringLiteral("SELECT CODIGO FROM MA_BIENES WHERE SERIE = 'NB-2'"));
        const QString informe = LeerInforme(ruta);
        QVERIFY2(informe.contains(QStringLiteral("Fila de títulos: la fila 2")), qPrintable(informe));
        QVERIFY2(informe.contains(QStringLiteral("Grabada con el Nº de Control Interno %1").arg(codigo)), qPrintable(informe));
        QVERIFY2(informe.contains(QStringLiteral("\"5\";\"\";\"Fila\";\"Sin Identificación ni Cta. Bien de Uso: no es un Bien de Uso")),
                 qPrintable(informe));
    }

    // A workbook whose first sheet is a summary: @Hoja names the one to read.
    void hojaPedida() {
        sesion_ = std::make_unique<SesionDelRegistro>(Motor::SQLite);
        dialogos_ = std::make_unique<DialogosGuionados>();
        const QString ruta = dir_.filePath(QStringLiteral("libro.xlsx"));
        QVERIFY(EscribirXlsx(ruta, {HojaEscrita{QStringLiteral("Resumen"), {QStringLiteral("Total")}, {{1.0}}, {}, {}},
                                    HojaEscrita{QStringLiteral("Bienes"), Titulos, FilasBuenas(), {}, {}}}));
        QCOMPARE(CargaLinea::Cargar(sesion_->db, ruta, true, false), int(CargaLinea::Fallido));
        QCOMPARE(CargaLinea::Cargar(sesion_->db, ruta, true, false, QStringLiteral("bienes")), int(CargaLinea::Terminado));
        QVERIFY2(LeerInforme(ruta).contains(QStringLiteral("Hoja leída: \"\"Bienes\"\", la pedida.")), qPrintable(LeerInforme(ruta)));
    }

    // A column under a title the load does not know holds values: its field would take a
    // default without a word. The dry run says so (status 2), the real run stores nothing.
    void tituloDesconocido_data() { motores(); }
    void tituloDesconocido() {
        abrir();
        const QString ruta = dir_.filePath(QStringLiteral("sucursal.xlsx"));
        QStringList titulos = Titulos;
        titulos << QStringLiteral("Sucursal");
        QList<QVariantList> filas = FilasBuenas();
        for (QVariantList& f : filas)
            f << QStringLiteral("0002");
        QVERIFY(EscribirXlsx(ruta, {HojaEscrita{QStringLiteral("Bienes"), titulos, filas, {}, {}}}));
        QCOMPARE(CargaLinea::Cargar(sesion_->db, ruta, true, false), int(CargaLinea::Fallido));
        const QString informe = LeerInforme(ruta);
        QVERIFY2(informe.contains(QStringLiteral("título que no se reconoce: Sucursal")) &&
                     informe.contains(QStringLiteral("Títulos aceptados: Nº Cta. Bien de Uso")),
                 qPrintable(informe));
        QCOMPARE(CargaLinea::Cargar(sesion_->db, ruta, false, false), int(CargaLinea::Fallido));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")), 5);
    }

    // A database that cannot answer a check: the identification's column is gone, or there is
    // no fiscal year. The row is refused once with the fault behind it, never taken as "not in
    // the register", never a bare type mismatch under every column.
    void baseQueNoResponde_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("mensaje");
        for (auto m : BaseDePrueba::Disponibles()) {
            QTest::addRow("%s sin columna", BaseDePrueba::NombreMotor(m))
                << m << "ALTER TABLE MA_BIENES RENAME COLUMN SERIE TO SERIE_OCULTA" << 0
                << "Identificación: No se pudo comprobar el dato en la base de datos: ";
            QTest::addRow("%s sin ejercicios", BaseDePrueba::NombreMotor(m))
                << m << "DELETE FROM MV_EJERCICIOS" << 1 << ": No se han creado Ejercicios!!!";
        }
    }
    void baseQueNoResponde() {
        abrir();
        QFETCH(QString, sql);
        QFETCH(int, fila);
        QFETCH(QString, mensaje);
        QVERIFY(base().Ejecutar(sql));
        CargaLote carga(sesion_->db);
        QVERIFY(carga.Preparar(LectorHoja::Leer(EscribirFixture(dir_.path(), {FilasBuenas().at(fila)}))));
        QCOMPARE(carga.Validar(), CargaLote::Resultado::ConRechazos);
        QStringList mensajes;
        for (const ProblemaCarga& p : carga.filas.first().problemas)
            mensajes << p.columna + QStringLiteral(": ") + p.mensaje;
        QVERIFY2(mensajes.size() == 1 && mensajes.first().contains(mensaje), qPrintable(mensajes.join(u'\n')));
    }

    // Every fault of a row in the first dry run, each once, under the column that holds it, and
    // the cause where the editor's first message is its consequence: a purchase date after the
    // active year is not said again under the fields validated after it, an account that is not
    // in the chart is not "without depreciation accounts", cells such as "-", "N/D", "(100)" or a
    // database without fiscal years never end as a bare type mismatch that hides the rest, a
    // negative cost is not blamed on the recovery value, and a figure past the currency range is
    // said as such.
    void cadaFallaUnaVez_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QVariantList>("fila");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<QStringList>("prohibidos");
        const auto fila = [](const QMap<int, QVariant>& cambios) {
            QVariantList f = Fila("1.2.01.02", N, "F-1", N, QDate(2024, 3, 15), 100, 2024, 5, N, "Silla", 12, 100,
                                  QDate(2025, 12, 31), 20);
            for (auto it = cambios.cbegin(); it != cambios.cend(); ++it)
                f[it.key()] = it.value();
            return f;
        };
        const QString sinTipos = QStringLiteral("No coinciden los tipos");
        for (auto m : BaseDePrueba::Disponibles()) {
            const char* nombre = BaseDePrueba::NombreMotor(m);
            QTest::addRow("%s fecha posterior al ejercicio y sin descripción", nombre)
                << m << fila({{4, QDate(2027, 3, 15)}, {6, 2026}, {11, N}}) << QString()
                << QStringList{"Fecha de Compra: La fecha ingresada es mayor al ejercicio activo! ",
                               "Descripción: Debe Ingresar una Descripción"}
                << QStringList{sinTipos, "Ejercicio de Compra:"};
            QTest::addRow("%s cuenta inexistente y costo malo", nombre)
                << m << fila({{0, "9.9.99"}, {5, "abc"}}) << QString()
                << QStringList{"Nº Cta. Bien de Uso: La cuenta informada no existe!!!",
                               "Costo: El Costo informado no es válido!!!"}
                << QStringList{"no tiene una Cuenta de Depreciacion", "no tiene una cuenta de depreciacion", sinTipos};
            QTest::addRow("%s guion, N/D y paréntesis", nombre)
                << m << fila({{5, "-"}, {7, "(100)"}, {8, "N/D"}}) << QString()
                << QStringList{"Costo: El Costo informado no es válido!!!",
                               "Vida Útil (en Años): El campo Ingresado no es válido",
                               "Valor de Recupero: «N/D» no es un número"}
                << QStringList{sinTipos};
            QTest::addRow("%s sin ejercicios y sin descripción", nombre)
                << m << fila({{11, N}}) << QStringLiteral("DELETE FROM MV_EJERCICIOS")
                << QStringList{"No se han creado Ejercicios!!!", "Descripción: Debe Ingresar una Descripción"}
                << QStringList{sinTipos, "Ejercicio de Compra:"};
            QTest::addRow("%s costo negativo", nombre)
                << m << fila({{5, -100}}) << QString() << QStringList{"Costo: El Costo informado es negativo"}
                << QStringList{"Valor de Recupero:", "Depreciación Ejercicio:"};
            QTest::addRow("%s costo fuera de rango y recupero vacío", nombre)
                << m << fila({{5, "1000000000000000000"}, {8, N}}) << QString()
                << QStringList{"Costo: «1000000000000000000» es un importe demasiado grande"}
                << QStringList{"Valor de Recupero:", "Desbordamiento"};
        }
    }
    void cadaFallaUnaVez() {
        abrir();
        QFETCH(QVariantList, fila);
        QFETCH(QString, sql);
        QFETCH(QStringList, esperados);
        QFETCH(QStringList, prohibidos);
        if (!sql.isEmpty()) QVERIFY(base().Ejecutar(sql));
        CargaLote carga(sesion_->db);
        QVERIFY(carga.Preparar(LectorHoja::Leer(EscribirFixture(dir_.path(), {fila}))));
        QCOMPARE(carga.Validar(), CargaLote::Resultado::ConRechazos);
        QStringList lineas, columnas;
        for (const ProblemaCarga& p : carga.filas.first().problemas) {
            if (p.aviso) continue;
            lineas << p.columna + QStringLiteral(": ") + p.mensaje;
            columnas << p.columna;
        }
        const QString todas = lineas.join(QStringLiteral("\n"));
        QVERIFY2(columnas.removeDuplicates() == 0, qPrintable(todas));
        for (const QString& e : esperados)
            QVERIFY2(todas.contains(e), qPrintable(e + QStringLiteral(" no está en:\n") + todas));
        for (const QString& p : prohibidos)
            QVERIFY2(!todas.contains(p), qPrintable(p + QStringLiteral(" está en:\n") + todas));
        // the date's fault is said once, not again under each field after it
        QVERIFY2(todas.count(QStringLiteral("mayor al ejercicio activo")) <= 1, qPrintable(todas));
    }

    // A colleague stores an asset in the editor while an all-or-nothing load runs: the rows
    // take their codes when they are stored and the load ends whole, the colleague's asset
    // untouched. (On SQLite the load holds the write lock: the colleague's save waits.)
    void codigoTomadoDuranteLaCarga() {
        if (!BaseDePrueba::Disponibles().contains(Motor::PostgreSQL)) QSKIP("sin PostgreSQL");
        sesion_ = std::make_unique<SesionDelRegistro>(Motor::PostgreSQL);
        dialogos_ = std::make_unique<DialogosGuionados>();
        CargaLote carga(sesion_->db);
        QVERIFY(carga.Preparar(LectorHoja::Leer(EscribirFixture(dir_.path(), FilasBuenas()))));
        bool colega = false;
        const auto resultado = carga.Grabar(true, [&](int hechas, int) {
            if (hechas == 1)
                colega = base().Ejecutar(QStringLiteral(
                    "INSERT INTO MA_BIENES (CODIGO, SERIE, CUENTA_CONTABLE, DESCRIPCION) VALUES (7, 'DEL-COLEGA', '1.2.01.03', 'Escritorio')"));
            return false;
        });
        QVERIFY(colega);
        QVERIFY2(resultado == CargaLote::Resultado::Completo, qPrintable(InformeCarga::Texto(carga, false, resultado, true)));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")), 9);
        QCOMPARE(base().Valor(QStringLiteral("SELECT SERIE FROM MA_BIENES WHERE CODIGO = 7")).toString().trimmed(),
                 QStringLiteral("DEL-COLEGA"));
        QStringList codigos;
        for (const FilaLote& f : carga.filas)
            codigos << f.codigo;
        QCOMPARE(codigos, (QStringList{"6", "8", "9"}));
    }

    // Another user stores the code a row is being stored with, between its check and its write:
    // the report says what happened (the row not stored, or stored with the next code), never
    // the editor's "Presione Aceptar".
    void codigoTomadoAlGrabar_data() {
        QTest::addColumn<bool>("codigoPropio");
        QTest::newRow("el de la planilla") << true;
        QTest::newRow("el siguiente libre") << false;
    }
    void codigoTomadoAlGrabar() {
        QFETCH(bool, codigoPropio);
        if (!BaseDePrueba::Disponibles().contains(Motor::PostgreSQL)) QSKIP("sin PostgreSQL");
        sesion_ = std::make_unique<SesionDelRegistro>(Motor::PostgreSQL);
        dialogos_ = std::make_unique<DialogosGuionados>();
        QVariantList fila = FilasBuenas().at(1);
        if (codigoPropio) fila[1] = 50;
        CargaLote carga(sesion_->db);
        QVERIFY(carga.Preparar(LectorHoja::Leer(EscribirFixture(dir_.path(), {fila}))));
        static const QRegularExpression alta(QStringLiteral("^\\s*INSERT\\s+INTO\\s+MA_BIENES\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
        bool colega = false;
        sesion_->db.gCnn.AlEjecutar = [&](const QString& sql) {
            if (colega || !alta.match(sql).hasMatch()) return;
            colega = base().Ejecutar(QStringLiteral("INSERT INTO MA_BIENES (CODIGO, SERIE, CUENTA_CONTABLE, DESCRIPCION) "
                                                    "VALUES (%1, 'DEL-COLEGA', '1.2.01.03', 'Escritorio')")
                                         .arg(codigoPropio ? 50 : 6));
        };
        const auto resultado = carga.Grabar(false);
        sesion_->db.gCnn.AlEjecutar = {};
        QVERIFY(colega);
        const QString texto = InformeCarga::Texto(carga, false, resultado, false);
        QVERIFY2(!texto.contains(QStringLiteral("Aceptar")), qPrintable(texto));
        if (codigoPropio) {
            QCOMPARE(resultado, CargaLote::Resultado::ConRechazos);
            QVERIFY2(texto.contains(QStringLiteral("Otro usuario grabó un Bien de Uso con el Nº de Control Interno 50 "
                                                   "durante la carga: la fila no se grabó")),
                     qPrintable(texto));
        } else {
            QCOMPARE(resultado, CargaLote::Resultado::Completo);
            QCOMPARE(carga.filas.first().codigo, QStringLiteral("7"));
            QVERIFY2(texto.contains(QStringLiteral("la fila se grabó con el Nº 7")), qPrintable(texto));
            // the report beside the file gives each stored row its code
            const QString csv = dir_.filePath(QStringLiteral("tomado-informe.csv"));
            QVERIFY(InformeCarga::EscribirCsv(carga, csv));
            QFile informe(csv);
            QVERIFY(informe.open(QIODevice::ReadOnly));
            const QString lineas = QString::fromUtf8(informe.readAll());
            QVERIFY2(lineas.contains(QStringLiteral("Grabada con el Nº de Control Interno 7")) && !lineas.contains(QStringLiteral("Aceptar")),
                     qPrintable(lineas));
        }
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES WHERE SERIE = 'DEL-COLEGA'")), 1);
    }

    // Killed (SIGKILL) after any write of an all-or-nothing load: none of the run's assets is
    // in the register. Run to its end, the same load stores every row.
    void muerteEntreEscrituras_data() { motores(); }
    void muerteEntreEscrituras() {
        abrir();
        QFETCH(Motor, motor);
        const QString ruta = EscribirFixture(dir_.path(), FilasBuenas());
        const QStringList antes = Tablas(base());
        int muertes = 0;
        for (int n = 1;; ++n) {
            auto p = IniciarCarga(motor, base(), ruta, n, false);
            QByteArray salida;
            p->setReadChannel(QProcess::StandardError);
            while (!salida.contains("en pausa") && p->waitForReadyRead(60000)) salida += p->readAllStandardError();
            if (!salida.contains("en pausa")) {
                // past the last write: the load ran to its end
                if (p->state() != QProcess::NotRunning) QVERIFY(p->waitForFinished(60000));
                QVERIFY2(p->exitCode() == int(CargaLinea::Terminado), salida.constData());
                break;
            }
            p->kill();
            QVERIFY(p->waitForFinished(30000));
            ++muertes;
            QVERIFY2(Tablas(base()) == antes, qPrintable(QStringLiteral("tras la escritura %1").arg(n)));
        }
        QVERIFY(muertes >= 3);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")), 8);
    }

    // SIGTERM while an all-or-nothing load stores its rows: the one transaction is rolled back
    // and the report says so.
    void senalDeshaceLaCarga_data() { motores(); }
    void senalDeshaceLaCarga() {
        abrir();
        QFETCH(Motor, motor);
        const QString ruta = EscribirFixture(dir_.path(), FilasBuenas());
        const QStringList antes = Tablas(base());
        auto p = IniciarCarga(motor, base(), ruta, 0, true);
        QVERIFY(p->waitForFinished(120000));
        const QString salida = QString::fromLocal8Bit(p->readAllStandardOutput());
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), int(CargaLinea::Detenido));
        QVERIFY2(salida.contains(QStringLiteral("interrumpida por la señal SIGTERM: se deshizo la transacción")), qPrintable(salida));
        QVERIFY(Tablas(base()) == antes);
    }

    // The server drops the connection half-way through an all-or-nothing load and refuses new
    // ones: the load ends failed (status 2) instead of ending the program, stores nothing,
    // and its report says what happened.
    void conexionPerdida_data() {
        QTest::addColumn<bool>("prueba");
        QTest::newRow("todo o nada") << false;
        QTest::newRow("prueba") << true;
    }
    void conexionPerdida() {
        QFETCH(bool, prueba);
        if (!BaseDePrueba::Disponibles().contains(Motor::PostgreSQL)) QSKIP("sin PostgreSQL");
        sesion_ = std::make_unique<SesionDelRegistro>(Motor::PostgreSQL);
        dialogos_ = std::make_unique<DialogosGuionados>();
        for (int i = 0; i < 50; ++i)
            dialogos_->respuestas.enqueue(7); // No to "reintentar conectarse", leave on errors
        int terminaciones = 0;
        sesion_->db.TerminarPrograma = [&terminaciones](int, const QString&) { ++terminaciones; };
        const QString nombre = base().NombreBase();
        // the server's own administration, from another database
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin-conexion-perdida"));
        admin.setHostName(base().Servidor());
        admin.setPort(base().Puerto());
        admin.setUserName(base().Usuario());
        admin.setDatabaseName(QStringLiteral("postgres"));
        QVERIFY2(admin.open(), qPrintable(admin.lastError().text()));
        auto ejecutar = [&admin](const QString& sql) {
            QSqlQuery q(admin);
            if (!q.exec(sql)) qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        };
        QSqlQuery propia(sesion_->db.gCnn.db());
        QVERIFY(propia.exec(QStringLiteral("SELECT pg_backend_pid()")) && propia.next());
        const qint64 pid = propia.value(0).toLongLong();
        propia.finish();
        CargaLote carga(sesion_->db);
        QVERIFY(carga.Preparar(LectorHoja::Leer(EscribirFixture(dir_.path(), FilasBuenas()))));
        const CargaLote::Avance cortar = [&](int hechas, int) {
            if (hechas == 1) {
                ejecutar(QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS false").arg(nombre));
                ejecutar(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
            }
            return false;
        };
        const auto resultado = prueba ? carga.Validar(cortar) : carga.Grabar(true, cortar);
        ejecutar(QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS true").arg(nombre));
        admin.close();
        admin = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("admin-conexion-perdida"));
        QCOMPARE(resultado, CargaLote::Resultado::Fallido);
        QCOMPARE(terminaciones, 0);
        QVERIFY(carga.conexionPerdida);
        QCOMPARE(carga.grabadas, 0);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM MA_BIENES")), 5);
        const QString resumen = InformeCarga::Resumen(carga, prueba, resultado, true);
        QVERIFY2(resumen.contains(QStringLiteral("Se perdió la conexión con la base de datos en la fila")) &&
                     (prueba || resumen.contains(QStringLiteral("no quedó grabada ninguna fila"))),
                 qPrintable(resumen));
    }

    void lineaIncompleta() {
        const auto sinVentana = [](DB_Dll&) { return int(CargaLinea::Fallido); };
        QCOMPARE(CargaLinea::Ejecutar({QStringLiteral("@Importar=/tmp/x.xlsx")}, CNStuffContable::DB(),
                                      sinVentana),
                 int(CargaLinea::LineaIncompleta));
        QVERIFY(CargaLinea::PideVentana({QStringLiteral("@Importar=;")}));
        QVERIFY(!CargaLinea::PideVentana({QStringLiteral("@Importar=/tmp/a.csv;")}));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--cargar") == 0) return CargarEnProceso(app.arguments().mid(2));
    // each write of a load is one process started and killed
    qputenv("QTEST_FUNCTION_TIMEOUT", "1200000");
    TstCargaInicial prueba;
    return QTest::qExec(&prueba, argc, argv);
}
#include "tst_cargainicial.moc"
