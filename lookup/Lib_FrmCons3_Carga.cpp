// Loading the list lookup window: the statement's table, the columns and their search boxes, the
// rows with their stock colours, the remembered widths, and the window's size.
#include "Lib_FrmCons3.h"

#include "AnchosColumnas.h"
#include "Dialogos.h"
#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "Recordset.h"
#include "TextoConsulta.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

using namespace TextoConsulta;

namespace {

// Where a row keeps its check mark while the list shows no check boxes.
constexpr int RolMarca = Qt::UserRole + 1;

// The widest column the list gives a field, in characters.
constexpr int AnchoMaximo = 60;

ErrorEjecucion ErrorPropiedad() { return ErrorEjecucion(380, QStringLiteral("Valor de propiedad no válido")); }

// A colour number of the suite (0x00BBGGRR) as a colour; nothing when it is no whole number.
std::optional<QColor> Color(const QVariant& valor) {
    try {
        const qint32 n = LibFunciones::AEntero(LibFunciones::ATexto(valor));
        return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
    } catch (const ErrorEjecucion&) {
        return std::nullopt;
    }
}

} // namespace

void Lib_FrmCons3::Cargar() {
    if (cargada_) return;
    cargada_ = true;
    Form_Load();
}

void Lib_FrmCons3::Form_Load() {
    cargada_ = true;
    const std::vector<Paso> pasos = {
        [&] { esArticulos_ = Contiene(SQL, QStringLiteral("articulos")); },
        [&] {
            Valores = NuevaColeccion();
            Cantidades = NuevaColeccion();
            ListView1->clear();
            QFont letra = ListView1->font();
            letra.setBold(true);
            letra.setPointSize(10);
            ListView1->setFont(letra);
        },
        [&] {
            if (Recortar(SQL).isEmpty()) {
                LibFunciones::UbicarVentana(this, false);
                throw SalirPasos{};
            }
        },
        [&] { SQL = u' ' + SQL; },
        [&] {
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
            if (sqlOriginal_.isEmpty()) sqlOriginal_ = SQL;
            sqlBase_ = SQL;
        },
        [&] {
            cerrarRecordset();
            sesionConsulta().AbrirRecordset(SQL, *rs_, nullptr, Recordset::adOpenForwardOnly, Recordset::adLockReadOnly, -1,
                                            true);
            if (!rs_->Abierto())
                throw ErrorEjecucion(CodigoError::ObjetoCerrado,
                                     QStringLiteral("No se permite realizar esta operación si el objeto está cerrado."));
        },
        [&] { MostrarCasillas(CheckBoxes); },
        [&] {
            Encolumnar();
            Leer(1, 0);
        },
        [&] {
            if (OrdenarPorLwv) {
                ordenActivo_ = true;
                ListView1->header()->setSortIndicatorShown(true);
                ListView1->header()->setSortIndicator(columnaOrden_, sentidoOrden_);
                ListView1->sortItems(columnaOrden_, sentidoOrden_);
            }
            if (ListView1->topLevelItemCount() > 0) ListView1->setCurrentItem(ListView1->topLevelItem(0));
        },
        [&] {
            if (!Recortar(FiltroInicial).isEmpty()) CmbSearch(0)->setEditText(FiltroInicial);
        },
        [&] { cerrarRecordset(); },
        [&] { aplicarAnchosGuardados(); },
        [&] { CalcularAncho(); },
        [&] { LibFunciones::UbicarVentana(this, false); },
    };
    EjecutarPasos(pasos, [](const ErrorEjecucion& e) {
        return CNStuffContable::ReportarError(e, QVariant(), QStringLiteral("FORM_LOAD"));
    });
}

void Lib_FrmCons3::cerrarRecordset() {
    if (rs_->Abierto()) rs_->Close();
}

int Lib_FrmCons3::anchoEnCaracteres(int campo) const {
    return campo >= 0 && campo < anchosCampos_.size() ? anchosCampos_[campo] : 0;
}

