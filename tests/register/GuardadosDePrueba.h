// The four kinds of save entered in the editor the way the tests and benchmarks of saving need
// them, and every row of the tables a save touches, to compare a register before and after.
#pragma once

#include "ContadorEscrituras.h"
#include "DialogosGuionados.h"
#include "EditorDePrueba.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

enum class Guardado { AltaAnterior, AltaDelAnio, Mejora, Baja };

inline const char* NombreGuardado(Guardado g) {
    switch (g) {
    case Guardado::AltaAnterior: return "alta de un año anterior";
    case Guardado::AltaDelAnio: return "alta del año activo";
    case Guardado::Mejora: return "mejora";
    case Guardado::Baja: return "baja";
    }
    return "";
}

// Every row of the tables a save touches, in key order, each as one line of text.
inline QStringList Tablas(const BaseDePrueba& base) {
    QStringList lineas;
    for (const char* sql : {"SELECT * FROM MA_BIENES ORDER BY CODIGO",
                            "SELECT * FROM MA_BIENES_NOVEDADES ORDER BY CODIGO, ID",
                            "SELECT * FROM MV_CALCULO_BIENES ORDER BY CODIGO, ID, PERIODO"}) {
        lineas.append(QString::fromLatin1(sql));
        for (const QVariantList& fila : base.Filas(QString::fromLatin1(sql))) {
            QStringList valores;
            for (const QVariant& v : fila) valores.append(v.isNull() ? QStringLiteral("<nulo>") : v.toString());
            lineas.append(valores.join(u'|'));
        }
    }
    return lineas;
}

// Types the text into the field that has the focus and presses Enter.
inline void Teclado(const QString& texto) {
    QWidget* campo = QApplication::focusWidget();
    Teclear(campo, texto);
    QTest::keyClick(campo, Qt::Key_Return);
}

// Leaves the editor holding an entry of the kind, ready for Aceptar.
// (an asset of an earlier year gets the series given, an improvement or a write-off is of the
// asset of the code given, when one is)
inline void Cargar(FrmQeltrano& w, Guardado g, const QString& serie = {}, const QString& codigo = {}) {
    auto b = [&w](const char* c) { return w.Buso(QString::fromLatin1(c)); };
    auto c = [&w](const char* c) { return w.Calculo(QString::fromLatin1(c)); };
    switch (g) {
    case Guardado::AltaAnterior:
        // a desk bought in 2021: zero rows 2021 to 2024, the closing row of 2025
        Teclado(QStringLiteral("1.2.01.02"));
        Teclado(QString());
        Teclado(serie.isEmpty() ? QStringLiteral("ESC-2021") : serie);
        Teclado(QString());
        Teclado(QStringLiteral("12/05/2021"));
        Teclado(QStringLiteral("850000"));
        Teclado(QStringLiteral("2021"));
        Teclado(QStringLiteral("10"));
        Teclado(QStringLiteral("5000"));
        Teclado(QStringLiteral("Depósito"));
        Teclado(QStringLiteral("Administración"));
        Teclado(QStringLiteral("Escritorio de roble"));
        Teclado(QStringLiteral("12"));
        Teclado(QStringLiteral("850000"));
        Teclado(QStringLiteral("31/12/2025"));
        Teclado(QStringLiteral("382500"));
        break;
    case Guardado::AltaDelAnio:
        b("CODIGO")->setText(QStringLiteral("40"));
        w.Motor().AsignarModos(true, false);
        w.Habilita_BienDeUso(true);
        for (const char* par :
             {"CUENTA_CONTABLE=1.2.01.03", "CUENTA_EJERCICIO=5.2.01.03", "CUENTA_ACUMULADA=1.2.02.03",
              "SERIE=NB-9", "UNEGOCIO=2", "FECHA_COMPRA=01/02/2026", "COSTO=900", "PERIODO=2026",
              "VIDA_UTIL=3", "PORCENTAJE=33.3333333333333", "UBICACION=u", "AFECTA=a", "DESCRIPCION=Notebook"})
            w.Buso(QString::fromLatin1(par).section(u'=', 0, 0))->setText(QString::fromLatin1(par).section(u'=', 1));
        break;
    case Guardado::Mejora:
        b("CODIGO")->setText(codigo.isEmpty() ? QStringLiteral("2") : codigo);
        b("CODIGO")->setFocus();
        QTest::keyClick(b("CODIGO"), Qt::Key_Return);
        Escribir(b("UNEGOCIO"), QStringLiteral("1"));
        Escribir(b("NOVEDAD_FECHA"), QStringLiteral("01/06/2025"));
        Escribir(b("NOVEDAD_IMPORTE"), QStringLiteral("5000"));
        b("NOVEDAD_DETALLE")->setText(QStringLiteral("Tapizado"));
        Escribir(b("NOVEDAD_VIDA_UTIL"), QStringLiteral("4"));
        Escribir(c("PERIODO_CALCULO"), QStringLiteral("7"));
        Escribir(c("COSTO_INICIO"), QStringLiteral("5000"));
        Escribir(c("FECHA_CIERRE"), QStringLiteral("31/12/2025"));
        Escribir(c("DEP_ACUMULADA"), QStringLiteral("729.17"));
        break;
    case Guardado::Baja:
        b("CODIGO")->setText(codigo.isEmpty() ? QStringLiteral("1") : codigo);
        b("CODIGO")->setFocus();
        QTest::keyClick(b("CODIGO"), Qt::Key_Return);
        Escribir(b("FECHA_BAJA"), QStringLiteral("15/11/2026"));
        Escribir(b("MOTIVO"), QStringLiteral("Venta"));
        break;
    }
}

