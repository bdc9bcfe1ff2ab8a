/*
 * Shows the schedule of fixed assets for a typed fiscal year in a window. CmdCalcular_Click
 * optionally reads an index series and builds a CuadroBienes. It fills the historical grid, and
 * the restated grid when the schedule was restated. cuadro_ holds only the last schedule that was
 * built in full, and the two save buttons are enabled only while it is set. Saving asks for a path
 * proposed in the folder Carpeta derives from junto_, then writes a workbook or a PDF.
 */
#include "FrmCuadro.h"

#include "DB_Dll.h"
#include "Dialogos.h"
#include "InformeCuadro.h"
#include "LectorIndices.h"
#include "PdfCuadro.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString Aviso = QStringLiteral("Aviso al Operador...");

// The read-only, row-selecting grid used by both tabs.
QTableWidget* Grilla(QWidget* padre) {
    auto* grilla = new QTableWidget(padre);
    grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    grilla->verticalHeader()->setVisible(false);
    grilla->setWordWrap(true);
    return grilla;
}

// Fills a grid with the rows followed by the total. Each row's cells come from
// InformeCuadro::Celdas under InformeCuadro::Titulos.
void Llenar(QTableWidget* grilla, const QList<FilaCuadro>& filas, const FilaCuadro& total) {
    grilla->clear();
    const QStringList& titulos = InformeCuadro::Titulos();
    grilla->setColumnCount(int(titulos.size()));
    grilla->setHorizontalHeaderLabels(titulos);
    // The rows are copied so the total can be appended without changing the caller's list.
    QList<FilaCuadro> todas = filas;
    todas << total;
    grilla->setRowCount(int(todas.size()));
    for (int i = 0; i < todas.size(); ++i) {
        const QStringList celdas = InformeCuadro::Celdas(todas.at(i));
        for (int c = 0; c < celdas.size(); ++c) {
            auto* celda = new QTableWidgetItem(celdas.at(c));
            // Every column after the first two is right-aligned. The last row, the total, is bold.
            if (c >= 2) celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (i == todas.size() - 1) {
                QFont negrita = celda->font();
                negrita.setBold(true);
                celda->setFont(negrita);
            }
            grilla->setItem(i, c, celda);
        }
    }
    grilla->resizeColumnsToContents();
}

} // namespace

