// The archive's insertion lock of the master-record form.
#include "masters/master_insertion_lock.h"

#include "storage/archive_names.h"

namespace masters {

core::ArchiveFileLock HoldMasterInsertion(storage::PArchivio archive) {
  return core::ArchiveFileLock(storage::MakeElementFileName(QStringLiteral("RecArc"), archive->TipoArc7, 0),
                               QStringLiteral("Anagrafica"));
}

}  // namespace masters
