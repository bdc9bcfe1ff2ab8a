// Searching and keys in the list lookup window: finding as you type in the search boxes, F5
// narrowing the statement, "&Nueva Busqueda", the list's keys (Enter, quantities, typing into
// the last search box), F12 reporting a shortage, and sorting by a header click.
#include "Lib_FrmCons3.h"

#include "CNStuffContable.h"
#include "CodigoTecla.h"
#include "ComillasSQL.h"
#include "DB_Dll.h"
#include "Dialogos.h"
#include "FilasConsulta.h"
#include "LibFunciones.h"
#include "Pasos.h"
#include "RefinarConsulta.h"
#include "TextoConsulta.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QDateTime>
#include <QHeaderView>
#include <QTreeView>

using namespace TextoConsulta;

namespace {

// The header of the quantity column of article lists.
QString TituloCantidad() { return QStringLiteral("**") + QStringLiteral("Cantidad") + QStringLiteral("**"); }

// A quantity with one decimal ("########0.0"), in the regional format.
QString UnDecimal(double valor) {
    return QString::number(valor, 'f', 1).replace(u'.', LibFunciones::SeparadorDecimal());
}

} // namespace

qint32 Lib_FrmCons3::Busqueda(qint32 Clave, const QString& QueValor) {
    // Only the leading blanks of a cell matter for "starts with".
    return filas_->PrimeraQueEmpieza(Clave < 1 ? 0 : Clave, Recortar(QueValor)) + 1;
}

void Lib_FrmCons3::CmbSearch_Change(int indice) {
    try {
        QComboBox* caja = CmbSearch(indice);
        if (!caja) return;
        const QString texto = Recortar(caja->currentText());
        const qint32 columna = LibFunciones::AEntero(QString::number(indice));
        qint32 fila = Busqueda(columna, texto);
        // A text that starts no value of its column (a code typed where the list searches the
        // descriptions) is looked for in the other columns; the first where it starts a value
        // takes it over in its own box, which goes on receiving what is typed.
        const int otra = fila == 0 && !texto.isEmpty() ? ColumnaQueEmpieza(texto) : -1;
        if (otra >= 0) {
            CambiarDeCaja(indice, otra);
            return;
        }
        MostrarSinCoincidencia(fila == 0 && !texto.isEmpty() ? texto : QString());
        if (fila != 0) SeleccionarFila(fila - 1);
    } catch (const ErrorEjecucion&) {
    }
}

int Lib_FrmCons3::ColumnaQueEmpieza(const QString& texto) const {
    for (int c = 0; c < CantidadCajas() && c < filas_->Columnas(); ++c)
        if (filas_->PrimeraQueEmpieza(c, texto) >= 0) return c;
    return -1;
}

void Lib_FrmCons3::CambiarDeCaja(int desde, int hacia) {
    QComboBox* origen = CmbSearch(desde);
    QComboBox* destino = CmbSearch(hacia);
    const QString texto = origen->currentText();
    const bool teniaFoco = origen->hasFocus() || origen->lineEdit()->hasFocus();
    {
        const QSignalBlocker quieta(origen->lineEdit());
        origen->setEditText(QString());
    }
    cajaActual_ = hacia;
    destino->setEditText(texto);
    if (teniaFoco) {
        destino->setFocus();
        destino->lineEdit()->end(false);
    }
}

void Lib_FrmCons3::MostrarSinCoincidencia(const QString& texto) {
    sinCoincidencia_ = texto;
    QPalette paleta = Label1->palette();
    paleta.setColor(QPalette::WindowText, texto.isEmpty() ? palette().color(QPalette::WindowText) : QColor(Qt::red));
    Label1->setPalette(paleta);
    Label1->setText(texto.isEmpty() ? QStringLiteral("CONSULTA") : TextoSinCoincidencia(texto));
}

QString Lib_FrmCons3::TextoSinCoincidencia(const QString& texto) {
    return QStringLiteral("Ninguna fila comienza con \"") + texto + QStringLiteral("\"");
}

void Lib_FrmCons3::CmbSearch_F5(int indice) {
    QComboBox* caja = CmbSearch(indice);
    if (!caja) return;
    QString texto = caja->currentText();
    SQL = RefinarConsulta::SentenciaAcotada(SQL, sqlBase_, colaOrden_, columnasCajas_.value(indice), texto,
                                            CfgUsaConsultaLIKE);
    if (!CfgUsaConsultaLIKE) caja->setEditText(texto);
    caja->setEditText(QString());
    sqlBase_ = SQL;
    Form_Load();
}

void Lib_FrmCons3::CmdNueva_Click() {
    SQL = sqlOriginal_;
    Form_Load();
    if (QComboBox* caja = CmbSearch(0)) caja->setFocus();
}

