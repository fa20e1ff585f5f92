#pragma once
// The end of each party's chain as this process last wrote it, so that a posting dated after the
// party's last movement appends its record and links it there instead of reading the whole chain
// again. What is kept holds only while the movement file is as this process left it: another
// station's change of the statements (the change flag of their slot) forgets it, the file's size
// and time of change are compared under its write slot before anything is written, and a posting
// reads its chain's first record from the key and its last record again to compare them.
#include <QByteArray>
#include <QString>
#include <optional>

#include "accounts/statement_party_totals.h"
#include "accounts/statement_records.h"

namespace accounts {

struct ChainEnd {
  qint32 first = kNoMovement;  // the chain's first record, as the party's key names it
  qint32 last = kNoMovement;   // its last record
  QByteArray lastBytes;        // that record as the file holds it
  // The party's totals over the chain up to that record, when its fields are kept from the statement.
  std::optional<PartyTotalsRun> totals;
};

// The party's chain end in the movement file at path, when one is kept.
bool KnownChainEnd(const QString& path, qint32 party, ChainEnd& end);
void KeepChainEnd(const QString& path, qint32 party, ChainEnd end);
void ForgetChainEnd(const QString& path, qint32 party);
// Every party's, when the file was changed otherwise than by the writes noted here.
void ForgetChainEnds(const QString& path);
// Every file's, when another station changed the statements.
void ForgetAllChainEnds();

// With the movement file open for writing under its slot, before writing: false, and every chain
// end of the file forgotten, when the file is not as this process's last write left it.
bool MovementFileAsLeft(const StatementFile& movements);
// After this process's writes, still under the slot.
void NoteMovementFileLeft(const StatementFile& movements);

}  // namespace accounts
