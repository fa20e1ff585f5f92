// The selection of an archive's elements that the archive upkeep asks of the search.
#include "masters/masters_services.h"
#include "masters/search.h"

namespace masters {

bool SelectArchiveElements(storage::PArchivio archive, const QString& caption) {
  return SearchArchive(archive, caption, {.multipleAllowed = true});
}

}  // namespace masters
