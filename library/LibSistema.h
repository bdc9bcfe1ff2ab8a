// Machine, user and folders of the workstation, and the common preparation of a window.
#pragma once

#include <QString>

class QWidget;

class LibSistema {
public:
    // The workstation's host name.
    static QString NombreEquipo();
    // The logged-in user: USER, else LOGNAME, else the account of the process.
    static QString NombreUsuario();
    // The temporary folder, ending in "/": TEMP, TMP or TMPDIR when set, else the system's.
    static QString DirectorioTemporal();
    // Gives a window without a title the application's title. Defined with the widgets
    // (library/ventanas, bdu_library_ventanas): only windows call it.
    static void PrepararVentana(QWidget* ventana);
};
