// The program's launcher on the user's desktop: a freedesktop ".desktop" file that starts the
// program with the given arguments. The arguments carry the connection's server and database
// only; the program asks for the user and the password when it starts.
#pragma once

#include <QString>
#include <QStringList>

class AccesoDirecto {
  public:
    // The launcher's fixed file name.
    static QString NombreArchivo() { return QStringLiteral("bienesdeuso.desktop"); }
    // The user's desktop folder.
    static QString CarpetaEscritorio();

    // The launcher's text: runs the program in its folder with the arguments; its icon is the
    // program's, "bienesdeuso.png" beside the program.
    static QString Contenido(const QString& programa, const QStringList& argumentos,
                             const QString& carpetaTrabajo);
    // One argument of the Exec key, quoted and escaped as the Desktop Entry format wants it.
    static QString ArgumentoExec(const QString& argumento);

    // Writes the launcher into the folder (created when missing), executable by its owner;
    // returns its path. Throws ErrorEjecucion 75 when it cannot be written.
    static QString Crear(const QString& carpetaEscritorio, const QString& programa,
                         const QStringList& argumentos);
};
