#include "LectorHoja.h"

#include <QFileInfo>

HojaCarga LectorHoja::Leer(const QString& ruta, const QString& nombreHoja) {
    const QString extension = QFileInfo(ruta).suffix().toLower();
    if (!QFileInfo(ruta).isFile()) {
        HojaCarga hoja;
        hoja.error = QStringLiteral("No existe el archivo %1.").arg(ruta);
        return hoja;
    }
    if (extension == u"xlsx" || extension == u"xlsm") return LeerXlsx(ruta, nombreHoja);
    if (extension == u"ods") return LeerOds(ruta, nombreHoja);
    if (extension == u"csv" || extension == u"txt") return LeerCsv(ruta);
    HojaCarga hoja;
    hoja.error = QStringLiteral("El archivo %1 no es .xlsx, .ods ni .csv.").arg(ruta);
    return hoja;
}

QString LectorHoja::FiltroArchivos() {
    return QStringLiteral("Planillas (*.xlsx *.ods *.csv);;Todos los archivos (*)");
}

QString LectorHoja::HojaLeida(const QString& nombre, const QString& pedida) {
    return (pedida.isEmpty() ? QStringLiteral("Hoja leída: la primera hoja visible (\"%1\").")
                             : QStringLiteral("Hoja leída: \"%1\", la pedida."))
        .arg(nombre);
}

QString LectorHoja::HojaNoHallada(const QString& ruta, const QString& pedida, const QStringList& nombres) {
    const QString lista = nombres.join(QStringLiteral(", "));
    return pedida.isEmpty() ? QStringLiteral("%1 no tiene ninguna hoja de cálculo visible (hojas: %2).").arg(ruta, lista)
                            : QStringLiteral("%1 no tiene una hoja de cálculo llamada \"%2\" (hojas: %3).")
                                  .arg(ruta, pedida.trimmed(), lista);
}

void LectorHoja::SepararEncabezado(QList<FilaCarga>& filas, HojaCarga& hoja) {
    qsizetype i = 0;
    while (i < filas.size() && filas.at(i).vacia())
        ++i;
    if (i == filas.size()) {
        hoja.error = QStringLiteral("La planilla está vacía: no tiene fila de títulos.");
        return;
    }
    hoja.encabezado = filas.at(i);
    for (++i; i < filas.size(); ++i)
        if (!filas.at(i).vacia()) hoja.filas.append(filas.at(i));
}
