// The archive's insertion lock of the master-record form.
#include "masters/master_insertion_lock.h"

#include "core/state.h"
#include "core/workstation_state.h"
#include "storage/archive_names.h"

namespace masters {

namespace master_insertion_lock {

// The innermost hold of the running scopes.
struct Holds {
  MasterInsertionHold* innermost = nullptr;
};

// Asked as any archive lock is: the user retries or gives up.
core::ArchiveFileLock LockInsertion(storage::PArchivio archive) {
  return core::ArchiveFileLock(storage::MakeElementFileName(QStringLiteral("RecArc"), archive->TipoArc7, 0),
                               QStringLiteral("Anagrafica"));
}

}  // namespace master_insertion_lock

MasterInsertionHold::MasterInsertionHold(storage::PArchivio archive)
    : archive_(archive),
      enclosing_(core::StateOf<master_insertion_lock::Holds>().innermost),
      station_(core::WS().WorkstationUserCode),
      owner_(this) {
  // The named lock is not re-entrant: a second one of this station would find it "occupato".
  for (MasterInsertionHold* h = enclosing_; h != nullptr; h = h->enclosing_)
    if (h->archive_ == archive_ && h->station_ == station_) owner_ = h->owner_;
  core::StateOf<master_insertion_lock::Holds>().innermost = this;
}

MasterInsertionHold::~MasterInsertionHold() { core::StateOf<master_insertion_lock::Holds>().innermost = enclosing_; }

bool MasterInsertionHold::take() {
  if (owner_ != this) return owner_->take();
  if (!lock_) lock_.emplace(master_insertion_lock::LockInsertion(archive_));
  if (!*lock_) lock_.reset();  // given up: asked again at the next take
  return lock_.has_value();
}

}  // namespace masters
