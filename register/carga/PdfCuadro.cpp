/*
 * Turns a CuadroBienes into a PDF report. Html builds one HTML text: the table from
 * InformeCuadro's titles and cells with the total row last, plus a restated table on a new page
 * when reexpresado is set. Escribir lays this out with QTextDocument on landscape A4 into a
 * temporary file beside the target, and moves it into place only when something was written.
 */
#include "PdfCuadro.h"

#include "CuadroBienes.h"
#include "InformeCuadro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>

namespace {

// A heading cell, in a smaller letter so that the titles break between words.
QString Celda(const QString& etiqueta, const QString& texto, const QString& atributos = {}) {
    // The text is escaped, but the attributes go in as given.
    return QStringLiteral("<%1%2 style=\"font-size: 6pt;\">%3</%1>")
        .arg(etiqueta, atributos, texto.toHtmlEscaped());
}

QString Tabla(const QList<FilaCuadro>& filas, const FilaCuadro& total) {
    const QStringList& t = InformeCuadro::Titulos();
    // widths in percent of the page: the code, the description, ten amounts
    const QString dos = QStringLiteral(" rowspan=\"2\"");
    const QString ancho = QStringLiteral(" width=\"8%\"");
    QString html = QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\" "
                                  "style=\"border-collapse: collapse;\"><thead><tr>");
    html += Celda(QStringLiteral("th"), t.at(0), dos + ancho) +
            Celda(QStringLiteral("th"), t.at(1), dos + QStringLiteral(" width=\"12%\""));
    html +=
        Celda(QStringLiteral("th"), QStringLiteral("Valores de origen"), QStringLiteral(" colspan=\"4\""));
    html += Celda(QStringLiteral("th"), QStringLiteral("Depreciaciones"), QStringLiteral(" colspan=\"4\""));
    html += Celda(QStringLiteral("th"), t.at(10), dos + ancho) +
            Celda(QStringLiteral("th"), t.at(11), dos + ancho);
    html += QStringLiteral("</tr><tr>");
    for (int c = 2; c < 10; ++c)
        html += Celda(QStringLiteral("th"), t.at(c), ancho);
    html += QStringLiteral("</tr></thead>");
    // The total is appended as the last row, which is why the last index is set in bold; with no
    // rows, the total alone is bold.
    QList<FilaCuadro> todas = filas;
    todas << total;
    for (int i = 0; i < todas.size(); ++i) {
        const QStringList celdas = InformeCuadro::Celdas(todas.at(i));
        html += QStringLiteral("<tr>");
        for (int c = 0; c < celdas.size(); ++c) {
            // The text is escaped before the bold tags are added, so only the cell text is
            // escaped.
            QString texto = celdas.at(c).toHtmlEscaped();
            if (i == todas.size() - 1) texto = QStringLiteral("<b>%1</b>").arg(texto);
            // the code and the amounts on one line; the description and "No se conoce" wrap
            const QString atributos = c == 0   ? QStringLiteral(" style=\"white-space: nowrap;\"")
                                      : c == 1 ? QString()
                                      : celdas.at(c) == CuadroBienes::NoSeConoce
                                          ? QStringLiteral(" align=\"right\"")
                                          : QStringLiteral(" align=\"right\" style=\"white-space: nowrap;\"");
            html += QStringLiteral("<td%1>%2</td>").arg(atributos, texto);
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace

QString PdfCuadro::Html(const CuadroBienes& c, const QString& base, const QString& serie) {
    QString html = QStringLiteral("<html><body>");
    // Each section starts with its title and the database line, and the restated section's title
    // forces a page break before it.
    auto encabezado = [&](const QString& titulo, bool nuevaPagina) {
        html += QStringLiteral("<h3%1>%2</h3>")
                    .arg(nuevaPagina ? QStringLiteral(" style=\"page-break-before: always;\"") : QString(),
                         titulo.toHtmlEscaped());
        html += QStringLiteral("<p>Base de datos: %1</p>").arg(base.toHtmlEscaped());
    };
    encabezado(InformeCuadro::Titulo(c), false);
    html += Tabla(c.filas, c.total);
    if (!c.Nota().isEmpty()) html += QStringLiteral("<p>%1</p>").arg(c.Nota().toHtmlEscaped());
    if (c.reexpresado) {
        encabezado(InformeCuadro::Titulo(c) + QStringLiteral(" — ") +
                       InformeCuadro::TituloReexpresado(c, serie),
                   true);
        html += Tabla(c.reexpresadas, c.totalReexpresado);
    }
    return html + QStringLiteral("</body></html>");
}

bool PdfCuadro::Escribir(const CuadroBienes& c, const QString& base, const QString& serie,
                         const QString& ruta, QString* error) {
    const QFileInfo destino(ruta);
    // The temporary file gets a hidden name in the same directory, such as
    // ".cuadro.pdf.escribiendo" for cuadro.pdf. Any file already under that name is removed first.
    const QString temporal = destino.absoluteDir().filePath(QStringLiteral(".") + destino.fileName() +
                                                            QStringLiteral(".escribiendo"));
    QFile::remove(temporal);
    {
        QPdfWriter pdf(temporal);
        pdf.setTitle(InformeCuadro::Titulo(c));
        pdf.setCreator(QStringLiteral("Bienes de Uso"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
        QTextDocument documento;
        QFont letra(QStringLiteral("DejaVu Sans"));
        // The body uses 6.5 pt; heading cells set their own 6 pt through Celda.
        letra.setPointSizeF(6.5);
        documento.setDefaultFont(letra);
        documento.setHtml(Html(c, base, serie));
        documento.print(&pdf);
    }
    // An empty output counts as a failure. QFile::rename does not replace an existing file, so a
    // file already at ruta is removed first. On any failure the temporary file is removed and
    // false is returned with the message.
    if (QFileInfo(temporal).size() == 0 || (QFile::exists(ruta) && !QFile::remove(ruta)) ||
        !QFile::rename(temporal, ruta)) {
        QFile::remove(temporal);
        if (error) *error = QStringLiteral("No se pudo escribir el PDF del cuadro %1.").arg(ruta);
        return false;
    }
    return true;
}
