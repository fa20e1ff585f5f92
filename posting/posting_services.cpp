// The print-and-post services the program shell calls.
#include "posting/posting_services.h"

#include "core/reference_date.h"
#include "documents/current_document.h"

namespace posting {

void ShowDocumentPrintDialog(int kind, PrintPurpose purpose) {
  // The main window works in the working year, the reference date's year.
  documents::Doc().CurrentDocYear = core::TodayYear();
  RunDocumentPrintDialog(
      {.kind = kind, .number = 0, .purpose = purpose, .action = PrintAction::Show, .numberList = {}});
}

}  // namespace posting
