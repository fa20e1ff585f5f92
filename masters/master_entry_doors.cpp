// The doors of the master-record form to other modules.
#include "masters/master_entry_doors.h"

#include "core/help_files.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/rich_text_viewer_hook.h"
#include "core/routine_calls.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/tables_state.h"
#include "masters/account_hooks.h"
#include "masters/article_stock_hooks.h"
#include "masters/category_price_lists.h"
#include "masters/master_entry.h"
#include "masters/master_entry_tools.h"
#include "masters/masters_services.h"
#include "storage/archive_tool_hooks.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace masters {

namespace master_entry_doors {

constexpr int kCodeOrName = 1;  // predefined: the article's code, the party's name
constexpr int kArticleDescription = 3;

// Reads the form's value, so an address just typed is used before it is saved. Without a valid
// e-mail field the text is empty, and the commands below still open their module, with no
// recipient.
QString EmailAddress(storage::PArchivio a) {
  return storage::IsFieldNumberValid(a->DAT.iNcEmail, a->Arita) ? MasterFieldValue(a->DAT.iNcEmail).trimmed()
                                                                : QString();
}

// A value that a calculator may change: the field's, cut to its length.
bool TakeResult(storage::PArchivio a, int field, const QString& before, const QString& result) {
  // Field 0 or less means that no field was chosen: the result is dropped before the archive is
  // touched. An unchanged result returns here too, so that Modified is not set for nothing.
  if (field <= 0 || result == before) return false;
  SetMasterFieldValue(field, result.left(a->DatiCampi[field].LunghCampo));
  MasterRecords().Modified = true;
  return true;
}

}  // namespace master_entry_doors

using namespace master_entry_doors;

// Only decides which doors are shown and changes nothing. The conditions on Element and on valid
// fields match what the commands below need in order to work.
MasterDoorsShown MasterDoorsFor(storage::PArchivio a, const MasterRecordsState& f, bool allowStatementButton) {
  MasterDoorsShown d;
  if (a == nullptr) return d;
  const bool article = storage::IsArticleTypeArchive(a);
  const bool editing = f.Mode == MasterFormMode::Insert || f.Mode == MasterFormMode::Modify;
  const core::SystemDataState& system = core::SystemData();
  // With one table per article the table is found by the element's code, so a stored element in
  // modify mode is needed. Otherwise the table number sits in a field of the form, which can be
  // filled during an insertion as well.
  if (a == storage::ArticlesArchive() && system.ManageQtyPriceTable)
    d.priceGrid = system.SingleQtyPriceTablePerArticle
                      ? f.Mode == MasterFormMode::Modify && f.Element != nullptr
                      : editing && storage::IsFieldNumberValid(a->DAT.iNcTabPrz, a->Arita);
  d.deadlines = f.Mode != MasterFormMode::Delete && core::Tables().CashBookModuleEnabled;
  // Needs a stored client or supplier, and isn't offered while a statement window is already
  // showing.
  d.statement = (a == storage::ClientsArchive() || a == storage::SuppliersArchive()) &&
                f.Mode != MasterFormMode::Insert && allowStatementButton && f.Element != nullptr &&
                !StatementWindowShowing();
  d.email = !article && storage::IsFieldNumberValid(a->DAT.iNcEmail, a->Arita);
  d.labels = f.Mode == MasterFormMode::Modify || f.Mode == MasterFormMode::View;
  d.movementAnalysis = f.Mode != MasterFormMode::Delete && core::IsWarehouseJournalEnabled();
  d.quantitySummary = article && f.Mode != MasterFormMode::Insert && core::SystemData().ManageCommittedQuantity;
  d.categoryPriceLists = a->TipoArc7 == storage::AClienti7 && f.Mode == MasterFormMode::Modify &&
                         f.Element != nullptr && core::SystemData().PriceListsByCategory;
  // Insert mode is allowed because the postings are kept as text in a field of the form; the
  // command passes code 0 while the supplier has no element yet.
  d.supplierPostings = a->TipoArc7 == storage::AFornitori7 &&
                       (f.Mode == MasterFormMode::Insert || f.Mode == MasterFormMode::Modify) &&
                       storage::IsFieldNumberValid(a->DAT.iNcRegPnot, a->Arita);
  return d;
}

