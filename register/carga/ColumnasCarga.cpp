#include "ColumnasCarga.h"

#include <QRegularExpression>

namespace {

QStringList Normalizados(std::initializer_list<const char*> titulos) {
    QStringList lista;
    for (const char* t : titulos)
        lista << ColumnasCarga::Normalizar(QString::fromUtf8(t));
    return lista;
}

} // namespace

const QList<ColumnasCarga::Columna>& ColumnasCarga::Todas() {
    using C = Clase;
    static const QList<Columna> columnas = {
        {"CUENTA_CONTABLE", "Nº Cta. Bien de Uso", C::Texto, true, false,
         Normalizados({"Cuenta", "Cuenta contable", "Cuenta Bien de Uso", "Cuenta del Bien de Uso"})},
        {"CODIGO", "Nº Control Interno", C::Numero, false, false,
         Normalizados({"Control Interno", "Código", "Código del Bien"})},
        {"SERIE", "Identificación", C::Texto, true, false, Normalizados({"Serie", "Nº de Serie"})},
        {"UNEGOCIO", "Unidad de Negocio", C::Texto, false, false, Normalizados({"U. Negocio", "UN", "Unidad Negocio"})},
        {"FECHA_COMPRA", "Fecha de Compra/ Revaluación", C::Fecha, true, false,
         Normalizados({"Fecha de Compra", "Fecha Compra", "Fecha de Revaluación", "Fecha Alta", "Fecha de Alta"})},
        {"COSTO", "Costo", C::Numero, true, false, Normalizados({"Costo Original", "Costo de Compra"})},
        {"PERIODO", "Ejercicio de Compra/ Revaluación Nº", C::Numero, true, false,
         Normalizados({"Ejercicio de Compra/ Revaluación", "Ejercicio de Compra", "Ejercicio", "Período"})},
        {"VIDA_UTIL", "Vida Util (en Años)", C::Numero, true, false,
         Normalizados({"Vida Util", "Vida Útil (en Años)", "Vida Útil en Años", "Vida Util Años"})},
        {"VALOR_RECUPERO", "Valor de Recupero", C::Numero, false, false,
         Normalizados({"Valor Recupero", "Valor de Rezago", "Valor Residual"})},
        {"UBICACION", "Ubicación", C::Texto, true, false, {}},
        {"AFECTA", "Afectado a", C::Texto, true, false, Normalizados({"Asignado a", "Afecta"})},
        {"DESCRIPCION", "Descripción", C::Texto, true, false, Normalizados({"Detalle"})},
        {"PERIODO_CALCULO", "Cantidad de Meses", C::Numero, false, true,
         Normalizados({"Meses", "Meses depreciados", "Cantidad de Meses depreciados"})},
        {"COEFICIENTE", "Coeficiente", C::Numero, false, true, {}},
        {"COSTO_INICIO", "Costo Inicio Ejercicio", C::Numero, false, true,
         Normalizados({"Costo Incio Ejercicio", "Costo al Inicio del Ejercicio", "Costo Inicio"})},
        {"FECHA_CIERRE", "Fecha Cierre (Ult.Ejerc)", C::Fecha, false, true,
         Normalizados({"Fecha Cierre", "Fecha de Cierre", "Fecha Cierre Ult. Ejercicio",
                       "Fecha Cierre (Ult. Ejerc.)", "Fecha Cierre Ult Ejerc"})},
        {"DEP_EJERCICIO", "Depreciación Ejercicio", C::Numero, false, true,
         Normalizados({"Depreciación del Ejercicio", "Amortización del Ejercicio"})},
        {"DEP_ACUMULADA", "Depreciación Acumulada", C::Numero, false, true,
         Normalizados({"Amortización Acumulada", "Depreciación Acumulada al Cierre"})},
    };
    return columnas;
}

const ColumnasCarga::Columna* ColumnasCarga::DeCampo(const QString& campo) {
    for (const Columna& c : Todas())
        if (campo.compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

QString ColumnasCarga::Normalizar(const QString& titulo) {
    QString limpio;
    for (const QChar c : titulo.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) limpio += c.toLower();
    limpio.replace(u'\u00BA', u' ').replace(u'\u00B0', u' ');
    static const QRegularExpression otros(QStringLiteral("[^a-z0-9]+"));
    limpio.replace(otros, QStringLiteral(" "));
    // what "Nº", "N°", "No.", "Nro." or "Número" leave is no part of the name
    QStringList palabras = limpio.split(u' ', Qt::SkipEmptyParts);
    palabras.removeIf([](const QString& p) { return p == u"n" || p == u"nro" || p == u"numero"; });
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
    for (QString& p : palabras)
        p = abreviaturas.value(p, p);
    return palabras.join(u' ');
}

void ColumnasCarga::Ubicar(const FilaCarga& encabezado) {
    ignorados.clear();
    posicionesIgnoradas.clear();
    faltantes.clear();
    repetidos.clear();
    posiciones.clear();
    titulos_.clear();
    for (int i = 0; i < encabezado.celdas.size(); ++i) {
        const QString titulo = encabezado.celdas.at(i).Mostrar().trimmed();
        if (titulo.isEmpty()) continue;
        const QString normal = Normalizar(titulo);
        const Columna* hallada = nullptr;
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
        if (posiciones.contains(campo)) {
            repetidos << titulo;
            continue;
        }
        posiciones.insert(campo, i);
        titulos_.insert(campo, titulo);
    }
    for (const Columna& c : Todas())
        if (c.requerida && !posiciones.contains(QString::fromLatin1(c.campo)))
            faltantes << QString::fromUtf8(c.titulo);
}

QString ColumnasCarga::TituloEnArchivo(const QString& campo) const {
    const QString c = campo.toUpper();
    if (titulos_.contains(c)) return titulos_.value(c);
    const Columna* col = DeCampo(campo);
    if (col) return QString::fromUtf8(col->titulo);
    // fields of the editor that the spreadsheet does not carry: the editor's label
    static const QMap<QString, QString> etiquetas = {
        {QStringLiteral("CUENTA_EJERCICIO"), QStringLiteral("Nº Cta. Depreciación Ejercicio")},
        {QStringLiteral("CUENTA_ACUMULADA"), QStringLiteral("Nº Cta. Depreciación Acumulada")},
        {QStringLiteral("PORCENTAJE"), QStringLiteral("% Depreciación")},
        {QStringLiteral("FECHA_BAJA"), QStringLiteral("Fecha de Baja")},
        {QStringLiteral("MOTIVO"), QStringLiteral("Motivo")},
    };
    if (campo.trimmed().isEmpty()) return QStringLiteral("(el bien)");
    return etiquetas.value(c, campo);
}

bool ColumnasCarga::TienePlanilla() const {
    for (const Columna& c : Todas())
        if (c.planilla && posiciones.contains(QString::fromLatin1(c.campo))) return true;
    return false;
}

QStringList ColumnasCarga::TitulosAceptados() {
    QStringList titulos;
    for (const Columna& c : Todas())
        titulos << QString::fromUtf8(c.titulo);
    return titulos;
}
