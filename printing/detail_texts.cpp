// The captions and printed texts of the detail data of a document line.
#include <QLatin1String>
#include <optional>

#include "core/amount_in_words.h"
#include "core/custom_parameters_state.h"
#include "core/number_format.h"
#include "core/number_format_rounding.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/tables_vat.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_system_links.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "documents/vat_routines.h"
#include "masters/masters_services.h"
#include "printing/detail_lines.h"
#include "printing/layout_field_texts.h"
#include "printing/layout_print_state.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace printing {

// One shared instance serves the whole render, so the sums, ditto memory and position persist from
// one call to the next.
DetailRunState& DetailRun() { return core::StateOf<DetailRunState>(); }

// HidePrices is left alone, being an option of the print and not a running value. The last code
// and description may stay too, as they are read only while HasLast is true.
void StartDetailRender() {
  DetailRunState& run = DetailRun();
  run.SumQuantity = run.SumAmount = run.SumDiscounted = 0;
  run.PendingSeparatorY = -1;
  run.HasLast = false;
  EndDetailRender();
}

// The first line of a page thus prints its description in full instead of ditto marks. The partial
// sums carry on across the page break.
void StartDetailPage() { DetailRun().HasLast = false; }

// Each line has to pass here exactly once, or the numbers drift from the list. For a coded, an
// uncoded and a coded line the last gets position 3 and coded position 2.
void AdvanceDetailPosition(const documents::ARTC& line) {
  DetailRunState& run = DetailRun();
  run.PlacedLine = &line;
  ++run.LinePosition;
  if (!line.REC.CODART.trimmed().isEmpty()) ++run.CodedLinePosition;
}

// Dropping the pointer matters as much as the counters: a line of another render must not be
// matched against an old address.
void EndDetailRender() {
  DetailRunState& run = DetailRun();
  run.PlacedLine = nullptr;
  run.LinePosition = run.CodedLinePosition = 0;
}

