// Reads one sheet of a spreadsheet file for the initial load (the first visible one, or the one
// named), chosen by the file's extension: .xlsx (Office Open XML workbook), .ods (OpenDocument
// spreadsheet) or .csv. The first row that holds anything is the header; the rows after it are
// the data, each with the row number a spreadsheet program shows for it. A file that cannot be
// read gives a sheet with its error set: one that is no regular file, whose content is not what
// its extension says, or that goes past a limit of LimitesLectura.
#pragma once

#include "Hoja.h"

class QIODevice;
class QXmlStreamReader;

class LectorHoja {
  public:
    // hoja: the sheet to read by name (letter case ignored); empty: the first visible one.
    static Hoja Leer(const QString& ruta, const QString& hoja = {});
    // The extensions read, for a file chooser's filter.
    static QString FiltroArchivos();

    // The parts, used by Leer and by the tests.
    static Hoja LeerXlsx(const QString& ruta, const QString& hoja = {});
    static Hoja LeerOds(const QString& ruta, const QString& hoja = {});
    // The same from a device holding the container (nombre: how messages name it).
    static Hoja LeerXlsx(QIODevice& dispositivo, const QString& nombre, const QString& hoja = {});
    static Hoja LeerOds(QIODevice& dispositivo, const QString& nombre, const QString& hoja = {});
    static Hoja LeerCsv(const QString& ruta);
    static Hoja LeerCsv(const QByteArray& contenido);

    // Spreadsheet serial day numbers: 1 is 01/01/1900 in the 1900 system (whose day 60 is the
    // 29/02/1900 that never was, so it gives no date), 0 is 01/01/1904 in the 1904 system.
    // The time of day is dropped after rounding to the second, as spreadsheet programs show a
    // date: 46085.999999999 is the next day.
    static QDate FechaDeSerie(double serie, bool sistema1904 = false);

    // A number as the file stores it ("1.234567890123456E+15", "-0.5") in plain decimal with
    // every digit ("1234567890123456"); empty when the text is no such number.
    static QString DecimalCompleto(QStringView almacenado);
    // The refusal of a formula cell whose result the file does not keep (columna 0-based), or
    // whose kept result the workbook itself asks to compute again when it is opened.
    static QString FormulaSinResultado(qint64 columna, qint64 fila);
    static QString FormulaARecalcular(qint64 columna, qint64 fila);

    // What a workbook reader says of the sheet it chose (pedida: the name asked for, or empty),
    // and when there is none to read (nombres: the sheets the file has).
    static QString HojaLeida(const QString& nombre, const QString& pedida);
    static QString HojaNoHallada(const QString& ruta, const QString& pedida, const QStringList& nombres);
    // What a DTD at the head of an XML part declares that the reader cannot honour: an external
    // entity, whose references the XML reader leaves out of the text without a word. Empty when
    // there is none (or the reader is not on a DTD).
    static QString EntidadExterna(const QXmlStreamReader& r, const QString& ruta);

    // Why a zip container cannot be read as one file: what ContenedorZip finds, said of the file
    // (nombre). Empty when there is nothing against it.
    static QString ContenedorDudoso(QIODevice& dispositivo, const QString& nombre);

    // Says in the sheet's assumptions which hidden rows (their numbers) and hidden columns (0-based,
    // those that hold something) were read as the others are.
    static void DecirOcultas(Hoja& hoja, const QList<int>& filas, const QList<qint64>& columnas);

    // Separates the header from the data: the first row with something in it is the header. A
    // sheet with nothing in it is refused naming it and the file's other sheets (nombres).
    static void SepararEncabezado(QList<FilaHoja>& filas, Hoja& hoja, const QString& nombre = {},
                                  const QStringList& nombres = {});
};
