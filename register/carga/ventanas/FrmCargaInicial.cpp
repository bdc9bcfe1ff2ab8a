/*
 * Builds the load window and drives the load from it. Abrir reads the chosen spreadsheet into a
 * CargaLote held in carga_, and LlenarGrilla redraws the preview from that lote's rows. Validar
 * and Grabar read the file again, run the lote's check or store with progress in the banner, and
 * hand the result to MostrarResultado. MostrarResultado writes the CSV report beside the file and
 * turns the lote's result into the exit status kept in salida_. Ejecutar blocks until closeEvent
 * sets cerrada_ and then returns that status, while Conciliar, Cuadro and Exportar work from the
 * same session.
 */
#include "FrmCargaInicial.h"

#include "AvanceEnCartel.h"
#include "ConciliacionLinea.h"
#include "Dialogos.h"
#include "EstadoSalida.h"
#include "ExportacionBienes.h"
#include "FrmConciliacion.h"
#include "FrmCuadro.h"
#include "InformeCarga.h"
#include "LectorHoja.h"
#include "Pasos.h"
#include "PlantillaCarga.h"
#include "banner/Dll_Display.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

// Every widget is parented to the window, so the raw pointers declared in the header stay valid
// for the window's life. The handlers are public members, so they can be called directly as well
// as through the buttons connected at the end.
FrmCargaInicial::FrmCargaInicial(DB_Dll& db, QWidget* parent) : QWidget(parent), db_(db) {
    setWindowTitle(QStringLiteral("Carga Inicial de Bienes de Uso desde una planilla"));
    auto* principal = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Planilla:"), this));
    TxtArchivo = new QLineEdit(this);
    TxtArchivo->setObjectName(QStringLiteral("TxtArchivo"));
    fila->addWidget(TxtArchivo, 1);
    CmdExaminar = new QPushButton(QStringLiteral("&Examinar..."), this);
    fila->addWidget(CmdExaminar);
    CmdPlantilla = new QPushButton(QStringLiteral("&Plantilla…"), this);
    CmdPlantilla->setToolTip(QStringLiteral("Guarda una copia de la plantilla de la carga para completarla"));
    fila->addWidget(CmdPlantilla);
    principal->addLayout(fila);

    TxtSupuestos = new QPlainTextEdit(this);
    TxtSupuestos->setReadOnly(true);
    TxtSupuestos->setMaximumHeight(90);
    principal->addWidget(TxtSupuestos);

    GrillaFilas = new QTableWidget(this);
    GrillaFilas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrillaFilas->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrillaFilas->verticalHeader()->setVisible(false);
    principal->addWidget(GrillaFilas, 1);

    LblResumen = new QLabel(this);
    LblResumen->setWordWrap(true);
    principal->addWidget(LblResumen);

    auto* botones = new QHBoxLayout;
    ChkTodo = new QCheckBox(QStringLiteral("&Todo o nada (si una fila tiene problemas no se graba ninguna)"), this);
    botones->addWidget(ChkTodo, 1);
    CmdValidar = new QPushButton(QStringLiteral("&Validar"), this);
    CmdGrabar = new QPushButton(QStringLiteral("&Grabar"), this);
    CmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    botones->addWidget(CmdValidar);
    botones->addWidget(CmdGrabar);
    CmdConciliar = new QPushButton(QStringLiteral("C&onciliar"), this);
    CmdExportar = new QPushButton(QStringLiteral("E&xportar"), this);
    CmdCuadro = new QPushButton(QStringLiteral("C&uadro"), this);
    botones->addWidget(CmdConciliar);
    botones->addWidget(CmdCuadro);
    botones->addWidget(CmdExportar);
    botones->addWidget(CmdCerrar);
    principal->addLayout(botones);
    resize(960, 600);

    connect(CmdExaminar, &QPushButton::clicked, this, [this] { CmdExaminar_Click(); });
    connect(CmdPlantilla, &QPushButton::clicked, this, [this] { CmdPlantilla_Click(); });
    connect(CmdValidar, &QPushButton::clicked, this, [this] { CmdValidar_Click(); });
    connect(CmdGrabar, &QPushButton::clicked, this, [this] { CmdGrabar_Click(); });
    // Closing goes through closeEvent, which sets cerrada_ and so ends the wait in Ejecutar.
    connect(CmdCerrar, &QPushButton::clicked, this, &QWidget::close);
    connect(CmdConciliar, &QPushButton::clicked, this, [this] { CmdConciliar_Click(); });
    connect(CmdExportar, &QPushButton::clicked, this, [this] { CmdExportar_Click(); });
    connect(CmdCuadro, &QPushButton::clicked, this, [this] { CmdCuadro_Click(); });
    // the keyboard goes through the buttons as they are laid out
    setTabOrder(CmdGrabar, CmdConciliar);
    setTabOrder(CmdConciliar, CmdCuadro);
    setTabOrder(CmdCuadro, CmdExportar);
    setTabOrder(CmdExportar, CmdCerrar);
}

