#pragma once
// The switch to another company or data folder: the running core is closed on the current data
// folder and started again on the chosen one, while the settings files that follow the company
// are parked in the old company's data folder under a station-specific name and fetched from
// the new one; and the company data command.
#include <QString>

#include "core/company_identity.h"
#include "core/state.h"

namespace core {

class MainWindowView;

// Results of the company switch.
enum class CompanySwitchResult { Closing, Switched, NotSwitched };

// The identity store's file name is core::kCompanyIdentityFile (core/company_identity.h); the
// company-list state (the chosen folder, the list options) is setup::CompanyList().
// Temporary files removed after a switch, from the program's current folder.
QStringList CompanySwitchTemporaryFiles();

// "Seleziona Azienda" and the company choice at start.
CompanySwitchResult SwitchCompany(MainWindowView& view, bool atStart);
// Whether the program takes the company just chosen (its index and name) once the current one
// is closed, so the current company's settings are still written under its own names.
enum class CompanyChange { KeepCompany, TakeChosenCompany };
// How a data-folder switch ended.
enum class DataFolderSwitch {
  Switched,     // the program runs on the new folder (its start may have set ProgramClosing)
  KeptCurrent,  // nothing switched (said when a copy failed): the program runs on the old folder
  Stopped,      // only half made: the program must close, and the next start finishes it
};
// Ends the core on the current folder and starts it on path; the settings files follow, whole
// or not at all (shell/company_switch_journal.h).
DataFolderSwitch SwitchDataFolder(MainWindowView& view, const QString& path, bool withLetterhead,
                                  bool withCustomisation, CompanyChange change = CompanyChange::KeepCompany);
// folder + name + ".dat" copied to the current data folder as name + station suffix + ".dat".
// False when the copy is not whole (a missing source copies nothing and is no failure).
bool CopySettingsFileOut(const QString& folder, const QString& name);
// The station's parked copy in newDataFolder (or the plain name + ".dat" there) copied to
// folder + name + ".dat". False when the copy is not whole (a missing source copies nothing).
bool CopySettingsFileIn(const QString& folder, const QString& name, const QString& newDataFolder);
// The company data window of a company whose folder still asks for it (setup::kCompanySetupMarker):
// shown as at a first start, once.
void OpenCompanySetupAtFirstOpening(MainWindowView& view);
// "Dati Azienda" and the first configuration.
void OpenCompanySetup(MainWindowView& view, bool firstStart, bool activityOnly);

}  // namespace core