void Lib_FrmCons3::Encolumnar() {
    // The connection gives no defined sizes of text columns on every platform: a field is as
    // wide as its longest value in the rows read (a numeric field 12 characters), as the suite's
    // defined sizes are at most as wide as the data they hold in these lists.
    const int campos = rs_->Abierto() ? rs_->FieldCount() : 0;
    anchosCampos_ = QVector<int>(campos, 0);
    QVector<bool> numerico(campos, false);
    if (rs_->Abierto() && !(rs_->Bof() && rs_->Eof())) {
        rs_->MoveFirst();
        for (; !rs_->Eof(); rs_->MoveNext()) {
            for (int i = 0; i < campos; ++i) {
                const QVariant v = rs_->Fields(i);
                const int tipo = v.typeId();
                if (tipo == QMetaType::Double || tipo == QMetaType::Float) numerico[i] = true;
                const int largo = tipo == QMetaType::QString ? int(v.toString().size())
                                                             : int(LibFunciones::ATexto(LibFunciones::ValorCampo(v)).size());
                anchosCampos_[i] = std::max(anchosCampos_[i], largo);
            }
        }
        rs_->MoveFirst();
    }

    ListView1->setColumnCount(0);
    ListView1->setHeaderLabels({});
    QStringList titulos;
    QVector<int> anchos;
    try {
        const bool articulos = Contiene(SQL, QStringLiteral("V_MA_ARTICULOS")) || Contiene(SQL, QStringLiteral("STK_MA_ARTICULOS"));
        const QFontMetrics medida(font());
        for (int i = 0; i < campos; ++i) {
            int w = numerico[i] ? 12 : anchosCampos_[i];
            if (i > 0 && i >= cajas_.size()) crearCaja(i);
            const QString nombre = rs_->FieldName(i);
            columnasCajas_[i] = nombre;
            cajas_[i]->setVisible(true);
            w = std::min(w, AnchoMaximo);
            QString titulo = nombre;
            if (articulos) {
                for (int n = 1; n <= 8; ++n)
                    if (Iguales(nombre, QStringLiteral("PRECIO%1").arg(n))) {
                        QString aux;
                        titulo = CNStuffContable::Cfg(QStringLiteral("NOM_PCLASE%1").arg(n), aux, sesion());
                    }
            } else if (Iguales(ValoresDefault, QStringLiteral("@10"))) {
                w += 10;
            }
            anchosCampos_[i] = w;
            titulos << titulo;
            anchos << medida.horizontalAdvance(QString(w, u'X'));
        }
    } catch (const ErrorEjecucion& e) {
        Dialogo().Mensaje(e.Description, Estilo::SoloAceptar);
    }
    ListView1->setColumnCount(titulos.size());
    ListView1->setHeaderLabels(titulos);
    for (int i = 0; i < anchos.size(); ++i) ListView1->setColumnWidth(i, anchos[i]);
}

void Lib_FrmCons3::Leer(qint32, qint16) {
    if (!rs_->Abierto()) throw ErrorEjecucion(CodigoError::ObjetoCerrado, QStringLiteral("No se permite realizar esta operación si el objeto está cerrado."));
    if (rs_->Bof() && rs_->Eof()) return;
    const int campos = rs_->FieldCount();
    const int iPunto = rs_->IndiceCampo(QStringLiteral("PUNTOPEDIDO"));
    const int iStock = rs_->IndiceCampo(QStringLiteral("Stock"));
    const int iDevuelto = rs_->IndiceCampo(CampoDevuelto);
    const bool colorear = Iguales(MuestraStock, QStringLiteral("SI")) && esArticulos_;
    const QVariant* niveles[4] = {&StkNivel1, &StkNivel2, &StkNivel3, &StkNivel4};
    std::optional<QColor> colores[4];
    bool conColor[4];
    for (int n = 0; n < 4; ++n) {
        conColor[n] = !Recortar(LibFunciones::ATexto(*niveles[n])).isEmpty();
        colores[n] = Color(*niveles[n]);
    }
    auto faltaCampo = [] { return ErrorEjecucion(CodigoError::ElementoNoEncontrado,
                                                 QStringLiteral("No se encontró el elemento en la colección que corresponde al nombre o al ordinal pedido.")); };
    QList<QTreeWidgetItem*> filas;
    filas.reserve(rs_->RecordCount());
    QTreeWidgetItem* fila = nullptr;
    int nivel = -1;   // the row's stock level, -1 uncoloured
    const std::vector<Paso> pasos = {
        [&] {
            nivel = -1;
            if (!esArticulos_) return;
            if (iPunto < 0 || iStock < 0) throw faltaCampo();
            const double p = LibFunciones::AMoneda(LibFunciones::ATexto(LibFunciones::ValorCampo(rs_->Fields(iPunto))));
            const double s = LibFunciones::AMoneda(LibFunciones::ATexto(LibFunciones::ValorCampo(rs_->Fields(iStock))));
            if (p == 0 && s > 0) nivel = 0;
            else if (p > 0 && s > p) nivel = 1;
            else if (p > 0 && s < p) nivel = 2;
            else nivel = 3;
        },
        [&] {
            fila = new QTreeWidgetItem;
            fila->setText(0, Recortar(LibFunciones::ATexto(LibFunciones::ValorCampo(rs_->Fields(0)))));
            filas.append(fila);
            if (casillas_) fila->setCheckState(0, Qt::Unchecked);
        },
        [&] {
            if (!CheckBoxes) return;
            if (iDevuelto < 0) throw faltaCampo();
            const QString valor = Recortar(LibFunciones::ATexto(LibFunciones::ValorCampo(rs_->Fields(iDevuelto))));
            if (Aparece(ValoresDefault, valor)) Marcar(fila, true);
        },
        [&] {
            for (int i = 1; i < campos; ++i)
                fila->setText(i, LibFunciones::Rellenar(LibFunciones::ATexto(LibFunciones::ValorCampo(rs_->Fields(i)))));
            if (colorear && nivel >= 0 && conColor[nivel] && colores[nivel]) {
                QFont letra = ListView1->font();
                letra.setBold(true);
                for (int i = 0; i < campos; ++i) {
                    fila->setFont(i, letra);
                    fila->setForeground(i, *colores[nivel]);
                }
            }
        },
        [&] { rs_->MoveNext(); },
    };
    rs_->MoveFirst();
    bool seguir = true;
    while (seguir && !rs_->Eof()) {
        fila = nullptr;
        seguir = EjecutarPasos(pasos, [&](const ErrorEjecucion& e) {
            // A record without the stock columns (or the returned column) is shown as it is.
            if (e.Number == CodigoError::ElementoNoEncontrado) {
                nivel = -1;
                return int(Respuesta::Ignorar);
            }
            return int(CNStuffContable::ReportarError(e, QVariant(), QStringLiteral("FORM_LOAD")));
        });
    }
    ListView1->addTopLevelItems(filas);
}

