// The hooks of the engine layers that the utilities implement: the rich-text viewer and the
// archive windows' calculators.
#include "core/rich_text_viewer_hook.h"
#include "storage/archive_tool_hooks.h"
#include "utilities/utilities_services.h"

namespace utilities {

void RegisterSeams() {
  core::InstallRichTextViewer(ShowRichTextFile);
  storage::ArchiveToolHooks& tools = storage::InstalledArchiveToolHooks();
  tools.calculator = ShowCalculator;
  tools.dateCalculator = ShowDateCalculator;
}

}  // namespace utilities
