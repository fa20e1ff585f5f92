// The deadline ledger chooser.
#include "accounts/deadline_ledger_chooser.h"

#include "accounts/cash_book_windows.h"
#include "accounts/deadline_list.h"
#include "accounts/deadline_store.h"
#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/messages.h"
#include "core/multi_user.h"
#include "core/packed_date.h"

namespace accounts {

namespace deadline_ledger_chooser {

// Runs a deadline ledger from its name to its list window. The chosen name sets the current ledger
// in the shared DeadlineStore, which fixes the path to lock and the list to load; the filter then
// marks records of that list hidden, and the window opens on it. ChooseDeadlineLedger either does
// this at once or hands the request to the installed dialog. LedgerChoice keeps the last ledger
// between runs.
int KeyOf(int packed) {
  int d, m, y;
  core::UnpackDate(packed, d, m, y);
  return core::PackDateKey(d, m, y);
}

}  // namespace deadline_ledger_chooser

using namespace deadline_ledger_chooser;

int FilterDeadlineList(const DeadlineFilter& f) {
  RefreshDeadlineKeys();
  // The limits are turned into keys to be compared with each deadline's Rd, which is why the keys
  // are refreshed first. Without toTicked the range is open at the top.
  const int from = KeyOf(f.from), to = f.toTicked ? KeyOf(f.to) : 99999999, upTo = KeyOf(f.upTo);
  const QString phrase = f.phrase.trimmed().toUpper();
  int kept = 0;
  for (RecGSCA& d : DeadlineStore().DeadlineList) {
    bool pass = true;
    if (f.dates == DeadlineFilter::Dates::From) pass = from <= d.Rd && d.Rd <= to;
    if (f.dates == DeadlineFilter::Dates::UpTo) pass = d.Rd <= upTo;
    if (f.paid == 1) pass = pass && d.Pagato == QLatin1Char('P');
    if (f.paid == 2) pass = pass && d.Pagato != QLatin1Char('P');  // only an upper-case P counts here
    // With different false an equal type passes, with different true an unequal one does. The
    // deadline's type is put in upper case but f.type is not, so it must arrive in upper case.
    if (f.typeTicked) pass = pass && ((d.TIPOSC.toUpper() != f.type) == f.different);
    // An empty phrase is found nowhere: the ticked box then hides every deadline.
    if (f.phraseTicked)
      pass = pass && !phrase.isEmpty() && (d.Annotz.toUpper().contains(phrase) || d.NotePag.toUpper().contains(phrase));
    // The mark is written for passing deadlines too, which clears what an earlier filter left.
    d.Nascondi3 = !pass;
    kept += pass ? 1 : 0;
  }
  return kept;
}

LedgerChoiceState& LedgerChoice() { return core::StateOf<LedgerChoiceState>(); }

bool ResolveChosenLedger(const QString& name) {
  LoadDeadlineCodes();
  for (const CodS& c : DeadlineStore().DeadlineCodeList)
    if (c.Descr.toUpper() == name.toUpper()) {
      SetCurrentLedger(c.Codice, c.Descr);
      return true;
    }
  core::ShowTranslatedError(QStringLiteral("Scadenzario non definito"));
  return false;
}

bool RunDeadlineLedger(const QString& ledgerName, const DeadlineFilter& filter, bool autoRun) {
  // An unknown ledger stops here: the run never goes on with another ledger.
  if (!ResolveChosenLedger(ledgerName)) return false;
  // The lock needs the ledger already resolved for its path. It is held until the function
  // returns, thus through loading, editing and saving.
  core::ArchiveFileLock lock(CurrentLedgerPath(), QStringLiteral("Scadenze"));
  if (!lock) return false;
  if (!LoadDeadlineList()) return false;
  const int kept = FilterDeadlineList(filter);
  if (autoRun && kept == 0) return false;
  const bool saved = ShowDeadlineList(QStringLiteral("scadenze\\modifica_scadenze.html"));
  // The ledger is remembered even when the list was closed without saving, but not when the run
  // stopped earlier.
  LedgerChoice().LastLedgerNumber = DeadlineStore().CurrentLedgerNumber;
  LedgerChoice().LastLedgerName = DeadlineStore().CurrentLedgerName;
  return saved;
}

QString InitialLedgerName(const LedgerChooserRequest& request) {
  LedgerChoiceState& s = LedgerChoice();
  if (s.LastLedgerName.isEmpty()) {
    s.LastLedgerNumber = core::Customisation().DefaultLedgerNumber;
    s.LastLedgerName = core::Customisation().DefaultLedgerName;
  }
  if (request.ledgerNumber > 0) {
    // The collection window names the ledger by its number, never by its place in the list.
    LoadDeadlineCodes();
    for (const CodS& c : DeadlineStore().DeadlineCodeList)
      if (c.Codice == request.ledgerNumber) return c.Descr;
  }
  // Also the answer when the requested number is not in the list.
  return s.LastLedgerName;
}

bool ChooseDeadlineLedger(const LedgerChooserRequest& request) {
  if (!core::CheckModuleAccess(14, false, true)) return false;
  if (request.autoRun) {
    DeadlineFilter filter;
    filter.paid = request.paidFilter;
    filter.phraseTicked = !request.phrase.trimmed().isEmpty();
    filter.phrase = request.phrase;
    RunDeadlineLedger(InitialLedgerName(request), filter, true);
    // An automatic run returns false whatever its outcome, since true means that the dialog was
    // left by "Modifica".
    return false;
  }
  const auto& window = InstalledCashBookWindows().deadlineLedgerChooser;
  return window && window(request);
}

}  // namespace accounts