namespace {

using documents::ARTC;

// The unit price on the printed VAT basis, rounded by the price format of the kind.
double NetUnitPrice(int kind, const ARTC& line) {
  // The price is converted only when the entered and the printed basis differ. At a factor of
  // 1.22, a net 100 prints as 122 on a VAT-inclusive layout, and an inclusive 122 as 100 on a net
  // one.
  double price = line.REC.PRZ;
  const bool inclusive = documents::ArePricesVatInclusiveOf(kind);
  const double factor = core::GetVatFactorOfCode(line.REC.IVA3);
  if (PdpLayout().DetailVatInclusive && !inclusive)
    price *= factor;
  else if (!PdpLayout().DetailVatInclusive && inclusive)
    price = core::SafeDivide(price, factor);
  // Rounding happens before any multiplication, so amounts built on this price agree with the unit
  // price on paper, discounts aside.
  return core::RoundByFormat(documents::PriceFormatCodeOf(kind), true, price);
}

// The share of the price left after the three discounts: 1 without discount, 0 when all is given
// away.
double DiscountFactor(const ARTC& line) {
  return documents::ComputeDiscountFactor(line.REC.SC1, line.REC.SC2, line.REC.SC_3);
}

// The value, or the running sum on a subtotal line whose own value is 0.
double ThroughPartialSum(double& sum, double value, const ARTC& line) {
  // Without the partial totals option the sum is neither read nor advanced.
  const documents::DocumentParameters& params = PrintedParameters();
  if (!params.DocPrintPartialTotals) return value;
  // After lines of 10 and 20, a subtotal line of value 0 returns 30 and the sum restarts from 0. A
  // subtotal line with a value of its own is added like any other line.
  if (documents::IsSubtotalLineCode(line.REC.CODART, params) && core::IsZero(value)) {
    const double total = sum;
    sum = 0;
    return total;
  }
  sum += value;
  return value;
}

QString WarrantyReplaced(const ARTC& line, const QString& value) {
  const documents::DocumentParameters& params = PrintedParameters();
  if (!params.DocWarrantyItems) return value;
  return line.REC.ColAgg[6] == params.DocFreeOfChargeUnitMark ? value : params.DocFreeOfChargePriceText;
}

// Only an empty text is replaced, and only at a factor of 0. A line that is not chargeable for
// another reason, such as a gift, therefore stays blank unless its discounts also reach 100 %.
QString FullDiscountIfEmpty(const QString& text, double factor) {
  return text.trimmed().isEmpty() && core::IsZero(factor) ? PdpLayout().FullDiscountText : text;
}

QString CodedQuantity(double quantity) {
  // The letter's index is the digit it stands for, so the order must not change: 105 prints as
  // "AZM". Characters that are not digits, such as a decimal comma, are kept.
  static const QString kLetters = QStringLiteral("ZAEGHMPSTK");
  // Without thousands separators, whichever the format uses.
  QString text = core::FormatNumber(core::SystemData().QuantityFormat, true, quantity)
                     .remove(QLatin1Char('.'))
                     .remove(QLatin1Char(' '))
                     .remove(QChar(0x00A0));
  for (QChar& c : text)
    if (c.isDigit()) c = kLetters[c.digitValue()];
  return text;
}

// Lines are matched by address, so a copy of a line is not found and gives 0. The line being
// rendered is answered from the carried counters; any other costs a walk from the head of the
// list.
int PositionInList(const documents::DocumentLines& lines, const ARTC& line, bool codedOnly) {
  const DetailRunState& run = DetailRun();
  if (&line == run.PlacedLine) return codedOnly ? run.CodedLinePosition : run.LinePosition;
  int position = 0;
  for (const ARTC* node = lines.first(); node != nullptr; node = node->Pasucc) {
    if (!codedOnly || !node->REC.CODART.trimmed().isEmpty()) ++position;
    if (node == &line) return position;
  }
  return 0;
}

// Both text functions ask this before computing anything, so a hidden amount leaves its partial
// sum untouched as well.
bool HidesPrice(int n) {
  static const QList<int> kPrices = {5, 7, 8, 9, 11, 12, 13, 14, 17, 19, 20, 42};
  return DetailRun().HidePrices && kPrices.contains(n);
}

QString Formatted(int code, double value) { return core::FormatNumber(code, true, value); }

QString DetailValue(const documents::Document& document, int n, const ARTC& constLine, bool chargeable,
                    bool accumulate) {
  // The weight is stored back into the line, so even a caller holding a const reference sees Peso3
  // change. The line itself must not be a const object.
  ARTC& line = const_cast<ARTC&>(constLine);
  const documents::Rec_DettFatt2v& r = line.REC;
  // When only looking, the sums go into a copy that is lost on return. A subtotal line still shows
  // the right figure without resetting the real sum.
  std::optional<DetailRunState> scratch;
  if (!accumulate) scratch.emplace(DetailRun());
  DetailRunState& sums = accumulate ? DetailRun() : *scratch;
  const int kind = document.ref.kind;
  const int quantityCode = documents::QuantityFormatCodeOf(kind);
  const int priceCode = documents::PriceFormatCodeOf(kind);
  const int amountCode = documents::GetAmountFormatCode();
  const double factor = DiscountFactor(line);
  // Article and weight are looked up on demand, so that data which need neither do not pay for the
  // search.
  const auto article = [&] { return documents::GetLineArticle(&line); };
  const auto weight = [&] {
    line.Peso3 = documents::GetArticleNumericField(article(), storage::kArtUnitWeight);
    return line.Peso3;
  };
  switch (n) {
    case 1: return core::StripProductionLotIf(r.CODART, PdpLayout().CodeWithoutLot);
    case 2: {
      // Both code and description must equal those of the last line printed on this page. The same
      // description under another code is printed in full.
      const DetailRunState& run = DetailRun();
      if (PrintedParameters().DocPrintOmitRepeatedDescriptions && run.HasLast && run.LastCode == r.CODART &&
          run.LastDescription == r.DSCR)
        return QStringLiteral(" \"   \"   \"");
      return r.DSCR;
    }
    // Quantity, amount and discounted amount each have their own running sum, so a subtotal line
    // can print all three independently.
    case 3: return Formatted(quantityCode, ThroughPartialSum(sums.SumQuantity, r.QTA1, line));
    case 4: return r.UM3;
    case 5: return WarrantyReplaced(line, Formatted(priceCode, NetUnitPrice(kind, line)));
    case 6:  // a piece of a split description, or a text line (no article, nothing sold), holds no VAT of its own
      return r.CODART.trimmed().isEmpty() && (line.ArtcRaggrOk || r.QTA1 == 0) ? QString()
                                                                               : documents::FormatVatCodeLabel(r.IVA3);
    case 7:
      // Leaving before the sum is touched keeps gifts and fully discounted lines out of the
      // subtotals.
      if (!chargeable) return {};
      return Formatted(amountCode, ThroughPartialSum(sums.SumAmount, NetUnitPrice(kind, line) * r.QTA1, line));
    case 8:
      return FullDiscountIfEmpty(WarrantyReplaced(line, Formatted(priceCode, NetUnitPrice(kind, line) * factor)),
                                 factor);
    case 9:
      if (!chargeable) return FullDiscountIfEmpty(QString(), factor);
      // The discount applies to the rounded price: 50 for 3 pieces at a factor of 0.9 gives 135
      // here and 150 in datum 7.
      return FullDiscountIfEmpty(
          Formatted(amountCode,
                    ThroughPartialSum(sums.SumDiscounted, NetUnitPrice(kind, line) * r.QTA1 * factor, line)),
          factor);
    case 10: return CodedQuantity(r.QTA1);
    case 11: return Formatted(core::SystemData().PercentPlusFormat, r.SC1);
    case 12: return Formatted(0, r.SC2);
    case 13: return Formatted(0, r.SC_3);
    // The three discounts as a single percentage: a factor of 0.68 gives 32.
    case 14: return Formatted(core::SystemData().PercentPlusFormat, (1 - factor) * 100);
    case 15: return core::AmountInWords(quantityCode, 1, r.QTA1);
    case 16: return Formatted(quantityCode, r.Ncolli);
    case 17:
      return Formatted(core::SystemData().SecondCurrencyFormat,
                       ToSecondCurrency(document, factor * NetUnitPrice(kind, line) * r.QTA1));
    case 18: {
      const storage::PuntElem element = article();
      const int field = storage::FindFieldByName(storage::ArticlesArchive(), PdpLayout().ArticleFieldName);
      // An unknown field name or a line without an article prints nothing.
      return element && field > 0 ? storage::GetElementRawField(storage::ArticlesArchive(), element, field) : QString();
    }
    case 19: return documents::FormatDiscountText(r.SC1, r.SC2, r.SC_3);
    case 20: {
      if (!chargeable) return FullDiscountIfEmpty(QString(), factor);
      double amount = NetUnitPrice(kind, line) * r.QTA1 * factor;
      // On a VAT-inclusive layout NetUnitPrice already holds the tax, so multiplying there would
      // charge it twice. This amount does not enter any partial sum.
      if (!PdpLayout().DetailVatInclusive) amount *= core::GetVatFactorOfCode(r.IVA3);
      return FullDiscountIfEmpty(Formatted(amountCode, amount), factor);
    }
    // The list numbers do not follow the datum numbers. They have to match those in DetailCaption,
    // or a column would carry another list's title.
    case 27: return CategoryText(6, r.CodProd0);
    case 28: return CategoryText(3, r.CodProd1);
    case 29: return CategoryText(4, r.CodProd2);
    case 30: return CategoryText(5, r.CodProd3);
    case 31:
    case 44: return r.DSCR;
    // Data 32 to 37 map to the extra columns 1 to 6.
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37: return r.ColAgg[n - 31];
    case 38:
      return core::Customisation().PrintHideWeight ? QString() : Formatted(core::SystemData().QuantityFormat, weight());
    case 39:
      return core::Customisation().PrintHideWeight ? QString()
                                                   : Formatted(core::SystemData().QuantityFormat, weight() * r.QTA1);
    case 40: {
      double value = documents::GetArticleNumericField(article(), storage::kArtOtherExpenses) * r.QTA1;
      // In mode 1 the expense is per piece, otherwise per unit of weight. An expense of 0.5 on 10
      // pieces gives 5, or 10 when each weighs 2.
      if (PrintedParameters().DocOtherExpensesMode != 1) value *= weight();
      return Formatted(amountCode, value);
    }
    case 41: return QString::number(PositionInList(document.lines, line, false));
    case 43:
      // Uncoded lines get no number here and do not advance the count, while datum 41 numbers them
      // too.
      return r.CODART.trimmed().isEmpty() ? QString() : QString::number(PositionInList(document.lines, line, true));
    default: return {};
  }
}

}  // namespace

