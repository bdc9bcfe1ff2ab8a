// Shared fixture of the editor's tests: a database session on a fresh demo database (SQLite or
// PostgreSQL) with the session values the editor reads, the editor opened as the program opens
// it (offscreen, shown and active), and typing into a field the way the operator does.
#pragma once

#include "BaseDePrueba.h"
#include "CNStuffContable.h"
#include "DB_Dll.h"
#include "FrmQeltrano.h"
#include "SesionDelRegistro.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The editor as the process opens it, on an already connected session.
inline std::unique_ptr<FrmQeltrano> AbrirEditor(DB_Dll& db, int* terminaciones = nullptr) {
    auto w = std::make_unique<FrmQeltrano>(db);
    w->IniciarSesion = nullptr;
    w->TerminarPrograma = [terminaciones] {
        if (terminaciones) ++*terminaciones;
    };
    w->Form_Load();
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get())) qWarning("la ventana no se activó");
    return w;
}

// Types the text key by key into the widget, accented letters and Ñ included.
inline void Teclear(QWidget* campo, const QString& texto) {
    for (const QChar c : texto) {
        if (c.unicode() < 128) {
            QTest::keyClick(campo, char(c.unicode()));
            continue;
        }
        // a Latin-1 letter's key code is its upper-case code
        QTest::sendKeyEvent(QTest::Click, campo, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// Types the text into the field (replacing what it holds) and presses Enter.
inline void Escribir(QLineEdit* campo, const QString& texto, Qt::Key tecla = Qt::Key_Return) {
    campo->setFocus(Qt::OtherFocusReason);
    campo->selectAll();
    if (texto.isEmpty())
        QTest::keyClick(campo, Qt::Key_Delete);
    else
        Teclear(campo, texto);
    QTest::keyClick(campo, tecla);
}

inline bool Habilitado(const QWidget* w) {
    return !w->testAttribute(Qt::WA_Disabled);
}
