#pragma once
// The "Riepilogo" page of the line editor: the document's amounts after a full recalculation,
// each with its caption, enabled only when the amount is not zero.
#include <QList>
#include <QString>
#include <array>

namespace documents {
struct Rec_TestFatt2v;
}

namespace entry {

struct SummaryRow {
  const char* name;  // the value label's name; the caption's is "Cap_" + name
  QString caption;
  QString value;         // totals format, blank for zero
  bool enabled = false;  // the amount is not zero
  bool visible = true;
};

// The header editor's captions the summary repeats.
struct SummaryCaptions {
  QString transport;
  QString otherExpenses;
  QString stampDuty;
  QString withholding;
  QString contributions;
};
// The tax of each of the four VAT slots, as the totals give it.
using SlotTaxes = std::array<double, 4>;
struct SummaryFormats {
  int totals = 12;
  int percent = 14;  // increasing percentages
};

// Taxable (and "Sommano" when contributions with VAT exist), contributions, VAT, exempt, total,
// withholding and the amount to pay, transport, other expenses, stamp duty, gross, discount, net,
// goods, then the four VAT rows (rate, taxable, tax).
QList<SummaryRow> ComputeEditorSummary(const documents::Rec_TestFatt2v& h, const SlotTaxes& taxes,
                                       const SummaryCaptions& captions, const SummaryFormats& formats);
// The same from the current header, the header editor's captions and the system's formats.
QList<SummaryRow> CurrentEditorSummary();

}  // namespace entry
