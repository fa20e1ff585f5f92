// The chain ends kept between postings, per movement file.
#include "accounts/statement_chain_ends.h"

#include <QHash>

#include "core/file_change_journal.h"
#include "core/state.h"

namespace accounts {

namespace {

struct MovementFileEnds {
  qint64 bytes = -1, changedAt = 0;  // the file as this process's last write left it
  QHash<qint32, ChainEnd> ends;
};
struct ChainEndsState {
  QHash<QString, MovementFileEnds> files;
};
ChainEndsState& ChainEnds() { return core::StateOf<ChainEndsState>(); }

}  // namespace

bool KnownChainEnd(const QString& path, qint32 party, ChainEnd& end) {
  const auto file = ChainEnds().files.constFind(path);
  if (file == ChainEnds().files.cend()) return false;
  const auto known = file->ends.constFind(party);
  if (known == file->ends.cend()) return false;
  end = *known;
  return true;
}

void KeepChainEnd(const QString& path, qint32 party, ChainEnd end) {
  ChainEnds().files[path].ends.insert(party, std::move(end));
}

void ForgetChainEnd(const QString& path, qint32 party) {
  const auto file = ChainEnds().files.find(path);
  if (file != ChainEnds().files.end()) file->ends.remove(party);
}

void ForgetChainEnds(const QString& path) { ChainEnds().files.remove(path); }

void ForgetAllChainEnds() { ChainEnds().files.clear(); }

bool MovementFileAsLeft(const StatementFile& movements) {
  const auto file = ChainEnds().files.constFind(movements.path());
  if (file != ChainEnds().files.cend() && file->bytes == movements.bytes() && file->changedAt == movements.changedAt())
    return true;
  ForgetChainEnds(movements.path());
  return false;
}

void NoteMovementFileLeft(const StatementFile& movements) {
  const QString path = movements.path();
  MovementFileEnds& file = ChainEnds().files[path];
  file.bytes = movements.bytes();
  file.changedAt = movements.changedAt();
  // A posting run that is put back gives the file back as it was before these writes: what they
  // left is no longer there (its size and time alone may not tell).
  core::KeepForUndo([path] { ForgetChainEnds(path); });
}

}  // namespace accounts
