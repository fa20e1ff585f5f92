#pragma once
// Windows of the program core that the main window's commands open: the named configurations
// (core/named_configurations.cpp), the language form (core/language_dictionary.cpp), the import
// of a parameters file (core/file_dialogs.cpp), the update-folder hint and the manual
// (core/help_window.h). The choice and deletion of a user archive (storage/archive_choice.h) and
// the value tables of an archive's fields (storage/archive_structure_services.h) are the
// archives'.
#include <QString>

namespace core {

// What the configurations chooser allows, named at each call.
struct ConfigurationChoice {
  bool storeMode = false;             // a name to store under (otherwise one to select)
  bool windowsDialogAllowed = false;  // the system's file dialog may be used instead
  bool deleteAllowed = false;         // configurations may be deleted from the list
};
// The named configurations chooser; the chosen file in fileName (empty when none was chosen).
void ChooseConfiguration(const QString& title, const QString& proposedName, const QString& folder,
                         const QString& extension, const QString& filter, const QString& namePrefix,
                         const QString& companionExtensions, ConfigurationChoice choice, QString& fileName);
// The system data (systemData) or the customisation parameters from a chosen file, saved as
// this station's (built in core/file_dialogs.cpp).
void ImportParametersFile(bool systemData);
// "Interprete": choose the language (editMode false) or edit its texts; true when confirmed.
bool ShowLanguageForm(bool editMode);
// The help window on the manual's index.
void ShowHelpManual();

}  // namespace core
