// The schedule of fixed assets (CuadroBienes) as a table: its titles and cells, printed as text,
// and written as a workbook through the program's writer (sheet "Cuadro", and "Cuadro
// reexpresado" when restated): the titles in the first row, one row per account, amounts as
// number cells with two decimals, the total row last. Amounts read 1.234.567,89, negative ones
// in parentheses; a figure not known reads "No se conoce".
#pragma once

#include "CuadroBienes.h"

#include <QStringList>

class InformeCuadro {
  public:
    static const QString HojaHistorica, HojaReexpresada;

    static const QStringList& Titulos();
    // The amount in the users' form: 1.234.567,89; (1.234,50) when negative.
    static QString Importe(qint64 diezmilesimos);
    // The row's cells as texts, in the order of Titulos().
    static QStringList Celdas(const FilaCuadro& fila);
    // The row's figures (ten-thousandths) in the order of the titles after "Rubro"; none where
    // the figure is not known.
    static QList<std::optional<qint64>> Cifras(const FilaCuadro& fila);
    // The heading: "Cuadro de bienes de uso del ejercicio 2025 (01/01/2025 al 31/12/2025)".
    static QString Titulo(const CuadroBienes& cuadro);
    // The restated heading: its closing month and index.
    static QString TituloReexpresado(const CuadroBienes& cuadro, const QString& serie);
    // Heading, table and note; the restated schedule after it when there is one.
    static QString Texto(const CuadroBienes& cuadro, const QString& serie = {});
    // cuadro-bienes-2025.xlsx
    static QString NombreArchivo(int ejercicio);
    // Where the workbook goes: the file given (.xlsx), or in the folder given; without either,
    // in the user's documents folder. The PDF goes beside it with the same name.
    static QString Ruta(int ejercicio, const QString& junto = {});
    static QString RutaPdf(const QString& rutaPlanilla);
    // False, with *error, when the file cannot be written.
    static bool EscribirPlanilla(const CuadroBienes& cuadro, const QString& ruta, QString* error);
};
