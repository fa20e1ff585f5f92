// The list page of the company setup dialog: the companies edited in memory, written when the
// dialog is confirmed.
#include <QString>

#include "core/folder_checks.h"
#include "core/letterhead.h"
#include "core/messages.h"
#include "core/section_marker.h"
#include "core/settings_file.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "core/unreadable_files.h"
#include "setup/company_list.h"

namespace setup {

namespace company_list_page {

// Edits the companies as rows in memory, where a row's position is the company's index.
// LoadCompanyGrid fills the rows, the add, modify and delete methods change them around
// selectedRow, and SaveCompanyList writes them back in the same order. Because default folder
// names are derived from the position, a row must not move once it exists. AddCompany can create a
// folder on disk at once, before the list itself is saved.
constexpr int kEntryBlankLines = 20;

}  // namespace company_list_page

void CompanyListPage::LoadCompanyGrid() {
  ReloadCompanyListParams();
  askAtStart = loadedAskAtStart_ = CompanyList().AskCompanyAtStart;
  rows = ReadCompanyEntries();
  if (rows.size() > 99999) rows.resize(99999);
  for (size_t i = 0; i < rows.size(); ++i)
    if (core::IsFilled(rows[i].Name) && core::IsBlank(rows[i].Folder))
      rows[i].Folder = DefaultCompanyFolderName(int(i));
  // An empty list gets one row, named by the first heading line. This also keeps the upper bound
  // of the qBound below at 0 or more. With 3 rows and a CompanyIndex of 7, row 2 is selected.
  if (rows.empty()) rows.push_back({core::Letterhead().UserDataLines[0], DefaultCompanyFolderName(0), QString()});
  selectedRow = qBound(0, core::CompanyNaming().CompanyIndex, int(rows.size()) - 1);
}

// A blank name counts as a cancelled entry. The index is taken before the row is appended, so with
// 3 rows the new company gets index 3, and a blank folder is created for that number.
bool CompanyListPage::AddCompany() {
  CompanyEntryValues entered;
  if (!EditCompanyEntry(QString(), QString(), true, entered) || core::IsBlank(entered.name)) return false;
  const int index = int(rows.size());
  CompanyEntry row{entered.name, entered.folder, entered.active ? QString() : QStringLiteral("N")};
  if (core::IsBlank(row.Folder)) {
    bool ok = true;
    // An empty result with ok still true means the default folder of this index. A text names the
    // other folder chosen because the default one held data. When ok is false the rows stay
    // untouched.
    const QString other = CreateCompanyFolder(row.Name, index, ok);
    if (!ok) return false;
    row.Folder = other.isEmpty() ? DefaultCompanyFolderName(index) : other;
  }
  rows.push_back(row);
  // Only a warning: the result is ignored and the duplicate row stays in the list.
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
                                          u'"' + row.Name + u'"', core::DefaultButton::No))
    return false;
  // Blanked in place, not erased: erasing row 1 of 4 would shift rows 2 and 3 and change the index
  // and default folder of those companies. The folder on disk is not touched here.
  row = CompanyEntry{};
  return true;
}

bool CompanyListPage::CheckDuplicateCompanies() {
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    const QString key = rows[i].Name.trimmed().toUpper();
    // Deleted rows have blank names and must not count as duplicates of each other.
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
  // What stands there and cannot be read is kept: it may hold the list still.
  if (core::UnreadableSettingsFileAt(CompanyListPath(), kMostCompanyListBytes)) {
    core::ShowUnreadableSettingsFileKept(kCompanyListWhat, CompanyListPath());
    return false;
  }
  CheckDuplicateCompanies();
  core::SettingsWriter writer;
  // Deleted rows at the end are dropped, those in the middle are written as blank entries to keep
  // the positions. With 5 rows and the last two deleted, 3 are written; with all of them blank, 0.
  const int count = lastFilledRow() + 1;
  writer.WriteParameterInteger(count);
  for (int i = 0; i < count; ++i) {
    CompanyEntry& row = rows[i];
    // The first start's window loads the list before the company's name is typed in it: a
    // company without a name is named by its own heading.
    if (core::IsBlank(row.Name) && !row.isEmpty()) row.Name = CompanyOwnName(row.Folder, i);
    if (core::IsFilled(row.Name) && core::IsBlank(row.Folder)) row.Folder = DefaultCompanyFolderName(i);
    writer.WriteParameterText(row.Name);
    writer.WriteParameterText(row.Folder);
    writer.WriteParameterText(row.Active);
    core::WriteSectionMarker(writer, company_list_page::kEntryBlankLines);
  }
  core::Ui().setBusyCursor(true);
  const bool written = core::WriteTextLines(CompanyListPath(), writer.lines());
  core::Ui().setBusyCursor(false);
  if (!written) {
    core::ShowTranslatedError(QStringLiteral("Nel salvataggio della lista delle Aziende"));
    return false;
  }
  // Reached only once the list is written. After a failure loadedAskAtStart_ keeps its old value,
  // so the next save still sees the change.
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

QString CompanyListPage::InactiveWarning() { return QStringLiteral("> > >   Attenzione! Azienda non attiva. < < < "); }

}  // namespace setup