inline void Aceptar(FrmQeltrano& w) {
    w.CmdBusoAceptar->setFocus();
    QTest::keyClick(w.CmdBusoAceptar, Qt::Key_Space);
}

// What the editor shows of the entry, to tell that it still holds it.
inline QStringList Entrada(FrmQeltrano& w) {
    QStringList valores;
    for (const char* c : {"CODIGO", "SERIE", "COSTO", "FECHA_BAJA", "MOTIVO", "NOVEDAD_ID", "NOVEDAD_IMPORTE"})
        valores.append(w.Buso(QString::fromLatin1(c))->text());
    for (const char* c : {"COSTO_INICIO", "DEP_ACUMULADA"}) valores.append(w.Calculo(QString::fromLatin1(c))->text());
    return valores;
}


// A session connected to an existing test database (a copy of the test program started by a
// test, which holds the base), with the session values start-up leaves for the user DEMO.
inline void ConectarABase(DB_Dll& db, BaseDePrueba::Motor motor, const QString& nombre) {
    const bool sqlite = motor == BaseDePrueba::Motor::SQLite;
    db.gEsAdmin = true;
    db.gProveedor = sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
    db.gServidor = sqlite ? QString()
                          : qEnvironmentVariable("BDU_PG_HOST", QStringLiteral("127.0.0.1")) + u':' +
                                qEnvironmentVariable("BDU_PG_PORT", QStringLiteral("5432"));
    db.gDBName = nombre;
    db.gUsuario = sqlite ? QString() : qEnvironmentVariable("BDU_PG_USER", QStringLiteral("postgres"));
    db.OpenServerADODB(false, 3, QString(), false, true);
    if (!db.gOpenFlag) qFatal("no se pudo conectar a %s", qPrintable(nombre));
    CNStuffContable::PeriodoActual = QStringLiteral("2026");
    CNStuffContable::UNegocioUsuario = QStringLiteral("   1");
    CNStuffContable::EscribeSoloMayusculas = false;
}

