// The Debian package (scripts/paquete), unpacked into a temporary root with dpkg -x: it holds the
// program with what it reads from its folder, the SQLite extension, the desktop entry, the icons,
// the manual page, the copyright, the changelog and the README (whose heading the rights message
// names), the initial load's template; Qt's translations are among its Depends, and every library
// its binaries need comes with its Depends on a machine that lacks the build's libraries; lintian
// finds nothing to say; the program started from there on a fresh home creates its embedded
// database and opens the editor.
#include "PermisosBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The package scripts/paquete left in the build folder (the folder above the programs).
QString paquete() {
    QDir build(QCoreApplication::applicationDirPath());
    build.cdUp();
    const QStringList debs = build.entryList({QStringLiteral("bienesdeuso_*.deb")}, QDir::Files, QDir::Time);
    return debs.isEmpty() ? QString() : build.filePath(debs.first());
}

// What a command prints on its standard output; the test fails when it cannot run.
QString salida(const QString& programa, const QStringList& argumentos, int* estado = nullptr) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished();
    }
    if (estado) *estado = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The package names of a relationship field ("a (>= 1), b | c:any"): every alternative, without
// versions or architecture.
QStringList nombres(const QString& campo) {
    QStringList lista;
    for (QString nombre : campo.split(QRegularExpression(QStringLiteral("[,|]")), Qt::SkipEmptyParts)) {
        nombre = nombre.section(u'(', 0, 0).section(u':', 0, 0).trimmed();
        if (!nombre.isEmpty()) lista << nombre;
    }
    return lista;
}

// The packages a fresh machine gets with the package's Depends and Pre-Depends: the installed
// packages reached through the relationships of each (a virtual name through what provides it).
QSet<QString> cierreDeDependencias(const QString& deb) {
    QHash<QString, QStringList> dependencias, proveedores;
    const QString formato =
        QStringLiteral("-f=${db:Status-Abbrev}\t${Package}\t${Provides}\t${Depends}, ${Pre-Depends}\n");
    const QString instalados = salida(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), formato});
    for (const QString& linea : instalados.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList campos = linea.split(u'\t');
        if (campos.size() < 4 || !campos[0].startsWith(QStringLiteral("ii"))) continue;
        dependencias[campos[1]] += nombres(campos[3]);
        proveedores[campos[1]] << campos[1];
        for (const QString& virtual_ : nombres(campos[2])) proveedores[virtual_] << campos[1];
    }
    QStringList pendientes;
    for (const char* campo : {"Depends", "Pre-Depends"})
        pendientes +=
            nombres(salida(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QString::fromLatin1(campo)}));
    QSet<QString> cierre;
    while (!pendientes.isEmpty()) {
        const QString nombre = pendientes.takeLast();
        for (const QString& paquete : proveedores.value(nombre))
            if (!cierre.contains(paquete)) {
                cierre.insert(paquete);
                pendientes += dependencias.value(paquete);
            }
    }
    return cierre;
}

// The package that installed a library file of this machine ("" when none did).
QString paqueteDe(const QString& ruta) {
    QStringList candidatas{ruta, QFileInfo(ruta).canonicalFilePath()};
    // /lib is /usr/lib on a merged system: dpkg knows each file under the one its package uses.
    for (const QString& r : QStringList(candidatas)) {
        if (r.startsWith(QStringLiteral("/usr/lib/"))) candidatas << r.mid(4);
        else if (r.startsWith(QStringLiteral("/lib"))) candidatas << QStringLiteral("/usr") + r;
    }
    for (const QString& r : candidatas) {
        int estado = 0;
        const QString propietario = salida(QStringLiteral("dpkg"), {QStringLiteral("-S"), r}, &estado);
        if (estado == 0 && !propietario.isEmpty()) return propietario.section(u':', 0, 0).section(u',', 0, 0).trimmed();
    }
    return {};
}

bool esElf(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) && f.read(4) == QByteArray("\x7f" "ELF");
}

