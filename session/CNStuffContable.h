// The session module: the process-wide values set once at start-up, the shared database
// session, and the module procedures every window uses: start-up, the user's settings and the
// access record, the configuration reader and small helpers, the module's error report, skins,
// icons and the starting of other programs of the suite.
//
// The procedures are split by concern: CNStuffContable_Inicio.cpp (start-up),
// CNStuffContable_Acceso.cpp (user settings and access record), CNStuffContable_Cfg.cpp
// (configuration reader), CNStuffContable_Utilidades.cpp (key filter, voucher number, date and
// time formats, file test), CNStuffContable_Errores.cpp (error report),
// CNStuffContable_Modulos.cpp (the program's folder, launching); the skin and icon of a window
// live with the windows (session/ventanas/CNStuffContable_Apariencia.h).
#pragma once

#include "ErrorEjecucion.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class DB_Dll;

namespace CNStuffContable {

// ---- values set by start-up (all empty/False before it runs) ----
extern QString CarpetaAplicacion;  // the program's folder, ending in "\"
extern QString UsuarioLogeado;
extern bool FlatToolbars;
extern QString PeriodoActual;      // the active fiscal year (configuration key "PERIODO")
extern QString UNegocioUsuario;    // the user's business unit, 4 characters
extern bool EscribeSoloMayusculas;
extern bool Confidencialidad;
extern bool BloqueoActivo;
extern QString ParametroAdicional;
extern QString MenuOrigen;
extern QString Caja;
extern QVariant IdAcceso;          // ID of this start's Control_Acceso row

// The one database session of the process, created on first use.
DB_Dll& DB();

// ---- start-up ----
// Turns the command line into a connected session. The first form takes the program's own
// arguments (joined with blanks) and the process-wide session. When no connection can be made
// the program ends through db.TerminarPrograma (tests replace it; start-up then returns): status 1
// when the user chose not to try again, 2 when it failed (no connection, no suite tables, a
// database user without rights on the suite's tables).
void InicioSistema();
void InicioSistema(const QString& LineaComando, DB_Dll& db);

// ---- user settings and access record ----
void IniContable(DB_Dll& db = DB());
// Appends this start's row to Control_Acceso. With Avisar, a user without a task for this
// program is told so and the program ends.
void ControlAcceso(const QString& Formulario, bool Avisar, DB_Dll& db = DB());

// ---- configuration reader ----
// VALOR of the key in TA_CONFIGURACION; " " (one blank) when the key does not exist; "" after
// an error the user did not ignore. ValorAux receives VALORAUX.
QString Cfg(const QString& Clave, QString& ValorAux, DB_Dll& db = DB());
QString Cfg(const QString& Clave);

// ---- small shared helpers ----
// The key filter of entry fields: while EscribeSoloMayusculas is on, letters (Ñ/ñ included)
// come out in upper case; accented letters, digits and the rest come out as typed.
char16_t FiltrarMayusculas(char16_t KeyAscii);
// "0001-00001234" followed by the first character of the letter.
QString NumeroComprobante(const QString& Sucursal, const QString& Numero, const QString& Letra);
QString FormatoFecha();   // "dd/mm/yy"
QString FormatoHora();    // "hh:mm"
// A moment written with the suite's date/time patterns (FormatoFecha, FormatoHora): d dd m mm
// (month, or minutes right after an hour) n nn yy yyyy h hh s ss; other characters as they are.
QString AplicarFormato(const QDateTime& momento, const QString& patron);
// Whether the file can be opened for reading (a folder cannot).
bool ExisteArchivo(const QString& Ruta);

// ---- error report of the windows and the module ----
// Shows the error with the buttons (Abort/Retry/Ignore with the critical icon when none) and
// logs it to the user's "ZKERR.LOG" (RutaRegistroErrores). 4 retry, 5 go on, anything else leave.
qint16 ReportarError(const ErrorEjecucion& CodErr, const QVariant& Botones = {}, const QVariant& Rutina = {});

// ---- launching (the appearance of a window is in session/ventanas/CNStuffContable_Apariencia.h) ----
// The program's folder ending in "\" (before start-up, the executable's folder).
QString CarpetaPrograma();
// Starts "SHELL:<program>" from the program's folder with the current connection on its
// command line; IdProceso gets its process number, 0 (and a message) when it did not start.
void EjecutarModulo(const QString& Programa, const QString& Adicional, qint32& IdProceso, DB_Dll& db = DB());

} // namespace CNStuffContable
