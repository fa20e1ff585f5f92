#pragma once
// The statements of account of clients and suppliers: one party's movements loaded into a
// list, changed there and written back as the party's chain; postings and removals of a
// document's movement; the mapping of the parties to their key records and the compaction
// of the files.
#include <QList>
#include <QString>

#include "accounts/statement_records.h"
#include "core/state.h"
#include "documents/posting_hooks.h"
#include "storage/archive_types.h"

namespace accounts {

struct StatementItem {
  StatementMovementData data;
  double dateKey = 0;
  double residualCredit = 0, residualDebit = 0;
};
struct StatementStoreState {
  QList<StatementItem> StatementMovements;
};
StatementStoreState& StatementStore();

using StatementMovement = documents::StatementMovement;
bool PostStatementMovement(const StatementMovement& movement);
// Removed, NotFound (no such movement, no statement file, no party), Failed (a file locked or not
// read or written whole).
documents::TakenBack RemoveStatementMovement(const StatementMovement& movement);
// Sets every party's key position (NREC_FILE1); with compactAllowed compacts the files when
// more than 300 keys, and more than a fifth of them, are deleted.
void MapStatementKeys(storage::PArchivio archive, bool compactAllowed);
// The empty key and movement files of a new client or supplier archive, each only when missing,
// so that its first posting finds them; false when one could not be written.
bool CreateEmptyStatementFiles(storage::PArchivio archive);
// Rewrites both files with the live chains only; the old ones are kept as ".SVK" and ".SVA".
// On any failure the files stay as they were. True when compacted.
bool CompactStatementFiles(storage::PArchivio archive);

// The party's movements, sorted; false when the movement file could not be opened.
bool LoadStatementMovements(storage::PArchivio archive, storage::ELEM* party);
// Writes the list back as the party's chain (old records rewritten in place where they
// changed, the surplus appended, the rest marked deleted); false when nothing could be written.
bool SaveStatementMovements(storage::PArchivio archive, storage::ELEM* party);
void FreeStatementMovements();
int CountStatementMovements();
void SortStatementMovements();
void GroupMovementsByDocument();
int StatementBalanceSign();
int DocumentNumberFromReference(const QString& text);
// A reference over 15 characters cut at its last "-" within 16, the rest put before the
// description when it fits.
void SplitLongReference(QString& description, QString& reference);

}  // namespace accounts
