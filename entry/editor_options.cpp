// The line editor's options saved when it closes.
#include "entry/editor_options.h"

#include <algorithm>
#include <utility>

#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/state.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_setup.h"
#include "entry/line_grid_articles.h"
#include "entry/long_description_lines.h"

namespace entry {

EditorOptionsState& EditorOptionsMemory() { return core::StateOf<EditorOptionsState>(); }

namespace {

// The side's options as the settings file keeps them.
EditorSideOptions SideOptionsOfSettings() {
  const core::CustomisationState& c = core::Customisation();
  EditorSideOptions s;
  s.insertNewArticle = c.DocLinesInsertNewProduct;
  s.copyToCode = c.DocLinesCopyToCode;
  s.copyToArticle = c.DocLinesSearchArticle;
  s.copyToBarcode = c.DocLinesSearchBarcode;
  s.copyToSupplier = c.DocLinesSearchSupplier;
  s.upperCase = c.DocLinesUpperCaseTyped;
  s.taxSplit = c.DocLinesTaxSplitMode;
  return s;
}

// The side's options as this run left them, else as the settings file keeps them.
EditorSideOptions KeptSideOptions(bool sales) {
  const EditorOptionsState& memory = EditorOptionsMemory();
  if (sales ? memory.SalesKept : memory.PurchaseKept) return sales ? memory.Sales : memory.Purchase;
  return SideOptionsOfSettings();
}

}  // namespace

void ApplyEditorOptions(bool sales) {
  const EditorSideOptions side = KeptSideOptions(sales);
  const core::CustomisationState& c = core::Customisation();
  ControlStates& controls = LineEditorSetup().Controls;
  const std::pair<const char*, bool> ticks[] = {
      {"CheckBox_InsNvo", side.insertNewArticle},
      {"CheckBox_RipCod", side.copyToCode},
      {"CheckBox_RipArt", side.copyToArticle},
      {"CheckBox_RipBar", side.copyToBarcode},
      {"CheckBox_RipForn", side.copyToSupplier},
      {"CheckBox_Maiusc", side.upperCase},
      {"CheckBox_Memo", side.memoriseTaxSplit},
      {"CheckBox_RicParz", c.RetailSaleSearchPartOfCode},
      {"CheckBox_RicDesc", c.RetailSaleSearchPartOfDescription},
      {"CheckBox_Sostit", c.RetailSaleReplaceUpdatesQuantity},
      {"CheckBox_RicQm0", c.SearchOnlyInStock},
  };
  for (const auto& [name, on] : ticks) controls[QLatin1String(name)].checked = on;
  LineEditorDeadlines().VatChoice = std::clamp(side.taxSplit, 0, 2);
  controls[QStringLiteral("ComboBox_Iva1rata")].value = LineEditorDeadlines().VatChoice;
}

EditorOptions CurrentEditorOptions(int shownPage) {
  EditorOptions o;
  EditorSideOptions& s = o.side;
  s.activeTab = GetActiveTabNumber(shownPage);
  const LineEntryOptions entry = CurrentLineEntryOptions();
  s.insertNewArticle = entry.insertNewArticle;
  s.copyToCode = IsControlChecked(QStringLiteral("CheckBox_RipCod"));
  s.copyToArticle = IsControlChecked(QStringLiteral("CheckBox_RipArt"));
  s.copyToBarcode = IsControlChecked(QStringLiteral("CheckBox_RipBar"));
  s.copyToSupplier = IsControlChecked(QStringLiteral("CheckBox_RipForn"));
  s.upperCase = entry.upperCase;
  s.memoriseTaxSplit = IsControlChecked(QStringLiteral("CheckBox_Memo"));
  s.taxSplit = LineEditorDeadlines().VatChoice;
  o.searchPartOfCode = entry.searchByPartOfCode;
  o.replaceUpdatesFigures = entry.replaceRowData;
  o.searchPartOfDescription = entry.searchByPartOfDescription;
  o.onlyInStock = entry.onlyInStock;
  o.amountEditMode = entry.amountEditMode;
  o.fullTotals = IsControlChecked(QStringLiteral("CheckBox_CalTot"));
  // "sempre" counts only beside a ticked "Nascondi dati" (it is hidden otherwise).
  o.hideAlways =
      IsControlChecked(QStringLiteral("CheckBox_Nasc")) && IsControlChecked(QStringLiteral("CheckBox_NascSempre"));
  return o;
}

bool SaveEditorOptions(bool sales, const EditorOptions& options) {
  EditorOptionsState& memory = EditorOptionsMemory();
  const int keptTaxSplit = KeptSideOptions(sales).taxSplit;
  EditorSideOptions& side = sales ? memory.Sales : memory.Purchase;
  side = options.side;
  if (!options.side.memoriseTaxSplit) side.taxSplit = keptTaxSplit;
  (sales ? memory.SalesKept : memory.PurchaseKept) = true;
  memory.Common = options;
  memory.Common.side = {};
  LineEditorSetupState& setup = LineEditorSetup();
  (sales ? setup.SalesStartPage : setup.PurchaseStartPage) = side.activeTab;
  // The settings file keeps the options of the side last used and the common ones.
  core::CustomisationState& c = core::Customisation();
  c.DocLinesInsertNewProduct = side.insertNewArticle;
  c.DocLinesCopyToCode = side.copyToCode;
  c.DocLinesSearchArticle = side.copyToArticle;
  c.DocLinesSearchBarcode = side.copyToBarcode;
  c.DocLinesSearchSupplier = side.copyToSupplier;
  c.DocLinesUpperCaseTyped = side.upperCase;
  if (side.memoriseTaxSplit) c.DocLinesTaxSplitMode = side.taxSplit;
  c.SearchOnlyInStock = options.onlyInStock;
  c.LineEditorHideArticleData = options.hideAlways;
  // Shared with the retail sale's boxes of the same meaning.
  c.RetailSaleSearchPartOfCode = options.searchPartOfCode;
  c.RetailSaleSearchPartOfDescription = options.searchPartOfDescription;
  c.RetailSaleReplaceUpdatesQuantity = options.replaceUpdatesFigures;
  c.AmountEditRecalcMode = int(options.amountEditMode);
  return core::SaveCustomisationParameters();
}

}  // namespace entry
