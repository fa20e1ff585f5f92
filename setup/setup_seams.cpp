// The hooks of the engine layers that the setup utilities implement: the rich-text viewer and
// the archive windows' calculators and letters.
#include "core/rich_text_viewer_hook.h"
#include "printing/printing_services.h"
#include "setup/setup_services.h"
#include "setup/utility_services.h"
#include "storage/archive_tool_hooks.h"

namespace setup {

void RegisterSeams() {
  core::InstallRichTextViewer(ShowRichTextFile);
  storage::ArchiveToolHooks& tools = storage::InstalledArchiveToolHooks();
  tools.lettersDocuments = ShowLettersDocuments;
  tools.calculator = ShowCalculator;
  tools.dateCalculator = ShowDateCalculator;
  printing::InstallCompanyCodeHooks({GetTaxRegimeCode, GetShareholderCode, GetLiquidationStateCode});
}

}  // namespace setup
