#include "ExportacionBienes.h"

#include "CNStuffContable.h"
#include "CatalogoCampos.h"
#include "ColumnasCarga.h"
#include "DB_Dll.h"
#include "ErrorEjecucion.h"
#include "EscritorPlanilla.h"
#include "EstadoSalida.h"
#include "LibFunciones.h"
#include "Terminal.h"
#include "ValoresCampo.h"

#include <QHash>

namespace {

using FilaCalculo = QVector<QVariant>;

const QString Fecha = QStringLiteral("dd/mm/yyyy");
const QString Importe = QStringLiteral("0.00");
const QString Texto = QStringLiteral("@");

// The columns of MA_BIENES read, in this order.
const QStringList ColumnasBien = {
    QStringLiteral("CODIGO"),     QStringLiteral("CUENTA_CONTABLE"), QStringLiteral("SERIE"),
    QStringLiteral("UNEGOCIO"),   QStringLiteral("FECHA_COMPRA"),    QStringLiteral("COSTO"),
    QStringLiteral("PERIODO"),    QStringLiteral("VIDA_UTIL"),       QStringLiteral("VALOR_RECUPERO"),
    QStringLiteral("UBICACION"),  QStringLiteral("AFECTA"),          QStringLiteral("DESCRIPCION"),
    QStringLiteral("FECHA_BAJA"), QStringLiteral("MOTIVO")};
// The sheet figures of a depreciation row, in this order, with the load's field for each.
const QStringList ColumnasCalculo = {
    QStringLiteral("PERIODO_DE_CALCULO"), QStringLiteral("COEFICIENTE"),   QStringLiteral("COSTO"),
    QStringLiteral("FECHA_CIERRE"),       QStringLiteral("DEP_EJERCICIO"), QStringLiteral("DEP_ACUMULADA")};
const QStringList CamposPlanilla = {QStringLiteral("PERIODO_CALCULO"), QStringLiteral("COEFICIENTE"),
                                    QStringLiteral("COSTO_INICIO"),    QStringLiteral("FECHA_CIERRE"),
                                    QStringLiteral("DEP_EJERCICIO"),   QStringLiteral("DEP_ACUMULADA")};

QVariant Numero(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    return ValoresCampo::Numero(v);
}

QVariant FechaDe(const QVariant& v) {
    const QDate d = ValoresCampo::Fecha(v);
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant TextoDe(const QVariant& v) {
    const QString t = ValoresCampo::Texto(v).trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QString ClaveCalculo(const QVariant& codigo, const QVariant& id) {
    return QStringLiteral("%1/%2")
        .arg(qint64(ValoresCampo::Numero(codigo)))
        .arg(qint64(ValoresCampo::Numero(id)));
}

QString Formato(ColumnasCarga::Clase clase, const char* campo) {
    switch (clase) {
    case ColumnasCarga::Clase::Fecha:
        return Fecha;
    case ColumnasCarga::Clase::Texto:
        return Texto;
    case ColumnasCarga::Clase::Numero:
        break;
    }
    const QString c = QString::fromLatin1(campo);
    return c == u"CODIGO" || c == u"PERIODO" || c == u"VIDA_UTIL" || c == u"PERIODO_CALCULO" ||
                   c == u"COEFICIENTE"
               ? QString()
               : Importe;
}

} // namespace

const QString ExportacionBienes::HojaBienes = QStringLiteral("Bienes");
const QString ExportacionBienes::HojaMejoras = QStringLiteral("Mejoras");
const QString ExportacionBienes::HojaBajas = QStringLiteral("Bajas");

ExportacionBienes::ExportacionBienes(DB_Dll& db) : db_(db) {}

bool ExportacionBienes::Exportar(const QString& ruta) {
    bienes = mejoras = bajas = 0;
    error.clear();
    HojaEscrita hojaBienes{HojaBienes, {}, {}, {}, {}};
    for (const ColumnasCarga::Columna& c : ColumnasCarga::Todas()) {
        const QString titulo = QString::fromUtf8(c.titulo);
        hojaBienes.titulos << titulo;
        hojaBienes.formatos << Formato(c.clase, c.campo);
        hojaBienes.anchos << std::max<double>(12, titulo.size() + 2);
    }
    HojaEscrita hojaBajas = hojaBienes;
    hojaBajas.nombre = HojaBajas;
    hojaBajas.titulos << QStringLiteral("Fecha de Baja") << QStringLiteral("Motivo");
    hojaBajas.formatos << Fecha << Texto;
    hojaBajas.anchos << 14 << 40;
    // the improvement's own columns, titled as the editor's fields
    HojaEscrita hojaMejoras{HojaMejoras,
                            {},
                            {},
                            {QString(), QString(), Fecha, Importe, QString(), Importe, QString(), Texto},
                            {14, 12, 12, 14, 12, 12, 14, 40}};
    for (const char* campo : {"CODIGO", "NOVEDAD_ID", "NOVEDAD_FECHA", "NOVEDAD_IMPORTE", "NOVEDAD_VIDA_UTIL",
                              "NOVEDAD_PORCENTAJE", "PERIODO", "NOVEDAD_DETALLE"})
        hojaMejoras.titulos << CatalogoCampos::Campo(QString::fromLatin1(campo))->Titulo();
    for (int i = 0; i < CamposPlanilla.size(); ++i) {
        const ColumnasCarga::Columna* c = ColumnasCarga::DeCampo(CamposPlanilla.at(i));
        hojaMejoras.titulos << QString::fromUtf8(c->titulo);
        hojaMejoras.formatos << Formato(c->clase, c->campo);
        hojaMejoras.anchos << 14;
    }

    try {
        // the depreciation rows of the last closed year: the opening sheet the load asks for
        const int cerrado = int(LibFunciones::Val(CNStuffContable::PeriodoActual)) - 1;
        QHash<QString, FilaCalculo> calculo;
        Recordset rsCalculo =
            db_.gCnn.Execute(QStringLiteral("SELECT CODIGO, ID, %1 FROM MV_CALCULO_BIENES WHERE PERIODO = %2")
                                 .arg(ColumnasCalculo.join(QStringLiteral(", ")))
                                 .arg(cerrado));
        for (const FilaCalculo& f : rsCalculo.GetRows())
            calculo.insert(ClaveCalculo(f.value(0), f.value(1)), f.mid(2));
        auto planilla = [&calculo](const QVariant& codigo, const QVariant& id) {
            QVariantList celdas;
            const FilaCalculo f = calculo.value(ClaveCalculo(codigo, id));
            for (int i = 0; i < ColumnasCalculo.size(); ++i)
                celdas << (f.isEmpty()                                ? QVariant()
                           : ColumnasCalculo.at(i) == u"FECHA_CIERRE" ? FechaDe(f.value(i))
                                                                      : Numero(f.value(i)));
            return celdas;
        };

        Recordset rsBienes = db_.gCnn.Execute(QStringLiteral("SELECT %1 FROM MA_BIENES ORDER BY CODIGO")
                                                  .arg(ColumnasBien.join(QStringLiteral(", "))));
        // where each column of the sheet comes from: the asset's row or its opening sheet
        struct Origen {
            ColumnasCarga::Clase clase;
            int bien, planilla;
        };
        QList<Origen> origenes;
        for (const ColumnasCarga::Columna& c : ColumnasCarga::Todas())
            origenes.append({c.clase, int(ColumnasBien.indexOf(QString::fromLatin1(c.campo))),
                             int(CamposPlanilla.indexOf(QString::fromLatin1(c.campo)))});
        const int codigo = int(ColumnasBien.indexOf(QStringLiteral("CODIGO")));
        const int baja = int(ColumnasBien.indexOf(QStringLiteral("FECHA_BAJA")));
        const int motivo = int(ColumnasBien.indexOf(QStringLiteral("MOTIVO")));
        for (const FilaCalculo& b : rsBienes.GetRows()) {
            const QVariantList sheet = planilla(b.value(codigo), 0);
            QVariantList fila;
            fila.reserve(origenes.size() + 2);
            for (const Origen& o : origenes) {
                if (o.planilla >= 0)
                    fila << sheet.at(o.planilla);
                else if (o.clase == ColumnasCarga::Clase::Fecha)
                    fila << FechaDe(b.value(o.bien));
                else if (o.clase == ColumnasCarga::Clase::Texto)
                    fila << TextoDe(b.value(o.bien));
                else
                    fila << Numero(b.value(o.bien));
            }
            if (ValoresCampo::Fecha(b.value(baja)).isValid()) {
                fila << FechaDe(b.value(baja)) << TextoDe(b.value(motivo));
                hojaBajas.filas << fila;
                ++bajas;
            } else {
                hojaBienes.filas << fila;
                ++bienes;
            }
        }

        Recordset rsMejoras =
            db_.gCnn.Execute(QStringLiteral("SELECT CODIGO, ID, FECHA, COSTO, VIDA_UTIL, PORCENTAJE, "
                                            "PERIODO, DESCRIPCION FROM MA_BIENES_NOVEDADES "
                                            "ORDER BY CODIGO, ID"));
        for (const FilaCalculo& n : rsMejoras.GetRows()) {
            hojaMejoras.filas << (QVariantList{Numero(n.value(0)), Numero(n.value(1)), FechaDe(n.value(2)),
                                               Numero(n.value(3)), Numero(n.value(4)), Numero(n.value(5)),
                                               Numero(n.value(6)), TextoDe(n.value(7))}
                                  << planilla(n.value(0), n.value(1)));
            ++mejoras;
        }
    } catch (const ErrorEjecucion& e) {
        error = QStringLiteral("No se pudo leer el registro de Bienes de Uso: %1").arg(e.Description);
        return false;
    }
    if (!EscribirXlsx(ruta, {hojaBienes, hojaMejoras, hojaBajas})) {
        error = QStringLiteral("No se pudo escribir el archivo %1.").arg(ruta);
        return false;
    }
    return true;
}

QString ExportacionBienes::Resumen(const QString& ruta) const {
    if (!error.isEmpty()) return error;
    QString texto =
        QStringLiteral("Exportados %1 bienes de uso a %2 (hoja \"%3\").").arg(bienes).arg(ruta, HojaBienes);
    if (mejoras > 0 || bajas > 0)
        texto += QStringLiteral(
                     " Las mejoras (%1, hoja \"%2\") y las bajas (%3, hoja \"%4\") quedan aparte: la carga "
                     "inicial no las lee; se registran en el editor.")
                     .arg(mejoras)
                     .arg(HojaMejoras)
                     .arg(bajas)
                     .arg(HojaBajas);
    return texto;
}

int ExportacionBienes::EnLinea(DB_Dll& db, const QString& ruta) {
    ExportacionBienes exportacion(db);
    if (!exportacion.Exportar(ruta)) {
        Terminal::Escribir(stderr, exportacion.error);
        return EstadoSalida::Fallido;
    }
    Terminal::Escribir(stdout, exportacion.Resumen(ruta));
    return EstadoSalida::Terminado;
}