bool Lib_FrmCons3::ListView1_KeyDown(int KeyCode, bool soloMayusculas, bool sinMayusculas) {
    if (KeyCode == CodigoTecla::Espacio && CheckBoxes) return false;
    if (KeyCode == CodigoTecla::Enter) {
        CmdAceptar_Click();
        return true;
    }
    const bool insertar = KeyCode == CodigoTecla::Insertar && UsaCantidades;
    const bool suprimir = KeyCode == CodigoTecla::Suprimir && UsaCantidades && sinMayusculas;
    if ((insertar && (soloMayusculas || sinMayusculas)) || suprimir) {
        // Everything the steps share lives as long as the steps run.
        int k = 0;
        int fila = -1;
        QString respuesta;
        auto subItem = [&] {
            if (fila < 0) throw ErrorEjecucion(91, QStringLiteral("Variable de objeto o bloque With no establecido"));
            if (k < 1 || k >= filas_->Columnas()) throw ErrorEjecucion(380, QStringLiteral("Valor de propiedad no válido"));
            return filas_->Texto(fila, k);
        };
        auto ponerSubItem = [&](const QString& texto) {
            subItem();
            filas_->PonerTexto(fila, k, texto);
        };
        std::vector<Paso> pasos = {
            [&] { k = IndiceColumna(TituloCantidad()) - 1; },
            [&] { fila = FilaSeleccionada(); },
        };
        if (insertar && soloMayusculas) {
            pasos.push_back([&] {
                respuesta = Dialogo().Entrada(QStringLiteral("Ingrese la Cantidad del Articulo..."),
                                              QStringLiteral("Carga de Datos"), subItem());
            });
            pasos.push_back([&] {
                const double cantidad = LibFunciones::Val(respuesta);
                ponerSubItem(cantidad == 0 ? QStringLiteral("0.00") : LibFunciones::FormatoImporte(cantidad));
            });
            pasos.push_back([&] { Marcar(fila, true); });
        } else if (insertar) {
            pasos.push_back([&] { ponerSubItem(UnDecimal(LibFunciones::Val(subItem()) + 1)); });
            pasos.push_back([&] { Marcar(fila, true); });
        } else {
            pasos.push_back([&] { ponerSubItem(UnDecimal(LibFunciones::Val(subItem()) - 1)); });
            pasos.push_back([&] {
                if (LibFunciones::Val(subItem()) <= 0) {
                    Marcar(fila, false);
                    ponerSubItem(QStringLiteral("0.00"));
                }
            });
        }
        EjecutarPasos(pasos, [](const ErrorEjecucion& e) {
            return CNStuffContable::ReportarError(e, QVariant(), QStringLiteral("ListView1_KeyDown"));
        });
        return true;
    }
    // Typing in the list goes on in the search box last used; the character is the one whose
    // code is the key code (keypad 1 to 9 thus give "a" to "i").
    if ((KeyCode >= 47 && KeyCode <= 93) || (KeyCode >= 97 && KeyCode <= 125) || KeyCode == CodigoTecla::Retroceso ||
        KeyCode == CodigoTecla::Espacio) {
        QComboBox* caja = CmbSearch(cajaActual_);
        if (!caja) return false;
        caja->setEditText(caja->currentText() + QChar(KeyCode));
        // the text may have moved to the box of the column where it starts a value
        if (QComboBox* actual = CmbSearch(cajaActual_)) caja = actual;
        caja->setFocus();
        return true;
    }
    return false;
}

void Lib_FrmCons3::ListView1_ColumnClick(int columna) {
    ordenActivo_ = true;
    columnaOrden_ = columna;
    sentidoOrden_ = sentidoOrden_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    ListView1->header()->setSortIndicatorShown(true);
    ListView1->header()->setSortIndicator(columnaOrden_, sentidoOrden_);
    filas_->sort(columnaOrden_, sentidoOrden_);
}

void Lib_FrmCons3::InformarFaltante() {
    // The report names a row: without a selected row there is nothing to report.
    const int fila = FilaSeleccionada();
    if (fila < 0) return;
    auto valor = [&](const QString& titulo) {
        const int c = IndiceColumna(titulo);
        return c == 0 ? QString() : filas_->Texto(fila, c - 1);
    };
    const QString articulo = Recortar(valor(QStringLiteral("idarticulo")));
    const QString descripcion = Recortar(valor(QStringLiteral("Descripcion")));
    const int respuesta = Dialogo().Mensaje(QStringLiteral("Desea informar el articulo ") + articulo + u' ' + descripcion +
                                                QStringLiteral("\r\n") + QStringLiteral("como un faltante de stock?"),
                                            Estilo::SiNo | Estilo::Pregunta, QStringLiteral("Atención!"));
    if (respuesta != Respuesta::Si) return;
    DB_Dll& db = sesion();
    db.EjecutaConsultaSQL(
        QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('") +
        ComillasDobladas(LibFunciones::ATexto(QDateTime::currentDateTime())) + QStringLiteral("','") +
        ComillasDobladas(LibFunciones::Rellenar(articulo, 25)) + QStringLiteral("','") + ComillasDobladas(descripcion) +
        QStringLiteral("','") + ComillasDobladas(db.gUsuario) + QStringLiteral("')"));
}