FrmCargaInicial::~FrmCargaInicial() = default;

// Shows the window if it is hidden and handles its events until it is closed, then returns
// salida_. That is 0 when no load ran, Fallido when the last reading failed, or the status of the
// last Validar or Grabar.
int FrmCargaInicial::Ejecutar() {
    if (!isVisible()) show();
    QEventLoop bucle;
    connect(this, &QObject::destroyed, &bucle, &QEventLoop::quit);
    while (!cerrada_) {
        // WaitForMoreEvents sleeps until an event arrives, so the loop does not spin; cerrada_ is
        // checked again after each batch of events.
        bucle.processEvents(QEventLoop::WaitForMoreEvents);
    }
    return salida_;
}

// Setting cerrada_ is the only thing that lets Ejecutar return.
void FrmCargaInicial::closeEvent(QCloseEvent* evento) {
    cerrada_ = true;
    QWidget::closeEvent(evento);
}

// A cancelled or empty choice leaves the current file and grid untouched.
void FrmCargaInicial::CmdExaminar_Click() {
    bool cancelado = false;
    const QString ruta = Dialogo().Archivo(QStringLiteral("Planilla de la carga inicial"), LectorHoja::FiltroArchivos(),
                                           &cancelado);
    if (cancelado || ruta.isEmpty()) return;
    TxtArchivo->setText(ruta);
    // Abrir keeps the previous reading when rutaLeida_ matches the path, so clearing it makes a
    // newly chosen file be read even when it is the same path as before.
    rutaLeida_.clear();
    Abrir();
}

void FrmCargaInicial::CmdPlantilla_Click() {
    const QString titulo = QStringLiteral("Plantilla de la carga inicial");
    // Proposes the documents folder. A blank answer cancels. GuardarCopia returns the path it
    // saved to, or empty with the reason in error.
    const QString propuesta = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(QStringLiteral("plantilla-carga-inicial.xlsx"));
    const QString destino = Dialogo().Entrada(
        QStringLiteral("Archivo donde se guarda la plantilla (.xlsx, o .csv):"), titulo, propuesta);
    if (destino.trimmed().isEmpty()) return;
    QString error;
    const QString guardada = PlantillaCarga::GuardarCopia(destino, &error);
    if (guardada.isEmpty())
        Dialogo().Mensaje(error, Estilo::SoloAceptar | Estilo::Critico, titulo);
    else
        Dialogo().Mensaje(QStringLiteral("Se guardó una copia de la plantilla en ") + guardada +
                              QStringLiteral(". Complete una fila por bien y elíjala con \"Examinar...\"."),
                          Estilo::SoloAceptar | Estilo::Informacion, titulo);
}

