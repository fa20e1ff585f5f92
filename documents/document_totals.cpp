// One pass of the totals over the lines and charges of the current document, the VAT
// buckets, withholding and contributions, stamp duty, the locked total and the solver of
// the lump-sum discount. Every rounding is RoundByFormat without force: amounts keep full
// precision unless "Troncare la parte non visualizzata dei decimali" is on.
#include "documents/document_totals.h"

#include <cmath>

#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/system_data.h"
#include "core/tables_vat.h"
#include "core/text_utils.h"
#include "documents/conai_materials.h"
#include "documents/document_gross_amounts.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters_state.h"
#include "documents/document_state.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "documents/vat_routines.h"

namespace documents {

// Turns lines, charges and header rates into the header's totals. Recalculate settles the stamp
// duty and the lump-sum discount around ComputeTotals, which clears the header sums, spreads lines
// and charges over the VAT buckets and sums them again after each stage that changes them.
// AddToBuckets also gathers side sums in TotalsPass, which Withhold and Contribute later take off
// their bases, so those two must follow the bucket work of the same pass. TotalsPass is a single
// shared state, even when the document is given by value, so two computations must not be
// interleaved.
DocumentTotalsState& TotalsPass() { return core::StateOf<DocumentTotalsState>(); }

namespace document_totals {

double RoundTotal(double x) { return core::RoundByFormat(core::SystemData().TotalsFormat, false, x); }
// Amounts worked out as a share of another (the per-mille stamp duty, the INPS part of the
// withholding) are money: they enter the total in cents, whatever the truncation setting.
constexpr int kCentsFormatCode = 12;  // two decimals
double RoundToCents(double x) { return core::RoundByFormat(kCentsFormatCode, true, x); }
double RoundAmount(double x) { return core::RoundByFormat(GetAmountFormatCode(), false, x); }
// The upper limit covers fractions of its last code: 299.5 lies within 200..299, 300 does not.
bool InRange(double v, double lo, double hi) { return v >= lo && v < hi + 1; }
// The sign is ignored, so -250 is outside the base as 250 is. Codes 400..499 also fall in the
// 300..499 range that AddToBuckets keeps out of the contributions.
bool OutsideWithholdingBase(double v) {
  const double a = std::fabs(v);
  return InRange(a, 200, 299) || InRange(a, 400, 499);
}

// The product of the header discounts that reach the lines (AddHeaderDiscountsToLines).
double HeaderFactor(const Rec_TestFatt2v& h, bool applyFirstDiscount) {
  double factor = 1;
  if (core::SystemData().AddHeaderDiscountsToLines) {
    // With a lump sum, ScontoPerc1 holds the solver's result and not a discount of its own, so it
    // is left out here and enters only through applyFirstDiscount.
    const double p1 = h.ScontoForf3 != 0 ? 0 : h.ScontoPerc1;
    factor = ComputeDiscountFactor(p1, h.SCONTO2PERC, h.SCONTO3PERC);
  }
  // Recalculate passes true only when there is a lump sum, when p1 above is 0, so the discount
  // counts once. With 10 here and ScontoPercAgg 5 the factor is 0.9 * 0.95 = 0.855.
  if (applyFirstDiscount) factor *= 1 - h.ScontoPerc1 / 100;
  if (h.ScontoPercAgg != 0) factor *= 1 - h.ScontoPercAgg / 100;
  return factor;
}

// What a totals run works on: a header, its lines, their kind (the prices' format and VAT
// inclusion follow the kind) and the kind's parameters.
struct TotalsTarget {
  // Held by reference: the totals are written straight into the caller's header, which must
  // outlive the run.
  Rec_TestFatt2v& h;
  // First node of a list linked by Pasucc; null means no lines. The run writes to the nodes as
  // well.
  ARTC* lines;
  int kind;
  const DocumentParameters& params;
};
TotalsTarget SessionTotals() { return {DocHeader(), Doc().CurrentDocLines, Doc().CurrentDocKind, DocParams()}; }

// v is the VAT code, a the header discount factor, b the line discount factor and c the amount
// before both.
void AddToBuckets(Rec_TestFatt2v& h, bool gift, bool line, double v, double a, double b, double c);

// A code of 0 marks a bucket as free, so the codes must be cleared along with the bases. The old
// withholding goes too, because SumBuckets deducts whatever it finds there.
void ClearPass(Rec_TestFatt2v& h, bool expenses) {
  for (int i = 1; i <= kVatBuckets; ++i) {
    h.ALQ_IVA[i] = 0;
    h.TOTALI_IMP[i] = 0;
  }
  h.TOT_NON_SOGG = h.TOT_SCONTOF = h.TotaleMerce = h.TotaleOmaggio = 0;
  h.TotaleContrb = h.TotaleAcconti = h.TotaleRitAcc = h.TotalePeso = 0;
  // Cleared only when the lines will add it up again; otherwise it is an amount held by the header
  // and must survive the pass.
  if (expenses) h.SPEVARIE = 0;
  TotalsPass() = DocumentTotalsState{};
}

// The line into the buckets (a), and its weight and expenses from the article (b).
void AddLine(const TotalsTarget& t, ARTC* node, double headerFactor, bool expenses, bool weights, int expensesMode) {
  Rec_TestFatt2v& h = t.h;
  Rec_DettFatt2v& r = node->REC;
  // A line needs a description or a code, and a price or a VAT code. A line that fails this adds
  // no amount, but its weight and expenses are still counted below.
  if ((core::IsFilled(r.DSCR) || core::IsFilled(r.CODART)) && (r.PRZ != 0 || r.IVA3 != 0)) {
    const int priceCode = PriceFormatCodeOf(t.kind);
    // The rounded quantity and price are stored back in the line, so later readers see the figures
    // the totals were made from.
    r.QTA1 = core::RoundByFormat(core::SystemData().QuantityFormat, false, r.QTA1);
    r.PRZ = core::RoundByFormat(priceCode, false, r.PRZ);
    // VAT is taken off the unit price, and the result rounded, before multiplying by the quantity.
    // Doing it on the line amount could give a different figure.
    const double net =
        core::RoundByFormat(priceCode, false, core::RemoveVatIf(ArePricesVatInclusiveOf(t.kind), r.PRZ, r.IVA3));
    AddToBuckets(h, IsGiftLine(r.DSCR, h.DAA), true, r.IVA3, headerFactor, ComputeDiscountFactor(r.SC1, r.SC2, r.SC_3),
                 r.QTA1 * net);
  }
  if (!expenses && !weights) return;
  const storage::PuntElem article = GetLineArticle(node);
  // Where the other expenses come from the articles (the CONAI), the article's contribution and
  // weight are kept with the line when it is first reckoned; a line that keeps them counts what it
  // keeps, whatever its code names in today's archive (an article deleted, recoded or changed).
  if (expenses && !r.Conai.kept) r.Conai = ArticleConaiOf(article);
  // When expenses are counted the weight comes from the values kept with the line, so that both
  // belong to the same state of the article. Otherwise it is read from the archive.
  node->Peso3 = !weights ? 0 : expenses ? r.Conai.unitWeight : GetArticleNumericField(article, kArtUnitWeight);
  if (weights) h.TotalePeso += node->Peso3 * r.QTA1;
  if (expenses) {
    node->SpVarie3 = r.Conai.amount;
    // Mode 1 charges by quantity, mode 2 by weight. With amount 0.5, quantity 10 and unit weight
    // 2, mode 1 adds 5 and mode 2 adds 10. Without a weight field Peso3 is 0 and mode 2 adds
    // nothing.
    if (expensesMode == 1) h.SPEVARIE += node->SpVarie3 * r.QTA1;
    if (expensesMode == 2) h.SPEVARIE += node->SpVarie3 * r.QTA1 * node->Peso3;
  }
}

void AddToBuckets(Rec_TestFatt2v& h, bool gift, bool line, double v, double a, double b, double c) {
  // A zero amount is ignored, except for a line with a VAT code, which goes on to take a bucket so
  // that its code appears in the header.
  if (core::IsZero(c) && !(line && v != 0)) return;
  // Negative amounts are gathered as advances, with the sign turned and before discounts.
  if (c < 0) h.TotaleAcconti += -c;
  // The discount is summed in two steps, the header's acting on what the line's leaves. For c =
  // 100, b = 0.9 and a = 0.95 that is 10 + 4.5, and 85.5 goes on to the bucket.
  h.TOT_SCONTOF += RoundAmount(c * (1 - b));
  if (a != 1) h.TOT_SCONTOF += RoundAmount(c * b * (1 - a));
  const double e = RoundAmount(a * c * b);
  // Codes 0 and 100 take no bucket and stay out of the taxable base; they reach the document total
  // through TOT_NON_SOGG.
  if (v == 0 || v == 100) {
    h.TOT_NON_SOGG += e;
    return;
  }
  int bucket = 0;
  // Takes the bucket that has this code or the first free one. Buckets fill from 1 without gaps,
  // so a free one is met only after all those in use.
  for (int i = 1; i <= kVatBuckets && bucket == 0; ++i)
    if (h.ALQ_IVA[i] == 0 || h.ALQ_IVA[i] == v) bucket = i;
  if (bucket == 0) {
    // A fifth VAT value stays out of the totals, and so out of the sums of the bases too.
    core::ShowTranslatedError(QStringLiteral("Il programma gestisce al massimo 4 aliquote IVA"));
    return;
  }
  DocumentTotalsState& pass = TotalsPass();
  if (v < 0) pass.NegativeCodeSum += e;
  if (document_totals::OutsideWithholdingBase(v)) pass.WithholdingExcludedSum += e;
  if (document_totals::InRange(std::fabs(v), 300, 499)) pass.ContributionExcludedSum += e;
  // The gift stays in its bucket and is taxed there; SumBuckets uses this sum to take it out of
  // the taxable total.
  if (gift) h.TotaleOmaggio += e;
  h.ALQ_IVA[bucket] = v;
  h.TOTALI_IMP[bucket] += e;
}

// The sums are rebuilt from the buckets on each call, so it can be repeated after every change.
// With applyRounding it also alters the buckets, adding ArrotVentIva, so that call must come once
// and last in a pass.
void SumBuckets(Rec_TestFatt2v& h, bool applyRounding, bool manageWithholding) {
  if (applyRounding) {
    for (int i = 1; i <= kVatBuckets; ++i) {
      if (h.TOTALI_IMP[i] != 0) h.TOTALI_IMP[i] += h.ArrotVentIva[i];
      h.TOTALI_IMP[i] = RoundTotal(h.TOTALI_IMP[i]);
    }
  }
  h.TOT_IMPONIBILE = 0;
  h.TOT_IMPOSTA = 0;
  for (int i = 1; i <= kVatBuckets; ++i) {
    h.TOT_IMPONIBILE += h.TOTALI_IMP[i];
    h.TOT_IMPOSTA += ComputeVatSlotTaxOf(h, i);
  }
  // Only the taxable total drops: the tax on the gifts, already summed above, remains due.
  if (core::SystemData().VatOnFreeGoods) h.TOT_IMPONIBILE -= h.TotaleOmaggio;
  h.TOT_IMPONIBILE = RoundTotal(h.TOT_IMPONIBILE);
  h.TOT_IMPOSTA = RoundTotal(h.TOT_IMPOSTA);
  h.TOT_NON_SOGG = RoundTotal(h.TOT_NON_SOGG);
  // Under split payment the customer pays the VAT to the tax authority, so it is left out of the
  // amount owed to the seller.
  const double base = h.SplitPaymentOk ? h.TOT_IMPONIBILE : h.TOT_IMPONIBILE + h.TOT_IMPOSTA;
  h.TOT_FATTURA =
      RoundTotal(base + h.TOT_NON_SOGG - h.TotaleRitAcc - ContributionDeductedFromTotalOf(h, manageWithholding));
}

// Needs TOT_IMPONIBILE from an earlier SumBuckets. True means that a rate or fixed amount is set
// and the buckets must be summed again for the total to show it.
bool Withhold(Rec_TestFatt2v& h, const DocumentParameters& params) {
  if (h.PercRitAcc == 0) return false;
  const DocumentTotalsState& pass = TotalsPass();
  double w = 0;
  if (h.PercRitAcc >= 0) {
    double base = h.TOT_IMPONIBILE;
    // With a taxable total of 1000, 200 under negative codes, 100 under excluded codes and a rate
    // of 20, the base is 700 and the withholding 140. A PercImpRit of 50, where the kind uses it,
    // halves that to 70.
    if (!params.DocWithholdingOnNegativeVat) base -= pass.NegativeCodeSum;
    base -= pass.WithholdingExcludedSum;
    w = double(h.PercRitAcc) * base / 100;
    if (params.DocWithholdingOnTaxablePercent && h.PercImpRit != 0) w = w * double(h.PercImpRit) / 100;
  } else {
    // A negative rate carries the amount itself: -50 withholds 50, whatever the taxable total.
    w = -double(h.PercRitAcc);  // a fixed amount
  }
  h.TotaleRitAcc = RoundTotal(w);
  return true;
}

// Must follow Withhold, which overwrites TotaleRitAcc, while this may add to it. Both read the
// same TOT_IMPONIBILE, not yet summed again, so the contribution does not enter its own base.
bool Contribute(Rec_TestFatt2v& h, const DocumentParameters& params) {
  if (h.PercContrb3 == 0) return false;
  const double k = (h.TOT_IMPONIBILE - TotalsPass().ContributionExcludedSum) * std::fabs(double(h.PercContrb3)) / 100;
  h.TotaleContrb = RoundTotal(k);
  // The sign of the rate tells how the contribution is treated: 4 and -4 both give 40 on 1000, but
  // only the positive one is added to the document as an amount with its own VAT code.
  if (h.PercContrb3 > 0) {
    // Documents before 2015 with no contribution code get the kind's, or 22 when that is 0 too.
    // From 2015 on, a code of 0 is kept and the contribution goes to the amounts not subject to
    // VAT.
    if (h.IvaContrb3 == 0 && h.DAA < 2015) {
      const double vat = params.DocContributionVat;
      h.IvaContrb3 = float(vat != 0 ? vat : 22);
    }
    if (h.TotaleContrb != 0) AddToBuckets(h, false, false, h.IvaContrb3, 1, 1, h.TotaleContrb);
  }
  if (h.TpContributi_123 == 2 && h.TotaleContrb != 0 && h.PercRitAcc > 0)
    h.TotaleRitAcc += RoundToCents(double(h.PercRitAcc) * h.TotaleContrb / 100);
  return true;
}

void ComputeTotals(const TotalsTarget& t, bool applyFirstDiscount) {
  Rec_TestFatt2v& h = t.h;
  const DocumentParameters& params = t.params;
  const bool withholding = params.DocManageWithholding;
  // A frozen document keeps all its stored figures; not even the buckets are cleared.
  if (h.TpBloccaTot == kTotalFrozen) return;
  const int expensesMode = params.DocOtherExpensesMode;
  const bool expenses = expensesMode > 0 && ArticlesHaveField(kArtOtherExpenses);
  const bool weights = ArticlesHaveField(kArtUnitWeight);
  ClearPass(h, expenses);
  const double factor = HeaderFactor(h, applyFirstDiscount);
  for (ARTC* p = t.lines; p; p = p->Pasucc) AddLine(t, p, factor, expenses, weights, expensesMode);
  MigrateOldConaiFieldsOf(h, IsConaiExemptionEnabledOf(params));
  if (expenses && h.PercEsenzCONAI != 0 && IsConaiExemptionEnabledOf(params)) {
    h.TotLordoCONAI = float(h.SPEVARIE);
    // The gross amount was saved just above. An exemption of 30 turns 50 into 35, and from 100.01
    // the result is held at 0 instead of going negative.
    h.SPEVARIE = h.PercEsenzCONAI >= 100.01f ? 0 : h.SPEVARIE * (1 - double(h.PercEsenzCONAI) / 100);
  }
  // This first sum covers the lines alone. The goods total and a transport given as a share both
  // need the taxable total before any charge enters the buckets.
  SumBuckets(h, false, withholding);
  const double goods = h.TOT_IMPONIBILE + h.TotaleAcconti;
  // Advances are added back and the header discounts undone: 855 with a factor of 0.855 shows
  // goods of 1000. SafeDivide covers a factor of 0, as with a full discount.
  h.TotaleMerce = factor != 1 ? core::SafeDivide(goods, factor) : goods;
  if (h.TrasportoDoc != 0) {
    // Below 0.5 the transport is a share of the taxable.
    const double transport = std::fabs(h.TrasportoDoc) < 0.5 ? h.TrasportoDoc * h.TOT_IMPONIBILE : h.TrasportoDoc;
    h.TotTrasportoDoc = float(transport);
    AddToBuckets(h, false, false, h.IVATRASP, 1, 1, transport);
  } else {
    h.TotTrasportoDoc = 0;
  }
  AddToBuckets(h, false, false, 0, 1, 1, h.SPEBOLLI);  // stamp duty is never taxed
  AddToBuckets(h, false, false, h.IVAVARIE, 1, 1, h.SPEVARIE);
  // When the taxable total is about equal to the negative amounts, say -100 against 100, there are
  // no goods for them to be advances on, so they are not reported as such. The taxable total here
  // is still that of the lines alone.
  if (h.TOT_IMPONIBILE < -0.001 && h.TotaleAcconti > 0.001 && std::fabs(h.TOT_IMPONIBILE + h.TotaleAcconti) < 0.5)
    h.TotaleAcconti = 0;
  // Brings in the charges, so withholding and contributions are reckoned on a taxable total that
  // includes them.
  SumBuckets(h, false, withholding);
  if (withholding) {
    const bool withheld = Withhold(h, params);
    const bool contributed = Contribute(h, params);
    if (withheld || contributed) SumBuckets(h, false, withholding);
  }
  // The only call with rounding, made once everything is in the buckets, so that ArrotVentIva is
  // added once and the bases above are not rounded early.
  SumBuckets(h, true, withholding);
  if (h.TpBloccaTot == kTotalCentAdded || h.TpBloccaTot == kTotalCentWhenNinetyNine) {
    // The cent goes to the tax and the total together, so the taxable total still agrees with
    // both. It must follow the last SumBuckets, which would overwrite it.
    const double g = GetLockedTotalAdjustment(h.TpBloccaTot, h.TOT_FATTURA, h.TOT_IMPOSTA);
    h.TOT_IMPOSTA += g;
    h.TOT_FATTURA += g;
  } else if (h.TpBloccaTot == kTotalNotLocked) {
    h.TOT_FATTURA += h.ArrotTotDoc;
  }
}

// The amount replaces what the field held. As an expense it is taxed under IVAVARIE; as stamp duty
// it goes in with code 0.
void SetStampDuty(Rec_TestFatt2v& h, const DocumentParameters& params, double amount) {
  if (params.DocStampAsExpense)
    h.SPEVARIE = amount;
  else
    h.SPEBOLLI = amount;
}

void Recalculate(const TotalsTarget& t) {
  Rec_TestFatt2v& h = t.h;
  // A frozen total is never recomputed, so the lump-sum solver has nothing to solve: it would
  // only pile up the whole lump sum pass after pass into the first discount.
  const bool frozen = h.TpBloccaTot == kTotalFrozen;
  // The solver left its last percentage here. It must go before the first computation, so that the
  // starting total is the one without the lump sum.
  if (h.ScontoForf3 != 0 && !frozen) h.ScontoPerc1 = 0;
  const DocumentParameters& params = t.params;
  const double perMille = params.DocStampPerMille;
  const bool perMilleSet = perMille > 0.01 && perMille < 1000;
  // The duty is set only if the first header answer contains the key phrase, in any letter case.
  // Otherwise the stamp amount already in the header is left alone.
  if (params.DocAutoStampDuty && (params.DocStampExtraExpense != 0 || perMilleSet) &&
      core::IsFilled(params.DocStampKeyPhrase) &&
      core::UpperText(h.RISPOSTE3[1]).contains(core::UpperText(params.DocStampKeyPhrase))) {
    double fixed = params.DocStampExtraExpense;
    // The first field of sScadDoc is used as the number of deadlines: "3|..." turns a fixed duty
    // of 2 into 6.
    if (params.DocStampPerDeadline && fixed != 0)
      fixed *= core::TextToIntDef0(h.sScadDoc.section(QLatin1Char('|'), 0, 0));
    if (perMilleSet) {
      // The old duty is removed and the totals run without it; otherwise the duty would be
      // reckoned on itself and grow at each recalculation. With a total of 1000, 2 per mille and a
      // fixed 1, it becomes 3.00.
      SetStampDuty(h, params, 0);
      ComputeTotals(t, false);
      SetStampDuty(h, params, RoundToCents(fixed + h.TOT_FATTURA * perMille / 1000));
    } else {
      SetStampDuty(h, params, fixed);
    }
  }
  ComputeTotals(t, false);
  if (h.ScontoForf3 == 0 || frozen) return;
  // The first header discount that brings the total down by the lump sum.
  const double t0 = h.TOT_FATTURA;
  const double target = t0 - h.ScontoForf3;
  double s = 0;
  // Amounts the discount does not reach make the first guess fall short, so s carries the error
  // forward. With untaxed goods of 1000 and transport of 100, a lump sum of 110 starts at 10%,
  // giving 1000 against a target of 990; the next try is 120 / 1100, or 10.91%, nearing 11%. It
  // stops within half a cent or after 11 passes, keeping the last result.
  for (int pass = 1; pass <= 11; ++pass) {
    h.ScontoPerc1 = t0 == 0 ? 0 : (h.ScontoForf3 - s) / t0 * 100;
    ComputeTotals(t, true);
    const double d = target - h.TOT_FATTURA;
    s += d;
    if (std::fabs(d) < 0.005) break;
  }
}

}  // namespace document_totals

using document_totals::RoundTotal;
using document_totals::SessionTotals;

void AddAmountToVatBuckets(bool gift, bool line, double v, double a, double b, double c) {
  document_totals::AddToBuckets(DocHeader(), gift, line, v, a, b, c);
}

double ComputeVatSlotTax(int i) { return ComputeVatSlotTaxOf(DocHeader(), i); }

// An index outside the buckets gives 0. Each bucket's tax is rounded on its own, so the document's
// tax is a sum of rounded parts.
double ComputeVatSlotTaxOf(const Rec_TestFatt2v& h, int i) {
  if (i < 1 || i > kVatBuckets) return 0;
  return RoundTotal(core::GetVatRateOfCode(h.ALQ_IVA[i]) / 100 * h.TOTALI_IMP[i]);
}

// Passing true repeatedly without clearing the buckets adds ArrotVentIva each time.
void SumVatBuckets(bool applyRounding) {
  document_totals::SumBuckets(DocHeader(), applyRounding, DocParams().DocManageWithholding);
}
// Call after SumVatBuckets and before ComputeContributions; when either returns true, sum the
// buckets again to bring the result into the total.
bool ComputeWithholding() { return document_totals::Withhold(DocHeader(), DocParams()); }
bool ComputeContributions() { return document_totals::Contribute(DocHeader(), DocParams()); }
void ComputeDocumentTotals(bool applyFirstDiscount) {
  document_totals::ComputeTotals(SessionTotals(), applyFirstDiscount);
}

double GetLockedTotalAdjustment(int totalLock, double total, double tax) {
  if (totalLock == kTotalCentAdded) return 0.01;
  // A total of 99.99 gives 99 and gets the cent that makes it 100. Rounding absorbs the binary
  // error of the fraction, and a document without tax is left alone because the cent is booked as
  // tax.
  if (totalLock == kTotalCentWhenNinetyNine && tax != 0 && core::Round(core::FractionPart(total) * 100) == 99)
    return 0.01;
  return 0;
}

double GetVatSlotTax(int i) { return VatSlotTaxOf(DocHeader(), i); }

// Finds where the cent added by the total lock belongs, so that the bucket taxes shown add up to
// TOT_IMPOSTA. With taxes of 22 and 10 and a TOT_IMPOSTA of 32.01, the first bucket returns 22.01.
double VatSlotTaxOf(const Rec_TestFatt2v& h, int i) {
  const double tax = ComputeVatSlotTaxOf(h, i);
  if (h.TpBloccaTot < kTotalCentAdded || i < 1 || i > kVatBuckets) return tax;
  int largest = 0;
  double largestTax = 0, sum = 0;
  for (int j = 1; j <= kVatBuckets; ++j) {
    const double t = ComputeVatSlotTaxOf(h, j);
    sum += t;
    // The strict comparison gives the cent to the first of two equal taxes, so only one bucket
    // gets it. With no positive tax, largest stays 0 and matches no bucket.
    if (t > 0 && t > largestTax) {
      largest = j;
      largestTax = t;
    }
  }
  if (largest == i && core::Round((h.TOT_IMPOSTA - sum) * 100) == 1) return tax + 0.01;
  return tax;
}

void SetStampDutyAmount(double amount) { document_totals::SetStampDuty(DocHeader(), DocParams(), amount); }

double GetHeaderDiscountFactor() { return HeaderDiscountFactorOf(DocHeader()); }
// Leaves out the percentage found by the lump-sum solver, so with a lump sum this is not the full
// reduction applied to the lines.
double HeaderDiscountFactorOf(const Rec_TestFatt2v& h) { return document_totals::HeaderFactor(h, false); }

bool IsVatCodeSubjectToWithholding(double v) { return IsVatCodeSubjectToWithholdingOf(v, DocParams()); }

// Answers for a single code what Withhold does with sums: excluded ranges never count, and
// negative codes count only if the kind allows it.
bool IsVatCodeSubjectToWithholdingOf(double v, const DocumentParameters& p) {
  return v != 0 && !document_totals::OutsideWithholdingBase(v) && (v >= 0 || p.DocWithholdingOnNegativeVat);
}

// Only the first digit counts: "N4" gives -14 and "n2.1" gives -12. The result is negative like
// the other special codes, and 0 means the text holds no nature from 1 to 7.
int ParseVatNatureCode(const QString& text) {
  const QString t = core::UpperText(core::TrimControls(text));
  if (t.size() < 2 || t[0] != QLatin1Char('N')) return 0;
  const int n = t[1].digitValue();
  return n >= 1 && n <= 7 ? -(n + 10) : 0;
}

double GetDocumentTotalAmount() { return DocumentTotalAmountOf(DocHeader(), DocParams()); }

double DocumentTotalAmountOf(const Rec_TestFatt2v& h, const DocumentParameters& p) {
  return GrossAmountsOf(h, p.DocManageWithholding).total;
}

double GetTotalWithSplitPaymentVat() { return TotalWithSplitPaymentVatOf(DocHeader()); }

// Puts back the VAT that SumBuckets left out: 100 plus 22 of tax gives 122 under split payment,
// while other documents already include it.
double TotalWithSplitPaymentVatOf(const Rec_TestFatt2v& h) {
  return h.TOT_FATTURA + (h.SplitPaymentOk ? h.TOT_IMPOSTA : 0);
}

void RecalculateDocumentTotals() { document_totals::Recalculate(SessionTotals()); }

// The parameters must be those of the document's own kind, since prices are read by ref.kind.
// Header and lines are changed in place, and the shared TotalsPass is overwritten.
void RecalculateDocumentTotalsOf(Document& document, const DocumentParameters& params) {
  document_totals::Recalculate({document.head(), document.lines.first(), document.ref.kind, params});
}

}  // namespace documents
