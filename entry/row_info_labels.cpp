// The information labels of the line editor's "Totali" and "Info" pages.
#include "entry/row_info_labels.h"

#include "documents/line_routines.h"
#include "entry/line_editor_setup.h"
#include "entry/row_info_display.h"
#include "masters/line_article_price.h"

namespace entry {

namespace row_info_labels {

// Colours hold blue in the high byte and red in the low one, so 0xFF0000 is blue and 0x0000FF is
// red. Reading them as RGB would swap the two, and likewise maroon and navy.
constexpr int kBlack = 0x000000;
constexpr int kBlue = 0xFF0000;
constexpr int kRed = 0x0000FF;
constexpr int kMaroon = 0x000080;
constexpr int kNavy = 0x800000;
constexpr int kFuchsia = 0xFF00FF;
// A marker for the table's field column, not a field number. ApplyInfoLabelColours swaps it for
// the real field before the lookup; left at -1 it would fail the field > 0 test and the label
// would keep its default colour.
constexpr int kSideDiscount = -1;

using S = InfoLabelShown;

// QList::value gives an empty string for an index beyond the list, so a view with fewer prices, or
// none yet, leaves the label blank instead of failing. Index 0 is field 6, index 4 is field 10.
QString ListPrice(const RowInfoView& v, int i) { return v.listPrices.value(i); }
QString Cost(const RowInfoView& v, int i) { return v.lastCosts.value(i); }
// Takes the same index as Cost, 0 for the latest, so each "del" label stands beside the cost it
// dates.
QString CostDate(const RowInfoView& v, int i) { return v.costDates.value(i); }

// The text comes in already computed, so kFilled tests exactly what the label will display. A text
// of blanks counts as filled there, while kDiscounted trims first and looks at the discount cell,
// not at the label's own text.
bool Shown(const InfoLabel& l, const RowInfoView& v, const QString& text) {
  switch (l.shown) {
    case S::kAlways: return true;
    case S::kFound: return v.found;
    case S::kStock: return v.found && v.showStock;
    case S::kCosts: return v.found && v.showCosts;
    case S::kLastCostVat: return v.found && v.showCosts && v.showLastCostWithVat;
    case S::kDiscounted: return !v.effectiveDiscount.trimmed().isEmpty();
    case S::kFilled: return !text.isEmpty();
  }
  // Reached only by a value outside the enumerators; such a label stays hidden. With no default
  // case, a compiler can still warn when a new enumerator is not handled above.
  return false;
}

}  // namespace row_info_labels

using namespace row_info_labels;

// Built once on the first call and shared by reference afterwards. Names must be unique because
// both result maps are keyed by them, and the names that the two functions below look up again as
// literals must be kept in step with the table.
const QList<InfoLabel>& InfoLabels() {
  static const QList<InfoLabel> labels = {
      // "Totali"
      {"Label_Prezzo", "", kPageTotals, 6, kBlue, S::kFound, [](const RowInfoView& v) { return v.listPrice; },
       [](const RowInfoView& v) { return v.priceCaption; }, "Label9"},
      {"Label_PrzEff", "", kPageTotals, 0, kBlack, S::kDiscounted,
       [](const RowInfoView& v) { return v.effectivePrice; }, nullptr, "Label10"},
      {"Label_Qta", "", kPageTotals, 22, kBlue, S::kStock, [](const RowInfoView& v) { return v.stock; }, nullptr,
       "Label15"},
      {"Label_QtaMin", "", kPageTotals, 12, kBlue, S::kStock, [](const RowInfoView& v) { return v.minimumStock; },
       nullptr, "Label16"},
      {"Label_Restano", "Restano", kPageTotals, 22, kBlue, S::kFilled,
       [](const RowInfoView& v) { return v.remaining; }},
      {"Label_Colli", "", kPageTotals, 42, kBlack, S::kFilled, [](const RowInfoView& v) { return v.packagesText; }},
      {"Label_Mag", "", kPageTotals, 22, kBlue, S::kFilled, [](const RowInfoView& v) { return v.warehouseQuantities; }},
      {"Label_Info", "", kPageTotals, 45, kRed, S::kFilled, [](const RowInfoView& v) { return v.infoField; }},
      // "Info"
      {"Label_InfoPrezzo1", "Prezzo 1", kPageInfo, 6, kBlue, S::kFound,
       [](const RowInfoView& v) { return ListPrice(v, 0); }},
      {"Label_InfoPrezzo2", "Prezzo 2", kPageInfo, 7, kBlue, S::kFound,
       [](const RowInfoView& v) { return ListPrice(v, 1); }},
      {"Label_InfoPrezzo3", "Prezzo 3", kPageInfo, 8, kBlue, S::kFound,
       [](const RowInfoView& v) { return ListPrice(v, 2); }},
      {"Label_InfoPrezzo4", "Prezzo 4", kPageInfo, 9, kBlue, S::kFound,
       [](const RowInfoView& v) { return ListPrice(v, 3); }},
      {"Label_InfoPrezzo5", "Prezzo 5", kPageInfo, 10, kBlue, S::kFound,
       [](const RowInfoView& v) { return ListPrice(v, 4); }},
      {"Label_InfoPrzMedio", "Prezzo medio", kPageInfo, 36, kBlue, S::kFound,
       [](const RowInfoView& v) { return v.averagePrice; }},
      {"Label_InfoListino", "", kPageInfo, 0, kBlack, S::kAlways, [](const RowInfoView& v) { return v.priceListLabel; },
       [](const RowInfoView& v) { return v.priceListCaption; }},
      {"Label_InfoScSugg", "Sconto suggerito", kPageInfo, kSideDiscount, kMaroon, S::kFound,
       [](const RowInfoView& v) { return v.suggestedDiscount; }},
      {"Label_InfoScEff", "Sconto effettivo", kPageInfo, 0, kMaroon, S::kFound,
       [](const RowInfoView& v) { return v.effectiveDiscount; }},
      {"Label_InfoCosto1", "Costo ultimo", kPageInfo, 28, kNavy, S::kCosts,
       [](const RowInfoView& v) { return Cost(v, 0); }},
      {"Label_InfoData1", "del", kPageInfo, 24, kBlue, S::kCosts, [](const RowInfoView& v) { return CostDate(v, 0); }},
      {"Label_InfoCosto2", "Penultimo", kPageInfo, 29, kNavy, S::kCosts,
       [](const RowInfoView& v) { return Cost(v, 1); }},
      {"Label_InfoData2", "del", kPageInfo, 25, kBlue, S::kCosts, [](const RowInfoView& v) { return CostDate(v, 1); }},
      {"Label_InfoCosto3", "Terzultimo", kPageInfo, 30, kNavy, S::kCosts,
       [](const RowInfoView& v) { return Cost(v, 2); }},
      {"Label_InfoData3", "del", kPageInfo, 26, kBlue, S::kCosts, [](const RowInfoView& v) { return CostDate(v, 2); }},
      {"Label_InfoCostiMedi", "Costo medio / attuale", kPageInfo, 31, kNavy, S::kCosts,
       [](const RowInfoView& v) { return v.averageCosts; }},
      {"Label_InfoRicarico", "Campo Ricarico", kPageInfo, 15, kFuchsia, S::kCosts,
       [](const RowInfoView& v) { return v.markup; }},
      {"Label_InfoRicEff", "Ricarico effettivo", kPageInfo, 15, kFuchsia, S::kCosts,
       [](const RowInfoView& v) { return v.effectiveMarkup; }},
      {"Label_InfoCostoIva", "Costo ultimo IVA c.", kPageInfo, 28, kNavy, S::kLastCostVat,
       [](const RowInfoView& v) { return v.lastCostWithVat; }},
      {"Label_InfoIvaPrezzo", "", kPageInfo, 0, kBlack, S::kCosts, [](const RowInfoView& v) { return v.vatPrice; },
       [](const RowInfoView& v) { return v.vatPriceCaption; }},
      {"Label_InfoIvaImporto", "", kPageInfo, 0, kBlack, S::kCosts, [](const RowInfoView& v) { return v.vatAmount; },
       [](const RowInfoView& v) { return v.vatAmountCaption; }},
      {"Label_InfoIvaVend", "Prezzi IVA", kPageInfo, 0, kBlack, S::kFound,
       [](const RowInfoView& v) { return v.salePricesVat; }},
      {"Label_InfoIvaCosti", "", kPageInfo, 0, kBlack, S::kCosts,
       [](const RowInfoView& v) { return v.purchaseCostsVat; }},
      {"Label_InfoPers", "Personale", kPageInfo, 0, kBlack, S::kFilled,
       [](const RowInfoView& v) { return v.personalPrice; }},
      {"Label_InfoForn", "Fornitori", kPageInfo, 23, kNavy, S::kFound,
       [](const RowInfoView& v) { return v.suppliers; }},
      {"Label_InfoMag", "", kPageInfo, 22, kBlue, S::kFilled,
       [](const RowInfoView& v) { return v.warehouseQuantities; }},
      {"Label_InfoInfo", "", kPageInfo, 45, kRed, S::kFilled, [](const RowInfoView& v) { return v.infoField; }},
  };
  return labels;
}

QString InfoCaptionName(const InfoLabel& label) {
  // Label_Prezzo gives its own "Label9", while Label_Restano, which has no caption name, gives
  // "Cap_Label_Restano".
  return label.captionName ? QLatin1String(label.captionName) : QStringLiteral("Cap_") + QLatin1String(label.name);
}

// Depends on the view alone and returns an entry for each table row, hidden ones included, so a
// label shown for the previous row gets an explicit visible = false.
QMap<QString, InfoLabelState> RowInfoLabelTexts(const RowInfoView& v) {
  QMap<QString, InfoLabelState> states;
  for (const InfoLabel& l : InfoLabels()) {
    InfoLabelState s;
    s.text = l.text(v);
    // A caption function wins over the fixed text, even when it returns an empty string.
    s.caption = l.rowCaption ? l.rowCaption(v) : QString::fromUtf8(l.caption);
    // Must follow the text assignment, since kFilled judges by it.
    s.visible = Shown(l, v, s.text);
    states.insert(QLatin1String(l.name), s);
  }
  // Short stock in light red, under the minimum in light blue.
  if (v.remainingShort)
    states[QStringLiteral("Label_Qta")].background = states[QStringLiteral("Label_Restano")].background =
        kShortStockColour;
  // Independent of the short stock test: both can hold at once, as they colour different labels.
  // Only the background changes, so a hidden label stays hidden.
  if (v.underMinimum) states[QStringLiteral("Label_QtaMin")].background = kUnderMinimumColour;
  return states;
}

// Value labels and caption labels share one map. No row is needed, because the colours depend on
// the archive's fields and the table only.
QMap<QString, int> ApplyInfoLabelColours() {
  QMap<QString, int> colours;
  for (const InfoLabel& l : InfoLabels()) {
    // The discount field is resolved at each call, so the table itself need not know which side
    // the document is on.
    const int field = l.field == kSideDiscount ? masters::SideDiscountField() : l.field;
    // Field 0, or a side discount field that is not positive, skips the archive and keeps the
    // table's colour: Label_InfoPers stays black.
    colours.insert(QLatin1String(l.name),
                   field > 0 ? documents::GetArticleFieldColour(field, l.defaultColour, false) : l.defaultColour);
    colours.insert(InfoCaptionName(l), field > 0 ? documents::GetArticleFieldColour(field, kBlack, true) : kBlack);
  }
  // The second page's copies take the first page's colours.
  colours[QStringLiteral("Label_InfoMag")] = colours.value(QStringLiteral("Label_Mag"));
  // These copies run after the loop, which has filled the sources and would otherwise overwrite
  // the result. Only the value labels are copied; their captions keep the colours from the loop.
  colours[QStringLiteral("Label_InfoInfo")] = colours.value(QStringLiteral("Label_Info"));
  return colours;
}

// The result may still not fit: fits decides only whether to go on cutting, and the length limit
// ends the loop regardless. A text of 15 characters or fewer comes back whole.
QString ShortenSuppliers(const QString& suppliers, const std::function<bool(const QString&)>& fits) {
  QString text = suppliers;
  QString shown = text;
  // Measures the text with its dots, as it will be displayed. With 36 characters and nothing
  // fitting, the kept part goes 26, 16, 6 and the loop stops, returning 6 characters plus "...".
  while (!fits(shown) && text.size() > 15) {
    // Cuts the undotted text, not the displayed one, so the dots neither pile up nor count among
    // the ten characters removed.
    text.chop(10);
    shown = text + QStringLiteral("...");
  }
  return shown;
}

}  // namespace entry
