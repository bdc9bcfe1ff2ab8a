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
    // The fraction (time of day) is dropped.
    static QDate FechaDeSerie(double serie, bool sistema1904 = false);

    // What a workbook reader says of the sheet it chose (pedida: the name asked for, or empty),
    // and when there is none to read (nombres: the sheets the file has).
    static QString HojaLeida(const QString& nombre, const QString& pedida);
    static QString HojaNoHallada(const QString& ruta, const QString& pedida, const QStringList& nombres);
    // What a DTD at the head of an XML part declares that the reader cannot honour: an external
    // entity, whose references the XML reader leaves out of the text without a word. Empty when
    // there is none (or the reader is not on a DTD).
    static QString EntidadExterna(const QXmlStreamReader& r, const QString& ruta);

    // Separates the header from the data: the first row with something in it is the header.
    static void SepararEncabezado(QList<FilaHoja>& filas, Hoja& hoja);
};
