// The company chooser shown at start and by "Seleziona Azienda".
#include "setup/company_list_chooser.h"

#include "core/folder_checks.h"
#include "core/number_format_parse.h"
#include "core/working_folders.h"
#include "setup/setup_services.h"

namespace setup {

namespace company_chooser {

// Lets the user pick one of the active companies and records the choice in the shared company list
// state. The lists and options are read into a CompanyChooser value, the installed dialog edits
// that value, and only a confirmed run turns its selection into the company index, name and
// folder. Options reach the file by a separate save.
CompanyChooserDialog* g_dialog = nullptr;

int IndexOfNoCase(const QStringList& list, const QString& name) {
  for (int i = 0; i < list.size(); ++i)
    if (list[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

}  // namespace company_chooser

CompanyChooser OpenCompanyChooser() {
  CompanyChooser c;
  c.lists = ReadCompanyList();
  ReloadCompanyListParams();
  const CompanyListState& state = CompanyList();
  // The last company chosen, else the one whose default folder is the current working folder
  // (".Archivi_03" gives 3).
  int a = state.LastCompanyIndex;
  // Characters 9 and 10 follow ".Archivi_"; plain ".Archivi" has none there and gives 0.
  if (a <= 0) a = core::TextToIntDef0(core::WorkingFolders().ServerFolder.storedText().mid(9, 2));
  if (a < 0 || a >= c.lists.allNames.size()) a = 0;
  // Positions differ because activeNames leaves out switched-off and unnamed companies: with A, B,
  // C and B off, C is 2 in allNames but 1 here.
  int position = company_chooser::IndexOfNoCase(c.lists.activeNames, c.lists.allNames.value(a));
  if (position < 0) position = 0;
  // -1 makes ConfirmCompanyChoice refuse when no company is active.
  c.selected = c.lists.activeNames.isEmpty() ? -1 : position;
  c.askAtStart = state.AskCompanyAtStart;
  c.sameHeader = state.SameHeaderForAllCompanies;
  c.sameCustomisation = core::CompanyNaming().SameCustomisationForAllCompanies;
  return c;
}

bool ConfirmCompanyChoice(const CompanyChooser& c) {
  if (c.selected < 0 || c.selected >= c.lists.activeNames.size()) return false;
  const QString name = c.lists.activeNames[c.selected];
  const int i = company_chooser::IndexOfNoCase(c.lists.allNames, name);
  if (i < 0) return false;
  CompanyListState& state = CompanyList();
  state.LastCompanyIndex = i;
  state.LastCompanyName = name;
  const QString folder = c.lists.folders.value(i);
  // The default name needs the index in the full list, not the selected position: company 2 gives
  // ".Archivi_02".
  state.ChosenCompanyFolder = folder.trimmed().isEmpty() ? DefaultCompanyFolderName(i) : folder;
  return true;
}

// The file also receives the last company from the shared state, not the row selected in c. The
// state keeps the new options even when the write fails.
bool SaveChooserParams(CompanyChooser& c) {
  CompanyListState& state = CompanyList();
  state.SameHeaderForAllCompanies = c.sameHeader;
  state.AskCompanyAtStart = c.askAtStart;
  core::CompanyNaming().SameCustomisationForAllCompanies = c.sameCustomisation;
  c.editing = false;
  return SaveCompanyListParams();
}

void InstallCompanyChooserDialog(CompanyChooserDialog* dialog) { company_chooser::g_dialog = dialog; }

bool ShowCompanyChooser() {
  if (company_chooser::g_dialog == nullptr) return false;
  CompanyChooser chooser = OpenCompanyChooser();
  if (!company_chooser::g_dialog->run(chooser)) return false;
  return ConfirmCompanyChoice(chooser);
}

}  // namespace setup