// Returns false, with a message, when the field is empty or the file cannot be read. A successful
// reading replaces carga_ and leaves the grid showing the rows as read, not yet checked.
bool FrmCargaInicial::Abrir(bool releer) {
    const QString ruta = TxtArchivo->text().trimmed();
    if (ruta.isEmpty()) {
        Dialogo().Mensaje(QStringLiteral("Elija la planilla a cargar."), Estilo::SoloAceptar | Estilo::Exclamacion,
                          QStringLiteral("Aviso al Operador..."));
        return false;
    }
    // The previous reading is reused only when it is of the same path, had no general error and
    // releer is false. Validar and Grabar always pass true.
    if (carga_ && rutaLeida_ == ruta && carga_->errorGeneral.isEmpty() && !releer) return true;
    // Validar and Grabar read the file again: the user may have corrected the spreadsheet since
    // it was read, and the rows checked and stored are those the file holds now.
    releida_ = carga_ && rutaLeida_ == ruta;
    // The new lote discards every row state of the old one. The grid is redrawn before success is
    // known, so a failed reading does not leave the old rows on screen.
    carga_ = std::make_unique<CargaLote>(db_);
    rutaLeida_ = ruta;
    const bool abierta = carga_->Abrir(ruta);
    LlenarGrilla();
    if (!abierta) {
        LblResumen->setText(carga_->errorGeneral);
        Dialogo().Mensaje(carga_->errorGeneral, Estilo::SoloAceptar | Estilo::Critico,
                          QStringLiteral("Aviso al Operador..."));
        // rutaLeida_ is cleared so the next attempt reads the file again instead of reusing the
        // failed lote.
        salida_ = EstadoSalida::Fallido;
        rutaLeida_.clear();
        return false;
    }
    LblResumen->setText(QStringLiteral("%1 filas leídas. Presione Validar para revisarlas sin grabar.").arg(carga_->filas.size()));
    return true;
}

// The dry run: the lote checks every row and stores nothing. The report is still written by
// MostrarResultado.
void FrmCargaInicial::CmdValidar_Click() {
    if (!Abrir(true)) return;
    AvanceEnCartel avance(DisplayProceso(), QStringLiteral("Carga Inicial: prueba de la planilla"));
    avance.accion = QStringLiteral("Revisando la planilla");
    // The lambda passes the done and total counts to the banner and returns the banner's answer to
    // the lote.
    const auto resultado = carga_->Validar([&avance](int h, int t) { return avance(h, t); });
    // The banner is closed before the grid and summary are refreshed.
    avance.Cerrar();
    MostrarResultado(true, resultado);
}

void FrmCargaInicial::CmdGrabar_Click() {
    if (!Abrir(true)) return;
    // The checkbox is read once here, so the confirmation text and the store use the same choice.
    const bool todo = ChkTodo->isChecked();
    const QString pregunta =
        todo ? QStringLiteral("Se grabarán las %1 filas de la planilla, o ninguna si alguna tiene problemas. ¿Continúa?")
                   .arg(carga_->filas.size())
             : QStringLiteral("Se grabarán las filas sin problemas de las %1 de la planilla; las demás quedan en el "
                              "informe. ¿Continúa?")
                   .arg(carga_->filas.size());
    // Any answer but Si stops before the report check and before anything is stored.
    if (Dialogo().Mensaje(pregunta, Estilo::SiNo | Estilo::Pregunta, QStringLiteral("Atención!!!")) != Respuesta::Si)
        return;
    // known before anything is stored: a report that cannot be written
    if (const QString sinInforme = InformeCarga::NoSePuedeEscribir(InformeCarga::RutaInforme(carga_->ruta));
        !sinInforme.isEmpty()) {
        Dialogo().Mensaje(sinInforme, Estilo::Critico, QStringLiteral("Atención!!!"));
        return;
    }
    AvanceEnCartel avance(DisplayProceso(), QStringLiteral("Carga Inicial de Bienes de Uso"));
    avance.accion = QStringLiteral("Grabando los Bienes de Uso");
    // Grabar stores the rows and sets each row's state, which LlenarGrilla then colours.
    const auto resultado = carga_->Grabar(todo, [&avance](int h, int t) { return avance(h, t); });
    avance.Cerrar();
    MostrarResultado(false, resultado);
    // a real load ends with the register against the books, also in the report
    LblResumen->setText(LblResumen->text() + u'\n' +
                        ConciliacionLinea::AlTerminarCarga(db_, InformeCarga::RutaInforme(carga_->ruta), false));
    // what is stored is stored: the same file read again starts from the register as it is now
    rutaLeida_.clear();
}

