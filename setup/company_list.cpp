// The company list, its options and the new company's working folder.
#include "setup/company_list.h"

#include <QDir>
#include <QFileInfo>

#include "core/char_filters.h"
#include "core/company_identity.h"
#include "core/folder_checks.h"
#include "core/globals.h"
#include "core/letterhead.h"
#include "core/messages.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/question_box.h"
#include "core/section_marker.h"
#include "core/settings_file.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "exchange/backup_services.h"
#include "setup/setup_services.h"

namespace setup {

namespace company_list {

constexpr int kEntryBlankLines = 20;

CompanyEntryDialog* g_entryDialog = nullptr;

QString Clean(const QString& text) { return core::TrimThenRemoveControls(text); }

// A default folder inside the data folder: "Archivi_" + two digits.
QString DefaultFolderPath(int index) {
  return core::WorkingFolders().DataFolder + QStringLiteral("Archivi_") + core::IntToTwoDigits(index) + u'/';
}

bool HoldsFiles(const QString& folder) {
  return !QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
}

// The first default folder after index that does not exist yet.
int NextFreeDefaultIndex(int index) {
  int next = index + 1;
  while (QFileInfo::exists(DefaultFolderPath(next))) ++next;
  return next;
}

// The current company's identity, kept while a new company's identity is written.
struct IdentitySnapshot {
  core::Globals globals = core::G();
  core::LetterheadState letterhead = core::Letterhead();
  core::CompanyIdentityState extras = core::CompanyIdentity();
  void restore() const {
    core::G() = globals;
    core::Letterhead() = letterhead;
    core::CompanyIdentity() = extras;
  }
};

// Fills a new working folder: the template's files, its Xml files, the empty "DocPdf" and
// "Pdf", and the identity with heading line 1 = name. False when something was not written.
bool FillCompanyFolder(const QString& target, const QString& name) {
  const QString templ = core::WorkingFolders().DataFolder + QStringLiteral("Archivi2/");
  bool ok = core::EnsureFolderExists(target + QStringLiteral("DocPdf")) &&
            core::EnsureFolderExists(target + QStringLiteral("Pdf")) &&
            core::EnsureFolderExists(target + QStringLiteral("Xml"));
  if (QFileInfo(templ + QStringLiteral("Xml")).isDir())
    ok = exchange::CopyFolderFull(templ + QStringLiteral("Xml/"), target + QStringLiteral("Xml/")) == 0 && ok;
  if (QFileInfo(templ).isDir()) ok = exchange::CopyFolderFull(templ, target) == 0 && ok;
  const IdentitySnapshot current;
  core::LoadCompanyIdentity(core::IdentityRead::LocalOnly);
  core::Letterhead().UserDataLines[0] = name;
  ok = core::SaveCompanyIdentityTo(target + core::kCompanyIdentityFile + QStringLiteral(".dat")) && ok;
  current.restore();
  return ok;
}

}  // namespace company_list

bool CompanyEntry::isActive() const { return Active.trimmed().toUpper() != QLatin1String("N"); }
bool CompanyEntry::isEmpty() const { return Name.trimmed().isEmpty() && Folder.trimmed().isEmpty() && Active.trimmed().isEmpty(); }

QString CompanyListPath() { return core::WorkingFolders().SysFolder + QStringLiteral("Aziende.Dat"); }
QString CompanyListParamsPath() { return core::WorkingFolders().SysFolder + QStringLiteral("ParamAziende.Dat"); }

std::vector<CompanyEntry> ReadCompanyEntries() {
  std::vector<CompanyEntry> entries;
  QStringList lines;
  if (!QFileInfo::exists(CompanyListPath()) || !core::ReadTextLines(CompanyListPath(), lines)) return entries;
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
    entries.push_back(e);
  }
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
    const QString first = core::Letterhead().UserDataLines[0];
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
  // The company the program starts on is the last one chosen.
  const CompanyListState& c = CompanyList();
  core::CompanyNaming().CompanyIndex = qMax(0, c.LastCompanyIndex);
  core::CompanyNaming().CompanyName = c.LastCompanyName;
  return c.AskCompanyAtStart;
}

QString CreateCompanyFolder(const QString& name, int index, bool& ok) {
  ok = true;
  if (index < 1) return {};
  QString kept;  // the folder text the entry keeps: empty for its own default folder
  QString target = company_list::DefaultFolderPath(index);
  if (QFileInfo::exists(target) && company_list::HoldsFiles(target)) {
    // A removed company's archives may still be there: never filled over without asking.
    const int next = company_list::NextFreeDefaultIndex(index);
    const int answer = core::AskQuestion(
        QString(),
        QStringLiteral("Attenzione! La cartella di lavoro \"") + target +
            QStringLiteral("\" contiene già dei dati (forse di un'Azienda cancellata).\n"
                           "Si = utilizzare questi dati per la nuova Azienda\n"
                           "No = creare la nuova Azienda nella cartella \"") +
            company_list::DefaultFolderPath(next) + u'"',
        false, true);
    if (answer == 1) return {};
    if (answer != 2) {
      ok = false;
      return {};
    }
    target = company_list::DefaultFolderPath(next);
    kept = DefaultCompanyFolderName(next);
  }
  core::ShowWaitMessageWith(QStringLiteral("Creo "), target);
  if (!core::EnsureFolderExists(target)) {
    core::HideWaitMessage();
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile creare la cartella "), target);
    ok = false;
    return {};
  }
  const bool filled = company_list::FillCompanyFolder(target, name);
  core::HideWaitMessage();
  if (!filled) core::ShowTranslatedErrorWithDetail(QStringLiteral("Cartella di lavoro incompleta: "), target);
  return kept;
}

