// A party's key record and movement chain in the statement files.
#include "accounts/statement_chains.h"

#include "core/lock_slots.h"
#include "core/messages.h"
#include "documents/posting_journal.h"

namespace accounts {

// Reads and writes the two linked parts of a party's statement: a key record holding the position
// of its first movement, and movement records that each name the next. The key functions take the
// archive's lock slot themselves, while the chain functions work on a movement file the caller has
// already opened.
StatementFile KeyFile(storage::PArchivio a) {
  return StatementFile(StatementFilePath(a, StatementFileKind::Keys), kStatementKeySize);
}
StatementFile MovementFile(storage::PArchivio a) {
  return StatementFile(StatementFilePath(a, StatementFileKind::Movements), kStatementMovementSize);
}

qint32 ReadStatementHead(storage::PArchivio archive, storage::ELEM* party) {
  core::LockSlotGuard lock(StatementLockSlot(archive), core::SlotUse::Read);
  if (!lock) return kNoMovement;
  StatementFile keys = KeyFile(archive);
  // No lock, no file and no key all give the same answer as a party without movements.
  if (!keys.open({}) || !keys.contains(party->NREC_FILE1)) return kNoMovement;
  return DecodeStatementKey(keys.read(party->NREC_FILE1)).first;
}

bool WriteStatementKey(storage::PArchivio archive, storage::ELEM* party, qint32 first) {
  core::LockSlotGuard lock(StatementLockSlot(archive), core::SlotUse::Write, core::ReleaseNotice::NotifyOthers);
  if (!lock) return false;
  StatementFile keys = KeyFile(archive);
  if (!keys.open({.write = true, .create = true})) {
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile scrivere il file "),
                                        StatementFilePath(archive, StatementFileKind::Keys));
    return false;
  }
  // A position outside the file means no key yet: with 10 keys (0 to 9) the new one goes to 10.
  // The count is read under the write slot, so another station can't append at the same place.
  const qint32 at = keys.contains(party->NREC_FILE1) ? party->NREC_FILE1 : keys.count();
  if (!keys.write(at, EncodeStatementKey({party->CodiceInt, first, 'N'}))) return false;
  // Set only after the write succeeded, so a failure leaves the party's old position.
  party->NREC_FILE1 = at;
  return true;
}

// Both lists must come in empty, as the loop limit counts what they already hold.
void ReadChain(StatementFile& file, qint32 first, QList<qint32>& positions, QList<QByteArray>& records) {
  qint32 p = first;
  const int limit = file.count();  // asked once: a chain walk reads hundreds of records
  // The size test ends a loop such as 3, 5, 3: in a 10-record file the walk stops after 10
  // entries, repeats included.
  while (p >= 0 && p < kNoMovement && p < limit && positions.size() < limit) {
    const QByteArray bytes = file.read(p);
    if (bytes.isEmpty()) break;
    positions.append(p);
    records.append(bytes);
    const qint32 next = NextStatementMovementOf(bytes);
    if (next == p) break;
    p = next;
  }
}

bool WriteChainRecords(StatementFile& movements, const std::vector<ChainWrite>& writes) {
  const QString path = movements.path();
  documents::PostingJournal* journal = documents::PostingJournal::Running();
  if (journal != nullptr && writes.size() >= 2) {
    std::vector<documents::PostingJournal::Region> regions;
    regions.reserve(writes.size());
    for (const ChainWrite& w : writes)
      regions.push_back({path, qint64(w.record) * kStatementMovementSize, kStatementMovementSize});
    // Noted before the first write, while the file still holds the old bytes.
    journal->NoteRegions(regions);
  }
  // A failure that counts stops here with the earlier records already written, so the order of the
  // writes matters.
  for (const ChainWrite& w : writes) {
    // Under a posting run every write counts: the run is whole or put back, a torn record with it.
    if (!movements.write(w.record, w.bytes) && (w.checked || journal != nullptr)) {
      core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile scrivere il file "), path);
      return false;
    }
  }
  return true;
}

}  // namespace accounts
