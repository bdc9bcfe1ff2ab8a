// Tests of what a user who is not root meets (an installed program, files the user may or may
// not write): the test process becomes the unprivileged user "nobody" before anything else, with
// a home folder of its own, and the users' locale. Run as another user already, it keeps that
// user and only gets the fresh home folder.
//
//     BDU_MAIN_USUARIO_COMUN(PruebaX)   // instead of QTEST_MAIN
#pragma once

#include <QApplication>
#include <QTest>

namespace UsuarioComun {

// Drops root (when root) and points HOME to a new empty folder of the user; XDG_CONFIG_HOME and
// XDG_STATE_HOME are unset, so that the defaults under HOME apply. False, with the reason on
// the standard error, when it cannot.
bool Asumir();
// The home folder Asumir made.
QString Casa();

} // namespace UsuarioComun

#define BDU_MAIN_USUARIO_COMUN(Clase)                                                                        \
    int main(int argc, char** argv) {                                                                        \
        if (!UsuarioComun::Asumir()) return 1;                                                               \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        Clase prueba;                                                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&prueba, argc, argv);                                                            \
    }
