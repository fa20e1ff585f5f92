// Loading and saving the customisation parameters: wiultima.dat of this workstation and the
// shared wiuMulti.dat, with the corrections the program applies after reading them.
#include "core/custom_parameters.h"

#include <QFileInfo>

#include "core/command_routines.h"
#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/reference_date.h"
#include "core/tables_document.h"
#include "core/text_utils.h"
#include "core/working_folders.h"

namespace core {

namespace custom_parameters {

constexpr int kSlots = 7;

// The values that the forms expect whatever the file held.
void CorrectAfterReading(CustomisationState& c) {
  c.SearchSingleSelection = true;
  c.MovementCodesByDescription = true;
  c.StockJournalInsertion = true;
}

// A count of 0 reads as 6; applied with no file too, so that the first run shows and saves
// what every later load reads.
void CorrectSeriesCounts(CustomisationState& c) {
  for (int slot = 0; slot < kSlots; ++slot)
    if (c.SeriesCounts[slot] == 0) c.SeriesCounts[slot] = 6;
}

void CorrectAfterLoading(CustomisationState& c) {
  if (IsBlank(c.RibaBankDataFileName)) c.RibaBankDataFileName = QStringLiteral("RiBaCost");
  for (int i = 0; i < 7; ++i)
    if (IsBlank(c.XmlImportSettingNames[i]))
      c.XmlImportSettingNames[i] = QStringLiteral("DatiImportaXml") + QString::number(i + 1);
  if (!c.RememberLoginName) c.LastLoginName.clear();
  if (c.ScheduleIntervalHours < 0 || c.ScheduleIntervalMinutes < 0 ||
      (c.ScheduleIntervalHours == 0 && c.ScheduleIntervalMinutes == 0))
    c.ScheduleInterval = false;
  if (c.DocImportValue650 == 0) c.DocImportValue650 = 0.99;
  if (c.DocImportValue651 == 0) c.DocImportValue651 = 0.99;
  for (int slot = 0; slot < kSlots; ++slot)
    if (c.SeriesCounts[slot] == 1) c.DefaultSeries[slot] = 0;
}

// The long-description widths the line editor falls back on stay within 15..160.
void ClampSharedWidths(SharedCustomisationState& s) {
  for (int& width : s.LongDescriptionWidthDefault) width = ClampInt(width, 15, 160);
}

// A file that is there but cannot be read is named, so the user knows which one to mend.
void ReportUnreadable(const SettingsFileStatus& status, const QString& path) {
  if (status.unreadableAtLoad)
    ShowTranslatedErrorParts(QStringLiteral("Impossibile leggere il file parametri "),
                             u'"' + QFileInfo(path).fileName() + u'"', QString());
}

}  // namespace custom_parameters

CustomParametersStatus& CustomParametersFiles() { return StateOf<CustomParametersStatus>(); }

QString CustomisationPath() {
  return FindFileNoCase(WorkingFolders().SysFolder, QString::fromLatin1(kCustomisationFileName));
}

QString SharedCustomisationPath() {
  return FindFileNoCase(WorkingFolders().DocumentsFolder.path(), QString::fromLatin1(kSharedCustomisationFileName));
}

void SetCustomisationDefaults() {
  CustomisationState& c = Customisation();
  c = CustomisationState{};
  for (int& date : c.LastBackupDate) date = TodayPacked();
}

bool LoadCustomisationParameters(const QString& fileName) {
  SetCustomisationDefaults();
  CustomisationState& c = Customisation();
  CustomParametersStatus& files = CustomParametersFiles();
  files.CustomisationLoadState = -1;
  const bool isDefault = fileName.isEmpty();
  const QString path = isDefault ? CustomisationPath() : fileName;

  SettingsFileStatus status;
  const bool opened = LoadSettingsFile(CustomisationTable(), &c, path, isDefault, kCustomisationIncompleteAt, status);
  if (opened) {
    files.CustomisationLoadState = c.CustomisationFileFormat;
    custom_parameters::CorrectAfterReading(c);
    if (status.incomplete) files.CustomisationLoadState = -5;
  }
  custom_parameters::CorrectSeriesCounts(c);
  // An import leaves what the last load of wiultima.dat found: it decides the next save.
  if (isDefault) files.CustomisationFile = status;

  InitLineImportFieldOrder();
  // The mail settings belong to the electronic invoicing, above the core: reached by name.
  CallServiceRoutine(QStringLiteral("CompletePecImapHost"));

  custom_parameters::ReportUnreadable(status, path);
  if (isDefault) ReportSettingsNumericErrors(status, path);
  custom_parameters::CorrectAfterLoading(c);

  const bool failed = files.CustomisationLoadState < 0;
  if (failed && isDefault) {
    EnsureInstallationState();
    if (WorkingFolders().InstallationState < 2)
      ShowError(
          QStringLiteral("Il programma non è riuscito a caricare i parametri. Bisogna "
                         "importarli da: Utilità/Parametri/Importa/Personalizzazione"));
  }
  return !failed;
}

namespace custom_parameters {

bool SaveCustomisation(SettingsBackups backups) {
  CustomisationState& c = Customisation();
  c.CustomisationFileFormat = kCustomisationFileFormat;
  return SaveSettingsFile(CustomisationTable(), &c, CustomisationPath(), CustomParametersFiles().CustomisationFile,
                          backups);
}

}  // namespace custom_parameters

bool SaveCustomisationParameters() { return custom_parameters::SaveCustomisation(SettingsBackups::WhenRead); }

bool SaveCustomisationNumbers() { return custom_parameters::SaveCustomisation(SettingsBackups::None); }

void SetSharedCustomisationDefaults() { SharedCustomisation() = SharedCustomisationState{}; }

bool LoadSharedCustomisationParameters() {
  SetSharedCustomisationDefaults();
  SharedCustomisationState& s = SharedCustomisation();
  SettingsFileStatus& status = CustomParametersFiles().SharedCustomisationFile;
  status.wasRead = false;
  bool opened = false;
  if (!G().ProgramClosing) {
    const QString path = SharedCustomisationPath();
    opened = LoadSettingsFile(SharedCustomisationTable(), &s, path, false, 0, status);
    bool anyCount = false;
    for (const int count : s.SharedSeriesCounts) anyCount = anyCount || count > 0;
    if (anyCount)
      for (int slot = 0; slot < custom_parameters::kSlots; ++slot)
        Customisation().SeriesCounts[slot] = s.SharedSeriesCounts[slot];
    custom_parameters::ReportUnreadable(status, path);
    ReportSettingsNumericErrors(status, QString::fromLatin1(kSharedCustomisationFileName));
  }
  custom_parameters::ClampSharedWidths(s);
  return opened;
}

bool SaveSharedCustomisationParameters() {
  if (G().ProgramClosing) return false;
  SharedCustomisationState& s = SharedCustomisation();
  // The shared file carries this station's series counts to the others.
  for (int slot = 0; slot < custom_parameters::kSlots; ++slot)
    s.SharedSeriesCounts[slot] = Customisation().SeriesCounts[slot];
  return SaveSettingsFile(SharedCustomisationTable(), &s, SharedCustomisationPath(),
                          CustomParametersFiles().SharedCustomisationFile);
}

}  // namespace core
