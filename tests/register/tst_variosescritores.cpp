// Several writers of new assets at the same moment, as during a migration: two plain loads of
// overlapping lists and an all-or-nothing load (the program itself, "@Importar=", each in its own
// process) and a colleague entering assets through the register engine in a fourth process, over
// the same identifications (some written in other letter case, with blanks, or looking like a
// date) and some of the same codes, started together or one after another. Afterwards no
// identification is stored twice, every identification a plain list brings without a code of its
// own is stored, no depreciation row is without its asset, every row a report calls "Grabada" is
// in the register under the report's code (and nothing else of the lists is), and every row that
// was not stored says why, in the register's words.
#include "GuardadosDePrueba.h"

#include "LibFunciones.h"
#include "MotorRegistro.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <map>

namespace {

using Motor = BaseDePrueba::Motor;

constexpr int Identificaciones = 120;

// The identification of asset i: every tenth looks like a date, as users write them.
QString Serie(int i) {
    return i % 10 == 0 ? QStringLiteral("%1/05/2020").arg(i / 10 + 1, 2, 10, QLatin1Char('0'))
                       : QStringLiteral("VE-%1").arg(i, 3, 10, QLatin1Char('0'));
}

// Two identifications are one for the register when they differ only in letter case and blanks
// at their ends.
QString Clave(const QString& serie) {
    return serie.trimmed().toUpper();
}

// One writer's list: the assets desde..hasta-1, some with a code of their own.
struct Lista {
    QString nombre;
    int desde = 0, hasta = 0;
    QMap<int, int> codigos; // asset → its own code
    bool variantes = false; // identifications in lower case after a blank
    QString SerieDe(int i) const { return variantes && i % 3 == 0 ? u' ' + Serie(i).toLower() : Serie(i); }
};

// The writers: the plain loads share half their assets and fight over two codes, the
// all-or-nothing load shares its assets with both, the colleague with the two plain lists.
const Lista A{QStringLiteral("a"), 0, 80, {{5, 905}, {15, 915}}, false};
const Lista B{QStringLiteral("b"), 40, 120, {{45, 905}, {55, 915}}, true};
const Lista C{QStringLiteral("c"), 70, 90, {}, false};
const Lista D{QStringLiteral("d"), 30, 50, {}, true};

// An asset bought in 2024 with its 2025 sheet: stored with a zero row and a closing row.
const QList<std::pair<QString, QString>> Campos = {
    {QStringLiteral("CUENTA_CONTABLE"), QStringLiteral("1.2.01.02")},
    {QStringLiteral("FECHA_COMPRA"), QStringLiteral("01/03/2024")},
    {QStringLiteral("COSTO"), QStringLiteral("1000")},
    {QStringLiteral("PERIODO"), QStringLiteral("2024")},
    {QStringLiteral("VIDA_UTIL"), QStringLiteral("10")},
    {QStringLiteral("VALOR_RECUPERO"), QStringLiteral("0")},
    {QStringLiteral("UBICACION"), QStringLiteral("Depósito")},
    {QStringLiteral("AFECTA"), QStringLiteral("Administración")},
    {QStringLiteral("DESCRIPCION"), QStringLiteral("Estantería")},
    {QStringLiteral("PERIODO_CALCULO"), QStringLiteral("12")},
    {QStringLiteral("COSTO_INICIO"), QStringLiteral("1000")},
    {QStringLiteral("FECHA_CIERRE"), QStringLiteral("31/12/2025")},
    {QStringLiteral("DEP_ACUMULADA"), QStringLiteral("200")},
};

QString EscribirLista(const QString& carpeta, const Lista& l) {
    QStringList lineas{QStringLiteral("Nº Cta. Bien de Uso;Nº Control Interno;Identificación;Fecha de "
                                      "Compra/ Revaluación;Costo;Ejercicio de Compra/ "
                                      "Revaluación Nº;Vida Util (en Años);Valor de "
                                      "Recupero;Ubicación;Afectado a;Descripción;Cantidad de Meses;Costo "
                                      "Inicio Ejercicio;Fecha Cierre (Ult.Ejerc);Depreciación Acumulada")};
    for (int i = l.desde; i < l.hasta; ++i)
        lineas << QStringLiteral(
                      "1.2.01.02;%1;%2;01/03/2024;1000;2024;10;0;Depósito;Administración;Bien %3;12;1000;"
                      "31/12/2025;200")
                      .arg(l.codigos.contains(i) ? QString::number(l.codigos.value(i)) : QString(),
                           l.SerieDe(i))
                      .arg(i);
    const QString ruta = carpeta + u'/' + l.nombre + QStringLiteral(".csv");
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) qFatal("no se escribió %s", qPrintable(ruta));
    f.write(lineas.join(QStringLiteral("\r\n")).toUtf8());
    return ruta;
}

