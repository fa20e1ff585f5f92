#pragma once
// What the summaries keep for the run: the e-invoice operation that the document summary's mode 3
// runs, and what the document summary remembers from one opening to the next (detail-pane height,
// printed columns, totals print choices).

namespace summaries {

struct SummariesServicesState {
  // The e-invoice operation that mode 3 of the document summary runs, and its variant.
  int EInvoiceSummaryAction = 0;
  int EInvoiceSummaryVariant = 0;
  // The height of the document summary's detail pane as the user left it (0: not yet moved).
  int SummaryDetailHeight = 0;
  // The columns ticked for the last printed list ("S" a ticked item; empty: the default ones).
  QString SummaryPrintMask;
  // "Stampa Totali" and the " Stampare ... " choice as the last summary left them.
  bool SummaryPrintTotals = false;
  int SummaryTotalsPrintChoice = 0;
};
SummariesServicesState& SummariesServices();

}  // namespace summaries
