#pragma once
// The company's master archives a ready-made set changes, held against the other stations while the
// set comes in: a set's clients are merged into the company's own record file, which then replaces
// it, and a set's articles replace the company's. A record another station appended between the
// reading of the company's records and that replacement would be lost, so each archive's lock slot
// (the one a station takes to write the archive) is held from before the company's records are
// read until the set's files are in place.
#include <QString>
#include <vector>

#include "core/lock_slots.h"

namespace setup {

struct HeldSetArchives {
  std::vector<core::LockSlotGuard> slots;  // released, with notice to the other stations, at the end
  QString refused;                         // the archive another station holds, as the user names it
  bool held() const { return refused.isEmpty(); }
};

// The lock slots of the running company's master archives whose record file the set brings, each
// taken in the order of the slots (as every station takes several); in single-user mode there is
// nothing to wait for. When one is refused (the user gave up on an archive in use) nothing is held
// and `refused` names the archive.
HeldSetArchives HoldSetArchives(const QString& set, const QString& company);

}  // namespace setup
