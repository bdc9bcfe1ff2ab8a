#include "CargaLote.h"

#include "CNStuffContable.h"
#include "ComillasSQL.h"
#include "DB_Dll.h"
#include "LectorHoja.h"
#include "LibFunciones.h"
#include "Conexion.h"
#include "Recordset.h"
#include "PlausibilidadCarga.h"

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
    return LibFunciones::AMoneda(t);
}

} // namespace

CargaLote::CargaLote(DB_Dll& db) : db_(db), reglas_(db) {}

CargaLote::~CargaLote() = default;

bool CargaLote::Abrir(const QString& archivo) {
    ruta = archivo;
    return Preparar(LectorHoja::Leer(archivo));
}

bool CargaLote::Preparar(const HojaCarga& hoja) {
    errorGeneral.clear();
    filas.clear();
    grabadas = 0;
    supuestos = hoja.supuestos;
    if (!hoja.leida()) {
        errorGeneral = hoja.error;
        return false;
    }
    columnas.Ubicar(hoja.encabezado);
    if (!columnas.faltantes.isEmpty()) {
        errorGeneral = QStringLiteral("Faltan columnas obligatorias en la fila de títulos (fila %1): %2.")
                           .arg(hoja.encabezado.numero)
                           .arg(columnas.faltantes.join(QStringLiteral(", ")));
        return false;
    }
    if (!columnas.ignorados.isEmpty())
        supuestos << QStringLiteral("Columnas que no se cargan (título no reconocido): %1.")
                         .arg(columnas.ignorados.join(QStringLiteral(", ")));
    if (!columnas.repetidos.isEmpty())
        supuestos << QStringLiteral("Columnas repetidas; se toma la primera de cada una: %1.")
                         .arg(columnas.repetidos.join(QStringLiteral(", ")));
    conversion_.DetectarDecimal(hoja, columnas,
                                hoja.separadorCsv == u',' ? ConversionCarga::Decimal::Punto
                                                          : ConversionCarga::Decimal::Coma);
    if (!conversion_.supuesto.isEmpty()) supuestos << conversion_.supuesto;
    if (!hoja.separadorCsv.isNull()) supuestos << QStringLiteral("Fechas escritas como texto: día/mes/año.");
    if (!columnas.Tiene(Codigo))
        supuestos << QStringLiteral("Nº Control Interno: el siguiente libre, como lo asigna el editor.");
    if (!columnas.Tiene(QStringLiteral("UNEGOCIO")))
        supuestos << QStringLiteral("Unidad de Negocio: la del usuario (%1).")
                         .arg(CNStuffContable::UNegocioUsuario.trimmed());

    for (const FilaCarga& fila : hoja.filas) {
        FilaLote f;
        f.numero = fila.numero;
        f.valores = conversion_.Valores(fila, columnas);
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

void CargaLote::Problema(FilaLote& fila, const QString& campo, const QString& mensaje, bool aviso) {
    fila.problemas.append({fila.numero, columnas.TituloEnArchivo(campo), mensaje, aviso});
}

void CargaLote::RevisarRepetidos() {
    codigosDelArchivo_.clear();
    QMap<QString, int> series;
    QStringList codigosLeidos, seriesLeidas;
    for (FilaLote& f : filas) {
        codigosLeidos << f.valores.value(Codigo);
        seriesLeidas << f.valores.value(Serie);
        f.problemas.clear();
        f.estado = FilaLote::Estado::Pendiente;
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
    qint64 siguiente = qint64(LibFunciones::Val(reglas_.SiguienteCodigo()));
    siguiente = std::max(siguiente, ultimoCodigo_ + 1);
    while (codigosDelArchivo_.contains(siguiente))
        ++siguiente;
    ultimoCodigo_ = siguiente;
    return QString::number(siguiente);
}

bool CargaLote::ValidarFila(FilaLote& f) {
    QMap<QString, QString> valores = f.valores;
    if (valores.contains(Codigo)) {
        const QString texto = valores.value(Codigo).trimmed();
        const auto codigo = CodigoValido(texto);
        f.codigo = texto;
        if (!codigo) {
            Problema(f, Codigo, QStringLiteral("El Nº de Control Interno debe ser un número entero mayor a cero"));
            valores.remove(Codigo);
        } else if (db_.ExisteEnTabla(QStringLiteral("MA_BIENES"), QString::number(*codigo), Codigo, nullptr, 3,
                                     QString(), true)) {
            Problema(f, Codigo, QStringLiteral("Ya existe un Bien de Uso con el Nº de Control Interno %1").arg(*codigo));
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
        qint64 libre = std::max(qint64(LibFunciones::Val(reglas_.SiguienteCodigo())), ultimoCodigo_ + 1);
        while (codigosDelArchivo_.contains(libre))
            ++libre;
        valores.insert(Codigo, QString::number(libre));
    }
    QMap<QString, QString> completos;
    for (const ReglasCarga::Rechazo& r : reglas_.Validar(valores, &completos))
        Problema(f, r.campo, r.mensaje);
    // The SQL translation takes a quoted dd/mm/yyyy compared with "=" for a date and rewrites it,
    // so the editor's own look-up never finds an identification such as 12/05/2020; in brackets
    // the text is compared as text.
    const QString serie = valores.value(Serie).trimmed();
    if (LibFunciones::EsFecha(serie) &&
        db_.ExisteEnTabla(QStringLiteral("MA_BIENES"), serie, Serie, nullptr, 8,
                          QStringLiteral("LTRIM(RTRIM(SERIE)) = ('%1')").arg(ComillasDobladas(serie)), true))
        Problema(f, Serie, QStringLiteral("Ya existe un Bien de Uso con esta identificación"));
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
    RevisarRepetidos();
    for (int i = 0; i < filas.size(); ++i) {
        ValidarFila(filas[i]);
        if (avance && avance(i + 1, int(filas.size()))) return Resultado::Detenido;
    }
    return Rechazadas() > 0 ? Resultado::ConRechazos : Resultado::Completo;
}

CargaLote::Resultado CargaLote::Grabar(bool todoONada, const Avance& avance) {
    grabadas = 0;
    if (todoONada) return GrabarTodoONada(avance);
    RevisarRepetidos();
    for (int i = 0; i < filas.size(); ++i) {
        FilaLote& f = filas[i];
        if (ValidarFila(f)) {
            QMap<QString, QString> valores = f.valores;
            valores.insert(Codigo, f.codigo);
            QString error;
            if (reglas_.Grabar(valores, &error)) {
                f.estado = FilaLote::Estado::Grabada;
                ++grabadas;
            } else {
                f.estado = FilaLote::Estado::NoGrabada;
                Problema(f, Codigo, error);
            }
        }
        if (avance && avance(i + 1, int(filas.size()))) return Resultado::Detenido;
    }
    return Rechazadas() > 0 ? Resultado::ConRechazos : Resultado::Completo;
}

// Every row is checked first; one refused row and nothing is written. Then each row is stored
// as the editor stores it; when one cannot be stored, or the operator stops, the assets already
// stored by this run are removed again in one transaction, so that the register is left as it
// was.
CargaLote::Resultado CargaLote::GrabarTodoONada(const Avance& avance) {
    const int total = int(filas.size());
    const Resultado revision = Validar([&](int hechas, int) { return avance && avance(hechas, 2 * total); });
    if (revision == Resultado::Detenido) return Resultado::Detenido;
    if (Rechazadas() > 0) return Resultado::ConRechazos;
    QList<qint64> guardados;
    for (int i = 0; i < total; ++i) {
        FilaLote& f = filas[i];
        QMap<QString, QString> valores = f.valores;
        valores.insert(Codigo, f.codigo);
        QString error;
        if (!reglas_.Grabar(valores, &error)) {
            f.estado = FilaLote::Estado::NoGrabada;
            Problema(f, Codigo, error);
            DeshacerGrabadas(guardados);
            return Resultado::Fallido;
        }
        f.estado = FilaLote::Estado::Grabada;
        guardados.append(qint64(LibFunciones::Val(f.codigo)));
        ++grabadas;
        if (avance && avance(total + i + 1, 2 * total)) {
            DeshacerGrabadas(guardados);
            return Resultado::Detenido;
        }
    }
    return Resultado::Completo;
}

void CargaLote::DeshacerGrabadas(const QList<qint64>& codigos) {
    if (codigos.isEmpty()) return;
    try {
        Transaccion transaccion(db_.gCnn);
        for (qsizetype desde = 0; desde < codigos.size(); desde += 500) {
            QStringList lista;
            for (qsizetype i = desde; i < std::min(codigos.size(), desde + 500); ++i)
                lista << QString::number(codigos.at(i));
            const QString en = lista.join(u',');
            db_.gCnn.Execute(QStringLiteral("DELETE FROM MV_CALCULO_BIENES WHERE CODIGO IN (%1)").arg(en));
            db_.gCnn.Execute(QStringLiteral("DELETE FROM MA_BIENES WHERE CODIGO IN (%1)").arg(en));
        }
        transaccion.commit();
    } catch (const ErrorEjecucion& e) {
        errorGeneral = QStringLiteral("No se pudieron quitar los %1 bienes ya grabados: %2").arg(codigos.size()).arg(e.Description);
        return;
    }
    for (FilaLote& f : filas)
        if (f.estado == FilaLote::Estado::Grabada) f.estado = FilaLote::Estado::Valida;
    grabadas = 0;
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
