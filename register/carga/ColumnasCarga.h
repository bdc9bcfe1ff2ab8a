// The columns of the initial-load spreadsheet: which editor field each one fills, found by its
// Spanish title (the editor's label, with or without accents, letter case, colons or the
// "Nº"), and how each cell becomes the text the editor would hold in that field. The columns,
// their titles and the other titles taken for them are the field catalogue's (CatalogoCampos).
#pragma once

#include "CatalogoCampos.h"
#include "Hoja.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class ColumnasCarga {
  public:
    using Clase = CampoCatalogo::Clase;

    struct Columna {
        const char* campo;  // the editor field it fills (its column name)
        const char* titulo; // the title in the template
        Clase clase;
        bool requerida;       // the file must have it
        bool planilla;        // part of the opening depreciation sheet
        QStringList alias;    // other titles taken for it, normalised
    };

    // Every column the load knows, in the template's order (the editor's tab order).
    static const QList<Columna>& Todas();
    // The column for a field name (letter case ignored); nullptr when there is none.
    static const Columna* DeCampo(const QString& campo);
    // A title reduced for comparison: no accents, lower case, "nº"/"n°"/"no."/"nro" and
    // punctuation dropped, single blanks, the common abbreviations written out ("Cta." cuenta,
    // "Unid." unidad, "Amort."/"Amortización" depreciación, "Acum." acumulada, "Ejerc."
    // ejercicio).
    static QString Normalizar(const QString& titulo);

    // Finds the columns in the header row. Titles not recognised are listed in ignorados (their
    // places in posicionesIgnoradas); required columns the file lacks in faltantes; a field
    // named twice in repetidos (the field each one fills in camposRepetidos, its place in
    // posicionesRepetidas).
    void Ubicar(const FilaHoja& encabezado);
    QStringList ignorados, faltantes, repetidos, camposRepetidos;
    QList<int> posicionesIgnoradas, posicionesRepetidas;
    // Every title the load accepts for a column: the template's, then the other forms.
    static QStringList TitulosAceptados();
    // Position in the row of each field found (field name upper case → cell index).
    QMap<QString, int> posiciones;
    // The title the file gives to the field's column (for the report); the template's title
    // when the file has no such column.
    QString TituloEnArchivo(const QString& campo) const;
    bool Tiene(const QString& campo) const { return posiciones.contains(campo.toUpper()); }
    bool TienePlanilla() const;

  private:
    QMap<QString, QString> titulos_;
};