// What became of one row (or one entry of the colleague).
struct Destino {
    QString serie, estado, codigo, detalle;
    QStringList errores; // the reasons given for the row
};

// The fields of one line of the CSV report (";" separated, '"' quoted).
QStringList CamposCsv(const QString& linea) {
    QStringList campos{QString()};
    bool comillas = false;
    for (qsizetype i = 0; i < linea.size(); ++i) {
        const QChar c = linea.at(i);
        if (comillas && c == u'"' && i + 1 < linea.size() && linea.at(i + 1) == u'"') {
            campos.last() += c;
            ++i;
        } else if (c == u'"') {
            comillas = !comillas;
        } else if (c == u';' && !comillas) {
            campos << QString();
        } else {
            campos.last() += c;
        }
    }
    return campos;
}

// The rows of a load's report, by row number: columns Fila;Columna;Tipo;Mensaje;Nº;Identificación;Estado.
std::map<int, Destino> LeerInforme(const QString& ruta) {
    std::map<int, Destino> filas;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return filas;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"))) {
        const QStringList c = CamposCsv(linea);
        bool numero = false;
        const int fila = c.value(0).toInt(&numero);
        if (!numero || c.size() < 7) continue;
        Destino& d = filas[fila];
        if (c[2] == u"Fila") {
            d.detalle = c[3];
            d.codigo = c[4];
            d.serie = c[5];
            d.estado = c[6];
        } else if (c[2] == u"Error") {
            d.errores << c[3];
        }
    }
    return filas;
}

// The reasons a good row may have for not being stored while others write.
bool RazonDeConcurrencia(const QString& m) {
    for (const char* r : {"Ya existe un Bien de Uso con esta identificación",
                          "Ya existe un Bien de Uso con el Nº de Control Interno",
                          "Otro usuario grabó un Bien de Uso con el Nº de Control Interno"})
        if (m.startsWith(QString::fromUtf8(r))) return true;
    return false;
}

// The colleague: arguments <motor> <base> <identification>...; each asset entered through the
// register engine as the editor enters it, then saved as its Aceptar saves it (pressed again
// after the notice that another user took the offered code). One line per asset on the standard
// output: identification;Grabada or No grabada;code;reason.
int GuardarConMotor(const QStringList& args) {
    if (args.size() < 2) return 3;
    const auto motor = args[0] == QStringLiteral("PostgreSQL") ? Motor::PostgreSQL : Motor::SQLite;
    LibFunciones::setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
    DialogosGuionados dialogos;
    DB_Dll db;
    QTemporaryDir carpeta;
    db.gLogErr = carpeta.filePath(QStringLiteral("ZKERR.LOG"));
    ConectarABase(db, motor, args[1]);
    MotorRegistro m(db);
    m.AsignarSesion(CNStuffContable::PeriodoActual, CNStuffContable::UNegocioUsuario);
    for (const QString& serie : args.mid(2)) {
        QString estado = QStringLiteral("No grabada"), motivo;
        for (int intento = 0; intento < 50 && motivo.isEmpty() && estado != u"Grabada"; ++intento) {
            m.NuevoBien();
            for (const auto& [campo, valor] : Campos)
                m.Poner(campo, valor);
            m.Poner(QStringLiteral("SERIE"), serie);
            const QList<Rechazo> rechazos = m.ValidarCampos();
            // the offered code was stored by another user before it was validated: the editor
            // shows that asset, and the entry starts again
            if (!m.ModoAlta()) continue;
            if (!rechazos.isEmpty()) {
                motivo = rechazos.first().mensaje;
                break;
            }
            MotorRegistro::Grabacion g = m.Grabar();
            for (int otra = 0; g.resultado == MotorRegistro::CodigoOcupado && otra < 50; ++otra)
                g = m.Grabar();
            if (g.resultado == MotorRegistro::Grabado)
                estado = QStringLiteral("Grabada");
            else
                motivo = g.rechazo ? g.rechazo->mensaje : g.mensaje;
        }
        for (const MensajeMostrado& msj : dialogos.mensajes)
            std::fprintf(stderr, "%s\n", qPrintable(msj.texto));
        dialogos.mensajes.clear();
        std::printf("%s;%s;%s;%s\n", qPrintable(serie), qPrintable(estado),
                    qPrintable(m.Valor(QStringLiteral("CODIGO")).trimmed()), qPrintable(motivo));
    }
    std::fflush(stdout);
    return 0;
}

