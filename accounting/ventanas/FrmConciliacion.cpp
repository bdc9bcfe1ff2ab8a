/*
 * Shows, in its own window, the fixed-asset reconciliation against the accounts at a closing date
 * the user types. Calculating runs ConciliacionBienes, fills the grid from InformeConciliacion's
 * titles and cells, colours each row by its state, and writes the summary and a CSV whose path
 * InformeConciliacion::Ruta builds from the date and junto_. Each run resets rutaCsv_ and
 * coincide_ first, so they only describe the latest successful calculation.
 */
#include "FrmConciliacion.h"

#include "ColoresFila.h"
#include "ConciliacionBienes.h"
#include "Dialogos.h"
#include "InformeConciliacion.h"
#include "LibFunciones.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

FrmConciliacion::FrmConciliacion(DB_Dll& db, const QString& junto, QWidget* parent)
    : QWidget(parent, Qt::Window), db_(db), junto_(junto) {
    setWindowTitle(QStringLiteral("Conciliación de Bienes de Uso con la contabilidad"));
    auto* principal = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Fecha de cierre:"), this));
    TxtFechaCierre = new QLineEdit(this);
    TxtFechaCierre->setMaxLength(10);
    fila->addWidget(TxtFechaCierre);
    CmdCalcular = new QPushButton(QStringLiteral("&Calcular"), this);
    CmdCalcular->setDefault(true);
    fila->addWidget(CmdCalcular);
    fila->addStretch(1);
    principal->addLayout(fila);
    GrillaCuentas = new QTableWidget(this);
    GrillaCuentas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrillaCuentas->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrillaCuentas->verticalHeader()->setVisible(false);
    principal->addWidget(GrillaCuentas, 1);
    LblResumen = new QLabel(this);
    LblResumen->setWordWrap(true);
    LblResumen->setTextInteractionFlags(Qt::TextSelectableByMouse);
    principal->addWidget(LblResumen);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    CmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    botones->addWidget(CmdCerrar);
    principal->addLayout(botones);
    resize(1100, 420);

    connect(CmdCalcular, &QPushButton::clicked, this, [this] { CmdCalcular_Click(); });
    // Enter in the date field runs the calculation, the same as the button; the bool result is
    // dropped in both connections.
    connect(TxtFechaCierre, &QLineEdit::returnPressed, this, [this] { CmdCalcular_Click(); });
    connect(CmdCerrar, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    // A separate ConciliacionBienes only proposes the date; when it gives an invalid one the field
    // stays empty.
    ConciliacionBienes conciliacion(db_);
    const QDate porDefecto = conciliacion.FechaPorDefecto();
    if (porDefecto.isValid()) TxtFechaCierre->setText(porDefecto.toString(QStringLiteral("dd/MM/yyyy")));
}

// Returns false when the date does not parse or the calculation fails; a CSV that cannot be
// written still returns true, with the error added to the summary.
bool FrmConciliacion::CmdCalcular_Click() {
    const QString aviso = QStringLiteral("Aviso al Operador...");
    const QDate fecha = LibFunciones::AFecha(TxtFechaCierre->text().trimmed());
    if (!fecha.isValid()) {
        Dialogo().Mensaje(QStringLiteral("La fecha ingresada no es válida"),
                          Estilo::SoloAceptar | Estilo::Exclamacion, aviso);
        TxtFechaCierre->setFocus();
        return false;
    }
    ConciliacionBienes conciliacion(db_);
    // Cleared before calculating so that a failed run leaves an empty grid, no CSV path and
    // coincide_ false.
    GrillaCuentas->clear();
    GrillaCuentas->setRowCount(0);
    rutaCsv_.clear();
    coincide_ = false;
    if (!conciliacion.Calcular(fecha)) {
        LblResumen->setText(conciliacion.error);
        Dialogo().Mensaje(conciliacion.error, Estilo::SoloAceptar | Estilo::Critico, aviso);
        return false;
    }
    const QStringList& titulos = InformeConciliacion::Titulos();
    GrillaCuentas->setColumnCount(int(titulos.size()));
    GrillaCuentas->setHorizontalHeaderLabels(titulos);
    GrillaCuentas->setRowCount(int(conciliacion.filas.size()));
    for (int i = 0; i < conciliacion.filas.size(); ++i) {
        const FilaConciliacion& f = conciliacion.filas.at(i);
        const QStringList celdas = InformeConciliacion::Celdas(f);
        // green ties, red differs; a row that cannot be compared keeps the plain background
        const QColor color = f.estado() == FilaConciliacion::Estado::Coincide ? ColoresFila::Valida
                             : f.Difiere() ? ColoresFila::Rechazada
                                           : QColor();
        for (int c = 0; c < celdas.size(); ++c) {
            auto* celda = new QTableWidgetItem(celdas.at(c));
            // An invalid colour marks a row that cannot be compared, so no background is set.
            if (color.isValid()) celda->setBackground(color);
            // Cells from index 2 on are right-aligned except indices 6 and 11, which keep the
            // default alignment.
            if (c >= 2 && c != 6 && c != 11) celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GrillaCuentas->setItem(i, c, celda);
        }
    }
    GrillaCuentas->resizeColumnsToContents();
    coincide_ = conciliacion.Coincide();
    QString texto = conciliacion.Resumen();
    const QString ruta = InformeConciliacion::Ruta(fecha, junto_);
    QString error;
    if (InformeConciliacion::EscribirCsv(conciliacion, ruta, &error)) {
        rutaCsv_ = ruta;
        texto += QStringLiteral("\nConciliación: %1").arg(ruta);
    } else {
        // rutaCsv_ stays empty here, so the summary carries the writer's error instead of a path.
        texto += u'\n' + error;
    }
    LblResumen->setText(texto);
    return true;
}