// Only the first discount is tested, with a tolerance of 0.01 because it is a floating-point
// value: 99.995 counts as 100.
bool IsChargeableLine(const documents::Document& document, const ARTC& line) {
  return std::abs(line.REC.SC1 - 100) > 0.01 && !documents::IsGiftLine(line.REC.DSCR, document.head().DAA);
}

QString DetailCaption(int n) {
  // On a money receipt only the description keeps a real caption; the other data show a dash.
  if (PrintRun().CallerKind == LayoutCaller::MoneyReceipt && n != 2) return QStringLiteral("-");
  const QString element = storage::GetArticleNameSingular();
  switch (n) {
    case 1: return QStringLiteral("Codice ") + element;
    case 2: return QStringLiteral("Descrizione ") + element;
    case 3: return QStringLiteral("Quantità");
    case 4: return QStringLiteral("Unità di misura");
    case 5: return QStringLiteral("Prezzo da scontare");
    case 6: return QStringLiteral("Aliquota IVA");
    case 7: return QStringLiteral("Importo da scontare");
    case 8: return QStringLiteral("Prezzo scontato");
    case 9: return QStringLiteral("Importo scontato");
    case 10: return QStringLiteral("Quantità codificata");
    case 11: return QStringLiteral("Sconto 1 %");
    case 12: return QStringLiteral("Sconto 2 %");
    case 13: return QStringLiteral("Sconto 3 %");
    case 14: return QStringLiteral("Sconto effettivo %");
    case 15: return QStringLiteral("Quantità in lettere");
    case 16:
      // The title follows the setting for delivered quantities, while DetailValue prints the same
      // Ncolli in both cases.
      return documents::ManageDeliveredQuantity() ? QStringLiteral("Consegnato") : QStringLiteral("Numero Colli");
    case 17: return QStringLiteral("Importo scontato in \"Moneta 2\"");
    case 18: return PdpLayout().ArticleFieldName;
    case 19: return QStringLiteral("Sconto diversificato (20+15)");
    case 20: return QStringLiteral("Importo IVA compresa");
    case 27: return masters::GetCategoryListCaption(6);
    case 28: return masters::GetCategoryListCaption(3);
    case 29: return masters::GetCategoryListCaption(4);
    case 30: return masters::GetCategoryListCaption(5);
    case 31: return QStringLiteral("Annotazioni nel dettaglio");
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37: return storage::GetExtraColumnTitle(QStringLiteral("Colonna aggiuntiva "), n - 31);
    case 38: return QStringLiteral("Peso unitario");
    case 39: return QStringLiteral("Peso totale");
    case 40: return QStringLiteral("Spese/CONAI");
    case 41: return QStringLiteral("Progressivo riga");
    case 43: return QStringLiteral("Progressivo Codice");
    case 44: return QStringLiteral("Riga \"E\" da evidenziare");
    default: return {};
  }
}

