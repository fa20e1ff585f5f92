// The hook of the engine layers that setup implements: the archive windows' letters.
#include "setup/utility_services.h"
#include "storage/archive_tool_hooks.h"

namespace setup {

void RegisterSeams() { storage::InstalledArchiveToolHooks().lettersDocuments = ShowLettersDocuments; }

}  // namespace setup
