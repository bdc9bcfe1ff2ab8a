// Saving in the real editor on registers of 0, 10 000 and 100 000 assets with ten years of
// depreciation rows each (up to 1 000 000 rows), on SQLite and, when BDU_PG_PORT names a
// server, PostgreSQL: the time of Aceptar for a new asset of an earlier year with its sheet, an
// improvement and a write-off, against the same INSERTs (or UPDATE) run bare in one transaction;
// the statements each save and each field validation sends; the time of each field's validation
// of a new asset; the time and memory of opening the editor. The register is built with a few
// INSERT ... SELECT statements (a recursive CTE), in seconds.
//
//   bench_guardar [tamaños...]     (0 10000 100000 by default)
#include "../tests/register/GuardadosDePrueba.h"
#include "RegistroGrande.h"

#include "LibFunciones.h"
#include "RegistroBien.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <map>

namespace {

using Motor = BaseDePrueba::Motor;

void salir(const QString& texto) {
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    std::exit(1);
}

// Resident memory of the process in MB (VmRSS).
double memoriaMB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith("VmRSS:")) return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The demo's asset written off in each round (set back in service after each round).
constexpr int CodigoBaja = 1;

// The same rows as a save of the kind, written bare in one transaction on the base's own
// connection (and removed afterwards, untimed).
double escrituraDesnuda(BaseDePrueba& base, Guardado tipo, int vuelta) {
    QStringList sentencias;
    const int codigo = 9000000 + vuelta;
    if (tipo == Guardado::AltaAnterior) {
        sentencias << QStringLiteral("INSERT INTO MA_BIENES (CODIGO, SERIE, CUENTA_CONTABLE, CUENTA_EJERCICIO, "
                                     "CUENTA_ACUMULADA, FECHA_COMPRA, COSTO, VIDA_UTIL, PORCENTAJE, UBICACION, AFECTA, "
                                     "DESCRIPCION, PERIODO, VALOR_RECUPERO, PERIODO_TIEMPO, UNEGOCIO) VALUES (%1, "
                                     "'ESC-2021', '1.2.01.02', '5.2.01.02', '1.2.02.02', '2021-05-12', 850000, 10, "
                                     "'10.00', 'Depósito', 'Administración', 'Escritorio de roble', 2021, 5000, 0, "
                                     "'   1')")
                           .arg(codigo);
        for (int anio = 2021; anio <= 2024; ++anio)
            sentencias << QStringLiteral("INSERT INTO MV_CALCULO_BIENES (CODIGO, ID, PERIODO, CUENTA, PERIODO_DE_CALCULO, "
                                         "CA_VC, COSTO, COEFICIENTE, PORCENTAJE_DEP, DEP_EJERCICIO, DEP_ACUMULADA) "
                                         "VALUES (%1, 0, %2, '1.2.01.02', 0, 0, 0, 0, 0, 0, 0)")
                               .arg(codigo)
                               .arg(anio);
    } else if (tipo == Guardado::Mejora) {
        sentencias << QStringLiteral("INSERT INTO MA_BIENES_NOVEDADES (CODIGO, ID, FECHA, COSTO, VALOR_RECUPERO, "
                                     "DESCRIPCION, VIDA_UTIL, PORCENTAJE, PERIODO, MES_OPERATIVO, TIPO_REG, "
                                     "NRO_ASIENTO) VALUES (%1, 1, '2025-06-01', 5000, 0, 'Tapizado', 4, 25, 2024, 0, "
                                     "'', 0)")
                           .arg(codigo);
        sentencias << QStringLiteral("INSERT INTO MV_CALCULO_BIENES (CODIGO, ID, PERIODO, CUENTA, PERIODO_DE_CALCULO, "
                                     "CA_VC, COSTO, COEFICIENTE, PORCENTAJE_DEP, DEP_EJERCICIO, DEP_ACUMULADA) VALUES "
                                     "(%1, 1, 2024, '1.2.01.02', 0, 0, 0, 0, 0, 0, 0)")
                           .arg(codigo);
    } else {
        sentencias << QStringLiteral("UPDATE MA_BIENES SET FECHA_BAJA = '2026-11-15', MOTIVO = 'Venta' WHERE CODIGO = %1")
                          .arg(CodigoBaja);
    }
    if (tipo != Guardado::Baja)
        sentencias << QStringLiteral("INSERT INTO MV_CALCULO_BIENES (CODIGO, ID, PERIODO, CUENTA, FECHA_CIERRE, "
                                     "PERIODO_DE_CALCULO, CA_VC, COSTO, COEFICIENTE, VALOR_RECUPERO, PORCENTAJE_DEP, "
                                     "DEP_EJERCICIO, DEP_ACUMULADA) VALUES (%1, %2, 2025, '1.2.01.02', '2025-12-31', "
                                     "12, 850000, 850000, 1, 5000, 10, 85000, 382500)")
                          .arg(codigo)
                          .arg(tipo == Guardado::Mejora ? 1 : 0);
    QSqlDatabase db = base.db();
    QElapsedTimer reloj;
    reloj.start();
    db.transaction();
    for (const QString& sql : sentencias) {
        QSqlQuery q(db);
        if (!q.exec(sql)) salir(q.lastError().text() + QStringLiteral(": ") + sql);
    }
    db.commit();
    const double ms = reloj.nsecsElapsed() / 1e6;
    for (const char* t : {"MA_BIENES", "MA_BIENES_NOVEDADES", "MV_CALCULO_BIENES"})
        base.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE CODIGO = %2").arg(QString::fromLatin1(t)).arg(codigo));
    if (tipo == Guardado::Baja)
        base.Ejecutar(QStringLiteral("UPDATE MA_BIENES SET FECHA_BAJA = NULL, MOTIVO = NULL WHERE CODIGO = %1").arg(CodigoBaja));
    return ms;
}

