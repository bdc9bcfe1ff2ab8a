// The program's launcher on the user's desktop: a freedesktop ".desktop" file that starts the
// program with the given arguments. The arguments carry the connection's server, database and
// user, never the password (the program finds it in the user's password file, or asks for it).
// Each database gets its own launcher, named after it.
#pragma once

#include <QString>
#include <QStringList>

class AccesoDirecto {
  public:
    // The launcher's file name for a database: "bienesdeuso-<database>.desktop", the database
    // (a SQLite file: its name without folder and extension) with every character other than
    // letters, digits, "-", "_" and "." written "_"; "bienesdeuso.desktop" without a database.
    static QString NombreArchivo(const QString& baseDeDatos);
    // The user's desktop folder.
    static QString CarpetaEscritorio();

    // The launcher's text: runs the program in its folder with the arguments; its icon is the
    // program's, "bienesdeuso.png" beside the program.
    static QString Contenido(const QString& programa, const QStringList& argumentos,
                             const QString& carpetaTrabajo, const QString& baseDeDatos = {});
    // One argument of the Exec key, quoted and escaped as the Desktop Entry format wants it.
    static QString ArgumentoExec(const QString& argumento);

    // Writes the launcher of the database into the folder (created when missing), executable
    // by its owner, replacing one of the same name; returns its path. Throws ErrorEjecucion 75
    // when it cannot be written.
    static QString Crear(const QString& carpetaEscritorio, const QString& programa,
                         const QStringList& argumentos, const QString& baseDeDatos = {});
};
