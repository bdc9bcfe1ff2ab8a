#include "CargaLote.h"

#include "CNStuffContable.h"
#include "CausasCarga.h"
#include "ComillasSQL.h"
#include "Conexion.h"
#include "DB_Dll.h"
#include "EncabezadoCarga.h"
#include "ExistenciaComprobada.h"
#include "LectorHoja.h"
#include "LibFunciones.h"
#include "PlausibilidadCarga.h"
#include "PuntoGuardado.h"
#include "Recordset.h"

#include <cmath>

namespace {

const QString Codigo = QStringLiteral("CODIGO");
const QString Serie = QStringLiteral("SERIE");

// The key under which two identifications are the same one in the register: letter case and
// surrounding blanks do not count.
QString ClaveSerie(const QString& serie) {
    return serie.trimmed().toUpper();
}

// A code as the file gives it: a whole number above zero, or no value.
std::optional<qint64> CodigoValido(const QString& texto) {
    const QString t = texto.trimmed();
    if (!LibFunciones::EsNumero(t)) return std::nullopt;
    const double valor = LibFunciones::ADoble(t);
    if (valor < 1 || valor != std::floor(valor) || valor > 2147483647.0) return std::nullopt;
    return qint64(valor);
}

double Importe(const QMap<QString, QString>& v, const char* campo, double siFalta = 0) {
    const QString t = v.value(QString::fromLatin1(campo)).trimmed();
    if (t.isEmpty() || !LibFunciones::EsNumero(t)) return siFalta;
    try {
        return LibFunciones::AMoneda(t);
    } catch (const ErrorEjecucion&) {
        return siFalta; // past the currency range: the rules refuse it
    }
}

// For the length of a real run, the session's end-of-program path (the reconnect question
// answered No) only marks the connection as lost: the run ends, rolls back what it must and
// writes its report instead of the process ending with nothing said.
class VigiaConexion {
  public:
    VigiaConexion(DB_Dll& db, bool& perdida) : db_(db), anterior_(db.TerminarPrograma) {
        perdida = false;
        db_.TerminarPrograma = [&perdida](int, const QString&) { perdida = true; };
    }
    ~VigiaConexion() { db_.TerminarPrograma = anterior_; }
    VigiaConexion(const VigiaConexion&) = delete;
    VigiaConexion& operator=(const VigiaConexion&) = delete;

  private:
    DB_Dll& db_;
    decltype(DB_Dll::TerminarPrograma) anterior_;
};

} // namespace

CargaLote::CargaLote(DB_Dll& db) : db_(db), reglas_(db) {
    reglas_.CodigoApartado = [this](qint64 codigo) { return codigosDelArchivo_.contains(codigo); };
}

CargaLote::~CargaLote() = default;

bool CargaLote::Abrir(const QString& archivo, const QString& hoja) {
    ruta = archivo;
    return Preparar(LectorHoja::Leer(archivo, hoja));
}

