// Typing in the line editor's grid.
#include "entry/line_grid_editing.h"

#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "core/value_tables.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "documents/long_description.h"
#include "entry/header_editor.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/line_formulas.h"
#include "entry/line_grid_articles.h"
#include "entry/line_grid_lines.h"
#include "entry/line_grid_rows.h"
#include "entry/long_description_lines.h"
#include "masters/analysis_categories.h"
#include "masters/line_article_price.h"
#include "masters/search.h"
#include "storage/archive_types.h"
#include "storage/case_rules.h"
#include "storage/field_access.h"

namespace entry {

namespace {

constexpr int kCategoryLists[] = {6, 3, 4, 5};  // of the category columns J to M
constexpr int kLastGridColumn = kSelectionColumn;

bool Filled(const LineEditorGrid& grid, int field, int row) { return !grid.field(field, row).trimmed().isEmpty(); }

// A refused cell goes back to the text it had when it was entered.
void PutBackEnteredText(LineEditorGrid& grid, int column, int row) {
  const EditedGridCell& entered = LineGridEdit().EditedCell;
  grid.setCell(column, row, entered.column == column && entered.row == row ? entered.text : QString());
}

// A number cell's text read with the cell's format. A text that is no number (a code a scanner
// typed on, say) is said once and the cell goes back to the text it had when it was entered, so it
// is never kept as text nor counted as zero: false then. A blank cell reads 0.
bool ReadNumberCell(LineEditorGrid& grid, int column, int row, int code, double& value) {
  const QString text = grid.cell(column, row);
  if (core::ParseNumber(text, value, code)) return true;
  core::NormalizeNumberText(text, code);  // says which text cannot be read
  PutBackEnteredText(grid, column, row);
  return false;
}

// The number cell read and shown with its format; false when its text was refused.
bool TakeNumberCell(LineEditorGrid& grid, int column, int row, int code) {
  double value = 0;
  if (!ReadNumberCell(grid, column, row, code, value)) return false;
  grid.setCell(column, row, core::FormatNumber(code, true, value));
  return true;
}

// The price cell: the typed text read once, and the row keeps the price beside the text that shows it.
void TakePriceCell(LineEditorGrid& grid, int column, int row) {
  const int code = documents::GetPriceFormatCode();
  double price = 0;
  if (documents::ReadTypedLinePrice(grid.cell(column, row), code, price))
    grid.setRowPriceValue(row, price, code);
  else
    PutBackEnteredText(grid, column, row);
}

// The discount cell: a term that is no number or a discount above 100 is said once and the cell
// goes back to what it held.
void TakeDiscountCell(LineEditorGrid& grid, int column, int row) {
  const QString error = documents::DiscountTextError(grid.field(kFieldDescription, row), grid.cell(column, row));
  if (error.isEmpty()) return;
  core::ShowError(error);
  PutBackEnteredText(grid, column, row);
}

// The cost cell. In the hidden cost column the cell holds the cost scrambled: a text typed there
// is a plain cost and goes in scrambled; a cell not typed into (or copied from the row above)
// already holds a scrambled cost and stays as it is.
void TakeCostCell(LineEditorGrid& grid, int column, int row, bool typed) {
  const int code = core::SystemData().PurchaseCostFormat;
  double cost = 0;
  if (EditorColumns().MayShowCosts)
    TakeNumberCell(grid, column, row, code);
  else if (typed && ReadNumberCell(grid, column, row, code, cost))
    grid.setCell(column, row, CostCellText(core::FormatNumber(code, true, cost), false));
}

// Step 4: what the column's edit does; false when the description search placed articles.
// `typed`: the cell holds a text the user typed since entering it.
bool ApplyColumnRule(LineEditorGrid& grid, int field, int column, int row, const LineEntryOptions& options,
                     bool typed) {
  const documents::DocumentParameters& p = documents::DocParams();
  LineGridEditState& s = LineGridEdit();
  switch (field) {
    case kFieldCode:
      s.RowInfoShownFor = 0;
      s.CodeEntryState = 1;
      if (!Filled(grid, kFieldDescription, row)) HandleTypedArticleCode(grid, row, grid.cell(column, row), options);
      return true;
    case kFieldDescription:
      if (options.searchByPartOfDescription && !Filled(grid, kFieldCode, row) && Filled(grid, kFieldDescription, row) &&
          masters::SearchArchiveByCode(storage::ArticlesArchive(), grid.cell(column, row), false,
                                       options.onlyInStock)) {
        PlaceSelectedArticles(grid, row, options);
        return false;
      }
      // Typed too long for the kind's width: wrapped over rows of its own, unless "Apertura auto"
      // has the long-description window open by itself while the text is typed. A description
      // only passed over (a long one imported) stays as it is.
      if (typed && !documents::LongDescription().AutoOpenLongDescription &&
          NeedsDescriptionWrap(grid, row, CurrentLongDescriptionWidth()))
        EditRowLongDescription(grid, row, true, false, grid.cell(column, row));
      return true;
    case kFieldQuantity:
      if (!TakeNumberCell(grid, column, row, core::SystemData().QuantityFormat)) return true;
      if (p.DocLineDiscountMode == 5) ApplyFixedQuantityDiscount(grid, row);
      if (p.DocLineDiscountMode == 4) ApplyQuantityThresholdDiscount(grid, row);
      if (masters::IsQtyTableApplicable()) ReapplyRowPriceKeepingOld(grid, row);
      return true;
    case kFieldPrice: TakePriceCell(grid, column, row); return true;
    case kFieldDiscount:
      TakeDiscountCell(grid, column, row);
      RecalcRowFormulas(grid, row);
      return true;
    case kFieldAmount: {
      double amount = 0;
      if (ReadNumberCell(grid, column, row, documents::GetAmountFormatCode(), amount))
        ApplyEditedAmount(grid, row, options.amountEditMode);
      return true;
    }
    case kFieldVat:
      if (!grid.cell(column, row).trimmed().isEmpty()) TakeNumberCell(grid, column, row, core::Tables().VatRateFormat);
      return true;
    case kFieldPackages: TakeNumberCell(grid, column, row, documents::GetQuantityFormatCodeFine()); return true;
    case kFieldCost: TakeCostCell(grid, column, row, typed); return true;
    default: break;
  }
  if (field >= kFieldCategory6 && field <= kFieldCategory5) {
    grid.setCell(
        column, row,
        masters::GetCategoryNumberedTextFromText(kCategoryLists[field - kFieldCategory6], grid.cell(column, row)));
  } else if (field >= kFieldExtra1 && field <= kFieldExtra6) {
    const int code = p.ExtraColumnRounding[field - kFieldExtra1 + 1];
    if (code > 0) TakeNumberCell(grid, column, row, code);
  }
  return true;
}

// Step 5: the party's or the system's VAT rate into a blank VAT cell of a filled row.
void FillAutomaticVat(LineEditorGrid& grid, int row, const LineEntryOptions& options) {
  if (!options.vatBox || Filled(grid, kFieldVat, row) || !Filled(grid, kFieldQuantity, row) ||
      !Filled(grid, kFieldDescription, row))
    return;
  const double party = LineEditorSetup().DocumentVatRate;
  const double rate = party != 0 ? party : core::SystemData().DefaultVatRate;
  grid.setField(kFieldVat, row, core::FormatNumber(core::Tables().VatRateFormat, true, rate));
}

// Step 7: whether the edit of the field changes the row's figures.
bool EditRecalculatesRow(const LineEditorGrid& grid, int field, int row) {
  if (field == kFieldQuantity || field == kFieldPrice || field == kFieldVat) return true;
  if (field == kFieldDescription) return core::SystemData().VatOnFreeGoods;
  if (field != kFieldPackages && (field < kFieldExtra1 || field > kFieldExtra6)) return false;
  const documents::DocumentParameters& p = documents::DocParams();
  return (p.DocUseQuantityFormula && !p.DocQuantityFormula.trimmed().isEmpty()) || p.DocComputeExtraColumns ||
         (p.DocUseUnitQuantityFormula && !p.DocUnitQuantityFormula.trimmed().isEmpty() &&
          grid.field(kFieldUnit, row).trimmed() == p.DocUnitQuantityUnit.trimmed());
}

int FirstEditableColumn() { return 1; }

// The article field behind a column picked from a table; 0 for the other columns.
int PickedArticleField(int field) {
  if (field == kFieldVat) return 5;
  if (field == kFieldUnit) return 4;
  if (field >= kFieldCategory6 && field <= kFieldCategory5) return 16 + field - kFieldCategory6;
  if (field >= kFieldExtra1 && field <= kFieldExtra6) return 73 + field - kFieldExtra1;
  return 0;
}

// The value table of the article field behind the column, given the cell and the line's
// category (sizes and colours may have one table per category).
bool PickColumnValue(const LineEditorGrid& grid, int column, int row, int articleField, QString& value) {
  value = documents::PickDetailColumnTableValue(grid.cell(column, 0), grid.field(kFieldCategory6, row), articleField,
                                                grid.cell(column, row));
  return core::ValueTables().TableChoiceMade;
}

}  // namespace

void ProcessCellEdit(LineEditorGrid& grid, int column, int row, const LineEntryOptions& options) {
  if (!grid.editable || !HeaderEditor().DocumentEditable || column < 1 || row < 1) return;
  if (HasActiveCellChanged(grid)) SetEditorTitle(true);
  const QString text = grid.cell(column, row);
  const EditedGridCell& entered = LineGridEdit().EditedCell;
  const bool copied = row >= 2 && text == QLatin1String("+");
  const bool typed = !copied && entered.column == column && entered.row == row && text != entered.text;
  if (copied)
    grid.setCell(column, row, grid.cell(column, row - 1));
  else
    grid.setCell(column, row, CleanLineCellText(text));
  const int field = EditorFieldAt(column);
  if (ApplyColumnRule(grid, field, column, row, options, typed)) {
    FillAutomaticVat(grid, row, options);
    if (field == kFieldUnit) grid.setCell(column, row, storage::ApplyUnitCaseRule(grid.cell(column, row)));
    if (EditRecalculatesRow(grid, field, row)) RecalcRowFormulas(grid, row);
  }
  LineGridEdit().RowNeedsRefresh = true;
}

void FinishCurrentCell(LineEditorGrid& grid, const LineEntryOptions& options) {
  const LineGridEditState& s = LineGridEdit();
  ProcessCellEdit(grid, s.CursorColumn, s.CursorRow, options);
  ForgetEditedCell();
}

void TrackEditedCell(LineEditorGrid& grid, int column, int row, const LineEntryOptions& options) {
  const EditedGridCell left = LineGridEdit().EditedCell;
  if (left.column == column && left.row == row && !HasActiveCellChanged(grid)) return;
  if (HasActiveCellChanged(grid)) ProcessCellEdit(grid, left.column, left.row, options);
  EnterGridCell(grid, column, row);
}

void ClickGridCell(LineEditorGrid& grid, int column, int row, const LineEntryOptions& options) {
  TrackEditedCell(grid, column, row, options);
  LineGridEdit().ReplaceOnNextKey = EditorFieldAt(column) != kFieldDescription;
}

void EnterOnTouchKeyboard(LineEditorGrid& grid, const LineEntryOptions& options) {
  LineGridEditState& s = LineGridEdit();
  if (s.EnterStopColumn <= 0) return;
  FinishCurrentCell(grid, options);
  const GridTarget t = EnterTarget(grid, s.CursorColumn, s.CursorRow, {.keypad = true});
  EnterGridCell(grid, t.column, t.row);
  if (s.TouchMode)
    EnterGridCell(grid, EditorColumnOf(kFieldCode), std::min(grid.lastFilledRow() + 1, grid.programRowCount() - 1));
}

int FillColumnDown(LineEditorGrid& grid, int column, int row, const QString& values, bool dropZeroQuantity,
                   const LineEntryOptions& options) {
  if (column < 1 || row < 1) return 0;
  QStringList list = values.split(QLatin1Char('|'));
  if (values.endsWith(QLatin1Char('|'))) list.removeLast();  // the bar closing the last field
  int written = 0;
  for (int r = row; r < grid.programRowCount() && written < list.size(); ++r) {
    EnterGridCell(grid, column, r);
    grid.setCell(column, r, list[written++]);
    FinishCurrentCell(grid, options);
  }
  SetEditorTitle(true);
  if (dropZeroQuantity && EditorFieldAt(column) == kFieldQuantity)
    CompactDocumentLines(documents::EmptyLineRule::CodedZeroQuantity, false);
  return written;
}

GridTarget EnterTarget(const LineEditorGrid& grid, int column, int row, EnterMove move) {
  const LineGridEditState& s = LineGridEdit();
  const int stop = s.EnterStopColumn;
  const int lastRow = grid.programRowCount() - 1;
  GridTarget t{column, row, false};
  if (move.ctrl) {
    if (column > FirstEditableColumn()) {
      t.column = column - 1;
    } else if (row > 1) {
      t.row = row - 1;
      t.column = stop < grid.columnCount() ? stop : kLastGridColumn;
    }
    return t;
  }
  const int codeColumn = EditorColumnOf(kFieldCode);
  if (!move.keypad && stop >= EditorColumnOf(kFieldQuantity) && Filled(grid, kFieldCode, row) && column == codeColumn &&
      (documents::DocParams().DocAskProductionLot || s.CodeEntryState == 2))
    t.column = EditorColumnOf(kFieldDescription);
  if (t.column == stop || t.column >= kLastGridColumn || stop == 1) {
    t.column = FirstEditableColumn();
    t.row = std::min(row + 1, lastRow);
    t.beep = !move.keypad && stop == codeColumn;
  } else {
    t.column += 1;
  }
  return t;
}

bool PressEnterInGrid(LineEditorGrid& grid, EnterMove move, const LineEntryOptions& options) {
  LineGridEditState& s = LineGridEdit();
  if (s.EnterStopColumn <= 0) return false;
  FinishCurrentCell(grid, options);
  const GridTarget t = EnterTarget(grid, s.CursorColumn, s.CursorRow, move);
  if (t.beep) core::Ui().beep();
  EnterGridCell(grid, t.column, t.row);
  return true;
}

bool DoubleClickGridCell(LineEditorGrid& grid, int column, int row, const LineEntryOptions& options) {
  if (row < 1 || column < 1 || !grid.editable || !HeaderEditor().DocumentEditable) return false;
  const int field = EditorFieldAt(column);
  QString value;
  if (const int articleField = PickedArticleField(field)) {
    if (!PickColumnValue(grid, column, row, articleField, value)) return false;
    grid.setCell(column, row, value);
    EnterGridCell(grid, column, row);
    FinishCurrentCell(grid, options);
    SetEditorTitle(true);
    return true;
  }
  if (field == kFieldPackages) {
    core::ValueTableRequest request;
    request.title = grid.cell(column, 0);
    request.tableName = QStringLiteral("NumColli");
    request.initial = grid.cell(column, row);
    core::PickTableValueFirstField(request, value);
    if (!core::ValueTables().TableChoiceMade) return false;
    grid.setCell(column, row, value);
    SetEditorTitle(true);
    return true;
  }
  if (!grid.field(kFieldCode, row).trimmed().isEmpty()) return false;
  return SearchAndPlaceArticles(grid, row, options, false) != row;
}

void ClearCellsForTypedKey(LineEditorGrid& grid, int column, int row) {
  if (documents::IsDeliveredQuantityTracked() || row < 1) return;
  const int mode = documents::DocParams().DocPackagesMode;
  const int field = EditorFieldAt(column);
  if (field == kFieldQuantity && mode >= 1 && mode <= 3) grid.setField(kFieldPackages, row, QString());
  if (field == kFieldPackages && mode == 4) grid.setField(kFieldQuantity, row, QString());
}

}  // namespace entry
