#pragma once
// The network lock under which one station at a time adds elements to an archive: "Nuovo" holds
// it while its form is open, a duplicate while it takes its new code and saves, so two stations
// never save the same automatic code.
#include "core/multi_user.h"
#include "storage/archive_types.h"

namespace masters {

// The archive's insertion lock ("RecArc", the archive kind, code 0; label "Anagrafica"), asked as
// any archive lock is (the user retries or gives up); test it before inserting.
core::ArchiveFileLock HoldMasterInsertion(storage::PArchivio archive);

}  // namespace masters
