// The hooks of lower layers that setup implements: the archive windows' letters (and the text
// one of them chose for an e-mail), and the company's e-invoice codes that the print engine's
// layout fields show.
#include "printing/higher_service_hooks.h"
#include "setup/letter_binders.h"
#include "setup/utility_services.h"
#include "storage/archive_tool_hooks.h"
#include "utilities/utilities_services.h"

namespace setup {

void RegisterSeams() {
  storage::InstalledArchiveToolHooks().lettersDocuments = ShowLettersDocuments;
  storage::InstalledArchiveToolHooks().chosenLetterText = ChosenLetterEmailText;
  printing::InstallCompanyCodeHooks(
      {utilities::GetTaxRegimeCode, utilities::GetShareholderCode, utilities::GetLiquidationStateCode});
}

}  // namespace setup
