#pragma once
// What the field texts of a layout read of the print run under way: who prints (a document,
// a retail sale or a money receipt), the parameters of the printed document's kind, the page,
// the print option that hides the totals, and the gift-VAT mark the engine sets at the start of
// each render.
#include <functional>

#include "core/state.h"
#include "printing/layout_caller.h"

namespace documents {
struct ARTC;
struct Document;
struct DocumentParameters;
struct Rec_TestFatt2v;
}  // namespace documents

namespace printing {

struct LayoutPrintState {
  LayoutCaller CallerKind = LayoutCaller::Document;
  // The parameters of the printed document's kind, for the run's length (the request's).
  const documents::DocumentParameters* Parameters = nullptr;
  int PageNumber = 0;
  int PageCount = 0;
  bool PrintHideTotals = false;  // the print-and-post dialog's option: no totals printed
  bool GiftVatMark = false;      // the header's total tax differs from its four slot taxes
  double GiftVat = 0;            // that difference, printed as totals datum 12
  // The printed document's e-invoice data are on the e-invoice page: cleared as each copy starts,
  // set by the first load of the copy (a page that prints them, or a reference "[EL..]").
  bool EInvoiceDataLoaded = false;
  // The text of detail datum n (tag "DT") or bill-of-materials datum n (tag "DB") of a line of
  // the document printed, given by the detail print; without it such a reference prints empty.
  std::function<QString(const documents::Document& document, const QString& tag, int n, const documents::ARTC& line,
                        bool chargeable)>
      LineDatumText;
};
LayoutPrintState& LayoutPrint();
// The parameters the texts of the print under way read: the run's; outside a run (a text asked
// for on its own) the editing session's.
const documents::DocumentParameters& PrintedParameters();

// Compares the header's total tax with the sum of its four slot taxes and sets the gift-VAT
// mark and the difference.
void ComputeGiftVatMark(const documents::Rec_TestFatt2v& header);

}  // namespace printing