FrmCuadro::FrmCuadro(DB_Dll& db, const QString& junto, QWidget* parent)
    : QWidget(parent, Qt::Window), db_(db), junto_(junto) {
    setWindowTitle(QStringLiteral("Cuadro de Bienes de Uso"));
    auto* principal = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    auto* etiquetaEjercicio = new QLabel(QStringLiteral("&Ejercicio:"), this);
    TxtEjercicio = new QLineEdit(this);
    TxtEjercicio->setMaxLength(4);
    TxtEjercicio->setMaximumWidth(70);
    etiquetaEjercicio->setBuddy(TxtEjercicio);
    auto* etiquetaIndices = new QLabel(QStringLiteral("Serie de í&ndices (opcional):"), this);
    TxtIndices = new QLineEdit(this);
    etiquetaIndices->setBuddy(TxtIndices);
    CmdExaminar = new QPushButton(QStringLiteral("E&xaminar..."), this);
    CmdCalcular = new QPushButton(QStringLiteral("&Calcular"), this);
    fila->addWidget(etiquetaEjercicio);
    fila->addWidget(TxtEjercicio);
    fila->addWidget(etiquetaIndices);
    fila->addWidget(TxtIndices, 1);
    fila->addWidget(CmdExaminar);
    fila->addWidget(CmdCalcular);
    principal->addLayout(fila);
    Pestanas = new QTabWidget(this);
    GrillaHistorica = Grilla(this);
    GrillaReexpresada = Grilla(this);
    Pestanas->addTab(GrillaHistorica, QStringLiteral("&Histórico"));
    Pestanas->addTab(GrillaReexpresada, QStringLiteral("Reexpre&sado"));
    // The restated tab stays disabled until a calculation with a series succeeds.
    Pestanas->setTabEnabled(1, false);
    principal->addWidget(Pestanas, 1);
    LblNota = new QLabel(this);
    LblNota->setWordWrap(true);
    LblNota->setTextInteractionFlags(Qt::TextSelectableByMouse);
    principal->addWidget(LblNota);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    CmdGuardarPdf = new QPushButton(QStringLiteral("Guardar P&DF..."), this);
    CmdGuardarPlanilla = new QPushButton(QStringLiteral("Guardar p&lanilla..."), this);
    CmdCerrar = new QPushButton(QStringLiteral("Ce&rrar"), this);
    CmdGuardarPdf->setEnabled(false);
    CmdGuardarPlanilla->setEnabled(false);
    botones->addWidget(CmdGuardarPdf);
    botones->addWidget(CmdGuardarPlanilla);
    botones->addWidget(CmdCerrar);
    principal->addLayout(botones);
    resize(1200, 480);

    connect(CmdCalcular, &QPushButton::clicked, this, [this] { CmdCalcular_Click(); });
    connect(CmdExaminar, &QPushButton::clicked, this, [this] { CmdExaminar_Click(); });
    connect(TxtEjercicio, &QLineEdit::returnPressed, this, [this] { CmdCalcular_Click(); });
    connect(TxtIndices, &QLineEdit::returnPressed, this, [this] { CmdCalcular_Click(); });
    connect(CmdGuardarPdf, &QPushButton::clicked, this, [this] { CmdGuardarPdf_Click(); });
    connect(CmdGuardarPlanilla, &QPushButton::clicked, this, [this] { CmdGuardarPlanilla_Click(); });
    connect(CmdCerrar, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    setTabOrder(TxtEjercicio, TxtIndices);
    setTabOrder(TxtIndices, CmdExaminar);
    setTabOrder(CmdExaminar, CmdCalcular);

    CuadroBienes cuadro(db_);
    // A zero default year leaves the field empty.
    if (const int anio = cuadro.EjercicioPorDefecto()) TxtEjercicio->setText(QString::number(anio));
}

FrmCuadro::~FrmCuadro() = default;

void FrmCuadro::CmdExaminar_Click() {
    bool cancelado = false;
    const QString ruta = Dialogo().Archivo(QStringLiteral("Serie de índices de precios"),
                                           QStringLiteral("Series de índices (*.csv *.txt)"), &cancelado);
    if (cancelado || ruta.isEmpty()) return;
    TxtIndices->setText(ruta);
    TxtIndices->setFocus();
}

// Returns false, after showing the message and selecting the field at fault, when the year is not
// a four-digit number or the series or schedule fails.
bool FrmCuadro::CmdCalcular_Click() {
    auto rechazar = [this](const QString& texto, QLineEdit* campo) {
        LblNota->setText(texto);
        Dialogo().Mensaje(texto, Estilo::SoloAceptar | Estilo::Exclamacion, Aviso);
        if (campo) {
            campo->setFocus();
            campo->selectAll();
        }
        return false;
    };
    bool numero = false;
    const int anio = TxtEjercicio->text().trimmed().toInt(&numero);
    // "24" parses but is below 1000, and "20x4" does not parse, so both are refused. A refused
    // year leaves the previous schedule shown and savable.
    if (!numero || anio < 1000 || anio > 9999)
        return rechazar(
            QStringLiteral("El ejercicio \"%1\" no es un año (aaaa).").arg(TxtEjercicio->text().trimmed()),
            TxtEjercicio);
    // Past the year check, the previous result is dropped, so any later failure leaves empty grids
    // and the save buttons disabled.
    cuadro_.reset();
    GrillaHistorica->clear();
    GrillaHistorica->setRowCount(0);
    GrillaReexpresada->clear();
    GrillaReexpresada->setRowCount(0);
    Pestanas->setTabEnabled(1, false);
    CmdGuardarPdf->setEnabled(false);
    CmdGuardarPlanilla->setEnabled(false);
    SerieIndices serie;
    QString error;
    const QString indices = TxtIndices->text().trimmed();
    // The series is read before anything is calculated, so a bad series file is reported without
    // building a schedule.
    if (!indices.isEmpty() && !LectorIndices::Leer(indices, serie, &error))
        return rechazar(error, TxtIndices);
    auto cuadro = std::make_unique<CuadroBienes>(db_);
    if (!cuadro->Calcular(anio)) return rechazar(cuadro->error, TxtEjercicio);
    // The schedule is restated only when a series was named.
    if (!indices.isEmpty() && !cuadro->Reexpresar(serie)) return rechazar(cuadro->error, TxtIndices);
    // The note lines are the schedule's title, its own note when it has one, and the restated
    // title naming the series file.
    Llenar(GrillaHistorica, cuadro->filas, cuadro->total);
    QStringList nota{InformeCuadro::Titulo(*cuadro)};
    if (!cuadro->Nota().isEmpty()) nota << cuadro->Nota();
    if (cuadro->reexpresado) {
        Llenar(GrillaReexpresada, cuadro->reexpresadas, cuadro->totalReexpresado);
        Pestanas->setTabEnabled(1, true);
        nota << InformeCuadro::TituloReexpresado(*cuadro, serie.archivo);
    }
    LblNota->setText(nota.join(u'\n'));
    // The series file name is kept for the PDF. The schedule is stored only now, so cuadro_ is
    // never left half built.
    serie_ = serie.archivo;
    cuadro_ = std::move(cuadro);
    CmdGuardarPdf->setEnabled(true);
    CmdGuardarPlanilla->setEnabled(true);
    Pestanas->setCurrentIndex(0);
    GrillaHistorica->setFocus();
    return true;
}

// Example: "/datos/bienes.xlsx" gives "/datos", and an existing folder gives itself as an absolute
// path. isDir asks the disk, so a path that does not exist is treated as a file. A blank junto_
// gives an empty folder.
QString FrmCuadro::Carpeta() const {
    if (junto_.trimmed().isEmpty()) return {};
    const QFileInfo info(junto_.trimmed());
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

// Returns the answer trimmed, so a blank or cancelled answer comes back empty.
QString FrmCuadro::Pedir(const QString& indicacion, const QString& propuesta) {
    return Dialogo().Entrada(indicacion, QStringLiteral("Cuadro de Bienes de Uso"), propuesta).trimmed();
}

// Returns the path written, or empty when there is no schedule, the answer is blank or writing
// fails. The proposal comes from InformeCuadro::Ruta for the schedule's year and Carpeta().
QString FrmCuadro::CmdGuardarPlanilla_Click() {
    if (!cuadro_) return {};
    QString ruta = Pedir(QStringLiteral("Planilla donde se escribe el cuadro (.xlsx):"),
                         InformeCuadro::Ruta(cuadro_->ejercicio, Carpeta()));
    if (ruta.isEmpty()) return {};
    // "cuadro" becomes "cuadro.xlsx". Any other suffix also gets .xlsx appended.
    if (QFileInfo(ruta).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) != 0)
        ruta += QStringLiteral(".xlsx");
    QString error;
    if (!InformeCuadro::EscribirPlanilla(*cuadro_, ruta, &error)) {
        Dialogo().Mensaje(error, Estilo::SoloAceptar | Estilo::Critico, Aviso);
        return {};
    }
    // Each saved path is added as a line below the note.
    LblNota->setText(LblNota->text() + QStringLiteral("\nPlanilla: %1").arg(ruta));
    return ruta;
}

QString FrmCuadro::CmdGuardarPdf_Click() {
    if (!cuadro_) return {};
    QString ruta = Pedir(QStringLiteral("PDF donde se escribe el cuadro:"),
                         InformeCuadro::RutaPdf(InformeCuadro::Ruta(cuadro_->ejercicio, Carpeta())));
    if (ruta.isEmpty()) return {};
    if (QFileInfo(ruta).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        ruta += QStringLiteral(".pdf");
    QString error;
    // The database name and the series file kept by the last calculation go into the PDF.
    if (!PdfCuadro::Escribir(*cuadro_, db_.gDBName, serie_, ruta, &error)) {
        Dialogo().Mensaje(error, Estilo::SoloAceptar | Estilo::Critico, Aviso);
        return {};
    }
    LblNota->setText(LblNota->text() + QStringLiteral("\nPDF: %1").arg(ruta));
    return ruta;
}