// Runs a call that may reload the archive under the open form, then checks that the form's element
// is still there. True when the form has the same element as before, also when it had none; false
// when the element was lost, or when there is no archive and the call was not made.
bool CallOtherModule(const std::function<void()>& call) {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr) return false;
  // A reload gives each code its element back (the element stays readable either way): the
  // form's element is lost only when its code is no longer in the list.
  const storage::PuntElem kept = f.Element;
  // Read before the call, because the code is what the element is looked up by afterwards.
  const int code = kept != nullptr ? kept->CodiceInt : 0;
  // The called module finds the form's element as the archive's current one, whatever was current
  // before.
  a->PElemtr = kept;
  call();
  // Pointers are compared, not just codes: a different element now holding the same code counts as
  // lost too.
  if (kept != nullptr && storage::FindElementByCode(a->PE, code) != kept) {
    core::ShowWarning(
        QStringLiteral("L’archivio è stato ricaricato, uscire immediatamente da questa finestra senza salvare"));
    // With no element left, the form can no longer save over a record that isn't its own, and in
    // modify mode AskSaveOnClose lets it close without a question.
    f.Element = nullptr;
  }
  // The module may have moved the current element while it ran, so it is put back on the form's
  // element, or on none when that was lost.
  a->PElemtr = f.Element;
  return f.Element == kept;
}

// Without a field the calculator still opens, on an empty value, and TakeResult then discards what
// it gives back. True only when the field's value was replaced.
bool MasterCalculatorCommand(int field) {
  storage::PArchivio a = MasterRecords().FormArchive;
  const QString before = field > 0 ? MasterFieldValue(field).trimmed() : QString();
  QString result;
  storage::OpenCalculator(before, field > 0, result);
  return TakeResult(a, field, before, result);
}

// Works as MasterCalculatorCommand does, with the result passing through the same length cut and
// the same test for a change.
bool MasterDateCalculatorCommand(int field) {
  storage::PArchivio a = MasterRecords().FormArchive;
  const QString before = field > 0 ? MasterFieldValue(field).trimmed() : QString();
  QString result;
  storage::OpenDateCalculator(before, field > 0, false, result);
  return TakeResult(a, field, before, result);
}

void MasterEmailCommand() {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  const QString to = EmailAddress(a);
  CallOtherModule([&] { storage::OpenRecordEmail(a, f.Element, to); });
}

void MasterWordProcessorCommand() {
  const QString to = EmailAddress(MasterRecords().FormArchive);
  CallOtherModule([&] { core::calls::ShowWordProcessor({.recipient = to}); });
}

void MasterLettersCommand() {
  storage::PArchivio a = MasterRecords().FormArchive;
  // The letters of the record on show (made the archive's current element), to print for it alone.
  CallOtherModule([&] { storage::OpenLettersDocuments(a, {.printing = true, .singleRecord = true}); });
}

void MasterLabelsCommand() {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  // The mark is set on the element itself before the call and stays set after the printing.
  if (f.Element != nullptr) f.Element->ValidoSel = true;
  CallOtherModule([&] {
    // The labels of the record on show: the run starts from the archive's current element.
    if (a == nullptr) return;
    storage::PuntElem current = a->PElemtr;
    if (f.Element != nullptr) a->PElemtr = f.Element;
    storage::OpenLabelPrinting(a, {.printMode = true, .onlyCurrent = true});
    a->PElemtr = current;
  });
}

// The same predefined value is the code for an article and the name for a party, so it goes into
// the first or the second argument and the other stays empty.
void MasterMovementAnalysisCommand() {
  storage::PArchivio a = MasterRecords().FormArchive;
  const QString key = MasterPredefinedValue(a, kCodeOrName);
  const bool article = storage::IsArticleTypeArchive(a);
  CallOtherModule([&] { OpenArticleMovementAnalysis(article ? key : QString(), article ? QString() : key, true); });
}

