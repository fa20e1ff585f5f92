// Services of the accounts called by the other subsystems; the stores are in their own units,
// the windows not built yet answer as placeholders.
#include "accounts/accounts_services.h"

#include <QFile>

#include "accounts/accounts_state.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_card.h"
#include "accounts/cash_book_choosers.h"
#include "accounts/cash_book_windows.h"
#include "accounts/code_groups.h"
#include "accounts/collection_kinds.h"
#include "accounts/deadline_ledger_chooser.h"
#include "accounts/deadline_store.h"
#include "accounts/journal_counters.h"
#include "accounts/movement_code_table.h"
#include "accounts/movement_codes.h"
#include "accounts/statement_store.h"
#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/reference_date.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"

namespace accounts {

AccountsServicesState& AccountsServices() { return core::StateOf<AccountsServicesState>(); }

bool StatementOfAccountShowing() { return AccountsServices().StatementOfAccountShowing; }

QString ChosenCodeGroupPath() { return AccountsServices().ChosenGroupPath; }

void ChooseCollectionPaymentType(storage::PArchivio archive, bool clientSide, bool selectable,
                                 const QString& currentText, QString& chosenText) {
  chosenText = currentText;
  // The kinds carry the collections' cash-book accounts: choosing one reads them, the table
  // opened only to be kept changes them.
  if (!core::CheckModuleAccess(core::kCollectionsModule, !selectable, true)) return;
  // A party archive with a payment-type field keeps its types in that field's own table.
  const CollectionKindsTable t = CollectionKindsTableOf(archive, clientSide);
  ShowCollectionKindsTable(t.title, t.table, currentText, chosenText, selectable, clientSide);
}

void ShowDeadlineCodeBuilder(const QString& initialText, bool allowTransfer, QString& result) {
  const auto& window = InstalledCashBookWindows().deadlineCodeBuilder;
  result = window ? window(initialText, allowTransfer) : initialText;
}

int ChooseCodeGroup(int setNumber, bool searchMode) {
  return ChooseCodeGroup({.setNumber = setNumber,
                          .passThroughAllowed = true,
                          .kind = searchMode ? GroupTreeKind::Searches : GroupTreeKind::MovementCodes});
}

QStringList FillAccountCombo(bool withNumbers) { return AccountComboItems(withNumbers); }

void ShowStatementOfAccount(storage::PArchivio archive, storage::PuntElem party, StatementWindowOptions options) {
  const bool editable = options.editable;
  if (archive == nullptr || party == nullptr) return;
  const int module = core::GetStatementAccessModule(archive == storage::ClientsArchive() ? 1 : 2);
  if (!core::CheckModuleAccess(module, editable, true)) return;
  MapStatementKeys(archive, false);
  // A party with no movement file yet gets an empty statement; a file that is there but cannot
  // be read is never shown as empty (a save would write over it).
  if (!LoadStatementMovements(archive, party) &&
      QFile::exists(StatementFilePath(archive, StatementFileKind::Movements)))
    return;
  AccountsServices().StatementOfAccountShowing = true;
  if (const auto& window = InstalledCashBookWindows().statement)
    window(archive, party, editable, options.documentButtons, options.partyButton);
  AccountsServices().StatementOfAccountShowing = false;
  FreeStatementMovements();
}

void ChooseDeadlineLedgerRepeatedly() {
  // With "La ricerca in successione" the dialog comes back after each run until "Chiudi".
  while (ChooseDeadlineLedger({}) && core::SystemData().SequentialSearch) {
  }
}

void ShowDueDeadlinesAtStart() {
  const core::CustomisationState& c = core::Customisation();
  if (!c.ShowDeadlinesAtStart) return;
  // The start asks nothing: a user without the deadlines' access, or a default ledger no longer
  // among the ledgers, gets no window and no message.
  if (!core::CheckModuleAccess(14, false, false)) return;
  if (!DeadlineLedgerNames().contains(c.DefaultLedgerName, Qt::CaseInsensitive)) return;
  DeadlineFilter due;
  due.dates = DeadlineFilter::Dates::UpTo;
  due.upTo = core::TodayPacked();
  due.paid = 2;  // "non pagate"
  RunDeadlineLedger(c.DefaultLedgerName, due, true);
}

bool PickMovementCode(int account, QString& code) {
  ParkedActiveAccount parked;
  if (account > 0) ActivateAccountNumber(account, true);
  const QString chosen = PickMovementCode({.allowInsert = true, .showGroups = true});
  if (chosen.isEmpty()) return false;
  code = chosen;
  return true;
}

QString NormalizeMovementCode(const QString& code) { return NormalizeMovementCode(code, true); }

void SetJournalCounters(int number) {
  core::Tables().NextCashBookEntryNumber = number;
  JournalCounters().NextStatementEntryNumber = number;
  SaveJournalCounters(true);
}

QString GetMovementCodeDescription(int account, const QString& code) {
  if (account <= 0) return GetMovementCodeDescription(code);
  ParkedActiveAccount parked;
  ActivateAccountNumber(account, true);
  return GetMovementCodeDescription(code);
}

bool AppendDocumentDeadlines(const DocumentDeadlines& d) {
  return AppendDocumentInstalments({.deadlinesText = d.deadlinesText,
                                    .partyName = d.partyText,
                                    .documentNumber = d.numberText,
                                    .suffix = d.suffix,
                                    .notes = d.note,
                                    .sign = d.sign,
                                    .day = d.day,
                                    .month = d.month,
                                    .year = d.year,
                                    .issued = d.issued,
                                    .paid = d.collected,
                                    .ledger = d.schedule,
                                    .paymentDate = d.collectionDate});
}

TakenBack RemoveDocumentDeadlines(int schedule, const QString& partyText, const QString& reference) {
  return RemoveLedgerDeadlines(schedule, partyText, reference);
}

bool ShowCashBookCard() { return RunCashBookCard(); }

bool EditSupplierCashBookPostings(int, QString& postings, const QString& supplierName) {
  return EditSupplierPostings(postings, supplierName);
}

KeptActiveAccount::KeptActiveAccount() : state_(std::make_unique<TSaveContoAttivo>()) { SaveActiveAccount(*state_); }

KeptActiveAccount::~KeptActiveAccount() { RestoreActiveAccount(*state_); }

}  // namespace accounts
