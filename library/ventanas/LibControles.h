// Field binding and keyboard navigation of the utility library.
//
// Binding convention: an editor field is a widget carrying the dynamic properties
//   "DataField" (QString) - the column it shows, compared ignoring letter case;
//   "Tag"       (QString) - free text the windows use (for example the lookup a field opens).
// A control array is any sequence of widget pointers (QList, std::vector, ...) addressed by index.
//
// Advance keys: Enter, Return and the keypad Enter (and the plain character code 13). The
// arrow keys are not advance keys: the multi-line description field needs them to move
// between its lines. Tab moves on by itself through the window's focus chain.
#pragma once

#include "ErrorEjecucion.h"

#include <QChar>
#include <QString>

#include <iterator>

class QObject;
class QWidget;

class LibControles {
public:
    // The index of the element whose "DataField" equals the column, ignoring case; -1 when none.
    template <class Campos>
    static int IndiceCampo(const QString& columna, const Campos& campos) {
        int indice = 0;
        for (const auto* campo : campos) {
            if (EstaEnlazado(campo, columna)) return indice;
            ++indice;
        }
        return -1;
    }
    // The element bound to the column; raises error 340 when the array has none.
    template <class Campos>
    static auto Campo(const QString& columna, const Campos& campos) {
        const int indice = IndiceCampo(columna, campos);
        if (indice < 0) throw SinElemento(columna);
        return *std::next(std::begin(campos), indice);
    }
    static bool EstaEnlazado(const QObject* campo, const QString& columna);
    static QString DataField(const QObject* campo);
    static QString Tag(const QObject* campo);

    // Whether the key (a Qt key code) moves on to the next field.
    static bool EsTeclaAvance(int codigoTecla);
    // Moves the focus from the field that has it to the next enabled, visible field of the same
    // window in tab order. Returns whether the focus moved.
    static bool Avanzar(int codigoTecla);
    static bool Avanzar(QWidget* desde);
    // The character to type into the field; the fields of the suite take every character as is.
    static QChar FiltrarTecla(QWidget* campo, QChar caracter);
    // A field getting the focus: with seleccionar, a text box has its whole text selected so
    // that typing replaces it.
    static void AlEntrar(QWidget* campo, bool seleccionar = true);

private:
    static ErrorEjecucion SinElemento(const QString& columna);
};
