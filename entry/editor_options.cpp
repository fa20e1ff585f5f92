// The line editor's options saved when it closes.
#include "entry/editor_options.h"

#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/state.h"
#include "entry/line_editor_setup.h"
#include "entry/line_grid_articles.h"
#include "entry/long_description_lines.h"

namespace entry {

EditorOptionsState& EditorOptionsMemory() { return core::StateOf<EditorOptionsState>(); }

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
  s.taxSplit = core::Customisation().DocLinesTaxSplitMode;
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
  EditorSideOptions& side = sales ? memory.Sales : memory.Purchase;
  const int keptTaxSplit = side.taxSplit;
  side = options.side;
  if (!options.side.memoriseTaxSplit) side.taxSplit = keptTaxSplit;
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
  return core::SaveCustomisationParameters();
}

}  // namespace entry
