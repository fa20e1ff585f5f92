#pragma once
// Windows of the program core that the main window's commands open and that are not built
// yet: the value tables of the archive fields and of the deadline codes, the named
// configurations, the choice and deletion of a user archive, the import of a parameters file,
// the language form, the update-folder hint and the manual. Each reaches the placeholder.
#include <QString>

#include "storage/archive_types.h"

namespace core {

// The value table of the archive field with that predefined field number, to view and edit.
void ShowFieldTable(storage::PArchivio archive, int predefinedField);
// The deadline codes of the archive (clients or suppliers), to view and edit.
void ShowDeadlineCodeTable(const QString& initial, storage::PArchivio archive);
// The named configurations chooser; the chosen file in fileName (empty when none was chosen).
void ChooseConfiguration(const QString& title, const QString& proposedName, const QString& folder,
                         const QString& extension, const QString& filter, const QString& namePrefix,
                         const QString& companionExtensions, bool storeMode, bool windowsDialogAllowed,
                         bool deleteAllowed, QString& fileName);
// Chooses another fourth master archive; true when one was opened.
bool OpenArchiveDialog();
// Deletes a user archive and its companion files; true when one was deleted.
bool DeleteArchiveDialog();
// The system data (systemData) or the customisation parameters from a chosen file.
void ImportParametersFile(bool systemData);
// "Interprete": choose the language (editMode false) or edit its texts; true when confirmed.
bool ShowLanguageForm(bool editMode);
// The help window on the manual's index.
void ShowHelpManual();

}  // namespace core
