// Loading the list lookup window: the statement's table, the columns and their search boxes, the
// rows with their stock colours, the remembered widths, and the window's size.
#include "Lib_FrmCons3.h"

#include "AnchosColumnas.h"
#include "CNStuffContable.h"
#include "CarpetasUsuario.h"
#include "DB_Dll.h"
#include "Dialogos.h"
#include "FilasConsulta.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "Recordset.h"
#include "SiNo.h"
#include "TextoConsulta.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>

#include <cmath>

using namespace TextoConsulta;

namespace {

// The widest column the list gives a field, in characters.
constexpr int AnchoMaximo = 60;

// Error 380 is raised for an out-of-range column or a width that does not read.
ErrorEjecucion ErrorPropiedad() { return ErrorEjecucion(380, QStringLiteral("Valor de propiedad no válido")); }

// A colour number of the suite (0x00BBGGRR) as a colour; nothing when it is no whole number.
std::optional<QColor> Color(const QVariant& valor) {
    // The low byte is red, the next byte green and the third blue. For example, 255 gives
    // (255,0,0) and 65280 gives (0,255,0).
    try {
        const qint32 n = LibFunciones::AEntero(LibFunciones::ATexto(valor));
        return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
    } catch (const ErrorEjecucion&) {
        // A value that does not read as a whole number leaves the stock level without a colour.
        return std::nullopt;
    }
}

} // namespace

void Lib_FrmCons3::Cargar() {
    // The window loads only once through here. Form_Load sets cargada_ itself, so a direct load
    // also counts.
    if (cargada_) return;
    cargada_ = true;
    Form_Load();
}

void Lib_FrmCons3::Form_Load() {
    cargada_ = true;
    const std::vector<Paso> pasos = {
        [&] {
            esArticulos_ = Contiene(SQL, QStringLiteral("articulos"));
            MostrarSinCoincidencia(QString());
        },
        [&] {
            // Each load starts new Valores and Cantidades collections, so values gathered before a
            // reload, through F5 or Nueva Busqueda, are lost.
            Valores = NuevaColeccion();
            Cantidades = NuevaColeccion();
            filas_->Vaciar();
            QFont letra = ListView1->font();
            letra.setBold(true);
            letra.setPointSize(10);
            ListView1->setFont(letra);
        },
        [&] {
            // An empty statement only places the window; SalirPasos skips the rest of the load.
            if (Recortar(SQL).isEmpty()) {
                LibFunciones::UbicarVentana(this, false);
                throw SalirPasos{};
            }
        },
        [&] { SQL = u' ' + SQL; },
        [&] {
            // The table is the first word after the first "from", in any letter case. For example,
            // " select Codigo from TA_X where ..." gives TA_X. With no "from" the table stays
            // empty.
            const qsizetype desde = SQL.indexOf(QStringLiteral("from"), 0, Qt::CaseInsensitive);
            if (desde < 0) {
                tablaConsulta_.clear();
                return;
            }
            const QString resto = Recortar(SQL.mid(desde + 4));
            const qsizetype blanco = resto.indexOf(u' ');
            tablaConsulta_ = Recortar(blanco < 0 ? resto : resto.left(blanco));
        },
        [&] {
            // sqlOriginal_ is kept from the first load only, so Nueva Busqueda goes back to it.
            // sqlBase_ follows every load, so F5 narrows the statement now shown.
            if (sqlOriginal_.isEmpty()) sqlOriginal_ = SQL;
            sqlBase_ = SQL;
        },
        [&] {
            // Any recordset left open by an earlier load is closed before the new one is opened.
            cerrarRecordset();
            sesionConsulta().AbrirRecordset(SQL, *rs_, nullptr, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly, -1,
                                            true);
            if (!rs_->Abierto())
                throw ErrorEjecucion(CodigoError::ObjetoCerrado,
                                     QStringLiteral("No se permite realizar esta operación si el objeto está cerrado."));
        },
        [&] { MostrarCasillas(CheckBoxes); },
        [&] {
            // The columns must exist before the rows. Encolumnar may scan the records for widths,
            // but it moves back to the first record so that Leer starts at the top.
            Encolumnar();
            Leer(1, 0);
        },
        [&] {
            // The last sort column and direction are applied again to the reloaded rows.
            if (OrdenarPorLwv) {
                ordenActivo_ = true;
                ListView1->header()->setSortIndicatorShown(true);
                ListView1->header()->setSortIndicator(columnaOrden_, sentidoOrden_);
                filas_->sort(columnaOrden_, sentidoOrden_);
            }
            if (filas_->Filas() > 0) SeleccionarFila(0);
        },
        [&] {
            // The initial filter is put into the first search box.
            if (!Recortar(FiltroInicial).isEmpty()) CmbSearch(0)->setEditText(FiltroInicial);
        },
        [&] { cerrarRecordset(); },
        [&] { aplicarAnchosGuardados(); },
        [&] { CalcularAncho(); },
        [&] { LibFunciones::UbicarVentana(this, false); },
    };
    // Any error in a load step is reported under FORM_LOAD.
    EjecutarPasos(pasos, [](const ErrorEjecucion& e) {
        return CNStuffContable::ReportarError(e, QVariant(), QStringLiteral("FORM_LOAD"));
    });
}