QString LineaConexion(const BaseDePrueba& b) {
    if (b.motor() == Motor::SQLite)
        return QStringLiteral("@Server=sqlite:;@DbName=%1;@Usuario=DEMO;@Password=;").arg(b.NombreBase());
    return QStringLiteral("@Server=pg:%1:%2;@DbName=%3;@Usuario=%4;@Password=;")
        .arg(b.Servidor())
        .arg(b.Puerto())
        .arg(b.NombreBase(), b.Usuario());
}

} // namespace

class TstVariosEscritores : public QObject {
    Q_OBJECT

  private slots:
    void aLaVez_data() {
        QTest::addColumn<Motor>("motor");
        // when each writer starts, in milliseconds: the plain loads, the all-or-nothing load, the
        // colleague
        QTest::addColumn<QList<int>>("esperas");
        for (Motor m : BaseDePrueba::Disponibles()) {
            const char* n = BaseDePrueba::NombreMotor(m);
            QTest::addRow("%s juntos", n) << m << QList<int>{0, 0, 0, 0};
            QTest::addRow("%s todo o nada primero", n) << m << QList<int>{400, 500, 0, 200};
            QTest::addRow("%s todo o nada al final", n) << m << QList<int>{0, 150, 2000, 300};
        }
    }
    void aLaVez() {
        QFETCH(Motor, motor);
        QFETCH(QList<int>, esperas);
        BaseDePrueba base(motor);
        QVERIFY2(base.Lista(), qPrintable(base.Error()));
        QTemporaryDir dir, casa;
        const QList<Lista> cargas{A, B, C};
        QStringList rutas;
        for (const Lista& l : cargas)
            rutas << EscribirLista(dir.path(), l);

        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("HOME"), casa.path());
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY"})
            entorno.remove(QString::fromLatin1(v));
        std::vector<std::unique_ptr<QProcess>> procesos;
        for (int k = 0; k < 4; ++k) {
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(entorno);
            if (k < 3) {
                p->setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/bienesdeuso"));
                p->setArguments({LineaConexion(base) + QStringLiteral("@Importar=%1;").arg(rutas[k]) +
                                 (k == 2 ? QStringLiteral("@Todo=SI;") : QString())});
            } else {
                QStringList args{QStringLiteral("--colega"),
                                 QString::fromLatin1(BaseDePrueba::NombreMotor(motor)), base.NombreBase()};
                for (int i = D.desde; i < D.hasta; ++i)
                    args << D.SerieDe(i);
                for (int i = 100; i < 110; ++i)
                    args << Serie(i);
                p->setProgram(QCoreApplication::applicationFilePath());
                p->setArguments(args);
            }
            procesos.push_back(std::move(p));
        }
        QList<int> orden{0, 1, 2, 3};
        std::sort(orden.begin(), orden.end(), [&](int x, int y) { return esperas[x] < esperas[y]; });
        QElapsedTimer reloj;
        reloj.start();
        for (int k : orden) {
            while (reloj.elapsed() < esperas[k])
                QThread::msleep(10);
            procesos[k]->start();
        }
        QList<int> estados;
        for (auto& p : procesos) {
            QVERIFY(p->waitForFinished(240000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            estados << p->exitCode();
        }
        const QString salidaColega = QString::fromUtf8(procesos[3]->readAllStandardOutput());
        qInfo("%s: estados %d %d %d, %.1f s", BaseDePrueba::NombreMotor(motor), estados[0], estados[1],
              estados[2], reloj.elapsed() / 1000.0);

        // the register after all of them
        std::map<qint64, QString> registro; // code → identification
        QMap<QString, int> veces;           // identification → assets that have it
        for (const QVariantList& f : base.Filas(QStringLiteral("SELECT CODIGO, SERIE FROM MA_BIENES"))) {
            registro[f[0].toLongLong()] = f[1].toString();
            ++veces[Clave(f[1].toString())];
        }
        for (auto it = veces.cbegin(); it != veces.cend(); ++it)
            QVERIFY2(it.value() == 1,
                     qPrintable(QStringLiteral("%1 guardada %2 veces").arg(it.key()).arg(it.value())));
        QCOMPARE(base.Valor(QStringLiteral(
                                "SELECT COUNT(*) FROM MV_CALCULO_BIENES C WHERE NOT EXISTS (SELECT 1 FROM "
                                "MA_BIENES B WHERE B.CODIGO = C.CODIGO)"))
                     .toInt(),
                 0);

        // every row of every report and every entry of the colleague
        QList<Destino> destinos;
        for (int k = 0; k < 3; ++k) {
            QVERIFY2(estados[k] == 0 || estados[k] == 4, qPrintable(procesos[k]->readAllStandardError()));
            const std::map<int, Destino> filas =
                LeerInforme(dir.filePath(cargas[k].nombre + QStringLiteral("-informe.csv")));
            QCOMPARE(int(filas.size()), cargas[k].hasta - cargas[k].desde);
            int grabadas = 0;
            for (const auto& [numero, d] : filas) {
                destinos << d;
                if (d.estado == u"Grabada") ++grabadas;
            }
            // all or nothing: every row stored, or none
            if (k == 2)
                QVERIFY2(grabadas == 0 || (grabadas == int(filas.size()) && estados[k] == 0),
                         qPrintable(QString::number(grabadas)));
        }
        for (const QString& linea : salidaColega.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList c = linea.split(u';');
            destinos << Destino{c.value(0), c.value(1), c.value(2), QString(), {c.value(3)}};
        }
        QCOMPARE(int(destinos.size()), 80 + 80 + 20 + 30);
        QSet<QString> grabadas;
        for (const Destino& d : destinos) {
            const QString quien = QStringLiteral("%1 (%2, %3)").arg(d.serie, d.estado, d.errores.join(u'|'));
            if (d.estado == u"Grabada") {
                QVERIFY2(registro.count(d.codigo.toLongLong()) &&
                             Clave(registro[d.codigo.toLongLong()]) == Clave(d.serie),
                         qPrintable(quien + QStringLiteral(" no está en el registro con el Nº ") + d.codigo));
                QVERIFY2(!grabadas.contains(Clave(d.serie)),
                         qPrintable(quien + QStringLiteral(" grabada dos veces")));
                grabadas.insert(Clave(d.serie));
            } else if (d.estado == u"Se puede grabar") {
                QCOMPARE(d.detalle, QStringLiteral("Sin problemas; no se grabó (todo o nada)"));
            } else {
                QVERIFY2(!d.errores.isEmpty() &&
                             std::all_of(d.errores.cbegin(), d.errores.cend(), RazonDeConcurrencia),
                         qPrintable(quien));
            }
        }
        // nothing of the lists is in the register that no report calls stored
        int deLasListas = 0;
        for (const auto& [codigo, serie] : registro) {
            const QString clave = Clave(serie);
            if (clave.startsWith(QStringLiteral("VE-")) || clave.endsWith(QStringLiteral("/05/2020")))
                ++deLasListas;
        }
        QCOMPARE(deLasListas, int(grabadas.size()));
        // an identification a plain list brings without a code of its own is always stored
        for (const Lista& l : {A, B})
            for (int i = l.desde; i < l.hasta; ++i)
                if (!l.codigos.contains(i))
                    QVERIFY2(grabadas.contains(Clave(Serie(i))), qPrintable(Serie(i)));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--colega") == 0) return GuardarConMotor(app.arguments().mid(2));
    TstVariosEscritores prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_variosescritores.moc"