void Lib_FrmCons3::CalcularAncho() {
    QHeaderView* encabezado = ListView1->header();
    double total = 0;
    for (int i = 0; i < ListView1->columnCount(); ++i) {
        const double ancho = Twips(ListView1->columnWidth(i));
        ubicarCaja(i, Twips(encabezado->sectionPosition(i)), ancho - 50);
        total += ancho;
    }
    const double anchoLista = total + 360;
    ListView1->resize(Px(anchoLista), ListView1->height());
    const double anchoFields = std::round(total) + 360;
    picFields->resize(Px(anchoFields), picFields->height());
    HScroll1->resize(Px(total), HScroll1->height());
    HScroll1->setMaximum(anchoFields <= 32700 ? int((anchoFields + 480) * 0.6) : 32700);
    const QScreen* pantalla = screen();
    const double anchoPantalla = pantalla ? Twips(pantalla->availableGeometry().width()) : 1e9;
    const double anchoVentana = anchoLista + 360 >= anchoPantalla ? anchoPantalla - 480 : anchoLista + 280;
    resize(std::max(1, Px(anchoVentana - 120)), height());
    Form_Resize();
}

QString Lib_FrmCons3::archivoAnchos() const {
    QString carpeta = CNStuffContable::CarpetaAplicacion;
    if (carpeta.isEmpty()) carpeta = QCoreApplication::applicationDirPath();
    return LibFunciones::RutaLocal(LibFunciones::BarraFinal(carpeta) + AnchosColumnas::NombreArchivo());
}

void Lib_FrmCons3::aplicarAnchosGuardados() {
    const QString archivo = archivoAnchos();
    if (!CNStuffContable::ExisteArchivo(archivo)) return;
    if (Iguales(tablaConsulta_, QStringLiteral("Stk_ma_articulos"))) tablaConsulta_ = QStringLiteral("VT_MA_ARTICULOS");
    // Any width that does not read (fewer widths than columns, a text, a negative or absurd
    // width) stops the applying; the widths applied so far stay.
    for (QString anchos : AnchosColumnas::Leer(archivo, tablaConsulta_)) {
        try {
            for (int i = 0; i < ListView1->columnCount(); ++i) {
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

qint16 Lib_FrmCons3::IndiceColumna(const QString& Columna) const {
    const QString buscada = Recortar(Columna);
    QTreeWidgetItem* titulos = ListView1->headerItem();
    for (int i = 0; i < ListView1->columnCount(); ++i)
        if (Iguales(Recortar(titulos->text(i)), buscada)) return qint16(i + 1);
    return 0;
}

QString Lib_FrmCons3::TextoColumna(const QTreeWidgetItem* fila, int columna) const {
    if (!fila) throw ErrorEjecucion(91, QStringLiteral("Variable de objeto o bloque With no establecido"));
    if (columna < 1 || columna > ListView1->columnCount()) throw ErrorPropiedad();
    return fila->text(columna - 1);
}

bool Lib_FrmCons3::Marcado(const QTreeWidgetItem* fila) const {
    if (!fila) return false;
    return casillas_ ? fila->checkState(0) == Qt::Checked : fila->data(0, RolMarca).toBool();
}

void Lib_FrmCons3::Marcar(QTreeWidgetItem* fila, bool marcado) {
    if (!fila) throw ErrorEjecucion(91, QStringLiteral("Variable de objeto o bloque With no establecido"));
    if (casillas_)
        fila->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
    else
        fila->setData(0, RolMarca, marcado);
}

void Lib_FrmCons3::MostrarCasillas(bool mostrar) {
    if (mostrar == casillas_) return;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* fila = ListView1->topLevelItem(i);
        const bool marcado = Marcado(fila);
        if (mostrar) {
            fila->setData(0, RolMarca, QVariant());
            fila->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
        } else {
            fila->setData(0, Qt::CheckStateRole, QVariant());
            fila->setData(0, RolMarca, marcado);
        }
    }
    casillas_ = mostrar;
}

QTreeWidgetItem* Lib_FrmCons3::FilaSeleccionada() const {
    const QList<QTreeWidgetItem*> seleccion = ListView1->selectedItems();
    return seleccion.isEmpty() ? nullptr : seleccion.first();
}
