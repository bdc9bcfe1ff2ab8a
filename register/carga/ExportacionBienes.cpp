/*
 * Exportar describes four sheets as HojaEscrita values, fills them from database queries and hands
 * them all to EscribirXlsx in a single call. The "Bienes" columns follow ColumnasCarga::Todas.
 * Each column is fed either from the asset's MA_BIENES row or from its opening depreciation row
 * taken from MV_CALCULO_BIENES. "Bajas" copies that layout and adds two columns. Notes about
 * single assets collect in notas while reading and go to "Notas" together with NotasGenerales.
 * Resumen reports on the counters and notes afterwards.
 */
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
#include <QSet>

namespace {

using FilaCalculo = QVector<QVariant>;

// Cell number formats for the workbook; "@" is the spreadsheet text format.
const QString Fecha = QStringLiteral("dd/mm/yyyy");
const QString Importe = QStringLiteral("0.00");
const QString Texto = QStringLiteral("@");

// The columns of MA_BIENES read, in this order.
const QStringList ColumnasBien = {
    QStringLiteral("CODIGO"),     QStringLiteral("CUENTA_CONTABLE"), QStringLiteral("SERIE"),
    QStringLiteral("UNEGOCIO"),   QStringLiteral("FECHA_COMPRA"),    QStringLiteral("COSTO"),
    QStringLiteral("PERIODO"),    QStringLiteral("VIDA_UTIL"),       QStringLiteral("VALOR_RECUPERO"),
    QStringLiteral("UBICACION"),  QStringLiteral("AFECTA"),          QStringLiteral("DESCRIPCION"),
    QStringLiteral("FECHA_BAJA"), QStringLiteral("MOTIVO"),          QStringLiteral("FECHA_REVALUACION")};
// The sheet figures of a depreciation row, in this order, with the load's field for each.
const QStringList ColumnasCalculo = {
    QStringLiteral("PERIODO_DE_CALCULO"), QStringLiteral("COEFICIENTE"),   QStringLiteral("COSTO"),
    QStringLiteral("FECHA_CIERRE"),       QStringLiteral("DEP_EJERCICIO"), QStringLiteral("DEP_ACUMULADA")};
// These match ColumnasCalculo position by position: figure i of MV_CALCULO_BIENES fills the load
// field i. For example, PERIODO_DE_CALCULO fills PERIODO_CALCULO and COSTO fills COSTO_INICIO.
const QStringList CamposPlanilla = {QStringLiteral("PERIODO_CALCULO"), QStringLiteral("COEFICIENTE"),
                                    QStringLiteral("COSTO_INICIO"),    QStringLiteral("FECHA_CIERRE"),
                                    QStringLiteral("DEP_EJERCICIO"),   QStringLiteral("DEP_ACUMULADA")};

// Null or invalid values give an empty cell rather than 0.
QVariant Numero(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    return ValoresCampo::Numero(v);
}

// A value that does not read as a date gives an empty cell.
QVariant FechaDe(const QVariant& v) {
    const QDate d = ValoresCampo::Fecha(v);
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant TextoDe(const QVariant& v) {
    const QString t = ValoresCampo::Texto(v).trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// The key is "code/id" with both numbers as integers, so code 15 with id 2 gives "15/2". An
// asset's own rows are looked up with id 0.
QString ClaveCalculo(const QVariant& codigo, const QVariant& id) {
    return QStringLiteral("%1/%2")
        .arg(qint64(ValoresCampo::Numero(codigo)))
        .arg(qint64(ValoresCampo::Numero(id)));
}

// Dates and texts get their fixed formats. Numbers get the two-decimal amount format, except the
// codes, years, useful lives, calculation periods and coefficients, which get no format string.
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
const QString ExportacionBienes::HojaNotas = QStringLiteral("Notas");

// Built once and shared by Exportar, which writes the notes to "Notas".
const QStringList& ExportacionBienes::NotasGenerales() {
    static const QStringList notas = {
        QStringLiteral(
            "La carga vuelve a grabar los bienes de la hoja \"Bienes\"; las mejoras y las bajas se "
            "registran en el editor."),
        QStringLiteral(
            "De la depreciación de cada bien se exporta su última fila de un ejercicio cerrado (la "
            "planilla de apertura). La carga graba esa fila en el último ejercicio cerrado y filas en "
            "cero en los ejercicios anteriores: la historia de depreciación año por año no vuelve.")};
    return notas;
}

ExportacionBienes::ExportacionBienes(DB_Dll& db) : db_(db) {}

bool ExportacionBienes::Exportar(const QString& ruta) {
    // Reset on every call, so a second export on the same object does not add to the first one's
    // counts.
    bienes = mejoras = bajas = 0;
    error.clear();
    notas.clear();
    HojaEscrita hojaBienes{HojaBienes, {}, {}, {}, {}};
    for (const ColumnasCarga::Columna& c : ColumnasCarga::Todas()) {
        const QString titulo = QString::fromUtf8(c.titulo);
        hojaBienes.titulos << titulo;
        hojaBienes.formatos << Formato(c.clase, c.campo);
        // Every column is at least 12 wide; longer titles get their length plus 2.
        hojaBienes.anchos << std::max<double>(12, titulo.size() + 2);
    }
    // The copy is taken before any row is added, so "Bajas" has every "Bienes" column, then the
    // date and reason.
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
    // These eight titles line up with the eight formats and widths given above. Each name is
    // dereferenced, so CatalogoCampos must hold it.
    for (const char* campo : {"CODIGO", "NOVEDAD_ID", "NOVEDAD_FECHA", "NOVEDAD_IMPORTE", "NOVEDAD_VIDA_UTIL",
                              "NOVEDAD_PORCENTAJE", "PERIODO", "NOVEDAD_DETALLE"})
        hojaMejoras.titulos << CatalogoCampos::Campo(QString::fromLatin1(campo))->Titulo();
    // After the improvement's own columns come the six opening-sheet figures. DeCampo must find
    // each of them, because its result is dereferenced.
    for (int i = 0; i < CamposPlanilla.size(); ++i) {
        const ColumnasCarga::Columna* c = ColumnasCarga::DeCampo(CamposPlanilla.at(i));
        hojaMejoras.titulos << QString::fromUtf8(c->titulo);
        hojaMejoras.formatos << Formato(c->clase, c->campo);
        hojaMejoras.anchos << 14;
    }

    try {
        // the opening sheet the load asks for: the last depreciation row with figures (a closing
        // date) of a closed year; that of the last closed year, or the last one of an asset
        // depreciated in full before it
        const int activo = int(LibFunciones::Val(CNStuffContable::PeriodoActual));
        const int cerrado = activo - 1;
        QHash<QString, FilaCalculo> calculo;
        Recordset rsCalculo = db_.gCnn.Execute(
            QStringLiteral("SELECT CODIGO, ID, %1 FROM MV_CALCULO_BIENES WHERE PERIODO <= %2 AND "
                           "FECHA_CIERRE IS NOT NULL ORDER BY CODIGO, ID, PERIODO")
                .arg(ColumnasCalculo.join(QStringLiteral(", ")))
                .arg(cerrado));
        // The rows come ordered by period, and insert replaces an entry with the same key, so the
        // latest closed year's row survives for each code and ID. An asset fully depreciated in
        // 2022 keeps its 2022 row. mid(2) drops CODIGO and ID so that the positions match
        // ColumnasCalculo.
        for (const FilaCalculo& f : rsCalculo.GetRows())
            calculo.insert(ClaveCalculo(f.value(0), f.value(1)), f.mid(2));
        // the chart's depreciation accounts, which the load asks of each asset account
        QSet<QString> conCuentas;
        Recordset rsCuentas = db_.gCnn.Execute(db_.SS_TSinonimos(QStringLiteral(
            "SELECT CODIGO, CODIGO_DEPREC_EJERCICIO, CODIGO_DEPREC_ACUMULADA FROM MA_CUENTAS")));
        // An account counts only when both depreciation accounts are non-blank. It is stored
        // trimmed and in upper case for the comparison made later.
        for (const FilaCalculo& c : rsCuentas.GetRows())
            if (!TextoDe(c.value(1)).isNull() && !TextoDe(c.value(2)).isNull())
                conCuentas.insert(ValoresCampo::Texto(c.value(0)).trimmed().toUpper());
        // Always returns six cells, all of them empty when the asset or improvement has no row.
        // FECHA_CIERRE is read as a date and the rest as numbers.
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
        auto columna = [](const char* nombre) { return int(ColumnasBien.indexOf(QLatin1String(nombre))); };
        // The positions are taken by name, so reordering ColumnasBien keeps them right.
        const int codigo = columna("CODIGO"), serie = columna("SERIE"), cuenta = columna("CUENTA_CONTABLE"),
                  periodo = columna("PERIODO"), vida = columna("VIDA_UTIL"), baja = columna("FECHA_BAJA"),
                  motivo = columna("MOTIVO"), revaluacion = columna("FECHA_REVALUACION");
        for (const FilaCalculo& b : rsBienes.GetRows()) {
            // The asset's own opening sheet, looked up with id 0.
            const QVariantList sheet = planilla(b.value(codigo), 0);
            const bool enServicio = !ValoresCampo::Fecha(b.value(baja)).isValid();
            auto anotar = [&](const QString& nota) {
                notas.append({QString::number(qint64(ValoresCampo::Numero(b.value(codigo)))),
                              ValoresCampo::Texto(b.value(serie)), nota});
            };
            const QString laCuenta = ValoresCampo::Texto(b.value(cuenta)).trimmed();
            // Notes are only written for assets in service; written-off assets go to "Bajas",
            // which the load does not read.
            if (enServicio && !conCuentas.contains(laCuenta.toUpper()))
                anotar(QStringLiteral("No vuelve a cargarse: la cuenta %1 no tiene en el plan sus cuentas de "
                                      "depreciación del ejercicio y acumulada, que la carga pide.")
                           .arg(laCuenta));
            // The load asks for an opening sheet when the asset's year is not the active one and
            // its useful life is not zero. An empty first figure is taken to mean no row was
            // found.
            const bool pidePlanilla = int(ValoresCampo::Numero(b.value(periodo))) != activo &&
                                      ValoresCampo::Numero(b.value(vida)) != 0;
            if (enServicio && pidePlanilla && !sheet.first().isValid())
                anotar(QStringLiteral("No vuelve a cargarse: no tiene fila de depreciación de un ejercicio "
                                      "cerrado, y la carga pide su planilla."));
            if (enServicio && ValoresCampo::Fecha(b.value(revaluacion)).isValid())
                anotar(QStringLiteral("Vuelve sin su revaluación (fecha e importe): la carga no la graba."));
            QVariantList fila;
            // Two extra places are reserved for the write-off date and reason.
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
            // Each asset lands on exactly one sheet. A written-off asset gets its date and reason
            // added, matching the two extra titles of "Bajas".
            if (!enServicio) {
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
            // Eight values of the improvement, then its six figures looked up by code and ID, in
            // the order of the titles built above.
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
    HojaEscrita hojaNotas{
        HojaNotas,
        {QStringLiteral("Nº Control Interno"), QStringLiteral("Nº Identificación"), QStringLiteral("Nota")},
        {},
        {QString(), Texto, Texto},
        {14, 20, 100}};
    for (const NotaExportacion& n : notas)
        hojaNotas.filas << QVariantList{n.codigo.toDouble(), n.serie, n.nota};
    for (const QString& n : NotasGenerales())
        hojaNotas.filas << QVariantList{QVariant(), QVariant(), n};
    // All four sheets are written in one call.
    if (!EscribirXlsx(ruta, {hojaBienes, hojaMejoras, hojaBajas, hojaNotas})) {
        error = QStringLiteral("No se pudo escribir el archivo %1.").arg(ruta);
        return false;
    }
    return true;
}

QString ExportacionBienes::Resumen(const QString& ruta) const {
    // An error replaces the whole summary.
    if (!error.isEmpty()) return error;
    QString texto =
        QStringLiteral("Exportados %1 bienes de uso a %2 (hoja \"%3\").").arg(bienes).arg(ruta, HojaBienes);
    // Improvements and write-offs are mentioned only when there are any.
    if (mejoras > 0 || bajas > 0)
        texto += QStringLiteral(
                     " Las mejoras (%1, hoja \"%2\") y las bajas (%3, hoja \"%4\") quedan aparte: la carga "
                     "inicial no las lee; se registran en el editor.")
                     .arg(mejoras)
                     .arg(HojaMejoras)
                     .arg(bajas)
                     .arg(HojaBajas);
    if (!notas.isEmpty())
        texto += notas.size() == 1
                     ? QStringLiteral(" 1 bien no vuelve tal como está (hoja \"%1\"):").arg(HojaNotas)
                     : QStringLiteral(" %1 bienes no vuelven tal como están (hoja \"%2\"):")
                           .arg(notas.size())
                           .arg(HojaNotas);
    for (const NotaExportacion& n : notas)
        texto += QStringLiteral("\n  Bien %1 (%2): %3").arg(n.codigo, n.serie, n.nota);
    return texto;
}

// Builds its own exporter, so the counters and notes start empty.
int ExportacionBienes::EnLinea(DB_Dll& db, const QString& ruta) {
    ExportacionBienes exportacion(db);
    if (!exportacion.Exportar(ruta)) {
        Terminal::Escribir(stderr, exportacion.error);
        return EstadoSalida::Fallido;
    }
    Terminal::Escribir(stdout, exportacion.Resumen(ruta));
    return EstadoSalida::Terminado;
}
