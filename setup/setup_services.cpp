// Setup services called by the main window. The program's own files and date are answered
// here; the update check is in update_check.cpp.
#include "setup/setup_services.h"

#include "core/help_files.h"
#include "core/program_version.h"
#include "core/state.h"
#include "setup/setup_state.h"
#include "setup/setup_windows.h"

namespace setup {

SetupServicesState& SetupServices() { return core::StateOf<SetupServicesState>(); }

void ShowAboutBox() {
  if (SetupWindows* windows = InstalledSetupWindows()) windows->aboutBox();
}

// The release date compiled into the program: the date of an installed program file says only
// when the package was unpacked.
QString GetExecutableDateText() { return core::ProgramReleaseDateText(); }

QString GetManualPdfFile() { return core::GetHelpPFolderFile(QStringLiteral("Manuale.pdf")); }

QString GetFeaturesPdfFile() { return core::GetHelpPFolderFile(QStringLiteral("CaratteristicheBrisoval.pdf")); }

}  // namespace setup
