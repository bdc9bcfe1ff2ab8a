#include "CargaLinea.h"

#include "AvanceEnCartel.h"
#include "CNStuffContable.h"
#include "CargaLote.h"
#include "ConciliacionLinea.h"
#include "DB_Dll.h"
#include "ErrorEjecucion.h"
#include "FrmCargaInicial.h"
#include "InformeCarga.h"
#include "LineaComando.h"
#include "SenalesCarga.h"
#include "banner/Dll_Display.h"

#include <cstdio>

namespace {

const QString ClaveImportar = QStringLiteral("@Importar");
const QString ClavePrueba = QStringLiteral("@Prueba");
const QString ClaveTodo = QStringLiteral("@Todo");
const QString ClaveHoja = QStringLiteral("@Hoja");

void escribir(FILE* destino, const QString& texto) {
    std::fputs(texto.toLocal8Bit().constData(), destino);
    std::fputc('\n', destino);
    std::fflush(destino);
}

// The line without the "@Clave=valor;" pieces of the key, so that start-up sees only the
// connection.
QString sinClave(QString linea, const QString& clave) {
    for (qsizetype p = linea.indexOf(clave + u'=', 0, Qt::CaseInsensitive); p >= 0;
         p = linea.indexOf(clave + u'=', p, Qt::CaseInsensitive)) {
        const qsizetype fin = linea.indexOf(u';', p);
        linea.remove(p, fin < 0 ? linea.size() - p : fin - p + 1);
    }
    return linea;
}

bool esSi(const QString& valor) {
    const QString v = valor.trimmed().toUpper();
    return v == QStringLiteral("SI") || v == QStringLiteral("SÍ") || v == QStringLiteral("S") ||
           v == QStringLiteral("1") || v == QStringLiteral("TRUE") || v == QStringLiteral("VERDADERO");
}

} // namespace

bool CargaLinea::EsLineaCarga(const QStringList& argumentos) {
    return LineaComando::Unir(argumentos).contains(ClaveImportar + u'=', Qt::CaseInsensitive);
}

bool CargaLinea::PideVentana(const QStringList& argumentos) {
    if (!EsLineaCarga(argumentos)) return false;
    try {
        return LineaComando::Valor(LineaComando::Unir(argumentos), ClaveImportar + u'=').trimmed().isEmpty();
    } catch (const ErrorEjecucion&) {
        return false;
    }
}

QString CargaLinea::Uso() {
    return QStringLiteral(
        "Uso: bienesdeuso \"[@Server=...;@DbName=...;@Usuario=...;@Password=...;]"
        "@Importar=/ruta/bienes.xlsx;[@Prueba=SI;][@Todo=SI;][@Hoja=nombre;]\"\n"
        "Carga los Bienes de Uso de una planilla (.xlsx, .ods o .csv). @Prueba=SI revisa sin grabar; "
        "@Todo=SI graba todas las filas o ninguna; @Hoja elige la hoja del libro (sin ella, la primera "
        "visible). Sin ruta (@Importar=;) abre la ventana de carga.\n"
        "Salida: 0 terminado, 1 detenido por el usuario, 2 error, 3 línea incompleta, 4 filas rechazadas.");
}

int CargaLinea::Ejecutar(const QStringList& argumentos, DB_Dll& db) {
    const QString linea = LineaComando::Unir(argumentos);
    QString ruta, prueba, todo, hoja;
    try {
        ruta = LineaComando::Valor(linea, ClaveImportar + u'=');
        prueba = LineaComando::Valor(linea, ClavePrueba + u'=');
        todo = LineaComando::Valor(linea, ClaveTodo + u'=');
        hoja = LineaComando::Valor(linea, ClaveHoja + u'=');
    } catch (const ErrorEjecucion&) {
        escribir(stderr, QStringLiteral("Falta el \";\" que cierra un valor.\n") + Uso());
        return LineaIncompleta;
    }

    QString conexion = linea;
    for (const QString& clave : {ClaveImportar, ClavePrueba, ClaveTodo, ClaveHoja})
        conexion = sinClave(conexion, clave);

    // Start-up ends the program when it cannot connect; here that is an exit status.
    bool sinConexion = false;
    const auto terminar = db.TerminarPrograma;
    db.TerminarPrograma = [&sinConexion](int, const QString&) { sinConexion = true; };
    CNStuffContable::InicioSistema(conexion, db);
    db.TerminarPrograma = terminar;
    if (sinConexion || !db.gOpenFlag) {
        escribir(stderr, QStringLiteral("No se pudo conectar con la base de datos."));
        return Fallido;
    }
    if (ruta.trimmed().isEmpty()) {
        FrmCargaInicial ventana(db);
        ventana.show();
        return ventana.Ejecutar();
    }
    return Cargar(db, ruta.trimmed(), esSi(prueba), esSi(todo), hoja.trimmed());
}

int CargaLinea::Cargar(DB_Dll& db, const QString& ruta, bool prueba, bool todoONada, const QString& hoja) {
    CargaLote carga(db);
    const bool abierta = carga.Abrir(ruta, hoja);
    CargaLote::Resultado resultado = CargaLote::Resultado::Fallido;
    if (abierta) {
        AvanceEnCartel avance(DisplayProceso(), prueba ? QStringLiteral("Carga Inicial: prueba de la planilla")
                                                       : QStringLiteral("Carga Inicial de Bienes de Uso"));
        avance.accion = prueba ? QStringLiteral("Revisando la planilla") : QStringLiteral("Grabando los Bienes de Uso");
        SenalesCarga senales;
        auto alAvanzar = [&avance](int hechas, int total) {
            return avance(hechas, total) || SenalesCarga::Recibida() != 0;
        };
        resultado = prueba ? carga.Validar(alAvanzar) : carga.Grabar(todoONada, alAvanzar);
        avance.Cerrar();
        if (resultado == CargaLote::Resultado::Detenido && SenalesCarga::Recibida())
            carga.errorGeneral =
                QStringLiteral("Carga interrumpida por la señal %1: %2")
                    .arg(SenalesCarga::Nombre(SenalesCarga::Recibida()),
                         prueba ? QStringLiteral("no se grabó nada.")
                         : todoONada ? QStringLiteral("se deshizo la transacción y no quedó grabada ninguna fila.")
                                     : QStringLiteral("quedan grabados %1 bienes.").arg(carga.grabadas));
    }
    escribir(stdout, InformeCarga::Texto(carga, prueba, resultado, todoONada));
    const QString informe = InformeCarga::RutaInforme(ruta);
    QString error;
    if (InformeCarga::EscribirCsv(carga, informe, &error))
        escribir(stdout, QStringLiteral("Informe: %1").arg(informe));
    else
        escribir(stderr, error);
    // a real load ends with the register against the books
    if (abierta && !prueba) ConciliacionLinea::AlTerminarCarga(db, informe);
    if (!abierta) return Fallido;
    switch (resultado) {
    case CargaLote::Resultado::Completo: return Terminado;
    case CargaLote::Resultado::ConRechazos: return FilasRechazadas;
    case CargaLote::Resultado::Detenido: return Detenido;
    case CargaLote::Resultado::Fallido: break;
    }
    return Fallido;
}
