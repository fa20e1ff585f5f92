#pragma once
// What the summaries keep for the run: the e-invoice operation that the document summary's mode 3 runs.

namespace summaries {

struct SummariesServicesState {
  // The e-invoice operation that mode 3 of the document summary runs, and its variant.
  int EInvoiceSummaryAction = 0;
  int EInvoiceSummaryVariant = 0;
};
SummariesServicesState& SummariesServices();

}  // namespace summaries