// The text the line prints (partial sums advanced); DetailText leaves the sums as they are.
QString PrintedDetailText(const documents::Document& document, int n, const ARTC& line, bool chargeable) {
  if (HidesPrice(n)) return {};
  return DetailValue(document, n, line, chargeable, true).trimmed();
}

// Suited to tests and to texts printed elsewhere, as it can be called any number of times. Being
// computed on the current sums, a subtotal is right only at its own place in the render.
QString DetailText(const documents::Document& document, int n, const ARTC& line, bool chargeable) {
  if (HidesPrice(n)) return {};
  return DetailValue(document, n, line, chargeable, false).trimmed();
}

// Any number not listed is aligned right, so a new text datum has to be added here to start from
// the left.
TextAlignment DetailDefaultAlignment(int n) {
  static const QList<int> kLeft = {1, 2, 4, 15, 18, 19, 25, 26, 31, 32, 33, 34, 35, 36, 37, 44};
  return kLeft.contains(n) ? TextAlignment::Left : TextAlignment::Right;
}

// The goods are valued at the price before discount, on the layout's VAT basis. Two pieces at 10
// and one at 5, all with a first discount of 100, give 25.
QStringList GiftSummaryTexts(const documents::Document& document) {
  double sum = 0;
  for (const ARTC* node = document.lines.first(); node != nullptr; node = node->Pasucc)
    if (node->REC.SC1 == 100) sum += NetUnitPrice(document.ref.kind, *node) * node->REC.QTA1;
  // A sum of 0 returns an empty list, so no heading without a value is appended.
  if (core::IsZero(sum)) return {};
  return {QStringLiteral("Sconto merce per un valore di Euro ") +
              core::FormatNumber(documents::GetAmountFormatCode(), false, sum),
          QStringLiteral("IVA esclusa art. 15 n. 2 D.P.R. 26/10/72 n. 633.")};
}

void AppendGiftSummaryLines(documents::Document& document) {
  // The texts are computed once, before the first line is appended, so the additions cannot alter
  // the sum. Calling this twice on one document would append the lines twice.
  for (const QString& text : GiftSummaryTexts(document)) {
    documents::ARTC* line = documents::NewDocumentLine();
    // Only the description is filled in here; the new line then joins the end of the document's
    // own chain.
    line->REC.DSCR = text;
    documents::AppendLineTo(document.lines.chain(), line);
  }
}

}  // namespace printing
