// The line editor's two dates following the document date.
#include "entry/document_dates.h"

#include "core/state.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"

namespace entry {

namespace {

struct DocumentDatesState {
  bool DateChanged = false;
};
DocumentDatesState& DocumentDates() { return core::StateOf<DocumentDatesState>(); }

// The kinds whose line editor shows the first picker (invoices, orders, quotes, purchase
// invoices) and the second one (invoices of either side).
bool RegistrationShown(int kind) {
  return kind == documents::kSalesInvoice || kind == documents::kClientOrder || kind == documents::kQuote ||
         kind == documents::kPurchaseInvoice;
}
bool CompetenceShown(int kind) { return kind == documents::kSalesInvoice || kind == documents::kPurchaseInvoice; }

}  // namespace

void NoteDocumentDateChange(int packedBefore, int packedAfter) {
  if (packedBefore != packedAfter) DocumentDates().DateChanged = true;
}

bool DocumentDateChanged() { return DocumentDates().DateChanged; }
void ForgetDocumentDateChange() { DocumentDates().DateChanged = false; }

void ResetDatesToDocumentDate() {
  bool& changed = DocumentDates().DateChanged;
  const int kind = documents::Doc().CurrentDocKind;
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  if (changed || !RegistrationShown(kind)) {
    h.RgG = quint8(h.DGG);
    h.RgM = quint8(h.DMM);
    h.RgA = h.DAA;
  }
  if (changed || !CompetenceShown(kind)) {
    h.CpG = quint8(h.DGG);
    h.CpM = quint8(h.DMM);
    h.CpA = h.DAA;
  }
  changed = false;
}

}  // namespace entry