// prueba chooses the dry-run or real-run wording of the summary. The report CSV is rewritten on
// every run, the dry run included.
void FrmCargaInicial::MostrarResultado(bool prueba, CargaLote::Resultado resultado) {
    LlenarGrilla();
    const QString informe = InformeCarga::RutaInforme(carga_->ruta);
    QString error;
    // The all-or-nothing wording follows the checkbox as it is now, also after a Validar.
    QString texto = InformeCarga::Resumen(*carga_, prueba, resultado, ChkTodo->isChecked());
    if (releida_)
        texto.prepend(QStringLiteral("Planilla leída de nuevo del disco a las %1 (%2 filas).\n")
                          .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")))
                          .arg(carga_->filas.size()));
    // When the report cannot be written, its error takes the place of the report path in the
    // summary; the result and status are unchanged.
    if (InformeCarga::EscribirCsv(*carga_, informe, &error))
        texto += QStringLiteral("\nInforme: %1").arg(informe);
    else
        texto += u'\n' + error;
    LblResumen->setText(texto);
    // Each lote result maps to the command line's exit status of the same meaning, so Ejecutar
    // returns what the terminal run would.
    switch (resultado) {
    case CargaLote::Resultado::Completo:
        salida_ = EstadoSalida::Terminado;
        break;
    case CargaLote::Resultado::ConRechazos:
        salida_ = EstadoSalida::FilasRechazadas;
        break;
    case CargaLote::Resultado::Detenido:
        salida_ = EstadoSalida::Detenido;
        break;
    case CargaLote::Resultado::Fallido:
        salida_ = EstadoSalida::Fallido;
        break;
    }
}

// Columns are Fila, Estado and Nº Control Interno (the row's codigo), then each known column the
// file has, titled as in the file, then Mensajes.
void FrmCargaInicial::LlenarGrilla() {
    // clear() also drops the headers, which are set again below. With no lote, the grid and
    // assumptions are left empty.
    GrillaFilas->clear();
    TxtSupuestos->clear();
    if (!carga_) return;
    TxtSupuestos->setPlainText(carga_->supuestos.join(u'\n'));
    QStringList campos, titulos{QStringLiteral("Fila"), QStringLiteral("Estado"), QStringLiteral("Nº Control Interno")};
    for (const ColumnasCarga::Columna& c : ColumnasCarga::Todas()) {
        const QString campo = QString::fromLatin1(c.campo);
        // CODIGO is skipped because it already appears as the third column.
        if (campo == u"CODIGO" || !carga_->columnas.Tiene(campo)) continue;
        campos << campo;
        titulos << carga_->columnas.TituloEnArchivo(campo);
    }
    titulos << QStringLiteral("Mensajes");
    GrillaFilas->setColumnCount(int(titulos.size()));
    GrillaFilas->setHorizontalHeaderLabels(titulos);
    GrillaFilas->setRowCount(int(carga_->filas.size()));
    for (int i = 0; i < carga_->filas.size(); ++i) {
        const FilaLote& f = carga_->filas.at(i);
        // A default QColor is invalid, so Pendiente and Omitida rows keep the grid's own
        // background.
        QColor color;
        bool avisos = false;
        QStringList mensajes;
        for (const ProblemaCarga& p : f.problemas) {
            // Each problem adds a message in the form "column: (aviso) text" when it is a warning,
            // or "column: text" when it is not. Any warning turns the row yellow.
            avisos = avisos || p.aviso;
            mensajes << QStringLiteral("%1: %2%3").arg(p.columna, p.aviso ? QStringLiteral("(aviso) ") : QString(), p.mensaje);
        }
        switch (f.estado) {
        case FilaLote::Estado::Pendiente:
            break;
        case FilaLote::Estado::Valida:
            // Valida and Grabada rows are yellow when any problem is a warning. Rechazada and
            // NoGrabada rows are red whatever their problems.
            color = avisos ? ColorAviso : ColorValida;
            break;
        case FilaLote::Estado::Grabada:
            color = avisos ? ColorAviso : ColorGrabada;
            break;
        case FilaLote::Estado::Rechazada:
        case FilaLote::Estado::NoGrabada:
            color = ColorRechazada;
            break;
        case FilaLote::Estado::Omitida:
            // An omitted row carries no problems, so its motivo is the only message shown.
            mensajes << f.motivo;
            break;
        }
        QStringList valores{QString::number(f.numero), f.NombreEstado(), f.codigo};
        for (const QString& campo : campos)
            valores << f.valores.value(campo);
        valores << mensajes.join(QStringLiteral("; "));
        for (int c = 0; c < valores.size(); ++c) {
            auto* celda = new QTableWidgetItem(valores.at(c));
            if (color.isValid()) celda->setBackground(color);
            // Only the last cell, Mensajes, gets a tooltip, with one message per line instead of
            // the "; " joins.
            if (c == valores.size() - 1) celda->setToolTip(mensajes.join(u'\n'));
            GrillaFilas->setItem(i, c, celda);
        }
    }
    GrillaFilas->resizeColumnsToContents();
}

