// The totals data of a printed document: VAT slots, totals, second-currency amounts, the
// amount to pay in words and digit by digit.
#include <cmath>

#include "core/amount_in_words.h"
#include "core/custom_parameters_state.h"
#include "core/library_routines.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_currency.h"
#include "core/text_utils.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lines.h"
#include "documents/document_parameters_state.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "documents/vat_routines.h"
#include "printing/layout_field_texts.h"
#include "printing/layout_print_state.h"
#include "printing/pdp_layout.h"

namespace printing {

namespace layout_totals_fields {

QString TotalsDocumentCaption(int kind, int n) {
  const documents::ExpenseLabels& labels = documents::Labels();
  if (n >= 1 && n <= 12) {
    static const char* const kSlot[] = {"Aliquota IVA ", "Totale imponibile ", "Totale imposta "};
    // The first twelve data are four slots of three: for n = 5 the remainder 1 picks "Totale
    // imponibile " and the quotient gives slot 2, so the caption is "Totale imponibile 2".
    // SlotText splits n in the same way, and the two must stay in step.
    return QString::fromUtf8(kSlot[(n - 1) % 3]) + QString::number((n - 1) / 3 + 1);
  }
  if (n >= 30 && n <= 33) return QStringLiteral("Descrizione IVA %1").arg(n - 29);
  if (n >= 38 && n <= 41) return QStringLiteral("Arrotondamento sul %1° Imp.").arg(n - 37);
  switch (n) {
    case 13: return QStringLiteral("TOTALE imponibile");
    case 14: return QStringLiteral("TOTALE imposta");
    case 15: return QStringLiteral("TOTALE documento");
    case 16: return QStringLiteral("Totale Sconto");
    case 17: return QStringLiteral("Sconto cumulativo %");
    case 18: return QStringLiteral("Totale IVA esente");
    case 19:
      return documents::IsDeliveredQuantityTrackedOf(kind) ? QStringLiteral("Totale Consegnato")
                                                           : QStringLiteral("Totale Numero Colli");
    case 20: return QStringLiteral("Totale in \"Moneta 2\"");
    case 21: return QStringLiteral("Totale Lordo");
    case 22: return QStringLiteral("Totale Netto");
    case 23: return QStringLiteral("Totale Merce");
    case 24: return QStringLiteral("Tot. imponibile in \"Moneta 2\"");
    case 25: return QStringLiteral("Tot.  imposta in \"Moneta 2\"");
    case 26: return QStringLiteral("Totale ") + labels.ContributionsLabel;
    case 27: return QStringLiteral("Totale ") + labels.WithholdingLabel;
    case 28: return QStringLiteral("Totale con ") + labels.WithholdingLabel;
    case 29: return QStringLiteral("Totale Peso");
    case 34: return QStringLiteral("Quantità Totale");
    case 35: return QStringLiteral("Acconti a detrarre");
    case 36: return QStringLiteral("Totale Omaggio");
    case 37: return QStringLiteral("Totale con Split Payment");
    case 42: return QStringLiteral("Arrotondamento sul tot. doc.");
    case 43: return QStringLiteral("Totale Netto IVA compresa");
    case 44: return QStringLiteral("Totale doc. senza  IVA esente");
    case 45: return QStringLiteral("Totale documento in lettere");
    case 46: return QStringLiteral("Totale Sconto Merce");
    case 47: return QStringLiteral("Tot. da pagare in lettere");
    case 48: return QStringLiteral("Tot. da pag. parte intera spaziata");
    case 49: return QStringLiteral("Tot. da pag. parte decimale spaziata");
    // The contribution charged on top of the taxable amount, and the one withheld from the total.
    case 50: return QStringLiteral("Totale rivalsa ") + labels.ContributionsLabel;
    case 51: return QStringLiteral("Totale ritenuta ") + labels.ContributionsLabel;
    default: return {};
  }
}

// The data a retail sale keeps its captions for; the others read "-".
bool RetailCaption(int n) {
  return (n >= 13 && n <= 18) || (n >= 20 && n <= 22) || n == 24 || n == 25 || (n >= 43 && n <= 49);
}

int TotalsCode() { return core::SystemData().TotalsFormat; }
// Zero prints blank by default. The data that must show a zero, such as the document total, pass
// false.
QString Amount(double v, bool blankIfZero = true) { return core::FormatNumber(TotalsCode(), blankIfZero, v); }
QString Quantity(double v) { return core::FormatNumber(core::SystemData().QuantityFormat, true, v); }

// Rounds after the conversion, so that sums built from these amounts agree with the single amounts
// as printed.
double SecondCurrencyRounded(const documents::Document& document, double amount) {
  return core::RoundByFormat(core::SystemData().SecondCurrencyFormat, false, ToSecondCurrency(document, amount));
}

// The common base of three data: 22 prints it, 21 adds the discount and 43 adds the tax. With
// TOT_IMPONIBILE 1000, TOT_NON_SOGG 50, SPEBOLLI 2 and TotaleAcconti 100 it is 1148. A discount of
// 40 then makes datum 21 read 1188.
double NetTotal(const documents::Rec_TestFatt2v& h) {
  return h.TOT_IMPONIBILE + h.TOT_NON_SOGG - h.SPEBOLLI + h.TotaleAcconti;
}

QString SlotText(int n, const documents::Rec_TestFatt2v& h) {
  const int slot = (n - 1) / 3 + 1;
  // When a gift VAT is marked, slot 4 shows it in place of its own figures: blank rate, "Omaggio",
  // then the gift tax. For n = 11 the slot is 4 and the remainder 1, which prints "Omaggio".
  // ComputeGiftVatMark must have run on the same header before this.
  const bool gift = slot == 4 && LayoutPrint().GiftVatMark;
  switch ((n - 1) % 3) {
    // A slot no line uses (its VAT value 0: values 0 and 100 stay out of the slots) prints blank.
    case 0: return gift || h.ALQ_IVA[slot] == 0 ? QString() : documents::FormatVatCodeLabel(h.ALQ_IVA[slot]);
    case 1: return gift ? QStringLiteral("Omaggio") : Amount(h.TOTALI_IMP[slot]);
    default: return Amount(gift ? LayoutPrint().GiftVat : documents::VatSlotTaxOf(h, slot));
  }
}

QString TotalsDatumText(const documents::Document& document, int n) {
  const documents::Rec_TestFatt2v& h = document.head();
  if (n >= 1 && n <= 12) return SlotText(n, h);
  if (n >= 30 && n <= 33) {
    const int slot = n - 29;
    // With the option on, a description shows just for slots whose tax is zero. With it off, the
    // description is asked for whatever the tax.
    const bool shown = !PdpLayout().OnlyExemptVatDescriptions || !core::IsNonZero(documents::VatSlotTaxOf(h, slot));
    return shown ? documents::GetVatDescription(h.ALQ_IVA[slot]) : QString();
  }
  if (n >= 38 && n <= 41) return core::FormatNumber(30, true, h.ArrotVentIva[n - 37]);
  // Taken once here because data 37, 47, 48 and 49 must show the same amount to pay.
  const double toPay = documents::TotalWithSplitPaymentVatOf(h);
  switch (n) {
    case 13: return Amount(h.TOT_IMPONIBILE);
    case 14: return Amount(h.TOT_IMPOSTA);
    case 15: return Amount(h.TOT_FATTURA, false);
    case 16: return Amount(h.TOT_SCONTOF);
    case 17: {
      // The percentage refers to the amount before the discount: 900 taxable plus 100 discount
      // gives a base of 1000 and prints 10 per cent. A base of zero would divide by zero, so it
      // yields 0.
      const double base = h.TOT_IMPONIBILE + h.TOT_SCONTOF;
      return core::FormatNumber(core::SystemData().PercentPlusFormat, true, base == 0 ? 0 : h.TOT_SCONTOF / base * 100);
    }
    case 18: return Amount(h.TOT_NON_SOGG);
    case 19:
      return core::FormatNumber(documents::QuantityFormatCodeOf(document.ref.kind), true,
                                documents::SumLineParcels(document.lines.first()));
    case 20: {
      // The exempt amount less the withholding is rounded in the document's own format before it
      // is converted. Taxable amount and tax are converted and rounded separately, as data 24 and
      // 25 print them, so the three figures agree. At a rate of 2, taxable 100, tax 22, exempt 10
      // and withholding 5 give 200 + 44 + 10 = 254.
      const double exempt = core::RoundByFormat(TotalsCode(), false, h.TOT_NON_SOGG - h.TotaleRitAcc);
      const double total = ToSecondCurrency(document, exempt) + SecondCurrencyRounded(document, h.TOT_IMPONIBILE) +
                           SecondCurrencyRounded(document, h.TOT_IMPOSTA);
      return core::FormatNumber(core::SystemData().SecondCurrencyFormat, true, total);
    }
    case 21: return Amount(NetTotal(h) + h.TOT_SCONTOF);
    case 22: return Amount(NetTotal(h));
    case 23: return Amount(h.TotaleMerce);
    case 24:
    case 25:
      return core::FormatNumber(core::SystemData().SecondCurrencyFormat, true,
                                SecondCurrencyRounded(document, n == 24 ? h.TOT_IMPONIBILE : h.TOT_IMPOSTA));
    case 26: return Amount(h.TotaleContrb);
    case 27: return Amount(h.TotaleRitAcc);
    case 28: return Amount(documents::DocumentTotalAmountOf(h, PrintedParameters()));
    case 29: return core::Customisation().PrintHideWeight ? QString() : Quantity(h.TotalePeso);
    case 34: return Quantity(documents::SumLineQuantitiesFrom(document.lines.first()));
    case 35: return Amount(h.TotaleAcconti);
    case 36: return Amount(h.TotaleOmaggio);
    case 37: return Amount(toPay);
    case 42: return Amount(h.ArrotTotDoc);
    case 43: return Amount(NetTotal(h) + h.TOT_IMPOSTA);
    case 44: return Amount(h.TOT_FATTURA - h.TOT_NON_SOGG, false);
    case 45: return core::AmountInWords(TotalsCode(), 2, h.TOT_FATTURA);
    // Takes from the whole discount the gap between goods and taxable amount, with the advances
    // added to that gap. Discount 100, goods 1000, taxable 950 and advances 20 give 100 - 70 = 30.
    // A zero result is printed.
    case 46: return Amount(h.TOT_SCONTOF - (h.TotaleMerce - h.TOT_IMPONIBILE + h.TotaleAcconti), false);
    case 47: return core::AmountInWords(TotalsCode(), 0, toPay);
    case 48:
    // Datum 48 asks for part 1 and datum 49 for part 2. The digits are taken from the formatted
    // amount, so they match what datum 37 prints.
    case 49: return core::SpacedDigits(Amount(toPay), n - 47);
    // Without the withholding setting, or with PercContrb3 not above 0, a zero is passed and the
    // datum prints blank.
    case 50: return Amount(PrintedParameters().DocManageWithholding && h.PercContrb3 > 0 ? h.TotaleContrb : 0);
    case 51: return Amount(documents::ContributionDeductedFromTotalOf(h, PrintedParameters().DocManageWithholding));
    default: return {};
  }
}

}  // namespace layout_totals_fields

using namespace layout_totals_fields;

QString TotalsCaption(int kind, int n) {
  // The caller changes captions and nothing else here: TotalsText does not look at it, so a datum
  // captioned "-" can still have a value.
  switch (LayoutPrint().CallerKind) {
    case LayoutCaller::RetailSale: return RetailCaption(n) ? TotalsDocumentCaption(kind, n) : QStringLiteral("-");
    case LayoutCaller::MoneyReceipt: return n == 15 ? TotalsDocumentCaption(kind, n) : QStringLiteral("-");
    default: return TotalsDocumentCaption(kind, n);
  }
}

QString TotalsText(const documents::Document& document, int n) {
  // Hides every totals datum, the VAT slots included. "[TT...]" references in other texts are
  // filled through this function too, so they become empty as well.
  if (LayoutPrint().PrintHideTotals) return {};
  return core::TrimControls(TotalsDatumText(document, n));
}

double ToSecondCurrency(const documents::Document& document, double amount) {
  const int row = PdpLayout().ExchangeRateRow;
  // A row from 1 to 33 names the additional-data row where the document holds its own exchange
  // rate: a rate of 2 turns 50 into 100. Any other value, such as the default 0, uses the fixed
  // conversion from euro to lire.
  if (row >= 1 && row <= kAdditionalDataRows) return amount * core::TextToFloatDef0(document.head().RISPOSTE3[row], 30);
  return core::ConvertEuroToLire(amount);
}

LayoutPrintState& LayoutPrint() { return core::StateOf<LayoutPrintState>(); }

const documents::DocumentParameters& PrintedParameters() {
  static const documents::DocumentParameters none;  // a constant: outside a print, the defaults
  // The pointer is not owned here. The returned reference is good for as long as the run's
  // parameters live, so do not keep it beyond the print.
  const documents::DocumentParameters* run = LayoutPrint().Parameters;
  return run != nullptr ? *run : none;
}

void ComputeGiftVatMark(const documents::Rec_TestFatt2v& header) {
  double slots = 0;
  for (int k = 1; k <= 4; ++k) slots += documents::VatSlotTaxOf(header, k);
  LayoutPrintState& s = LayoutPrint();
  // The gift VAT is the part of the total tax that the four slots do not account for: a total of
  // 66 with slots 22, 10, 4 and 0 leaves 30. The result stays in the shared print state, so it
  // must be computed anew for each header.
  s.GiftVat = header.TOT_IMPOSTA - slots;
  s.GiftVatMark = core::IsNonZero(s.GiftVat);
  // A remainder too small to count is set to exactly 0, so that no rounding residue stays in the
  // state.
  if (!s.GiftVatMark) s.GiftVat = 0;
}

}  // namespace printing
