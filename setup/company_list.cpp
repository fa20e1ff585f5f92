// The company list, its options and the entry dialog's rules.
#include "setup/company_list.h"

#include <QFileInfo>

#include "core/char_filters.h"
#include "core/company_identity.h"
#include "core/file_lookup.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/letterhead.h"
#include "core/messages.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/section_marker.h"
#include "core/settings_file.h"
#include "core/symbolic_links.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/unreadable_files.h"
#include "core/working_folders.h"
#include "setup/example_data.h"
#include "setup/setup_services.h"

namespace setup {

namespace company_list {

CompanyEntryDialog* g_entryDialog = nullptr;

QString Clean(const QString& text) { return core::TrimThenRemoveControls(text); }

// The folder of entry i, and as a comparable path.
QString FolderPath(const QString& stored, int index) {
  const QString folder = core::IsBlank(stored) ? DefaultCompanyFolderName(index) : stored;
  return core::ResolveDataRelativeFolder(core::LocalFolderFromStored(folder));
}
QString FolderKey(const QString& stored, int index) { return core::FolderCompareKey(FolderPath(stored, index)); }

}  // namespace company_list

QString CompanyOwnName(const QString& folder, int index) {
  // Never the running letterhead for another company: while an example runs, it is the example's.
  if (company_list::FolderKey(folder, index) ==
      company_list::FolderKey(core::WorkingFolders().ServerFolder.storedText(), 0))
    return core::Letterhead().UserDataLines[0];
  return core::CompanyNameInIdentityStore(
      core::StationCopyOrPlainIn(company_list::FolderPath(folder, index), core::kCompanyIdentityFile));
}

bool CompanyEntry::isActive() const { return Active.trimmed().toUpper() != QLatin1String("N"); }
bool CompanyEntry::isEmpty() const {
  return Name.trimmed().isEmpty() && Folder.trimmed().isEmpty() && Active.trimmed().isEmpty();
}
QString CompanyEntry::activeMark() const {
  if (isEmpty()) return {};
  return isActive() ? QStringLiteral("S") : QStringLiteral("N");
}

QString CompanyListPath() { return core::WorkingFolders().SysFolder + QStringLiteral("Aziende.Dat"); }
QString CompanyListParamsPath() { return core::WorkingFolders().SysFolder + QStringLiteral("ParamAziende.Dat"); }

std::vector<CompanyEntry> ReadCompanyEntries() {
  std::vector<CompanyEntry> entries;
  QStringList lines;
  switch (core::ReadSettingsFileLines(CompanyListPath(), lines, kMostCompanyListBytes)) {
    case core::SettingsFileRead::Read: break;
    case core::SettingsFileRead::Missing: return entries;
    case core::SettingsFileRead::Unreadable:
      // Told, and never written over (CompanyListPage::SaveCompanyList).
      core::ShowUnreadableSettingsFile(kCompanyListWhat, CompanyListPath());
      return entries;
  }
  core::SettingsReader reader(lines);
  QString countLine;
  reader.ReadRawLine(countLine);
  const int count = core::TextToIntOrWarn(countLine.trimmed());
  for (int i = 0; i < count && !reader.atEnd(); ++i) {
    CompanyEntry e;
    reader.ReadParameterText(e.Name);
    reader.ReadParameterText(e.Folder);
    reader.ReadParameterText(e.Active);
    core::SkipToSectionMarker(reader);
    // The first start saves the list before the company's name was typed: a company without a
    // name is named by its own heading.
    if (core::IsBlank(e.Name) && !e.isEmpty()) e.Name = CompanyOwnName(e.Folder, i);
    entries.push_back(e);
  }
  // The writes keep each company's files in its own folder: they know the companies from here.
  QStringList folders;
  for (int i = 0; i < int(entries.size()); ++i)
    if (!entries[size_t(i)].isEmpty()) folders << company_list::FolderPath(entries[size_t(i)].Folder, i);
  core::SetCompanyFolders(folders);
  return entries;
}

CompanyNameLists ReadCompanyList() {
  CompanyNameLists lists;
  const std::vector<CompanyEntry> entries = ReadCompanyEntries();
  for (const CompanyEntry& e : entries) {
    lists.allNames << e.Name;
    lists.folders << e.Folder;
    if (e.isActive() && core::IsFilled(e.Name)) lists.activeNames << e.Name;
  }
  if (entries.empty()) {
    const QString first = CompanyOwnName(QString(), 0);
    lists.allNames << first;
    lists.activeNames << first;
    lists.folders << QString();
  }
  return lists;
}

QString DefaultCompanyFolderName(int index) {
  if (index < 1) return QStringLiteral(".Archivi");
  return QStringLiteral(".Archivi_") + core::IntToTwoDigitsGrouped(index);
}

bool IsDefaultCompanyFolder(const QString& folder) {
  const QString f = folder.trimmed().toUpper();
  return f.isEmpty() || f.startsWith(QLatin1String(".ARCHIV"));
}

void LoadCompanyListParams() {
  CompanyListState& c = CompanyList();
  c.AskCompanyAtStart = false;
  c.LastCompanyIndex = 0;
  c.SameHeaderForAllCompanies = false;
  c.LastCompanyName.clear();
  bool sameCustomisation = false;
  QStringList lines;
  if (QFileInfo::exists(CompanyListParamsPath()) && core::ReadTextLines(CompanyListParamsPath(), lines)) {
    auto number = [&lines](int i) { return i < lines.size() ? core::TextToIntOrWarn(lines[i].trimmed()) : 0; };
    c.AskCompanyAtStart = number(0) > 0;
    c.LastCompanyIndex = number(1);
    c.SameHeaderForAllCompanies = number(2) > 0;
    sameCustomisation = number(3) > 0;
    if (lines.size() > 4) c.LastCompanyName = lines[4];
  }
  core::CompanyNaming().SameCustomisationForAllCompanies = sameCustomisation;
}

void ReloadCompanyListParams() {
  CompanyListState& c = CompanyList();
  const int index = c.LastCompanyIndex;
  const QString name = c.LastCompanyName;
  LoadCompanyListParams();
  // Read at the start and changed only by a choice since, the run's last choice is the newer one:
  // the file has it only once saved.
  c.LastCompanyIndex = index;
  c.LastCompanyName = name;
}

bool SaveCompanyListParams() {
  const CompanyListState& c = CompanyList();
  const QStringList lines = {core::SettingsBooleanText(c.AskCompanyAtStart), core::IntToStrOrEmpty(c.LastCompanyIndex),
                             core::SettingsBooleanText(c.SameHeaderForAllCompanies),
                             core::SettingsBooleanText(core::CompanyNaming().SameCustomisationForAllCompanies),
                             company_list::Clean(c.LastCompanyName)};
  if (core::WriteTextLines(CompanyListParamsPath(), lines)) return true;
  core::ShowTranslatedError(QStringLiteral("Nel salvataggio parametri Aziende"));
  return false;
}

bool LoadAskCompanyAtStart() {
  LoadCompanyListParams();
  NameRunningCompany();
  return CompanyList().AskCompanyAtStart;
}

void NameRunningCompany() {
  // The last company chosen, unless the program runs on another's folder.
  const CompanyListState& c = CompanyList();
  core::CompanyNaming().CompanyIndex = qMax(0, c.LastCompanyIndex);
  core::CompanyNaming().CompanyName = c.LastCompanyName;
  // A choice reaches the file only with "Salva parametri", while the folder file follows every
  // switch: the company whose folder the program runs on is the current one.
  const QString stored = core::WorkingFolders().ServerFolder.storedText();
  const std::vector<CompanyEntry> entries = ReadCompanyEntries();
  const QString running = company_list::FolderKey(stored, 0);
  // No list: the installation's own folder is the one company, named by its own heading.
  if (entries.empty() && company_list::FolderKey(QString(), 0) == running) {
    core::CompanyNaming().CompanyIndex = 0;
    core::CompanyNaming().CompanyName = CompanyOwnName(QString(), 0);
    return;
  }
  for (int i = 0; i < int(entries.size()); ++i)
    if (!entries[i].isEmpty() && company_list::FolderKey(entries[i].Folder, i) == running) {
      core::CompanyNaming().CompanyIndex = i;
      core::CompanyNaming().CompanyName = entries[i].Name;
      return;
    }
  // An example company is in no list: it is named as its letterhead names it.
  if (IsExampleSetFolder(stored)) core::CompanyNaming().CompanyName = core::Letterhead().UserDataLines[0].trimmed();
}

void InstallCompanyEntryDialog(CompanyEntryDialog* dialog) { company_list::g_entryDialog = dialog; }

bool IsCustomCompanyFolder(const QString& folder) { return !IsDefaultCompanyFolder(folder); }

QString CompanyEntryError(const QString& name, bool customFolder, const QString& folder) {
  if (customFolder && core::IsBlank(folder))
    return QStringLiteral(
        "Selezionare prima la Cartella di Lavoro o utilizzare quella di default creata dal programma");
  if (core::IsBlank(name)) return QStringLiteral("Inserire il Nome dell’Azienda");
  return {};
}

QString CompanyNameFromFolder(const QString& folder) {
  QString name;
  for (const QString& piece : QString(folder).replace(u'/', u'\\').split(u'\\'))
    if (!piece.trimmed().isEmpty()) name = piece.trimmed();
  return name;
}

bool EditCompanyEntry(const QString& name, const QString& folder, bool active, CompanyEntryValues& entered) {
  if (company_list::g_entryDialog == nullptr) return false;
  CompanyEntryValues values{name, folder, active};
  if (!company_list::g_entryDialog->run(values)) return false;
  entered = values;
  if (!IsCustomCompanyFolder(entered.folder)) entered.folder.clear();
  return true;
}

}  // namespace setup