bool CargaLote::Preparar(const Hoja& leida) {
    errorGeneral.clear();
    errorColumnas.clear();
    conexionPerdida = false;
    filas.clear();
    grabadas = 0;
    supuestos = leida.supuestos;
    if (!leida.leida()) {
        errorGeneral = leida.error;
        return false;
    }
    Hoja hoja = leida;
    const QString encabezado = EncabezadoCarga::Ubicar(hoja, columnas);
    if (!encabezado.isEmpty()) supuestos << encabezado;
    if (!columnas.faltantes.isEmpty()) {
        errorGeneral = QStringLiteral("Faltan columnas obligatorias en la fila de títulos (fila %1): %2.")
                           .arg(hoja.encabezado.numero)
                           .arg(columnas.faltantes.join(QStringLiteral(", ")));
        if (!hoja.pista.isEmpty()) errorGeneral += u' ' + hoja.pista;
        return false;
    }
    // A column under a title the load does not know would leave its field to a default (the
    // user's business unit, a recovery value of 0, a fresh code) without a word: its values
    // stop the run. An empty one is only said.
    QStringList conValores, vacias;
    for (qsizetype k = 0; k < columnas.posicionesIgnoradas.size(); ++k) {
        const int pos = columnas.posicionesIgnoradas.at(k);
        bool tiene = false;
        for (const FilaHoja& fila : hoja.filas)
            tiene = tiene || (pos < fila.celdas.size() && !fila.celdas.at(pos).vacia());
        (tiene ? conValores : vacias) << columnas.ignorados.at(k);
    }
    if (!conValores.isEmpty()) {
        QStringList hallados;
        for (const Celda& c : hoja.encabezado.celdas)
            if (!c.Mostrar().trimmed().isEmpty()) hallados << c.Mostrar().trimmed();
        errorColumnas = QStringLiteral("Columnas con datos y un título que no se reconoce: %1. No se graba nada hasta "
                                       "que se corrija el título o se quite la columna. Títulos hallados (fila %2): %3. "
                                       "Títulos aceptados: %4.")
                            .arg(conValores.join(QStringLiteral(", ")))
                            .arg(hoja.encabezado.numero)
                            .arg(hallados.join(QStringLiteral(", ")), ColumnasCarga::TitulosAceptados().join(QStringLiteral(", ")));
    }
    if (!vacias.isEmpty())
        supuestos << QStringLiteral("Columnas vacías que no se cargan (título no reconocido): %1.")
                         .arg(vacias.join(QStringLiteral(", ")));
    if (!columnas.repetidos.isEmpty())
        supuestos << QStringLiteral(
                         "Columnas repetidas: %1. Cada una se toma donde la primera de su campo está vacía; "
                         "una fila en que las dos dicen distinto se rechaza.")
                         .arg(columnas.repetidos.join(QStringLiteral(", ")));
    conversion_.DetectarDecimal(hoja, columnas,
                                hoja.separadorCsv == u',' ? ConversionCarga::Decimal::Punto
                                                          : ConversionCarga::Decimal::Coma);
    if (!conversion_.supuesto.isEmpty()) supuestos << conversion_.supuesto;
    conversion_.fechas.Detectar(hoja, columnas);
    supuestos << conversion_.fechas.supuestos;
    if (!columnas.Tiene(Codigo))
        supuestos << QStringLiteral("Nº Control Interno: el siguiente libre, como lo asigna el editor.");
    if (!columnas.Tiene(QStringLiteral("UNEGOCIO")))
        supuestos << QStringLiteral("Unidad de Negocio: la del usuario (%1).")
                         .arg(CNStuffContable::UNegocioUsuario.trimmed());
    if (!columnas.Tiene(QStringLiteral("VALOR_RECUPERO")))
        supuestos << QStringLiteral("Valor de Recupero: %1 en todas las filas (la planilla no tiene la columna).")
                         .arg(LibFunciones::FormatoImporte(0));
    if (columnas.TienePlanilla() && !columnas.Tiene(QStringLiteral("COEFICIENTE")))
        supuestos << QStringLiteral("Coeficiente: 1 en todas las filas (la planilla no tiene la columna).");

    for (const FilaHoja& fila : hoja.filas) {
        FilaLote f;
        f.numero = fila.numero;
        f.valores = conversion_.Valores(fila, columnas);
        f.ajenas = conversion_.FigurasAjenas(fila, columnas);
        if (f.valores.value(Serie).trimmed().isEmpty() &&
            f.valores.value(QStringLiteral("CUENTA_CONTABLE")).trimmed().isEmpty()) {
            // a totals row, formulas dragged down to empty rows: no asset
            f.estado = FilaLote::Estado::Omitida;
            f.motivo = QStringLiteral("Sin %1 ni %2: no es un Bien de Uso (totales, fórmulas arrastradas); no se carga")
                           .arg(columnas.TituloEnArchivo(Serie), columnas.TituloEnArchivo(QStringLiteral("CUENTA_CONTABLE")));
        }
        for (auto it = columnas.posiciones.cbegin(); it != columnas.posiciones.cend(); ++it)
            if (it.value() < fila.celdas.size() && !fila.celdas.at(it.value()).defecto.isEmpty())
                f.defectos.insert(it.key(), fila.celdas.at(it.value()).defecto);
        for (qsizetype k = 0; k < columnas.posicionesRepetidas.size(); ++k) {
            const int pos = columnas.posicionesRepetidas.at(k);
            if (pos < fila.celdas.size() && !fila.celdas.at(pos).defecto.isEmpty() &&
                !f.defectos.contains(columnas.camposRepetidos.at(k)))
                f.defectos.insert(columnas.camposRepetidos.at(k), fila.celdas.at(pos).defecto);
        }
        // what the file shows but cannot be taken as one value of this row
        const QMap<QString, QString> dudas = conversion_.Dudas(fila, columnas);
        for (auto it = dudas.cbegin(); it != dudas.cend(); ++it)
            if (!f.defectos.contains(it.key())) f.defectos.insert(it.key(), it.value());
        // what the editor holds in a field the operator leaves as it finds it
        const QString cero = LibFunciones::FormatoImporte(0);
        for (const char* campo : {"VALOR_RECUPERO", "COSTO_INICIO", "DEP_EJERCICIO", "DEP_ACUMULADA"})
            if (!f.valores.contains(QString::fromLatin1(campo))) f.valores.insert(QString::fromLatin1(campo), cero);
        if (!f.valores.contains(QStringLiteral("COEFICIENTE"))) f.valores.insert(QStringLiteral("COEFICIENTE"), QStringLiteral("1"));
        if (!f.valores.contains(QStringLiteral("UNEGOCIO")))
            f.valores.insert(QStringLiteral("UNEGOCIO"), CNStuffContable::UNegocioUsuario);
        filas.append(f);
    }
    return true;
}

