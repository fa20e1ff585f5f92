#pragma once
// Services of the accounts that the program core calls at start and stop: the first-entry
// journal counters, the statement-of-account keys of the master archives, and the switch of
// the long party words in collection descriptions; and the tables the main window opens: the
// collection and payment types and the deadline codes.
#include <QString>

#include "core/state.h"
#include "storage/archive_types.h"

namespace accounts {

struct AccountsServicesState {
  // Collection and payment descriptions use "Cliente"/"Fornitore" in place of "Cl"/"For".
  bool LongPartyWordsInCollections = false;
};
AccountsServicesState& AccountsServices();

// Reads the two first-entry journal counters of "NumPrgPN.dat" (always when forced).
void LoadJournalCounters(bool force);
// Writes the two counters (always when forced).
void SaveJournalCounters(bool force);
// Links the statement-of-account keys to the elements of the archive; with compactAllowed the
// statement files may be compacted.
void MapStatementKeys(storage::PArchivio archive, bool compactAllowed);

// The table of collection (clientSide) or payment types; when selectable the chosen type's
// text is left in chosenText (currentText when none was chosen).
void ChooseCollectionPaymentType(storage::PArchivio archive, bool clientSide, bool selectable,
                                 const QString& currentText, QString& chosenText);
// The deadline code builder; with allowTransfer and "Riporta" the built code is left in result
// (the initial text otherwise).
void ShowDeadlineCodeBuilder(const QString& initialText, bool allowTransfer, QString& result);
// The deadline codes loaded for their descriptions; the description of code number n.
void LoadDeadlineCodes();
QString GetDeadlineCodeDescription(int number);

}  // namespace accounts
