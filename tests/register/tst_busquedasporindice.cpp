// The identification and account checks of the register engine on SQLite and PostgreSQL give
// the answers of the trimmed comparison the suite has always sent ("LTRIM(RTRIM(SERIE)) = 'x'",
// letter case and blanks at both ends ignored), asked one by one or read ahead for many entries,
// and the identification's statement is answered through the column's index.
#include "DialogosSinVentana.h"
#include "EditorDePrueba.h"
#include "Lbc_Asiento.h"
#include "LibFunciones.h"
#include "MotorRegistro.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

using Motor = BaseDePrueba::Motor;

const QString Repetida = QStringLiteral("Ya existe un Bien de Uso con esta identificación");

// A fresh demo database with one more row written as another program of the suite writes it.
struct Sesion : SesionDelRegistro {
    using SesionDelRegistro::SesionDelRegistro;
    void Ejecutar(const QString& sql) {
        QString error;
        if (!base.Ejecutar(sql, &error)) qFatal("%s: %s", qPrintable(sql), qPrintable(error));
    }
};

// The refusal of the identification typed for a new asset, or the empty text.
QString RechazoDeSerie(MotorRegistro& m, const QString& serie) {
    m.NuevoBien();
    m.Poner(QStringLiteral("SERIE"), serie);
    const std::optional<Rechazo> r = m.ValidarCampo(QStringLiteral("SERIE"));
    return r ? r->mensaje : QString();
}

} // namespace

class TstBusquedasPorIndice : public QObject {
    Q_OBJECT