// One line per column of a row: the first fault found under a column is the one reported (the
// ones after it under the same column follow from it).
void CargaLote::Problema(FilaLote& fila, const QString& campo, const QString& mensaje, bool aviso) {
    const QString columna = columnas.TituloEnArchivo(campo);
    for (const ProblemaCarga& p : fila.problemas)
        if (p.columna == columna && (!p.aviso || aviso) && (!aviso || p.mensaje == mensaje)) return;
    fila.problemas.append({fila.numero, columna, mensaje, aviso});
}

void CargaLote::RevisarRepetidos() {
    codigosDelArchivo_.clear();
    QMap<QString, int> series;
    QStringList codigosLeidos, seriesLeidas;
    for (FilaLote& f : filas) {
        codigosLeidos << f.valores.value(Codigo);
        seriesLeidas << f.valores.value(Serie);
        f.problemas.clear();
        if (f.estado == FilaLote::Estado::Omitida) continue;
        f.estado = FilaLote::Estado::Pendiente;
        for (auto it = f.ajenas.cbegin(); it != f.ajenas.cend(); ++it)
            Problema(f, it.key(), it.value());
        const QString serie = f.valores.value(Serie);
        if (!serie.trimmed().isEmpty()) {
            const QString clave = ClaveSerie(serie);
            if (series.contains(clave))
                Problema(f, Serie,
                         QStringLiteral("La identificación %1 ya figura en la fila %2 de la planilla")
                             .arg(serie.trimmed())
                             .arg(series.value(clave)));
            else
                series.insert(clave, f.numero);
        }
        if (!f.valores.contains(Codigo)) continue;
        const auto codigo = CodigoValido(f.valores.value(Codigo));
        if (!codigo) continue;
        if (codigosDelArchivo_.contains(*codigo))
            Problema(f, Codigo,
                     QStringLiteral("El Nº de Control Interno %1 ya figura en la fila %2 de la planilla")
                         .arg(*codigo)
                         .arg(codigosDelArchivo_.value(*codigo)));
        else
            codigosDelArchivo_.insert(*codigo, f.numero);
    }
    ultimoCodigo_ = 0;
    siguienteAlComenzar_.reset();
    // what the register holds of the file's codes and identifications, read at once for all rows
    reglas_.Anticipar(codigosLeidos, seriesLeidas);
}

