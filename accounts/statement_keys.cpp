// The mapping of the parties to their statement keys, the compaction of the files, the empty
// files of a new archive.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "accounts/statement_chain_ends.h"
#include "accounts/statement_chains.h"
#include "accounts/statement_store.h"
#include "core/lock_slots.h"
#include "core/messages.h"
#include "core/text_file.h"

namespace accounts {

bool CreateEmptyStatementFiles(storage::PArchivio archive) {
  if (archive == nullptr) return false;
  bool ok = true;
  for (const StatementFileKind kind : {StatementFileKind::Keys, StatementFileKind::Movements}) {
    const QString path = StatementFilePath(archive, kind);
    if (QFile::exists(path)) continue;
    ok = QDir().mkpath(QFileInfo(path).path()) && core::WriteFileBytes(path, {}) && ok;
  }
  return ok;
}

void MapStatementKeys(storage::PArchivio archive, bool compactAllowed) {
  if (archive == nullptr) return;
  const int slot = StatementLockSlot(archive);
  int total = 0, deleted = 0;
  {
    core::LockSlotGuard lock(slot, core::SlotUse::Read);
    if (!lock) return;
    QHash<qint32, storage::ELEM*> byCode;
    ForEachElement(archive, [&](storage::ELEM* e) {
      e->NREC_FILE1 = kNoMovement;
      byCode.insert(e->CodiceInt, e);
    });
    StatementFile keys = KeyFile(archive);
    if (keys.open({})) {
      const QByteArray bytes = keys.readAll();
      total = int(bytes.size() / kStatementKeySize);
      for (int i = 0; i < total; ++i) {
        const StatementKeyRecord k = DecodeStatementKey(bytes.mid(qsizetype(i) * kStatementKeySize, kStatementKeySize));
        if (k.status == 'A')
          ++deleted;
        else if (storage::ELEM* e = byCode.value(k.party))
          e->NREC_FILE1 = i;
      }
    }
    // This station's change flag is read (and cleared) by the test below, not cleared unread.
    lock.release(core::LockSlotGuard::OwnFlag::Keep);
  }
  // Another station changed the statements of the slot (or its flag could not be read): no chain
  // end kept by this station holds any more.
  if (core::TestLockSlotChanged(slot)) ForgetAllChainEnds();
  if (compactAllowed && deleted > 300 && double(total) / deleted < 5) CompactStatementFiles(archive);
}

bool CompactStatementFiles(storage::PArchivio archive) {
  core::LockSlotGuard lock(StatementLockSlot(archive), core::SlotUse::Write, core::ReleaseNotice::NotifyOthers);
  if (!lock) return false;
  const QString keyPath = StatementFilePath(archive, StatementFileKind::Keys);
  const QString arcPath = StatementFilePath(archive, StatementFileKind::Movements);
  // Every chain moves: no chain end kept before holds after.
  ForgetChainEnds(arcPath);
  QByteArray newKeys, newMovements;
  QHash<storage::ELEM*, qint32> newPositions;
  {
    StatementFile keys = KeyFile(archive);
    StatementFile movements = MovementFile(archive);
    if (!keys.open({}) || !movements.open({.wait = true})) return false;
    ForEachElement(archive, [&](storage::ELEM* e) {
      if (!keys.contains(e->NREC_FILE1)) return;
      StatementKeyRecord k = DecodeStatementKey(keys.read(e->NREC_FILE1));
      if (k.status == 'A' || k.first < 0 || k.first >= kNoMovement) return;
      QList<qint32> positions;
      QList<QByteArray> records;
      ReadChain(movements, k.first, positions, records);
      qint32 at = qint32(newMovements.size() / kStatementMovementSize);
      k.first = at;
      newPositions.insert(e, qint32(newKeys.size() / kStatementKeySize));
      newKeys += EncodeStatementKey(k);
      for (qsizetype i = 0; i < records.size(); ++i, ++at) {
        StatementMovementRecord r = DecodeStatementMovement(records[i]);
        r.next = i + 1 < records.size() ? at + 1 : kNoMovement;
        newMovements += EncodeStatementMovement(r);
      }
    });
  }
  // The new files are whole on disk before anything is replaced; the old ones become the
  // ".SVK" / ".SVA" copies only then, and a failure leaves every file as it was.
  core::WholeFileWrite keyWrite(keyPath), arcWrite(arcPath);
  if (!keyWrite.Write(newKeys) || !arcWrite.Write(newMovements) ||
      !core::CopyWholeFile(keyPath, StatementFilePath(archive, StatementFileKind::SavedKeys)) ||
      !core::CopyWholeFile(arcPath, StatementFilePath(archive, StatementFileKind::SavedMovements)) ||
      !keyWrite.Commit()) {
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Compattazione non eseguita: "), keyPath);
    return false;
  }
  if (!arcWrite.Commit()) {
    core::CopyWholeFile(StatementFilePath(archive, StatementFileKind::SavedKeys), keyPath);
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Compattazione non eseguita: "), arcPath);
    return false;
  }
  ForEachElement(archive, [&](storage::ELEM* e) { e->NREC_FILE1 = newPositions.value(e, kNoMovement); });
  return true;
}

}  // namespace accounts
