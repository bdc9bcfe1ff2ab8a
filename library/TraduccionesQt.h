// Qt's own texts in the user's language: the standard buttons ("Sí", "No", "Cancelar"), the file
// dialog and every other text Qt itself shows, from Qt's installed translations (the Debian
// package qt6-translations-l10n puts them in QLibraryInfo's translations folder).
#pragma once

#include <QString>

class QCoreApplication;

namespace TraduccionesQt {

// Installs Qt's translation for the user's language (QLocale's, from LANG and LC_*) in the
// application; returns the file loaded, empty when there is none for that language (Qt then
// speaks English, as it does for an English-speaking user).
QString Cargar(QCoreApplication& aplicacion);

} // namespace TraduccionesQt
