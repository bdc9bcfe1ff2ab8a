// A database session for the lookup tests: a fresh demo database (SQLite or PostgreSQL), the
// session connected to it as an administrator, the program folder in a temporary directory, and
// the row limit left unconfigured (1000) unless a test sets it.
#pragma once

#include "BaseDePrueba.h"
#include "SesionDePrueba.h"
#include "CNStuffContable.h"
#include "DB_Dll.h"

#include <QDir>
#include <QTemporaryDir>

struct SesionConsulta : SesionDePrueba {
    explicit SesionConsulta(BaseDePrueba::Motor motor) : SesionDePrueba(motor) {
        // SQLite has no logins: the session is the demo's user, as the program's start.
        if (motor == BaseDePrueba::Motor::SQLite) db.gUsuario = QStringLiteral("DEMO");
        base.Ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '' WHERE CLAVE = 'TopConsArt'"));
        CNStuffContable::CarpetaAplicacion = QDir::toNativeSeparators(dir.path()) + u'\\';
    }
    // The program folder as the suite writes it, ending in "\".
    QString Carpeta() const { return CNStuffContable::CarpetaAplicacion; }
    QString Ruta(const QString& archivo) const { return dir.filePath(archivo); }
};

#include "Lib_FrmCons3.h"

#include <QTest>
#include <functional>
#include <memory>

// The list window over a statement, loaded as the request loads it, with the properties a test
// sets before loading.
inline std::unique_ptr<Lib_FrmCons3> AbrirLista(SesionConsulta& s, const QString& sql,
                                                const std::function<void(Lib_FrmCons3&)>& preparar = {}) {
    auto v = std::make_unique<Lib_FrmCons3>(&s.db);
    v->SQL = sql;
    if (preparar) preparar(*v);
    v->Cargar();
    return v;
}

// Shows the window as the modal call would and waits until it takes keys.
inline void MostrarVentana(QWidget* v) {
    v->show();
    v->activateWindow();
    if (!QTest::qWaitForWindowActive(v)) qWarning("la ventana no se activó");
}