// The time of the save Aceptar starts: from the key's release on the button (where the button
// clicks) to the end of the editor's handler of the click (the slot connected after it runs
// after it). It leaves out what Qt does for any pressed button, painting it pressed and
// released, which is the same for a button that does nothing.
class RelojDelClic : public QObject {
  public:
    explicit RelojDelClic(QPushButton* boton) {
        boton->installEventFilter(this);
        QObject::connect(boton, &QPushButton::clicked, this, [this] { ms = reloj_.nsecsElapsed() / 1e6; });
    }
    double ms = 0;

  protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::KeyRelease) reloj_.start();
        return false;
    }

  private:
    QElapsedTimer reloj_;
};

struct Medida {
    double aceptarMs = 0, desnudoMs = 0, grabacionMs = 0;
    int sentencias = 0, escrituras = 0;
};

struct MedidasTamano {
    double abrirMs = 0, memoriaMB = 0;
    std::map<Guardado, Medida> guardados;
    std::vector<std::pair<QString, double>> validaciones; // field, ms
    std::vector<int> sentenciasValidacion;
};

// Rounds of each save: a commit waits for the disk, whose time varies from one write to the
// next several times over; the median of fifteen rounds is steady from run to run.
const int Vueltas = 15;

MedidasTamano medir(Motor motor, int bienes) {
    MedidasTamano m;
    DialogosGuionados dialogos;
    SesionDePrueba sesion(motor);
    CargarRegistroGrande(sesion.base, bienes);
    int sentencias = 0;
    sesion.db.gCnn.AlEjecutar = [&sentencias](const QString&) { ++sentencias; };

    const double memoriaAntes = memoriaMB();
    QElapsedTimer reloj;
    reloj.start();
    auto w = AbrirEditor(sesion.db);
    m.abrirMs = reloj.nsecsElapsed() / 1e6;
    RelojDelClic clic(w->CmdBusoAceptar);
    m.memoriaMB = memoriaMB() - memoriaAntes;

    for (Guardado tipo : {Guardado::AltaAnterior, Guardado::Mejora, Guardado::Baja}) {
        std::vector<double> aceptar, desnudo, grabacion;
        Medida& medida = m.guardados[tipo];
        for (int vuelta = 0; vuelta < Vueltas; ++vuelta) {
            if (tipo == Guardado::AltaAnterior && vuelta == 0) {
                // each field of a new asset, validated as the operator presses Enter
                const char* const campos[] = {"CUENTA_CONTABLE", "CODIGO", "SERIE", "UNEGOCIO", "FECHA_COMPRA",
                                              "COSTO", "PERIODO", "VIDA_UTIL", "VALOR_RECUPERO", "UBICACION",
                                              "AFECTA", "DESCRIPCION", "PERIODO_CALCULO", "COSTO_INICIO",
                                              "FECHA_CIERRE", "DEP_ACUMULADA"};
                const QStringList textos = {QStringLiteral("1.2.01.02"), QString(), QStringLiteral("ESC-2021"),
                                            QString(), QStringLiteral("12/05/2021"), QStringLiteral("850000"),
                                            QStringLiteral("2021"), QStringLiteral("10"), QStringLiteral("5000"),
                                            QStringLiteral("Depósito"), QStringLiteral("Administración"),
                                            QStringLiteral("Escritorio de roble"), QStringLiteral("12"),
                                            QStringLiteral("850000"), QStringLiteral("31/12/2025"),
                                            QStringLiteral("382500")};
                for (int i = 0; i < textos.size(); ++i) {
                    QWidget* campo = QApplication::focusWidget();
                    Teclear(campo, textos[i]);
                    sentencias = 0;
                    reloj.restart();
                    QTest::keyClick(campo, Qt::Key_Return);
                    m.validaciones.emplace_back(QString::fromLatin1(campos[i]), reloj.nsecsElapsed() / 1e6);
                    m.sentenciasValidacion.push_back(sentencias);
                }
            } else {
                Cargar(*w, tipo, QStringLiteral("ESC-%1").arg(vuelta),
                       tipo == Guardado::Baja ? QString::number(CodigoBaja) : QString());
            }
            if (!dialogos.mensajes.isEmpty()) salir(QStringLiteral("mensaje inesperado: ") + dialogos.mensajes[0].texto);
            sentencias = 0;
            ContadorEscrituras contador(sesion.db.gCnn);
            reloj.restart();
            Aceptar(*w);
            aceptar.push_back(reloj.nsecsElapsed() / 1e6);
            grabacion.push_back(clic.ms);
            medida.sentencias = sentencias;
            medida.escrituras = contador.escrituras;
            if (!dialogos.mensajes.isEmpty()) salir(QStringLiteral("mensaje inesperado: ") + dialogos.mensajes[0].texto);
            desnudo.push_back(escrituraDesnuda(sesion.base, tipo, vuelta));
        }
        medida.aceptarMs = mediana(aceptar);
        medida.desnudoMs = mediana(desnudo);
        medida.grabacionMs = mediana(grabacion);
    }
    return m;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QList<int> tamanos;
    for (int i = 1; i < argc; ++i) tamanos << QByteArray(argv[i]).toInt();
    if (tamanos.isEmpty()) tamanos = {0, 10000, 100000};
    const char* marca[] = {"", " (NO CUMPLE)"};

    for (Motor motor : BaseDePrueba::Disponibles()) {
        std::printf("%s\n", BaseDePrueba::NombreMotor(motor));
        std::map<int, MedidasTamano> medidas;
        for (int n : tamanos) {
            LibFunciones::resetLocale();
            RegistroBien::Compartido().Limpiar();
            medidas[n] = medir(motor, n);
            const MedidasTamano& m = medidas[n];
            std::printf("  %d bienes: abrir el editor %.1f ms, %.1f MB\n", n, m.abrirMs, m.memoriaMB);
            for (const auto& [tipo, g] : m.guardados)
                std::printf("    Aceptar %-24s %7.1f ms, %3d sentencias (%d escrituras); las mismas escrituras solas "
                            "%6.1f ms: %.1f×%s; la grabación que inicia el botón %5.1f ms: %.1f×%s\n",
                            NombreGuardado(tipo), g.aceptarMs, g.sentencias, g.escrituras, g.desnudoMs,
                            g.aceptarMs / g.desnudoMs, marca[g.aceptarMs > 3 * g.desnudoMs], g.grabacionMs,
                            g.grabacionMs / g.desnudoMs, marca[g.grabacionMs > 3 * g.desnudoMs]);
            for (std::size_t i = 0; i < m.validaciones.size(); ++i)
                std::printf("    validar %-16s %6.2f ms, %2d sentencias%s\n", qPrintable(m.validaciones[i].first),
                            m.validaciones[i].second, m.sentenciasValidacion[i],
                            marca[m.validaciones[i].second > 5]);
        }
        const int menor = tamanos.first(), mayor = tamanos.last();
        if (menor == mayor) continue;
        const MedidasTamano &a = medidas[menor], &b = medidas[mayor];
        std::printf("  %d frente a %d bienes:\n", mayor, menor);
        std::printf("    abrir el editor %.2f×%s, memoria %.2f×%s\n", b.abrirMs / a.abrirMs,
                    marca[b.abrirMs > 1.2 * a.abrirMs], b.memoriaMB / std::max(a.memoriaMB, 0.1),
                    marca[b.memoriaMB > 1.2 * std::max(a.memoriaMB, 0.1)]);
        for (const auto& [tipo, g] : b.guardados) {
            const double r = g.aceptarMs / a.guardados.at(tipo).aceptarMs;
            std::printf("    Aceptar %-24s %.2f×%s\n", NombreGuardado(tipo), r, marca[r > 1.2]);
        }
    }
    return 0;
}
