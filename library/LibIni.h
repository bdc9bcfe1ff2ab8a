// Settings files of the workstation ("HT520p.INI" and the like), read by hand.
//
// A relative file name is looked up in the program's folder, then in the current folder; the
// name is matched ignoring letter case when no file has it exactly. "\" in the name is taken as
// a folder separator. Sections "[name]" and keys "key=value" are matched ignoring letter case
// and surrounding blanks; section names may hold any character but "]" (the suite writes
// "MACHINE|USER"). Lines starting with ";" or "#" are comments. A value keeps everything after
// the first "=", trimmed, without one pair of enclosing double quotes. The file is read as
// UTF-8, or as Windows-1252 when it is not valid UTF-8.
#pragma once

#include <QString>

class LibIni {
public:
    // The value of the key, or the default when the file, the section or the key is missing.
    static QString Leer(const QString& archivo, const QString& seccion, const QString& clave,
                        const QString& predeterminado = {});
    // Where Leer reads a file name; "" when it finds no such file.
    static QString Ubicar(const QString& archivo);
};
