// The one description of the asset editor's fields. Each row says, for one field: the column it
// is bound to, the control element that shows it, its place in the tab order (which is the order
// the fields are filled in, and the order of the spreadsheet's columns), its maximum length, its
// lookup, whether it belongs to the depreciation sheet, in which of the editor's states it is
// open to entry, and its title in the initial-load spreadsheet with the other titles taken for
// it. The engine's field lists, the editor's bindings, tab order and enabled states, and the
// batch load's columns are all read from here.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct CampoCatalogo {
    // What a spreadsheet cell of the field holds.
    enum class Clase { Texto, Numero, Fecha };
    // The editor's frame that holds the field.
    enum class Marco { Cabecera, DatosCompra, DatosAdic, Novedades, Planilla };
    // The editor's states in which the field is open to entry (bits of abierto): as the editor
    // is prepared for the next asset (Datos_CargaInicial), for a new asset and for an existing
    // one (Habilita_BienDeUso), and once a write-off date switched to write-off.
    enum Estado { AlIniciar = 1, Alta = 2, Novedad = 4, Baja = 8 };
    // Whether and how the initial-load spreadsheet carries the field.
    enum class Carga { No, Opcional, Requerida };

    const char* columna;   // the bound column in capitals: the engine's name of the field
    const char* dataField; // the binding as the form writes it ("Cuenta_Contable")
    const char* control;   // the control array: "txtbuso" or "txtCalculo"
    int indice;            // the element of that array
    int largo;             // maximum length in characters; 0: no limit
    const char* tag;       // the lookup or entry help (Tag); "" for none
    Marco marco;
    int abierto;        // Estado bits
    bool oculto;        // never shown in the initial load (the residual value)
    const char* titulo; // the spreadsheet's title; for a field it lacks, the editor's caption
    Clase clase;
    Carga carga;
    QStringList sinonimos; // other titles the load takes for the column, as users write them

    bool planilla() const { return marco == Marco::Planilla; }
    bool abiertoEn(int estados) const { return (abierto & estados) != 0; }
    QString Columna() const { return QString::fromLatin1(columna); }
    QString Titulo() const { return QString::fromUtf8(titulo); }
};

namespace CatalogoCampos {

// Every field in the editor's tab order: the asset fields, then the depreciation sheet.
const QList<CampoCatalogo>& Todos();
// The field of a column (letter case and edge blanks ignored); nullptr for none.
const CampoCatalogo* Campo(const QString& columna);
// The columns of one control array ("txtbuso" or "txtCalculo") in its index order, or in tab order.
const QStringList& PorIndice(const char* control);
const QStringList& EnOrden(const char* control);

} // namespace CatalogoCampos