void Lib_FrmCons3::cerrarRecordset() {
    if (rs_->Abierto()) rs_->Close();
}

namespace {

// Only integer and floating types count as numbers here; any other type is sized as text.
bool EsNumero(QMetaType tipo) {
    switch (tipo.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

// A stock figure as the suite's Currency: the value rounded to four decimals, read from its text
// when it is not a number already.
double Importe(const QVariant& valor) {
    // Integers are converted exactly. A finite double below 1e14 is rounded to four decimals, so
    // 12.345678 becomes 12.3457. Anything else, including NULL, goes through its text.
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return valor.toDouble();
    case QMetaType::Double: {
        const double v = valor.toDouble();
        if (std::isfinite(v) && std::fabs(v) < 1e14) return std::round(v * 10000.0) / 10000.0;
        break;
    }
    default: break;
    }
    return LibFunciones::AMoneda(LibFunciones::ATexto(LibFunciones::ValorCampo(valor)));
}

// A cell's text: the value as text, NULL as empty.
QString TextoCelda(const QVariant& valor) {
    // A string is kept exactly as it is, with no trimming.
    if (valor.typeId() == QMetaType::QString) return valor.toString();
    return LibFunciones::ATexto(LibFunciones::ValorCampo(valor));
}

} // namespace

void Lib_FrmCons3::Encolumnar() {
    // A field is as wide as its defined size (a number 12 characters). Where the connection tells
    // no size (a computed column; a text type without a length), it is as wide as its longest
    // value among the rows read, and never narrower than its name, so that an empty list still
    // shows a column and a search box to type into.
    const int campos = rs_->Abierto() ? rs_->FieldCount() : 0;
    // A negative defined size means the connection gives no size for the field.
    QVector<int> definidos(campos, -1);
    QVector<bool> numerico(campos, false);
    QVector<int> sinTamano;
    for (int i = 0; i < campos; ++i) {
        numerico[i] = EsNumero(rs_->TipoCampo(i));
        // A numeric field is always 12 characters wide, whatever size it declares.
        definidos[i] = numerico[i] ? 12 : rs_->DefinedSize(i);
        if (definidos[i] < 0) {
            // A field with no size starts at its name's length; a field named Total, for example,
            // starts at 5. The rows read then widen it.
            definidos[i] = int(rs_->FieldName(i).size());
            sinTamano.append(i);
        }
    }
    // The scan is skipped for an empty recordset, where Bof and Eof are both true.
    if (!sinTamano.isEmpty() && !(rs_->Bof() && rs_->Eof())) {
        rs_->MoveFirst();
        for (; !rs_->Eof(); rs_->MoveNext()) {
            for (const int i : std::as_const(sinTamano)) {
                const QVariant v = rs_->Fields(i);
                // A floating value seen in a field without a size makes it numeric, so that column
                // gets 12 characters however long its values are.
                if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) numerico[i] = true;
                definidos[i] = std::max(definidos[i], int(TextoCelda(v).size()));
            }
        }
        // The read goes back to the first record so that Leer starts from the top.
        rs_->MoveFirst();
    }

