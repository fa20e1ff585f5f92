// The line editor's options saved when it closes.
#include "entry/editor_options.h"

#include <algorithm>

#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/state.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_setup.h"
#include "entry/long_description_lines.h"

namespace entry {

EditorOptionsState& EditorOptionsMemory() { return core::StateOf<EditorOptionsState>(); }

namespace {

using Settings = core::CustomisationState;

// Each box of an option: the option it shows and the settings line that keeps it.
template <class Options>
struct OptionLine {
  const char* box;
  bool Options::*option;
  bool Settings::*setting;
};
// A side's box also has the pair of lines that keep it for sales and for purchase documents.
struct SideOptionLine : OptionLine<EditorSideOptions> {
  bool (Settings::*sideSetting)[2];
};
constexpr SideOptionLine kSideOptionLines[] = {
    {{"CheckBox_InsNvo", &EditorSideOptions::insertNewArticle, &Settings::DocLinesInsertNewProduct},
     &Settings::DocLinesSideInsertNewProduct},
    {{"CheckBox_RipCod", &EditorSideOptions::copyToCode, &Settings::DocLinesCopyToCode},
     &Settings::DocLinesSideCopyToCode},
    {{"CheckBox_RipArt", &EditorSideOptions::copyToArticle, &Settings::DocLinesSearchArticle},
     &Settings::DocLinesSideSearchArticle},
    {{"CheckBox_RipBar", &EditorSideOptions::copyToBarcode, &Settings::DocLinesSearchBarcode},
     &Settings::DocLinesSideSearchBarcode},
    {{"CheckBox_RipForn", &EditorSideOptions::copyToSupplier, &Settings::DocLinesSearchSupplier},
     &Settings::DocLinesSideSearchSupplier},
    {{"CheckBox_Maiusc", &EditorSideOptions::upperCase, &Settings::DocLinesUpperCaseTyped},
     &Settings::DocLinesSideUpperCaseTyped},
};
int SideIndex(bool sales) { return sales ? 0 : 1; }
// The common ones; the searches and the replacement share their lines with the retail sale's boxes.
using CommonOptionLine = OptionLine<EditorOptions>;
constexpr CommonOptionLine kCommonOptionLines[] = {
    {"CheckBox_RicParz", &EditorOptions::searchPartOfCode, &Settings::RetailSaleSearchPartOfCode},
    {"CheckBox_RicDesc", &EditorOptions::searchPartOfDescription, &Settings::RetailSaleSearchPartOfDescription},
    {"CheckBox_Sostit", &EditorOptions::replaceUpdatesFigures, &Settings::RetailSaleReplaceUpdatesQuantity},
    {"CheckBox_RicQm0", &EditorOptions::onlyInStock, &Settings::SearchOnlyInStock},
};

// The side's options as this run left them, else as the settings file keeps them for the side;
// a file that keeps none for it (written before each side had its own) gives the older lines'.
EditorSideOptions KeptSideOptions(bool sales) {
  const EditorOptionsState& memory = EditorOptionsMemory();
  if (sales ? memory.SalesKept : memory.PurchaseKept) return sales ? memory.Sales : memory.Purchase;
  const Settings& c = core::Customisation();
  const int i = SideIndex(sales);
  EditorSideOptions s;
  if (c.DocLinesSidePage[i] > 0) {
    s.activeTab = c.DocLinesSidePage[i];
    for (const SideOptionLine& l : kSideOptionLines) s.*l.option = (c.*l.sideSetting)[i];
    s.taxSplit = c.DocLinesSideTaxSplitMode[i];
    return s;
  }
  for (const SideOptionLine& l : kSideOptionLines) s.*l.option = c.*l.setting;
  s.taxSplit = c.DocLinesTaxSplitMode;
  return s;
}

// The side's own lines, [0] sales and [1] purchase documents; a page of at least "Totali" marks
// them as kept.
void KeepSideLines(Settings& c, int i, const EditorSideOptions& side) {
  c.DocLinesSidePage[i] = std::max(side.activeTab, int(kPageTotals));
  for (const SideOptionLine& l : kSideOptionLines) (c.*l.sideSetting)[i] = side.*l.option;
  c.DocLinesSideTaxSplitMode[i] = side.taxSplit;
}

bool Ticked(const char* box) { return IsControlChecked(QLatin1String(box)); }

}  // namespace

void ApplyEditorOptions(bool sales) {
  const EditorSideOptions side = KeptSideOptions(sales);
  const Settings& c = core::Customisation();
  ControlStates& controls = LineEditorSetup().Controls;
  for (const SideOptionLine& l : kSideOptionLines) controls[QLatin1String(l.box)].checked = side.*l.option;
  for (const CommonOptionLine& l : kCommonOptionLines) controls[QLatin1String(l.box)].checked = c.*l.setting;
  controls[QStringLiteral("CheckBox_Memo")].checked = side.memoriseTaxSplit;
  controls[QStringLiteral("ComboBox_Iva1rata")].value = LineEditorDeadlines().VatChoice;
}

int KeptInstalmentVatChoice(bool sales) { return std::clamp(KeptSideOptions(sales).taxSplit, 0, 2); }

EditorOptions CurrentEditorOptions(int shownPage) {
  EditorOptions o;
  EditorSideOptions& s = o.side;
  s.activeTab = GetActiveTabNumber(shownPage);
  for (const SideOptionLine& l : kSideOptionLines) s.*l.option = Ticked(l.box);
  for (const CommonOptionLine& l : kCommonOptionLines) o.*l.option = Ticked(l.box);
  s.memoriseTaxSplit = Ticked("CheckBox_Memo");
  s.taxSplit = LineEditorDeadlines().VatChoice;
  o.taxSplitChosen = LineEditorDeadlines().VatChoiceChosen;
  o.amountEditMode = AmountEditModeOfBoxes();
  o.fullTotals = Ticked("CheckBox_CalTot");
  // "sempre" counts only beside a ticked "Nascondi dati" (it is hidden otherwise).
  o.hideAlways = Ticked("CheckBox_Nasc") && Ticked("CheckBox_NascSempre");
  return o;
}

bool SaveEditorOptions(bool sales, const EditorOptions& options) {
  EditorOptionsState& memory = EditorOptionsMemory();
  const int keptTaxSplit = KeptSideOptions(sales).taxSplit;
  EditorSideOptions& side = sales ? memory.Sales : memory.Purchase;
  side = options.side;
  // A document's own choice, shown as it opened, is no choice to keep.
  if (!options.side.memoriseTaxSplit || !options.taxSplitChosen) side.taxSplit = keptTaxSplit;
  (sales ? memory.SalesKept : memory.PurchaseKept) = true;
  memory.Common = options;
  memory.Common.side = {};
  LineEditorSetupState& setup = LineEditorSetup();
  (sales ? setup.SalesStartPage : setup.PurchaseStartPage) = side.activeTab;
  // The settings file keeps each side's options apart, and in the older lines those of the side
  // last used, which keep their meaning for a file read by an older installation. The other side,
  // not yet in lines of its own, first gets the set it opened with till now, so that this side's
  // options, written over the older lines, do not become its own.
  Settings& c = core::Customisation();
  const int other = SideIndex(!sales);
  if (c.DocLinesSidePage[other] == 0) KeepSideLines(c, other, KeptSideOptions(!sales));
  KeepSideLines(c, SideIndex(sales), side);
  for (const SideOptionLine& l : kSideOptionLines) c.*l.setting = side.*l.option;
  for (const CommonOptionLine& l : kCommonOptionLines) c.*l.setting = options.*l.option;
  if (side.memoriseTaxSplit) c.DocLinesTaxSplitMode = side.taxSplit;
  c.LineEditorHideArticleData = options.hideAlways;
  c.AmountEditRecalcMode = int(options.amountEditMode);
  return core::SaveCustomisationParameters();
}

}  // namespace entry