// The code a row without one gets: the next free one, as the editor proposes it, passing over
// the codes other rows of the file give.
QString CargaLote::CodigoParaGrabar(const FilaLote& fila) {
    if (fila.valores.contains(Codigo)) {
        const auto codigo = CodigoValido(fila.valores.value(Codigo));
        return codigo ? QString::number(*codigo) : fila.valores.value(Codigo).trimmed();
    }
    qint64 siguiente = std::max(SiguienteDelRegistro(), ultimoCodigo_ + 1);
    while (codigosDelArchivo_.contains(siguiente))
        ++siguiente;
    ultimoCodigo_ = siguiente;
    return QString::number(siguiente);
}

// The next free code of the register, as it stood when the run started: the codes a run plans
// count up from it (and, in a real run, from the codes it stored). A real run's plan is only a
// proposal: the save takes it, under the lock of the register's new assets, only while it is
// free, and the next free one otherwise.
qint64 CargaLote::SiguienteDelRegistro() {
    if (!siguienteAlComenzar_) siguienteAlComenzar_ = qint64(LibFunciones::Val(reglas_.SiguienteCodigo()));
    return *siguienteAlComenzar_;
}

QString FilaLote::NombreEstado() const {
    switch (estado) {
    case Estado::Pendiente:
        break;
    case Estado::Valida:
        return QStringLiteral("Se puede grabar");
    case Estado::Grabada:
        return QStringLiteral("Grabada");
    case Estado::Rechazada:
        return QStringLiteral("Con problemas");
    case Estado::NoGrabada:
        return QStringLiteral("No grabada");
    case Estado::Omitida:
        return QStringLiteral("Omitida");
    }
    return QStringLiteral("Sin revisar");
}

bool CargaLote::ValidarFila(FilaLote& f) {
    QMap<QString, QString> valores = f.valores;
    if (valores.contains(Codigo)) {
        const QString texto = valores.value(Codigo).trimmed();
        const auto codigo = CodigoValido(texto);
        f.codigo = texto;
        QString fallo;
        if (!codigo) {
            Problema(f, Codigo, QStringLiteral("El Nº de Control Interno debe ser un número entero mayor a cero"));
            valores.remove(Codigo);
        } else if (db_.ExisteEnTabla(QStringLiteral("MA_BIENES"), QString::number(*codigo), Codigo, nullptr, 3,
                                     QString(), true, &fallo)) {
            Problema(f, Codigo, QStringLiteral("Ya existe un Bien de Uso con el Nº de Control Interno %1").arg(*codigo));
            valores.remove(Codigo);
        } else if (!fallo.isEmpty()) {
            Problema(f, Codigo, MensajeComprobacionFallida(fallo));
            valores.remove(Codigo);
        } else {
            f.codigo = QString::number(*codigo);
            valores.insert(Codigo, f.codigo);
        }
    }
    if (!f.valores.contains(Codigo)) {
        f.codigo = CodigoParaGrabar(f);
        valores.insert(Codigo, f.codigo);
    } else if (!valores.contains(Codigo)) {
        // the rest of a row whose own code is refused is checked as a new asset under a free code
        qint64 libre = std::max(SiguienteDelRegistro(), ultimoCodigo_ + 1);
        while (codigosDelArchivo_.contains(libre))
            ++libre;
        valores.insert(Codigo, QString::number(libre));
    }
    QMap<QString, QString> completos;
    // a cell the file does not say plainly is refused for what it is, not for what the rules
    // make of it
    for (auto it = f.defectos.cbegin(); it != f.defectos.cend(); ++it)
        Problema(f, it.key(), it.value());
    QList<ReglasCarga::Rechazo> causas, sinCausa;
    for (const ReglasCarga::Rechazo& r : reglas_.Validar(valores, &completos)) {
        const ReglasCarga::Rechazo causa = CausasCarga::Causa(r, valores);
        if (f.defectos.contains(causa.campo)) continue;
        (r.errorEjecucion && causa.mensaje == r.mensaje ? sinCausa : causas).append(causa);
    }
    for (const ReglasCarga::Rechazo& r : causas)
        if (!CausasCarga::EsConsecuencia(r, causas)) Problema(f, r.campo, r.mensaje);
    // a figure that is no number is a fault of its own column, even where the rules met it only
    // as a type mismatch under another field (a figure the asset does not use, such as the sheet
    // of an asset bought in the active year, is no fault)
    const bool conPlanilla = !completos.value(QStringLiteral("_PLANILLA")).isEmpty();
    const bool depreciable = LibFunciones::Val(completos.value(QStringLiteral("VIDA_UTIL"))) != 0;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const ColumnasCarga::Columna* columna = ColumnasCarga::DeCampo(it.key());
        const QString texto = it.value().trimmed();
        if (it.key() == Codigo || !columna || columna->clase != ColumnasCarga::Clase::Numero || texto.isEmpty() ||
            LibFunciones::EsNumero(texto) || f.defectos.contains(it.key()) || !columnas.Tiene(it.key()) ||
            (columna->planilla && !conPlanilla) || (it.key() == u"VALOR_RECUPERO" && !depreciable))
            continue;
        Problema(f, it.key(), QStringLiteral("«%1» no es un número").arg(texto));
    }
    // a bare run-time error is the consequence of the row's other faults; alone, it is said
    if (!f.tieneErrores())
        for (const ReglasCarga::Rechazo& r : sinCausa)
            Problema(f, r.campo, r.mensaje);
    // The SQL translation takes a quoted dd/mm/yyyy compared with "=" for a date and rewrites it,
    // so the editor's own look-up never finds an identification such as 12/05/2020; in brackets
    // the text is compared as text.
    const QString serie = valores.value(Serie).trimmed();
    QString fallo;
    if (LibFunciones::EsFecha(serie) &&
        db_.ExisteEnTabla(QStringLiteral("MA_BIENES"), serie, Serie, nullptr, 8,
                          QStringLiteral("LTRIM(RTRIM(SERIE)) = ('%1')").arg(ComillasDobladas(serie)), true, &fallo))
        Problema(f, Serie, QStringLiteral("Ya existe un Bien de Uso con esta identificación"));
    if (!fallo.isEmpty()) Problema(f, Serie, MensajeComprobacionFallida(fallo));
    if (!f.tieneErrores()) Plausibilidad(f, completos);
    f.estado = f.tieneErrores() ? FilaLote::Estado::Rechazada : FilaLote::Estado::Valida;
    return f.estado == FilaLote::Estado::Valida;
}