    QStringList titulos;
    QVector<int> anchos;
    try {
        // Price titles use a different test from esArticulos_: the statement must name
        // V_MA_ARTICULOS or STK_MA_ARTICULOS.
        const bool articulos = Contiene(SQL, QStringLiteral("V_MA_ARTICULOS")) || Contiene(SQL, QStringLiteral("STK_MA_ARTICULOS"));
        const QFontMetrics medida(font());
        for (int i = 0; i < campos; ++i) {
            int w = numerico[i] ? 12 : definidos[i];
            // Search boxes persist across loads. A new box is made only for a column beyond those
            // that already have one, and box 0 always exists.
            if (i > 0 && i >= cajas_.size()) crearCaja(i);
            const QString nombre = rs_->FieldName(i);
            // The field's name is the column that F5 narrows by when the text is typed in this
            // box.
            columnasCajas_[i] = nombre;
            cajas_[i]->setVisible(true);
            // No column is wider than AnchoMaximo characters, whatever its defined size.
            w = std::min(w, AnchoMaximo);
            QString titulo = nombre;
            if (articulos) {
                // Columns PRECIO1 to PRECIO8 take their titles from the NOM_PCLASE setting with
                // the same number.
                for (int n = 1; n <= 8; ++n)
                    if (Iguales(nombre, QStringLiteral("PRECIO%1").arg(n))) {
                        QString aux;
                        titulo = CNStuffContable::Cfg(QStringLiteral("NOM_PCLASE%1").arg(n), aux, sesion());
                    }
            } else if (Iguales(ValoresDefault, QStringLiteral("@10"))) {
                // When ValoresDefault is "@10", each column of a non-article list gets 10 more
                // characters.
                w += 10;
            }
            titulos << titulo;
            // The width in pixels is that of w letters X in the window's font.
            anchos << medida.horizontalAdvance(QString(w, u'X'));
        }
    } catch (const ErrorEjecucion& e) {
        Dialogo().Mensaje(e.Description, Estilo::SoloAceptar);
    }
    filas_->PonerTitulos(titulos);
    for (int i = 0; i < anchos.size(); ++i) ListView1->setColumnWidth(i, anchos[i]);
}

void Lib_FrmCons3::Leer(qint32, qint16) {
    if (!rs_->Abierto()) throw ErrorEjecucion(CodigoError::ObjetoCerrado, QStringLiteral("No se permite realizar esta operación si el objeto está cerrado."));
    // An empty recordset adds no rows, and Form_Load has already emptied the list.
    if (rs_->Bof() && rs_->Eof()) return;
    const int iPunto = rs_->IndiceCampo(QStringLiteral("PUNTOPEDIDO"));
    const int iStock = rs_->IndiceCampo(QStringLiteral("Stock"));
    const int iDevuelto = rs_->IndiceCampo(CampoDevuelto);
    // Rows are coloured only when MuestraStock says yes and the statement names articulos.
    const bool colorear = SiNo::EsSi(MuestraStock) && esArticulos_;
    const QVariant* niveles[4] = {&StkNivel1, &StkNivel2, &StkNivel3, &StkNivel4};
    QVector<QColor> colores(4);
    bool conColor[4];
    for (int n = 0; n < 4; ++n) {
        const std::optional<QColor> color = Color(*niveles[n]);
        // A level gets a colour only when its setting is non-blank and reads as a whole number.
        conColor[n] = !Recortar(LibFunciones::ATexto(*niveles[n])).isEmpty() && color;
        if (color) colores[n] = *color;
    }
    QFont negrita = ListView1->font();
    negrita.setBold(true);
    filas_->PonerColores(colores, negrita);
    auto faltaCampo = [] { return ErrorEjecucion(CodigoError::ElementoNoEncontrado,
                                                 QStringLiteral("No se encontró el elemento en la colección que corresponde al nombre o al ordinal pedido.")); };
    // The rows' values are the recordset's own (read once); each row's text is made from them
    // when the list needs it.
    QVector<QVector<QVariant>> valores = rs_->GetRows();
    QVector<FilasConsulta::Estado> estados;
    // The reserve keeps the estados buffer in place while states are appended, so the estado
    // pointer taken after each append stays valid.
    estados.reserve(valores.size());
    FilasConsulta::Estado* estado = nullptr;
    int nivel = -1;   // the row's stock level, -1 uncoloured
    const std::vector<Paso> pasos = {
        [&] {
            nivel = -1;
            if (!esArticulos_) return;
            if (iPunto < 0 || iStock < 0) throw faltaCampo();
            const double p = Importe(rs_->Fields(iPunto));
            const double s = Importe(rs_->Fields(iStock));
            if (p == 0 && s > 0) nivel = 0;
            else if (p > 0 && s > p) nivel = 1;
            else if (p > 0 && s < p) nivel = 2;
            else nivel = 3;
        },
        [&] {
            // One state is added for every record, before the mark and the colour, so estados
            // stays aligned with valores row by row.
            estados.append(FilasConsulta::Estado());
            estado = &estados.last();
        },
        [&] {
            if (!CheckBoxes) return;
            if (iDevuelto < 0) throw faltaCampo();
            const QString valor = Recortar(TextoCelda(rs_->Fields(iDevuelto)));
            // A row is checked when its returned value appears among ValoresDefault.
            if (Aparece(ValoresDefault, valor)) estado->marcada = true;
        },
        [&] {
            // The colour is stored as the level's number, but only if that level has a colour.
            if (colorear && nivel >= 0 && conColor[nivel]) estado->color = qint8(nivel);
        },
        [&] { rs_->MoveNext(); },
    };
    rs_->MoveFirst();
    bool seguir = true;
    while (seguir && !rs_->Eof()) {
        estado = nullptr;
        // EjecutarPasos tells whether to go on. A missing column is ignored, which leaves the row
        // uncoloured. For any other error, the answer of ReportarError decides whether to
        // continue.
        seguir = EjecutarPasos(pasos, [&](const ErrorEjecucion& e) {
            // A record without the stock columns (or the returned column) is shown as it is.
            if (e.Number == CodigoError::ElementoNoEncontrado) {
                nivel = -1;
                return int(Respuesta::Ignorar);
            }
            return int(CNStuffContable::ReportarError(e, QVariant(), QStringLiteral("FORM_LOAD")));
        });
    }
    // Loading stopped by the user keeps the rows read so far.
    if (valores.size() > estados.size()) valores.resize(estados.size());
    // The values and states are moved into filas_, which makes the row texts as the list needs
    // them.
    filas_->PonerFilas(std::move(valores), std::move(estados));
}