// Each click replaces the previous reconciliation window, which is destroyed when the unique_ptr
// is reset. The path field tells it which file to work beside, and it is calculated at once.
void FrmCargaInicial::CmdConciliar_Click() {
    conciliacion_ = std::make_unique<FrmConciliacion>(db_, TxtArchivo->text().trimmed(), this);
    conciliacion_->show();
    conciliacion_->activateWindow();
    conciliacion_->CmdCalcular_Click();
    // the date is ready to be typed over
    conciliacion_->TxtFechaCierre->setFocus();
    conciliacion_->TxtFechaCierre->selectAll();
}

// Like Conciliar, a new schedule window replaces the old one, beside the current path.
void FrmCargaInicial::CmdCuadro_Click() {
    cuadro_ = std::make_unique<FrmCuadro>(db_, TxtArchivo->text().trimmed(), this);
    cuadro_->show();
    cuadro_->activateWindow();
    cuadro_->TxtEjercicio->setFocus();
    cuadro_->TxtEjercicio->selectAll();
}

// Proposes bienes-de-uso-<today in ISO form>.xlsx, in the spreadsheet's folder when a path is
// typed and otherwise in the documents folder.
void FrmCargaInicial::CmdExportar_Click() {
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!TxtArchivo->text().trimmed().isEmpty()) carpeta = QFileInfo(TxtArchivo->text().trimmed()).absolutePath();
    const QString propuesta =
        QDir(carpeta).filePath(QStringLiteral("bienes-de-uso-%1.xlsx").arg(QDate::currentDate().toString(Qt::ISODate)));
    QString ruta = Dialogo()
                       .Entrada(QStringLiteral("Planilla donde se escribe el registro (.xlsx):"),
                                QStringLiteral("Exportar Bienes de Uso"), propuesta)
                       .trimmed();
    if (ruta.isEmpty()) return;
    // Any other suffix gets .xlsx added: "registro" becomes "registro.xlsx", and "a.csv" becomes
    // "a.csv.xlsx". "A.XLSX" is kept as typed.
    if (QFileInfo(ruta).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) != 0) ruta += QStringLiteral(".xlsx");
    ExportacionBienes exportacion(db_);
    if (exportacion.Exportar(ruta))
        Dialogo().Mensaje(exportacion.Resumen(ruta), Estilo::SoloAceptar | Estilo::Informacion,
                          QStringLiteral("Exportar Bienes de Uso"));
    else
        Dialogo().Mensaje(exportacion.error, Estilo::SoloAceptar | Estilo::Critico, QStringLiteral("Exportar Bienes de Uso"));
}
