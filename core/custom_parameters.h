#pragma once
// The customisation parameters ("Personalizzazione"): loading and saving the workstation's
// wiultima.dat (SysFolder) and the shared wiuMulti.dat (DocumentsFolder) through their settings
// tables, with the corrections applied after loading. The values themselves live in
// CustomisationState and SharedCustomisationState.
#include <QString>

#include "core/custom_parameters_shared_state.h"
#include "core/custom_parameters_state.h"
#include "core/parameter_file.h"
#include "core/state.h"

namespace core {

inline constexpr char kCustomisationFileName[] = "wiultima.dat";
inline constexpr char kSharedCustomisationFileName[] = "wiuMulti.dat";
inline constexpr int kCustomisationFileFormat = 33;     // written as line 1 of wiultima.dat
inline constexpr int kCustomisationIncompleteAt = 617;  // a file of this many lines or fewer

// What the last loads of the two files found; the next saves read it (backups, consent).
struct CustomParametersStatus {
  SettingsFileStatus CustomisationFile;
  SettingsFileStatus SharedCustomisationFile;
  // The load state of wiultima.dat: line 1 of the file when it was read, -1 when it could not
  // be read, -5 when it ended at or before line 617. Negative means the load failed.
  int CustomisationLoadState = -1;
};

CustomParametersStatus& CustomParametersFiles();

QString CustomisationPath();        // SysFolder + "wiultima.dat"
QString SharedCustomisationPath();  // DocumentsFolder + "wiuMulti.dat"

// Every value of wiultima.dat back to its default (the backup dates to today's packed date).
void SetCustomisationDefaults();
// Defaults, then wiultima.dat from SysFolder, or fileName when given (an import from another
// installation). Returns whether the load succeeded (file read, complete, format not negative).
bool LoadCustomisationParameters(const QString& fileName = {});
// Writes wiultima.dat in SysFolder, line 1 being 33; backup copies when it was read at load.
bool SaveCustomisationParameters();
// The same write without the backup copies, for a number a posting raises and saves with itself
// (the next sale's, the next production's): the copies kept of the user's own changes are not
// pushed out by every posting.
bool SaveCustomisationNumbers();

// Every value of wiuMulti.dat back to its default.
void SetSharedCustomisationDefaults();
// Defaults, then wiuMulti.dat from DocumentsFolder (nothing while ProgramClosing is set).
bool LoadSharedCustomisationParameters();
// Writes wiuMulti.dat (nothing while ProgramClosing is set).
bool SaveSharedCustomisationParameters();

}  // namespace core
