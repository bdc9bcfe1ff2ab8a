/*
 * Builds the list of load columns from the field catalogue once and matches a header row's titles
 * to it, comparing both sides through Normalizar. Ubicar clears and refills every public list and
 * map from one header row, so its results describe only the latest header passed. TituloEnArchivo
 * and TienePlanilla read what Ubicar left. A title matches a column through the template title, a
 * normalised synonym, or the field name either as written or normalised.
 */
#include "ColumnasCarga.h"

#include <QRegularExpression>

const QList<ColumnasCarga::Columna>& ColumnasCarga::Todas() {
    // The static local is built on the first call and then reused, and it is const, so the
    // pointers DeCampo hands out into it stay valid.
    static const QList<Columna> columnas = [] {
        QList<Columna> lista;
        for (const CampoCatalogo& c : CatalogoCampos::Todos()) {
            // Catalogue fields marked Carga::No are no load columns; requerida is set only for
            // Carga::Requerida.
            if (c.carga == CampoCatalogo::Carga::No) continue;
            QStringList alias;
            // Synonyms are stored already normalised, so Ubicar compares them with the normalised
            // title as they are.
            for (const QString& sinonimo : c.sinonimos)
                alias << Normalizar(sinonimo);
            lista.append({c.columna, c.titulo, c.clase, c.carga == CampoCatalogo::Carga::Requerida,
                          c.planilla(), alias});
        }
        return lista;
    }();
    return columnas;
}

const ColumnasCarga::Columna* ColumnasCarga::DeCampo(const QString& campo) {
    // A linear, case-insensitive scan in Todas order; the first match is returned.
    for (const Columna& c : Todas())
        if (campo.compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

QString ColumnasCarga::Normalizar(const QString& titulo) {
    QString limpio;
    // Form D splits an accented letter into its base and a combining mark; dropping the
    // non-spacing marks removes accents, so "Depreciación" becomes "depreciacion" and "ñ" becomes
    // "n".
    for (const QChar c : titulo.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) limpio += c.toLower();
    // "º" and "°" become blanks before the regular expression runs, so "Nº Cuenta" leaves the word
    // "n".
    limpio.replace(u'\u00BA', u' ').replace(u'\u00B0', u' ');
    static const QRegularExpression otros(QStringLiteral("[^a-z0-9]+"));
    // Each run of characters other than lower-case ASCII letters and digits becomes one blank, so
    // colons, dots and dashes only separate words.
    limpio.replace(otros, QStringLiteral(" "));
    // what "Nº", "N°", "No.", "Nro." or "Número" leave is no part of the name
    QStringList palabras = limpio.split(u' ', Qt::SkipEmptyParts);
    // For example "Nro. de Cta." gives "nro de cta", then "de cta": only "n", "nro" and "numero"
    // go, wherever they stand.
    palabras.removeIf([](const QString& p) { return p == u"n" || p == u"nro" || p == u"numero"; });
    // "no" is dropped only as the first word ("No. Bien"); elsewhere it stays part of the name.
    if (!palabras.isEmpty() && palabras.first() == u"no") palabras.removeFirst();
    // the common abbreviations, and "amortización" for "depreciación", read as the full word
    static const QMap<QString, QString> abreviaturas = {
        {QStringLiteral("cta"), QStringLiteral("cuenta")},          {QStringLiteral("ctas"), QStringLiteral("cuenta")},
        {QStringLiteral("unid"), QStringLiteral("unidad")},         {QStringLiteral("amort"), QStringLiteral("depreciacion")},
        {QStringLiteral("amortizacion"), QStringLiteral("depreciacion")},
        {QStringLiteral("deprec"), QStringLiteral("depreciacion")}, {QStringLiteral("acum"), QStringLiteral("acumulada")},
        {QStringLiteral("ejerc"), QStringLiteral("ejercicio")},     {QStringLiteral("desc"), QStringLiteral("descripcion")},
        {QStringLiteral("identif"), QStringLiteral("identificacion")},
    };
    // Words are replaced one by one: "Cta. Amort. Acum." gives "cta amort acum", then "cuenta
    // depreciacion acumulada".
    for (QString& p : palabras)
        p = abreviaturas.value(p, p);
    return palabras.join(u' ');
}

void ColumnasCarga::Ubicar(const FilaHoja& encabezado) {
    // Every result is cleared first, so a second call leaves nothing from the previous header.
    ignorados.clear();
    posicionesIgnoradas.clear();
    faltantes.clear();
    repetidos.clear();
    camposRepetidos.clear();
    posicionesRepetidas.clear();
    posiciones.clear();
    titulos_.clear();
    for (int i = 0; i < encabezado.celdas.size(); ++i) {
        const QString titulo = encabezado.celdas.at(i).Mostrar().trimmed();
        // Blank header cells are skipped, not listed among the ignored titles.
        if (titulo.isEmpty()) continue;
        const QString normal = Normalizar(titulo);
        const Columna* hallada = nullptr;
        // The first column in Todas order that matches takes the cell; the template title is
        // normalised again for each header cell.
        for (const Columna& c : Todas()) {
            if (Normalizar(QString::fromUtf8(c.titulo)) == normal || c.alias.contains(normal) ||
                normal.compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0 ||
                Normalizar(QLatin1String(c.campo)) == normal) {
                hallada = &c;
                break;
            }
        }
        if (!hallada) {
            ignorados << titulo;
            posicionesIgnoradas << i;
            continue;
        }
        const QString campo = QString::fromLatin1(hallada->campo);
        // The first cell naming a field keeps it. Later ones go into repetidos, camposRepetidos
        // and posicionesRepetidas at the same index, which ConversionCarga reads together.
        if (posiciones.contains(campo)) {
            repetidos << titulo;
            camposRepetidos << campo;
            posicionesRepetidas << i;
            continue;
        }
        posiciones.insert(campo, i);
        titulos_.insert(campo, titulo);
    }
    // Only required columns are checked, and each missing one is listed by its template title.
    for (const Columna& c : Todas())
        if (c.requerida && !posiciones.contains(QString::fromLatin1(c.campo)))
            faltantes << QString::fromUtf8(c.titulo);
}

// The title is looked up in this order: the file's own title, the template title, "(el bien)" for
// a blank field name, the editor catalogue's title, and otherwise the name as given.
QString ColumnasCarga::TituloEnArchivo(const QString& campo) const {
    const QString c = campo.toUpper();
    if (titulos_.contains(c)) return titulos_.value(c);
    const Columna* col = DeCampo(campo);
    if (col) return QString::fromUtf8(col->titulo);
    if (campo.trimmed().isEmpty()) return QStringLiteral("(el bien)");
    // fields of the editor that the spreadsheet does not carry: the catalogue's title
    const CampoCatalogo* delEditor = CatalogoCampos::Campo(campo);
    return delEditor ? delEditor->Titulo() : campo;
}

// True when at least one column of the opening depreciation sheet is in the file.
bool ColumnasCarga::TienePlanilla() const {
    for (const Columna& c : Todas())
        if (c.planilla && posiciones.contains(QString::fromLatin1(c.campo))) return true;
    return false;
}

// Returns one template title per load column, in Todas order.
QStringList ColumnasCarga::TitulosAceptados() {
    QStringList titulos;
    for (const Columna& c : Todas())
        titulos << QString::fromUtf8(c.titulo);
    return titulos;
}
