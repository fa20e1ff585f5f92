// The print-and-post services the program shell calls.
#include "posting/posting_services.h"

#include "core/reference_date.h"

namespace posting {

void ShowDocumentPrintDialog(int kind, PrintPurpose purpose) {
  // The main window works in the working year, the reference date's year.
  RunDocumentPrintDialog({.kind = kind,
                          .number = 0,
                          .purpose = purpose,
                          .action = PrintAction::Show,
                          .numberList = {},
                          .year = core::TodayYear()});
}

}  // namespace posting
