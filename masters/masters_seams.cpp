// The hooks of the engine layers that the master files implement: the category lists of the
// fields, the choice of one or several elements, the payments table, the search groups and the
// first-entry postings (through the accounts' windows) and the category editor of the value tables.
#include "core/value_tables.h"
#include "masters/account_hooks.h"
#include "masters/analysis_categories.h"
#include "masters/masters_services.h"
#include "masters/search.h"
#include "masters/search_state.h"
#include "storage/master_file_hooks.h"

namespace masters {

void RegisterSeams() {
  storage::MasterFileHooks& hooks = storage::InstalledMasterFileHooks();
  hooks.categoryListOfField = GetCategoryListOfField;
  hooks.categoryListCaption = GetCategoryListCaption;
  hooks.selectElements = SelectArchiveElements;
  hooks.chooseElement = [](storage::PArchivio archive, const QString& caption) {
    return SearchArchive(archive, caption, {.singleOnly = true});
  };
  hooks.paymentTable = ShowPaymentTable;
  hooks.hasSearchGroups = HasCodeGroups;
  hooks.chooseSearchGroup = [](int archiveNumber) {
    return ChooseSearchCodeGroup(archiveNumber, true) < 0 ? QString() : ChosenSearchCodeGroupPath().trimmed();
  };
  hooks.firstEntryPostings = [](QString& postings) { return EditSupplierPostings(0, postings, QString()); };
  hooks.forgetSearchColumnWidths = [] { Search().lastWidthsArchive = -1; };
  core::InstallCategoryEditor([](int list) { ShowCategoryEditor(list); });
}

}  // namespace masters
