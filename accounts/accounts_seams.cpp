// The hooks of the engine layers that the accounts implement: the deadline code builder, the
// statement, deadline and cash-book postings of a document, and the cash book's accounts and
// movement codes; the master files' windows of the accounts; the deadlines and the cash book of
// the document entry.
#include "accounts/accounts_services.h"
#include "accounts/cash_book_posting.h"
#include "core/deadline_code_hook.h"
#include "documents/cash_book_code_hooks.h"
#include "documents/posting_hooks.h"
#include "entry/cash_book_hooks.h"
#include "entry/deadline_hooks.h"
#include "masters/account_hooks.h"

namespace accounts {

// Fills the hook tables of the core, documents, masters and entry layers with the accounts'
// functions, so a call made there through a hook lands in this subsystem. The tables are fetched
// by reference and changed in place. Registration itself opens no window and reads no account
// file: the work starts when a hook is called, so this has to run before the first such call.
void RegisterSeams() {
  core::InstallDeadlineCodeBuilder(ShowDeadlineCodeBuilder);
  documents::PostingHooks& postings = documents::InstalledPostingHooks();
  postings.postStatementMovement = PostStatementMovement;
  postings.removeStatementMovement = RemoveStatementMovement;
  postings.removeDeadlines = RemoveDocumentDeadlines;
  postings.deleteCashBookEntries = DeleteCashBookEntries;
  masters::AccountHooks& masterWindows = masters::InstalledAccountHooks();
  masterWindows.statementShowing = StatementOfAccountShowing;
  // The hook passes one bool where the window takes an options struct; partyButton is not named
  // here and so stays false.
  masterWindows.statementOfAccount = [](storage::PArchivio archive, storage::PuntElem party, bool editable) {
    ShowStatementOfAccount(archive, party, {.editable = editable, .documentButtons = true});
  };
  masterWindows.supplierPostings = [](int partyCode, QString& text, const QString& supplierName) {
    return EditSupplierCashBookPostings(partyCode, text, supplierName);
  };
  masterWindows.deadlineLedgers = ChooseDeadlineLedgerRepeatedly;
  masterWindows.hasSearchGroups = [](int archiveNumber) { return HasSearchGroups(archiveNumber); };
  // ChooseCodeGroup also has an overload taking a struct; the two arguments of this call select
  // the right one.
  masterWindows.chooseCodeGroup = [](int setNumber, bool searchMode) { return ChooseCodeGroup(setNumber, searchMode); };
  masterWindows.chosenCodeGroupPath = ChosenCodeGroupPath;
  masterWindows.collectionPaymentType = ChooseCollectionPaymentType;
  documents::CashBookCodeHooks& codes = documents::InstalledCashBookCodeHooks();
  codes.accountNames = CashBookAccountNames;
  codes.normalizeCode = [](const QString& code) { return NormalizeMovementCode(code); };
  // An account of 0 or less reads the codes of whichever account is active; a positive one is
  // activated only for the lookup.
  codes.codeDescription = [](int account, const QString& code) { return GetMovementCodeDescription(account, code); };
  codes.pickCode = [](int account, QString& code) { return PickMovementCode(account, code); };
  entry::DeadlineHooks& deadlines = entry::InstalledDeadlineHooks();
  deadlines.loadCodes = LoadDeadlineCodes;
  deadlines.codeDescription = GetDeadlineCodeDescription;
  deadlines.instalmentDates = ComputeInstalmentDates;
  deadlines.appendDeadlines = AppendDocumentDeadlines;
  entry::CashBookHooks& cashBook = entry::InstalledCashBookHooks();
  cashBook.accountComboItems = FillAccountCombo;
  cashBook.postDocumentEntries = PostDocumentCashBookEntries;
  // The card is that of the active account, so the chooser runs first; a cancelled choice opens
  // nothing.
  cashBook.chosenCard = [] {
    if (ChooseCashBookCard(QString(), true)) ShowCashBookCard();
  };
}

}  // namespace accounts
