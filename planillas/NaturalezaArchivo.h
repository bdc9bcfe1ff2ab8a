// What a path given for the initial load really is, said before it is read: a folder, a
// device, a pipe, an old binary workbook, a workbook locked with a password, a workbook under a
// CSV name. The readers then meet only the files they can read, and the user learns what the
// file is instead of a generic failure.
#pragma once

#include <QString>

namespace NaturalezaArchivo {

// What the extension names: an Office Open XML workbook (.xlsx, .xlsm), an OpenDocument
// spreadsheet (.ods), a CSV text (.csv, .txt), or none of the files read.
enum class Formato { Ninguno, Xlsx, Ods, Csv };
// The format of an extension (without the dot, letter case ignored).
Formato PorExtension(const QString& extension);
// The extensions read, as a file chooser's patterns ("*.xlsx *.xlsm *.ods *.csv *.txt").
QString Patrones();

// Why the path is no file to read: it does not exist (or is a link that leads back to itself, or
// a name whose bytes were no UTF-8), or it is a folder, a device, a pipe (FIFO) or a socket.
// Empty for a regular file (a link is followed).
QString NoEsArchivoComun(const QString& ruta);

// What the first bytes say against the extension (lower case, without the dot): an Excel
// 97-2003 workbook (.xls), a workbook encrypted with a password, a zip container given as
// CSV. Empty when the content may be what the extension says.
QString ContenidoDistinto(const QString& ruta, const QString& extension);

} // namespace NaturalezaArchivo