void MasterQuantitySummaryCommand() {
  const QString code = MasterPredefinedValue(MasterRecords().FormArchive, kCodeOrName);
  OpenQuantitySummary(code);
}

void MasterCategoryPriceListsCommand() {
  const MasterRecordsState& f = MasterRecords();
  // The list is opened by the element's code, so there is nothing to show for a record not yet
  // stored.
  if (f.Element == nullptr) return;
  ShowCategoryPriceList(f.Element->CodiceInt, MasterPredefinedValue(f.FormArchive, kCodeOrName));
}

bool MasterSupplierPostingsCommand() {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  const int field = a->DAT.iNcRegPnot;
  if (!storage::IsFieldNumberValid(field, a->Arita)) return false;
  QString postings = MasterFieldValue(field).trimmed();
  // The text is edited in place. On a refusal the edited copy is thrown away and the field and
  // Modified stay as they were; on acceptance Modified is set even if the text is the same.
  if (!EditSupplierPostings(f.Element != nullptr ? f.Element->CodiceInt : 0, postings,
                            MasterPredefinedValue(a, kCodeOrName).trimmed()))
    return false;
  SetMasterFieldValue(field, postings.left(a->DatiCampi[field].LunghCampo));
  f.Modified = true;
  return true;
}

void MasterHelpCommand() { core::ShowHelpPage(MasterRecords().HelpPage); }

void MasterStatementCommand() {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr || f.Element == nullptr) return;
  // The party and the option are taken before the call, so the statement opens on the element that
  // was on show when the button was pressed.
  const storage::PuntElem party = f.Element;
  const bool editable = f.StatementOption;
  CallOtherModule([&] { OpenStatementOfAccount(a, party, editable); });
}

void MasterDeadlinesCommand() { OpenDeadlineLedgers(); }

// True only when a field of the form changed, which happens only when the table number is kept in
// the article's field.
bool MasterPriceGridCommand() {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr) return false;
  const QString description = MasterPredefinedValue(a, kArticleDescription);
  if (core::SystemData().SingleQtyPriceTablePerArticle) {
    if (f.Element == nullptr) return false;
    const int table = f.Element->CodiceInt;
    CallOtherModule([&] { ShowPriceTable(table, description, PriceTableMode::ViewAndEdit, 0); });
    // The table is edited under the element's own code and no form field changes, so false is
    // returned even after an edit.
    return false;
  }
  const int field = a->DAT.iNcTabPrz;
  if (!storage::IsFieldNumberValid(field, a->Arita)) return false;
  const int before = core::TextToIntDef0(MasterFieldValue(field).trimmed());
  int chosen = before;
  CallOtherModule([&] { chosen = int(ShowPriceTable(before, description, PriceTableMode::ChooseForArticle, 0)); });
  // Zero or less counts as no choice: with table 4 in the field, a result of 0 or 4 keeps it,
  // while 7 writes "7" and sets Modified.
  if (chosen == before || chosen <= 0) return false;
  SetMasterFieldValue(field, QString::number(chosen).left(a->DatiCampi[field].LunghCampo));
  f.Modified = true;
  return true;
}

void MasterFieldInformationCommand(int field) {
  storage::PArchivio a = MasterRecords().FormArchive;
  if (a == nullptr || !storage::IsFieldNumberValid(field, a->Arita)) return;
  const QString info = a->DatiCampi[field].NFINF.trimmed();
  // The field's information holds a file name without its extension: "prezzo" opens "prezzo.rtf".
  // A field with none opens nothing.
  if (info.isEmpty()) return;
  core::OpenHelpFolderPage(QStringLiteral("Help campo: ") + a->DatiCampi[field].NomeCampo.trimmed(),
                           core::GetHelpFolderFile(info + QStringLiteral(".rtf")));
}

}  // namespace masters
