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
// Ends the core on the current folder and starts it on path; the settings files follow.
void SwitchDataFolder(MainWindowView& view, const QString& path, bool withLetterhead, bool withCustomisation,
                      CompanyChange change = CompanyChange::KeepCompany);
// folder + name + ".dat" copied to the current data folder as name + station suffix + ".dat".
void CopySettingsFileOut(const QString& folder, const QString& name);
// The station's parked copy in newDataFolder (or the plain name + ".dat" there) copied to
// folder + name + ".dat".
void CopySettingsFileIn(const QString& folder, const QString& name, const QString& newDataFolder);
// "Dati Azienda" and the first configuration.
void OpenCompanySetup(MainWindowView& view, bool firstStart, bool activityOnly);

}  // namespace core