int accesos(const QString& archivo) {
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lector"));
        db.setDatabaseName(archivo);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM Control_Acceso"), db);
            if (q.next()) n = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("lector"));
    return n;
}

} // namespace

class PruebaPaquete : public QObject {
    Q_OBJECT
    QTemporaryDir raiz_;
    QString deb_;
private slots:
    void initTestCase();
    void contenido_data();
    void contenido();
    void plantilla_data();
    void plantilla();
    void readmeDelMensajeDePermisos();
    void traduccionesDeQt();
    void dependenciasDeLasBibliotecas();
    void lintianNoObserva();
    void arrancaDesdeElPaquete();
};

void PruebaPaquete::initTestCase() {
    deb_ = paquete();
    if (deb_.isEmpty()) QSKIP("no package in the build folder: scripts/paquete builds it");
    QCOMPARE(QProcess::execute(QStringLiteral("dpkg"), {QStringLiteral("-x"), deb_, raiz_.path()}), 0);
}

void PruebaPaquete::contenido_data() {
    QTest::addColumn<QString>("ruta");
    for (const char* r :
         {"usr/bin/bienesdeuso", "usr/lib/bienesdeuso/bienesdeuso", "usr/lib/bienesdeuso/bdusuite.so",
          "usr/lib/bienesdeuso/consultas.kvd", "usr/lib/bienesdeuso/Styles/Office2007.qss",
          "usr/lib/bienesdeuso/bienesdeuso.png", "usr/share/applications/bienesdeuso.desktop",
          "usr/share/icons/hicolor/48x48/apps/bienesdeuso.png",
          "usr/share/icons/hicolor/256x256/apps/bienesdeuso.png",
          "usr/share/metainfo/ar.com.bienesdeuso.metainfo.xml", "usr/share/man/man1/bienesdeuso.1.gz",
          "usr/share/doc/bienesdeuso/copyright", "usr/share/doc/bienesdeuso/changelog.gz",
          "usr/share/doc/bienesdeuso/README.md.gz"})
        QTest::newRow(r) << QString::fromLatin1(r);
}

void PruebaPaquete::contenido() {
    QFETCH(QString, ruta);
    QVERIFY2(QFileInfo::exists(raiz_.filePath(ruta)), qPrintable(ruta));
}

// The template the load window's "Plantilla…" copies is the project's, where the program finds it.
void PruebaPaquete::plantilla_data() {
    QTest::addColumn<QString>("extension");
    QTest::newRow("xlsx") << QStringLiteral("xlsx");
    QTest::newRow("csv") << QStringLiteral("csv");
}

void PruebaPaquete::plantilla() {
    QFETCH(QString, extension);
    const QString nombre = QStringLiteral("plantilla-carga-inicial.") + extension;
    QFile instalada(raiz_.filePath(QStringLiteral("usr/share/bienesdeuso/") + nombre));
    QFile fuente(QStringLiteral(BDU_FUENTES "/tools/") + nombre);
    QVERIFY2(instalada.open(QIODevice::ReadOnly), qPrintable(instalada.fileName()));
    QVERIFY(fuente.open(QIODevice::ReadOnly));
    QCOMPARE(instalada.readAll(), fuente.readAll());
    // the program of the package looks for it beside its own folder
    QVERIFY(QFileInfo::exists(
        raiz_.filePath(QStringLiteral("usr/lib/bienesdeuso/../../share/bienesdeuso/") + nombre)));
}