void InstallCompanyEntryDialog(CompanyEntryDialog* dialog) { company_list::g_entryDialog = dialog; }

bool IsCustomCompanyFolder(const QString& folder) { return !IsDefaultCompanyFolder(folder); }

QString CompanyEntryError(const QString& name, bool customFolder, const QString& folder) {
  if (customFolder && core::IsBlank(folder))
    return QStringLiteral("Selezionare prima la Cartella di Lavoro o utilizzare quella di default creata dal programma");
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

// ---- The list page ------------------------------------------------------------------------

void CompanyListPage::LoadCompanyGrid() {
  LoadCompanyListParams();
  askAtStart = loadedAskAtStart_ = CompanyList().AskCompanyAtStart;
  rows = ReadCompanyEntries();
  if (rows.size() > 99999) rows.resize(99999);
  for (size_t i = 0; i < rows.size(); ++i)
    if (core::IsFilled(rows[i].Name) && core::IsBlank(rows[i].Folder)) rows[i].Folder = DefaultCompanyFolderName(int(i));
  if (rows.empty()) rows.push_back({core::Letterhead().UserDataLines[0], DefaultCompanyFolderName(0), QString()});
  selectedRow = qBound(0, core::CompanyNaming().CompanyIndex, int(rows.size()) - 1);
}

bool CompanyListPage::AddCompany() {
  CompanyEntryValues entered;
  if (!EditCompanyEntry(QString(), QString(), true, entered) || core::IsBlank(entered.name)) return false;
  const int index = int(rows.size());
  CompanyEntry row{entered.name, entered.folder, entered.active ? QString() : QStringLiteral("N")};
  if (core::IsBlank(row.Folder)) {
    bool ok = true;
    const QString other = CreateCompanyFolder(row.Name, index, ok);
    if (!ok) return false;
    row.Folder = other.isEmpty() ? DefaultCompanyFolderName(index) : other;
  }
  rows.push_back(row);
  CheckDuplicateCompanies();
  selectedRow = index;
  return true;
}

bool CompanyListPage::ModifyCompany() {
  if (selectedRow < 0 || selectedRow >= int(rows.size())) return false;
  CompanyEntry& row = rows[selectedRow];
  CompanyEntryValues entered;
  if (!EditCompanyEntry(row.Name, row.Folder, row.isActive(), entered)) return false;
  row.Name = entered.name;
  row.Folder = entered.folder;
  row.Active = entered.active ? QString() : QStringLiteral("N");
  CheckDuplicateCompanies();
  return true;
}

bool CompanyListPage::DeleteCompany() {
  if (selectedRow < 0 || selectedRow >= int(rows.size())) return false;
  CompanyEntry& row = rows[selectedRow];
  if (!core::AskTranslatedYesNoWithDetail(QStringLiteral("Confermi la cancellazione dell’Azienda "),
                                          u'"' + row.Name + u'"'))
    return false;
  row = CompanyEntry{};
  return true;
}

bool CompanyListPage::CheckDuplicateCompanies() {
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    const QString key = rows[i].Name.trimmed().toUpper();
    if (key.isEmpty()) continue;
    for (size_t j = i + 1; j < rows.size(); ++j)
      if (rows[j].Name.trimmed().toUpper() == key) {
        core::ShowTranslatedErrorWithDetail(QStringLiteral("Azienda duplicata "), u'"' + rows[j].Name + u'"');
        return false;
      }
  }
  return true;
}

int CompanyListPage::lastFilledRow() const {
  for (int i = int(rows.size()) - 1; i >= 0; --i)
    if (!rows[i].isEmpty()) return i;
  return -1;
}

bool CompanyListPage::SaveCompanyList() {
  CheckDuplicateCompanies();
  core::SettingsWriter writer;
  const int count = lastFilledRow() + 1;
  writer.WriteParameterInteger(count);
  for (int i = 0; i < count; ++i) {
    CompanyEntry& row = rows[i];
    if (core::IsFilled(row.Name) && core::IsBlank(row.Folder)) row.Folder = DefaultCompanyFolderName(i);
    writer.WriteParameterText(row.Name);
    writer.WriteParameterText(row.Folder);
    writer.WriteParameterText(row.Active);
    core::WriteSectionMarker(writer, company_list::kEntryBlankLines);
  }
  core::Ui().setBusyCursor(true);
  const bool written = core::WriteTextLines(CompanyListPath(), writer.lines());
  core::Ui().setBusyCursor(false);
  if (!written) {
    core::ShowTranslatedError(QStringLiteral("Nel salvataggio della lista delle Aziende"));
    return false;
  }
  if (askAtStart != loadedAskAtStart_) {
    CompanyList().AskCompanyAtStart = askAtStart;
    loadedAskAtStart_ = askAtStart;
    SaveCompanyListParams();
  }
  return true;
}

void CompanyListPage::SetSelectedActive(bool active) {
  if (selectedRow < 0 || selectedRow >= int(rows.size())) return;
  rows[selectedRow].Active = active ? QString() : QStringLiteral("N");
}

bool CompanyListPage::SelectedActive() const {
  return selectedRow < 0 || selectedRow >= int(rows.size()) || rows[selectedRow].isActive();
}

QString CompanyListPage::InactiveWarning() {
  return QStringLiteral("> > >   Attenzione! Azienda non attiva. < < < ");
}

}  // namespace setup
