// Setup services called by the main window. The program's own files and date are answered
// here; the windows and the company list are placeholders until setup exists.
#include "setup/setup_services.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include "core/date_text.h"
#include "core/help_files.h"
#include "core/placeholder.h"

namespace setup {

SetupServicesState& SetupServices() { return core::StateOf<SetupServicesState>(); }

bool LoadAskCompanyAtStart() {
  core::NotYetAvailable(QStringLiteral("LoadAskCompanyAtStart"), false);
  return false;
}

bool CheckForUpdates(bool atStart) {
  core::NotYetAvailable(QStringLiteral("CheckForUpdates"), !atStart);
  return false;
}

void ShowAboutBox() { core::NotYetAvailable(QStringLiteral("ShowAboutBox")); }

QString GetExecutableDateText() {
  const QFileInfo program(QCoreApplication::applicationFilePath());
  if (!program.exists()) return {};
  const QDate d = program.lastModified().date();
  return core::DateText(d.day(), d.month(), d.year());
}

QString GetManualPdfFile() { return core::GetHelpFolderFile(QStringLiteral("Manuale.pdf")); }

QString GetFeaturesPdfFile() {
  return core::GetHelpFolderFile(QStringLiteral("CaratteristicheBrisoval.pdf"));
}

bool ShowCompanyChooser() {
  core::NotYetAvailable(QStringLiteral("ShowCompanyChooser"));
  return false;
}

void ShowCompanySetupDialog(CompanySetupOptions) {
  core::NotYetAvailable(QStringLiteral("ShowCompanySetupDialog"));
}

bool ChooseReferenceDate() {
  core::NotYetAvailable(QStringLiteral("ChooseReferenceDate"));
  return false;
}

}  // namespace setup