void CargaLote::Plausibilidad(FilaLote& f, const QMap<QString, QString>& v) {
    const double vida = LibFunciones::Val(v.value(QStringLiteral("VIDA_UTIL")));
    // figures of the file the editor would not take for this asset
    if (Importe(f.valores, "VALOR_RECUPERO") != 0 && Importe(v, "VALOR_RECUPERO") == 0)
        Problema(f, QStringLiteral("VALOR_RECUPERO"),
                 QStringLiteral("El bien no se deprecia (vida útil 0): el Valor de Recupero queda en %1")
                     .arg(LibFunciones::FormatoImporte(0)),
                 true);
    const bool conPlanilla = !v.value(QStringLiteral("_PLANILLA")).isEmpty();
    if (!conPlanilla) {
        for (const char* campo : {"COSTO_INICIO", "DEP_ACUMULADA", "DEP_EJERCICIO"}) {
            if (!columnas.Tiene(QString::fromLatin1(campo)) || Importe(f.valores, campo) == 0) continue;
            Problema(f, QString::fromLatin1(campo),
                     QStringLiteral("El bien no lleva planilla de depreciación (comprado en el ejercicio activo o "
                                    "no depreciable): sus cifras de apertura no se graban"),
                     true);
            break;
        }
        return;
    }
    if (columnas.Tiene(QStringLiteral("DEP_EJERCICIO"))) {
        const double informada = Importe(f.valores, "DEP_EJERCICIO");
        const double calculada = Importe(v, "DEP_EJERCICIO");
        if (std::fabs(informada - calculada) >= 0.005)
            Problema(f, QStringLiteral("DEP_EJERCICIO"),
                     QStringLiteral("La depreciación del ejercicio informada (%1) difiere de la que calcula el "
                                    "editor (%2); se graba la calculada")
                         .arg(LibFunciones::FormatoImporte(informada), LibFunciones::FormatoImporte(calculada)),
                     true);
    }
    PlausibilidadCarga::Datos d;
    d.costo = Importe(v, "COSTO");
    d.valorRecupero = Importe(v, "VALOR_RECUPERO");
    d.coeficiente = LibFunciones::Val(v.value(QStringLiteral("COEFICIENTE")));
    d.vidaUtil = vida;
    d.compra = LibFunciones::AFecha(v.value(QStringLiteral("FECHA_COMPRA")));
    d.cierre = LibFunciones::AFecha(v.value(QStringLiteral("FECHA_CIERRE")));
    d.acumulada = Importe(v, "DEP_ACUMULADA");
    const QString aviso = PlausibilidadCarga::Aviso(d);
    if (!aviso.isEmpty()) Problema(f, QStringLiteral("DEP_ACUMULADA"), aviso, true);
}

