// The one way the program talks to the user modally: message and input boxes, the date and
// file choices, and showing a window modally. The data layer, the register engine and the windows
// ask through Dialogo(); the window implementation (library/ventanas/DialogosQt) shows real
// dialogs, tests install a scripted one.
#pragma once

#include <QString>

class QDialog;

// Message-box styles and answers with the suite's numbers.
namespace Estilo {
constexpr int SoloAceptar = 0, AceptarCancelar = 1, AnularReintentarIgnorar = 2, SiNoCancelar = 3, SiNo = 4,
              ReintentarCancelar = 5;
constexpr int Critico = 16, Pregunta = 32, Exclamacion = 48, Informacion = 64;
constexpr int BotonDefecto2 = 256, BotonDefecto3 = 512;   // which button Enter presses
constexpr int MascaraBotones = 7, MascaraIcono = 0x70, MascaraDefecto = 0x300;
} // namespace Estilo

class Dialogos {
public:
    virtual ~Dialogos() = default;
    // Returns the answer: 1 Aceptar, 2 Cancelar, 3 Anular, 4 Reintentar, 5 Ignorar, 6 Si, 7 No.
    // An empty title means the application's default title.
    virtual int Mensaje(const QString& texto, int estilo = Estilo::SoloAceptar, const QString& titulo = {}) = 0;
    // The typed text; the empty text when cancelled.
    virtual QString Entrada(const QString& indicacion, const QString& titulo = {}, const QString& inicial = {}) = 0;
    // A date chosen in a calendar as dd/MM/yyyy, starting at the given text when it is a date;
    // the empty text when cancelled.
    virtual QString Fecha(const QString& inicial) = 0;
    // A file chosen for opening; *cancelado tells whether the user cancelled.
    virtual QString Archivo(const QString& titulo, const QString& filtro, bool* cancelado) = 0;
    // Shows a window modally and returns its result code.
    virtual int Modal(QDialog* ventana) = 0;

    static QString TituloAplicacion();
};

// The dialogs in use: the ones installed last, else the program's own; a program that gave none
// answers every question on the spot (DialogosSinPantalla).
Dialogos& Dialogo();
// Installs another implementation for a while (tests, a run nobody can watch); nullptr goes back
// to the program's own. Not owned.
void InstalarDialogos(Dialogos* dialogos);
// The program's own dialogs, given once at start-up: a program with windows gives the window
// implementation (DialogosQt, library/ventanas), which this library never links. Not owned.
void InstalarDialogosDelPrograma(Dialogos* dialogos);
