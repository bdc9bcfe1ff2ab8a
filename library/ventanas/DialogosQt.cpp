/*
 * Implements the dialog seam with Qt widgets: message boxes built from a packed style value, a
 * text prompt, a calendar picker, an open-file dialog and modal execution. Each dialog is parented
 * to the active window and takes the application title when none is given. The suite's numeric
 * answers, dd/MM/yyyy dates and "Desc |*.EXT" filters are converted here to and from Qt's own
 * buttons, dates and filter syntax.
 */
#include "DialogosQt.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

// The style packs the icon (bits under MascaraIcono), the button set (MascaraBotones) and the
// default button's index (MascaraDefecto, shifted right by 8); unknown icon bits show no icon and
// an unknown set gets a lone Aceptar.
int DialogosQt::Mensaje(const QString& texto, int estilo, const QString& titulo) {
    QMessageBox caja(QApplication::activeWindow());
    caja.setWindowTitle(titulo.isEmpty() ? TituloAplicacion() : titulo);
    caja.setText(texto);
    switch (estilo & Estilo::MascaraIcono) {
    case Estilo::Critico: caja.setIcon(QMessageBox::Critical); break;
    case Estilo::Pregunta: caja.setIcon(QMessageBox::Question); break;
    case Estilo::Exclamacion: caja.setIcon(QMessageBox::Warning); break;
    case Estilo::Informacion: caja.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Boton {
        int respuesta;
        const char* texto;
        QMessageBox::ButtonRole rol;
    };
    // Each entry pairs a button's text and role with the number returned when it is clicked; list
    // order is button order and is the order the default index counts in.
    std::vector<Boton> botones;
    switch (estilo & Estilo::MascaraBotones) {
    case Estilo::AceptarCancelar:
        botones = {{1, "Aceptar", QMessageBox::AcceptRole}, {2, "Cancelar", QMessageBox::RejectRole}};
        break;
    case Estilo::AnularReintentarIgnorar:
        botones = {{3, "&Anular", QMessageBox::RejectRole},
                   {4, "&Reintentar", QMessageBox::AcceptRole},
                   {5, "&Ignorar", QMessageBox::ActionRole}};
        break;
    case Estilo::SiNoCancelar:
        botones = {{6, "&Sí", QMessageBox::YesRole}, {7, "&No", QMessageBox::NoRole},
                   {2, "Cancelar", QMessageBox::RejectRole}};
        break;
    case Estilo::SiNo: botones = {{6, "&Sí", QMessageBox::YesRole}, {7, "&No", QMessageBox::NoRole}}; break;
    case Estilo::ReintentarCancelar:
        botones = {{4, "&Reintentar", QMessageBox::AcceptRole}, {2, "Cancelar", QMessageBox::RejectRole}};
        break;
    default: botones = {{1, "Aceptar", QMessageBox::AcceptRole}}; break;
    }
    std::vector<std::pair<QAbstractButton*, int>> mapa;
    mapa.reserve(botones.size());
    for (const auto& b : botones) mapa.push_back({static_cast<QAbstractButton*>(caja.addButton(QString::fromUtf8(b.texto), b.rol)), b.respuesta});
    // The default index is capped at the last button: a default field of 2 with SiNo picks index
    // 1, No.
    const int defecto = std::min<int>((estilo & Estilo::MascaraDefecto) >> 8, int(mapa.size()) - 1);
    caja.setDefaultButton(static_cast<QPushButton*>(mapa[defecto].first));
    caja.exec();
    for (const auto& [boton, respuesta] : mapa)
        if (caja.clickedButton() == boton) return respuesta;
    // Closed with Esc or the close box: the cancelling answer where there is one.
    for (const auto& b : botones)
        if (b.respuesta == 2 || b.respuesta == 7 || b.respuesta == 3) return b.respuesta;
    // The loop above takes the first cancelling answer in list order, so Sí/No/Cancelar answers 7,
    // not 2; only the lone Aceptar set falls through to here and answers 1.
    return botones.front().respuesta;
}

QString DialogosQt::Entrada(const QString& indicacion, const QString& titulo, const QString& inicial) {
    bool ok = false;
    const QString texto =
        QInputDialog::getText(QApplication::activeWindow(), titulo.isEmpty() ? TituloAplicacion() : titulo,
                              indicacion, QLineEdit::Normal, inicial, &ok);
    // Cancelling gives a null string, never the text typed so far.
    return ok ? texto : QString();
}

QString DialogosQt::Fecha(const QString& inicial) {
    QDialog ventana(QApplication::activeWindow());
    ventana.setWindowTitle(QStringLiteral("Elegir Fecha"));
    auto* calendario = new QCalendarWidget(&ventana);
    // Text not in dd/MM/yyyy after trimming fails to parse, and the calendar then opens on today.
    const QDate fecha = QDate::fromString(inicial.trimmed(), QStringLiteral("dd/MM/yyyy"));
    calendario->setSelectedDate(fecha.isValid() ? fecha : QDate::currentDate());
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &ventana);
    auto* capa = new QVBoxLayout(&ventana);
    capa->addWidget(calendario);
    capa->addWidget(botones);
    QObject::connect(botones, &QDialogButtonBox::accepted, &ventana, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &ventana, &QDialog::reject);
    // Double-click or Enter on a date accepts just like OK.
    QObject::connect(calendario, &QCalendarWidget::activated, &ventana, &QDialog::accept);
    if (ventana.exec() != QDialog::Accepted) return {};
    // The calendar is a child of ventana and lives until this function returns, so it is read
    // here.
    return calendario->selectedDate().toString(QStringLiteral("dd/MM/yyyy"));
}

namespace {

// The suite writes filters as "Description |*.EXT"; Qt wants "Description (*.EXT)". A filter
// already written as Qt's goes as it is.
QString filtroQt(const QString& filtro) {
    // Pieces alternate description and pattern: "Planillas |*.xlsx;*.csv|Texto |*.txt" gives
    // "Planillas (*.xlsx *.csv);;Texto (*.txt)"; an odd trailing piece, such as the empty one
    // after a final "|", is dropped.
    if (!filtro.contains(u'|')) return filtro;
    QString qtFiltro;
    const QStringList partes = filtro.split('|');
    for (int i = 0; i + 1 < partes.size(); i += 2)
        qtFiltro += (qtFiltro.isEmpty() ? QString() : QStringLiteral(";;")) + partes[i].trimmed() + " (" +
                    QString(partes[i + 1]).replace(';', ' ') + ")";
    return qtFiltro;
}

QString carpetaDocumentos() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

QString DialogosQt::Archivo(const QString& titulo, const QString& filtro, bool* cancelado) {
    const QString nombre = QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo,
                                                        carpetaDocumentos(), filtroQt(filtro));
    // cancelado is optional; an empty name, as from cancelling, sets it.
    if (cancelado) *cancelado = nombre.isEmpty();
    return nombre;
}

int DialogosQt::Modal(QDialog* ventana) { return ventana->exec(); }