  private slots:
    void identificacion_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("tipeada");
        QTest::addColumn<bool>("existe");
        const struct {
            const char *nombre, *guardada, *tipeada;
            bool existe;
        } casos[] = {
            {"igual", "SILLA-01", "SILLA-01", true},
            {"mayúsculas", "SILLA-01", "silla-01", true},
            {"blancos al final", "SILLA-01   ", "SILLA-01", true},
            {"blancos al principio", "  SILLA-01", "SILLA-01", true},
            {"tipeada con blancos", "SILLA-01", "  SILLA-01 ", true},
            {"acentos y eñe", "ÑANDÚ-7", "ñandú-7", true},
            {"con apóstrofo", "O'HIGGINS 3", "o'higgins 3", true},
            {"como fecha", "12/05/2020", "12/05/2020", true},
            {"otra", "SILLA-01", "SILLA-1", false},
            {"blancos dentro", "SILLA 01", "SILLA  01", false},
            {"más larga", "SILLA-01", "SILLA-01X", false},
        };
        for (Motor m : BaseDePrueba::Disponibles())
            for (const auto& c : casos)
                QTest::addRow("%s %s", BaseDePrueba::NombreMotor(m), c.nombre)
                    << m << QString::fromUtf8(c.guardada) << QString::fromUtf8(c.tipeada) << c.existe;
    }
    // The same answer as the trimmed comparison, asked alone and read ahead with other entries.
    void identificacion() {
        QFETCH(Motor, motor);
        QFETCH(QString, guardada);
        QFETCH(QString, tipeada);
        QFETCH(bool, existe);
        LibFunciones::resetLocale();
        Sesion s(motor);
        s.Ejecutar(QStringLiteral("INSERT INTO MA_BIENES (CODIGO, SERIE) VALUES (900, '%1')")
                       .arg(QString(guardada).replace(u'\'', QStringLiteral("''"))));
        const bool antes = s.db.ExisteEnTabla(QStringLiteral("MA_BIENES"), tipeada.trimmed(), QStringLiteral("SERIE"),
                                              nullptr, 8, QStringLiteral("LTRIM(RTRIM(SERIE)) = ('%1')")
                                                              .arg(QString(tipeada.trimmed()).replace(u'\'', QStringLiteral("''"))),
                                              true);
        QCOMPARE(antes, existe);

        DialogosSinVentana dialogos;
        MotorRegistro solo(s.db, &dialogos);
        solo.AsignarSesion(CNStuffContable::PeriodoActual, CNStuffContable::UNegocioUsuario);
        QCOMPARE(RechazoDeSerie(solo, tipeada), existe ? Repetida : QString());

        MotorRegistro anticipado(s.db, &dialogos);
        anticipado.AsignarSesion(CNStuffContable::PeriodoActual, CNStuffContable::UNegocioUsuario);
        anticipado.AnticiparRegistro({QStringLiteral("900")}, {QStringLiteral("OTRA-9"), tipeada});
        QStringList enviadas;
        s.db.gCnn.AlEjecutar = [&enviadas](const QString& sql) { enviadas << sql; };
        QCOMPARE(RechazoDeSerie(anticipado, tipeada), existe ? Repetida : QString());
        s.db.gCnn.AlEjecutar = nullptr;
        // read ahead, the register is not asked again; with a stored identification that begins
        // with blanks, it is asked as usual
        const bool preguntada = enviadas.join(u'\n').contains(QStringLiteral("SERIE ="));
        QCOMPARE(preguntada, guardada.startsWith(u' '));
        QVERIFY(dialogos.mensajes.isEmpty());
    }

    void porIndice_data() {
        QTest::addColumn<Motor>("motor");
        for (Motor m : BaseDePrueba::Disponibles())
            QTest::newRow(BaseDePrueba::NombreMotor(m)) << m;
    }
    // The statement the server gets finds the identification through the column's index.
    void porIndice() {
        QFETCH(Motor, motor);
        LibFunciones::resetLocale();
        Sesion s(motor);
        DialogosSinVentana dialogos;
        MotorRegistro m(s.db, &dialogos);
        m.AsignarSesion(CNStuffContable::PeriodoActual, CNStuffContable::UNegocioUsuario);
        QString sentencia;
        s.db.gCnn.AlEjecutar = [&sentencia](const QString& sql) {
            if (sql.contains(QStringLiteral("SERIE ="))) sentencia = sql;
        };
        QCOMPARE(RechazoDeSerie(m, QStringLiteral("MESA-4")), QString());
        s.db.gCnn.AlEjecutar = nullptr;
        QVERIFY(!sentencia.isEmpty());

        QSqlQuery q(s.db.gCnn.db());
        const bool sqlite = motor == Motor::SQLite;
        // a few rows make any table cheap to scan: PostgreSQL is told to avoid scanning it
        if (!sqlite) QVERIFY(q.exec(QStringLiteral("SET enable_seqscan = off")));
        QVERIFY2(q.exec((sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) +
                        s.db.gCnn.TextoParaServidor(sentencia)),
                 qPrintable(q.lastError().text()));
        QStringList plan;
        while (q.next())
            plan << q.value(sqlite ? 3 : 0).toString();
        if (!sqlite) q.exec(QStringLiteral("RESET enable_seqscan"));
        const QString texto = plan.join(u'\n');
        QVERIFY2(texto.contains(QStringLiteral("ix_ma_bienes_serie"), Qt::CaseInsensitive), qPrintable(texto));
        QVERIFY2(!texto.contains(QStringLiteral("Seq Scan")) && !texto.contains(QStringLiteral("SCAN MA_BIENES")),
                 qPrintable(texto));
    }

    void cuenta_data() {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QString>("tipeada");
        QTest::addColumn<QString>("mensaje");
        const struct {
            const char *nombre, *tipeada, *mensaje;
        } casos[] = {
            {"igual", "BX-01", ""},
            {"minúsculas y blancos", " bx-01 ", ""},
            {"guardada con blancos al final", "BX-04", ""},
            {"bloqueada", "BX-02", "La cuenta informada no existe!!!"},
            {"sin bienes de uso", "BX-03", "La cuenta debe estar asociada a bienes de uso!!!"},
            {"inexistente", "BX-09", "La cuenta informada no tiene una Cuenta de Depreciacion del Ejercicio"},
        };
        for (Motor m : BaseDePrueba::Disponibles())
            for (const auto& c : casos)
                QTest::addRow("%s %s", BaseDePrueba::NombreMotor(m), c.nombre)
                    << m << QString::fromUtf8(c.tipeada) << QString::fromUtf8(c.mensaje);
    }
    // An asset account read from the chart kept in memory: its depreciation accounts and its
    // answer as the accounting service's own look-up gives them.
    void cuenta() {
        QFETCH(Motor, motor);
        QFETCH(QString, tipeada);
        QFETCH(QString, mensaje);
        LibFunciones::resetLocale();
        Sesion s(motor);
        for (const char* fila : {"'BX-01', 1, 0", "'BX-02', 1, 1", "'BX-03', 0, 0", "'BX-04  ', 1, 0"})
            s.Ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, BIENES, BLOQUEO, "
                                      "DADA_DE_BAJA, AJUSTE, CODIGO_DEPREC_EJERCICIO, CODIGO_DEPREC_ACUMULADA) VALUES "
                                      "(%1, 'Cuenta', 0, %2, 0, 0, '5.2.01.01', '1.2.02.01')")
                           .arg(QString::fromLatin1(fila).section(u',', 0, 0),
                                QString::fromLatin1(fila).section(u',', 1, 2)));
        DialogosSinVentana dialogos;
        MotorRegistro m(s.db, &dialogos);
        m.AsignarSesion(CNStuffContable::PeriodoActual, CNStuffContable::UNegocioUsuario);
        m.NuevoBien();
        m.Poner(QStringLiteral("CUENTA_CONTABLE"), tipeada);
        const std::optional<Rechazo> r = m.ValidarCampo(QStringLiteral("CUENTA_CONTABLE"));
        QCOMPARE(r ? r->mensaje : QString(), mensaje);
        Lbc_Asiento asiento(s.db);
        QVariant bienes;
        const bool existe = asiento.ExisteCuentas(tipeada, nullptr, nullptr, &bienes);
        QCOMPARE(existe, mensaje.isEmpty() || mensaje.contains(QStringLiteral("bienes de uso")));
        const QString ejercicio = LibFunciones::ATexto(
            s.db.DatosTabla(QStringLiteral("MA_CUENTAS"), tipeada, QStringLiteral("CODIGO_DEPREC_EJERCICIO"),
                            QStringLiteral("CODIGO"), 8, QString(), true, false));
        QCOMPARE(m.Valor(QStringLiteral("CUENTA_EJERCICIO")), ejercicio);
    }
};

QTEST_MAIN(TstBusquedasPorIndice)
#include "tst_busquedasporindice.moc"