CargaLote::Resultado CargaLote::Validar(const Avance& avance) {
    corridaReal = false;
    conexionPerdida = false;
    RevisarRepetidos();
    VigiaConexion vigilancia(db_, sinConexion_);
    for (int i = 0; i < filas.size(); ++i) {
        FilaLote& f = filas[i];
        if (f.estado != FilaLote::Estado::Omitida) {
            ValidarFila(f);
            if (ConexionCaida(false, f.tieneErrores())) {
                conexionPerdida = true;
                errorGeneral = QStringLiteral("Se perdió la conexión con la base de datos en la fila %1: la revisión se "
                                              "detuvo.")
                                   .arg(f.numero);
                return Resultado::Fallido;
            }
        }
        if (avance && avance(i + 1, int(filas.size()))) return Resultado::Detenido;
    }
    if (!errorColumnas.isEmpty()) return Resultado::Fallido;
    return Rechazadas() > 0 ? Resultado::ConRechazos : Resultado::Completo;
}

CargaLote::Resultado CargaLote::Grabar(bool todoONada, const Avance& avance) {
    grabadas = 0;
    conexionPerdida = false;
    corridaReal = true;
    RevisarRepetidos();
    if (!errorColumnas.isEmpty()) return Resultado::Fallido;
    VigiaConexion vigilancia(db_, sinConexion_);
    std::optional<Transaccion> todo;
    if (todoONada) {
        try {
            todo.emplace(db_.gCnn);
        } catch (const ErrorEjecucion& e) {
            errorGeneral = QStringLiteral("No se pudo comenzar la transacción de la carga: %1").arg(e.Description);
            return Resultado::Fallido;
        }
    }
    const int total = int(filas.size());
    for (int i = 0; i < total; ++i) {
        FilaLote& f = filas[i];
        if (f.estado != FilaLote::Estado::Omitida) {
            if (todo) {
                // a savepoint per asset: a refused or failed row leaves the transaction usable,
                // so that every row is checked and reported before everything is rolled back
                std::optional<PuntoGuardado> punto;
                try {
                    punto.emplace(db_.gCnn, QStringLiteral("bdu_carga"));
                    GrabarFila(f);
                    // a row not stored goes back to its point as the point ends
                    if (f.estado == FilaLote::Estado::Grabada) punto->Liberar();
                } catch (const ErrorEjecucion& e) {
                    if (f.estado == FilaLote::Estado::Grabada) {
                        f.estado = FilaLote::Estado::NoGrabada;
                        --grabadas;
                    }
                    Problema(f, Codigo, e.Description);
                }
            } else {
                GrabarFila(f);
            }
            if (ConexionCaida(todoONada, f.tieneErrores())) {
                conexionPerdida = true;
                todo.reset();
                if (todoONada) OlvidarGrabadas();
                errorGeneral = QStringLiteral("Se perdió la conexión con la base de datos en la fila %1: la carga se "
                                              "detuvo%2.")
                                   .arg(f.numero)
                                   .arg(todoONada ? QStringLiteral(" y no quedó grabada ninguna fila")
                                                  : QStringLiteral("; quedan grabados %1 bienes").arg(grabadas));
                return Resultado::Fallido;
            }
        }
        if (avance && avance(i + 1, total)) {
            if (todoONada) {
                todo.reset();
                OlvidarGrabadas();
            }
            return Resultado::Detenido;
        }
    }
    if (!todo) return Rechazadas() > 0 ? Resultado::ConRechazos : Resultado::Completo;
    if (Rechazadas() > 0) {
        todo.reset();
        OlvidarGrabadas();
        return Resultado::ConRechazos;
    }
    try {
        todo->commit();
    } catch (const ErrorEjecucion& e) {
        todo.reset();
        OlvidarGrabadas();
        errorGeneral = QStringLiteral("La base de datos no confirmó la carga y no quedó grabada ninguna fila: %1").arg(e.Description);
        return Resultado::Fallido;
    }
    return Resultado::Completo;
}

