#pragma once
// Reading and writing one party's place in the statement files: its key record (the first
// movement of its chain) and the chain of its movement records.
#include <QByteArray>
#include <QList>
#include <vector>

#include "accounts/statement_records.h"
#include "storage/archive_types.h"

namespace accounts {

StatementFile KeyFile(storage::PArchivio archive);
StatementFile MovementFile(storage::PArchivio archive);

template <typename F>
void ForEachElement(storage::PArchivio archive, F f) {
  for (storage::ELEM* e = archive->PE; e != nullptr; e = e->Psucc) f(e);
}

// The party's first movement from its key record (under the archive's slot, shared); none
// when it has no key.
qint32 ReadStatementHead(storage::PArchivio archive, storage::ELEM* party);
// Writes the party's key with its first movement; a party without key gets one appended.
bool WriteStatementKey(storage::PArchivio archive, storage::ELEM* party, qint32 first);
// The records of a chain from first, with their positions; a link outside the file, a record
// linking to itself or more links than records end it.
void ReadChain(StatementFile& file, qint32 first, QList<qint32>& positions, QList<QByteArray>& records);

// A record a save of a chain writes; a failed write of a record taken out of the chain is let go,
// but under a posting run.
struct ChainWrite {
  qint32 record = 0;
  QByteArray bytes;
  bool checked = true;
};
// Writes the records in order, under a posting run noted first in the run's journal in one synced
// append (a posting's new record and the link of the record before it), not one each; false, after
// the error naming the file, when a checked write failed.
bool WriteChainRecords(StatementFile& movements, const std::vector<ChainWrite>& writes);

}  // namespace accounts
