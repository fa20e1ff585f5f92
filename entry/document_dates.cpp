// The line editor's two dates following the document date.
#include "entry/document_dates.h"

#include <cstdlib>

#include "core/library_routines.h"
#include "core/small_choosers.h"
#include "core/state.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"

namespace entry {

namespace {

struct DocumentDatesState {
  // Stays set across screens until ResetDatesToDocumentDate uses it or ForgetDocumentDateChange
  // drops it.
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

// The days of the delivery (order) or validity (quote), asked when the setting is negative;
// nothing when cancelled.
bool DaysToAdd(int kind, int setting, int& days) {
  days = setting;
  if (setting > 0) return true;
  // A negative setting goes to the prompt as a positive starting value: -15 enters it as 15.
  days = std::abs(setting);
  const QString caption = kind == documents::kClientOrder ? QStringLiteral("Giorni necessari per la consegna")
                                                          : QStringLiteral("Di validità del preventivo");
  return core::PromptNumberConfirmed(caption, QStringLiteral("Giorni"), days);
}

}  // namespace

void NoteDocumentDateChange(int packedBefore, int packedAfter) {
  // Equal dates leave the flag alone, so a second pass through the header without a change does
  // not lose an earlier one still to be applied.
  if (packedBefore != packedAfter) DocumentDates().DateChanged = true;
}

bool DocumentDateChanged() { return DocumentDates().DateChanged; }
void ForgetDocumentDateChange() { DocumentDates().DateChanged = false; }

void ResetDatesToDocumentDate() {
  bool& changed = DocumentDates().DateChanged;
  const int kind = documents::Doc().CurrentDocKind;
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  // With no date change, a client order keeps its stored Rg date, while its Cp date, which has no
  // picker, is overwritten below.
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
  // Clearing through the reference resets the shared state, so the next call keeps dates stored
  // since then for the pickers that are shown.
  changed = false;
}

QDate DeliveryDateAfter(const QDate& from, int days) {
  QDate date = from.addDays(days);
  // Only the landing day is tested; holidays passed on the way still count as days. The bound ends
  // the loop after nine moves, even if that day is a holiday too.
  for (int moved = 0; moved < 9 && core::IsHoliday(date.day(), date.month(), date.year()); ++moved)
    date = date.addDays(1);
  return date;
}

QDate FirstPickerDate(const EditorDatesSource& s) {
  // For a new document, nonzero days override a date already stored; on an existing one the stored
  // date wins.
  const bool recomputed = s.newDocument && s.deliveryDays != 0;
  if (s.registrationDay != 0 && s.registrationMonth != 0 && !recomputed)
    return QDate(s.registrationYear, s.registrationMonth, s.registrationDay);
  if (s.deliveryDays == 0 || (s.kind != documents::kClientOrder && s.kind != documents::kQuote)) return s.documentDate;
  int days = 0;
  if (!DaysToAdd(s.kind, s.deliveryDays, days)) return s.documentDate;
  return DeliveryDateAfter(s.documentDate, days);
}

QDate SecondPickerDate(const EditorDatesSource& s) {
  // A zero day or month means no date is stored.
  return s.competenceDay != 0 && s.competenceMonth != 0 ? QDate(s.competenceYear, s.competenceMonth, s.competenceDay)
                                                        : s.documentDate;
}

}  // namespace entry
