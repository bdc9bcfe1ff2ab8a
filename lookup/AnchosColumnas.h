// "CONSULTASLEN.KVD" in the user's configuration folder: the column widths of the list lookup, one line per
// table, "TABLE","1440|2880|" + CR LF (widths in twips, each followed by "|"). It is rewritten
// through "CONSULTASLEN.AUX" in the same folder.
#pragma once

#include <QString>
#include <QStringList>

class AnchosColumnas {
public:
    static QString NombreArchivo() { return QStringLiteral("CONSULTASLEN.KVD"); }
    static QString NombreAuxiliar() { return QStringLiteral("CONSULTASLEN.AUX"); }

    // The widths texts of the lines of `tabla` (letter case ignored), in file order; none when
    // the file is missing or unreadable. Lines that do not read as two fields are passed over.
    static QStringList Leer(const QString& archivo, const QString& tabla);
    // Keeps the other tables' lines, writes the line of `tabla` with `anchos` last, and puts the
    // result in place of the file. False when a step failed (the file is then as it was, or the
    // new content stays in the auxiliary file).
    static bool Escribir(const QString& archivo, const QString& auxiliar, const QString& tabla, const QString& anchos);
    // The text of the widths: each width as a whole number followed by "|".
    static QString TextoAnchos(const QList<double>& anchos);
    // The table name and the widths text of one line; false when it does not read as such.
    static bool LeerLinea(const QString& linea, QString& tabla, QString& anchos);
};
