// The chain ends kept between postings, per movement file.
#include "accounts/statement_chain_ends.h"

#include <QHash>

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
  MovementFileEnds& file = ChainEnds().files[movements.path()];
  file.bytes = movements.bytes();
  file.changedAt = movements.changedAt();
}

}  // namespace accounts
