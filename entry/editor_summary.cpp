// The "Riepilogo" page of the line editor.
#include "entry/editor_summary.h"

#include <cmath>

#include "core/number_format.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_gross_amounts.h"
#include "documents/document_labels.h"
#include "documents/document_totals.h"
#include "documents/vat_routines.h"

namespace entry {

namespace editor_summary {

// Builds the caption and value rows that show a document's totals, always the same 23 rows in the
// same order. CurrentEditorSummary collects the inputs from shared state (current header, labels,
// number formats and the tax of each VAT slot) and passes them to ComputeEditorSummary, which
// takes them as arguments. Each row starts in Amount, which enables it when the value is not zero
// and leaves it visible. Rows that do not apply are then hidden by their visible flag, never left
// out.
SummaryRow Amount(const char* name, const QString& caption, double value, int format) {
  return {name, caption, core::FormatNumber(format, true, value), value != 0, true};
}

QString PercentCaption(const QString& caption, double percent, int format) {
  return caption + QLatin1Char(' ') + core::FormatNumber(format, false, percent) + QLatin1Char('%');
}

}  // namespace editor_summary

using namespace editor_summary;

QList<SummaryRow> ComputeEditorSummary(const documents::Rec_TestFatt2v& h, const SlotTaxes& taxes,
                                       const SummaryCaptions& captions, const SummaryFormats& formats) {
  const int f = formats.totals;
  QList<SummaryRow> rows;
  // With contributions bearing VAT, the taxable amount is shown before them and summed after. A
  // contribution taken off the total (Enasarco) was never in the taxable amount.
  const bool contributionsWithVat = h.TotaleContrb != 0 && h.IvaContrb3 > 0 && h.PercContrb3 > 0;
  // With a taxable total of 1040 that includes contributions of 40, this row shows 1000, the next
  // 40 and "Sommano" 1040.
  rows << Amount("Label_RiepImponibile", QStringLiteral("Imponibile"),
                 contributionsWithVat ? h.TOT_IMPONIBILE - h.TotaleContrb : h.TOT_IMPONIBILE, f);
  QString contributions = captions.contributions;
  // PercentCaption adds its own percent sign, so one already in the label would appear twice; the
  // trim below removes the space it leaves behind.
  contributions.remove(QLatin1Char('%'));
  rows << Amount("Label_RiepContributi",
                 PercentCaption(contributions.trimmed(), std::abs(double(h.PercContrb3)), formats.percent),
                 h.TotaleContrb, f);
  SummaryRow sum = Amount("Label_RiepSommano", QStringLiteral("Sommano"), h.TOT_IMPONIBILE, f);
  // Without contributions bearing VAT the sum would only repeat the taxable amount.
  sum.visible = contributionsWithVat;
  rows << sum;
  rows << Amount("Label_RiepIva", QStringLiteral("IVA"), h.TOT_IMPOSTA, f);
  rows << Amount("Label_RiepEsente", QStringLiteral("Esente"), h.TOT_NON_SOGG, f);
  // The page shows the totals just computed, where a contribution is taken off the total only
  // when the kind manages contributions: it is added back with the withholding.
  const double total = documents::GrossAmountsOf(h, /*manageWithholding=*/true).gross;
  rows << Amount("Label_RiepTotale", QStringLiteral("Totale"), total, f);
  rows << Amount("Label_RiepRitenuta", PercentCaption(captions.withholding, h.PercRitAcc, formats.percent),
                 h.TotaleRitAcc, f);
  SummaryRow toPay = Amount("Label_RiepDaPagare", QStringLiteral("Netto a pagare"), h.TOT_FATTURA, f);
  // Hidden when nothing separates the two figures; a total of 1220 with 1020 left to pay shows it.
  toPay.visible = total != h.TOT_FATTURA;
  rows << toPay;
  rows << Amount("Label_RiepTrasporto", captions.transport, h.TotTrasportoDoc, f);
  rows << Amount("Label_RiepSpeseVarie", captions.otherExpenses, h.SPEVARIE, f);
  rows << Amount("Label_RiepBolli", captions.stampDuty, h.SPEBOLLI, f);
  // Works back from the final figures: the discount and the advances are added again and the stamp
  // duty is taken out. Taxable 900, discount 100, exempt 2 and stamp duty 2 give 1000, and a net
  // of 900 below.
  const double gross = h.TOT_IMPONIBILE + h.TOT_SCONTOF + h.TOT_NON_SOGG - h.SPEBOLLI + h.TotaleAcconti;
  rows << Amount("Label_RiepLordo", QStringLiteral("Lordo"), gross, f);
  rows << Amount("Label_RiepSconto", QStringLiteral("Sconto"), h.TOT_SCONTOF, f);
  SummaryRow net = Amount("Label_RiepNetto", QStringLiteral("Netto"), gross - h.TOT_SCONTOF, f);
  net.visible = h.TOT_SCONTOF != 0;
  rows << net;
  rows << Amount("Label_RiepMerce", QStringLiteral("Merce"), h.TotaleMerce, f);
  static const char* const kVatRows[4][2] = {{"Label_RiepImp1", "Label_RiepIva1"},
                                             {"Label_RiepImp2", "Label_RiepIva2"},
                                             {"Label_RiepImp3", "Label_RiepIva3"},
                                             {"Label_RiepImp4", "Label_RiepIva4"}};
  // The header's VAT arrays are read from index 1 to 4, while the name table and the taxes start
  // at 0, hence slot - 1.
  for (int slot = 1; slot <= 4; ++slot) {
    const double rate = h.ALQ_IVA[slot];
    const double taxable = h.TOTALI_IMP[slot];
    // Either figure is enough, so an amount at rate zero still shows its pair of rows.
    const bool shown = rate != 0 || taxable != 0;
    const QString label = QStringLiteral("IVA ") + documents::FormatVatPercentLabel(rate);
    SummaryRow base = Amount(kVatRows[slot - 1][0], label, taxable, f);
    SummaryRow tax = Amount(kVatRows[slot - 1][1], QStringLiteral("Imposta"), taxes[size_t(slot - 1)], f);
    base.visible = tax.visible = shown;
    rows << base << tax;
  }
  return rows;
}

QList<SummaryRow> CurrentEditorSummary() {
  const documents::ExpenseLabels& l = documents::Labels();
  const core::SystemDataState& sys = core::SystemData();
  SlotTaxes taxes{};
  // GetVatSlotTax is asked for slots 1 to 4 and the results are stored from 0, as
  // ComputeEditorSummary expects.
  for (int slot = 1; slot <= 4; ++slot) taxes[size_t(slot - 1)] = documents::GetVatSlotTax(slot);
  // The captions are matched by position with the fields of SummaryCaptions; all are strings, so a
  // swapped pair would still compile.
  return ComputeEditorSummary(
      documents::DocHeader(), taxes,
      {l.TransportLabel, l.OtherExpensesLabel, l.StampDutyLabel, l.WithholdingLabel, l.ContributionsLabel},
      {sys.TotalsFormat, sys.PercentPlusFormat});
}

}  // namespace entry