// What a copy of the test program that saved assets tells its parent, on one line of its
// standard output: "guardados=.. reasignados=.. errores=.. escrituras=..".
struct ResultadoGuardados {
    int guardados = 0;    // entries stored
    int reasignados = 0;  // "another user stored this code": the next free code given, saved again
    int errores = 0;      // any other message the operator saw
    int escrituras = 0;   // write statements the copy sent
    static ResultadoGuardados Leer(const QByteArray& salida) {
        ResultadoGuardados r;
        for (const QByteArray& linea : salida.split('\n')) {
            if (!linea.startsWith("guardados=")) continue;
            for (const QByteArray& par : linea.split(' ')) {
                const QList<QByteArray> partes = par.split('=');
                const QByteArray clave = partes.value(0), valor = partes.value(1);
                (clave == "guardados"     ? r.guardados
                 : clave == "reasignados" ? r.reasignados
                 : clave == "errores"     ? r.errores
                                          : r.escrituras) = valor.toInt();
            }
        }
        return r;
    }
};

// The body of such a copy: arguments <motor> <base> <kind> <times> [<series prefix>]. Enters and
// accepts the kind of save the given number of times, as an operator at the keyboard would (the
// series of an earlier year's asset numbered after the prefix), and prints what happened. Every
// message shown is also printed to standard error. With "--a-la-vez" first, it says "listo" once
// connected and waits for a line on its standard input before the first entry.
inline int GuardarEnProceso(const QStringList& args, bool aLaVez);
inline int GuardarEnProceso(const QStringList& args) {
    const bool aLaVez = !args.isEmpty() && args[0] == QStringLiteral("--a-la-vez");
    const QStringList a = aLaVez ? args.mid(1) : args;
    return GuardarEnProceso(a, aLaVez);
}

inline int GuardarEnProceso(const QStringList& args, bool aLaVez) {
    if (args.size() < 4) return 3;
    const auto motor = args[0] == QStringLiteral("PostgreSQL") ? BaseDePrueba::Motor::PostgreSQL
                                                               : BaseDePrueba::Motor::SQLite;
    const Guardado tipo = Guardado(args[2].toInt());
    DialogosGuionados dialogos;
    DB_Dll db;
    ContadorEscrituras contador(db.gCnn);
    contador.pausa = ContadorEscrituras::PausaPedida();
    QTemporaryDir carpeta;
    db.gLogErr = carpeta.filePath(QStringLiteral("ZKERR.LOG"));
    ConectarABase(db, motor, args[1]);
    auto w = AbrirEditor(db);
    if (aLaVez) {
        std::printf("listo\n");
        std::fflush(stdout);
        char linea[16];
        if (!std::fgets(linea, sizeof linea, stdin)) return 3;
    }
    const QString prefijo = args.value(4);
    ResultadoGuardados r;
    for (int i = 0; i < args[3].toInt(); ++i) {
        Cargar(*w, tipo, prefijo.isEmpty() ? QString() : QStringLiteral("%1-%2").arg(prefijo).arg(i, 4, 10, QLatin1Char('0')));
        // the code proposed for a new asset may be stored by another user before its Enter:
        // the editor then shows that asset; the entry starts again
        if (tipo == Guardado::AltaAnterior && !w->ModoAlta()) {
            w->Inicializa();
            w->Datos_CargaInicial();
            --i;
            continue;
        }
        for (int intento = 0; intento < 100; ++intento) {
            dialogos.mensajes.clear();
            Aceptar(*w);
            if (dialogos.mensajes.isEmpty() && !w->HayError()) {
                ++r.guardados;
                break;
            }
            for (const MensajeMostrado& m : dialogos.mensajes)
                std::fprintf(stderr, "%s: %s\n", qPrintable(m.titulo), qPrintable(m.texto));
            if (dialogos.mensajes.size() == 1 &&
                dialogos.mensajes[0].texto.startsWith(QStringLiteral("Otro usuario grabó"))) {
                ++r.reasignados;
                continue;
            }
            ++r.errores;
            break;
        }
    }
    std::printf("guardados=%d reasignados=%d errores=%d escrituras=%d\n", r.guardados, r.reasignados, r.errores,
                contador.escrituras);
    std::fflush(stdout);
    return r.errores == 0 ? 0 : 1;
}
