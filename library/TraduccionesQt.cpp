/*
 * Loads Qt's own translation for the current locale into a translator owned by the application and
 * installs it, reporting which file was loaded.
 */
#include "TraduccionesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace TraduccionesQt {

QString Cargar(QCoreApplication& aplicacion) {
    auto* traductor = new QTranslator(&aplicacion);
    // "qtbase_es_AR.qm", else "qtbase_es.qm", ...
    if (!traductor->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(traductor)) {
        // Freed at once rather than left to the application, its parent.
        delete traductor;
        return {};
    }
    return traductor->filePath();
}

} // namespace TraduccionesQt