// The rights message sends the user to a section of the README by its heading and path: the
// package ships the README there, with that heading.
void PruebaPaquete::readmeDelMensajeDePermisos() {
    const QString mensaje = PermisosBase::Mensaje(
        QStringLiteral("ana"), QStringLiteral("la tabla ta_usuarios"), QStringLiteral("conta"));
    const auto m = QRegularExpression(QStringLiteral(R"x(ver "([^"]+)" en (/\S+?)\))x")).match(mensaje);
    QVERIFY2(m.hasMatch(), qPrintable(mensaje));
    const QString readme = raiz_.filePath(m.captured(2).mid(1));
    QVERIFY2(QFileInfo::exists(readme), qPrintable(readme));
    const QString texto = salida(QStringLiteral("zcat"), {readme});
    QVERIFY2(texto.contains(QStringLiteral("\n## ") + m.captured(1)), qPrintable(m.captured(1)));
}

// Qt's own dialogs speak the user's language only with Qt's translations installed.
void PruebaPaquete::traduccionesDeQt() {
    QVERIFY(
        nombres(salida(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb_, QStringLiteral("Depends")}))
            .contains(QStringLiteral("qt6-translations-l10n")));
}

// Each library that a binary of the package names (its NEEDED entries) is installed by a package
// that the package's Depends bring to a fresh machine: none is there only because the build
// machine happens to have it.
void PruebaPaquete::dependenciasDeLasBibliotecas() {
    const QSet<QString> cierre = cierreDeDependencias(deb_);
    QStringList faltan;
    int binarios = 0;
    QDirIterator it(raiz_.path(), QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString archivo = it.next();
        if (!esElf(archivo)) continue;
        ++binarios;
        const QString dinamica =
            salida(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral("-W"), archivo});
        // Where the loader of this machine finds each library ("libX.so.1 => /ruta (0x...)").
        QHash<QString, QString> rutas;
        const QString resueltas = salida(QStringLiteral("ldd"), {archivo});
        for (const auto& m : QRegularExpression(QStringLiteral(R"(^\s*(\S+) => (/\S+))"),
                                                 QRegularExpression::MultilineOption)
                                 .globalMatch(resueltas))
            rutas[m.captured(1)] = m.captured(2);
        for (const auto& m : QRegularExpression(QStringLiteral(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])"))
                                 .globalMatch(dinamica)) {
            const QString biblioteca = m.captured(1);
            const QString propietario = rutas.contains(biblioteca) ? paqueteDe(rutas[biblioteca]) : QString();
            if (propietario.isEmpty() || !cierre.contains(propietario))
                faltan << QStringLiteral("%1 (%2) de %3")
                              .arg(biblioteca, propietario.isEmpty() ? QStringLiteral("ningún paquete") : propietario,
                                   QDir(raiz_.path()).relativeFilePath(archivo));
        }
    }
    QVERIFY(binarios >= 2);
    QVERIFY2(faltan.isEmpty(), qPrintable(QStringLiteral("Depends no trae: ") + faltan.join(QStringLiteral("; "))));
}

// lintian checks the package as Debian checks its own: no error and no warning.
void PruebaPaquete::lintianNoObserva() {
    int estado = -1;
    const QString informe = salida(QStringLiteral("lintian"),
                                   {QStringLiteral("--fail-on"), QStringLiteral("error,warning"), deb_}, &estado);
    QVERIFY2(estado == 0, qPrintable(informe));
}

// Started through /usr/bin on a fresh home, offscreen: the embedded database is created with the
// demo data, start-up records the access, and the editor stays open until it is closed.
void PruebaPaquete::arrancaDesdeElPaquete() {
    QTemporaryDir casa;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("HOME"), casa.path());
    entorno.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("datos")));
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess programa;
    programa.setProcessEnvironment(entorno);
    programa.setWorkingDirectory(casa.path());
    programa.start(raiz_.filePath(QStringLiteral("usr/bin/bienesdeuso")), {});
    QVERIFY(programa.waitForStarted());
    const QString base = casa.filePath(QStringLiteral("datos/bienesdeuso/contable.db"));
    QTRY_VERIFY_WITH_TIMEOUT(accesos(base) == 1, 60000);
    QTest::qWait(1000);
    QCOMPARE(programa.state(), QProcess::Running);
    programa.kill();
    programa.waitForFinished();
}

QTEST_MAIN(PruebaPaquete)
#include "tst_paquete.moc"