void CargaLote::GrabarFila(FilaLote& f) {
    const bool codigoPropio = f.valores.contains(Codigo);
    // a row not stored leaves its planned code to the next row
    const qint64 ultimo = ultimoCodigo_;
    if (!ValidarFila(f)) {
        if (!codigoPropio) f.codigo.clear();
        ultimoCodigo_ = ultimo;
        return;
    }
    QMap<QString, QString> valores = f.valores;
    valores.insert(Codigo, f.codigo);
    QString error, codigo, campo;
    if (!reglas_.Grabar(valores, &error, !codigoPropio, &codigo, &campo)) {
        f.estado = FilaLote::Estado::NoGrabada;
        if (!codigoPropio) f.codigo.clear();
        ultimoCodigo_ = ultimo;
        Problema(f, campo.isEmpty() ? Codigo : campo.toUpper(), error);
        return;
    }
    ultimoCodigo_ = std::max(ultimo, qint64(LibFunciones::Val(codigo.isEmpty() ? f.codigo : codigo)));
    if (!codigoPropio && !codigo.isEmpty() && codigo != f.codigo) {
        Problema(f, Codigo,
                 QStringLiteral("Otro usuario grabó el Nº de Control Interno %1 durante la carga: la fila se grabó con el "
                                "Nº %2")
                     .arg(f.codigo, codigo),
                 true);
        f.codigo = codigo;
    }
    f.estado = FilaLote::Estado::Grabada;
    ++grabadas;
}

void CargaLote::OlvidarGrabadas() {
    for (FilaLote& f : filas) {
        if (f.estado != FilaLote::Estado::Grabada) continue;
        f.estado = FilaLote::Estado::Valida;
        if (!f.valores.contains(Codigo)) f.codigo.clear();
    }
    grabadas = 0;
}

bool CargaLote::ConexionCaida(bool conTransaccion, bool filaConErrores) {
    if (sinConexion_ || !db_.gOpenFlag || !db_.gCnn.Abierta()) return true;
    if (conTransaccion && db_.gCnn.NivelTransaccion() == 0) return true;
    if (!filaConErrores || db_.EsOracle()) return false;
    // a refused row may have met a connection that no longer answers
    try {
        db_.gCnn.Execute(QStringLiteral("SELECT 1"));
        return false;
    } catch (const ErrorEjecucion&) {
        return true;
    }
}

int CargaLote::Validas() const {
    int n = 0;
    for (const FilaLote& f : filas)
        if (f.estado == FilaLote::Estado::Valida || f.estado == FilaLote::Estado::Grabada) ++n;
    return n;
}

int CargaLote::Rechazadas() const {
    int n = 0;
    for (const FilaLote& f : filas)
        if (f.estado == FilaLote::Estado::Rechazada || f.estado == FilaLote::Estado::NoGrabada) ++n;
    return n;
}

int CargaLote::Omitidas() const {
    int n = 0;
    for (const FilaLote& f : filas)
        if (f.estado == FilaLote::Estado::Omitida) ++n;
    return n;
}

int CargaLote::Avisos() const {
    int n = 0;
    for (const FilaLote& f : filas)
        for (const ProblemaCarga& p : f.problemas)
            if (p.aviso) ++n;
    return n;
}

QList<ProblemaCarga> CargaLote::Problemas() const {
    QList<ProblemaCarga> todos;
    for (const FilaLote& f : filas)
        todos += f.problemas;
    return todos;
}
