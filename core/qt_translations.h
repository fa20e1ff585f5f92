#pragma once
// Qt's own texts in Italian, from Qt's translations: the standard buttons ("Sì", "No",
// "Annulla") and the texts of Qt's dialogs, as the file dialog's question before it replaces a file.
#include <QString>

namespace core {

// Qt's Italian catalogue, qtbase_it.qm in Qt's translations folder.
QString QtItalianTranslationsFile();

// Installs the catalogue in the application once for the run; false when it is not there (Qt's
// texts then stay in English).
bool InstallQtItalianTranslations();

}  // namespace core