// All sizes here are in twips and are converted with Px. For example, columns totalling 6000 give
// a list of 6360 and a scroll maximum of (6360+480)*0.6, that is 4104.
void Lib_FrmCons3::CalcularAncho() {
    QHeaderView* encabezado = ListView1->header();
    double total = 0;
    for (int i = 0; i < filas_->Columnas(); ++i) {
        const double ancho = Twips(ListView1->columnWidth(i));
        // Each search box is placed under its column and made 50 twips narrower than it.
        ubicarCaja(i, Twips(encabezado->sectionPosition(i)), ancho - 50);
        total += ancho;
    }
    const double anchoLista = total + 360;
    ListView1->resize(Px(anchoLista), ListView1->height());
    const double anchoFields = std::round(total) + 360;
    picFields->resize(Px(anchoFields), picFields->height());
    HScroll1->resize(Px(total), HScroll1->height());
    // For a field panel wider than 32700 twips, the scroll maximum stays at 32700.
    HScroll1->setMaximum(anchoFields <= 32700 ? int((anchoFields + 480) * 0.6) : 32700);
    const QScreen* pantalla = screen();
    const double anchoPantalla = pantalla ? Twips(pantalla->availableGeometry().width()) : 1e9;
    // When the list plus 360 reaches the screen's width, the window is the screen width less 480;
    // otherwise it is the list plus 280. Without a screen, the second case always holds.
    const double anchoVentana = anchoLista + 360 >= anchoPantalla ? anchoPantalla - 480 : anchoLista + 280;
    resize(std::max(1, Px(anchoVentana - 120)), height());
    Form_Resize();
}

// The user's own: the program's folder is read-only once installed and shared by every user.
QString Lib_FrmCons3::archivoAnchos() const {
    return CarpetasUsuario::Configuracion() + u'/' + AnchosColumnas::NombreArchivo();
}

void Lib_FrmCons3::aplicarAnchosGuardados() {
    const QString archivo = archivoAnchos();
    // With no widths file, the widths from Encolumnar stay.
    if (!CNStuffContable::ExisteArchivo(archivo)) return;
    // tablaConsulta_ itself is renamed, so the later save of widths and Nuevo's choice of program
    // also use VT_MA_ARTICULOS.
    if (Iguales(tablaConsulta_, QStringLiteral("Stk_ma_articulos"))) tablaConsulta_ = QStringLiteral("VT_MA_ARTICULOS");
    // Any width that does not read (fewer widths than columns, a text, a negative or absurd
    // width) stops the applying; the widths applied so far stay.
    for (QString anchos : AnchosColumnas::Leer(archivo, tablaConsulta_)) {
        try {
            for (int i = 0; i < filas_->Columnas(); ++i) {
                // Each width is followed by a bar. For example, "1500|2400|" gives 1500 twips to
                // the first column and 2400 to the second. A later entry for the same table
                // overrides an earlier one's widths.
                const qsizetype barra = anchos.indexOf(u'|');
                if (barra < 0)
                    throw ErrorEjecucion(CodigoError::LlamadaNoValida, QStringLiteral("Llamada a procedimiento o argumento no válido"));
                const double ancho = LibFunciones::AMoneda(anchos.left(barra));
                if (ancho < 0 || ancho > 1.0e6) throw ErrorPropiedad();
                ListView1->setColumnWidth(i, Px(ancho));
                ubicarCaja(i, Twips(ListView1->header()->sectionPosition(i)), ancho);
                anchos = anchos.mid(barra + 1);
            }
        } catch (const ErrorEjecucion&) {
            return;
        }
    }
}

// The result is 1-based, with 0 when no title matches; the titles are trimmed before comparing.
qint16 Lib_FrmCons3::IndiceColumna(const QString& Columna) const {
    const QString buscada = Recortar(Columna);
    for (int i = 0; i < filas_->Columnas(); ++i)
        if (Iguales(Recortar(filas_->Titulo(i)), buscada)) return qint16(i + 1);
    return 0;
}

int Lib_FrmCons3::CantidadFilas() const { return filas_->Filas(); }

QString Lib_FrmCons3::TituloColumna(int columna) const { return filas_->Titulo(columna); }

// fila is 0-based and columna is 1-based, as IndiceColumna gives it. A bad row is error 91 and a
// bad column is error 380.
QString Lib_FrmCons3::TextoColumna(int fila, int columna) const {
    if (fila < 0 || fila >= filas_->Filas()) throw ErrorEjecucion(91, QStringLiteral("Variable de objeto o bloque With no establecido"));
    if (columna < 1 || columna > filas_->Columnas()) throw ErrorPropiedad();
    return filas_->Texto(fila, columna - 1);
}

bool Lib_FrmCons3::Marcado(int fila) const { return filas_->Marcada(fila); }

void Lib_FrmCons3::Marcar(int fila, bool marcado) {
    if (fila < 0 || fila >= filas_->Filas()) throw ErrorEjecucion(91, QStringLiteral("Variable de objeto o bloque With no establecido"));
    filas_->Marcar(fila, marcado);
}

void Lib_FrmCons3::MostrarCasillas(bool mostrar) {
    // The selection is restored after the change, because the model resets when its check boxes
    // are shown or hidden.
    const int actual = FilaSeleccionada();
    filas_->MostrarCasillas(mostrar);
    if (actual >= 0) SeleccionarFila(actual);
}

int Lib_FrmCons3::FilaSeleccionada() const {
    const QItemSelectionModel* seleccion = ListView1->selectionModel();
    if (!seleccion) return -1;
    const QModelIndex actual = ListView1->currentIndex();
    // The current row is preferred when it is selected; otherwise the first selected cell's row is
    // used, and -1 when nothing is selected.
    if (actual.isValid() && seleccion->isSelected(actual)) return actual.row();
    const QModelIndexList elegidas = seleccion->selectedIndexes();
    return elegidas.isEmpty() ? -1 : elegidas.first().row();
}

void Lib_FrmCons3::SeleccionarFila(int fila) {
    // An out-of-range row is ignored; otherwise the whole row is selected and scrolled into view.
    if (fila < 0 || fila >= filas_->Filas()) return;
    const QModelIndex indice = filas_->index(fila, 0);
    ListView1->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ListView1->scrollTo(indice);
}
